// SPDX-License-Identifier: GPL-3.0-or-later
// Modal message boxes go through one seam: the program shows real boxes, a
// test installs a responder that records each box and answers it at once.
#pragma once

#include <string>

#include "platform/afx_types.h"

namespace afx {

class MessageBoxResponder {
public:
    virtual ~MessageBoxResponder() = default;
    // Returns IDOK, IDYES or IDNO.
    virtual int Show(HWND owner, const std::string& text, const std::string& caption,
                     UINT type) = 0;
};

// Installs a responder (nullptr puts the real boxes back). Returns the old one.
MessageBoxResponder* SetMessageBoxResponder(MessageBoxResponder* responder);

// Shows a modal box owned by `owner` through the current responder.
int ShowMessageBox(HWND owner, const std::string& text, const std::string& caption,
                   UINT type);

}  // namespace afx
