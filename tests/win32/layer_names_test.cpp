// SPDX-License-Identifier: GPL-3.0-or-later
// <windows.h> renames MessageBox, LoadIcon, LoadBitmap and LoadString to
// their W forms wherever it is seen. Seen here before the layer's headers and
// after them, it must leave the layer's names as the dialog's code writes
// them: the build fails otherwise.
#include <windows.h>

#include <string>

#include <gtest/gtest.h>

#include "platform/dialog.h"
#include "platform/resource_registry.h"
#include "platform/window_system.h"

#include <windows.h>

#if defined(MessageBox) || defined(LoadIcon) || defined(LoadBitmap) || defined(LoadString)
#error "a macro of <windows.h> renames one of the window layer's names"
#endif

namespace {

TEST(LayerNames, AreTheOnesTheDialogIsWrittenWith) {
    int (CDialog::*message_box)(const std::string&, const std::string&, UINT) = &CDialog::MessageBox;
    HICON (*load_icon)(int) = &afx::LoadIcon;
    HBITMAP (*load_bitmap)(int) = &afx::LoadBitmap;
    bool (*load_string)(int, std::string*) = &afx::LoadString;
    EXPECT_NE(message_box, nullptr);
    EXPECT_NE(load_icon, nullptr);
    EXPECT_NE(load_bitmap, nullptr);
    EXPECT_NE(load_string, nullptr);
}

}  // namespace
