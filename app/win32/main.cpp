// SPDX-License-Identifier: GPL-3.0-or-later
// quillvane.exe's entry point.
#include <windows.h>

#include "dialog/converter_template.h"
#include "platform/win32/dialog_host.h"

namespace {

class Events final : public afx::win32::DialogEvents {
public:
    // The host's constructor takes the events object, so this link can only be set afterwards; it
    // must be in place before RunModal delivers a command.
    afx::win32::DialogHost* host = nullptr;
    void OnInitDialog() override {}
    void OnCommand(int id) override {
        // Either button ends the modal run with its own id; other commands are ignored.
        if (id == IDOK || id == IDCANCEL) host->End(id);
    }
    bool OnToolTipNeedText(int, NMHDR*) override { return false; }
    void OnHelp() override {}
    void OnPasteSpecial() override {}
};

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
    Events events;
    afx::win32::DialogHost host(ConverterDialogTemplate(), events, 1000);
    events.host = &host;
    host.RunModal(instance);
    return 0;
}
