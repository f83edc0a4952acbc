// SPDX-License-Identifier: GPL-3.0-or-later
// The converter's template as the Windows dialog manager reads it: every
// control made of the right class, with the table's styles, id, caption and
// place (dialog units of the template's font turned into pixels by the
// system), in the table's order; the window's own styles and font.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "dialog/control_ids.h"
#include "dialog/converter_template.h"
#include "platform/win32/dialog_host.h"
#include "platform/win32/dialog_template_builder.h"
#include "platform/win32/text_encoding.h"

namespace {

using afx::ControlKind;
using afx::ControlTemplate;

INT_PTR CALLBACK PlainDialogProc(HWND, UINT message, WPARAM, LPARAM) { return message == WM_INITDIALOG; }

// The converter dialog made from the built template alone (no host, so no
// widening), hidden.
class TemplateDialog : public ::testing::Test {
protected:
    void SetUp() override {
        bytes_ = afx::win32::BuildDialogTemplate(ConverterDialogTemplate());
        window_ = CreateDialogIndirectParamW(GetModuleHandleW(nullptr),
                                             reinterpret_cast<LPCDLGTEMPLATEW>(bytes_.data()), nullptr,
                                             PlainDialogProc, 0);
        ASSERT_NE(window_, nullptr) << "the dialog manager refused the template";
    }
    void TearDown() override {
        if (window_) DestroyWindow(window_);
    }
    std::vector<HWND> Children() const {
        std::vector<HWND> children;
        for (HWND c = GetWindow(window_, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) children.push_back(c);
        return children;
    }

    std::vector<uint32_t> bytes_;
    HWND window_ = nullptr;
};

std::wstring ClassOf(HWND window) {
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    return name;
}

std::wstring TextOf(HWND window) {
    wchar_t text[256] = {};
    GetWindowTextW(window, text, 256);
    return text;
}

const wchar_t* ExpectedClass(ControlKind kind) {
    switch (kind) {
        case ControlKind::kEdit: return L"Edit";
        case ControlKind::kStatic:
        case ControlKind::kPicture: return L"Static";
        default: return L"Button";
    }
}

TEST_F(TemplateDialog, EveryControlIsMadeAsTheTableSaysInItsOrder) {
    const auto& controls = ConverterDialogTemplate().controls;
    const std::vector<HWND> children = Children();
    ASSERT_EQ(children.size(), controls.size());
    for (std::size_t i = 0; i < controls.size(); ++i) {
        const ControlTemplate& c = controls[i];
        HWND child = children[i];
        SCOPED_TRACE(c.name[0] ? c.name : c.caption.c_str());
        EXPECT_EQ(_wcsicmp(ClassOf(child).c_str(), ExpectedClass(c.kind)), 0) << "class";
        EXPECT_EQ(GetDlgCtrlID(child), c.id);
        auto style = static_cast<uint32_t>(GetWindowLongW(child, GWL_STYLE));
        // The dialog manager draws an edit box's border as a sunken edge.
        if (c.kind == ControlKind::kEdit && (GetWindowLongW(child, GWL_EXSTYLE) & WS_EX_CLIENTEDGE)) {
            style |= WS_BORDER;
        }
        EXPECT_EQ(style & c.styles, c.styles) << std::hex << style;
        EXPECT_TRUE(style & WS_CHILD);
        if (c.kind != ControlKind::kPicture && c.kind != ControlKind::kEdit) {
            EXPECT_EQ(TextOf(child), afx::win32::WideFromUtf8(c.caption));
        }
        if (c.kind == ControlKind::kPicture) {
            // Shown unscaled: the control takes its bitmap's size.
            EXPECT_NE(SendMessageW(child, STM_GETIMAGE, IMAGE_BITMAP, 0), 0) << "no bitmap";
            continue;
        }
        // The dialog manager placed it: the template's rectangle in dialog
        // units, turned into pixels by the dialog's own font.
        RECT expected{c.x, c.y, c.cx, c.cy};  // place and size, each turned alone
        MapDialogRect(window_, &expected);
        expected.right += expected.left;
        expected.bottom += expected.top;
        RECT actual;
        GetWindowRect(child, &actual);
        MapWindowPoints(nullptr, window_, reinterpret_cast<POINT*>(&actual), 2);
        EXPECT_EQ(actual.left, expected.left);
        EXPECT_EQ(actual.top, expected.top);
        EXPECT_EQ(actual.right, expected.right);
        EXPECT_EQ(actual.bottom, expected.bottom);
    }
}

TEST_F(TemplateDialog, TheEditBoxesHaveTheStylesTheirBehaviourNeeds) {
    auto style = [this](int id) { return static_cast<uint32_t>(GetWindowLongW(GetDlgItem(window_, id), GWL_STYLE)); };
    // The one-line name box cannot grow beyond its visible width.
    EXPECT_FALSE(style(IDC_STRING_NAME) & ES_AUTOHSCROLL);
    EXPECT_TRUE(style(IDC_CHARS_PER_LINE) & ES_NUMBER);
    EXPECT_TRUE(style(IDC_HTML_CODE) & ES_MULTILINE);
    EXPECT_TRUE(style(IDC_HTML_CODE) & ES_WANTRETURN);
    EXPECT_TRUE(style(IDC_ASP_CODE) & ES_READONLY);
    EXPECT_EQ(style(IDC_STATUS) & (SS_CENTER | SS_SUNKEN), static_cast<uint32_t>(SS_CENTER | SS_SUNKEN));
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(window_, IDC_STRING_NAME)));
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(window_, IDC_HTML_CODE)));
}

