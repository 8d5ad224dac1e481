// Parsing environment constraints: what each kind of item becomes, and the
// message of every error with the text marked where reading stopped.
#include <gtest/gtest.h>

#include "analyzer/env_constraint.h"
#include "zandor_test_util.h"

namespace trelvo::testing {
namespace {

// Feeds constraint notation to three parse functions and compares what comes back exactly: the
// constraint lists, rendered to text by dump(), and the messages. Names in brackets and braces
// resolve against the small set of categories, properties and classes that SetUp loads. Reading
// messages() also empties it, which the tables depend on, as many cases share one fixture. The
// parsers differ in what a failed call leaves in the list, and the tests pin that down too.
class EnvConstraints : public ZandorFixture {
protected:
    void SetUp() override {
        ZandorFixture::SetUp();
        ASSERT_EQ(loadData("\\ca N V\n\\ccl NV N V\n\\ap vow\n\\mcl M a b\n\\pcl P . ,\n\\scl C b c d\n"), 0);
        // Drops whatever the load reported, so that the first comparison in a test sees parser
        // output alone.
        messages();
    }
};

// One item in a compact notation: ~ for ENV_NOT, ( ) optional, ... before
// an item with the ellipsis flag, and the value.
std::string dumpItem(const ZandorData& data, const EnvironmentItem& item) {
    std::string text;
    if (item.uFlags & ENV_ELLIPSIS) text += "...";
    if (item.uFlags & ENV_NOT) text += "~";
    switch (item.eValue) {
    case EnvValue::Boundary: text += "#"; break;
    case EnvValue::Literal: text += item.pszText; break;
    // The class name is left out, so a string class case shows the kind of the item but not which
    // class was found.
    case EnvValue::StringClass: text += "[s]"; break;
    case EnvValue::MorphemeClass: text += "[" + item.pMorphemeClass->pszName + "]"; break;
    case EnvValue::PunctuationClass: text += "[" + item.pPunctuationClass->pszName + "]"; break;
    // The cases give {type1} for {prefix} and {type2} for [root], so a type may be written in
    // either kind of bracket.
    case EnvValue::MorphemeType: text += "{type" + std::to_string(item.uiIndex) + "}"; break;
    case EnvValue::Property: text += std::string("{") + propertyName(data, item.uiIndex) + "}"; break;
    case EnvValue::Category: text += std::string("{") + categoryName(data, item.uiIndex) + "}"; break;
    case EnvValue::CategoryClass: text += "{" + item.pCategoryClass->pszName + "}"; break;
    }
    // Added last, so the parentheses enclose the other marks: (~[C]) comes out as (~[s]).
    if (item.uFlags & ENV_OPTIONAL) text = "(" + text + ")";
    return text;
}

// "left items nearest first | right items nearest first", with ! for a
// negated constraint and < > for the sides that cross a word boundary.
std::string dump(const ZandorData& data, const EnvironmentConstraint& c) {
    std::string text = c.bNegated ? "!" : "";
    if (c.bLeftCrossesWord) text += "<";
    // Left items carry a space after them and right items one before, so an empty side leaves just
    // the bar: / # _ gives "# |". The left list runs outwards from the '_', so / x # y _ reads "<y
    // # x |".
    for (const EnvironmentItem& item : c.left) text += dumpItem(data, item) + " ";
    text += "|";
    for (const EnvironmentItem& item : c.right) text += " " + dumpItem(data, item);
    if (c.bRightCrossesWord) text += ">";
    return text;
}

// Adjacent plain literals are joined in a string environment (a b becomes ab) but stay separate in
// a morpheme environment, where a b _ is listed as b a. A ~ right before the '_' negates the whole
// constraint, even after other items: / a ~ _ b gives "!a | b".
TEST_F(EnvConstraints, ItemsOfEachKind) {
    struct Case {
        const char* pszText;
        const char* pszString;       // the string list, newest first, "; " between
        const char* pszMorpheme;
        const char* pszPunctuation;
    } aCases[] = {
        {"/ a b _ c", "ab | c", "", ""},
        {"/ # _", "# |", "", ""},
        {"/ _ #", "| #", "", ""},
        {"/ ~ # _", "~# |", "", ""},
        {"/ _ ... x", "| ...x", "", ""},
        {"/ x ... _", "...x |", "", ""},
        {"/ (a) b _", "b (a) |", "", ""},
        {"/ [C] ~d _ (~[C])", "~d [s] | (~[s])", "", ""},
        {"/ a\\_b _", "a_b |", "", ""},
        {"/ a _ / _ b", "| b; a |", "", ""},
        {"/ x # y _", "<y # x |", "", ""},
        {"/ _ # x", "| # x>", "", ""},
        {"/ ~_ x", "!| x", "", ""},
        {"/ a ~ _ b", "!a | b", "", ""},
        {"+/ {prefix} _ [M]", "", "{type1} | [M]", ""},
        {"+/ a b _ {vow} {N} {NV} {M}", "", "b a | {vow} {N} {NV} [M]", ""},
        {"+/ [N] [NV] [root] _", "", "{type2} {NV} {N} |", ""},
        {"./ [P] _ .", "", "", "[P] | ."},
        {"/ a _ +/ b _ ./ c _", "a |", "b |", "c |"},
    };
    for (const Case& c : aCases) {
        AllomorphConstraints result;
        ASSERT_TRUE(parseAllomorphConstraints(data, c.pszText, "e", &result))
            << c.pszText << "\n" << messages();
        // Joins in list order. The parser puts a later constraint in front of an earlier one, so /
        // a _ / _ b comes out as "| b; a |".
        auto joined = [this](const ConstraintList& list) {
            std::string text;
            for (const EnvironmentConstraint& constraint : list)
                text += (text.empty() ? "" : "; ") + dump(data, constraint);
            return text;
        };
        EXPECT_EQ(joined(result.stringConstraints), c.pszString) << c.pszText;
        EXPECT_EQ(joined(result.morphemeConstraints), c.pszMorpheme) << c.pszText;
        EXPECT_EQ(joined(result.punctuationConstraints), c.pszPunctuation) << c.pszText;
        EXPECT_EQ(messages(), "") << c.pszText;
    }
}

// The mark follows the token at which reading failed: / [Q] _ is refused once the ']' is read. A
// missing part is noticed at the token found in its place, as with / [C _, or at the end of the
// text. Word crossing in punctuation and empty constraints are reported without the echoed line.
// Text before the first slash is reported as part of a string environment.
TEST_F(EnvConstraints, ErrorsOfAllomorphConstraints) {
    struct Case {
        const char* pszText;
        const char* pszMessages;
    } aCases[] = {
        {"/ a _ _", "Second '_' found in a string environment in entry: e\n        / a _ _<<ERROR DETECTED HERE>>\n"},
        {"/ a b", "Missing '_' in a string environment in entry: e\n        / a b<<ERROR DETECTED HERE>>\n"},
        {"/ [ _", "Missing class name in a string environment in entry: e\n        / [ _<<ERROR DETECTED HERE>>\n"},
        {"/ [C _", "Missing ']' in a string environment in entry: e\n        / [C _<<ERROR DETECTED HERE>>\n"},
        {"/ [Q] _", "Undefined string class Q in a string environment in entry: e\n        / [Q]<<ERROR DETECTED HERE>> _\n"},
        {"/ ( ) _", "Missing optional item in a string environment in entry: e\n        / ( )<<ERROR DETECTED HERE>> _\n"},
        {"/ (a _", "Missing ')' in a string environment in entry: e\n        / (a _<<ERROR DETECTED HERE>>\n"},
        {"/ ~ ~a _", "Invalid '~' in a string environment in entry: e\n        / ~ ~<<ERROR DETECTED HERE>>a _\n"},
        {"/ _ a ~", "Invalid '~' in a string environment in entry: e\n        / _ a ~<<ERROR DETECTED HERE>>\n"},
        {"/ ... a _", "Invalid '...' in a string environment in entry: e\n        / ...<<ERROR DETECTED HERE>> a _\n"},
        {"/ _ a ...", "Invalid '...' in a string environment in entry: e\n        / _ a ...<<ERROR DETECTED HERE>>\n"},
        {"/ a # b # _", "Invalid '#' in a string environment in entry: e\n        / a # b #<<ERROR DETECTED HERE>> _\n"},
        {"/ _ # a # b", "Invalid '#' in a string environment in entry: e\n        / _ # a # b<<ERROR DETECTED HERE>>\n"},
        {"/ ] _", "Unexpected ']' found in a string environment in entry: e\n        / ]<<ERROR DETECTED HERE>> _\n"},
        {"/ ) _", "Unexpected ')' found in a string environment in entry: e\n        / )<<ERROR DETECTED HERE>> _\n"},
        {"+/ } _", "Unexpected '}' found in a morpheme environment in entry: e\n        +/ }<<ERROR DETECTED HERE>> _\n"},
        {"+/ { } _", "Missing name in curly braces in a morpheme environment in entry: e\n        +/ { }<<ERROR DETECTED HERE>> _\n"},
        {"+/ {vow _", "Missing '}' in a morpheme environment in entry: e\n        +/ {vow _<<ERROR DETECTED HERE>>\n"},
        {"+/ {zz} _", "Undefined property zz in a morpheme environment in entry: e\n        +/ {zz}<<ERROR DETECTED HERE>> _\n"},
        {"+/ [zz] _", "Undefined morpheme class zz in a morpheme environment in entry: e\n        +/ [zz]<<ERROR DETECTED HERE>> _\n"},
        {"./ [zz] _", "Undefined punctuation class zz in a punctuation environment in entry: e\n        ./ [zz]<<ERROR DETECTED HERE>> _\n"},
        {"./ _ ... .", "Ellipsis '...' not allowed in a punctuation environment in entry: e\n        ./ _ ...<<ERROR DETECTED HERE>> .\n"},
        {"./ . # x _", "punctuation environment constraints may not cross word boundaries\n"},
        {"x / a _", "Invalid input 'x' in a string environment in entry: e\n        x<<ERROR DETECTED HERE>> / a _\n"},
        {"/ a _ /", "Empty string environment constraint\n"},
        {"+/ / a _", "Empty morpheme environment constraint\n"},
    };
    for (const Case& c : aCases) {
        AllomorphConstraints result;
        EXPECT_FALSE(parseAllomorphConstraints(data, c.pszText, "e", &result)) << c.pszText;
        EXPECT_EQ(messages(), std::string("ALLOMORPH ENVIRONMENT: ") + c.pszMessages) << c.pszText;
    }
    // What was read before the error is kept.
    AllomorphConstraints result;
    // The first constraint is complete and is stored; the second fails at its second '_' and is
    // not, which leaves a size of 1.
    EXPECT_FALSE(parseAllomorphConstraints(data, "/ a _ / b _ _", "e", &result));
    EXPECT_EQ(result.stringConstraints.size(), 1u);
}

TEST_F(EnvConstraints, WarningsDoNotStopParsing) {
    // SetUp loads no \strcheck line, so the data is replaced by one that has it. Nothing reads
    // messages() after this load, so the comparison below also requires the load to be silent.
    resetZandorData(&data);
    ASSERT_EQ(loadData("\\strcheck abc\n"), 0);
    AllomorphConstraints result;
    EXPECT_TRUE(parseAllomorphConstraints(data, "/ a{b} _ ./ _ x{", "dog", &result));
    // The {} warning comes once per environment although a{b} has both braces, while the character
    // check reports { and } one by one and shows the whole literal. The x{ of the punctuation
    // environment gets the first warning but no character check.
    EXPECT_EQ(messages(),
              "WARNING: {} invalid in string environment; entry: dog\n"
              "STRING_CHECK: Invalid character \"{\" in string environment constraint\n\t( dog )   a{b}\n"
              "STRING_CHECK: Invalid character \"}\" in string environment constraint\n\t( dog )   a{b}\n"
              "WARNING: {} invalid in punctuation environment; entry: dog\n");
}

TEST_F(EnvConstraints, InfixAndCooccurrenceSettings) {
    ConstraintList list;
    EXPECT_TRUE(parseInfixConstraints(data, "/ # _ +/ a _ ./ _ b", "e", &list));
    ASSERT_EQ(list.size(), 3u);
    // The +/ and ./ forms are accepted here but do not set the kind.
    for (const EnvironmentConstraint& c : list) EXPECT_EQ(c.eEnvKind, ENV_STRING);
    // The list still holds three constraints when this call starts. A failure empties it,
    // including the / # _ that was read without error, unlike the allomorph parser, which keeps
    // what came before.
    EXPECT_FALSE(parseInfixConstraints(data, "/ # _ / _ _", "e", &list));
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(messages(), "INFIX ENVIRONMENT: Second '_' found\n        / # _ / _ _<<ERROR DETECTED HERE>>\n");

    EXPECT_TRUE(parseMorphemeConstraints(data, "/ {root} _ +/ _ [M]", &list));
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[1].eEnvKind, ENV_MORPHEME);
    // Emptied by hand so that the size below counts this call's result: / a _ is kept, and the ./
    // after it is refused.
    list.clear();
    EXPECT_FALSE(parseMorphemeConstraints(data, "/ a _ ./ _ b", &list));
    EXPECT_EQ(list.size(), 1u);
    EXPECT_EQ(messages(),
              "\nMORPHEME ENVIRONMENT: Invalid input './'\n        / a _ ./<<ERROR DETECTED HERE>> _ b\n");
}

}  // namespace
}  // namespace trelvo::testing
