// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/win32/dialog_template_builder.h"

#include "platform/win_types.h"  // <windows.h>

#include <cstring>
#include <string>

#include "platform/win32/text_encoding.h"

namespace afx::win32 {

namespace {

constexpr uint32_t kChild = 0x40000000u;    // WS_CHILD
constexpr uint32_t kVisible = 0x10000000u;  // WS_VISIBLE
constexpr uint16_t kNormalWeight = 400;     // FW_NORMAL
constexpr uint8_t kDefaultCharset = 1;      // DEFAULT_CHARSET

// Appends fields in the template's little-endian layout, WORD by WORD.
class TemplateWriter {
public:
    void Word(uint16_t w) { bytes_.push_back(static_cast<uint8_t>(w & 0xFF)), bytes_.push_back(static_cast<uint8_t>(w >> 8)); }
    void Dword(uint32_t d) {
        Word(static_cast<uint16_t>(d & 0xFFFF));
        Word(static_cast<uint16_t>(d >> 16));
    }
    void Short(int v) { Word(static_cast<uint16_t>(static_cast<int16_t>(v))); }
    void Byte(uint8_t b) { bytes_.push_back(b); }
    // A zero-terminated UTF-16 string.
    void Text(const std::string& utf8) {
        for (wchar_t c : WideFromUtf8(utf8)) Word(static_cast<uint16_t>(c));
        Word(0);
    }
    // A resource named by number: 0xFFFF and the ordinal.
    void Ordinal(uint16_t ordinal) {
        Word(0xFFFF);
        Word(ordinal);
    }
    void AlignToDword() {
        while (bytes_.size() % 4 != 0) bytes_.push_back(0);
    }
    std::size_t size() const { return bytes_.size(); }

    std::vector<uint32_t> Finish() const {
        std::vector<uint32_t> out((bytes_.size() + 3) / 4, 0);
        std::memcpy(out.data(), bytes_.data(), bytes_.size());
        return out;
    }

private:
    std::vector<uint8_t> bytes_;
};

}  // namespace

uint16_t ControlClassOrdinal(ControlKind kind) {
    switch (kind) {
        case ControlKind::kEdit:
            return 0x0081;
        case ControlKind::kStatic:
        case ControlKind::kPicture:
            return 0x0082;
        case ControlKind::kPushButton:
        case ControlKind::kCheckBox:
        case ControlKind::kRadioButton:
        case ControlKind::kGroupBox:
            break;
    }
    return 0x0080;
}

uint32_t ControlStyle(const ControlTemplate& control) {
    uint32_t style = control.styles | kChild | kVisible;
    if (control.kind == ControlKind::kPicture) style |= SS_BITMAP;
    // A static that shows messages while running (the status line) keeps to
    // one line: a message too long for it shows its start and an ellipsis,
    // rather than its first wrapped line alone; the whole text is its tip,
    // for which the pointer must find it (SS_NOTIFY: a plain static lets the
    // pointer through to the dialog).
    if (control.kind == ControlKind::kStatic && !control.also_shows.empty()) style |= SS_ENDELLIPSIS | SS_NOTIFY;
    return style;
}

std::vector<uint32_t> BuildDialogTemplate(const DialogTemplate& dialog) {
    TemplateWriter t;
    // DLGTEMPLATEEX
    t.Word(1);       // dlgVer
    t.Word(0xFFFF);  // signature: the extended form
    t.Dword(0);      // helpID
    t.Dword(kDialogExStyle);
    t.Dword(kDialogStyle);
    t.Word(static_cast<uint16_t>(dialog.controls.size()));
    t.Short(0);
    t.Short(0);
    t.Short(dialog.cx);
    t.Short(dialog.cy);
    t.Word(0);  // no menu
    t.Word(0);  // the predefined dialog class
    t.Text(dialog.caption);
    // DS_SETFONT: point size, weight, italic, character set, typeface.
    t.Word(static_cast<uint16_t>(dialog.font_point_size));
    t.Word(kNormalWeight);
    t.Byte(0);
    t.Byte(kDefaultCharset);
    t.Text(dialog.font_family);

    for (const ControlTemplate& control : dialog.controls) {
        t.AlignToDword();
        // DLGITEMTEMPLATEEX
        t.Dword(0);  // helpID
        t.Dword(0);  // exStyle
        t.Dword(ControlStyle(control));
        t.Short(control.x);
        t.Short(control.y);
        t.Short(control.cx);
        t.Short(control.cy);
        t.Dword(static_cast<uint32_t>(control.id));
        t.Ordinal(ControlClassOrdinal(control.kind));
        if (control.kind == ControlKind::kPicture) {
            t.Ordinal(static_cast<uint16_t>(control.resource));
        } else {
            t.Text(control.caption);
        }
        t.Word(0);  // no creation data
    }
    return t.Finish();
}

}  // namespace afx::win32
