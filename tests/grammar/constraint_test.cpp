// Rule constraints: disjunctions multiplying alternatives, priority unions,
// logical expressions and Constraint statements.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "feature/feature.h"
#include "feature/symbol.h"
#include "grammar/constraint.h"
#include "grammar/grammar.h"
#include "grammar/template.h"
#include "grammar_test_util.h"
#include "support/memory.h"

namespace trelvo {
namespace {

using testing::flat;
using testing::LoadedGrammar;
using testing::rulesInOrder;
using V = std::vector<std::string>;

struct DisjunctionCase {
    const char* pszName;
    const char* pszConstraints;
    V aFeatures;  // the S part of each rule, in the order created
};

// Later disjuncts come first, and with two disjunctions in a row the first varies fastest: a/b
// gives the list b, a, and then d is combined with both before c, giving b-d, a-d, b-c, a-c.
// Nesting adds alternatives without multiplying them, so a, {b / c} makes three rules, and eight
// levels around one constraint still make one.
TEST(GrammarConstraint, DisjunctionsMultiplyAlternatives) {
    const DisjunctionCase aCases[] = {
        {"two disjuncts", "{ <S m> = a / <S m> = b }", {"[ m:b ]", "[ m:a ]"}},
        {"consecutive", "{ <S m> = a / <S m> = b } { <S n> = c / <S n> = d }",
         {"[ m:b n:d ]", "[ m:a n:d ]", "[ m:b n:c ]", "[ m:a n:c ]"}},
        {"nested", "{ <S m> = a / { <S m> = b / <S m> = c } }", {"[ m:c ]", "[ m:b ]", "[ m:a ]"}},
        {"shared part before", "<S k> = x { <S m> = a / <S m> = b }", {"[ k:x m:b ]", "[ k:x m:a ]"}},
        {"eight levels", "{{{{{{{{ <S m> = a }}}}}}}}", {"[ m:a ]"}},
    };
    for (const DisjunctionCase& c : aCases) {
        LoadedGrammar g(std::string("Rule S -> NP : ") + c.pszConstraints + " .");
        ASSERT_EQ(g.iResult, 1) << c.pszName << g.sMessages;
        std::vector<std::string> aGot;
        for (const TrelRule* p : rulesInOrder(g.grammar())) {
            // Only the part under S is compared, so other labels in the rule's structure do not
            // matter here.
            TrelFeature* pS = getLabelValue(p->pFeature, internSymbol("S"));
            aGot.push_back(flat(pS));
        }
        // Comparing the whole vectors also fixes the number of rules, so a missing or surplus
        // alternative fails the test.
        EXPECT_EQ(aGot, c.aFeatures) << c.pszName;
    }
}

// The agreement equation adds no alternatives of its own; the factor of two comes from the mood
// disjunction.
TEST(GrammarConstraint, AgreementAndMoodDisjunctionGiveTwoRules) {
    LoadedGrammar g("Rule S -> NP VP <NP agr> = <VP agr> { <S mood> = decl / <S mood> = imp }");
    ASSERT_EQ(g.iResult, 1) << g.sMessages;
    EXPECT_EQ(rulesInOrder(g.grammar()).size(), 2u);
}

// A value disjunction in a rule's path equation multiplies the rule as a
// constraint disjunction does; combinations that fail are dropped.
TEST(GrammarConstraint, ValueDisjunctionsInRulesMultiplyAlternatives) {
    struct Case {
        const char* pszName;
        const char* pszRule;
        V aFeatures;  // each rule's structure without "0", in the order created
    };
    // Unlike disjuncts, values keep their written order: {sg pl} gives sg and then pl. The row
    // that mixes both shows the difference, with du from the last disjunct first, followed by sg
    // and pl. In the row with the optional D, the rule without D ignores the constraint and gives
    // "[]", and the rule with D splits in two.
    const Case aCases[] = {
        {"atoms", "Rule S -> N <N num> = {sg pl}.", {"[ N:[ num:sg ] ]", "[ N:[ num:pl ] ]"}},
        {"shared afterwards", "Rule S -> D N <N num> = {sg pl} <D num> = <N num>.",
         {"[ D:[ num:sg ] N:[ num:sg ] ]", "[ D:[ num:pl ] N:[ num:pl ] ]"}},
        {"inside brackets", "Rule S -> N <N agr> = [num: {sg pl} per: 3].",
         {"[ N:[ agr:[ num:sg per:3 ] ] ]", "[ N:[ agr:[ num:pl per:3 ] ] ]"}},
        {"earlier value drops one", "Rule S -> N <N num> = pl <N num> = {sg pl}.", {"[ N:[ num:pl ] ]"}},
        // A template's alternatives come in stored order, so the product
        // turns them round (as it does in a Let).
        {"template with two alternatives", "Let Num be <num> = {sg pl}. Rule S -> N <N> = [Num].",
         {"[ N:[ num:pl ] ]", "[ N:[ num:sg ] ]"}},
        {"within a constraint disjunction", "Rule S -> N : { <N num> = {sg pl} / <N num> = du }.",
         {"[ N:[ num:du ] ]", "[ N:[ num:sg ] ]", "[ N:[ num:pl ] ]"}},
        {"only where the constituent is", "Rule S -> (D) N <D num> = {sg pl}.",
         {"[]", "[ D:[ num:sg ] ]", "[ D:[ num:pl ] ]"}},
    };
    for (const Case& c : aCases) {
        LoadedGrammar g(c.pszRule);
        ASSERT_EQ(g.iResult, 1) << c.pszName << g.sMessages;
        EXPECT_EQ(g.numbers(), std::vector<unsigned>{}) << c.pszName << g.sMessages;
        std::vector<std::string> aGot;
        for (const TrelRule* p : rulesInOrder(g.grammar())) {
            // Label "0" is cut out below, so the work is done on a copy and the grammar keeps its
            // structure.
            TrelFeature* pCopy = copyFeature(p->pFeature);
            TrelFeature* pTop = derefFeature(pCopy);
            // Leave out the left side's own structure.
            TrelComplexFeature** pp = &pTop->u.pComplex;
            while (*pp != nullptr && std::string((*pp)->pszLabel) != "0") pp = &(*pp)->pNext;
            // Going through the pointer that leads to the entry removes the first label in the
            // list in the same way as a later one.
            if (*pp != nullptr) *pp = (*pp)->pNext;
            // When "0" was the only label, the node is made empty so that it prints as "[]" and
            // not as a complex node without labels.
            if (pTop->u.pComplex == nullptr) pTop->eType = TREL_EMPTY;
            aGot.push_back(flat(pCopy));
        }
        EXPECT_EQ(aGot, c.aFeatures) << c.pszName;
    }
}

// A rule with no constituents has nowhere else to hold features of its left side, so the path <Det
// num> ends up under "0", beside the category.
TEST(GrammarConstraint, ValueDisjunctionInAnEmptyRuleGoesUnderZero) {
    LoadedGrammar g("Rule S -> Det. Rule Det -> <Det num> = {sg pl}.");
    ASSERT_EQ(g.iResult, 1) << g.sMessages;
    std::vector<std::string> aGot;
    // The filter leaves out S -> Det, which has one constituent.
    for (const TrelRule* p : rulesInOrder(g.grammar()))
        if (p->iConstituentCount == 0) aGot.push_back(flat(getLabelValue(p->pFeature, internSymbol("0"))));
    EXPECT_EQ(aGot, (V{"[ cat:Det num:sg ]", "[ cat:Det num:pl ]"}));
}

// Dropping alternatives is silent only while one survives. Here num is already sg, neither pl nor
// du fits, and the load fails even though the rule for T is sound.
TEST(GrammarConstraint, ValueDisjunctionWithNoCompatibleValueIs509) {
    LoadedGrammar g("Rule T -> U. Rule S -> N <N num> = sg <N num> = {pl du}.");
    EXPECT_EQ(g.iResult, 0);
    EXPECT_EQ(g.numbers(), std::vector<unsigned>{509});
    EXPECT_NE(g.sMessages.find("    Features of S produce FAIL\n"), std::string::npos) << g.sMessages;
}

// Disjuncts are stricter than values: m is already a, so the disjunct with b fails and takes the
// statement with it, although the other disjunct would fit. A value disjunction in that position
// would just lose b.
TEST(GrammarConstraint, DisjunctFailingToUnifyFailsTheStatement) {
    LoadedGrammar g("Rule T -> U. Rule S -> NP <S m> = a { <S m> = b / <S m> = a }.");
    EXPECT_EQ(g.iResult, 0);
    EXPECT_EQ(g.numbers(), std::vector<unsigned>{509});
}

// Of six priority unions two are stored. The default atom, the bracketed structure, the braces and
// the empty path are dropped with messages 559, 557, 558 and 524 in that order, and the rule still
// loads.
TEST(GrammarConstraint, PriorityUnionsAreStoredInOrder) {
    LoadedGrammar g(
        "Rule S -> NP VP <S tense> <= <VP tense> <NP case> <= nom <NP case> <= !nom <NP a> <= [b: c] "
        "<NP a> <= {b c} <S x> <= <>.");
    ASSERT_EQ(g.iResult, 1) << g.sMessages;
    EXPECT_EQ(g.numbers(), (std::vector<unsigned>{559, 557, 558, 524}));
    const TrelRule* pRule = rulesInOrder(g.grammar())[0];
    const TrelPriorityUnion* p = pRule->pPriorityUnions;
    ASSERT_NE(p, nullptr);
    EXPECT_STREQ(p->pOutputPath->pszString, "S");
    EXPECT_STREQ(p->pOutputPath->pNext->pszString, "tense");
    EXPECT_STREQ(p->pInputPath->pNext->pszString, "tense");
    // An entry takes its input either from a path or from an atom, and the other pointer is null.
    EXPECT_EQ(p->pInputAtom, nullptr);
    p = p->pNext;
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->pInputPath, nullptr);
    ASSERT_NE(p->pInputAtom, nullptr);
    EXPECT_STREQ(p->pInputAtom->u.pszAtom, "nom");
    EXPECT_EQ(p->pNext, nullptr);
    // The rule holds two unions but the grammar lists one entry, so this vector does not count
    // single unions.
    EXPECT_EQ(g.grammar()->apPriorityUnions.size(), 1u);
}

// A logical expression as a compact tree: ops by name, structures flat.
std::string tree(const TrelLogicalExpression* pExpression);

// The kind decides which member is read; a nested expression goes back through tree, so the two
// functions recurse together.
std::string operandText(const TrelLogicalOperand& o) {
    if (o.eKind == TREL_OPERAND_FEATURE) return flat(o.pFeature);
    return tree(o.pExpression);
}

// The names are indexed by the operation's value, so they must stay in the order of the
// enumeration. Operations from TREL_LOGICAL_AND on have two operands; for id and not the right one
// is not read.
std::string tree(const TrelLogicalExpression* p) {
    if (p == nullptr) return "null";
    static const char* apszNames[] = {"id", "not", "and", "or", "imp", "iff"};
    std::string s = std::string(apszNames[p->eOperation]) + "(" + operandText(p->sLeft);
    if (p->eOperation >= TREL_LOGICAL_AND) s += ", " + operandText(p->sRight);
    return s + ")";
}

struct LogicalCase {
    const char* pszExpression;
    const char* pszTree;   // null: the constraint is dropped
    std::vector<unsigned> aNumbers;
};

// Parentheses leave no node of their own, so "([num: sg])" gives the same tree as "[num: sg]". A
// rejected expression costs the rule only its constraint: the load still succeeds with one
// message. Braces inside an operand are refused only when they leave a real choice, so {sg} passes
// and {sg pl} gives 564.
TEST(GrammarConstraint, LogicalExpressionTrees) {
    const LogicalCase aCases[] = {
        {"[num: sg]", "id([ num:sg ])", {}},
        {"[num: sg] & [per: 3]", "and([ num:sg ], [ per:3 ])", {}},
        {"~([num: sg] / [num: pl])", "not(or([ num:sg ], [ num:pl ]))", {}},
        {"([num: sg])", "id([ num:sg ])", {}},
        {"[num: sg] -> [per: 3]", "imp([ num:sg ], [ per:3 ])", {}},
        {"~[a: b] <-> [c: d]", "iff(not([ a:b ]), [ c:d ])", {}},
        {"([a: b] & [c: d]) / ~[e: f]", "or(and([ a:b ], [ c:d ]), not([ e:f ]))", {}},
        {"sg", nullptr, {565}},
        {"<a b>", nullptr, {563}},
        {"{[a: b] [a: c]}", nullptr, {564}},
        {"([a: b] & [c: d]", nullptr, {562}},
        // Alternatives inside an operand would leave a test that always holds.
        {"[num: {sg pl}]", nullptr, {564}},
        {"[a: b] & [num: {sg pl}]", nullptr, {564}},
        {"[num: {sg}]", "id([ num:sg ])", {}},
    };
    for (const LogicalCase& c : aCases) {
        LoadedGrammar g(std::string("Rule S -> VP <VP agr> == ") + c.pszExpression + " .");
        ASSERT_EQ(g.iResult, 1) << c.pszExpression << g.sMessages;
        EXPECT_EQ(g.numbers(), c.aNumbers) << c.pszExpression << g.sMessages;
        const TrelConstraint* pConstraint = rulesInOrder(g.grammar())[0]->pLogicalConstraints;
        if (c.pszTree == nullptr) {
            EXPECT_EQ(pConstraint, nullptr) << c.pszExpression;
            // The remaining checks follow pConstraint, which is null for a dropped constraint.
            continue;
        }
        ASSERT_NE(pConstraint, nullptr) << c.pszExpression;
        EXPECT_STREQ(pConstraint->pPath->pszString, "VP");
        EXPECT_STREQ(pConstraint->pPath->pNext->pszString, "agr");
        EXPECT_EQ(tree(pConstraint->pExpression), c.pszTree) << c.pszExpression;
    }
}

// The rule uses the name twice before it is defined again. The second statement gives 539, and the
// definition found afterwards still matches what the rule took over, so the first one stays in
// force.
TEST(GrammarConstraint, NamedConstraintIsCopiedIntoRules) {
    LoadedGrammar g(
        "Constraint Agr is [num: sg] -> [per: 3].\n"
        "Rule S -> NP VP <VP agr> == Agr <NP agr> == Agr.\n"
        "Constraint Agr is [x: y]\n");
    ASSERT_EQ(g.iResult, 1) << g.sMessages;
    EXPECT_EQ(g.numbers(), std::vector<unsigned>{539});
    EXPECT_NE(g.sMessages.find("Constraint Agr is redefined (previous Constraint Agr is"), std::string::npos);
    const TrelDefinition* pDef = findTrelDefinition(g.grammar(), "Agr");
    ASSERT_NE(pDef, nullptr);
    EXPECT_EQ(pDef->eKind, TREL_DEF_CONSTRAINT);
    const TrelConstraint* pC = rulesInOrder(g.grammar())[0]->pLogicalConstraints;
    ASSERT_NE(pC, nullptr);
    ASSERT_NE(pC->pNext, nullptr);
    EXPECT_EQ(tree(pC->pExpression), "imp([ num:sg ], [ per:3 ])");
    // Equal trees but different objects: the rule has its own expression and does not point into
    // the definition.
    EXPECT_NE(pC->pExpression, pDef->pExpression);
    EXPECT_EQ(tree(pC->pNext->pExpression), tree(pDef->pExpression));
}

// Messages 565 and 564 only drop the constraint when they arise inside a rule, but in a Constraint
// statement they make the load fail.
TEST(GrammarConstraint, ConstraintStatementErrors) {
    LoadedGrammar g("Rule S -> NP.\nConstraint Bad is sg\n");
    EXPECT_EQ(g.iResult, 0);
    EXPECT_EQ(g.numbers(), std::vector<unsigned>{565});
    LoadedGrammar k("Rule S -> NP.\nConstraint Bad is [a: {x y}]\n");
    EXPECT_EQ(k.iResult, 0);
    EXPECT_EQ(k.numbers(), std::vector<unsigned>{564});
    LoadedGrammar h("Rule S -> NP.\nConstraint Bad [a: b]\n");
    EXPECT_EQ(h.iResult, 0);
    EXPECT_NE(h.sMessages.find("Constraint Bad ... has no is"), std::string::npos) << h.sMessages;
}

}  // namespace
}  // namespace trelvo