TEST_F(TemplateDialog, TheWindowHasItsCaptionFontAndFrame) {
    EXPECT_EQ(TextOf(window_), L"Quillvane v1.0");
    const auto style = static_cast<uint32_t>(GetWindowLongW(window_, GWL_STYLE));
    EXPECT_TRUE(style & WS_CAPTION);
    EXPECT_TRUE(style & WS_SYSMENU);
    EXPECT_FALSE(style & WS_MINIMIZEBOX);
    EXPECT_FALSE(style & WS_MAXIMIZEBOX);
    EXPECT_FALSE(style & WS_THICKFRAME);
    EXPECT_TRUE(GetWindowLongW(window_, GWL_EXSTYLE) & WS_EX_APPWINDOW);
    LOGFONTW font{};
    ASSERT_TRUE(GetObjectW(reinterpret_cast<HFONT>(SendMessageW(window_, WM_GETFONT, 0, 0)), sizeof font, &font));
    EXPECT_STREQ(font.lfFaceName, L"Tahoma");
    HDC dc = GetDC(window_);
    const int points = MulDiv(-font.lfHeight, 72, GetDeviceCaps(dc, LOGPIXELSY));
    ReleaseDC(window_, dc);
    EXPECT_EQ(points, 9);
    // 438 x 263 dialog units.
    RECT client{0, 0, 438, 263};
    MapDialogRect(window_, &client);
    RECT actual;
    GetClientRect(window_, &actual);
    EXPECT_EQ(actual.right, client.right);
    EXPECT_EQ(actual.bottom, client.bottom);
}

TEST_F(TemplateDialog, TheDialogManagerWalksTabStopsAndTheRadioGroupInTableOrder) {
    // Tab order: the enabled tab stops in table order, round to the first.
    std::vector<int> expected;
    for (const ControlTemplate& c : ConverterDialogTemplate().controls) {
        if ((c.styles & WS_TABSTOP) && !(c.styles & WS_DISABLED)) expected.push_back(c.id);
    }
    ASSERT_FALSE(expected.empty());
    std::vector<int> walked;
    HWND at = GetDlgItem(window_, expected.front());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        walked.push_back(GetDlgCtrlID(at));
        at = GetNextDlgTabItem(window_, at, FALSE);
    }
    EXPECT_EQ(walked, expected);
    EXPECT_EQ(GetDlgCtrlID(at), expected.front());
    // The method group starts at "ASP String"; "Response Write()" follows it.
    HWND first = GetDlgItem(window_, IDC_METHOD_STRING);
    EXPECT_EQ(GetDlgCtrlID(GetNextDlgGroupItem(window_, first, FALSE)), IDC_METHOD_WRITE);
    // CONVERT is the default button.
    EXPECT_EQ(LOWORD(SendMessageW(window_, DM_GETDEFID, 0, 0)), IDC_CONVERT);
}

// The logo's bitmap is drawn for 96 dots an inch: on a denser screen it is
// stretched as the dialog's text grew, and the control with it; at 96 it
// stays as it is.
TEST_F(TemplateDialog, TheLogoGrowsWithTheScreensDensity) {
    HWND logo = GetDlgItem(window_, IDC_LOGO);
    ASSERT_NE(logo, nullptr);
    const auto size_of = [](HBITMAP bitmap) {
        BITMAP b{};
        GetObjectW(bitmap, sizeof b, &b);
        return SIZE{b.bmWidth, b.bmHeight};
    };
    const auto window_size = [logo] {
        RECT r{};
        GetWindowRect(logo, &r);
        return SIZE{r.right - r.left, r.bottom - r.top};
    };
    const SIZE bitmap = size_of(reinterpret_cast<HBITMAP>(SendMessageW(logo, STM_GETIMAGE, IMAGE_BITMAP, 0)));
    ASSERT_GT(bitmap.cx, 0);
    const SIZE control = window_size();

    EXPECT_TRUE(afx::win32::ScalePictures(window_, ConverterDialogTemplate(), 96).empty());
    EXPECT_EQ(window_size().cx, control.cx);

    const std::vector<HBITMAP> made = afx::win32::ScalePictures(window_, ConverterDialogTemplate(), 144);
    ASSERT_EQ(made.size(), 1u);
    const SIZE scaled = size_of(made[0]);
    EXPECT_EQ(scaled.cx, MulDiv(bitmap.cx, 144, 96));
    EXPECT_EQ(scaled.cy, MulDiv(bitmap.cy, 144, 96));
    EXPECT_EQ(reinterpret_cast<HBITMAP>(SendMessageW(logo, STM_GETIMAGE, IMAGE_BITMAP, 0)), made[0]);
    EXPECT_EQ(window_size().cx - control.cx, scaled.cx - bitmap.cx) << "the control takes the bitmap's size";
    EXPECT_EQ(window_size().cy - control.cy, scaled.cy - bitmap.cy);

    DestroyWindow(window_);
    window_ = nullptr;
    for (HBITMAP b : made) DeleteObject(b);
}

}  // namespace
