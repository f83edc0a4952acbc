// SPDX-License-Identifier: GPL-3.0-or-later
// Finding and visiting the bytes of a small set, 16 at a time and one at a
// time, against the standard library's find_first_of / find_first_not_of.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <memory>
#include <random>
#include <string>
#include <string_view>

#include "engine/common/byte_scan.h"

namespace quillvane::testing {
namespace {

// Searches `text` from every start position with all four searches of the
// set and checks each against the standard library. The text is copied to a
// buffer of exactly its size, so that a read past the end shows up under a
// memory checker.
template <char... kBytes>
void ExpectSameAsStd(const std::string& text) {
    using Set = ByteSet<kBytes...>;
    const char set_bytes[] = {kBytes...};
    const std::string_view set(set_bytes, sizeof set_bytes);
    const std::unique_ptr<char[]> buffer(new char[text.size() + 1]);
    text.copy(buffer.get(), text.size());
    const char* const begin = buffer.get();
    const char* const end = begin + text.size();
    for (std::size_t from = 0; from <= text.size(); ++from) {
        SCOPED_TRACE("from " + std::to_string(from));
        const std::size_t hit = std::min(text.find_first_of(set, from), text.size());
        EXPECT_EQ(Set::Find(begin + from, end) - begin, static_cast<std::ptrdiff_t>(hit));
        EXPECT_EQ(Set::FindBytewise(begin + from, end) - begin, static_cast<std::ptrdiff_t>(hit));
        const std::size_t other = std::min(text.find_first_not_of(set, from), text.size());
        EXPECT_EQ(Set::Skip(begin + from, end) - begin, static_cast<std::ptrdiff_t>(other));
        EXPECT_EQ(Set::SkipBytewise(begin + from, end) - begin, static_cast<std::ptrdiff_t>(other));
        // ForEach visits exactly the set's bytes from `from` on, in order.
        std::string visited;
        Set::ForEach(begin + from, end, [&](const char* p) {
            visited += std::to_string(p - begin) + ",";
        });
        std::string expected;
        for (std::size_t i = text.find_first_of(set, from); i != std::string::npos;
             i = text.find_first_of(set, i + 1)) {
            expected += std::to_string(i) + ",";
        }
        EXPECT_EQ(visited, expected);
    }
}

void ExpectAllSetsSameAsStd(const std::string& text) {
    ExpectSameAsStd<'"', '%'>(text);
    ExpectSameAsStd<'>', '}'>(text);
    ExpectSameAsStd<'\r', '\n', '\t'>(text);
    ExpectSameAsStd<' '>(text);
    ExpectSameAsStd<'\xFF'>(text);
}

TEST(ByteSet, ContainsOnlyItsBytes) {
    using Set = ByteSet<'>', '}', '\xE9'>;
    for (int c = 0; c < 256; ++c) {
        const char byte = static_cast<char>(c);
        EXPECT_EQ(Set::Contains(byte), byte == '>' || byte == '}' || byte == '\xE9') << c;
    }
}

// Hits and runs placed at the edges of the 16-byte blocks and in the bytes
// after the last whole block, which are searched one at a time.
TEST(ByteSet, FindsAndSkipsAcrossBlockEdges) {
    const std::string cases[] = {
        "",
        "a",
        ">",
        std::string(15, 'a'),
        std::string(16, 'a'),
        std::string(17, 'a'),
        std::string(100, 'a'),
        std::string(15, 'a') + ">",
        std::string(16, 'a') + "}",
        std::string(31, 'a') + "\"" + std::string(16, 'a'),
        std::string(47, 'a') + "%",
        std::string(40, ' ') + "x",
        std::string(33, ' '),
        "\r\n\t\r\n" + std::string(20, 'b') + "\t",
        // Bytes of 128 and above match only themselves.
        std::string(20, '\x7F') + std::string(20, '\x80') + "\xFF" + std::string(20, '\xFE'),
        std::string(16, '\xFF') + std::string(16, ' ') + std::string(16, '\xFF'),
    };
    for (const std::string& text : cases) {
        SCOPED_TRACE("'" + text + "'");
        ExpectAllSetsSameAsStd(text);
    }
}

TEST(ByteSet, MatchesStdOnRandomText) {
    std::mt19937 rng(31337);
    const std::string alphabet = "\"%>}\r\n\t  ab\xFF\x80";
    for (int round = 0; round < 300; ++round) {
        std::string text;
        const std::size_t length = rng() % 80;
        // Sparse or dense hits: a letter most of the time, or any byte.
        const bool sparse = rng() % 2 == 0;
        for (std::size_t i = 0; i < length; ++i) {
            text += sparse && rng() % 8 != 0 ? 'a' : alphabet[rng() % alphabet.size()];
        }
        SCOPED_TRACE("round " + std::to_string(round) + ", text '" + text + "'");
        ExpectAllSetsSameAsStd(text);
        if (::testing::Test::HasFailure()) return;
    }
}

}  // namespace
}  // namespace quillvane::testing
