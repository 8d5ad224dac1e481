// Hostile grammar files: every one gives messages or a grammar, never a
// crash or a hang.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "grammar/grammar.h"
#include "grammar_test_util.h"

namespace trelvo {
namespace {

using testing::LoadedGrammar;

TEST(GrammarBadInput, RandomBytes) {
    std::mt19937 random(12345);
    for (int iRound = 0; iRound < 50; ++iRound) {
        std::string s;
        int iLength = 1 + static_cast<int>(random() % 2000);
        for (int i = 0; i < iLength; ++i) s.push_back(static_cast<char>(random() % 256));
        LoadedGrammar g(s);
        EXPECT_TRUE(g.iResult == 0 || g.iResult == 1);
        if (g.iResult == 0) {
            EXPECT_FALSE(g.sMessages.empty()) << "round " << iRound;
        }
    }
}

// Random sequences of the formalism's own tokens reach far more of the
// reader's states than random bytes do.
TEST(GrammarBadInput, TokenSoup) {
    const char* apszTokens[] = {"Rule", "Let", "Define", "Constraint", "Parameter", "be", "as", "is", "S", "NP",
                                "VP", "->", "=", "<", ">", "[", "]", "{", "}", "(", ")", "/", ":", ".", "<=", "==",
                                "=>", "&", "~", "<->", "$1", "$2", "$0", "!x", "a", "b", "out", "in", "\n", "end"};
    std::mt19937 random(777);
    for (int iRound = 0; iRound < 400; ++iRound) {
        std::string s = "Let a be <x> = y.\n";
        int iCount = 1 + static_cast<int>(random() % 60);
        for (int i = 0; i < iCount; ++i) {
            s += apszTokens[random() % (sizeof apszTokens / sizeof *apszTokens)];
            s += ' ';
        }
        LoadedGrammar g(s);
        EXPECT_TRUE(g.iResult == 0 || g.iResult == 1) << s;
    }
}

TEST(GrammarBadInput, UnterminatedStructures) {
    for (const char* psz : {"Let A be [a: [b: c", "Let A be <a b", "Let A be <a> = {x y", "Rule S -> NP <NP a> = [",
                            "Rule S -> (NP", "Rule S -> {NP / VP", "Rule S -> NP <NP a> == [a: b",
                            "Rule S -> NP <NP a> == ([a: b] & [c: {d", "Rule S -> NP <NP a> <= <b c",
                            "Constraint C is ~[a: b", "Parameter Restrictor is <a"}) {
        LoadedGrammar g(std::string("Rule T -> U.\n") + psz);
        EXPECT_EQ(g.iResult, 0) << psz;
        EXPECT_FALSE(g.sMessages.empty()) << psz;
    }
}

// After a warning or a dropped operation the reader skips to the closing
// bracket.  When the file ends first, everything after the bracket was
// swallowed: the end of the file is reported and nothing is installed.  A
// closer that does come later keeps the rest of the file.
TEST(GrammarBadInput, SkippingToTheEndOfTheFileFailsTheLoad) {
    struct Case {
        const char* pszText;
        int iResult;
        std::vector<unsigned> auiNumbers;
    };
    const Case aCases[] = {
        {"Let A be [a: [b: c] d: e\nRule NP -> N .", 0, {535, 536}},
        {"Let A be [a: b .", 0, {534, 536}},
        {"Rule S -> NP <NP a> <= [b: c", 0, {557, 536}},
        {"Rule S -> NP <NP a> <= {b c", 0, {558, 540}},
        {"Rule S -> NP <NP a> == <b c", 0, {563, 537}},
        {"Rule S -> NP <NP a> == {[b: c]", 0, {564, 540}},
        {"Rule S -> NP <NP a> == ([a: b]", 0, {562}},
        {"Rule {unclosed S -> NP .", 0, {540}},
        {"Let A be [a: (b) ]\nRule NP -> N .", 1, {534}},
        {"Let A be [a: b Rule ]\nRule NP -> N .", 1, {535}},
        {"Rule S -> NP <NP a> <= [b: c] .\nRule NP -> N .", 1, {557}},
        {"Rule S -> NP <NP a> == <b c> .\nRule NP -> N .", 1, {563}},
        {"Rule S -> NP <NP a> == ([a: b] .\nRule NP -> N .", 1, {562}},
    };
    for (const Case& c : aCases) {
        LoadedGrammar g(std::string("Rule T -> U.\n") + c.pszText);
        EXPECT_EQ(g.iResult, c.iResult) << c.pszText;
        EXPECT_EQ(g.numbers(), c.auiNumbers) << c.pszText << "\n" << g.sMessages;
        if (c.iResult == 1) {
            // The statement after the skipped part is there.
            EXPECT_STREQ(g.grammar()->pRules->pRule->pszLeftSymbol, "NP") << c.pszText;
        }
    }
}

// Parentheses nested past the bound leave the rest of the statement unread,
// so the rule would stand without its later constraints.
TEST(GrammarBadInput, LogicalConstraintNestedTooDeepFailsTheLoad) {
    std::string sDeep = std::string(1001, '(') + "[a: b]" + std::string(1001, ')');
    LoadedGrammar g("Rule S -> N <N a> == " + sDeep + " <N b> = c .");
    EXPECT_EQ(g.iResult, 0);
    EXPECT_EQ(g.numbers(), std::vector<unsigned>{515});
}

TEST(GrammarBadInput, HundredThousandLines) {
    std::string s;
    for (int i = 0; i < 100000; ++i) s += i % 2 ? "Rule S -> NP VP .\n" : "; a comment line\n";
    LoadedGrammar g(s);
    EXPECT_EQ(g.iResult, 1);
    ASSERT_NE(g.grammar(), nullptr);
    int iRules = 0;
    for (const TrelRuleList* p = g.grammar()->pRules; p != nullptr; p = p->pNext) ++iRules;
    EXPECT_EQ(iRules, 50000);
    EXPECT_EQ(g.grammar()->pRules->pRule->iLine, 100000);

    std::string sBad;
    for (int i = 0; i < 100000; ++i) sBad += "junk line\n";
    LoadedGrammar h(sBad);
    EXPECT_EQ(h.iResult, 0);
}

TEST(GrammarBadInput, TenThousandCharacterWord) {
    std::string sWord(10000, 'N');
    LoadedGrammar g("Rule S -> " + sWord + " VP <" + sWord + " a> = " + sWord + ".");
    ASSERT_EQ(g.iResult, 1) << g.sMessages;
    const TrelRule* pRule = g.grammar()->pRules->pRule;
    EXPECT_EQ(std::string(pRule->pConstituents->pszSymbol), std::string(80, 'N'));
    LoadedGrammar h("Rule {" + sWord + "} S -> NP.");
    EXPECT_EQ(h.iResult, 1);
}

}  // namespace
}  // namespace trelvo
