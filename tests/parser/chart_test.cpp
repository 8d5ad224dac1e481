// The chart parser on small grammars: which parses come out, in which order,
// and what the chart holds.
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <string>
#include <vector>

#include "parser/chart.h"
#include "parser_fixture.h"
#include "support/interrupt.h"

namespace trelvo::test {
namespace {

// Feeds small grammars, written as rule strings, and hand-made sentences to the chart parser, then
// checks the parses as bracketed text, their number, or the chart left behind. The fixture's rule
// adds to the grammar and settings_m carries the switches, so both have to be set before parse is
// called. getVertex, getVertexCount and getChartStatistics then describe the latest parse, and
// their values must be read before the next one. Vertices lie between the words: vertex 0 stands
// before the first word, and a word's edge runs from one vertex to the next.
struct GrammarRule {
    const char* pszRule;
    std::vector<const char*> aEquations;
};

// A word is given as its text and a list of readings, each a category with a feature text or null
// for no features. An empty aExpected means that the sentence must be rejected.
struct ParseCase {
    const char* pszName;
    std::vector<GrammarRule> aRules;
    std::vector<TestWord> aWords;
    std::vector<std::string> aExpected;  // bracketed parses, in the order returned
    // Stands last with a default, so that a case can leave it out and still parse with
    // unification.
    bool bUnification = true;
};

const std::vector<GrammarRule> kSimpleGrammar = {
    {"S -> NP VP", {}}, {"VP -> V", {}}, {"VP -> V NP", {}}, {"NP -> N", {}}};

// Number climbs from N to NP and from V to VP, and the S rule demands that the two agree. With sg
// on both sides S is built; with pl against sg it fails at that last step.
const std::vector<GrammarRule> kAgreementGrammar = {
    {"S -> NP VP", {"<NP num> = <VP num>"}},
    {"NP -> N", {"<NP num> = <N num>"}},
    {"VP -> V", {"<VP num> = <V num>"}},
};

class ParseCaseTest : public ParserTest, public ::testing::WithParamInterface<ParseCase> {};

TEST_P(ParseCaseTest, ParsesInOrder) {
    const ParseCase& c = GetParam();
    for (const GrammarRule& r : c.aRules) rule(r.pszRule, r.aEquations);
    settings_m.bUnification = c.bUnification;
    TrelEdgeList* pParses = parse(sentence(c.aWords));
    // Compares order as well as content, so a change in the order in which the chart is searched
    // fails here even if the set of parses stays the same.
    EXPECT_EQ(bracketedAll(pParses), c.aExpected);
    EXPECT_EQ(settings_m.iParseCount, static_cast<int>(c.aExpected.size()));
}

// In the first case no rule applies: the word itself has category S and spans the sentence, which
// is enough for a parse. In the variable case X takes the category N from its first noun, so "dogs
// and cats" can serve as the N of S -> N V. In the last case two readings for each of two words
// give 2 x 2 = 4 parses.
INSTANTIATE_TEST_SUITE_P(
    Grammars, ParseCaseTest,
    ::testing::Values(
        ParseCase{"OneWordOfTheStartCategory", {{"S -> N V", {}}}, {{"hello", {{"S", nullptr}}}}, {"(S hello)"}},
        ParseCase{"NounVerbNoun",
                  kSimpleGrammar,
                  {{"dogs", {{"N", nullptr}}}, {"chase", {{"V", nullptr}}}, {"cats", {{"N", nullptr}}}},
                  {"(S (NP (N dogs)) (VP (V chase) (NP (N cats))))"}},
        ParseCase{"EmptyDeterminer",
                  {{"S -> NP VP", {}}, {"NP -> Det N", {}}, {"Det -> ", {}}, {"VP -> V", {}}},
                  {{"dogs", {{"N", nullptr}}}, {"bark", {{"V", nullptr}}}},
                  {"(S (NP (Det) (N dogs)) (VP (V bark)))"}},
        ParseCase{"VariableLeftCategoryTakesItsCategoryFromUnification",
                  {{"S -> N V", {}}, {"X -> N_1 Conj N_2", {"<X cat> = <N_1 cat>", "<N_1 cat> = <N_2 cat>"}}},
                  {{"dogs", {{"N", nullptr}}}, {"and", {{"Conj", nullptr}}}, {"cats", {{"N", nullptr}}},
                   {"bark", {{"V", nullptr}}}},
                  {"(S (N (N dogs) (Conj and) (N cats)) (V bark))"}},
        ParseCase{"VariableConstituentAcceptsAnyCategory",
                  {{"S -> N X", {}}},
                  {{"dogs", {{"N", nullptr}}}, {"run", {{"V", nullptr}}}},
                  {"(S (N dogs) (V run))"}},
        ParseCase{"AgreementHolds",
                  kAgreementGrammar,
                  {{"dog", {{"N", "[num: sg]"}}}, {"barks", {{"V", "[num: sg]"}}}},
                  {"(S (NP (N dog)) (VP (V barks)))"}},
        ParseCase{"AgreementFailureIsRejected",
                  kAgreementGrammar,
                  {{"dogs", {{"N", "[num: pl]"}}}, {"barks", {{"V", "[num: sg]"}}}},
                  {}},
        ParseCase{"UnificationOffParsesOnCategoriesAlone",
                  kAgreementGrammar,
                  {{"dogs", {{"N", "[num: pl]"}}}, {"barks", {{"V", "[num: sg]"}}}},
                  {"(S (NP (N dogs)) (VP (V barks)))"},
                  false},
        ParseCase{"AmbiguousWordReadingsInReadingOrder",
                  {{"S -> NP VP", {}}, {"NP -> N", {}}, {"VP -> V", {}}, {"NP -> V", {}}, {"VP -> N", {}}},
                  {{"fish", {{"N", nullptr}, {"V", nullptr}}}, {"swim", {{"V", nullptr}, {"N", nullptr}}}},
                  // The second word's first reading completes both subjects
                  // first, the newest incomplete sentence first.
                  {"(S (NP (V fish)) (VP (V swim)))", "(S (NP (N fish)) (VP (V swim)))",
                   "(S (NP (V fish)) (VP (N swim)))", "(S (NP (N fish)) (VP (N swim)))"}}),
    [](const ::testing::TestParamInfo<ParseCase>& info) { return std::string(info.param.pszName); });

// ---- chart contents ------------------------------------------------------------------

int countPassive(int iVertex, const char* pszCategory) {
    int iCount = 0;
    // A passive edge is listed at the vertex where it ends, so this counts the finished
    // constituents ending at iVertex, wherever they start.
    for (TrelEdgeList* pList = getVertex(iVertex)->pIncomingPassiveEdges; pList != nullptr; pList = pList->pNext)
        if (std::string(pList->pEdge->pszCategory) == pszCategory) ++iCount;
    return iCount;
}

TEST_F(ParserTest, NounVerbNounBuildsTwoVerbPhrasesButOneSentence) {
    for (const GrammarRule& r : kSimpleGrammar) rule(r.pszRule);
    TrelEdgeList* pParses = parse(words({{"dogs", "N"}, {"chase", "V"}, {"cats", "N"}}));
    ASSERT_EQ(countList(pParses), 1);
    // "chase" alone is a VP ending at vertex 2, and "chase cats" is one ending at vertex 3.
    EXPECT_EQ(countPassive(2, "VP"), 1);
    EXPECT_EQ(countPassive(3, "VP"), 1);
    EXPECT_EQ(countPassive(2, "S"), 1);  // "dogs chase" is a sentence too, but not the whole one
    // The count is 3 for three words although vertices 0 to 3 exist, so it equals the number of
    // the last vertex.
    EXPECT_EQ(getVertexCount(), 3);
}

TEST_F(ParserTest, EmptyEdgeSpansItsVertex) {
    rule("S -> NP VP");
    rule("NP -> Det N");
    rule("Det -> ");
    rule("VP -> V");
    ASSERT_EQ(countList(parse(words({{"dogs", "N"}, {"bark", "V"}}))), 1);
    int iDeterminers = 0;
    for (TrelEdgeList* pList = getVertex(0)->pIncomingPassiveEdges; pList != nullptr; pList = pList->pNext)
        if (std::string(pList->pEdge->pszCategory) == "Det") {
            ++iDeterminers;
            // An empty constituent covers no words, so it starts and ends at the same vertex and
            // is listed among the edges coming into it.
            EXPECT_EQ(pList->pEdge->iStart, 0);
            EXPECT_EQ(pList->pEdge->iEnd, 0);
        }
    EXPECT_EQ(iDeterminers, 1);
    // The filter keeps the determiner from vertex 1 (no NP may start there).
    EXPECT_EQ(countPassive(1, "Det"), 0);
}

TEST_F(ParserTest, EmptyRulesRetriedOnceOtherEmptyEdgesWidenTheFilter) {
    // B may only start where an A has started; the A edge comes from the
    // later empty rule, so B needs the second pass.
    rule("S -> A B N");
    rule("B -> ");
    rule("A -> ");
    TrelEdgeList* pParses = parse(words({{"dogs", "N"}}));
    EXPECT_EQ(bracketedAll(pParses), std::vector<std::string>{"(S (A) (B) (N dogs))"});
}

TEST_F(ParserTest, EmptyConstituentsFoundWhateverTheRuleOrder) {
    // With the filter off the adjective edge comes first, before any
    // incomplete edge needs it; the noun phrase must still find it.
    for (bool bFilter : {true, false}) {
        // Starts each round with an empty grammar. Without this the second round would add the
        // same rules again. The fixture's own final TearDown then matches the last SetUp.
        TearDown();
        SetUp();
        rule("S -> NP V");
        rule("NP -> Det Adj N");
        rule("Det -> ");
        rule("Adj -> ");
        settings_m.bTopDownFilter = bFilter;
        EXPECT_EQ(bracketedAll(parse(words({{"dogs", "N"}, {"bark", "V"}}))),
                  std::vector<std::string>{"(S (NP (Det) (Adj) (N dogs)) (V bark))"})
            << (bFilter ? "filter on" : "filter off");
    }
}

TEST_F(ParserTest, EmptyEdgeExtendsEachIncompleteEdgeOnce) {
    // The empty E completes H, which moves the sentence on to need E: that
    // incomplete edge is made while E is being entered and must take E once.
    rule("S -> A H E");
    rule("H -> E");
    rule("E -> ");
    // The grammar stays as it is between the rounds and just the filter changes; parse builds a
    // new chart for each call.
    for (bool bFilter : {true, false}) {
        settings_m.bTopDownFilter = bFilter;
        // Taking E twice would list the same parse twice, and missing it would give an empty list.
        EXPECT_EQ(bracketedAll(parse(words({{"a", "A"}}))), std::vector<std::string>{"(S (A a) (H (E)) (E))"})
            << (bFilter ? "filter on" : "filter off");
    }
}

TEST_F(ParserTest, EmptyEdgeAtTwoPlacesOfOneParseCountsThatParseOnce) {
    rule("S -> A H E");
    rule("H -> E");
    rule("E -> ");
    rule("S -> A B");
    rule("B -> ");
    TrelEdgeList* pParses = parse(words({{"a", "A"}}));
    // The two parses are A H E and A B. The first uses the E edge both inside H and directly under
    // S.
    ASSERT_EQ(countList(pParses), 2);
    int iEmptyEdges = 0;
    for (TrelEdgeList* pList = getVertex(1)->pIncomingPassiveEdges; pList != nullptr; pList = pList->pNext) {
        const TrelEdge* pEdge = pList->pEdge;
        // The word's edge and the finished sentences also end at vertex 1 but start at 0. Skipping
        // them leaves the edges that cover no words: E, the H built on it, and B.
        if (pEdge->bLexical || pEdge->iStart != 1) continue;
        ++iEmptyEdges;
        EXPECT_EQ(pEdge->iParsesContaining, 1) << pEdge->pszCategory;  // E, H and B: one parse each
    }
    EXPECT_EQ(iEmptyEdges, 3);
}

TEST_F(ParserTest, EmptyEdgeIsNotCombinedWithItself) {
    rule("S -> A A N");
    rule("A -> ");
    // Vertex 0 has one empty A edge, and the rule wants it in two neighbouring places. The parser
    // does not use it for both, so there is no parse at all.
    EXPECT_EQ(parse(words({{"dogs", "N"}})), nullptr);
    EXPECT_EQ(settings_m.iParseCount, 0);
}

// An empty edge entered at a vertex before some rule it starts is allowed
// there: the rule must still start on it once an incomplete edge allows it,
// so the filter on and off give the same parses.
struct LateAllowedCase {
    const char* pszName;
    std::vector<GrammarRule> aRules;
    std::vector<std::string> aExpected;  // bracketed parses of "n v", sorted
};

TEST_F(ParserTest, EmptyLeftCornerStartsRulesAllowedAfterIt) {
    // In the first case Adv is entered at vertex 1 while S -> NP . Adv VP waits for it. Taking it
    // gives S -> NP Adv . VP, and only now may a VP start there, so VP -> Adv V has to begin on
    // the Adv edge already present. In the last case the equation gives X the category Q, so the
    // parser learns what the edge is from unification and not from the rule's left side.
    const std::vector<LateAllowedCase> aCases = {
        {"the empty edge is the left corner",
         {{"S -> NP Adv VP", {}}, {"VP -> Adv V", {}}, {"Adv -> ", {}}},
         {"(S (NP n) (Adv) (VP (Adv) (V v)))"}},
        {"the empty edge completes an empty left corner",
         {{"S -> NP Adv VP", {}}, {"VP -> AdvP V", {}}, {"AdvP -> Adv", {}}, {"Adv -> ", {}}},
         {"(S (NP n) (Adv) (VP (AdvP (Adv)) (V v)))"}},
        {"the incomplete edge that allows the rule takes what it gives once",
         {{"S -> NP Adv VP", {}}, {"VP -> V Adv Z", {}}, {"Z -> Adv", {}}, {"Adv -> ", {}}},
         {"(S (NP n) (Adv) (VP (V v) (Adv) (Z (Adv))))"}},
        {"a rule the empty edge starts allows the rules before and after it",
         {{"S -> NP R", {}},
          {"P -> Adv V", {}},
          {"R -> Adv W", {}},
          {"Q -> Adv V", {}},
          {"W -> P", {}},
          {"W -> Q", {}},
          {"Adv -> ", {}}},
         {"(S (NP n) (R (Adv) (W (P (Adv) (V v)))))", "(S (NP n) (R (Adv) (W (Q (Adv) (V v)))))"}},
        {"a rule the empty edge starts allows a rule for any first constituent",
         {{"S -> NP R", {}}, {"R -> Adv W", {}}, {"W -> P", {}}, {"P -> X V", {}}, {"Adv -> ", {}}},
         {"(S (NP n) (R (Adv) (W (P (Adv) (V v)))))"}},
        {"the incomplete edge allows every category",
         {{"S -> NP Adv X", {}}, {"VP -> Adv V", {}}, {"Adv -> ", {}}},
         {"(S (NP n) (Adv) (V v))", "(S (NP n) (Adv) (VP (Adv) (V v)))"}},
        {"a variable rule names its empty edge's category",
         {{"S -> NP Adv VP", {}}, {"VP -> Q V", {}}, {"X -> Adv", {"<X cat> = Q"}}, {"Adv -> ", {}}},
         {"(S (NP n) (Adv) (VP (Q (Adv)) (V v)))"}},
    };
    for (const LateAllowedCase& c : aCases)
        for (bool bFilter : {true, false}) {
            // Each grammar needs a fresh fixture, or the rules of the case before would take part
            // in this one.
            TearDown();
            SetUp();
            for (const GrammarRule& r : c.aRules) rule(r.pszRule, r.aEquations);
            settings_m.bTopDownFilter = bFilter;
            std::vector<std::string> aParses = bracketedAll(parse(words({{"n", "NP"}, {"v", "V"}})));
            // The filter may change the order in which parses are found, and just the set matters
            // here, so both sides are compared sorted.
            std::sort(aParses.begin(), aParses.end());
            EXPECT_EQ(aParses, c.aExpected) << c.pszName << (bFilter ? ", filter on" : ", filter off");
        }
}

TEST_F(ParserTest, UnaryCycleEndsWithTheCycleCheck) {
    rule("S -> A");
    rule("A -> B");
    rule("B -> A");
    TrelEdgeList* pParses = parse(words({{"w", "B"}}));
    // B -> A is the newer rule with left corner A, so the loop is followed
    // (and cut) before S -> A completes on the first A.
    EXPECT_EQ(bracketedAll(pParses),
              (std::vector<std::string>{"(S (A (B (A (B w)))))", "(S (A (B w)))"}));
    // S, A and B may all start at vertex 0, so the top-down filter drops nothing and the filtered
    // edge counted here is the one the cycle check cut.
    EXPECT_GT(getChartStatistics().ulFilteredEdges, 0u);
    EXPECT_FALSE(getChartStatistics().bAborted);
}

TEST_F(ParserTest, UnaryCycleWithoutTheCycleCheckIsStoppedByTheChainBound) {
    rule("S -> A");
    rule("A -> B");
    rule("B -> A");
    // Without the check each trip round A and B makes a new, larger edge over the same word, so
    // something else has to end the loop.
    settings_m.bCheckCycles = false;
    testing::internal::CaptureStderr();
    EXPECT_EQ(parse(words({{"w", "B"}})), nullptr);
    std::string sErrors = testing::internal::GetCapturedStderr();
    EXPECT_NE(sErrors.find("ERROR 529:\n    More than 200 rules applied in one chain over the same words "
                           "while adding word number 1 of 1 to the parse chart;"),
              std::string::npos)
        << sErrors;
    // Reaching the bound abandons the whole sentence: the result is null and the parse count is 0,
    // and the report goes to stderr.
    EXPECT_TRUE(getChartStatistics().bAborted);
    EXPECT_EQ(settings_m.iParseCount, 0);
}

TEST_F(ParserTest, TopDownFilterOffFindsTheSameParsesWithMoreEdges) {
    for (const GrammarRule& r : kSimpleGrammar) rule(r.pszRule);
    // Useless for this sentence but costly without the filter: "chase cats" then becomes an NP
    // starting at vertex 1, where nothing asks for one.
    rule("NP -> V N");
    TrelWord* pWords = words({{"dogs", "N"}, {"chase", "V"}, {"cats", "N"}});
    std::vector<std::string> aFiltered = bracketedAll(parse(pWords));
    // Read before the second parse, which replaces the statistics. The sum covers finished and
    // unfinished edges.
    unsigned long ulFilteredEdges = getChartStatistics().ulPassiveEdges + getChartStatistics().ulActiveEdges;
    settings_m.bTopDownFilter = false;
    std::vector<std::string> aUnfiltered = bracketedAll(parse(pWords));
    unsigned long ulUnfilteredEdges = getChartStatistics().ulPassiveEdges + getChartStatistics().ulActiveEdges;
    EXPECT_EQ(aFiltered, aUnfiltered);
    EXPECT_GT(ulUnfilteredEdges, ulFilteredEdges);
}

TEST_F(ParserTest, FilteredCategoriesAreTracedAtDebuggingLevelTwo) {
    rule("S -> NP VP");
    rule("NP -> N");
    rule("VP -> V");
    settings_m.iDebugLevel = 2;
    testing::internal::CaptureStdout();
    // Vertex 0 allows S, NP and N. "barks" is a V, so its edge is dropped before it enters the
    // chart and the sentence fails.
    EXPECT_EQ(parse(words({{"barks", "V"}})), nullptr);
    std::string sTrace = testing::internal::GetCapturedStdout();
    EXPECT_NE(sTrace.find("\tV filtered from vertex 0\n"), std::string::npos) << sTrace;
    EXPECT_NE(sTrace.find("\tEdge filtered out from vertex 0: 0 1 V (barks) \n"), std::string::npos) << sTrace;
    // The dropped word must not start any rule either, so the trace may not show VP -> V being
    // tried for it.
    EXPECT_EQ(sTrace.find("Hypothesizing (for V)"), std::string::npos) << sTrace;
}

TEST_F(ParserTest, ChartTraceAtDebuggingLevelOne) {
    rule("S -> NP VP");
    rule("NP -> N");
    rule("VP -> V");
    settings_m.iDebugLevel = 1;
    testing::internal::CaptureStdout();
    ASSERT_NE(parse(words({{"dog", "N"}, {"barks", "V"}})), nullptr);
    // The whole trace is compared, including order and the blanks at line ends. In "0 1 S -> NP .
    // VP" the numbers are the start and end vertices and the dot shows how far the rule is
    // matched: NP is found, VP is still awaited.
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "Adding dog to chart\n"
              "0 1 N (dog) \n"
              "0 1 NP -> N . \n"
              "0 1 S -> NP . VP \n"
              "Adding barks to chart\n"
              "1 2 V (barks) \n"
              "1 2 VP -> V . \n"
              "0 2 S -> NP VP . \n"
              "\nDone building chart\n");
}

// ---- PP attachment: Catalan numbers ----------------------------------------------------

class AttachmentTest : public ParserTest, public ::testing::WithParamInterface<std::pair<int, int>> {};

// With n prepositions the count is the Catalan number of n + 1: 2, 5, 14, 42 and 132 for one to
// five. Each phrase can attach to the verb phrase or to a noun phrase still open at its right.
// With one preposition, "with a telescope" goes with "saw the man" or with "the man".
TEST_P(AttachmentTest, ParseCountIsACatalanNumber) {
    const auto [iPrepositions, iParses] = GetParam();
    rule("S -> NP VP");
    rule("VP -> V NP");
    rule("VP -> VP_1 PP");
    rule("NP -> N");
    rule("NP -> Det N");
    rule("NP -> NP_1 PP");
    rule("PP -> P NP");
    std::vector<TestWord> aWords = {{"I", {{"N", nullptr}}}, {"saw", {{"V", nullptr}}},
                                    {"the", {{"Det", nullptr}}}, {"man", {{"N", nullptr}}}};
    for (int i = 0; i < iPrepositions; ++i) {
        aWords.push_back({"with", {{"P", nullptr}}});
        aWords.push_back({"a", {{"Det", nullptr}}});
        aWords.push_back({"telescope", {{"N", nullptr}}});
    }
    TrelEdgeList* pParses = parse(sentence(aWords));
    EXPECT_EQ(countList(pParses), iParses);
    EXPECT_EQ(settings_m.iParseCount, iParses);
}

INSTANTIATE_TEST_SUITE_P(OneToFivePrepositions, AttachmentTest,
                         ::testing::Values(std::pair{1, 2}, std::pair{2, 5}, std::pair{3, 14}, std::pair{4, 42},
                                           std::pair{5, 132}));

// ---- numbering and the "+" count -----------------------------------------------------

TEST_F(ParserTest, EdgesSharedByAllParsesAreCounted) {
    attachmentRules();
    TrelEdgeList* pParses = parse(words({{"I", "N"}, {"saw", "V"}, {"men", "N"}, {"with", "P"}, {"hats", "N"}}));
    ASSERT_EQ(countList(pParses), 2);
    // Pre-order numbering: the first parse's nodes come first.
    EXPECT_EQ(pParses->pEdge->iNodeNumber, 1);
    // Daughters are listed from last to first, so VP heads the list and the subject NP comes after
    // it.
    const TrelEdge* pSubject = pParses->pEdge->pDaughters->pNext->pEdge;
    EXPECT_EQ(std::string(pSubject->pszCategory), "NP");
    // The subject edge is shared by both readings and counts 2, while each root belongs to a
    // single parse and counts 1.
    EXPECT_EQ(pSubject->iParsesContaining, 2);
    EXPECT_EQ(pParses->pEdge->iParsesContaining, 1);
    // A shared edge is numbered once. Each tree has 12 nodes and 9 of them are common to both, so
    // 12 + 3 = 15 numbers are given out.
    EXPECT_EQ(settings_m.iDisplayCounter, 15);
}

// ---- the parse bush ---------------------------------------------------------------------

TEST_F(ParserTest, BushCoversTheSentenceWithTheLongestEdges) {
    rule("S -> NP VP");
    rule("NP -> Det N");
    rule("VP -> V");
    // With the filter on, the second "the" would be dropped, because after a subject NP the
    // grammar expects a VP.
    settings_m.bTopDownFilter = false;
    TrelWord* pWords = words({{"the", "Det"}, {"dog", "N"}, {"the", "Det"}, {"barks", "V"}});
    EXPECT_EQ(parse(pWords), nullptr);
    // Works on the chart of the failed parse, so it has to be called before another sentence is
    // parsed.
    TrelEdgeList* pBush = buildParseBush(&settings_m);
    ASSERT_EQ(countList(pBush), 1);
    // From each vertex the longest edge is taken: NP for the first two words, then Det, then VP.
    // For "barks" the VP is preferred to the V, which is equally long. The top node "?" ties the
    // pieces together.
    EXPECT_EQ(bracketed(pBush->pEdge), "(? (NP (Det the) (N dog)) (Det the) (VP (V barks)))");
    EXPECT_EQ(settings_m.iParseCount, 1);
}

TEST_F(ParserTest, BushCopiesPermanently) {
    rule("S -> NP VP");
    rule("NP -> N");
    rule("VP -> V");
    settings_m.bTopDownFilter = false;
    EXPECT_EQ(parse(words({{"barks", "V"}, {"dog", "N"}})), nullptr);
    TrelEdgeList* pCopy = copyParsesPermanent(buildParseBush(&settings_m));
    ASSERT_NE(pCopy, nullptr);
    EXPECT_EQ(bracketed(pCopy->pEdge), "(? (VP (V barks)) (NP (N dog)))");
    // No grammar rule built the "?" node, so the copy has a null rule there, and code walking
    // copied parses has to allow for that.
    EXPECT_EQ(pCopy->pEdge->pRule, nullptr);
    freeParsesPermanent(pCopy);
}

TEST_F(ParserTest, NoBushWhenSomeVertexStartsNothing) {
    rule("S -> NP VP");
    rule("NP -> N");
    rule("VP -> V");
    TrelWord* pWords = words({{"barks", "V"}, {"dog", "N"}});
    EXPECT_EQ(parse(pWords), nullptr);  // the filter drops the verb at vertex 0
    // Nothing starts at vertex 0, so no row of edges can reach from the beginning to the end. The
    // same words with the filter off do give a bush in the test above.
    EXPECT_EQ(buildParseBush(&settings_m), nullptr);
}

// ---- lifecycle -------------------------------------------------------------------------------

TEST_F(ParserTest, NoGrammarGivesNoParse) {
    settings_m.pGrammar = nullptr;
    // A leftover value, to show that parse resets the count even when it has no grammar to work
    // with.
    settings_m.iParseCount = 7;
    EXPECT_EQ(parse(words({{"dog", "N"}})), nullptr);
    EXPECT_EQ(settings_m.iParseCount, 0);
    // Puts the fixture's grammar back before TearDown runs.
    settings_m.pGrammar = pGrammar_m;
}

TEST_F(ParserTest, LongSentenceNeedsNoVertexLimit) {
    rule("S -> N");
    rule("S -> S_1 Conj N");
    std::vector<TestWord> aWords = {{"w", {{"N", nullptr}}}};
    // One word and 120 pairs make 241 words. The rule S -> S_1 Conj N branches to the left alone,
    // so even this length has a single parse.
    for (int i = 0; i < 120; ++i) {
        aWords.push_back({"and", {{"Conj", nullptr}}});
        aWords.push_back({"w", {{"N", nullptr}}});
    }
    EXPECT_EQ(countList(parse(sentence(aWords))), 1);
    EXPECT_EQ(getVertexCount(), 241);
}

TEST_F(ParserTest, InterruptUnwindsAndTheNextParseWorks) {
    rule("S -> NP VP");
    rule("NP -> N");
    rule("VP -> V");
    TrelWord* pWords = words({{"dog", "N"}, {"barks", "V"}});
    // Sets the flag by hand in place of a real signal. The parse clears it as it throws, otherwise
    // the next parse would be interrupted as well.
    bInterruptPending_g = 1;
    EXPECT_THROW(parse(pWords), CommandInterrupt);
    EXPECT_EQ(bInterruptPending_g, 0);
    // The same word list parses after the interrupt, so the abandoned parse has neither spoilt the
    // words nor left a half-built chart in the way.
    EXPECT_EQ(countList(parse(pWords)), 1);
}

TEST_F(ParserTest, PermanentCopyOutlivesTheSentence) {
    rule("S -> NP VP", {"<S num> = <NP num>"});
    rule("NP -> N", {"<NP num> = <N num>"});
    rule("VP -> V");
    TrelEdgeList* pParses = parse(sentence({{"dog", {{"N", "[num: sg]"}}}, {"barks", {{"V", nullptr}}}}));
    ASSERT_NE(pParses, nullptr);
    TrelEdgeList* pCopy = copyParsesPermanent(pParses);
    // The texts are taken while the original parses still exist; after the collection just the
    // copy may be read.
    std::string sTree = bracketed(pParses->pEdge);
    // Label "0" holds the features of the rule's left side. Here num climbs from the noun's sg
    // through NP to S.
    std::string sTop = flat(getLabelValue(pParses->pEdge->pFeature, internSymbol("0")));
    collectTrelGarbage(1);
    markTrelGarbage(1);  // the fixture collects one sentence generation at the end
    ASSERT_NE(pCopy, nullptr);
    EXPECT_EQ(bracketed(pCopy->pEdge), sTree);
    EXPECT_EQ(flat(getLabelValue(pCopy->pEdge->pFeature, internSymbol("0"))), sTop);
    EXPECT_EQ(sTop, "[ cat:S num:sg ]");
    const TrelEdge* pRoot = pCopy->pEdge;
    ASSERT_NE(pRoot->pRule, nullptr);
    // Index 0 is the left side S, so index 2 is the second constituent, VP.
    EXPECT_EQ(std::string(pRoot->pRule->apszCategories[2]), "VP");
    EXPECT_EQ(pRoot->pRule->pPriorityUnions, nullptr);
    // Goes from S past VP to the subject NP, since daughters run from last to first, and then down
    // to the noun.
    const TrelEdge* pNoun = pRoot->pDaughters->pNext->pEdge->pDaughters->pEdge;
    ASSERT_TRUE(pNoun->bLexical);
    ASSERT_NE(pNoun->pWordCategory, nullptr);
    EXPECT_EQ(pNoun->pWordCategory->uiNumber, 1u);
    freeParsesPermanent(pCopy);
}

}  // namespace
}  // namespace trelvo::test

