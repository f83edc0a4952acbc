// SPDX-License-Identifier: GPL-3.0-or-later
// A dialog template as data: the window's caption, font and size, and its
// controls in template order (which is also the tab order) with id, kind,
// caption, styles and rectangle in dialog units.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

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

// Styles the layer honours (values as the Windows headers define them).
namespace style {
inline constexpr uint32_t WS_DISABLED = 0x08000000;
inline constexpr uint32_t WS_VSCROLL = 0x00200000;
inline constexpr uint32_t WS_HSCROLL = 0x00100000;
inline constexpr uint32_t WS_BORDER = 0x00800000;
inline constexpr uint32_t WS_GROUP = 0x00020000;
inline constexpr uint32_t WS_TABSTOP = 0x00010000;
inline constexpr uint32_t ES_MULTILINE = 0x0004;
inline constexpr uint32_t ES_AUTOVSCROLL = 0x0040;
inline constexpr uint32_t ES_AUTOHSCROLL = 0x0080;
inline constexpr uint32_t ES_READONLY = 0x0800;
inline constexpr uint32_t ES_WANTRETURN = 0x1000;
inline constexpr uint32_t ES_NUMBER = 0x2000;
inline constexpr uint32_t BS_PUSHBUTTON = 0x0000;
inline constexpr uint32_t BS_DEFPUSHBUTTON = 0x0001;
inline constexpr uint32_t BS_AUTOCHECKBOX = 0x0003;
inline constexpr uint32_t BS_AUTORADIOBUTTON = 0x0009;
inline constexpr uint32_t BS_GROUPBOX = 0x0007;
inline constexpr uint32_t SS_LEFT = 0x0000;
inline constexpr uint32_t SS_CENTER = 0x0001;
inline constexpr uint32_t SS_BITMAP = 0x000E;
inline constexpr uint32_t SS_SUNKEN = 0x1000;
}  // namespace style

struct ControlTemplate {
    int id;            // -1 for controls the code never addresses
    const char* name;  // the widget's object name ("" for id -1)
    ControlKind kind;
    std::string caption;  // '&' marks the mnemonic
    uint32_t styles;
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
