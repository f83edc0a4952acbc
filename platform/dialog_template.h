// SPDX-License-Identifier: GPL-3.0-or-later
// A dialog template as data: the window's caption, font and size, and its
// controls in template order (which is also the tab order) with id, kind,
// caption, styles and rectangle in dialog units.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/win_names.h"

namespace afx {

enum class ControlKind {
    kEdit,         // one-line edit box, or multi-line with ES_MULTILINE
    kPushButton,   // BS_DEFPUSHBUTTON marks the default button
    kCheckBox,     // automatic two-state check box
    kRadioButton,  // automatic radio button
    kStatic,       // static text (SS_CENTER for centred)
    kPicture,      // static bitmap, shown unscaled
    kGroupBox,     // frame with a caption around other controls
};

// The styles (WS_, ES_, BS_, SS_) are the Win32 names of win_names.h.

struct ControlTemplate {
    int id;            // -1 for controls the code never addresses
    const char* name;  // the control's name, for tests and tools ("" for most with id -1)
    ControlKind kind;
    std::string caption;  // '&' marks the mnemonic
    uint32_t styles;  // WS_, ES_, BS_ and SS_ styles
    int x, y, cx, cy;  // dialog units
    int resource = 0;  // bitmap resource of a picture
    // The name assistive technology reads for a control without a caption
    // of its own (a text box named after its label); null for none.
    const char* accessible_name = nullptr;
    // Other texts the control shows while the window runs (a status line's
    // messages); the layout makes room for each of them, as for a caption.
    std::vector<std::string> also_shows = {};
};

struct DialogTemplate {
    int id;
    std::string caption;
    std::string font_family;
    int font_point_size;
    int cx, cy;  // dialog units
    std::vector<ControlTemplate> controls;
};

}  // namespace afx
