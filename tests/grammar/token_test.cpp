// Tokenizer: codes and texts for the edge cases grammar writers rely on.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "grammar/token.h"

namespace trelvo {
namespace {

// Tokens of a text as "code:text" items; the reader starts in iMode, with
// '/' punctuation when bSlash.
std::vector<std::string> tokensOf(const std::string& sText, int iMode = TREL_MODE_NORMAL, bool bSlash = false,
                                  unsigned* puiLines = nullptr) {
    // The stream reads straight from the caller's string, so that string has to outlive the
    // reader; the const_cast does no harm because mode "r" never writes.
    FILE* p = fmemopen(const_cast<char*>(sText.data()), sText.size(), "r");
    // A zero-length buffer may be refused by fmemopen, so an empty temporary file gives the reader
    // a valid stream that is already at its end.
    if (sText.empty()) p = std::tmpfile();
    GrammarTokenReader reader(p, ';', 0);
    // Mode and slash handling are set before the first token is read; after that, tokens such as
    // "==" or a keyword can change the mode themselves.
    reader.setMode(iMode);
    reader.setSlashPunctuation(bSlash);
    std::vector<std::string> a;
    char sz[TREL_TOKEN_BUFFER_SIZE];
    // The bound keeps a reader that never reports the end from hanging the test; its list would
    // then lack the closing "-1:" and fail the comparison.
    for (int i = 0; i < 1000; ++i) {
        int iCode = reader.getToken(sz, sizeof sz);
        // The text is appended for the end token too, so the expected "-1:" also checks that the
        // buffer is left empty there.
        a.push_back(std::to_string(iCode) + ":" + sz);
        if (iCode == TREL_EOF_TOKEN) break;
    }
    // Taken after the end token, when every newline of the text has been counted.
    if (puiLines) *puiLines = reader.getLineNumber();
    std::fclose(p);
    return a;
}

using V = std::vector<std::string>;

struct TokenCase {
    const char* pszName;
    std::string sText;
    int iMode;
    bool bSlash;
    V aExpected;
};

// Codes are written as plain numbers, so a renumbering shows up here. Single punctuation marks
// carry their own character code: "NP." gives 202:NP, then 46 for the period. A period splits off
// before white space, a comment or the end of the file, but stays in "3.5" and "NP.)". In "== a&b"
// the operator switches modes and "&" becomes a token; in "== rule a&b" the keyword switches back
// and "a&b" stays whole.
TEST(GrammarToken, EdgeCases) {
    const TokenCase aCases[] = {
        {"rule at end of line", "Rule S -> NP VP.\n", 0, false,
         {"201:Rule", "202:S", "200:->", "202:NP", "202:VP", "46:.", "-1:"}},
        {"decimal stays one word", "3.5 x.y", 0, false, {"202:3.5", "202:x.y", "-1:"}},
        {"period after keyword", "end.", 0, false, {"201:end", "46:.", "-1:"}},
        {"period at end of file", "NP.", 0, false, {"202:NP", "46:.", "-1:"}},
        {"period before a comment", "NP.;c\nVP", 0, false, {"202:NP", "46:.", "202:VP", "-1:"}},
        {"period before punctuation stays", "NP.)", 0, false, {"202:NP.", "41:)", "-1:"}},
        {"comment after word", "a;comment\nb", 0, false, {"202:a", "202:b", "-1:"}},
        {"comment inside path", "<a;x >\nb>", 0, false, {"60:<", "202:a", "202:b", "62:>", "-1:"}},
        {"biconditional", "<->", 0, false, {"206:<->", "-1:"}},
        {"left arrow is a symbol", "<-x", 0, false, {"202:<-", "202:x", "-1:"}},
        {"ampersand in normal mode", "a&b", 0, false, {"202:a&b", "-1:"}},
        {"ampersand in constraint mode", "a&b ~c", 1, false, {"202:a", "38:&", "202:b", "126:~", "202:c", "-1:"}},
        {"keywords in any case", "LET Let let", 0, false, {"201:LET", "201:Let", "201:let", "-1:"}},
        {"word only in lexicon mode", "word lexicon word x", 0, false,
         {"202:word", "201:lexicon", "201:word", "202:x", "-1:"}},
        {"no spaces around punctuation", "<NP head>=<VP head>", 0, false,
         {"60:<", "202:NP", "202:head", "62:>", "61:=", "60:<", "202:VP", "202:head", "62:>", "-1:"}},
        {"arrow ends a word", "S->NP", 0, false, {"202:S", "200:->", "202:NP", "-1:"}},
        {"hyphen inside a word", "non-finite", 0, false, {"202:non-finite", "-1:"}},
        {"operators", "=> <= == a=b", 0, false, {"203:=>", "204:<=", "205:==", "202:a", "61:=", "202:b", "-1:"}},
        {"slash only when switched on", "a/b", 0, true, {"202:a", "47:/", "202:b", "-1:"}},
        {"slash is a word character otherwise", "a/b", 0, false, {"202:a/b", "-1:"}},
        {"end of file inside a word", "abc", 0, false, {"202:abc", "-1:"}},
        {"empty file", "", 0, false, {"-1:"}},
        {"utf-8 is a word", "\xc3\xa9t\xc3\xa9 S", 0, false, {"202:\xc3\xa9t\xc3\xa9", "202:S", "-1:"}},
        {"double equals sets constraint mode", "== a&b", 0, false, {"205:==", "202:a", "38:&", "202:b", "-1:"}},
        {"constraint keyword sets constraint mode", "constraint x&y", 0, false,
         {"201:constraint", "202:x", "38:&", "202:y", "-1:"}},
        {"other keyword resets the mode", "== rule a&b", 0, false, {"205:==", "201:rule", "202:a&b", "-1:"}},
    };
    for (const TokenCase& c : aCases) {
        // Each case gets a new reader, so a mode set by one text cannot affect the next.
        EXPECT_EQ(tokensOf(c.sText, c.iMode, c.bSlash), c.aExpected) << c.pszName;
    }
}

// The 9920 characters past the limit must be consumed, not returned as further words: exactly the
// cut word, "x" and the end token remain.
TEST(GrammarToken, LongWordIsTruncatedTo80) {
    std::string sWord(10000, 'w');
    V a = tokensOf(sWord + " x");
    // Stops the test here on a wrong count, since the lines below index into the list.
    ASSERT_EQ(a.size(), 3u);
    EXPECT_EQ(a[0], "202:" + std::string(80, 'w'));
    EXPECT_EQ(a[1], "202:x");
}

TEST(GrammarToken, LinesAreCountedInCommentsAndWords) {
    unsigned uiLines = 0;
    tokensOf("a ; one\n; two\nb\n\nc", TREL_MODE_NORMAL, false, &uiLines);
    // Counting starts at 1 and the text has four newlines, two of them ending comments and one an
    // empty line, which makes 5.
    EXPECT_EQ(uiLines, 5u);
}

TEST(GrammarToken, PeekAndRuleName) {
    std::string sText = "{my rule\nname} S";
    FILE* p = fmemopen(sText.data(), sText.size(), "r");
    GrammarTokenReader reader(p, ';', 0);
    char sz[TREL_TOKEN_BUFFER_SIZE];
    EXPECT_EQ(reader.peekToken(sz, sizeof sz), '{');
    // A second peek must return the same token; only getToken moves past it.
    EXPECT_EQ(reader.peekToken(sz, sizeof sz), '{');
    EXPECT_EQ(reader.getToken(sz, sizeof sz), '{');
    // Room for seven characters and the terminator, so "my rule" fits exactly and the rest of the
    // name is cut.
    char szName[8];
    EXPECT_EQ(reader.readRuleName(szName, sizeof szName), 7u);
    EXPECT_STREQ(szName, "my rule");
    // The newline lies in the part that was cut, yet it still counts.
    EXPECT_EQ(reader.getLineNumber(), 2u);
    // Getting "S" next shows that the name was read through its closing brace despite the small
    // buffer.
    EXPECT_EQ(reader.getToken(sz, sizeof sz), SYMBOL_TOKEN);
    EXPECT_STREQ(sz, "S");
    std::fclose(p);
}

TEST(GrammarToken, SkipLineDropsAPendingPeriod) {
    std::string sText = "Foo.\nbar";
    FILE* p = fmemopen(sText.data(), sText.size(), "r");
    GrammarTokenReader reader(p, ';', 0);
    char sz[TREL_TOKEN_BUFFER_SIZE];
    EXPECT_EQ(reader.getToken(sz, sizeof sz), SYMBOL_TOKEN);
    // The period after "Foo" was already split off and is waiting as the next token; unless it is
    // dropped with the line, the next call would return it instead of "bar".
    reader.skipLine();
    EXPECT_EQ(reader.getToken(sz, sizeof sz), SYMBOL_TOKEN);
    EXPECT_STREQ(sz, "bar");
    std::fclose(p);
}

}  // namespace
}  // namespace trelvo
