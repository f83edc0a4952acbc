// SPDX-License-Identifier: GPL-3.0-or-later
// Compiled as dialog/ is compiled (tests/platform/CMakeLists.txt): with the
// layer's headers it must compile; with a Qt header it must not, since the
// layer links its toolkit privately.
#include "platform/dialog.h"

#ifdef QUILLVANE_PROBE_QT
#include <QWidget>
#endif

int SeamProbe() { return IDOK; }
