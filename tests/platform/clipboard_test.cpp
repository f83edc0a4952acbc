// SPDX-License-Identifier: GPL-3.0-or-later
// The clipboard calls the dialog copies with, on the in-memory clipboard: the
// block handed over stays readable through the handle returned, and a refused
// hand-over leaves the block with the caller.
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "platform/clipboard.h"

namespace {

class ClipboardTest : public ::testing::Test {
protected:
    void SetUp() override { afx::SetClipboardService(&clipboard); }
    void TearDown() override {
        CloseClipboard();
        afx::SetClipboardService(nullptr);
    }
    // A block holding `text` and its NUL.
    static HGLOBAL BlockOf(const std::string& text) {
        HGLOBAL block = GlobalAlloc(GMEM_DDESHARE, text.size() + 1);
        std::memcpy(GlobalLock(block), text.c_str(), text.size() + 1);
        GlobalUnlock(block);
        return block;
    }

    afx::MemoryClipboard clipboard;
};

TEST_F(ClipboardTest, TheHandleReturnedIsTheBlockTheClipboardKeeps) {
    ASSERT_TRUE(OpenClipboard(nullptr));
    ASSERT_TRUE(EmptyClipboard());
    HGLOBAL block = BlockOf("a\r\nb");
    HANDLE handle = SetClipboardData(CF_TEXT, block);
    ASSERT_EQ(handle, block);
    EXPECT_EQ(clipboard.text, "a\r\nb");
    // Still the clipboard's block, with its bytes.
    EXPECT_STREQ(static_cast<const char*>(GlobalLock(static_cast<HGLOBAL>(handle))), "a\r\nb");
    GlobalUnlock(static_cast<HGLOBAL>(handle));
    // A second block replaces the first; emptying lets the second go.
    EXPECT_NE(SetClipboardData(CF_TEXT, BlockOf("second")), nullptr);
    EXPECT_EQ(clipboard.text, "second");
    EXPECT_TRUE(EmptyClipboard());
    EXPECT_FALSE(clipboard.has_text);
}

TEST_F(ClipboardTest, ARefusedBlockStaysTheCallers) {
    HGLOBAL block = BlockOf("kept");
    // Not open, then a format other than text.
    EXPECT_EQ(SetClipboardData(CF_TEXT, block), nullptr);
    ASSERT_TRUE(OpenClipboard(nullptr));
    EXPECT_EQ(SetClipboardData(CF_TEXT + 1, block), nullptr);
    EXPECT_FALSE(clipboard.has_text);
    EXPECT_STREQ(static_cast<const char*>(GlobalLock(block)), "kept");
    GlobalUnlock(block);
    GlobalFree(block);
}

TEST_F(ClipboardTest, OpensOnceAndNotWhileAnotherProgramHoldsIt) {
    clipboard.available = false;
    EXPECT_FALSE(OpenClipboard(nullptr));
    clipboard.available = true;
    EXPECT_TRUE(OpenClipboard(nullptr));
    EXPECT_FALSE(OpenClipboard(nullptr)) << "already open";
    EXPECT_TRUE(CloseClipboard());
    EXPECT_FALSE(CloseClipboard());
}

}  // namespace
