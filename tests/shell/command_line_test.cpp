// Keyword matching, the "?" listing, the tokenizer and the file-name helpers.
#include "shell/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/session.h"
#include "shell/shell_test_util.h"
#include "support/memory.h"

namespace trelvo {
namespace {

// Each test passes literal words, names or paths to the shell's helpers and compares the returned
// value, and for the printing helpers the captured standard error. Keyword lookups take a writable
// word, a table and a label that decides whether a listing is printed. The tokenizer keeps a
// cursor between calls, so the order of calls within its tests is part of what they check. The
// file-name helpers return strings the caller must give back with freeMemory.
struct LookupCase {
    const char* pszTableName;
    KeywordTable table;
    const char* pszWord;
    int iExpected;
};

// gtest prints a parameter through this operator when a case fails, so the report shows the table
// and word rather than the raw bytes of the struct.
std::ostream& operator<<(std::ostream& os, const LookupCase& c) {
    return os << c.pszTableName << " \"" << c.pszWord << "\"";
}

class LookupKeywordTest : public ::testing::TestWithParam<LookupCase> {};

TEST_P(LookupKeywordTest, MatchesAsTheTableOrderDictates) {
    const LookupCase& c = GetParam();
    // lookupKeyword folds case in the buffer it is given, so the literal is copied into a writable
    // string first.
    std::string word = c.pszWord;
    // With a null label a word holding "?" prints nothing, so those rows can be checked by their
    // return value alone.
    EXPECT_EQ(lookupKeyword(word.data(), c.table, nullptr), c.iExpected);
}

// Supplies the first two fields of a row from one name: T(aFileTable_g) becomes "aFileTable_g",
// aFileTable_g. The printed name therefore cannot drift from the table used.
#define T(name) #name, name
// Prefix length alone does not settle a result: in the command table "l" gives KEY_LOAD, the
// longer "lo" is ambiguous between load and log, and "loa" is unique again. A word longer than its
// keyword fails, as "logs" does. Several words may share a code, as "d" and "ls" do. An empty word
// is told apart from an unknown one, and "?" asks for the listing even inside a word, as in
// "lo?d".
const LookupCase aLookupCases[] = {
    // command table: exact wins, neighbours decide ambiguity, case is folded
    {T(aCommandTable_g), "cd", KEY_CD},
    {T(aCommandTable_g), "c", KEYWORD_AMBIGUOUS},
    {T(aCommandTable_g), "cl", KEYWORD_AMBIGUOUS},
    {T(aCommandTable_g), "cle", KEY_CLEAR},
    {T(aCommandTable_g), "clo", KEY_CLOSE},
    {T(aCommandTable_g), "d", KEY_DIRECTORY},
    {T(aCommandTable_g), "e", KEYWORD_AMBIGUOUS},
    {T(aCommandTable_g), "ed", KEY_EDIT},
    {T(aCommandTable_g), "ex", KEY_EXIT},
    {T(aCommandTable_g), "EXIT", KEY_EXIT},
    {T(aCommandTable_g), "f", KEY_FILE},
    {T(aCommandTable_g), "h", KEY_HELP},
    {T(aCommandTable_g), "l", KEY_LOAD},
    {T(aCommandTable_g), "L", KEY_LOAD},
    {T(aCommandTable_g), "ls", KEY_DIRECTORY},
    {T(aCommandTable_g), "lo", KEYWORD_AMBIGUOUS},
    {T(aCommandTable_g), "loa", KEY_LOAD},
    {T(aCommandTable_g), "log", KEY_LOG},
    {T(aCommandTable_g), "logs", KEYWORD_NOT_FOUND},
    {T(aCommandTable_g), "p", KEY_PARSE},
    {T(aCommandTable_g), "q", KEY_QUIT},
    {T(aCommandTable_g), "s", KEYWORD_AMBIGUOUS},
    {T(aCommandTable_g), "sa", KEY_SAVE},
    {T(aCommandTable_g), "se", KEY_SET},
    {T(aCommandTable_g), "sh", KEY_SHOW},
    {T(aCommandTable_g), "st", KEY_STATUS},
    {T(aCommandTable_g), "sy", KEY_SYSTEM},
    {T(aCommandTable_g), "t", KEY_TAKE},
    {T(aCommandTable_g), "take", KEY_TAKE},
    {T(aCommandTable_g), "takes", KEYWORD_NOT_FOUND},
    {T(aCommandTable_g), "x", KEYWORD_NOT_FOUND},
    {T(aCommandTable_g), "", KEYWORD_NO_WORD},
    {T(aCommandTable_g), "?", KEYWORD_LISTED},
    {T(aCommandTable_g), "lo?d", KEYWORD_LISTED},
    {T(aCommandTable_g), "\xc3\xa9", KEYWORD_NOT_FOUND},
    // FILE
    {T(aFileTable_g), "d", KEY_DISAMBIGUATE},
    {T(aFileTable_g), "p", KEY_PARSE},
    {T(aFileTable_g), "parser", KEYWORD_NOT_FOUND},
    // LOAD: hidden rows match exactly
    {T(aLoadTable_g), "a", KEY_ANALYSIS},
    {T(aLoadTable_g), "an", KEY_ANALYSIS},
    {T(aLoadTable_g), "z", KEY_ZANDOR},
    {T(aLoadTable_g), "g", KEY_GRAMMAR},
    {T(aLoadTable_g), "l", KEY_LEXICON},
    {T(aLoadTable_g), "m", KEY_MAVIK},
    {T(aLoadTable_g), "x", KEY_MAVIK},
    {T(aLoadTable_g), "xmavik", KEY_MAVIK},
    {T(aLoadTable_g), "rules", KEYWORD_NOT_FOUND},
    // LOAD MAVIK, LOAD ZANDOR
    {T(aLoadMavikTable_g), "g", KEY_GRAMMAR},
    {T(aLoadMavikTable_g), "l", KEY_LEXICON},
    {T(aLoadMavikTable_g), "r", KEY_RULES},
    {T(aLoadZandorTable_g), "c", KEY_CONTROL},
    {T(aLoadZandorTable_g), "d", KEY_DICTIONARY},
    {T(aLoadZandorTable_g), "t", KEY_TEXT_CONTROL},
    {T(aLoadZandorTable_g), "text", KEY_TEXT_CONTROL},
    // SET
    {T(aSetTable_g), "a", KEY_AMBIGUITIES},
    {T(aSetTable_g), "z", KEY_ZANDOR_DICTIONARY},
    {T(aSetTable_g), "c", KEYWORD_AMBIGUOUS},
    {T(aSetTable_g), "ch", KEY_CHECK_CYCLES},
    {T(aSetTable_g), "co", KEY_COMMENT},
    {T(aSetTable_g), "f", KEYWORD_AMBIGUOUS},
    {T(aSetTable_g), "fa", KEY_FAILURES},
    {T(aSetTable_g), "feature", KEY_FEATURES},
    {T(aSetTable_g), "g", KEY_GLOSS},
    {T(aSetTable_g), "m", KEY_MARKER},
    {T(aSetTable_g), "t", KEYWORD_AMBIGUOUS},
    {T(aSetTable_g), "ti", KEY_TIMING},
    {T(aSetTable_g), "to", KEY_TOP_DOWN_FILTER},
    {T(aSetTable_g), "tr", KEYWORD_AMBIGUOUS},
    {T(aSetTable_g), "tre", KEY_TREE},
    {T(aSetTable_g), "tri", KEY_TRIM_EMPTY_FEATURES},
    {T(aSetTable_g), "u", KEY_UNIFICATION},
    {T(aSetTable_g), "v", KEY_VERBOSE},
    {T(aSetTable_g), "w", KEYWORD_AMBIGUOUS},
    {T(aSetTable_g), "warning", KEY_WARNINGS},
    {T(aSetTable_g), "wr", KEY_WRITE_ZANDOR_PARSES},
    // SAVE, SHOW
    {T(aSaveTable_g), "l", KEY_LEXICON},
    {T(aSaveTable_g), "s", KEY_STATUS},
    {T(aShowTable_g), "lex", KEY_LEXICON},
    {T(aShowTable_g), "status", KEY_STATUS},
    // SET FEATURES: "on" is hidden but matched
    {T(aSetFeaturesTable_g), "a", KEY_ALL},
    {T(aSetFeaturesTable_g), "f", KEYWORD_AMBIGUOUS},
    {T(aSetFeaturesTable_g), "fl", KEY_FLAT},
    {T(aSetFeaturesTable_g), "fu", KEY_FULL},
    {T(aSetFeaturesTable_g), "o", KEYWORD_AMBIGUOUS},
    {T(aSetFeaturesTable_g), "of", KEY_OFF},
    {T(aSetFeaturesTable_g), "on", KEY_ON},
    {T(aSetFeaturesTable_g), "t", KEY_TOP},
    // SET MARKER
    {T(aSetMarkerTable_g), "c", KEY_CATEGORY},
    {T(aSetMarkerTable_g), "f", KEY_FEATURES},
    {T(aSetMarkerTable_g), "feature", KEY_FEATURES},
    {T(aSetMarkerTable_g), "g", KEY_GLOSS},
    {T(aSetMarkerTable_g), "r", KEY_RECORD},
    {T(aSetMarkerTable_g), "w", KEY_WORD},
    // SET TREE: "on" means full
    {T(aSetTreeTable_g), "f", KEYWORD_AMBIGUOUS},
    {T(aSetTreeTable_g), "i", KEY_INDENTED},
    {T(aSetTreeTable_g), "on", KEY_FULL},
    {T(aSetTreeTable_g), "of", KEY_OFF},
    // on/off
    {T(aOnOffTable_g), "o", KEYWORD_AMBIGUOUS},
    {T(aOnOffTable_g), "on", KEY_ON},
    {T(aOnOffTable_g), "ON", KEY_ON},
    {T(aOnOffTable_g), "of", KEY_OFF},
    {T(aOnOffTable_g), "yes", KEYWORD_NOT_FOUND},
    // SET ZANDOR-DICTIONARY
    {T(aZandorDictionaryTable_g), "s", KEY_SPLIT},
    {T(aZandorDictionaryTable_g), "u", KEY_UNIFIED},
};
#undef T

// Each row becomes a test of its own, named by its index, so a row inserted in the middle
// renumbers the ones after it.
INSTANTIATE_TEST_SUITE_P(EveryTable, LookupKeywordTest, ::testing::ValuesIn(aLookupCases));

// The edges around a match: the caller's buffer is changed by the call, and two different inputs
// count as having no word.
TEST(LookupKeyword, FoldsTheWordInPlaceAndHandlesNoWord) {
    std::string word = "LoAd";
    EXPECT_EQ(lookupKeyword(word.data(), aCommandTable_g, nullptr), KEY_LOAD);
    EXPECT_EQ(word, "load");
    // A null word is accepted even with a label, and it gives the same code as the empty word in
    // the table above.
    EXPECT_EQ(lookupKeyword(nullptr, aCommandTable_g, "Command"), KEYWORD_NO_WORD);
    std::string any = "x";
    // An empty table reports KEYWORD_NO_WORD although a word was given; KEYWORD_NOT_FOUND needs at
    // least one row to search.
    EXPECT_EQ(lookupKeyword(any.data(), KeywordTable{}, "Command"), KEYWORD_NO_WORD);
}

TEST(LookupKeyword, DisabledRowsAreNeitherMatchedNorListed) {
    // Only "beta" is enabled. It stands between two disabled rows, so both the first and the last
    // row of a table are covered.
    constexpr KeywordEntry aTable[] = {
        {"alpha", 1, KEYWORD_DISABLED}, {"beta", 2, 0}, {"gamma", 3, KEYWORD_DISABLED}};
    std::string word = "alpha";
    EXPECT_EQ(lookupKeyword(word.data(), aTable, nullptr), KEYWORD_NOT_FOUND);
    // "alpha" was tried in full; this tries a bare prefix, which must not reach the disabled
    // "gamma" either.
    word = "g";
    EXPECT_EQ(lookupKeyword(word.data(), aTable, nullptr), KEYWORD_NOT_FOUND);
    // The listing is printed directly here, without a lookup. "beta" is padded with 16 spaces to
    // fill a column of 20.
    std::string listing = testing::captureStderr([&] { showKeywordListing(aTable, ""); });
    EXPECT_EQ(listing, "One of the following:\n beta                \n");
}

// The label has three forms: null prints nothing, an empty one prints "One of the following:", and
// "Command" prints "Command, one of the following:".
TEST(KeywordListing, SilentWithoutLabel) {
    std::string word = "?";
    std::string out =
        testing::captureStderr([&] { lookupKeyword(word.data(), aSetTable_g, nullptr); });
    EXPECT_EQ(out, "");
}

// Sixteen keywords in four columns need four lines, and the rows run down a column before the next
// one starts. The fourth column ends its line without padding, which is why no spaces follow
// "unification".
TEST(KeywordListing, SetTableFillsFourLinesColumnByColumn) {
    std::string word = "?";
    std::string out = testing::captureStderr([&] { lookupKeyword(word.data(), aSetTable_g, ""); });
    // Rows 1, 5, 9 and 13 on the first line.
    EXPECT_EQ(out,
              "One of the following:\n"
              " ambiguities         failures            timing              unification\n"
              " zandor-dictionary   features            top-down-filter     verbose\n"
              " check-cycles        gloss               tree                warnings\n"
              " comment             marker              trim-empty-features write-zandor-parses\n");
}

// Five visible keywords over at most four columns need two lines, so the columns hold two, two and
// one. Lines that stop before the fourth column keep the padding of their last entry.
TEST(KeywordListing, HiddenRowsAreLeftOutAndShortColumnsPadded) {
    // The text before "?" does not narrow the listing: "x" alone selects KEY_MAVIK, yet "x?" lists
    // all the visible rows.
    std::string word = "x?";
    std::string out = testing::captureStderr([&] { lookupKeyword(word.data(), aLoadTable_g, ""); });
    EXPECT_EQ(out,
              "One of the following:\n"
              " zandor              grammar             mavik               \n"
              " analysis            lexicon             \n");
}

// A column is 20 characters wide: 19 for the keyword and one for either a space or the plus. A
// keyword of 19 is shown whole; one of 20 loses its last letter to the plus.
TEST(KeywordListing, LongKeywordsAreCutWithAPlus) {
    constexpr KeywordEntry aTable[] = {
        {"abcdefghijklmnopqrst", 1, 0},       // 20 characters
        {"abcdefghijklmnopqrs", 2, 0},        // 19 characters fit
        {"abcdefghijklmnopqrstuvwxyz", 3, 0}, // longer
    };
    std::string out = testing::captureStderr([&] { showKeywordListing(aTable, "Command"); });
    EXPECT_EQ(out,
              "Command, one of the following:\n"
              " abcdefghijklmnopqrs+abcdefghijklmnopqrs abcdefghijklmnopqrs+\n");
}

// ---------------------------------------------------------------------------

TEST(GetNextToken, SplitsAtSeparatorsAndKeepsTheRestWhole) {
    // Spaces lead, double up and trail here, and a tab stands between two words, so skipping
    // separators and ending a token are both exercised.
    char szLine[] = "  load\tgrammar  my file.grm  ";
    EXPECT_STREQ(getNextToken(szLine, szWhiteSpace_g), "load");
    EXPECT_STREQ(getNextToken(nullptr, szWhiteSpace_g), "grammar");
    // Null separators ask for the rest of the line. Ending "grammar" used up one of the two spaces
    // after it, so the second one is still there, as are the trailing blanks.
    EXPECT_STREQ(getNextToken(nullptr, nullptr), " my file.grm  ");
    // Taking the rest uses up the line, so both ways of asking for more now give null.
    EXPECT_EQ(getNextToken(nullptr, szWhiteSpace_g), nullptr);
    EXPECT_EQ(getNextToken(nullptr, nullptr), nullptr);
}

TEST(GetNextToken, EndOfLineClearsTheCursor) {
    char szLine[] = "one two";
    EXPECT_STREQ(getNextToken(szLine, szWhiteSpace_g), "one");
    EXPECT_STREQ(getNextToken(nullptr, szWhiteSpace_g), "two");
    EXPECT_EQ(getNextToken(nullptr, szWhiteSpace_g), nullptr);
    // A new line of nothing but separators yields no token, and it must leave no remainder behind
    // either: the next call asks for the rest and still gets null.
    char szBlank[] = " \t\r\n";
    EXPECT_EQ(getNextToken(szBlank, szWhiteSpace_g), nullptr);
    EXPECT_EQ(getNextToken(nullptr, nullptr), nullptr);
}

// This is stricter than lookupKeyword, where a "?" anywhere in the word brings the listing. Other
// words and null return false and print nothing; a match prints the text with a newline added.
TEST(ShowUsageIfAsked, OnlyALoneQuestionMark) {
    bool bShown = false;
    std::string out = testing::captureStderr([&] { bShown = showUsageIfAsked("?", "USAGE x"); });
    EXPECT_TRUE(bShown);
    EXPECT_EQ(out, "USAGE x\n");
    out = testing::captureStderr([&] {
        EXPECT_FALSE(showUsageIfAsked("??", "USAGE x"));
        EXPECT_FALSE(showUsageIfAsked("a?", "USAGE x"));
        EXPECT_FALSE(showUsageIfAsked(nullptr, "USAGE x"));
    });
    EXPECT_EQ(out, "");
}

// The default name replaces a missing name only, so "grammar" with default "x.grm" becomes
// "grammar.grm". A dot counts as an extension only after the last slash or backslash, which is why
// "dir.v2/grammar" still gets one. A final dot, as in "dir/g.", counts as an extension already
// present.
TEST(AddDefaultExtension, TableOfCases) {
    struct Case {
        const char* pszName;
        const char* pszDefault;
        const char* pszExpected;
    } aCases[] = {
        {"grammar", "x.grm", "grammar.grm"},
        {"grammar.txt", "x.grm", "grammar.txt"},
        {"dir.v2/grammar", nullptr, "dir.v2/grammar.grm"},
        {"dir.v2\\grammar", nullptr, "dir.v2\\grammar.grm"},
        {"dir/g.", nullptr, "dir/g."},
        {nullptr, "trelvo.grm", "trelvo.grm"},
        {nullptr, nullptr, nullptr},
    };
    for (const Case& c : aCases) {
        char* pszResult = addDefaultExtension(c.pszName, c.pszDefault, ".grm");
        if (c.pszExpected == nullptr)
            EXPECT_EQ(pszResult, nullptr);
        else
            EXPECT_STREQ(pszResult, c.pszExpected) << (c.pszName ? c.pszName : "(none)");
        // The last row passes null here, so freeMemory is also called without a string.
        freeMemory(pszResult);
    }
}

// An included name is taken relative to the directory of the command file that mentions it, not
// the current directory.
TEST(ResolveIncludedPath, LooksBesideTheCommandFileFirst) {
    testing::ScratchDirectory dir;
    dir.write("here.tak", "");
    // outer.tak itself is never written: only the directory part of its path matters to the
    // result.
    std::string commandFile = dir.file("outer.tak");
    struct Case {
        std::string name, commandFile;
        const char* pszExtension;
        std::string expected;
    } aCases[] = {
        // found beside the command file
        {"here.tak", commandFile, nullptr, dir.file("here.tak")},
        // not found: the extension is added only when the name has none
        {"missing", commandFile, ".tak", dir.file("missing.tak")},
        {"missing.x", commandFile, ".tak", dir.file("missing.x")},
        {"missing", commandFile, nullptr, dir.file("missing")},
        // absolute names are taken as they are
        {"/abs/name", commandFile, nullptr, "/abs/name"},
        {"\\abs\\name", commandFile, nullptr, "\\abs\\name"},
        {"c:name", commandFile, nullptr, "c:name"},
        // a command file without a directory part leaves the name alone
        {"name", "outer.tak", ".tak", "name.tak"},
        // a drive-letter command file path
        {"name", "d:outer.tak", nullptr, "d:name"},
    };
    for (const Case& c : aCases) {
        char* pszResult = resolveIncludedPath(c.name.c_str(), c.commandFile.c_str(), c.pszExtension);
        // The result is turned into a string before comparing, so a null result is not allowed for
        // any of these rows.
        EXPECT_EQ(std::string(pszResult), c.expected) << c.name << " in " << c.commandFile;
        freeMemory(pszResult);
    }
}

// A fresh session has no command file open, so there is no directory to add. The extension passed
// in is not applied either: "sub/name" comes back without ".tak", and as a copy that has to be
// freed.
TEST(ResolveCommandFileName, PlainCopyAtTheKeyboard) {
    Session session;
    char* pszResult = resolveCommandFileName(session, "sub/name", ".tak");
    EXPECT_STREQ(pszResult, "sub/name");
    freeMemory(pszResult);
}

}  // namespace
}  // namespace trelvo