namespace trelvo::test {
namespace {

TEST_F(ParserTest, BrokenRuleWalkReportsError523) {
    TrelRule* pRule = rule("S -> N V");
    pRule->pConstituents->pNext = nullptr;  // the rule claims a second constituent it lacks
    testing::internal::CaptureStderr();
    EXPECT_EQ(parse(words({{"dogs", "N"}, {"bark", "V"}})), nullptr);
    // All of stderr is compared, so the broken rule must be reported exactly once and nothing else
    // may be printed.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "\nERROR 523:\n    need_nonterm() failed to find a nonterminal\n\n");
}

TEST_F(ParserTest, DetailedTraceAtDebuggingLevelTwo) {
    rule("S -> NP V");
    rule("NP -> Det N");
    rule("Det -> ");
    // This rule and the next form a loop. "dogs" as N gives A, and A would give N again over the
    // same word; the check cuts that edge, which produces the cycle warning and the filtered line
    // expected below.
    rule("A -> N");
    rule("N -> A");
    settings_m.iDebugLevel = 2;
    testing::internal::CaptureStdout();
    ASSERT_NE(parse(words({{"dogs", "N"}, {"bark", "V"}})), nullptr);
    std::string sTrace = testing::internal::GetCapturedStdout();
    // Each text is searched for separately, so its presence is checked but not its position
    // relative to the others.
    for (const char* pszLine : {
             "ADDING EMPTY EDGES AFTER \nVertex[0].terminal = \"\"\nVertex[0].pAllowedNonterms = S NP Det\n",
             "Hypothesizing (for Det) 0 0 NP -> . Det N \n                [ 0:       [ cat:   NP ] ]\n",
             "EMPTY EDGES ADDED AFTER \n",
             "Extending edge (for N) 0 0 NP -> Det . N \n",
             "Warning: cycle was ignored for edge: 0 N -> A . 1\n",
             "\tEdge filtered out from vertex 0: 0 1 N -> A . \n",
             "ADDING EMPTY EDGES AFTER bark\n",
             "\tDet filtered from vertex 2\n",
         })
        EXPECT_NE(sTrace.find(pszLine), std::string::npos) << pszLine << "\n---\n" << sTrace;
}

}  // namespace
}  // namespace trelvo::test
