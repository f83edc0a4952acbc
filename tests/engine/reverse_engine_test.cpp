// SPDX-License-Identifier: GPL-3.0-or-later
// The reverse engine beyond its case files (tests/cases/reverse): the bounds
// on includes, on pages made at the size each bound needs; and the round
// trip: whatever the forward conversion makes of random markup, in every
// option set, reverses to the bytes that code writes.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "engine/reverse/reverse.h"
#include "engine/reverse/reverse_includes.h"
#include "engine/common/text_ops.h"
#include "tests/support/converted_code.h"
#include "test_text.h"

namespace quillvane::testing {
namespace {

// A site whose files are made on demand: `f<N>.asp` as `make(N)` writes it.
class MadeIncludes : public IncludeReader {
public:
    explicit MadeIncludes(std::function<std::string(int)> make) : make_(std::move(make)) {}
    IncludedFile Read(std::string_view, bool, std::string_view path) override {
        IncludedFile file;
        file.ok = true;
        file.name = std::string(path);
        file.key = file.name;
        file.bytes = make_(std::stoi(file.name.substr(1)));
        return file;
    }

private:
    std::function<std::string(int)> make_;
};

ReverseResult ReverseSite(const std::string& page, MadeIncludes& includes) {
    ReverseOptions options;
    options.includes = &includes;
    options.source_name = "page.asp";
    options.source_key = "page.asp";
    return ReverseAsp(page, options);
}

std::string IncludeOf(int n) { return "<!--#include file=\"f" + std::to_string(n) + ".asp\"-->"; }

void ExpectRefusal(const ReverseResult& r, const std::string& file, int line, int column, const std::string& message) {
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.message, message);
    EXPECT_EQ(r.file, file);
    EXPECT_EQ(r.line, line);
    EXPECT_EQ(r.column, column);
}

// Each bound on includes, just inside it and one past it.
TEST(ReverseIncludeBounds, NestedUpTo32Deep) {
    for (const int deepest : {32, 33}) {
        SCOPED_TRACE(deepest);
        MadeIncludes includes([&](int n) { return n == deepest ? std::string("x") : "\r\n" + IncludeOf(n + 1); });
        const ReverseResult r = ReverseSite(IncludeOf(1), includes);
        if (deepest == 32) {
            EXPECT_TRUE(r.ok) << r.file << " " << r.line << ":" << r.column << ": " << r.message;
            EXPECT_EQ(r.bytes, Repeat("\r\n", 31) + "x");
        } else {
            ExpectRefusal(r, "f32.asp", 2, 1, "includes nested more than 32 deep");
        }
    }
}

TEST(ReverseIncludeBounds, AtMost1000Includes) {
    MadeIncludes includes([](int) { return std::string("a"); });
    const ReverseResult fits = ReverseSite(Repeat(IncludeOf(1) + "\n", 1000), includes);
    EXPECT_TRUE(fits.ok) << fits.line << ":" << fits.column << ": " << fits.message;
    EXPECT_EQ(fits.bytes, Repeat("a\n", 1000));
    ExpectRefusal(ReverseSite(Repeat(IncludeOf(1) + "\n", 1001), includes), "", 1001, 1,
                  "the page includes more than 1000 files");
}

TEST(ReverseIncludeBounds, AtMost16MiBIncluded) {
    // f1 is 8 MiB and f2 one byte more, each a statement that writes nothing.
    const std::size_t half = std::size_t{8} << 20;
    const auto code_of_size = [](std::size_t size) { return "<% s = \"" + std::string(size - 12, 'a') + "\" %>"; };
    MadeIncludes includes([&](int n) { return code_of_size(n == 1 ? half : half + 1); });
    ASSERT_EQ(code_of_size(half).size(), half);
    const ReverseResult fits = ReverseSite(IncludeOf(1) + "\r\n" + IncludeOf(1) + "<%= \"ok\" %>", includes);
    EXPECT_TRUE(fits.ok) << fits.line << ":" << fits.column << ": " << fits.message;
    EXPECT_EQ(fits.bytes, "\r\nok");
    ExpectRefusal(ReverseSite(IncludeOf(1) + "\r\n" + IncludeOf(2) + "<%= \"ok\" %>", includes), "", 2, 1,
                  "the included files hold more than 16777216 bytes");
}

// The refusal of a parent folder names the caller's option only when it has one.
TEST(ReverseIncludeBounds, AParentFolderNamesTheOptionThatAllowsIt) {
    MadeIncludes includes([](int) { return std::string("x"); });
    const std::string message = "the include file=\"../f1.asp\" names a parent folder ('..'), which a server "
                                "refuses unless the site allows parent paths";
    ExpectRefusal(ReverseSite("<!--#include file=\"../f1.asp\"-->", includes), "", 1, 1, message);
    ReverseOptions options;
    options.includes = &includes;
    options.parent_paths_option = "--parent-paths";
    ExpectRefusal(ReverseAsp("<!--#include file=\"../f1.asp\"-->", options), "", 1, 1,
                  message + " (--parent-paths allows them here)");
}

// ---- Round trip ------------------------------------------------------------

// Markup drawn from the bytes that matter to either direction: tag and brace
// bytes, quotes, '%', line-break and blank bytes, letters, bytes of 128 and
// above, and now and then any byte at all.
std::string RandomMarkup(std::mt19937& rng) {
    static const std::string kPieces[] = {"<", ">", "}", "{", "\"", "%", "%>", "<%", " ", "  ",
                                          "\t", "\r", "\n", "\r\n", "a", "bc", "&", "'", "_",
                                          ":", "\xC3\xA9", "\xFF", "<p>", "</p>", "> <"};
    std::uniform_int_distribution<int> length(0, 60);
    std::uniform_int_distribution<std::size_t> piece(0, std::size(kPieces) - 1);
    std::uniform_int_distribution<int> any(0, 255);
    std::uniform_int_distribution<int> percent(0, 99);
    std::string markup;
    for (int n = length(rng); n > 0; --n) {
        if (percent(rng) < 5) {
            markup += static_cast<char>(any(rng));
        } else {
            markup += kPieces[piece(rng)];
        }
    }
    return markup;
}

// Each run of CR and LF bytes: one CR LF.
std::string LineBreaksAsCrLf(const std::string& text) {
    std::string out;
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '\r' || text[i] == '\n') {
            while (i < text.size() && (text[i] == '\r' || text[i] == '\n')) ++i;
            out += "\r\n";
        } else {
            out += text[i++];
        }
    }
    return out;
}

