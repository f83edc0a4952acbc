// SPDX-License-Identifier: GPL-3.0-or-later
// A disabled check box's caption is drawn whole, as far to the right as the
// same caption enabled, and its box shows the check state; the control stays
// a check box. Read back from the pixels the control draws.
#include <gtest/gtest.h>

#include <windows.h>
#include <uxtheme.h>

#include <string>
#include <vector>

#include "dialog/control_ids.h"
#include "dialog/converter_template.h"
#include "platform/win32/dialog_host.h"

namespace {

struct NoEvents : afx::win32::DialogEvents {
    void OnCommand(int) override {}
    std::string ToolTipText(int) override { return {}; }
};

// The control's client area as it draws it (its parent answering its
// notifications), in 32-bit pixels, row by row.
struct Drawing {
    int width = 0, height = 0;
    std::vector<DWORD> pixels;
    DWORD at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x] & 0xFFFFFF; }
    // The rightmost column in [from, to) holding a pixel unlike the
    // background (the top right corner's); -1 for none.
    int RightmostInk(int from, int to) const {
        const DWORD background = at(width - 1, 0);
        for (int x = to - 1; x >= from; --x) {
            for (int y = 0; y < height; ++y) {
                if (at(x, y) != background) return x;
            }
        }
        return -1;
    }
};

Drawing Draw(HWND control) {
    RECT client{};
    GetClientRect(control, &client);
    Drawing d;
    d.width = client.right;
    d.height = client.bottom;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = d.width;
    info.bmiHeader.biHeight = -d.height;  // top row first
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    ReleaseDC(nullptr, screen);
    if (bitmap == nullptr) {
        DeleteDC(dc);
        return d;
    }
    HGDIOBJ old = SelectObject(dc, bitmap);
    SendMessageW(control, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT | PRF_ERASEBKGND);
    GdiFlush();
    const auto* p = static_cast<const DWORD*>(bits);
    d.pixels.assign(p, p + static_cast<std::size_t>(d.width) * d.height);
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
    return d;
}

class DisabledCheckBox : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(host_.Create(GetModuleHandleW(nullptr)));
        host_.Show();
        host_.PumpWaiting();
        box_ = host_.control(IDC_STRIP_WHITESPACE);
        ASSERT_NE(box_, nullptr);
        ASSERT_FALSE(IsWindowEnabled(box_)) << "the template makes it disabled";
    }

    NoEvents events_;
    afx::win32::DialogHost host_{ConverterDialogTemplate(), events_};
    HWND box_ = nullptr;
};

// In the system's look (a visual style, where the system has one) and in the
// classic look (none: the classic theme, a high-contrast scheme), where the
// disabled caption is drawn embossed.
TEST_F(DisabledCheckBox, ItsCaptionReachesAsFarAsWhenEnabled) {
    const struct {
        const char* look;
        bool classic;
    } cases[] = {{"the system's", false}, {"classic", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.look);
        if (c.classic) SetWindowTheme(box_, L" ", L" ");
        const Drawing disabled = Draw(box_);
        ASSERT_GT(disabled.width, 0);
        EnableWindow(box_, TRUE);
        const Drawing enabled = Draw(box_);
        EnableWindow(box_, FALSE);
        // Right of the box: the caption alone.
        const int after_box = disabled.height;
        const int enabled_end = enabled.RightmostInk(after_box, enabled.width);
        ASSERT_GT(enabled_end, after_box) << "no caption drawn";
        EXPECT_GE(disabled.RightmostInk(after_box, disabled.width), enabled_end)
            << "the disabled caption is cut short of its last letter";
    }
}

TEST_F(DisabledCheckBox, ItShowsItsCheckStateAndStaysACheckBox) {
    SetWindowTheme(box_, L" ", L" ");  // the classic look, drawn by the dialog
    const struct {
        WPARAM state;
    } cases[] = {{BST_UNCHECKED}, {BST_CHECKED}};
    std::vector<Drawing> drawn;
    for (const auto& c : cases) {
        SendMessageW(box_, BM_SETCHECK, c.state, 0);
        EXPECT_EQ(SendMessageW(box_, BM_GETCHECK, 0, 0), static_cast<LRESULT>(c.state));
        drawn.push_back(Draw(box_));
    }
    SendMessageW(box_, BM_SETCHECK, BST_UNCHECKED, 0);
    ASSERT_EQ(drawn[0].width, drawn[1].width);
    // The box (the left square) differs; the caption does not.
    const int box = drawn[0].height;
    bool box_differs = false, caption_differs = false;
    for (int y = 0; y < drawn[0].height; ++y) {
        for (int x = 0; x < drawn[0].width; ++x) {
            if (drawn[0].at(x, y) != drawn[1].at(x, y)) (x < box ? box_differs : caption_differs) = true;
        }
    }
    EXPECT_TRUE(box_differs) << "the check mark is not drawn";
    EXPECT_FALSE(caption_differs);
    EXPECT_EQ(GetWindowLongW(box_, GWL_STYLE) & BS_TYPEMASK, BS_AUTOCHECKBOX);
}

}  // namespace
