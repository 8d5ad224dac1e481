// The nesting bound: every walk over a structure deeper than the bound ends
// (no stack overflow) and raises the depth flag; at the bound the walks give
// their ordinary answers and leave the flag down.
#include <gtest/gtest.h>

#include <string>

#include "feature/display.h"
#include "feature/feature.h"
#include "feature/pool.h"
#include "feature/unify.h"
#include "feature_test_util.h"
#include "support/settings.h"

namespace trelvo {
namespace {

using test::PooledTest;

class DepthTest : public PooledTest {
protected:
    void SetUp() override {
        PooledTest::SetUp();
        clearFeatureDepthExceeded();
    }
    void TearDown() override {
        clearFeatureDepthExceeded();
        PooledTest::TearDown();
    }
};

// A chain of iLevels complex nodes under label a, ending in pEnd.
TrelFeature* chain(int iLevels, TrelFeature* pEnd) {
    TrelFeature* pValue = pEnd;
    for (int i = 0; i < iLevels; ++i) {
        TrelFeature* pNode = newEmptyFeature();
        addComplexEntry(pNode, newComplexEntry("a", pValue));
        pValue = pNode;
    }
    return pValue;
}

struct Walk {
    const char* pszName;
    void (*run)(TrelFeature* p, TrelFeature* pOther);  // pOther: an equal, separate structure
};

// Each walk once over the given structure.
const Walk aWalks_m[] = {
    {"copyFeature", [](TrelFeature* p, TrelFeature*) { copyFeature(p); }},
    {"copyFeaturePermanent", [](TrelFeature* p, TrelFeature*) { freeFeaturePermanent(copyFeaturePermanent(p)); }},
    {"featuresEqual", [](TrelFeature* p, TrelFeature* pOther) { featuresEqual(p, pOther); }},
    {"featureSubsumes", [](TrelFeature* p, TrelFeature* pOther) { featureSubsumes(p, pOther); }},
    {"featureIsAllEmpty", [](TrelFeature* p, TrelFeature*) { featureIsAllEmpty(p); }},
    {"unifyFeatures", [](TrelFeature* p, TrelFeature* pOther) { unifyFeatures(p, pOther, true); }},
    {"printFeatureFlat",
     [](TrelFeature* p, TrelFeature*) {
         TrelSettings settings;
         std::FILE* pOut = std::fopen("/dev/null", "w");
         printFeatureFlat(p, pOut, 0, settings);
         std::fclose(pOut);
     }},
};

TEST_F(DepthTest, WalksOverADeepStructureEndAndRaiseTheFlag) {
    // Five times the bound.
    TrelFeature* pDeep = chain(5000, newDefaultAtomFeature("x"));
    TrelFeature* pOther = chain(5000, newDefaultAtomFeature("x"));
    for (const Walk& walk : aWalks_m) {
        clearFeatureDepthExceeded();
        walk.run(pDeep, pOther);
        EXPECT_TRUE(featureDepthExceeded()) << walk.pszName;
        EXPECT_EQ(0, iFeatureWalkDepth_g) << walk.pszName;
    }
    EXPECT_TRUE(featureTooDeep(pDeep));
}

TEST_F(DepthTest, WalksAtTheBoundGiveTheirAnswers) {
    TrelFeature* pAtBound = chain(iMaxFeatureDepth_g, newDefaultAtomFeature("x"));
    TrelFeature* pOther = chain(iMaxFeatureDepth_g, newDefaultAtomFeature("x"));
    for (const Walk& walk : aWalks_m) {
        walk.run(pAtBound, pOther);
        EXPECT_FALSE(featureDepthExceeded()) << walk.pszName;
    }
    EXPECT_FALSE(featureTooDeep(pAtBound));
    EXPECT_TRUE(featuresEqual(pAtBound, pOther));
    EXPECT_TRUE(featureSubsumes(pAtBound, pOther));
    EXPECT_FALSE(featureHasCycle(pAtBound));
    EXPECT_NE(nullptr, unifyFeatures(pAtBound, pOther, true));
    EXPECT_TRUE(featuresEqual(pAtBound, copyFeature(pAtBound)));
    EXPECT_FALSE(featureDepthExceeded());
    EXPECT_TRUE(featureTooDeep(chain(1, pAtBound)));
}

TEST_F(DepthTest, IterativeWalksGoAllTheWay) {
    // Freeing, making defaults plain and the cycle check never stop early;
    // the cycle check measures as it goes.
    TrelFeature* pEnd = newDefaultAtomFeature("x");
    TrelFeature* pDeep = chain(5000, pEnd);
    finalizeDefaults(pDeep);
    EXPECT_EQ(TREL_ATOM, pEnd->eType);
    EXPECT_FALSE(featureDepthExceeded());
    EXPECT_FALSE(featureHasCycle(pDeep));
    EXPECT_TRUE(featureDepthExceeded());
    freeFeaturePermanent(copyFeaturePermanent(pDeep));
    TrelFeature* pLoop = newEmptyFeature();
    TrelFeature* pCyclic = chain(5000, pLoop);
    addComplexEntry(pLoop, newComplexEntry("back", pCyclic));
    EXPECT_TRUE(featureHasCycle(pCyclic));
}

TEST_F(DepthTest, HeightCountsTheLongestPathThroughSharedNodes) {
    // The shared node is met first by the short path; the long path through
    // it is the one that passes the bound.
    TrelFeature* pShared = chain(iMaxFeatureDepth_g - 5, newAtomFeature("x"));
    TrelFeature* pTop = newEmptyFeature();
    addComplexEntry(pTop, newComplexEntry("short", pShared));
    addComplexEntry(pTop, newComplexEntry("long", chain(10, pShared)));
    EXPECT_TRUE(featureTooDeep(pTop));
    EXPECT_FALSE(featureTooDeep(pShared));
}

}  // namespace
}  // namespace trelvo
