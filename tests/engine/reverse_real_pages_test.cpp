// SPDX-License-Identifier: GPL-3.0-or-later
// Forms that real pages hold and a server reads: each gives the bytes the
// server writes, or is refused by the name of what needs a server.
#include <gtest/gtest.h>

#include <string>

#include "engine/reverse/reverse.h"

namespace quillvane {
namespace {

struct RealCase {
    const char* name;
    std::string source;
    std::string written;  // empty: refused with `message`
    std::string message;
};

class RealPages : public ::testing::TestWithParam<RealCase> {};

TEST_P(RealPages, ReadAsTheServerReadsThem) {
    const RealCase& c = GetParam();
    const ReverseResult r = ReverseAsp(c.source);
    if (c.message.empty()) {
        ASSERT_TRUE(r.ok) << r.line << ":" << r.column << " " << r.message;
        EXPECT_EQ(r.bytes, c.written);
    } else {
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.message, c.message);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Forms, RealPages,
    ::testing::Values(
        // The byte order mark is written as the page's first bytes; the
        // directive after it still comes first.
        RealCase{"ByteOrderMarkBeforeTheDirective", "\xEF\xBB\xBF<%@ Language=\"VBScript\" %><p>a</p>",
                 "\xEF\xBB\xBF<p>a</p>", ""},
        RealCase{"CommentThatStartsWithAHash", "<!-- #####Contents##### --><p>a</p>",
                 "<!-- #####Contents##### --><p>a</p>", ""},
        RealCase{"DirectiveOtherThanInclude", "<p><!--#echo var=\"DATE_LOCAL\"--></p>",
                 "<p><!--#echo var=\"DATE_LOCAL\"--></p>", ""},
        RealCase{"BlankBeforeTheDirectivesAt", "<% @LANGUAGE=\"VBScript\" %><p>a</p>", "<p>a</p>", ""},
        RealCase{"ScriptTagWithAnExpressionInAnAttribute", "<script src=\"<%=u%>a.js\"></script>",
                 "<script src=\"a.js\"></script>", ""},
        RealCase{"JoinAndContinuationWithoutABlank", "<% x = 1 : y = x &_\r\n\"a\" : Response.Write F(y &_\r\n\"b\")\r\n"
                 "Function F(s) : F = s : End Function %>",
                 "1ab", ""},
        RealCase{"PublicAndPrivateConst", "<% Public Const A = \"x\" : Private Const B = \"y\" : Response.Write A & B %>",
                 "xy", ""},
        RealCase{"SetToServerCreateObject", "<% Set c = Server.CreateObject(\"ADODB.Connection\") %>", "",
                 "the page calls Server.CreateObject: the objects a server makes are not read here"},
        RealCase{"SetToCreateObject", "<% Set c = CreateObject(\"ADODB.Connection\") %>", "",
                 "the page calls CreateObject: the objects a server makes are not read here"},
        RealCase{"YearOfDate", "<% Response.Write Year(Date) %>", "", "unsupported function 'Year'"},
        RealCase{"WeekdayOfDate", "<% Response.Write Weekday(Date) %>", "", "unsupported function 'Weekday'"}),
    [](const ::testing::TestParamInfo<RealCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quillvane
