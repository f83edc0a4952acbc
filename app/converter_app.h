// SPDX-License-Identifier: GPL-3.0-or-later
// The application object: runs the converter dialog once, modally, and lets
// the process end when it closes.
#pragma once

#include "platform/win_app.h"

class CConverterApp : public CWinApp {
public:
    CConverterApp();
    BOOL InitInstance() override;
};
