// Unification: the rules case by case, destructive and non-destructive, the
// undo trail, and the cross product of alternatives.
#include <gtest/gtest.h>

#include <string>

#include "feature/feature.h"
#include "feature/pool.h"
#include "feature/unify.h"
#include "feature_test_util.h"
#include "support/memory.h"

namespace trelvo::test {
namespace {

class UnifyTest : public PooledTest {};

// One row drives both the destructive and the non-destructive test. The expected text is compared
// with the printed result as a whole, so label order and the numbering of #n tags count as well as
// the content.
struct UnifyCase {
    const char* pszA;
    const char* pszB;
    const char* pszExpected;  // null: the unification fails
};

// Shared values show why the order of steps matters: in "[a:#1=[] b:#1]" with "[a:x b:y]", label a
// turns the shared node into x, so label b then meets y with x and fails. With "[a:x b:x]" the
// second meeting agrees and the sharing stays in the result.
const UnifyCase aUnifyCases[] = {
    // Labels of the result: the first structure's, then the second's extras.
    {"[a:x]", "[b:y]", "[a:x b:y]"},
    {"[b:y]", "[a:x]", "[b:y a:x]"},
    {"[a:x c:z]", "[d:w b:y c:z]", "[a:x c:z d:w b:y]"},
    {"[a:[b:x c:y] d:z]", "[e:w a:[c:y f:v]]", "[a:[b:x c:y f:v] d:z e:w]"},
    {"[a:x]", "[a:x]", "[a:x]"},
    // Atoms.
    {"sg", "sg", "sg"},
    {"[a:x]", "[a:z]", nullptr},
    {"sg", "pl", nullptr},
    {"sg", "[num:sg]", nullptr},
    {"[num:sg]", "sg", nullptr},
    {"Sg", "sg", nullptr},
    // Empty nodes take the other side.
    {"[]", "x", "x"},
    {"x", "[]", "x"},
    {"[]", "[]", "[]"},
    {"[a:[]]", "[a:[b:x]]", "[a:[b:x]]"},
    {"[]", "!x", "!x"},
    // Default atoms.
    {"!sg", "pl", "pl"},
    {"pl", "!sg", "pl"},
    {"!sg", "!sg", "!sg"},
    {"!sg", "!pl", "[]"},
    {"!sg", "sg", "sg"},
    {"!sg", "[num:pl]", "[num:pl]"},
    {"[num:pl]", "!sg", "[num:pl]"},
    {"[a:!x b:y]", "[a:z]", "[a:z b:y]"},
    {"[a:!x]", "[a:!y b:!z]", "[a:[] b:!z]"},
    // Failure nodes never unify, even with an empty node.
    {"FAIL(sg / pl)", "x", nullptr},
    {"x", "FAIL(sg / pl)", nullptr},
    {"[]", "FAIL(sg / pl)", nullptr},
    {"FAIL(sg / pl)", "[]", nullptr},
    {"[a:FAIL(q)]", "[a:x]", nullptr},
    {"[a:FAIL(q)]", "[b:x]", "[a:FAIL(q) b:x]"},
    // Shared values.
    {"[a:#1=[] b:#1]", "[a:x b:y]", nullptr},
    {"[a:#1=[] b:#1]", "[a:x b:x]", "[a:#1=x b:#1]"},
    {"[a:#1=[] b:#1]", "[a:!x b:y]", "[a:#1=y b:#1]"},
    {"[a:[c:x] b:[d:y]]", "[a:#1=[] b:#1]", "[a:#1=[d:y c:x] b:#1]"},
    {"[a:[c:x] b:[c:y]]", "[a:#1=[] b:#1]", nullptr},
    // Cyclic inputs end.
    {"#1=[a:#1]", "#2=[a:#2]", "#1=[a:#1]"},
    {"#1=[a:#1 b:x]", "#2=[a:#2 c:y]", "#1=[a:#1 b:x c:y]"},
    {"#1=[a:#1 b:x]", "#2=[a:#2 b:y]", nullptr},
    {"#1=[a:[b:#1]]", "#2=[a:#2]", "#1=[a:#1 b:#1]"},
};

// The checks on the inputs run for failing rows too, so a unification that stops halfway must also
// put back what it had already changed.
TEST_F(UnifyTest, NonDestructiveCasesAndInputsUnchanged) {
    for (const UnifyCase& c : aUnifyCases) {
        SCOPED_TRACE(std::string(c.pszA) + " + " + c.pszB);
        TrelFeature* pA = F(c.pszA);
        TrelFeature* pB = F(c.pszB);
        // Taken before the copies are made, so a change that copyFeature made to its source would
        // show up as well.
        std::string sRawA = rawSnapshot(pA), sRawB = rawSnapshot(pB);
        TrelFeature* pCopyA = copyFeature(pA);
        TrelFeature* pCopyB = copyFeature(pB);
        TrelFeature* pResult = unifyFeatures(pA, pB, true);
        if (c.pszExpected) {
            ASSERT_NE(pResult, nullptr);
            EXPECT_EQ(D(pResult), c.pszExpected);
            // Even where the result reads the same as an input, as for "[a:x]" with itself, it
            // must be a separate node.
            EXPECT_NE(pResult, derefFeature(pA));
            EXPECT_NE(pResult, derefFeature(pB));
        } else {
            // The streamed text is evaluated only when the check fails, so D is not called on the
            // null of a passing row.
            EXPECT_EQ(pResult, nullptr) << D(pResult);
        }
        EXPECT_EQ(rawSnapshot(pA), sRawA);
        EXPECT_EQ(rawSnapshot(pB), sRawB);
        EXPECT_TRUE(featuresEqual(pA, pCopyA));
        EXPECT_TRUE(featuresEqual(pB, pCopyB));
        EXPECT_EQ(D(pA), D(pCopyA));
        EXPECT_EQ(D(pB), D(pCopyB));
    }
}

// Each row reads its structures afresh because this mode rewrites both. Nothing is said about the
// inputs after a failure.
TEST_F(UnifyTest, DestructiveCasesGiveTheSameResults) {
    for (const UnifyCase& c : aUnifyCases) {
        SCOPED_TRACE(std::string(c.pszA) + " + " + c.pszB);
        TrelFeature* pA = F(c.pszA);
        TrelFeature* pB = F(c.pszB);
        TrelFeature* pResult = unifyFeatures(pA, pB, false);
        if (c.pszExpected) {
            ASSERT_NE(pResult, nullptr);
            EXPECT_EQ(D(pResult), c.pszExpected);
            // The result is one of the inputs, and both now lead to it.
            EXPECT_TRUE(pResult == derefFeature(pA) || pResult == derefFeature(pB));
            // The two rows whose whole result is "[]" skip this check. A nested empty value, as in
            // "[a:[] b:!z]", is still compared.
            if (std::string(c.pszExpected) != "[]") {
                EXPECT_EQ(D(pA), c.pszExpected);
            }
        } else {
            EXPECT_EQ(pResult, nullptr);
        }
    }
}

TEST_F(UnifyTest, NullArgumentsFail) {
    TrelFeature* pA = F("[a:x]");
    EXPECT_EQ(unifyFeatures(pA, nullptr, true), nullptr);
    EXPECT_EQ(unifyFeatures(nullptr, pA, false), nullptr);
    EXPECT_EQ(unifyNodes(nullptr, nullptr), nullptr);
}

// In place, the very same pointer comes back and no node is touched; in particular the node is not
// forwarded to itself, which would leave a chain without an end. The non-destructive call still
// has to deliver a result that prints the same.
TEST_F(UnifyTest, NodeWithItselfChangesNothing) {
    for (const char* pszText : {"[a:x b:[c:!y]]", "x", "!x", "[]"}) {
        SCOPED_TRACE(pszText);
        TrelFeature* pA = F(pszText);
        std::string sRaw = rawSnapshot(pA);
        EXPECT_EQ(unifyFeatures(pA, pA, false), pA);
        EXPECT_EQ(rawSnapshot(pA), sRaw);
        TrelFeature* pCopy = unifyFeatures(pA, pA, true);
        ASSERT_NE(pCopy, nullptr);
        EXPECT_EQ(D(pCopy), pszText);
        EXPECT_EQ(rawSnapshot(pA), sRaw);
    }
}

// Being the same node on both sides does not win over the rule that failure nodes never unify.
TEST_F(UnifyTest, FailureNodeWithItselfFails) {
    TrelFeature* pFail = F("FAIL(sg / pl)");
    EXPECT_EQ(unifyFeatures(pFail, pFail, false), nullptr);
    EXPECT_EQ(unifyFeatures(pFail, pFail, true), nullptr);
}

// Forwarding runs in different directions within one call: the empty value of the first structure
// leads to the second's x, while the second's top leads to the first's.
TEST_F(UnifyTest, DestructiveMergeLeavesForwardNodes) {
    TrelFeature* pA = F("[a:[]]");
    TrelFeature* pB = F("[a:x]");
    // Both value pointers are fetched before the call, because afterwards pB is a forward node and
    // its label list can no longer be reached through it.
    TrelFeature* pOldValue = pA->u.pComplex->pValue;
    TrelFeature* pX = pB->u.pComplex->pValue;
    ASSERT_EQ(unifyFeatures(pA, pB, false), pA);
    EXPECT_EQ(pOldValue->eType, TREL_FORWARD);
    EXPECT_EQ(pOldValue->u.pForward, pX);
    EXPECT_EQ(getLabelValue(pA, internSymbol("a")), pX);
    // The second structure's top was merged into the first.
    EXPECT_EQ(pB->eType, TREL_FORWARD);
    EXPECT_EQ(derefFeature(pB), pA);
    EXPECT_EQ(D(pB), "[a:x]");
}

// The first node loses its default and becomes the empty result, while the second is not forwarded
// to it and keeps its own atom.
TEST_F(UnifyTest, ConflictingDefaultsLeaveTheSecondAlone) {
    TrelFeature* pA = F("!sg");
    TrelFeature* pB = F("!pl");
    EXPECT_EQ(unifyFeatures(pA, pB, false), pA);
    EXPECT_EQ(pA->eType, TREL_EMPTY);
    EXPECT_EQ(D(pB), "!pl");
}

// Here l is [a:R] and r is R itself, [b:x]. Merging R into l adds b:x and makes R lead to l, so
// label a now comes back to its own top: "#1=[a:#1 b:x]". The copy must cope with that cycle, and
// the undo must take it out of the inputs again.
TEST_F(UnifyTest, SubstructureOfItselfGivesACycle) {
    FeatureReader reader("[l:[a:#1=[b:x]] r:#1]");
    TrelFeature* pBoth = reader.read();
    TrelFeature* pL = getLabelValue(pBoth, internSymbol("l"));
    TrelFeature* pR = getLabelValue(pBoth, internSymbol("r"));
    std::string sRaw = rawSnapshot(pBoth);
    TrelFeature* pResult = unifyFeatures(pL, pR, true);
    ASSERT_NE(pResult, nullptr);
    EXPECT_EQ(D(pResult), "#1=[a:#1 b:x]");
    EXPECT_TRUE(featureHasCycle(pResult));
    EXPECT_EQ(rawSnapshot(pBoth), sRaw);
}

// Non-destructive unification nested inside another one (through the
// merged-result hook), touching nodes the outer call has already changed.
std::string sNestedResult_m;
// The hook receives only the merged node, so the other operand reaches it through this variable
// and the outcome goes back through sNestedResult_m.
TrelFeature* pNestedOther_m = nullptr;

void nestedUnify(TrelFeature* pMerged) {
    // The hook takes itself out first; otherwise the unifications below would call it again and
    // recurse. The previous hook is put back at the end.
    UnifyMergedHook pfnSelf = setUnifyMergedHook(nullptr);
    ASSERT_NE(pMerged, nullptr);
    TrelFeature* pNested = unifyFeatures(pMerged, pNestedOther_m, true);
    sNestedResult_m = pNested ? D(pNested) : "FAIL";
    // A failing nested call must not undo the outer merge either.
    EXPECT_EQ(unifyFeatures(pMerged, F("[a:zz]"), true), nullptr);
    // Neither f and g from the successful nested call nor anything from the failed one may remain,
    // while the outer additions d and e must still be there.
    EXPECT_EQ(D(pMerged), "[a:x b:[c:y d:w] e:v]");
    setUnifyMergedHook(pfnSelf);
}

TEST_F(UnifyTest, NestedNonDestructiveLeavesTheOuterTrail) {
    TrelFeature* pA = F("[a:x b:[c:y]]");
    TrelFeature* pB = F("[b:[d:w] e:v]");
    pNestedOther_m = F("[b:[f:u] g:t]");
    std::string sRawA = rawSnapshot(pA), sRawB = rawSnapshot(pB), sRawOther = rawSnapshot(pNestedOther_m);
    setUnifyMergedHook(nestedUnify);
    TrelFeature* pResult = unifyFeatures(pA, pB, true);
    // Cleared before the assertions, so that one which ends the test early cannot leave the hook
    // set for later tests.
    setUnifyMergedHook(nullptr);
    ASSERT_NE(pResult, nullptr);
    // This also proves that the hook ran, since the string would otherwise still be empty.
    EXPECT_EQ(sNestedResult_m, "[a:x b:[c:y d:w f:u] e:v g:t]");
    EXPECT_EQ(D(pResult), "[a:x b:[c:y d:w] e:v]");
    EXPECT_EQ(rawSnapshot(pA), sRawA);
    EXPECT_EQ(rawSnapshot(pB), sRawB);
    EXPECT_EQ(rawSnapshot(pNestedOther_m), sRawOther);
}

TEST_F(UnifyTest, TrailRecordsAreReused) {
    TrelFeature* pA = F("[a:[b:x] c:[]]");
    TrelFeature* pB = F("[a:[d:y] c:z e:w]");
    // Once the pools, the trail and the walk tables are warm, an extension
    // inside its own generation allocates nothing.
    for (int iRound = 0; iRound < 3; ++iRound) {
        // Rounds 0 and 1 warm everything up. Reading the counter here discards their bytes, so the
        // check at the end sees round 2 alone.
        if (iRound == 2) takeAllocatedBytes();
        markTrelGarbage(2);
        for (int i = 0; i < 3; ++i) ASSERT_NE(unifyFeatures(pA, pB, true), nullptr);
        // The failing path is measured too: [b:x] meets the atom q under label a.
        EXPECT_EQ(unifyFeatures(pA, F("[a:q]"), true), nullptr);
        collectTrelGarbage(2);
    }
    EXPECT_EQ(takeAllocatedBytes(), 0u);
}

// ---- alternatives -------------------------------------------------------------

TrelFeatureDisjunction* alternatives(std::initializer_list<const char*> texts) {
    // Appending at the tail keeps the order of the texts, which the reversed results below depend
    // on. No texts give a null list.
    TrelFeatureDisjunction* pHead = nullptr;
    TrelFeatureDisjunction* pLast = nullptr;
    for (const char* pszText : texts) {
        TrelFeatureDisjunction* pNode = newDisjunctionNode(F(pszText));
        if (pLast) {
            pLast->pNext = pNode;
        } else {
            pHead = pNode;
        }
        pLast = pNode;
    }
    return pHead;
}

std::string dumpAlternatives(TrelFeatureDisjunction* pList) {
    std::string s;
    for (TrelFeatureDisjunction* p = pList; p; p = p->pNext) {
        if (!s.empty()) s += " | ";
        s += D(p->pFeature);
    }
    return s;
}

struct AlternativesCase {
    std::initializer_list<const char*> list1;
    std::initializer_list<const char*> list2;
    const char* pszExpected;
};

// The order is as if the first list were the outer loop and each survivor went in front: the pairs
// 1-1, 1-2, 2-1, 2-2 come out as 2-2, 2-1, 1-2, 1-1. In the cyclic row, l and r share one node;
// the first alternative puts that node under its own label m, so only the one with [b:c] survives.
TEST_F(UnifyTest, AlternativesSurviveInReverseOrder) {
    const AlternativesCase aCases[] = {
        {{"[a:1]", "[a:2]"}, {"[b:1]"}, "[a:2 b:1] | [a:1 b:1]"},
        {{"[a:1]", "[a:2]"}, {"[a:2]"}, "[a:2]"},
        {{"[a:1]", "[a:2]"}, {"[a:3]"}, ""},
        {{"[a:1]", "[a:2]"}, {"[b:1]", "[b:2]"}, "[a:2 b:2] | [a:2 b:1] | [a:1 b:2] | [a:1 b:1]"},
        {{"[a:1]"}, {}, ""},
        {{}, {"[a:1]"}, ""},
        // A cyclic result is dropped without notice.
        {{"[l:#1=[] r:#1]"}, {"[l:[m:#2=[]] r:#2]", "[r:[b:c]]"}, "[l:#1=[b:c] r:#1]"},
    };
    for (const AlternativesCase& c : aCases) {
        TrelFeatureDisjunction* pList1 = alternatives(c.list1);
        TrelFeatureDisjunction* pList2 = alternatives(c.list2);
        // An alternative can take part in several pairs, so the lists must read the same after the
        // product as before it.
        std::string sBefore1 = dumpAlternatives(pList1), sBefore2 = dumpAlternatives(pList2);
        SCOPED_TRACE(sBefore1 + " x " + sBefore2);
        TrelFeatureDisjunction* pResult = unifyAlternatives(pList1, pList2);
        EXPECT_EQ(dumpAlternatives(pResult), c.pszExpected);
        // No survivors means a null list, not a list with an empty entry.
        EXPECT_EQ(pResult == nullptr, *c.pszExpected == '\0');
        EXPECT_EQ(dumpAlternatives(pList1), sBefore1);
        EXPECT_EQ(dumpAlternatives(pList2), sBefore2);
    }
}

}  // namespace
}  // namespace trelvo::test
