// The rules file: alphabet order and codes, special symbols, state rows,
// feasible pairs with their column lists, and the twolc form.
#include <gtest/gtest.h>

#include <string>

#include "twolevel/mavik.h"
#include "twolevel_test_util.h"

namespace trelvo {
namespace {

using testing::columnPairs;
using testing::feasiblePairs;
using testing::loadRulesText;

// The tests build small rules texts, load them with loadRulesText() and check the status, the
// caught messages and the tables left in the language. Members of the alphabet get codes, columns
// that name plain symbols on both sides supply the feasible pairs, and each rule then spreads
// those pairs over its columns. Pairs are gathered from the whole text before they are spread, so
// a column can hold a pair that only a later rule names.
constexpr const char szSpecials_m[] = "NULL 0\nANY @\nBOUNDARY #\n";

// The body follows the special symbols, so its rules may use 0, @ and #. For that reason the
// alphabet passed in must not contain these three: a special symbol that is also a member is an
// error.
std::string rulesWith(const std::string& alphabet, const std::string& body) {
    return "ALPHABET " + alphabet + "\n" + szSpecials_m + body + "END\n";
}

// A member's code is its place in the sorted order, counted from 1, so 0 is free to mean no match.
// With "ch" ahead of "c", "chin" gives code 1 and length 2, while "cab" gives code 3.
TEST(MavikAlphabet, SortedLongestFirstThenByByteAndMatchedLongest) {
    MavikLanguage language;
    ASSERT_EQ(loadRulesText(language, rulesWith("h c ch b \xe9", "")).iStatus, 0);
    std::string order;
    for (const std::string& member : language.ppszAlphabet) order += member + " ";
    EXPECT_EQ(order, "ch b c h \xe9 ");  // a byte above 127 sorts after ASCII
    std::size_t uiLength = 0;
    EXPECT_EQ(matchAlphabetPrefix(language, "chin", &uiLength), 1u);
    EXPECT_EQ(uiLength, 2u);
    EXPECT_EQ(matchAlphabetPrefix(language, "cab", &uiLength), 3u);
    EXPECT_EQ(matchAlphabetPrefix(language, "xyz"), 0u);
    struct Case {
        const char* pszText;
        unsigned uiCode;
    } aCases[] = {{"ch", 1}, {"c", 3}, {"0", NULL_CODE}, {"#", BOUNDARY_CODE}, {"@", ANY_CODE}, {"z", 0}};
    for (const Case& c : aCases) EXPECT_EQ(symbolCode(language, c.pszText), c.uiCode) << c.pszText;
    EXPECT_EQ(symbolText(language, 1), "ch");
    EXPECT_EQ(symbolText(language, NULL_CODE), "0");
    EXPECT_EQ(symbolText(language, 200), "????");
}

// Codes have to fit in one byte, since columns keep them as characters of a string. The second
// load reuses the language, so the size of 0 also shows that the 252 members of the first load are
// gone.
TEST(MavikAlphabet, HoldsAtMost252Members) {
    std::string members;
    for (int i = 0; i < 252; ++i) members += "m" + std::to_string(i) + " ";
    MavikLanguage language;
    EXPECT_EQ(loadRulesText(language, rulesWith(members, "")).iStatus, 0);
    EXPECT_EQ(language.uiAlphabetSize(), 252u);
    auto outcome = loadRulesText(language, rulesWith(members + "one_more", ""));
    EXPECT_EQ(outcome.iStatus, -1);
    EXPECT_NE(outcome.messages.find("ERROR 204"), std::string::npos);
    EXPECT_EQ(language.uiAlphabetSize(), 0u);  // a failed load leaves no rules
    EXPECT_FALSE(language.bRulesLoaded);
}

// "NULL 00" is read as 0. The other cases declare NULL twice, give ANY the character of NULL, and
// use a member of the alphabet as NULL.
TEST(MavikSpecialSymbols, FirstCharacterCountsAndEachIsDeclaredOnce) {
    struct Case {
        const char* pszDeclarations;
        int iStatus;
        const char* pszMessage;
    } aCases[] = {
        {"NULL 00\nANY @\nBOUNDARY #\n", 0, nullptr},
        {"NULL 0\nNULL 0\nBOUNDARY #\n", -1, "ERROR 208"},
        {"NULL 0\nANY 0\nBOUNDARY #\n", -1, "ERROR 214"},
        {"NULL a\nBOUNDARY #\n", -1, "ERROR 207"},
    };
    for (const Case& c : aCases) {
        MavikLanguage language;
        auto outcome = loadRulesText(language, std::string("ALPHABET a b\n") + c.pszDeclarations + "END\n");
        EXPECT_EQ(outcome.iStatus, c.iStatus) << c.pszDeclarations;
        if (c.pszMessage) EXPECT_NE(outcome.messages.find(c.pszMessage), std::string::npos) << outcome.messages;
        else EXPECT_EQ(language.cNull, '0');
    }
}

// A colon marks a final state and a full stop a nonfinal one. Of the failing rows, "3" is beyond
// the two states, a row numbered 3 stands where row 2 is due, and x is no number.
TEST(MavikStateRows, IndicatorsCellsAndRangeChecks) {
    struct Case {
        const char* pszRows;
        int iStatus;
        const char* pszMessage;
    } aCases[] = {
        {"1: 2 1\n2 . 0 2\n", 0, nullptr},   // "1:" and "2 ." read alike; 2 = state count; 0 blocks
        {"1:2 1\n2. 0 1\n", -1, "ERROR 233"},  // "2" after the indicator is ignored, so a cell is missing
        {"1: 3 1\n2. 0 1\n", -1, "ERROR 235"},
        {"1: 2 1\n3. 0 1\n", -1, "ERROR 233"},
        {"1; 2 1\n2. 0 1\n", -1, "ERROR 234"},  // ";" cuts the line: "2." stands where ":" should
        {"1: 2 x\n2. 0 1\n", -1, "ERROR 238"},
    };
    for (const Case& c : aCases) {
        MavikLanguage language;
        auto outcome = loadRulesText(language, rulesWith("a b", std::string("RULE \"r\" 2 2\n a @\n a @\n") + c.pszRows));
        EXPECT_EQ(outcome.iStatus, c.iStatus) << c.pszRows << outcome.messages;
        if (c.pszMessage) {
            EXPECT_NE(outcome.messages.find(c.pszMessage), std::string::npos) << outcome.messages;
            // A failed load leaves no rules, so there is no table to look at.
            continue;
        }
        const MavikRule& rule = language.pRules.at(0);
        EXPECT_EQ(rule.pbFinal, (std::vector<bool>{true, false}));
        // States count from 1 and columns from 0: nextState(1, 0) is the first cell of the first
        // row.
        EXPECT_EQ(rule.nextState(1, 0), 2);
        EXPECT_EQ(rule.nextState(2, 0), 0);
        EXPECT_EQ(rule.nextState(2, 1), 2);
    }
}

// Feasible pairs keep the order of the columns that name them, d c b a, not that of the alphabet.
// A pair goes to the column that matches the fewest pairs: @:S matches two and @:@ all four, so
// c:c and a:a go to @:S.
TEST(MavikFeasiblePairs, AnyAgainstASubsetCoversTheSubsetsPairsInOrder) {
    MavikLanguage language;
    auto outcome = loadRulesText(language, rulesWith("a b c d", "SUBSET S c a\n"
        "RULE \"pairs\" 1 5\n d c b a @\n d c b a S\n1: 1 1 1 1 1\n"
        "RULE \"classes\" 1 2\n @ @\n S @\n1: 1 1\n"));
    ASSERT_EQ(outcome.iStatus, 0) << outcome.messages;
    EXPECT_EQ(feasiblePairs(language), "d:d c:c b:b a:a");
    const MavikRule& rule = language.pRules[1];
    EXPECT_EQ(columnPairs(language, rule.pColumns[0]), "c:c a:a");
    EXPECT_EQ(rule.pColumns[0].uiPairs, 2);
    // The wider column loses the pairs of the narrower one, without a message.
    EXPECT_EQ(columnPairs(language, rule.pColumns[1]), "d:d b:b");
    // Counts the pairs the column matches, not those it is left with: four match @:@, though two
    // went to the other column.
    EXPECT_EQ(rule.pColumns[1].uiPairs, 4);
    EXPECT_EQ(outcome.messages.find("241"), std::string::npos);
}

// In the first text a:a and b:b have columns of their own, which match one pair each and win over
// S:S and T:T with two. In the second, b:b comes only from rule "s", so in rule "r" the columns
// S:S and T:T tie for it and both keep it.
TEST(MavikFeasiblePairs, EqualColumnsBothKeepAPairAndAreReported) {
    MavikLanguage language;
    auto outcome = loadRulesText(language, rulesWith("a b", "SUBSET S a b\nSUBSET T a b\n"
        "RULE \"r\" 1 4\n a b S T\n a b S T\n1: 1 1 1 1\n"));
    ASSERT_EQ(outcome.iStatus, 0);
    const MavikRule& rule = language.pRules[0];
    EXPECT_EQ(columnPairs(language, rule.pColumns[2]), "");  // a:a and b:b went to columns 1, 2
    auto twin = loadRulesText(language, rulesWith("a b", "SUBSET S a b\nSUBSET T a b\n"
        "RULE \"r\" 1 3\n a S T\n a S T\n1: 1 1 1\nRULE \"s\" 1 1\n b\n b\n1: 1\n"));
    ASSERT_EQ(twin.iStatus, 0);
    // Read from the language again, because the second load replaced the rules that the reference
    // above points into.
    EXPECT_EQ(columnPairs(language, language.pRules[0].pColumns[1]), "b:b");
    EXPECT_EQ(columnPairs(language, language.pRules[0].pColumns[2]), "b:b");
    // Messages count columns from 1, so columns 2 and 3 are pColumns[1] and pColumns[2].
    EXPECT_NE(twin.messages.find("RULE 1 (\"r\") - b:b specified by both columns 2 (S:S) and 3 (T:T)"),
              std::string::npos) << twin.messages;
    EXPECT_NE(twin.messages.find("RULE 2 (\"s\") - a:a not specified by any column"), std::string::npos);
}

// A column with ANY names no pair by itself, so the first text ends with none. The second lacks
// END and the third has neither NULL nor ANY; both still keep a:a.
TEST(MavikRulesCompletion, WarningFormsLetTheLoadSucceed) {
    struct Case {
        const char* pszText;
        const char* pszMessage;
        std::size_t uiPairs;
    } aCases[] = {
        {"ALPHABET a\nNULL 0\nANY @\nBOUNDARY #\nRULE \"only ANY\" 1 1\n @\n @\n1: 1\nEND\n",
         "WARNING 240:\n    No feasible pairs", 0},
        {"ALPHABET a\nNULL 0\nANY @\nBOUNDARY #\nRULE \"r\" 1 1\n a\n a\n1: 1\n",
         "Unexpected end of rules file: expected END", 1},
        {"ALPHABET a\nBOUNDARY #\nRULE \"r\" 1 1\n a\n a\n1: 1\nEND\n", "WARNING 228", 1},
    };
    for (const Case& c : aCases) {
        MavikLanguage language;
        auto outcome = loadRulesText(language, c.pszText);
        EXPECT_EQ(outcome.iStatus, 0) << outcome.messages;
        EXPECT_NE(outcome.messages.find(c.pszMessage), std::string::npos) << outcome.messages;
        EXPECT_EQ(language.uiFeasiblePairCount(), c.uiPairs);
    }
}

// The word grammar keeps the comment character in force at ALPHABET, so the later "COMMENT !"
// changes only the language's own. A load without COMMENT puts both back to the semicolon.
TEST(MavikRulesComment, ResetAtEachLoadAndGivenToTheWordGrammarBeforeAlphabet) {
    MavikLanguage language;
    ASSERT_EQ(loadRulesText(language, "COMMENT %\nALPHABET a % b\nBOUNDARY #\nCOMMENT !\nEND\n").iStatus, 0);
    EXPECT_EQ(language.uiAlphabetSize(), 1u);  // "% b" was a comment
    EXPECT_EQ(language.cComment, '!');
    EXPECT_EQ(language.sWordGrammar.cComment, '%');
    ASSERT_EQ(loadRulesText(language, "ALPHABET a\nBOUNDARY #\nEND\n").iStatus, 0);
    EXPECT_EQ(language.cComment, ';');
    EXPECT_EQ(language.sWordGrammar.cComment, ';');
}

// The same rules in both forms give the same feasible pairs and columns.
TEST(MavikTwolcForm, AgreesWithTheOrdinaryForm) {
    // The ordinary load supplies the pairs and columns from which the alignment lines of the
    // second text are written, so it has to succeed first. One rule header there has the word RULE
    // and the other doesn't; both are accepted.
    MavikLanguage ordinary, twolc;
    ASSERT_EQ(loadRulesText(ordinary, testing::szSmallRules_g).iStatus, 0);
    std::string pairs = feasiblePairs(ordinary);
    EXPECT_EQ(pairs, "s:s +:e +:0 y:i y:y");
    // One alignment line per pair: the column of each rule that covers it.
    std::string text = "ALPHABET a b c ch e h i s y + #\nNULL 0\nEND AUTOMATA\n"
        "\"e insertion after s\" 3 4\n1: 2 0 1 1\n2: 2 3 0 1\n3. 0 0 0 0\n"
        "RULE \"y to i before +\" 2 3\n1: 1 0 1\n2: 0 0 0\nALIGNMENT\n";
    // Alignment lines count columns from 1 and aiPairColumn from 0, hence the + 1. The pair s:s
    // has its own column in the first rule and falls to @:@ in the second, which gives "s s 1 3".
    for (std::size_t p = 0; p < ordinary.uiFeasiblePairCount(); ++p) {
        text += symbolText(ordinary, ordinary.pFeasibleLexical[p]) + " " +
                symbolText(ordinary, ordinary.pFeasibleSurface[p]);
        for (const MavikRule& rule : ordinary.pRules) text += " " + std::to_string(rule.aiPairColumn[p] + 1);
        text += "\n";
    }
    text += "END\n";
    auto outcome = loadRulesText(twolc, text);
    ASSERT_EQ(outcome.iStatus, 0) << outcome.messages << text;
    EXPECT_TRUE(twolc.bTwolc);
    EXPECT_EQ(twolc.cBoundary, '#');
    EXPECT_EQ(findAlphabetSymbol(twolc, "#"), 0u);  // removed from the alphabet
    // The text lists eleven members; taking out # as the boundary leaves the ten of the ordinary
    // form.
    EXPECT_EQ(twolc.uiAlphabetSize(), ordinary.uiAlphabetSize());
    EXPECT_EQ(feasiblePairs(twolc), pairs);
    for (std::size_t r = 0; r < ordinary.pRules.size(); ++r)
        EXPECT_EQ(twolc.pRules[r].aiPairColumn, ordinary.pRules[r].aiPairColumn) << r;
    // A column of several pairs is named after its first pair.
    EXPECT_EQ(twolc.pRules[1].pColumns[2].pszLexical, "(s:s)");
    EXPECT_EQ(twolc.pRules[1].pColumns[2].eLexicalKind, SYMBOL_SUBSET);
    EXPECT_EQ(twolc.pRules[0].pColumns[1].pszSurface, "e");
}

}  // namespace
}  // namespace trelvo
