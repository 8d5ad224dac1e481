// Priority unions and logical constraints: on structures directly, through
// the chart when an edge is completed, and their printed forms.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "parser/constraint_apply.h"
#include "parser_fixture.h"

namespace trelvo::test {
namespace {

// Each test builds its structures from bracketed text, runs one operation and compares the result
// as flattened text, a truth value, a node pointer or a parse count. Tests derived from
// ConstraintTest call the operations directly, after the sentence opened in SetUp. Those derived
// from CompletionTest attach a constraint or union to a grammar rule and see its effect only
// through what parse returns. Both kinds share the fixture's settings_m, whose debug level decides
// whether a trace goes to standard output; the trace tests capture that output and compare it
// whole.
class ConstraintTest : public ParserTest {
protected:
    // GoogleTest runs this before each test, table rows included. The base version has to be
    // called by hand, since C++ does not chain overrides.
    void SetUp() override {
        ParserTest::SetUp();
        openSentence();
    }
};

// ---- priority union ---------------------------------------------------------------------

struct UnionCase {
    // Becomes the last part of the test's name, so it must be unique in the table and hold only
    // letters, digits and underscores.
    const char* pszName;
    const char* pszFeature;
    // Labels from the root down, separated by blanks and without the angle brackets that mark a
    // path in pszInput.
    const char* pszOutput;
    const char* pszInput;  // "<path>" or an atom
    // The whole structure after the union, not just the changed place, so a stray change elsewhere
    // fails the row too.
    const char* pszExpected;
};

class PriorityUnionTest : public ConstraintTest, public ::testing::WithParamInterface<UnionCase> {};

TEST_P(PriorityUnionTest, Applies) {
    const UnionCase& c = GetParam();
    TrelFeature* pFeature = featureFromText(c.pszFeature);
    // The union works in place: nothing is returned, and the same root pointer is printed
    // afterwards.
    applyTrelPriorityUnion(pFeature, makePriorityUnion(c.pszOutput, c.pszInput), &settings_m);
    EXPECT_EQ(flat(pFeature), c.pszExpected);
}

// In the merging row num is on both sides, so the input's pl replaces sg; per:3 survives from the
// output side and gen:f is added, while VP keeps its own value. Labels may print in another order
// than they were written: [num: pl gen: f] comes back with gen first. In the last row $1 marks a
// shared node, printed in full once and by its mark alone after that.
INSTANTIATE_TEST_SUITE_P(
    Rows, PriorityUnionTest,
    ::testing::Values(
        UnionCase{"AtomOverridesAtom", "[NP: [case: acc]]", "NP case", "nom", "[ NP:[ case:nom ] ]"},
        UnionCase{"MissingPlaceDoesNothing", "[NP: [num: sg]]", "NP case", "nom", "[ NP:[ num:sg ] ]"},
        UnionCase{"ComplexValuesMergeInputWinning", "[S: [agr: [num: sg per: 3]] VP: [agr: [num: pl gen: f]]]",
                  "S agr", "<VP agr>", "[ S:[ agr:[ gen:f num:pl per:3 ] ] VP:[ agr:[ gen:f num:pl ] ] ]"},
        UnionCase{"PathThroughAnAtomChangesNothing", "[X: [a: b]]", "X a b", "c", "[ X:[ a:b ] ]"},
        UnionCase{"MissingInputChangesNothing", "[S: [head: x]]", "S head", "<VP head>", "[ S:[ head:x ] ]"},
        UnionCase{"EmptyInputChangesNothing", "[S: [head: x] VP: [head: []]]", "S head", "<VP head>",
                  "[ S:[ head:x ] VP:[ head:[] ] ]"},
        UnionCase{"ComplexInputReplacesAnAtom", "[S: [head: x] VP: [head: [a: b]]]", "S head", "<VP head>",
                  "[ S:[ head:$1[ a:b ] ] VP:[ head:$1 ] ]"}),
    [](const ::testing::TestParamInfo<UnionCase>& info) { return std::string(info.param.pszName); });

// Equal text would not tell a copy from a shared node, so the two places are compared by pointer.
// Because they are one node, a later change made through VP head also shows under S head.
TEST_F(ConstraintTest, AtomPlaceTakesTheInputNodeItself) {
    TrelFeature* pFeature = featureFromText("[S: [head: x] VP: [head: [a: b]]]");
    applyTrelPriorityUnion(pFeature, makePriorityUnion("S head", "<VP head>"), &settings_m);
    TrelFeature* pS = getLabelValue(getLabelValue(pFeature, internSymbol("S")), internSymbol("head"));
    TrelFeature* pVP = getLabelValue(getLabelValue(pFeature, internSymbol("VP")), internSymbol("head"));
    EXPECT_EQ(pS, pVP);
}

// The rows have no name field, so GoogleTest numbers them by position.
struct MergeCase {
    const char* pszA;
    const char* pszB;
    const char* pszExpected;
};

class PriorityMergeTest : public ConstraintTest, public ::testing::WithParamInterface<MergeCase> {};

TEST_P(PriorityMergeTest, SecondWins) {
    const MergeCase& c = GetParam();
    // A null text stays a null pointer, which is a different input from the empty structure that
    // "[]" stands for.
    TrelFeature* pA = c.pszA != nullptr ? featureFromText(c.pszA) : nullptr;
    TrelFeature* pB = c.pszB != nullptr ? featureFromText(c.pszB) : nullptr;
    EXPECT_EQ(flat(priorityUnion(pA, pB)), c.pszExpected);
}

// The second side wins unless it is null or empty. In the last row a exists only on the left and
// is kept, b is complex on both sides and is merged label by label (c goes from y to z, d is
// added), and e comes from the right. The default atom !x gives way to a complex value like a
// plain atom does.
INSTANTIATE_TEST_SUITE_P(
    Rows, PriorityMergeTest,
    ::testing::Values(MergeCase{"[a: x]", nullptr, "[ a:x ]"}, MergeCase{nullptr, "[a: x]", "[ a:x ]"},
                      MergeCase{"[]", "x", "x"}, MergeCase{"x", "[]", "x"}, MergeCase{"x", "y", "y"},
                      MergeCase{"!x", "[a: b]", "[ a:b ]"}, MergeCase{"[a: b]", "y", "y"},
                      MergeCase{"[a: x b: [c: y]]", "[b: [c: z d: w] e: v]", "[ a:x b:[ c:z d:w ] e:v ]"}));

// A failure node loses from either side, even as the second argument, which otherwise wins.
TEST_F(ConstraintTest, FailureNodeYieldsToTheOtherSide) {
    TrelFeature* pFailure = newFailureFeature("sg / pl");
    EXPECT_EQ(flat(priorityUnion(pFailure, featureFromText("x"))), "x");
    EXPECT_EQ(flat(priorityUnion(featureFromText("[a: b]"), pFailure)), "[ a:b ]");
}

// ---- logical expressions -------------------------------------------------------------

struct ExpressionCase {
    const char* pszName;
    // A plain int, so that a row can pass a value such as 9 that is no known operation.
    int eOperation;
    const char* pszLeft;   // null: missing operand
    // Null for negation and identity, which look at the left operand alone.
    const char* pszRight;
    const char* pszNode;
    bool bExpected;
};

class ExpressionTest : public ConstraintTest, public ::testing::WithParamInterface<ExpressionCase> {};

TEST_P(ExpressionTest, Evaluates) {
    const ExpressionCase& c = GetParam();
    TrelLogicalExpression* pExpression = expression(c.eOperation, c.pszLeft, c.pszRight);
    EXPECT_EQ(evaluateLogicalExpression(pExpression, featureFromText(c.pszNode)), c.bExpected);
}

// An operand holds only if the node already has its labels and values; being able to unify is not
// enough. So [num: sg] is false on [per: 3], which makes its identity false and its negation true.
// The biconditional on [] is true because both sides are false, and the implication on [num: pl]
// because its left side is.
INSTANTIATE_TEST_SUITE_P(
    Rows, ExpressionTest,
    ::testing::Values(
        ExpressionCase{"ImplicationVacuous", TREL_LOGICAL_IMPLICATION, "[num: sg]", "[per: 3]", "[num: pl]", true},
        ExpressionCase{"ImplicationHolds", TREL_LOGICAL_IMPLICATION, "[num: sg]", "[per: 3]", "[num: sg per: 3]", true},
        ExpressionCase{"ImplicationFails", TREL_LOGICAL_IMPLICATION, "[num: sg]", "[per: 3]", "[num: sg per: 1]",
                       false},
        ExpressionCase{"NegationOfAbsentLabel", TREL_LOGICAL_NEGATION, "[num: sg]", nullptr, "[per: 3]", true},
        ExpressionCase{"NegationOfPresentLabel", TREL_LOGICAL_NEGATION, "[num: sg]", nullptr, "[num: sg]", false},
        ExpressionCase{"IdentityNeedsTheLabel", TREL_LOGICAL_IDENTITY, "[num: sg]", nullptr, "[per: 3]", false},
        ExpressionCase{"IdentityMatchesDefault", TREL_LOGICAL_IDENTITY, "[num: sg]", nullptr, "[num: !sg]", true},
        ExpressionCase{"AndBoth", TREL_LOGICAL_AND, "[num: sg]", "[per: 3]", "[num: sg per: 3]", true},
        ExpressionCase{"AndOne", TREL_LOGICAL_AND, "[num: sg]", "[per: 3]", "[num: sg]", false},
        ExpressionCase{"OrOne", TREL_LOGICAL_OR, "[num: sg]", "[num: pl]", "[num: pl]", true},
        ExpressionCase{"OrNone", TREL_LOGICAL_OR, "[num: sg]", "[num: pl]", "[num: du]", false},
        ExpressionCase{"BiconditionalBothFalse", TREL_LOGICAL_BICONDITIONAL, "[num: sg]", "[per: 3]", "[]", true},
        ExpressionCase{"BiconditionalDiffer", TREL_LOGICAL_BICONDITIONAL, "[num: sg]", "[per: 3]", "[num: sg]", false},
        ExpressionCase{"MissingOperandIsTrue", TREL_LOGICAL_AND, nullptr, "[per: 3]", "[per: 3]", true},
        ExpressionCase{"UnknownOperationIsFalse", 9, "[num: sg]", nullptr, "[num: sg]", false}),
    [](const ::testing::TestParamInfo<ExpressionCase>& info) { return std::string(info.param.pszName); });

TEST_F(ConstraintTest, NestedExpressionsAndMissingInputs) {
    // ~([num: sg] / [num: pl])
    TrelLogicalExpression* pNeither =
        nested(TREL_LOGICAL_NEGATION, expression(TREL_LOGICAL_OR, "[num: sg]", "[num: pl]"));
    // Neither number is present, so the inner "or" is false and the negation true; with [num: pl]
    // below, one side holds and the result flips.
    EXPECT_TRUE(evaluateLogicalExpression(pNeither, featureFromText("[per: 3]")));
    EXPECT_FALSE(evaluateLogicalExpression(pNeither, featureFromText("[num: pl]")));
    // A null expression constrains nothing, and a null node also gives true.
    EXPECT_TRUE(evaluateLogicalExpression(nullptr, featureFromText("[num: pl]")));
    EXPECT_TRUE(evaluateLogicalExpression(pNeither, nullptr));
}

// An identity is false when its label is missing from the node it reaches, but here the path VP
// agr itself leads nowhere, so the constraint counts as met.
TEST_F(ConstraintTest, ConstraintOnAbsentPathIsTrueAndTracesNotApplicable) {
    TrelConstraint* pConstraint = constraint("VP agr", expression(TREL_LOGICAL_IDENTITY, "[num: sg]"));
    settings_m.iDebugLevel = 2;
    testing::internal::CaptureStdout();
    EXPECT_TRUE(applyTrelConstraint(featureFromText("[VP: [tense: past]]"), pConstraint, &settings_m));
    std::string sTrace = testing::internal::GetCapturedStdout();
    EXPECT_EQ(sTrace,
              "DEBUG: applyTrelConstraint(pFeature, pConstraint)\n"
              "pFeature = [ VP:[ tense:past ] ] \n"
              "pConstraint = <VP agr> ==\n"
              "        ([ num:sg ] )\n"
              "\n"
              "DEBUG: applyTrelConstraint() => TRUE (N/A)\n");
    // The two calls below are not captured, so the level-two trace is switched off again. They
    // reach an existing agr, where the value does decide.
    settings_m.iDebugLevel = 0;
    EXPECT_FALSE(applyTrelConstraint(featureFromText("[VP: [agr: [num: pl]]]"), pConstraint, &settings_m));
    EXPECT_TRUE(applyTrelConstraint(featureFromText("[VP: [agr: [num: sg]]]"), pConstraint, &settings_m));
}

// ---- printed forms -------------------------------------------------------------------------

TEST_F(ConstraintTest, PrintedForms) {
    TrelPriorityUnion* pPathUnion = makePriorityUnion("S agr", "<VP agr>");
    TrelPriorityUnion* pAtomUnion = makePriorityUnion("NP case", "nom");
    struct Case {
        const TrelPriorityUnion* pUnion;
        const char* pszExpected;
    };
    // Both the output path and the input are null, yet the expected message names the output, so
    // that check must come first.
    TrelPriorityUnion noOutput{nullptr, nullptr, nullptr, nullptr};
    // Borrows a valid output path so that printing gets past the first check to the missing input.
    TrelPriorityUnion noInput{pPathUnion->pOutputPath, nullptr, nullptr, nullptr};
    // A complex structure standing directly as the input, not reached by a path, is refused; the
    // message gives its type as the number 2.
    TrelFeature complexInput{TREL_COMPLEX, {nullptr}};
    TrelPriorityUnion badInput{pPathUnion->pOutputPath, nullptr, &complexInput, nullptr};
    for (const Case& c : {Case{pPathUnion, "<S agr> <= <VP agr>"},
                          Case{pAtomUnion, "<NP case> <= nom"},
                          Case{&noOutput, "Invalid TrelPriorityUnion: NULL output feature path\n"},
                          Case{&noInput, "Invalid TrelPriorityUnion: NULL input feature\n"},
                          Case{&badInput, "Invalid TrelPriorityUnion: bad input feature type (2)\n"}}) {
        // A new stream for each case, so the text compared holds one printout only.
        MemoryStream stream;
        printPriorityUnion(c.pUnion, stream.file());
        EXPECT_EQ(stream.text(), c.pszExpected);
    }

    struct ExpressionPrint {
        TrelLogicalExpression* pExpression;
        const char* pszExpected;
    };
    TrelLogicalExpression* pBad = expression(7, "[a: b]");
    TrelLogicalExpression* pBadOperand = expression(TREL_LOGICAL_IDENTITY, "[a: b]");
    // The operation stays valid and only the operand's kind is spoiled, so the outer parentheses
    // are still expected, unlike for pBad.
    pBadOperand->sLeft.eKind = 3;
    // A printed structure ends in a blank of its own, hence two blanks before an operator and one
    // before the closing parenthesis. A nested expression adds none, so the negation ends in "))".
    for (const ExpressionPrint& c :
         {ExpressionPrint{expression(TREL_LOGICAL_IMPLICATION, "[num: sg]", "[per: 3]"),
                          "([ num:sg ]  -> [ per:3 ] )"},
          ExpressionPrint{expression(TREL_LOGICAL_AND, "[num: sg]", "[per: 3]"), "([ num:sg ]  & [ per:3 ] )"},
          ExpressionPrint{expression(TREL_LOGICAL_OR, "[num: sg]", nullptr), "([ num:sg ]  / {NULL})"},
          ExpressionPrint{expression(TREL_LOGICAL_BICONDITIONAL, "[a: b]", "[c: d]"), "([ a:b ]  <-> [ c:d ] )"},
          ExpressionPrint{nested(TREL_LOGICAL_NEGATION, expression(TREL_LOGICAL_OR, "[num: sg]", "[num: pl]")),
                          "(~([ num:sg ]  / [ num:pl ] ))"},
          ExpressionPrint{nullptr, "{NULL}"}, ExpressionPrint{pBad, "BAD TrelLogicalExpression: eOperation = 7"},
          ExpressionPrint{pBadOperand, "(BAD TrelLogicalExpression: eOperation = 3)"}}) {
        MemoryStream stream;
        printLogicalExpression(c.pExpression, &settings_m, stream.file());
        EXPECT_EQ(stream.text(), c.pszExpected);
    }
}

// ---- at edge completion -------------------------------------------------------------------

class CompletionTest : public ParserTest {};

// The two path equations carry the verb's agr up to S, where the constraint reads it. Singular
// with per 3 passes, singular with per 1 loses the S edge and with it the only parse, and plural
// passes because the implication's left side is false.
TEST_F(CompletionTest, LogicalConstraintRemovesTheEdge) {
    TrelRule* pRule = rule("S -> NP VP", {"<S agr> = <VP agr>"});
    rule("NP -> N");
    rule("VP -> V", {"<VP agr> = <V agr>"});
    constraintOn(pRule, constraint("S agr", expression(TREL_LOGICAL_IMPLICATION, "[num: sg]", "[per: 3]")));
    EXPECT_EQ(countList(parse(sentence({{"I", {{"N", nullptr}}}, {"sings", {{"V", "[agr: [num: sg per: 3]]"}}}}))),
              1);
    EXPECT_EQ(parse(sentence({{"I", {{"N", nullptr}}}, {"sing", {{"V", "[agr: [num: sg per: 1]]"}}}})), nullptr);
    EXPECT_EQ(countList(parse(sentence({{"we", {{"N", nullptr}}}, {"sing", {{"V", "[agr: [num: pl per: 1]]"}}}}))),
              1);
}

// The rule itself sets case to acc, which plain unification with nom could not change; the union
// overrides it.
TEST_F(CompletionTest, PriorityUnionChangesTheCompletedEdge) {
    TrelRule* pRule = rule("S -> NP VP", {"<S case> = acc"});
    rule("NP -> N");
    rule("VP -> V");
    priorityUnionOn(pRule, "S case", "nom");
    TrelEdgeList* pParses = parse(words({{"I", "N"}, {"sing", "V"}}));
    // Must stop the test on failure, because the next line dereferences the first parse.
    ASSERT_EQ(countList(pParses), 1);
    EXPECT_EQ(flat(getLabelValue(pParses->pEdge->pFeature, internSymbol("0"))), "[ cat:S case:nom ]");
}

// The place S self holds an atom, so it would take the input node itself, and that node is the S
// containing it. The edge is dropped instead, leaving no parse.
TEST_F(CompletionTest, PriorityUnionThatMakesACycleRefusesTheEdge) {
    TrelRule* pRule = rule("S -> NP VP", {"<S self> = x"});
    rule("NP -> N");
    rule("VP -> V");
    priorityUnionOn(pRule, "S self", "<S>");
    EXPECT_EQ(parse(words({{"I", "N"}, {"sing", "V"}})), nullptr);
}

}  // namespace
}  // namespace trelvo::test

namespace trelvo::test {
namespace {

TEST_F(ConstraintTest, PriorityUnionTraceAtDebuggingLevelTwo) {
    settings_m.iDebugLevel = 2;
    TrelFeature* pFeature = featureFromText("[NP: [case: acc]]");
    testing::internal::CaptureStdout();
    applyTrelPriorityUnion(pFeature, makePriorityUnion("NP case", "nom"), &settings_m);
    // The structure is changed in place, so the "(in)" line can show acc only if it is written
    // before the union is applied.
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "DEBUG: applyTrelPriorityUnion()\n"
              "pUnion = <NP case> <= nom\n"
              "pFeature (in) = [ NP:[ case:acc ] ] \n"
              "pFeature (out) = [ NP:[ case:nom ] ] \n");
}

}  // namespace
}  // namespace trelvo::test
