// SPDX-License-Identifier: GPL-3.0-or-later
// The window's icons, and where a minimised window's icon is painted.
#include <utility>

#include "dialog/control_ids.h"
#include "dialog_harness.h"
#include "platform/resource_registry.h"

namespace {

struct IconCase {
    int width, height;
    int x, y;
};

TEST(MinimisedIcon, IsCentredWithTruncatingDivision) {
    for (const IconCase& c : {IconCase{0, 0, -15, -15}, IconCase{36, 36, 2, 2},
                              IconCase{37, 37, 3, 3}, IconCase{100, 40, 34, 4}}) {
        const POINT at = MinimisedIconPosition(c.width, c.height, 32, 32);
        EXPECT_EQ(at.x, c.x) << c.width << "x" << c.height;
        EXPECT_EQ(at.y, c.y) << c.width << "x" << c.height;
    }
}

TEST_F(DialogTest, WindowIconsAreThe32PixelImage) {
    afx::Image image32;
    for (afx::XpmImage image : afx::ProgramResources().icons.at(IDR_MAINFRAME)) {
        if (afx::SizeOfXpm(image).width == 32) image32 = driver->XpmToImage(image);
    }
    ASSERT_EQ(image32.width, 32);
    // What the window carries, for its big and its small icon alike: the 32
    // pixel image alone.
    for (const auto& [what, images] : {std::pair{"big icon", driver->WindowIcon(true)},
                                       std::pair{"small icon", driver->WindowIcon(false)}}) {
        SCOPED_TRACE(what);
        ASSERT_EQ(images.size(), 1u);
        EXPECT_EQ(images[0].width, 32);
        EXPECT_EQ(images[0].height, 32);
        EXPECT_TRUE(images[0] == image32);
    }
}

}  // namespace
