// Failure display (unification off, failures on), the chart's own messages
// and its out-of-memory exit.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "parser/parser_messages.h"
#include "parser_fixture.h"

namespace trelvo::test {
namespace {

// Parses sentences whose noun and verb disagree and checks what becomes of the clash: the parse is
// rejected, kept with a failure node, or kept without looking at the words' features. The
// unification and failure settings steer the parse itself, so they have to be set before parse().
// Results are read through show() or by looking up labels in the top edge's structure. Two further
// tests check the numbering of the parser's messages and the exit of the process when memory runs
// out.
class FailureTest : public ParserTest {
protected:
    // Subject, verb phrase and sentence share one number node.
    void agreementGrammar() {
        // The clash arises here and nowhere lower: pl comes up through NP and sg through VP, each
        // without conflict, until the second equation joins them.
        rule("S -> NP VP", {"<S num> = <NP num>", "<NP num> = <VP num>"});
        rule("NP -> N", {"<NP num> = <N num>"});
        rule("VP -> V", {"<VP num> = <V num>"});
    }

    TrelWord* dogsBarks() {
        return sentence({{"dogs", {{"N", "[num: pl]"}}}, {"barks", {{"V", "[num: sg]"}}}});
    }
};

TEST_F(FailureTest, ClashBecomesAFailureNodeAndTheEdgeIsMarked) {
    agreementGrammar();
    settings_m.bUnification = false;
    // Both settings are needed for a failure node. With unification on the clashing edge is
    // dropped, and with failures off the clash is not recorded.
    settings_m.bFailures = true;
    settings_m.eTreeDisplay = TREL_TREE_FLAT;
    settings_m.uFeatureDisplay = TREL_FEAT_DISPLAY_ON | TREL_FEAT_DISPLAY_FLAT | TREL_FEAT_DISPLAY_TRIM;
    TrelEdgeList* pParses = parse(dogsBarks());
    ASSERT_EQ(countList(pParses), 1);
    EXPECT_TRUE(pParses->pEdge->bFailed);
    // One parse and the feature display not in its all-nodes mode while
    // parsing: the display numbers the nodes itself.
    EXPECT_EQ(show(pParses),
              "\n1:\n(S_1- (NP_2 (N_3  dogs))(VP_4 (V_5  barks)))\n"
              "\n"
              "S_1:    [ cat:S num:FAIL pl / sg] \n\n"
              "NP_2:   [ cat:NP num:pl ] \n\n"
              "N_3:    [ cat:N lex:dogs num:pl ] \n\n"
              "VP_4:   [ cat:VP num:sg ] \n\n"
              "V_5:    [ cat:V lex:barks num:sg ] \n\n"
              "1 parse found\n");
    // The display showed a block for each of the five nodes although the test had not asked for
    // all nodes, so any flag it sets for that must be reset before it returns.
    EXPECT_EQ(settings_m.uFeatureDisplay, TREL_FEAT_DISPLAY_ON | TREL_FEAT_DISPLAY_FLAT | TREL_FEAT_DISPLAY_TRIM);
}

struct ClashCase {
    const char* pszName;
    const char* pszSubject;  // features of the noun
    const char* pszVerb;     // features of the verb
    const char* pszExpected; // the sentence's "num" value in flat form
};

class ClashTextTest : public FailureTest, public ::testing::WithParamInterface<ClashCase> {};

TEST_P(ClashTextTest, NamesBothValues) {
    const ClashCase& c = GetParam();
    rule("S -> NP VP", {"<S num> = <NP num>", "<NP num> = <VP num>"});
    rule("NP -> N", {"<NP num> = <N num>"});
    rule("VP -> V", {"<VP num> = <V num>"});
    settings_m.bUnification = false;
    settings_m.bFailures = true;
    TrelEdgeList* pParses =
        parse(sentence({{"they", {{"N", c.pszSubject}}}, {"go", {{"V", c.pszVerb}}}}));
    ASSERT_EQ(countList(pParses), 1);
    // "0" holds the structure of the rule's left side, here S.
    TrelFeature* pTop = getLabelValue(pParses->pEdge->pFeature, internSymbol("0"));
    EXPECT_EQ(flat(getLabelValue(pTop, internSymbol("num"))), c.pszExpected);
}

// The noun's value is named before the verb's. A failure sits as deep as possible: in the last
// case per:3 agrees and stays, and only gen fails. A complex value facing an atom is shortened to
// [...]. The names become parts of test names, so they must be unique and consist of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Values, ClashTextTest,
    ::testing::Values(ClashCase{"Atoms", "[num: pl]", "[num: sg]", "FAIL pl / sg"},
                      ClashCase{"AtomAgainstComplex", "[num: pl]", "[num: [a: b]]", "FAIL pl / [...]"},
                      ClashCase{"InsideComplexValues", "[num: [per: 3 gen: f]]", "[num: [per: 3 gen: m]]",
                                "[ gen:FAIL f / mper:3 ]"}),  // a failure prints without a blank after it
    [](const ::testing::TestParamInfo<ClashCase>& info) { return std::string(info.param.pszName); });

TEST_F(FailureTest, FailedEdgesNeverReachTheResultWithUnificationOn) {
    agreementGrammar();
    settings_m.bFailures = true;
    EXPECT_EQ(parse(dogsBarks()), nullptr);
    EXPECT_EQ(settings_m.iParseCount, 0);
}

TEST_F(FailureTest, FailuresOffParsesOnCategoriesWithoutFailureNodes) {
    agreementGrammar();
    settings_m.bUnification = false;
    TrelEdgeList* pParses = parse(dogsBarks());
    ASSERT_EQ(countList(pParses), 1);
    EXPECT_FALSE(pParses->pEdge->bFailed);
    // The structures are the rules' own, untouched by the words.
    EXPECT_EQ(pParses->pEdge->pFeature, pParses->pEdge->pRule->pFeature);
}

TEST(ParserMessagesTest, SortedAndInRange) {
    unsigned uiLast = 0;
    std::set<unsigned> aNumbers;
    for (const MessageEntry* pEntry : apParserMessages_g) {
        // Strictly ascending, so a repeated number already fails here.
        EXPECT_GT(pEntry->uiNumber, uiLast);
        uiLast = pEntry->uiNumber;
        EXPECT_TRUE((pEntry->uiNumber >= 500 && pEntry->uiNumber <= 569) || pEntry->uiNumber == 900)
            << pEntry->uiNumber;
        EXPECT_TRUE(aNumbers.insert(pEntry->uiNumber).second);
    }
}

using ChartDeathTest = FailureTest;

TEST_F(ChartDeathTest, OutOfMemoryWhileBuildingTheChartEndsWithStatusOne) {
    // This style runs the test program again for the child process, which then builds grammar and
    // sentence afresh.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    attachmentRules();
    std::vector<TestWord> aWords = {{"I", {{"N", nullptr}}}, {"saw", {{"V", nullptr}}}, {"men", {{"N", nullptr}}}};
    // Three words plus twelve pairs give the 27 in the expected message. Each further phrase can
    // attach in several places, so the chart grows quickly.
    for (int i = 0; i < 12; ++i) {
        aWords.push_back({"with", {{"P", nullptr}}});
        aWords.push_back({"hats", {{"N", nullptr}}});
    }
    TrelWord* pWords = sentence(aWords);
    EXPECT_EXIT(
        {
            setAllocationLimit(1 << 20);
            parse(pWords);
        },
        ::testing::ExitedWithCode(1),
        "\nERROR 900:\n    Out of memory while adding word number [0-9]+ of 27 to the parse chart\n\n");
}

}  // namespace
}  // namespace trelvo::test
