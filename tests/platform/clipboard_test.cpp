// SPDX-License-Identifier: GPL-3.0-or-later
// COPY CODE's one call into the layer: the text as the clipboard service
// receives it (up to its first NUL, as clipboard text ends there on every
// system) and the service's result passed back as it came.
#include <gtest/gtest.h>

#include <string>

#include "platform/clipboard.h"

namespace {

using namespace std::string_literals;

class CopyToClipboardTest : public ::testing::Test {
protected:
    void SetUp() override { previous_ = afx::SetClipboardService(&clipboard_); }
    void TearDown() override { afx::SetClipboardService(previous_); }

    afx::MemoryClipboard clipboard_;
    afx::ClipboardService* previous_ = nullptr;
};

TEST_F(CopyToClipboardTest, TextGoesUpToItsFirstNul) {
    const struct {
        std::string bytes, put;
    } cases[] = {
        {"<% \r\nResponse.Write(\"x\") \r\n%>", "<% \r\nResponse.Write(\"x\") \r\n%>"},
        {"caf\xC3\xA9 \xFF", "caf\xC3\xA9 \xFF"},
        {"ab\0cd\0"s, "ab"},
        {"\0x"s, ""},
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.bytes));
        clipboard_.Clear();
        EXPECT_EQ(afx::CopyToClipboard(nullptr, c.bytes), afx::ClipboardWrite::kCopied);
        EXPECT_TRUE(clipboard_.has_text);
        EXPECT_EQ(clipboard_.text, c.put);
    }
}

TEST_F(CopyToClipboardTest, TheServicesResultComesBack) {
    clipboard_.available = false;
    EXPECT_EQ(afx::CopyToClipboard(nullptr, "x"), afx::ClipboardWrite::kOpenFailed);
    clipboard_.available = true;
    clipboard_.out_of_memory = true;
    EXPECT_EQ(afx::CopyToClipboard(nullptr, "x"), afx::ClipboardWrite::kNoMemory);
    EXPECT_FALSE(clipboard_.has_text);
}

}  // namespace
