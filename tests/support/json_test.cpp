// The JSON reader and string quoting: what is accepted and refused, and
// that quoted text reads back the same through an independent parser.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>

#include "support/json.h"

namespace trelvo {
namespace {

// Each test hands text to parseJson and checks the verdict or the JsonValue tree it fills. The
// accept and refuse table is also run through nlohmann::json::accept, so a wrong expectation in
// the table fails separately from a wrong reader. The quoting test goes the other way, from
// appendJsonString back through both parsers.
struct JsonCase {
    const char* pszText;
    bool bValid;
};

TEST(JsonReader, AcceptsJsonAndRefusesTheRest) {
    const JsonCase aCases[] = {
        {"{}", true},
        {" [1, -2.5e3, 0, \"a\", true, false, null] ", true},
        {"{\"a\":{\"b\":[{}]},\"c\":\"\\u00e9\\ud83d\\ude00\\n\"}", true},
        {"", false},
        {"{", false},
        {"[1,]", false},
        {"{\"a\" 1}", false},
        {"{'a':1}", false},
        {"01", false},
        {"1.", false},
        {"\"tab\tinside\"", false},
        {"\"bad \\x escape\"", false},
        {"\"\\u12\"", false},
        {"tru", false},
        {"{} {}", false},
        {"\"unterminated", false},
    };
    for (const JsonCase& c : aCases) {
        JsonValue value;
        std::string error;
        EXPECT_EQ(parseJson(c.pszText, value, &error), c.bValid) << c.pszText << " / " << error;
        EXPECT_EQ(nlohmann::json::accept(c.pszText), c.bValid) << "the table itself is wrong for " << c.pszText;
    }
}

TEST(JsonReader, KeepsMembersInOrderAndDecodesEscapes) {
    JsonValue value;
    ASSERT_TRUE(parseJson(R"({"z":1,"a":"x\"y\u00e9","n":[null,2]})", value, nullptr));
    ASSERT_EQ(value.aMembers.size(), 3u);
    EXPECT_EQ(value.aMembers[0].sName, "z");
    EXPECT_EQ(value.member("a")->sText, "x\"y\xc3\xa9");
    EXPECT_EQ(value.member("n")->aItems[1].dNumber, 2);
    EXPECT_EQ(value.member("missing"), nullptr);
}

TEST(JsonReader, NestingIsBounded) {
    // The brackets balance, so depth is the sole ground for refusal. Exactly iMaxJsonDepth_g
    // nested arrays must still be accepted; five more must fail with "deep" in the message.
    std::string deep(iMaxJsonDepth_g + 5, '[');
    deep += std::string(iMaxJsonDepth_g + 5, ']');
    JsonValue value;
    std::string error;
    EXPECT_FALSE(parseJson(deep, value, &error));
    EXPECT_NE(error.find("deep"), std::string::npos);
    std::string shallow(iMaxJsonDepth_g, '[');
    shallow += std::string(iMaxJsonDepth_g, ']');
    EXPECT_TRUE(parseJson(shallow, value, &error)) << error;
}

TEST(JsonString, QuotedTextReadsBackTheSame) {
    // The length 8 counts three letters, the zero byte and four letters; without it the string
    // would end at "nul".
    const std::string aTexts[] = {"", "plain", "quote \" and \\ back", "new\nline\ttab\r\b\f",
                                  std::string("nul\0byte", 8), "\x01\x1f\x7f", "caf\xc3\xa9 (bytes above 127)"};
    for (const std::string& text : aTexts) {
        std::string quoted;
        appendJsonString(quoted, text);
        EXPECT_EQ(nlohmann::json::parse(quoted).get<std::string>(), text) << quoted;
        JsonValue value;
        ASSERT_TRUE(parseJson(quoted, value, nullptr)) << quoted;
        EXPECT_EQ(value.sText, text);
    }
}

}  // namespace
}  // namespace trelvo
