// The tree view the picture writers draw from: the same labels and marks as
// the console's trees, words and glosses at the leaves, empty constituents.
#include <gtest/gtest.h>

#include <string>

#include "parser/display.h"
#include "parser_fixture.h"

namespace trelvo::test {
namespace {

// "(S_1 (NP_2+ I) ...)": label, then the word (and 'gloss') of a lexical
// node, "0" for an empty one, the daughters otherwise.
std::string dump(const ParseTreeView& view) {
    std::string s = "(" + view.sLabel;
    if (view.bLexical) s += " " + view.sWord + (view.sGloss.empty() ? "" : " '" + view.sGloss + "'");
    if (view.bEmpty) s += " 0";
    for (const ParseTreeView& daughter : view.aDaughters) s += " " + dump(daughter);
    return s + ")";
}

class TreeViewTest : public ParserTest {};

TEST_F(TreeViewTest, LabelsAndMarksAsOnTheConsole) {
    attachmentRules();
    TrelEdgeList* pParses = parse(words({{"I", "N"}, {"saw", "V"}, {"men", "N"}, {"with", "P"}, {"hats", "N"}}));
    ASSERT_EQ(countList(pParses), 2);
    EXPECT_EQ(dump(viewParseTree(pParses->pEdge, 2, &settings_m)),
              "(S_1 (NP_2+ (N_3+ I)) (VP_4 (VP_5 (V_6+ saw) (NP_7+ (N_8+ men))) (PP_9+ (P_10+ with) "
              "(NP_11+ (N_12+ hats)))))");
    // "+" marks an edge in every one of the given number of parses.
    EXPECT_EQ(dump(viewParseTree(pParses->pNext->pEdge, 3, &settings_m)),
              "(S_13 (NP_2 (N_3 I)) (VP_14 (V_6 saw) (NP_15 (NP_7 (N_8 men)) (PP_9 (P_10 with) (NP_11 (N_12 hats))))))");
    EXPECT_EQ(settings_m.iParseCount, 2);  // left as it was
}

TEST_F(TreeViewTest, EmptyConstituentsGlossesAndFailures) {
    rule("S -> NP VP", {"<NP num> = <VP num>"});
    rule("NP -> Det N", {"<NP num> = <N num>"});
    rule("Det -> ");
    rule("VP -> V", {"<VP num> = <V num>"});
    settings_m.bGlossesPresent = true;
    TrelWord* pWords = sentence({{"perros", {{"N", "[gloss: dogs num: pl]"}}}, {"ladra", {{"V", "[gloss: barks num: sg]"}}}});
    EXPECT_EQ(parse(pWords), nullptr);
    settings_m.bUnification = false;
    settings_m.bFailures = true;
    TrelEdgeList* pParses = parse(pWords);
    ASSERT_NE(pParses, nullptr);
    EXPECT_EQ(dump(viewParseTree(pParses->pEdge, 1, &settings_m)),
              "(S- (NP (Det 0) (N perros 'dogs')) (VP (V ladra 'barks')))");
    EXPECT_TRUE(viewParseTree(pParses->pEdge, 1, &settings_m).bFailed);
    settings_m.bGloss = false;
    EXPECT_EQ(dump(viewParseTree(pParses->pEdge, 1, &settings_m)), "(S- (NP (Det 0) (N perros)) (VP (V ladra)))");
}

}  // namespace
}  // namespace trelvo::test
