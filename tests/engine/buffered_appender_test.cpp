// SPDX-License-Identifier: GPL-3.0-or-later
// Appending through the buffer gives the string the pieces in order, after
// what it held before, for pieces of every short length and for pieces
// larger than the buffer.
#include <gtest/gtest.h>

#include <cstddef>
#include <random>
#include <string>
#include <vector>

#include "engine/common/buffered_appender.h"

namespace quillvane::testing {
namespace {

// Distinct bytes, so that a piece copied from the wrong place shows.
std::string Source(std::size_t size) {
    std::string source(size, '\0');
    for (std::size_t i = 0; i < size; ++i) source[i] = static_cast<char>('!' + i % 91);
    return source;
}

// Appends pieces of `source` of the given sizes, taken from successive
// offsets, after a prefix, and checks the result against plain appends; both
// ways, with and without telling the appender where `source` ends (with it,
// short pieces far enough from the end are copied 32 bytes at once).
void ExpectSameAsAppends(const std::string& source, const std::vector<std::size_t>& sizes,
                         bool with_end);

void ExpectSameAsAppends(const std::string& source, const std::vector<std::size_t>& sizes) {
    for (const bool with_end : {false, true}) {
        SCOPED_TRACE(with_end ? "pieces of a text with its end" : "pieces alone");
        ExpectSameAsAppends(source, sizes, with_end);
    }
}

void ExpectSameAsAppends(const std::string& source, const std::vector<std::size_t>& sizes,
                         bool with_end) {
    std::string expected = "prefix|";
    std::string actual = expected;
    BufferedAppender appender(actual);
    std::size_t offset = 0;
    for (const std::size_t size : sizes) {
        if (offset + size > source.size()) offset = 0;
        expected.append(source, offset, size);
        if (with_end) {
            appender.Append(source.data() + offset, size, source.data() + source.size());
        } else {
            appender.Append(source.data() + offset, size);
        }
        offset += size / 2 + 1;
    }
    appender.Flush();
    EXPECT_EQ(actual, expected);
}

TEST(BufferedAppender, AppendsPiecesInOrder) {
    const std::string source = Source(20000);
    std::vector<std::size_t> every_short_length;
    for (std::size_t size = 0; size <= 70; ++size) every_short_length.push_back(size);
    const struct {
        const char* name;
        std::vector<std::size_t> sizes;
    } cases[] = {
        {"nothing", {}},
        {"empty pieces", {0, 0, 0}},
        {"every length up to 70", every_short_length},
        {"many short pieces", std::vector<std::size_t>(1000, 30)},
        {"pieces larger than the buffer", {5000, 9000}},
        {"short, large, short", {3, 17, 6000, 1, 31, 7000, 2}},
        {"near the buffer size", {1, 2047, 1, 2048, 2049, 1, 4095, 4096, 4097}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectSameAsAppends(source, c.sizes);
    }
}

TEST(BufferedAppender, MatchesAppendsOnRandomPieces) {
    std::mt19937 rng(4242);
    const std::string source = Source(20000);
    for (int round = 0; round < 200; ++round) {
        std::vector<std::size_t> sizes(rng() % 400);
        for (std::size_t& size : sizes) size = rng() % 16 == 0 ? rng() % 5000 : rng() % 40;
        SCOPED_TRACE("round " + std::to_string(round));
        ExpectSameAsAppends(source, sizes);
    }
}

constexpr std::string_view kSeparator = "<-- a fixed piece of 34 bytes  -->";

// A piece and the fixed piece after it, for pieces of every size up to and
// beyond the 32 copied at once, near and far from the text's end, until the
// buffer has been flushed many times.
TEST(BufferedAppender, PieceWithFixedPieceMatchesTwoAppends) {
    const std::string source = Source(300);
    std::string expected = "prefix|";
    std::string actual = expected;
    BufferedAppender appender(actual);
    for (int round = 0; round < 40; ++round) {
        for (std::size_t size = 0; size <= 40; ++size) {
            const std::size_t offset = (round * 37 + size * 11) % (source.size() - size + 1);
            expected.append(source, offset, size);
            expected.append(kSeparator);
            appender.AppendWithFixed<kSeparator>(source.data() + offset, size,
                                                 source.data() + source.size());
        }
    }
    appender.Flush();
    EXPECT_EQ(actual, expected);
}

TEST(BufferedAppender, StringViewPieces) {
    std::string out;
    BufferedAppender appender(out);
    appender.Append(std::string_view("<td>\r\n\t\""));
    appender.Append(std::string_view(""));
    appender.Append(std::string_view("<p>"));
    appender.Flush();
    appender.Append(std::string_view("x"));
    appender.Flush();
    EXPECT_EQ(out, "<td>\r\n\t\"<p>x");
}

}  // namespace
}  // namespace quillvane::testing
