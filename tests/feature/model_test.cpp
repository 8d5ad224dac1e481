// The feature-structure model: symbols, building and walking, copies,
// comparisons and the in-place default finalisation.
#include <gtest/gtest.h>

#include <string>

#include "feature/feature.h"
#include "feature/pool.h"
#include "feature/symbol.h"
#include "feature/unify.h"
#include "feature_test_util.h"
#include "support/memory.h"

namespace trelvo::test {
namespace {

// Structures are built from text with F and read back as text with D. In that notation #1= names a
// node and a later #1 is that same node, !x is a default atom, [] is an empty node and FAIL(...) a
// failure.
class ModelTest : public PooledTest {};

TEST(SymbolTest, OneStoredCopyPerText) {
    std::string sCat = "cat";
    const char* pszCat = internSymbol(sCat.c_str());
    // The symbol must not point into the caller's buffer, which ends with sCat, while the stored
    // copy goes on being compared by address.
    EXPECT_NE(pszCat, sCat.c_str());
    EXPECT_STREQ(pszCat, "cat");
    EXPECT_EQ(internSymbol("cat"), pszCat);
    EXPECT_NE(internSymbol("Cat"), pszCat);
    // Texts that share the first letters land in one chain of the trie.
    const char* pszCats = internSymbol("cats");
    const char* pszCatsup = internSymbol("catsup");
    EXPECT_NE(pszCats, pszCatsup);
    EXPECT_EQ(internSymbol("cats"), pszCats);
    EXPECT_EQ(internSymbol("catsup"), pszCatsup);
    // "ca" is a prefix of texts stored above but has not been stored itself here, so it needs an
    // entry of its own that a second call finds again.
    EXPECT_EQ(internSymbol("ca"), internSymbol("ca"));
    EXPECT_EQ(internSymbol(""), internSymbol(""));
    // Bytes above 0x7F must come through unchanged. The hex escape ends at the t because t is no
    // hex digit; a letter from a to f in its place would be read as part of the escape.
    EXPECT_STREQ(internSymbol("\xc3\xa9t\xc3\xa9"), "\xc3\xa9t\xc3\xa9");
    EXPECT_EQ(internSymbol(nullptr), nullptr);
    // A lookup that misses gives null. The text has to be one that no other test interns, since
    // stored symbols can remain from tests run earlier in the same process.
    EXPECT_EQ(findSymbol("never-interned-text"), nullptr);
    EXPECT_EQ(findSymbol("cats"), pszCats);
}

TEST_F(ModelTest, ConstructorsAndKinds) {
    // The numbers matter beyond the names: CopyFollowsForwardNodes searches a raw snapshot for
    // ":3:", so renumbering TREL_FORWARD would let that check pass without testing anything.
    EXPECT_EQ(TREL_ATOM, 1);
    EXPECT_EQ(TREL_COMPLEX, 2);
    EXPECT_EQ(TREL_FORWARD, 3);
    EXPECT_EQ(TREL_EMPTY, 4);
    EXPECT_EQ(TREL_FAILURE, 5);
    EXPECT_EQ(TREL_DEFAULT_ATOM, 6);
    TrelFeature* pAtom = newAtomFeature("sg");
    EXPECT_EQ(pAtom->eType, TREL_ATOM);
    EXPECT_EQ(pAtom->u.pszAtom, internSymbol("sg"));
    EXPECT_EQ(newDefaultAtomFeature("sg")->eType, TREL_DEFAULT_ATOM);
    EXPECT_EQ(newEmptyFeature()->eType, TREL_EMPTY);
    TrelFeature* pFresh = newTrelFeatureNode();
    // Kind 0 is none of the six named kinds, so whoever takes a bare node has to set eType and the
    // matching union member before using it.
    EXPECT_EQ(pFresh->eType, 0);
    EXPECT_EQ(pFresh->u.pAny, nullptr);
    TrelComplexFeature* pEntry = newComplexEntry("num", pAtom);
    EXPECT_EQ(pEntry->pszLabel, internSymbol("num"));
    EXPECT_EQ(pEntry->pNext, nullptr);
    EXPECT_EQ(derefFeature(nullptr), nullptr);
}

TEST_F(ModelTest, AddComplexEntryByKind) {
    TrelFeature* pEmpty = newEmptyFeature();
    // The empty node becomes complex in place and is itself returned, so pointers already held to
    // it see the new entry. The next call appends, which keeps the labels in the order of adding.
    EXPECT_EQ(addComplexEntry(pEmpty, newComplexEntry("a", F("x"))), pEmpty);
    EXPECT_EQ(addComplexEntry(pEmpty, newComplexEntry("b", F("y"))), pEmpty);
    EXPECT_EQ(D(pEmpty), "[a:x b:y]");
    // Through a forward node.
    TrelFeature* pForward = newTrelPooled<TrelFeature>(TREL_POOL_FEATURE);
    pForward->eType = TREL_FORWARD;
    pForward->u.pForward = pEmpty;
    // The result is the node that took the entry, here the target pEmpty and not the forward node
    // that was passed in.
    EXPECT_EQ(addComplexEntry(pForward, newComplexEntry("c", F("z"))), pEmpty);
    EXPECT_EQ(D(pEmpty), "[a:x b:y c:z]");
    // Atoms take nothing.
    TrelFeature* pAtom = F("x");
    // The atom comes back just as a complex node would, so the return value does not tell a caller
    // whether the entry was taken.
    EXPECT_EQ(addComplexEntry(pAtom, newComplexEntry("a", F("y"))), pAtom);
    EXPECT_EQ(D(pAtom), "x");
}

TEST_F(ModelTest, PathStepsAndLabelValues) {
    TrelFeature* pRoot = newEmptyFeature();
    // A step on an empty node turns it complex, adds the label with a new empty value and returns
    // that value, ready for the next step.
    TrelFeature* pHead = addPathStep(pRoot, "head");
    EXPECT_EQ(pRoot->eType, TREL_COMPLEX);
    EXPECT_EQ(pHead->eType, TREL_EMPTY);
    // A label that is already there is not added twice; the step returns its existing value, so
    // paths with a common start meet in the same nodes.
    EXPECT_EQ(addPathStep(pRoot, "head"), pHead);
    TrelFeature* pNum = addPathStep(pHead, "num");
    addComplexEntry(pNum, newComplexEntry("x", F("y")));
    EXPECT_EQ(D(pRoot), "[head:[num:[x:y]]]");
    EXPECT_EQ(getLabelValue(pRoot, internSymbol("head")), pHead);
    EXPECT_EQ(getLabelValue(pRoot, internSymbol("tail")), nullptr);
    // Null stands both for a label that is missing and for a node that has no labels at all.
    EXPECT_EQ(getLabelValue(F("x"), internSymbol("head")), nullptr);
    TrelFeature* pFail = F("FAIL(a / b)");
    // A failure swallows the step: it is returned unchanged, so a longer walk stays on the failure
    // node and does not overwrite it.
    EXPECT_EQ(addPathStep(pFail, "head"), pFail);
    EXPECT_EQ(pFail->eType, TREL_FAILURE);
}

TEST_F(ModelTest, FollowPaths) {
    TrelFeature* pRoot = F("[head:[agr:[num:sg]] cat:S]");
    // Each element points at the next one in the array being initialised, which is allowed because
    // only the address is taken. The casts are needed because the text member is not const.
    StringList textPath[3] = {{const_cast<char*>("head"), &textPath[1]},
                              {const_cast<char*>("agr"), &textPath[2]},
                              {const_cast<char*>("num"), nullptr}};
    EXPECT_EQ(D(followPathByText(pRoot, textPath)), "sg");
    EXPECT_EQ(D(followPathByText(pRoot, &textPath[1])), "NULL");  // no agr at the top
    // A null path has no steps, so the walk ends where it began.
    EXPECT_EQ(followPathByText(pRoot, nullptr), pRoot);
    // Beyond an atom.
    StringList beyond[2] = {{const_cast<char*>("cat"), &beyond[1]}, {const_cast<char*>("x"), nullptr}};
    // The first step reaches the atom S and the second has nowhere to go. The result is null, not
    // the last node reached.
    EXPECT_EQ(followPathByText(pRoot, beyond), nullptr);

    StringList* pPath = newFeaturePathNode(internSymbol("head"));
    pPath->pNext = newFeaturePathNode(internSymbol("agr"));
    EXPECT_EQ(D(followPathByLabel(pRoot, pPath)), "[num:sg]");
    // Labels are compared by identity: a text that is not the stored copy
    // does not match.
    std::string sHead = "head";
    StringList notInterned = {sHead.data(), nullptr};
    EXPECT_EQ(followPathByLabel(pRoot, &notInterned), nullptr);
    // The same list node matches here, since this walk goes by spelling and not by address.
    EXPECT_NE(followPathByText(pRoot, &notInterned), nullptr);
}

TEST_F(ModelTest, CategoryAtom) {
    EXPECT_STREQ(getCategoryAtom(F("[cat:NP num:sg]"), nullptr), "NP");
    EXPECT_STREQ(getCategoryAtom(F("[cat:!NP]"), nullptr), "NP");
    // The value of cat counts when it is an atom, plain or default, directly under the top node. A
    // complex value, a cat nested under head and a bare atom all give null.
    EXPECT_EQ(getCategoryAtom(F("[cat:[a:b]]"), nullptr), nullptr);
    EXPECT_EQ(getCategoryAtom(F("[head:[cat:NP]]"), nullptr), nullptr);
    EXPECT_EQ(getCategoryAtom(F("NP"), nullptr), nullptr);
    EXPECT_EQ(getCategoryAtom(nullptr, nullptr), nullptr);
}

TEST_F(ModelTest, CopyKeepsSharingAndCycles) {
    const std::pair<const char*, const char*> aCases[] = {
        {"[a:#1=[] b:#1]", "[a:#1=[] b:#1]"},
        {"[a:#1=[c:x] b:[d:#1] e:#1]", "[a:#1=[c:x] b:[d:#1] e:#1]"},
        {"#1=[a:#1]", "#1=[a:#1]"},
        {"#1=[a:[b:#1 c:x] d:!y e:FAIL(sg / pl)]", "#1=[a:[b:#1 c:x] d:!y e:FAIL(sg / pl)]"},
        {"[b:y a:x]", "[b:y a:x]"},
        // A shared default stays shared: yielding changes it for both labels.
        {"[a:#1=!x b:#1]", "[a:#1=!x b:#1]"},
        // So does a shared plain atom, at any depth and beside unshared ones.
        {"[a:#1=x b:#1]", "[a:#1=x b:#1]"},
        {"[a:[c:#1=x] b:[d:#1 e:x] f:#1]", "[a:[c:#1=x] b:[d:#1 e:x] f:#1]"},
        {"#1=[a:#2=x b:[c:#1 d:#2]]", "#1=[a:#2=x b:[c:#1 d:#2]]"},
    };
    for (const auto& [pszText, pszExpected] : aCases) {
        SCOPED_TRACE(pszText);
        TrelFeature* pSource = F(pszText);
        TrelFeature* pCopy = copyFeature(pSource);
        // This text comparison is what proves that sharing survived. featuresEqual takes
        // [a:#1=[z:x] b:#1] and [a:[z:x] b:[z:x]] as equal, so it would also accept a copy that
        // had split the node in two.
        EXPECT_EQ(D(pCopy), pszExpected);
        EXPECT_NE(pCopy, pSource);
        EXPECT_EQ(featureHasCycle(pCopy), featureHasCycle(pSource));
        EXPECT_TRUE(featuresEqual(pCopy, pSource));
    }
    // A null source gives a new empty node, whereas copyFeaturePermanent returns null for null.
    EXPECT_EQ(D(copyFeature(nullptr)), "[]");
    // The shared default of a copy still yields under both labels at once.
    TrelFeature* pCopy = copyFeature(F("[a:#1=!x b:#1]"));
    // With false as the last argument the unification works in place, so its effect can be read
    // from pCopy afterwards.
    ASSERT_NE(unifyFeatures(pCopy, F("[a:y]"), false), nullptr);
    EXPECT_EQ(D(pCopy), "[a:#1=y b:#1]");
}

// The failure display overwrites one clashing atom of a copy in place; every
// label that shares the atom in the source must show the failure, and the
// source itself stays as it was.
TEST_F(ModelTest, CopiedSharedAtomOverwrittenInPlaceChangesEverywhere) {
    // Each pair holds the source and the copy's text after the overwrite. In the first, c has an
    // sg of its own beside the shared one: it uses the same symbol but another node, and must stay
    // sg.
    const std::pair<const char*, const char*> aCases[] = {
        {"[a:#1=sg b:#1 c:sg]", "[a:#1=FAIL(sg / pl) b:#1 c:sg]"},
        {"[a:[num:#1=sg] b:[num:#1] c:#1]", "[a:[num:#1=FAIL(sg / pl)] b:[num:#1] c:#1]"},
        {"[a:#1=[num:sg] b:#1]", "[a:#1=[num:FAIL(sg / pl)] b:#1]"},
    };
    for (const auto& [pszText, pszExpected] : aCases) {
        SCOPED_TRACE(pszText);
        TrelFeature* pSource = F(pszText);
        std::string sSource = D(pSource);
        TrelFeature* pCopy = copyFeature(pSource);
        TrelFeature* pClash = getLabelValue(pCopy, internSymbol("a"));
        // In the first case a holds the atom itself; in the other two it holds a complex node with
        // the atom under num.
        if (pClash->eType == TREL_COMPLEX) pClash = getLabelValue(pClash, internSymbol("num"));
        ASSERT_EQ(pClash->eType, TREL_ATOM);
        // The kind and the text are changed in the node itself, with no new node put in its place.
        // That is why the labels sharing it change too.
        pClash->eType = TREL_FAILURE;
        pClash->u.pszFailure = copyPooledText("sg / pl");
        EXPECT_EQ(D(pCopy), pszExpected);
        EXPECT_EQ(D(pSource), sSource);
    }
}

TEST_F(ModelTest, CopyFollowsForwardNodes) {
    TrelFeature* pA = F("[a:[]]");
    ASSERT_NE(unifyFeatures(pA, F("[a:x]"), false), nullptr);
    TrelFeature* pCopy = copyFeature(pA);
    EXPECT_EQ(D(pCopy), "[a:x]");
    EXPECT_FALSE(featureHasCycle(pCopy));
    // The snapshot writes each node's kind as a number, and 3 is TREL_FORWARD. D cannot show the
    // difference, because it prints straight through forward nodes.
    EXPECT_EQ(rawSnapshot(pCopy).find(":3:"), std::string::npos);  // no forward node
}

TEST_F(ModelTest, PermanentCopyOutlivesTheGeneration) {
    // The source and the forward node are made in a generation of their own. After it is
    // collected, a permanent copy that still pointed at one of their nodes would be reading
    // released memory.
    markTrelGarbage(2);
    TrelFeature* pSource = F("#1=[a:#2=[b:x] c:#2 d:!y e:[] f:#1 g:FAIL(q)]");
    TrelFeature* pForward = newTrelPooled<TrelFeature>(TREL_POOL_FEATURE);
    pForward->eType = TREL_FORWARD;
    pForward->u.pForward = pSource;
    TrelFeature* pPermanent = copyFeaturePermanent(pForward);
    collectTrelGarbage(2);
    // Forward nodes are kept; failure texts are not.
    EXPECT_EQ(pPermanent->eType, TREL_FORWARD);
    // The text q lived in the collected generation, so the copy keeps the failure node but shows
    // it as FAIL(). The sharing, the cycle and the default are intact.
    EXPECT_EQ(D(pPermanent), "#1=[a:#2=[b:x] c:#2 d:!y e:[] f:#1 g:FAIL()]");
    EXPECT_TRUE(featureHasCycle(pPermanent));
    // Pooled copies can be made from it again.
    EXPECT_EQ(D(copyFeature(pPermanent)), D(pPermanent));
    // The permanent copy belongs to no generation, so the caller has to free it. This one holds a
    // shared node and a cycle, so freeing must not release a node twice or run in circles.
    freeFeaturePermanent(pPermanent);
    freeFeaturePermanent(nullptr);
    EXPECT_EQ(copyFeaturePermanent(nullptr), nullptr);
}

// A subsumes B when B holds everything A does, so the more general structure comes first: [a:x]
// subsumes [a:x b:y] but not the reverse. Subsumption both ways does not imply equality: x and !x
// subsume each other and are still unequal.
struct CompareCase {
    const char* pszA;
    const char* pszB;
    bool bEqual;
    bool bASubsumesB;
    bool bBSubsumesA;
};

TEST_F(ModelTest, EqualityAndSubsumption) {
    const CompareCase aCases[] = {
        {"[a:x b:y]", "[b:y a:x]", true, true, true},
        {"[a:x]", "[a:x b:y]", false, true, false},
        {"[]", "x", false, true, false},
        {"[]", "[a:x]", false, true, false},
        {"[]", "[]", true, true, true},
        {"x", "x", true, true, true},
        {"x", "y", false, false, false},
        {"x", "!x", false, true, true},
        {"!x", "!x", true, true, true},
        {"x", "[a:x]", false, false, false},
        {"[a:[b:x]]", "[a:[b:x c:y] d:z]", false, true, false},
        {"[a:[b:x]]", "[a:[b:y]]", false, false, false},
        {"FAIL(a)", "FAIL(a)", false, false, false},  // different texts (pointers)
        {"#1=[a:#1]", "#2=[a:#2]", true, true, true},
        {"#1=[a:#1 b:x]", "#2=[a:#2 b:y]", false, false, false},
        // One shared node against two different partners: each is compared.
        {"[a:#1=[z:x] b:#1]", "[a:[z:x] b:[z:y]]", false, false, false},
        {"[a:#1=[z:x] b:#1]", "[a:[z:x] b:[z:x]]", true, true, true},
        {"[a:#1=[z:x] b:#1]", "[a:[z:x] b:[z:x w:v]]", false, true, false},
    };
    for (const CompareCase& c : aCases) {
        SCOPED_TRACE(std::string(c.pszA) + " vs " + c.pszB);
        TrelFeature* pA = F(c.pszA);
        TrelFeature* pB = F(c.pszB);
        EXPECT_EQ(featuresEqual(pA, pB), c.bEqual);
        // Equality must not depend on the order of the arguments, so one expected value serves
        // both calls.
        EXPECT_EQ(featuresEqual(pB, pA), c.bEqual);
        EXPECT_EQ(featureSubsumes(pA, pB), c.bASubsumesB);
        EXPECT_EQ(featureSubsumes(pB, pA), c.bBSubsumesA);
        // This holds for FAIL(a) as well, although two separately built ones differ: here both
        // sides carry the same text pointer.
        EXPECT_TRUE(featuresEqual(pA, pA));
    }
    TrelFeature* pA = F("[a:x]");
    EXPECT_TRUE(featuresEqual(nullptr, nullptr));
    EXPECT_FALSE(featuresEqual(pA, nullptr));
    // Null acts like an empty structure: it subsumes [a:x], and [a:x] does not subsume it.
    EXPECT_TRUE(featureSubsumes(nullptr, pA));
    EXPECT_FALSE(featureSubsumes(pA, nullptr));
    TrelFeature* pFail = F("FAIL(q)");
    EXPECT_TRUE(featuresEqual(pFail, pFail));
}

// A chain of nodes each holding the next one under two labels has two to
// the power of its depth paths to the bottom: the tests must look at each
// shared node once, not once per path, and still find a difference at the
// bottom.
TrelFeature* sharedChain(const char* pszBottom, int iDepth) {
    TrelFeature* pNode = F(pszBottom);
    for (int i = 0; i < iDepth; ++i) {
        TrelFeature* pUp = newEmptyFeature();
        addComplexEntry(pUp, newComplexEntry("a", pNode));
        // The same pointer goes under both labels. Separate copies would build a real tree, with
        // eight bottoms at depth 3 where this needs one.
        addComplexEntry(pUp, newComplexEntry("b", pNode));
        pNode = pUp;
    }
    return pNode;
}

TEST_F(ModelTest, SharedChainsAreComparedOncePerNode) {
    struct ChainCase {
        const char* pszBottomA;
        const char* pszBottomB;
        bool bEqual;
        bool bASubsumesB;
        bool bBSubsumesA;
        bool bAAllEmpty;
    };
    const ChainCase aCases[] = {
        {"[z:x]", "[z:x]", true, true, true, false},
        {"[z:x]", "[z:y]", false, false, false, false},
        {"[z:x]", "[z:x w:y]", false, true, false, false},
        {"[z:[]]", "[z:[]]", true, true, true, true},
        {"[z:[]]", "[z:!x]", false, true, false, true},
    };
    for (const ChainCase& c : aCases) {
        SCOPED_TRACE(std::string(c.pszBottomA) + " vs " + c.pszBottomB);
        // Depth 64 means 64 nodes above the bottom but 2^64 paths. Code that walked once per path
        // would not fail an expectation here, it would simply never finish.
        TrelFeature* pA = sharedChain(c.pszBottomA, 64);
        TrelFeature* pB = sharedChain(c.pszBottomB, 64);
        EXPECT_EQ(featuresEqual(pA, pB), c.bEqual);
        EXPECT_EQ(featureSubsumes(pA, pB), c.bASubsumesB);
        EXPECT_EQ(featureSubsumes(pB, pA), c.bBSubsumesA);
        EXPECT_EQ(featureIsAllEmpty(pA), c.bAAllEmpty);
    }
}

TEST_F(ModelTest, Cycles) {
    // In [a:#1=[b:#1]] the loop does not pass through the root, so looking only for a way back to
    // the starting node would miss it.
    const std::pair<const char*, bool> aCases[] = {
        {"[a:x]", false},
        {"[a:#1=[b:x] c:#1 d:[e:#1]]", false},  // shared, not cyclic
        {"#1=[a:#1]", true},
        {"#1=[a:[b:[c:#1]]]", true},
        {"[a:#1=[b:#1]]", true},
        {"x", false},
    };
    for (const auto& [pszText, bCycle] : aCases) {
        SCOPED_TRACE(pszText);
        EXPECT_EQ(featureHasCycle(F(pszText)), bCycle);
    }
    EXPECT_FALSE(featureHasCycle(nullptr));
    // A forward chain that loops is a cycle too.
    TrelFeature* pA = newTrelPooled<TrelFeature>(TREL_POOL_FEATURE);
    TrelFeature* pB = newTrelPooled<TrelFeature>(TREL_POOL_FEATURE);
    // The loop is built by hand from two bare nodes, A to B and back to A, with no label in
    // between.
    pA->eType = pB->eType = TREL_FORWARD;
    pA->u.pForward = pB;
    pB->u.pForward = pA;
    EXPECT_TRUE(featureHasCycle(pA));
}

TEST_F(ModelTest, AllEmpty) {
    // A node met again on a cycle neither counts against the structure nor ends the search:
    // #1=[a:#1 b:[]] is all empty, while #1=[a:#1 b:y] is not, because of the y beside the loop.
    const std::pair<const char*, bool> aCases[] = {
        {"[]", true},
        {"[a:[] b:[c:[]]]", true},
        {"[a:[] b:[c:x]]", false},
        {"[a:[] b:[c:!x]]", false},
        {"[a:FAIL(q)]", false},
        {"x", false},
        {"!x", false},
        {"#1=[a:#1 b:[]]", true},
        {"#1=[a:#1 b:y]", false},
    };
    for (const auto& [pszText, bEmpty] : aCases) {
        SCOPED_TRACE(pszText);
        EXPECT_EQ(featureIsAllEmpty(F(pszText)), bEmpty);
    }
    EXPECT_TRUE(featureIsAllEmpty(nullptr));
}

TEST_F(ModelTest, FinalizeDefaults) {
    // Default atoms become plain atoms and the rest stays. The shared !w is one node, so a single
    // change shows under e and f, and the cyclic case must end and still reach !v under b.
    const std::pair<const char*, const char*> aCases[] = {
        {"!x", "x"},
        {"[a:!x b:[c:!y d:z] e:#1=!w f:#1]", "[a:x b:[c:y d:z] e:#1=w f:#1]"},
        {"#1=[a:#1 b:!v]", "#1=[a:#1 b:v]"},
        {"[a:FAIL(q) b:[]]", "[a:FAIL(q) b:[]]"},
    };
    for (const auto& [pszText, pszExpected] : aCases) {
        SCOPED_TRACE(pszText);
        TrelFeature* pFeature = F(pszText);
        finalizeDefaults(pFeature);
        EXPECT_EQ(D(pFeature), pszExpected);
    }
    finalizeDefaults(nullptr);
}

TEST_F(ModelTest, DisjunctionCopyKeepsOrder) {
    TrelFeatureDisjunction* pList = newDisjunctionNode(F("[a:1]"));
    pList->pNext = newDisjunctionNode(F("[a:2]"));
    pList->pNext->pNext = newDisjunctionNode(F("#1=[b:#1]"));
    // The features are copied along with the list nodes. The third one is cyclic, so each feature
    // copy has to cope with a loop by itself.
    TrelFeatureDisjunction* pCopy = copyDisjunctionList(pList);
    std::string s;
    for (TrelFeatureDisjunction* p = pCopy; p; p = p->pNext) {
        s += D(p->pFeature) + ";";
        EXPECT_NE(p->pFeature, pList->pFeature);
    }
    EXPECT_EQ(s, "[a:1];[a:2];#1=[b:#1];");
    EXPECT_EQ(copyDisjunctionList(nullptr), nullptr);
}

}  // namespace
}  // namespace trelvo::test
