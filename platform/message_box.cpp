// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/message_box.h"

#include "platform/window_system.h"

namespace afx {

namespace {

class SystemMessageBoxes final : public MessageBoxResponder {
public:
    int Show(HWND owner, const std::string& text, const std::string& caption, UINT type) override {
        return ShowSystemMessageBox(owner, text, caption, type);
    }
};

SystemMessageBoxes g_system_boxes;
// Never null, so ShowMessageBox calls it unchecked. The pointer does not own a responder, which
// must outlive its installation.
MessageBoxResponder* g_responder = &g_system_boxes;

}  // namespace

MessageBoxResponder* SetMessageBoxResponder(MessageBoxResponder* responder) {
    // The built-in boxes are reported as null, so passing the returned value back in restores
    // whatever was installed before.
    MessageBoxResponder* old = g_responder == &g_system_boxes ? nullptr : g_responder;
    g_responder = responder ? responder : &g_system_boxes;
    return old;
}

int ShowMessageBox(HWND owner, const std::string& text, const std::string& caption, UINT type) {
    return g_responder->Show(owner, text, caption, type);
}

}  // namespace afx
