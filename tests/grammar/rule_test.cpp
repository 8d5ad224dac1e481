// Rule statements: expansion order, renaming, base structures, constraint
// application, and the errors that make a load fail.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "grammar/constraint.h"
#include "grammar/grammar.h"
#include "grammar_test_util.h"
#include "support/memory.h"

namespace trelvo {
namespace {

using testing::flat;
using testing::LoadedGrammar;
using testing::rulesInOrder;
using testing::ruleTexts;
using V = std::vector<std::string>;

// Small grammars are loaded from strings, and the tests check the rules that come out or the
// numbered messages. LoadedGrammar runs the load and keeps its result, its messages and the
// grammar; ruleTexts and rulesInOrder then give the rules in creation order, and flat prints a
// feature structure on one line. Warnings such as 510, 524 and 544 leave the result at 1, while an
// error makes it 0 and the grammar null. Most checks on a grammar therefore assert the result
// first, before following its pointers.
struct ExpansionCase {
    const char* pszGrammar;
    V aRules;  // in the order created
};

TEST(GrammarRule, ExpansionCountsAndOrder) {
    // Order matters as well as count. "(Adv) V {NP / PP}" has two choices of two, hence four
    // rules; the rightmost choice changes slowest, so both PP rules come before both NP rules. A
    // slash outside braces splits the whole right side and keeps the written order. The fifth case
    // has no period after its first rule: the next Rule keyword ends it.
    const ExpansionCase aCases[] = {
        {"Rule NP -> (Det) N.", {"NP -> N", "NP -> Det N"}},
        {"Rule VP -> V {NP / PP}.", {"VP -> V PP", "VP -> V NP"}},
        {"Rule VP -> (Adv) V {NP / PP}.", {"VP -> Adv V PP", "VP -> V PP", "VP -> Adv V NP", "VP -> V NP"}},
        {"Rule VP -> V (NP {PP / AP}).", {"VP -> V", "VP -> V NP AP", "VP -> V NP PP"}},
        {"Rule S -> NP VP Rule VP -> V NP .", {"S -> NP VP", "VP -> V NP"}},
        {"Rule Det -> .", {"Det ->"}},
        {"Rule S -> NP / VP.", {"S -> NP", "S -> VP"}},
    };
    for (const ExpansionCase& c : aCases) {
        LoadedGrammar g(c.pszGrammar);
        EXPECT_EQ(g.iResult, 1) << c.pszGrammar << g.sMessages;
        EXPECT_EQ(ruleTexts(g.grammar()), c.aRules) << c.pszGrammar;
    }
}

TEST(GrammarRule, ConstraintsOnOptionalConstituentsApplyOnlyWhereItIsPresent) {
    LoadedGrammar g("Rule NP -> (Det) N <Det num> = <N num> <N case> = nom.");
    ASSERT_EQ(g.iResult, 1) << g.sMessages;
    auto a = rulesInOrder(g.grammar());
    ASSERT_EQ(a.size(), 2u);
    // Without Det the equation <Det num> = <N num> is dropped whole, so N gets no num either. The
    // left side's features stand under the label 0.
    EXPECT_EQ(flat(a[0]->pFeature), "[ 0:[ cat:NP ] N:[ case:nom ] ]");
    // $1 marks one node reached by two paths: num of Det and num of N are the same value, not two
    // equal ones.
    EXPECT_EQ(flat(a[1]->pFeature), "[ 0:[ cat:NP ] Det:[ num:$1[] ] N:[ case:nom num:$1 ] ]");
}

TEST(GrammarRule, RepeatedSymbolsAreRenamed) {
    LoadedGrammar g("Rule S -> S Conj S.\nRule VP -> V NP NP.");
    ASSERT_EQ(g.iResult, 1) << g.sMessages;
    // The first occurrence in a rule keeps its name and later ones get _A, _B and so on. The left
    // side counts, so in the first rule both S on the right are renamed, while in the second the
    // first NP stays as it is.
    EXPECT_EQ(ruleTexts(g.grammar()), (V{"S -> S_A Conj S_B", "VP -> V NP NP_A"}));
    EXPECT_NE(g.sMessages.find("WARNING 544 on line 1 of"), std::string::npos);
    EXPECT_NE(g.sMessages.find("Nonterminal S is repeated 3 times in phrase structure rule"), std::string::npos);
    EXPECT_NE(g.sMessages.find("Nonterminal NP is repeated 2 times"), std::string::npos);
    auto a = rulesInOrder(g.grammar());
    // Renaming changes the label used in paths, not the category. Index 0 is the left side, so 1
    // and 3 are S_A and S_B.
    EXPECT_STREQ(a[0]->apszCategories[1], "S");
    EXPECT_STREQ(a[0]->apszCategories[3], "S");
}

TEST(GrammarRule, UnderscoreSuffixIsIgnoredForTheCategory) {
    LoadedGrammar g("Rule NP_1 -> Det NP_2.");
    ASSERT_EQ(g.iResult, 1) << g.sMessages;
    // Suffixes written by hand make the names distinct, so there is no repetition warning 544.
    EXPECT_TRUE(g.sMessages.empty()) << g.sMessages;
    const TrelRule* pRule = rulesInOrder(g.grammar())[0];
    EXPECT_STREQ(pRule->apszCategories[0], "NP");
    EXPECT_STREQ(pRule->apszCategories[1], "Det");
    EXPECT_STREQ(pRule->apszCategories[2], "NP");
    // The full name is kept beside the stripped category, since constraints refer to NP_1 and NP_2
    // separately.
    EXPECT_STREQ(pRule->pszLeftSymbol, "NP_1");
    EXPECT_EQ(flat(pRule->pFeature), "[ 0:[ cat:NP ] ]");
    // With no Start symbol parameter, the left category of the first rule becomes the start
    // symbol.
    EXPECT_STREQ(g.grammar()->pszStartSymbol, "NP");
}

TEST(GrammarRule, VariableCategoryHasNoBaseStructure) {
    LoadedGrammar g("Rule X -> X_1 Conj X_2 <X_1 cat> = <X_2 cat>.");
    ASSERT_EQ(g.iResult, 1) << g.sMessages;
    // X stands for a category still to be found, so no cat:X is put under 0. What remains comes
    // from the equation alone: one empty node shared by both cat paths.
    EXPECT_EQ(flat(rulesInOrder(g.grammar())[0]->pFeature), "[ X_1:[ cat:$1[] ] X_2:[ cat:$1 ] ]");
}

TEST(GrammarRule, EmptyRuleConstraintsGoUnderZero) {
    LoadedGrammar g("Rule S -> NP.\nRule NP -> <NP num> = sg.");
    ASSERT_EQ(g.iResult, 1) << g.sMessages;
    // The constraint names the rule's own left symbol, so num lands beside cat under 0.
    EXPECT_EQ(flat(rulesInOrder(g.grammar())[1]->pFeature), "[ 0:[ cat:NP num:sg ] ]");
}

TEST(GrammarRule, NamesLinesAndCategoryFeatureParameter) {
    LoadedGrammar g("Rule {sentence} S -> NP VP.\nParameter Category feature is c.\nRule\nNP -> N\n.");
    ASSERT_EQ(g.iResult, 1) << g.sMessages;
    auto a = rulesInOrder(g.grammar());
    EXPECT_STREQ(a[0]->pszName, "sentence");
    EXPECT_EQ(a[0]->iLine, 1);
    EXPECT_EQ(a[1]->iLine, 5);
    // The parameter acts from where it stands: the rule before it keeps cat, the rule after it
    // uses c.
    EXPECT_EQ(flat(a[0]->pFeature), "[ 0:[ cat:S ] ]");
    EXPECT_EQ(flat(a[1]->pFeature), "[ 0:[ c:NP ] ]");
    // Lexical and gloss features were not set, so these are the defaults.
    EXPECT_STREQ(g.grammar()->pszLexicalFeature, "lex");
    EXPECT_STREQ(g.grammar()->pszGlossFeature, "gloss");
}

// One grammar that must not load, with the numbers of its messages in the order reported, warnings
// included.
struct FailureCase {
    const char* pszName;
    const char* pszGrammar;
    std::vector<unsigned> aNumbers;
    bool bAlone = false;  // without a sound rule before it
};

// One failing statement spoils the whole load: the result is 0 and no grammar is kept, even with a
// sound rule before it.
TEST(GrammarRule, ErrorsMakeTheLoadFail) {
    // X -> X repeats a name, so warning 544 precedes error 542. NP_1 -> NP_2 has distinct names
    // and gives 542 alone, because that check compares categories. A cyclic equation is reported
    // twice, first as 567 and then as 566 for the rule.
    const FailureCase aCases[] = {
        {"unary rule A -> A", "Rule X -> X.", {544, 542}},
        {"unary rule with suffixes", "Rule NP_1 -> NP_2.", {542}},
        {"constraints clash", "Rule S -> NP VP <NP num> = sg <NP num> = pl.", {509}},
        {"constraints make a cycle", "Rule S -> NP VP <NP a> = <NP a b>.", {567, 566}},
        {"no left side", "Rule -> NP.", {502}},
        {"no arrow", "Rule S NP VP.", {502}},
        {"unbalanced parentheses", "Rule S -> (NP VP.", {518}},
        {"closer without opener", "Rule S -> NP } VP.", {518}},
        {"only templates", "Let A be <a> = b.", {503}, true},
        {"only a failing rule", "Rule S -> NP <NP a> = b <NP a> = c.", {509, 503}, true},
        {"bad start symbol", "Parameter Start symbol is Foo.\nRule S -> NP VP.", {504}, true},
        {"unknown declaration", "Foo bar.\nRule S -> NP.", {508}},
        {"bad parameter", "Parameter Foo bar baz qux.\nRule S -> NP.", {543}},
        {"parameter without is", "Parameter Start symbol S.\nRule S -> NP.", {543}},
        {"empty file", "  ; nothing here\n", {501}, true},
        {"nine nested braces", "Rule S -> NP <NP a> = b {{{{{{{{{ <NP c> = d }}}}}}}}}.", {550}},
        {"slash outside a disjunction", "Rule S -> NP <NP a> = b / <NP a> = c.", {551}},
        {"slash after a priority union", "Rule S -> NP <S a> <= <NP a> / x.", {568}},
        {"slash after a logical constraint", "Rule S -> NP <NP a> == [b: c] / [b: d] / x.", {569}},
        {"closing brace without opening", "Rule S -> NP <NP a> = b }.", {552}},
        {"invalid symbol", "Rule S -> NP <NP a> = b foo.", {553}},
        {"priority union inside disjunction", "Rule S -> NP : { <S a> <= <NP a> / <NP b> = c }.", {556}},
        {"logical constraint inside disjunction", "Rule S -> NP : { <NP a> == [b: c] / <NP b> = c }.", {560}},
        {"three operands", "Rule S -> VP <VP agr> == [num: sg] & [per: 3] & [gen: m].", {553}},
        {"unterminated bracket", "Rule S -> NP <NP a> = [b: c", {536}},
        {"unterminated path", "Rule S -> NP <NP a", {537}},
        {"unterminated brace", "Rule S -> NP <NP a> = {b c", {540}},
        {"unterminated constraint disjunction", "Rule S -> NP : { <NP a> = b", {540}},
    };
    for (const FailureCase& c : aCases) {
        // The sound rule T -> U keeps error 503 out of the list, since a grammar left without
        // rules raises it as well. Compare the two clashing constraints: after T -> U they give
        // 509 alone, while on their own they give 509 and then 503.
        LoadedGrammar g(c.bAlone ? std::string(c.pszGrammar) : "Rule T -> U.\n" + std::string(c.pszGrammar));
        EXPECT_EQ(g.iResult, 0) << c.pszName;
        EXPECT_EQ(g.grammar(), nullptr) << c.pszName;
        EXPECT_EQ(g.numbers(), c.aNumbers) << c.pszName << "\n" << g.sMessages;
    }
}

TEST(GrammarRule, MissingFileIs500) {
    TrelSettings settings;
    FILE* pLog = std::tmpfile();
    settings.bQuiet = true;
    settings.pLogFile = pLog;
    // loadGrammarFile is called directly because the path must name no file.
    EXPECT_EQ(loadGrammarFile("/nonexistent/x.grm", &settings), 0);
    // Nothing was read, so the heading has no line number, unlike the one for an error inside a
    // grammar.
    EXPECT_EQ(testing::readWholeFile(pLog), "\nERROR 500 in /nonexistent/x.grm:\n    Grammar file /nonexistent/x.grm not found\n\n");
    std::fclose(pLog);
}

TEST(GrammarRule, MessageLayoutNamesFileAndLine) {
    LoadedGrammar g("Rule S -> NP.\n\nRule NP_1 -> NP_2.\n");
    EXPECT_EQ(g.sMessages, "\nERROR 542 on line 3 of " + g.sFileName +
                               ":\n    Identical left and right categories in rule NP_1\n\n");
}

TEST(GrammarRule, StartSymbolParameterInAnyCase) {
    // Keywords match in any case, and a colon may follow PARAMETER. VP is named before a rule
    // defines it, so the check for an unknown start symbol has to wait until the rules are read.
    // Without the parameter the first rule would make it S.
    LoadedGrammar g("PARAMETER: start SYMBOL IS VP.\nRule S -> NP VP.\nRule VP -> V.");
    ASSERT_EQ(g.iResult, 1) << g.sMessages;
    EXPECT_STREQ(g.grammar()->pszStartSymbol, "VP");
}

TEST(GrammarRule, TooManyConstituentsWarnsAndLeavesTheRuleOut) {
    std::string s = "Rule {long} S -> ";
    // The names A0 to A19 all differ, so no repetition warning joins the 510.
    for (int i = 0; i < 20; ++i) s += "A" + std::to_string(i) + " ";
    s += ".\nRule S -> NP.";
    LoadedGrammar g(s);
    ASSERT_EQ(g.iResult, 1) << g.sMessages;
    EXPECT_EQ(g.numbers(), std::vector<unsigned>{510});
    EXPECT_NE(g.sMessages.find("Too many nonterminals in rule long"), std::string::npos);
    // The long rule is left out, but the load goes on and the next rule is kept.
    EXPECT_EQ(ruleTexts(g.grammar()), V{"S -> NP"});
}

TEST(GrammarRule, WordAndLexiconStatementsAreSkipped) {
    // The skipped statements run up to the next keyword. End stops the reading; otherwise the
    // unbalanced parentheses after it would fail the load.
    LoadedGrammar g("Lexicon x y z. Word a b. Rule S -> NP. End Rule junk ((");
    ASSERT_EQ(g.iResult, 1) << g.sMessages;
    EXPECT_EQ(ruleTexts(g.grammar()), V{"S -> NP"});
}

}  // namespace
}  // namespace trelvo