std::size_t CountOf(const std::string& text, const std::string& what) {
    std::size_t count = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) {
        ++count;
    }
    return count;
}

struct OptionSet {
    int32_t method;
    bool keep_breaks;
    int32_t width;
    bool strip;
    bool delimiters;
    bool default_name;
};

std::string Describe(const OptionSet& o) {
    return "method " + std::to_string(o.method) + (o.keep_breaks ? ", breaks kept" : ", width " + std::to_string(o.width)) +
           (o.strip ? ", strip" : "") + (o.delimiters ? ", <% %>" : "") + (o.default_name ? ", sHTML" : ", sPage");
}

TEST(ReverseRoundTrip, ForwardCodeReversesToTheBytesItWrites) {
    std::vector<OptionSet> sets;
    for (int32_t method : {0, 1}) {
        for (int32_t width : {0, 1, 2, 7, 75}) {
            for (bool strip : {false, true}) {
                for (bool delimiters : {false, true}) {
                    for (bool default_name : {false, true}) {
                        sets.push_back({method, width == 0, width == 0 ? 75 : width, strip, delimiters,
                                        default_name});
                    }
                }
            }
        }
    }
    std::mt19937 rng(20261216);
    int checked = 0;
    for (int round = 0; round < 40; ++round) {
        const std::string markup = RandomMarkup(rng);
        for (const OptionSet& o : sets) {
            quillvane::ConversionOptions options;
            options.method = o.method == 0 ? Method::kAspString : Method::kResponseWrite;
            options.preserve_line_breaks = o.keep_breaks;
            options.chars_per_line = o.width;
            options.strip_whitespace = o.strip;
            options.add_delimiters = o.delimiters;
            if (!o.default_name) {
                options.use_default_name = false;
                options.string_name = "sPage";
            }
            const std::string code = quillvane::testing::ConvertedCode(markup, options);
            if (code.empty()) continue;  // no input: nothing to reverse
            SCOPED_TRACE(Describe(o) + ", markup \"" + markup + "\"");

            const ReverseResult r = ReverseAsp(code);
            ASSERT_TRUE(r.ok) << "line " << r.line << ", column " << r.column << ": " << r.message
                              << "\ncode:\n" << code;
            const std::string prefix = o.method == 0 ? " " : "";
            ASSERT_EQ(r.bytes.compare(0, prefix.size(), prefix), 0);
            const std::string written = r.bytes.substr(prefix.size());
            const std::string trimmed(Trimmed(markup));
            if (o.keep_breaks) {
                EXPECT_EQ(written, LineBreaksAsCrLf(trimmed));
            } else {
                // The markup without its own line breaks (and stripped where
                // asked), with one CR LF at each cut: after a '>' or '}', as
                // many as the code has line joins.
                std::string flat = NaiveRemoveAll(trimmed, o.strip ? "\r\n\t" : "\r\n");
                if (o.strip) flat = NaiveRemoveSpacesBetweenTags(flat, 100);
                EXPECT_EQ(NaiveRemoveAll(written, "\r\n"), flat);
                EXPECT_EQ(CountOf(written, "\r\n"), CountOf(code, "vbcrlf"));
                for (std::size_t at = written.find("\r\n"); at != std::string::npos;
                     at = written.find("\r\n", at + 2)) {
                    ASSERT_TRUE(at > 0 && (written[at - 1] == '>' || written[at - 1] == '}')) << written;
                }
            }
            if (o.method == 0) {
                const ReverseResult named = ReverseAsp(code, o.default_name ? "SHTML" : "spage");
                EXPECT_EQ(named.bytes, r.bytes);
            }
            ++checked;
        }
    }
    EXPECT_GT(checked, 1000);
}

}  // namespace
}  // namespace quillvane::testing
