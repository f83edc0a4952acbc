// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialog/converter_template.h"

#include "dialog/control_ids.h"
#include "dialog/status_texts.h"
#include "engine/conversion_limits.h"

namespace {

using afx::ControlKind;

// Describes the converter window as data, which the CConverterDlg constructor hands to CDialog.
// The ids in the table link the controls to the message map, the data exchange and the option
// interlocks, so a control and its handlers must keep the same id. Both code boxes share this
// style; the input adds ES_WANTRETURN, so Enter types a line break there, and the preview adds
// ES_READONLY. The list of status texts is filled during static initialisation, so the template
// must not be requested before that has run.
constexpr uint32_t kMultiLineEdit =
    ES_MULTILINE | ES_AUTOVSCROLL | ES_AUTOHSCROLL | WS_VSCROLL | WS_HSCROLL | WS_BORDER | WS_TABSTOP;

// Every status text but the processing report, whose length varies: the
// status line is made wide enough for each.
const std::vector<std::string> kStatusTexts = {
    kInitialPrompt, kNothingToCopy, kCopied, kClipboardOpenFailed, kClipboardNoMemory, kNoCodeOnClipboard,
    quillvane::kNoInputStatus, quillvane::kBadNameStatus, quillvane::kBadWidthStatus,
    quillvane::kDoneStatus,
};

}  // namespace

// Creates the template on the first call and returns the same object afterwards, so the reference
// stays valid for as long as a dialog can need it.
const afx::DialogTemplate& ConverterDialogTemplate() {
    // IDC_METHOD_WRITE must directly follow IDC_METHOD_STRING and lack WS_GROUP, or the two stop
    // being one radio group and the method index breaks. OnInitDialog calls no interlock handler,
    // so the WS_DISABLED styles must agree with the default options. Controls with id -1 are never
    // looked up. Positions are set by hand: the HTML box ends at 77 + 113 = 190, the preview label
    // runs from 192 to 203 where the preview starts, and that ends at 259 of 263, so a taller box
    // means moving everything below it.
    static const afx::DialogTemplate dialog{
        IDD_CONVERTER_DIALOG, "Quillvane v1.0", "Tahoma", 9, 438, 263,
        {
            // id, name, kind, caption, styles, x, y, width, height
            {IDC_HTML_CODE, "IDC_HTML_CODE", ControlKind::kEdit, "", kMultiLineEdit | ES_WANTRETURN, 7, 77, 424, 113, 0, "HTML Code"},
            {IDC_METHOD_STRING, "IDC_METHOD_STRING", ControlKind::kRadioButton, "&ASP String", BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, 10, 49, 49, 10},
            {IDC_METHOD_WRITE, "IDC_METHOD_WRITE", ControlKind::kRadioButton, "&Response Write()", BS_AUTORADIOBUTTON | WS_TABSTOP, 61, 49, 83, 10},
            {IDC_CONVERT, "IDC_CONVERT", ControlKind::kPushButton, "CO&NVERT", BS_DEFPUSHBUTTON | WS_TABSTOP, 7, 21, 41, 14},
            {IDC_CLEAR, "IDC_CLEAR", ControlKind::kPushButton, "C&LEAR", BS_PUSHBUTTON | WS_TABSTOP, 53, 21, 41, 14},
            {IDC_COPY_CODE, "IDC_COPY_CODE", ControlKind::kPushButton, "&COPY CODE", BS_PUSHBUTTON | WS_TABSTOP, 99, 21, 48, 14},
            {IDC_USE_DEFAULT_NAME, "IDC_USE_DEFAULT_NAME", ControlKind::kCheckBox, "&Use Default ASP String Name", BS_AUTOCHECKBOX | WS_TABSTOP, 156, 20, 107, 10},
            {IDC_STRING_NAME, "IDC_STRING_NAME", ControlKind::kEdit, "", WS_BORDER | WS_TABSTOP | WS_DISABLED, 263, 19, 83, 12, 0, "ASP string name"},
            {IDC_PRESERVE_BREAKS, "IDC_PRESERVE_BREAKS", ControlKind::kCheckBox, "Preserve Line &Breaks", BS_AUTOCHECKBOX | WS_TABSTOP, 156, 34, 80, 10},
            {IDC_CHARS_PER_LINE, "IDC_CHARS_PER_LINE", ControlKind::kEdit, "", ES_NUMBER | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP | WS_DISABLED, 263, 34, 26, 12, 0, "chars per line"},
            {IDC_STRIP_WHITESPACE, "IDC_STRIP_WHITESPACE", ControlKind::kCheckBox, "Strip &tabs and spaces between tags", BS_AUTOCHECKBOX | WS_TABSTOP | WS_DISABLED, 219, 48, 129, 10},
            {IDOK, "IDOK", ControlKind::kPushButton, "E&XIT", BS_PUSHBUTTON | WS_TABSTOP, 356, 14, 25, 14},
            {IDC_ASP_CODE, "IDC_ASP_CODE", ControlKind::kEdit, "", kMultiLineEdit | ES_READONLY, 7, 203, 424, 56, 0, "Preview of ASP Code"},
            {-1, "credit", ControlKind::kStatic, "Quillvane team\nDecember 2026\nHelp: press F1", SS_LEFT | WS_GROUP, 356, 40, 75, 27},
            {IDC_LOGO, "IDC_LOGO", ControlKind::kPicture, "", SS_BITMAP | SS_SUNKEN, 388, 12, 29, 17, IDB_LOGO},
            {IDC_CHARS_LABEL, "IDC_CHARS_LABEL", ControlKind::kStatic, "chars per line", SS_LEFT | WS_GROUP | WS_DISABLED, 293, 35, 42, 9},
            {-1, "", ControlKind::kStatic, "HTML Code", SS_LEFT | WS_GROUP, 9, 66, 37, 11},
            {-1, "", ControlKind::kStatic, "Preview of ASP Code", SS_LEFT | WS_GROUP, 9, 192, 67, 11},
            {-1, "", ControlKind::kGroupBox, "Method", BS_GROUPBOX, 6, 39, 141, 24},
            {-1, "", ControlKind::kGroupBox, "Options", BS_GROUPBOX, 150, 8, 200, 55},
            {-1, "", ControlKind::kStatic, "Converts HTML code to ASP", SS_LEFT | WS_GROUP, 7, 7, 90, 8},
            {IDC_STATUS, "IDC_STATUS", ControlKind::kStatic, "", SS_CENTER | SS_SUNKEN | WS_GROUP, 150, 64, 200, 11, 0, nullptr, kStatusTexts},
            {IDC_ADD_DELIMITERS, "IDC_ADD_DELIMITERS", ControlKind::kCheckBox, "Ad&d <% %>", BS_AUTOCHECKBOX | WS_TABSTOP, 156, 48, 57, 10},
        }};
    return dialog;
}
