// SPDX-License-Identifier: GPL-3.0-or-later
// A dialog's window on Qt: a top-level QDialog with one widget per template
// entry, laid out from dialog units in the template's font and widened where
// a caption needs it; tool tips through an event filter, F1 through a
// shortcut, added commands as actions of their control.
#pragma once

#include <memory>
#include <vector>

#include "platform/qt/control_adapters.h"
#include "platform/qt/dialog_window.h"
#include "platform/window_system.h"

class QObject;

namespace afx {

class QtNativeDialog final : public NativeDialog {
public:
    explicit QtNativeDialog(CDialog& dialog);
    ~QtNativeDialog() override;

    HWND Handle() const override;
    ControlAdapter& Control(std::size_t index) const override { return *controls_.at(index); }
    void Show() override;
    int RunModal() override;
    void End(int code) override;
    bool IsMinimised() const override;
    RECT ClientRect() const override;
    void SetIcon(HICON icon, bool big) override;
    void DefaultPaint() override;
    void EraseBackground() override;
    void DrawIcon(int x, int y, HICON icon) override;
    void EnableToolTips(bool enable) override;
    void AddCommand(std::size_t index, int command_id, const std::string& text, KeyChord keys) override;

    DialogWindow* window() const { return window_.get(); }
    QtControl& QtControlAt(std::size_t index) const { return *controls_.at(index); }

private:
    void LayOut();

    CDialog& dialog_;
    std::unique_ptr<DialogWindow> window_;
    std::vector<std::unique_ptr<QtControl>> controls_;
    std::unique_ptr<QObject> tool_tip_filter_;
};

// The Qt window of a dialog's backend window.
DialogWindow* WindowOf(const NativeDialog* dialog);

}  // namespace afx