namespace trelvo {
namespace {

// Copies a linked list of strings into a vector so that it can be compared whole; a null list
// gives an empty vector.
std::vector<std::string> labelsOf(const StringList* p) {
    std::vector<std::string> a;
    for (; p != nullptr; p = p->pNext) a.push_back(p->pszString);
    return a;
}

TEST(GrammarParameter, AllForms) {
    // The Gloss statement has no period and is ended by the next keyword. The empty path <> brings
    // warning 524 and is dropped. The Translation statement is passed over without a message.
    testing::LoadedGrammar g(
        "Parameter Lexical feature is word.\n"
        "Parameter Gloss feature is meaning\n"
        "Parameter Restrictor is <cat> <head agr> <> .\n"
        "Parameter: Attribute order is cat head agr.\n"
        "Parameter Translation at whatever words here.\n"
        "Rule S -> NP.\n");
    ASSERT_EQ(g.iResult, 1) << g.sMessages;
    EXPECT_EQ(g.numbers(), std::vector<unsigned>{524});
    EXPECT_NE(g.sMessages.find("    Empty path: Parameter:Restrictoris...\n"), std::string::npos);
    const TrelGrammar* p = g.grammar();
    EXPECT_STREQ(p->pszLexicalFeature, "word");
    EXPECT_STREQ(p->pszGlossFeature, "meaning");
    EXPECT_STREQ(p->pszCategoryFeature, "cat");
    // Three paths were written, and the empty one takes no slot.
    ASSERT_EQ(p->apRestrictor.size(), 2u);
    EXPECT_EQ(labelsOf(p->apRestrictor[0]), std::vector<std::string>{"cat"});
    EXPECT_EQ(labelsOf(p->apRestrictor[1]), (std::vector<std::string>{"head", "agr"}));
    EXPECT_EQ(labelsOf(p->pAttributeOrder), (std::vector<std::string>{"cat", "head", "agr"}));
    EXPECT_STREQ(getGrammarCategoryFeature(p), "cat");
    // A pointer comparison: the accessor hands out the grammar's own list, not a copy.
    EXPECT_EQ(getGrammarAttributeOrder(p), p->pAttributeOrder);
}

TEST(GrammarParameter, InvalidFormsName543WithTheirTokens) {
    // The message names the two words, the third token and the one after it.
    struct Case {
        const char* pszStatement;
        const char* pszText;
    };
    // Each statement goes wrong at a different place: the second word, a missing "is", a missing
    // value, a value that is not a symbol, and an unknown second word again. In the second case S
    // is the third token and the period the fourth, hence "S . ...".
    const Case aCases[] = {
        {"Parameter Start sign is S .", "Start sign is S ..."},
        {"Parameter Start symbol S .", "Start symbol S . ..."},
        {"Parameter Category feature is .", "Category feature is . ..."},
        {"Parameter Gloss feature is [g] .", "Gloss feature is [ ..."},
        {"Parameter Attribute list is a b .", "Attribute list is a ..."},
    };
    for (const Case& c : aCases) {
        // The sound rule comes first, so 543 is the one number reported.
        testing::LoadedGrammar g(std::string("Rule S -> NP.\n") + c.pszStatement + "\n");
        EXPECT_EQ(g.iResult, 0) << c.pszStatement;
        EXPECT_EQ(g.numbers(), std::vector<unsigned>{543}) << c.pszStatement << g.sMessages;
        EXPECT_NE(g.sMessages.find(std::string("    Invalid Parameter statement: ") + c.pszText + "\n"),
                  std::string::npos)
            << c.pszStatement << g.sMessages;
    }
}

}  // namespace
}  // namespace trelvo
