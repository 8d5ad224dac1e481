// Unification cross-checked on generated structures: the non-destructive
// form against the destructive one on private copies, inputs left exactly as
// they were, the order of the arguments, and (without defaults) a result
// that holds both inputs and unifies with them without change.  Shared
// values may merge into cycles; those results are checked the same way.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "feature/feature.h"
#include "feature/pool.h"
#include "feature/unify.h"
#include "feature_test_util.h"

namespace trelvo::test {
namespace {

class UnifyPropertyTest : public PooledTest {};

// Small structures over few labels and atoms, so that generated pairs often
// overlap and clash; with bShare some values are reused under other labels
// (sharing, never cycles), with bDefaults some atoms are defaults.
class StructureMaker {
public:
    StructureMaker(unsigned uiSeed, bool bShare, bool bDefaults)
        : random_(uiSeed), bShare_(bShare), bDefaults_(bDefaults) {}

    TrelFeature* make() {
        apMade_.clear();
        return value(0);
    }

private:
    int pick(int iCount) { return std::uniform_int_distribution<int>(0, iCount - 1)(random_); }

    TrelFeature* value(int iDepth) {
        if (bShare_ && !apMade_.empty() && pick(5) == 0) return apMade_[pick(static_cast<int>(apMade_.size()))];
        static const char* const apszAtoms[] = {"sg", "pl", "3"};
        TrelFeature* pNode = nullptr;
        int iKind = iDepth >= 3 ? pick(3) : pick(6);
        if (iKind == 0) {
            pNode = newEmptyFeature();
        } else if (iKind <= 2) {
            const char* pszAtom = apszAtoms[pick(3)];
            pNode = bDefaults_ && pick(3) == 0 ? newDefaultAtomFeature(pszAtom) : newAtomFeature(pszAtom);
        } else {
            static const char* const apszLabels[] = {"a", "b", "c", "d"};
            pNode = newEmptyFeature();
            int iLabels = 1 + pick(3);
            int iFirst = pick(4);
            for (int i = 0; i < iLabels; ++i)
                addComplexEntry(pNode, newComplexEntry(apszLabels[(iFirst + i) % 4], value(iDepth + 1)));
        }
        apMade_.push_back(pNode);
        return pNode;
    }

    std::mt19937 random_;
    bool bShare_;
    bool bDefaults_;
    std::vector<TrelFeature*> apMade_;
};

struct PropertyCase {
    const char* pszName;
    bool bShare;
    bool bDefaults;
};

TEST_F(UnifyPropertyTest, GeneratedPairs) {
    const PropertyCase aCases[] = {
        {"plain trees", false, false},
        {"shared values", true, false},
        {"defaults", false, true},
        {"shared values and defaults", true, true},
    };
    for (const PropertyCase& c : aCases) {
        SCOPED_TRACE(c.pszName);
        StructureMaker maker(20261222u + static_cast<unsigned>(c.bShare) * 2 + c.bDefaults, c.bShare, c.bDefaults);
        int iUnified = 0;
        for (int iPair = 0; iPair < 400; ++iPair) {
            markTrelGarbage(2);
            TrelFeature* pA = maker.make();
            TrelFeature* pB = maker.make();
            std::string sA = D(pA), sB = D(pB);
            SCOPED_TRACE(sA + " + " + sB);
            std::string sRawA = rawSnapshot(pA), sRawB = rawSnapshot(pB);

            TrelFeature* pResult = unifyFeatures(pA, pB, true);
            EXPECT_EQ(rawSnapshot(pA), sRawA);
            EXPECT_EQ(rawSnapshot(pB), sRawB);

            TrelFeature* pDestructive = unifyFeatures(copyFeature(pA), copyFeature(pB), false);
            ASSERT_EQ(pResult == nullptr, pDestructive == nullptr);

            TrelFeature* pSwapped = unifyFeatures(pB, pA, true);
            ASSERT_EQ(pResult == nullptr, pSwapped == nullptr);
            if (pResult) {
                ++iUnified;
                EXPECT_EQ(D(pResult), D(pDestructive));
                // Two clashing defaults empty the first one only, which shows
                // where the first is shared: then the order matters.
                if (!(c.bShare && c.bDefaults)) {
                    EXPECT_TRUE(featuresEqual(pResult, pSwapped)) << D(pResult) << " vs " << D(pSwapped);
                }
                if (!c.bDefaults) {
                    // Without defaults nothing is lost: the result carries
                    // all of each input and adds nothing on a second pass.
                    EXPECT_TRUE(featureSubsumes(pA, pResult));
                    EXPECT_TRUE(featureSubsumes(pB, pResult));
                    TrelFeature* pAgain = unifyFeatures(pResult, pA, true);
                    ASSERT_NE(pAgain, nullptr);
                    EXPECT_TRUE(featuresEqual(pAgain, pResult));
                }
            }
            collectTrelGarbage(2);
        }
        // The generator must give both outcomes often enough to mean something.
        EXPECT_GT(iUnified, 40);
        EXPECT_LT(iUnified, 360);
    }
}

}  // namespace
}  // namespace trelvo::test
