// SPDX-License-Identifier: GPL-3.0-or-later
// The byte-string operations the engine is written in.
#include <gtest/gtest.h>

#include <cstddef>
#include <random>
#include <string>
#include <vector>

#include "engine/common/text_ops.h"
#include "test_text.h"

namespace quillvane::testing {
namespace {

TEST(Trimmed, RemovesTabLfVtFfCrSpaceOnly) {
    const struct {
        std::string text, trimmed;
    } cases[] = {
        {"\t\n\v\f\r x \r\f\v\n\t", "x"},
        {"\t\n\v\f\r x", "x"},
        {"x \r\f\v\n\t", "x"},
        {"\t\n\v\f\r ", ""},
        {"", ""},
        {"x", "x"},
        {" a b ", "a b"},
        // Not in the trim set: bytes of 128 and above, and control bytes
        // other than TAB .. CR.
        {"\xA0x\xA0", "\xA0x\xA0"},
        {"\x85x\x85", "\x85x\x85"},
        {"\x08x\x0E", "\x08x\x0E"},
        {"\x1Cx\x1F", "\x1Cx\x1F"},
        {" \xA0 ", "\xA0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Trimmed(c.text), c.trimmed);
    }
}


}  // namespace
}  // namespace quillvane::testing
