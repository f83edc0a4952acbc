// SPDX-License-Identifier: GPL-3.0-or-later
// A caption as both window layers draw it and measure it: the mnemonic
// marker is not drawn, a doubled one is one ampersand.
#include <gtest/gtest.h>

#include <string>

#include "platform/dialog_template.h"

namespace {

TEST(VisibleCaption, DrawsWhatTheControlShows) {
    const struct {
        std::string caption;
        std::string shown;
    } cases[] = {
        {"CONVERT", "CONVERT"},
        {"&Use default name", "Use default name"},
        {"Strip &whitespace", "Strip whitespace"},
        {"HTML && ASP", "HTML & ASP"},
        {"&&&x", "&x"},
        {"a trailing &", "a trailing "},
        {"", ""},
        {"caf\xC3\xA9 &\xC3\xA9", "caf\xC3\xA9 \xC3\xA9"},
    };
    for (const auto& c : cases) EXPECT_EQ(afx::VisibleCaption(c.caption), c.shown) << c.caption;
}

}  // namespace
