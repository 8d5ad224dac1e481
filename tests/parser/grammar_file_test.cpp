// The parser on grammars read from grammar files: what the reader compiles
// (optional constituents, disjunctions, priority unions, logical and named
// constraints, empty rules, variable categories) parses as the file says.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "parser_fixture.h"

namespace trelvo::test {
namespace {

// Runs grammar text through the grammar file reader, parses a sentence with the result and
// compares the bracketed trees, in order, with those expected. One table entry supplies grammar,
// words and trees, and an empty list of trees means that the sentence must be rejected.
// grammarFile() has to come before sentence(), because it replaces the fixture's still empty
// grammar. Two single tests look closer, at the top edge's structure and at the printed feature
// block.
struct FileCase {
    const char* pszName;
    const char* pszGrammar;
    std::vector<TestWord> aWords;
    std::vector<std::string> aExpected;  // bracketed parses in the order returned
};

class GrammarFileTest : public ParserTest, public ::testing::WithParamInterface<FileCase> {};

TEST_P(GrammarFileTest, Parses) {
    const FileCase& c = GetParam();
    // Stops here if the reader rejects the text. Otherwise the cases that expect no parse could
    // pass without a working grammar.
    ASSERT_TRUE(grammarFile(c.pszGrammar));
    EXPECT_EQ(bracketedAll(parse(sentence(c.aWords))), c.aExpected);
}

// The verb's head is passed up to S, and the subject's agreement is checked against it there. The
// verb's subcat value chooses between the two VP rules, "none" for a verb alone and "np" for one
// with an object.
const char kAgreement[] =
    "Rule S -> NP VP\n"
    "    <NP head agr> = <VP head agr>\n"
    "    <S head> = <VP head>.\n"
    "Rule NP -> (Det) N\n"
    "    <Det head agr> = <N head agr>\n"
    "    <NP head> = <N head>.\n"
    "Rule VP -> V\n"
    "    <V subcat> = none\n"
    "    <VP head> = <V head>.\n"
    "Rule VP -> V NP\n"
    "    <V subcat> = np\n"
    "    <VP head> = <V head>.\n";

// With "these", Det and N clash in number, and an NP of "dog" alone would leave "these" uncovered.
// For "chase" only the np reading reaches the last word. The two alternatives of the disjunction
// differ in mood, which the brackets do not show, so the same tree is expected twice. In the last
// case X takes its category from the conjuncts, N, and can then be the subject of S -> N V.
INSTANTIATE_TEST_SUITE_P(
    Files, GrammarFileTest,
    ::testing::Values(
        FileCase{"AgreementAndOptionalDeterminer",
                 kAgreement,
                 {{"the", {{"Det", "[head: [agr: [num: sg]]]"}}},
                  {"dog", {{"N", "[head: [agr: [num: sg]]]"}}},
                  {"sleeps", {{"V", "[head: [agr: [num: sg]] subcat: none]"}}}},
                 {"(S (NP (Det the) (N dog)) (VP (V sleeps)))"}},
        FileCase{"DeterminerAgreementFails",
                 kAgreement,
                 {{"these", {{"Det", "[head: [agr: [num: pl]]]"}}},
                  {"dog", {{"N", "[head: [agr: [num: sg]]]"}}},
                  {"sleeps", {{"V", "[head: [agr: [num: sg]] subcat: none]"}}}},
                 {}},
        FileCase{"SubcategorizationPicksTheFrame",
                 kAgreement,
                 {{"dogs", {{"N", "[head: [agr: [num: pl]]]"}}},
                  {"chase", {{"V", "[head: [agr: [num: pl]] subcat: np]"}, {"V", "[head: [agr: [num: pl]] subcat: none]"}}},
                  {"cats", {{"N", "[head: [agr: [num: pl]]]"}}}},
                 {"(S (NP (N dogs)) (VP (V chase) (NP (N cats))))"}},
        FileCase{"EmptyRule",
                 "Rule S -> NP V.\n"
                 "Rule NP -> Det N.\n"
                 "Rule Det -> .\n",
                 {{"dogs", {{"N", nullptr}}}, {"bark", {{"V", nullptr}}}},
                 {"(S (NP (Det) (N dogs)) (V bark))"}},
        FileCase{"DisjunctionGivesOneParsePerAlternative",
                 "Rule S -> N V : { <S mood> = decl / <S mood> = imp }.\n",
                 {{"dogs", {{"N", nullptr}}}, {"bark", {{"V", nullptr}}}},
                 {"(S (N dogs) (V bark))", "(S (N dogs) (V bark))"}},
        FileCase{"LogicalConstraintRejectsAccusativeSubject",
                 "Rule S -> NP V\n"
                 "    <NP> == ~[case: acc].\n"
                 "Rule NP -> Pro <NP case> = <Pro case>.\n",
                 {{"him", {{"Pro", "[case: acc]"}}}, {"sleeps", {{"V", nullptr}}}},
                 {}},
        FileCase{"NamedConstraintAllowsNominative",
                 "Rule S -> NP V\n"
                 "    <NP head> == Nominal\n"
                 "Rule NP -> Pro <NP head> = <Pro head>.\n"
                 "Constraint Nominal is ~[case: acc]\n",
                 {{"he", {{"Pro", "[head: [case: nom]]"}}}, {"sleeps", {{"V", nullptr}}}},
                 {"(S (NP (Pro he)) (V sleeps))"}},
        FileCase{"VariableCategoryCoordination",
                 "Rule S -> N V.\n"
                 "Rule X -> N_1 Conj N_2\n"
                 "    <X cat> = <N_1 cat>\n"
                 "    <N_1 cat> = <N_2 cat>.\n",
                 {{"dogs", {{"N", nullptr}}}, {"and", {{"Conj", nullptr}}}, {"cats", {{"N", nullptr}}},
                  {"bark", {{"V", nullptr}}}},
                 {"(S (N (N dogs) (Conj and) (N cats)) (V bark))"}}),
    [](const ::testing::TestParamInfo<FileCase>& info) { return std::string(info.param.pszName); });

TEST_F(ParserTest, PriorityUnionFromTheFileOverridesCase) {
    // S first receives acc from the pronoun through NP, and the priority union then replaces it by
    // nom. An ordinary equation with nom would clash and lose the parse.
    ASSERT_TRUE(grammarFile("Rule S -> NP V\n"
                            "    <S case> = <NP case>\n"
                            "    <S case> <= nom.\n"
                            "Rule NP -> Pro <NP case> = <Pro case>.\n"));
    TrelEdgeList* pParses = parse(sentence({{"him", {{"Pro", "[case: acc]"}}}, {"sleeps", {{"V", nullptr}}}}));
    ASSERT_EQ(countList(pParses), 1);
    EXPECT_EQ(flat(getLabelValue(pParses->pEdge->pFeature, internSymbol("0"))), "[ cat:S case:nom ]");
}

TEST_F(ParserTest, AttributeOrderOfTheFileOrdersTheFeatureBlock) {
    ASSERT_TRUE(grammarFile("Parameter Attribute order is num cat.\n"
                            "Rule S -> N V <S num> = <N num>.\n"));
    settings_m.eTreeDisplay = TREL_TREE_FLAT;
    TrelEdgeList* pParses = parse(sentence({{"dogs", {{"N", "[num: pl]"}}}, {"bark", {{"V", nullptr}}}}));
    // The parameter puts num first; without it the same kind of block starts with cat.
    EXPECT_EQ(show(pParses),
              "\n1:\n(S (N  dogs)(V  bark))\n"
              "\n"
              "S:\n"
              "[ num:   pl\n"
              "  cat:   S ]\n"
              "\n"
              "1 parse found\n");
}

}  // namespace
}  // namespace trelvo::test
