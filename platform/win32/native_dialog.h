// SPDX-License-Identifier: GPL-3.0-or-later
// The window layer's dialog window on Win32: the DialogHost (the dialog
// manager's window from the template) reporting to its CDialog.
#pragma once

#include <memory>
#include <vector>

#include "platform/dialog.h"
#include "platform/win32/dialog_host.h"

namespace afx::win32 {

// Carries calls between a CDialog and its DialogHost, most of them forwarded unchanged.
// Construction only ties the two together; Create makes the window and the adapters, and the other
// calls need it to have returned true. DialogEvents is a private base, so the events enter through
// host_ alone.
class Win32Dialog final : public NativeDialog, private DialogEvents {
public:
    explicit Win32Dialog(CDialog& dialog);
    bool Create();

    HWND Handle() const override { return host_.window(); }
    // The index is not checked; it must be a position in the dialog's template.
    ControlAdapter& Control(std::size_t index) const override { return *controls_[index]; }
    void Show() override { host_.Show(); }
    int RunModal() override { return host_.RunModal(); }
    void End(int code) override { host_.End(code); }
    bool IsMinimised() const override;
    RECT ClientRect() const override;
    void SetIcon(HICON icon, bool big) override { host_.SetIcon(icon, big); }
    void DefaultPaint() override { default_paint_ = true; }
    void EraseBackground() override;
    void DrawIcon(int x, int y, HICON icon) override;
    void EnableToolTips(bool enable) override { host_.EnableToolTips(enable); }
    void AddCommand(std::size_t index, int command_id, const std::string& text, KeyChord keys) override;

    DialogHost& host() { return host_; }

private:
    void OnCommand(int id) override;
    std::string ToolTipText(int id) override;
    bool OnPaint() override;

    CDialog& dialog_;
    DialogHost host_;
    // Declared after host_, so the adapters are destroyed while the host they were made with still
    // exists.
    std::vector<std::unique_ptr<ControlAdapter>> controls_;
    bool default_paint_ = false;
};

}  // namespace afx::win32
