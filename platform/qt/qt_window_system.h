// SPDX-License-Identifier: GPL-3.0-or-later
// The window system on Qt: the application object and its event loop.
#pragma once

#include <memory>
#include <string>

#include "platform/window_system.h"

class QApplication;

namespace afx {

class QtWindowSystem final : public WindowSystem {
public:
    explicit QtWindowSystem(std::unique_ptr<QApplication> application);
    ~QtWindowSystem() override;

    std::string ProgramFile() const override;
    void Run() override;
    // On X11, hands copied code to a clipboard keeper where nothing else
    // would keep it (see clipboard_keeper.h).
    void BeforeExit() override;

private:
    std::unique_ptr<QApplication> application_;
};

}  // namespace afx
