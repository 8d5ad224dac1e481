// The layout for other formats agrees with the full form: the same tags at
// the same places, the same order and the same trimming.
#include <gtest/gtest.h>

#include <string>

#include "feature/display.h"
#include "feature_test_util.h"
#include "support/settings.h"

namespace trelvo::test {
namespace {

// A one-line form of a layout: "[a:$1[b:x] c:$1]", with "FAIL(...)", "[]",
// "..." and "NULL" for the other kinds.
std::string dump(const FeatureLayout& layout) {
    // Tag 0 stands for a node without a tag and gives an empty prefix.
    std::string sTag = layout.iTag ? "$" + std::to_string(layout.iTag) : "";
    switch (layout.eKind) {
        case FeatureLayout::kNULL: return "NULL";
        // Default atoms arrive here as well and carry no mark: "agr:!sg" comes out as "agr:sg".
        case FeatureLayout::kATOM: return layout.sText;
        case FeatureLayout::kFAILURE: return "FAIL(" + layout.sText + ")";
        case FeatureLayout::kCUT: return "...";
        // A repeat holds the tag alone, so the recursion ends on cycles too: "#1=[a:#1]" gives
        // "$1[a:$1]".
        case FeatureLayout::kREPEAT: return sTag;
        case FeatureLayout::kEMPTY: return sTag + "[]";
        case FeatureLayout::kCOMPLEX: break;
    }
    std::string s = sTag + "[";
    for (std::size_t i = 0; i < layout.aLabels.size(); ++i)
        s += (i ? " " : "") + layout.aLabels[i].sLabel + ":" + dump(layout.aLabels[i].value);
    return s + "]";
}

class LayoutTest : public PooledTest {
protected:
    TrelSettings settings_;
};

TEST_F(LayoutTest, AgreesWithThePrintedForm) {
    struct {
        const char* pszText;
        bool bTrim;
        const char* pszLayout;
    } aCases[] = {
        {"[a:#1=[b:x] c:#1]", false, "[a:$1[b:x] c:$1]"},
        // The node entered later gets tag 1, as printed.
        {"[a:#1=[x:1] b:#1 c:#2=[y:2] d:#2]", false, "[a:$2[x:1] b:$2 c:$1[y:2] d:$1]"},
        {"[a:#1=x b:#1]", false, "[a:x b:x]"},
        {"#1=[a:#1]", false, "$1[a:$1]"},
        {"[a:#1=[] b:#1]", false, "[a:$1[] b:$1]"},
        {"[a:[] b:[c:[]] d:x]", true, "[d:x]"},
        {"[a:[] b:[c:[]] d:x]", false, "[a:[] b:[c:[]] d:x]"},
        {"[tense:past cat:S agr:!sg]", false, "[cat:S agr:sg tense:past]"},
        {"[a:FAIL(sg / pl)]", false, "[a:FAIL(sg / pl)]"},
    };
    for (const auto& c : aCases) {
        SCOPED_TRACE(c.pszText);
        // Set anew for each case, so that trimming does not carry over from the one before.
        settings_.uFeatureDisplay = TREL_FEAT_DISPLAY_ON | (c.bTrim ? TREL_FEAT_DISPLAY_TRIM : 0);
        EXPECT_EQ(dump(layoutFeature(F(c.pszText), settings_)), c.pszLayout);
    }
    // A null feature has a layout kind of its own rather than being an error.
    EXPECT_EQ(dump(layoutFeature(nullptr, settings_)), "NULL");
}

TEST_F(LayoutTest, CutBeyondTheNestingBound) {
    TrelFeature* pTop = newEmptyFeature();
    TrelFeature* pNode = pTop;
    // Builds one chain through label a, longer than the bound. With a bound of 1000 there would be
    // 1006 complex nodes: the top, 1005 steps below it, the last of which holds c.
    for (int i = 0; i < iMaxFeatureDepth_g + 5; ++i) pNode = addPathStep(pNode, "a");
    addComplexEntry(pNode, newComplexEntry("c", F("y")));
    const FeatureLayout* pLayout = nullptr;
    FeatureLayout layout = layoutFeature(pTop, settings_);
    int iDepth = 0;
    // Following the first label is enough, since each node of the chain has just one. The loop
    // stops at the first layout that is not complex, having counted one level for each complex
    // layout passed, so the count must equal the bound exactly.
    for (pLayout = &layout; pLayout->eKind == FeatureLayout::kCOMPLEX; pLayout = &pLayout->aLabels[0].value)
        ++iDepth;
    EXPECT_EQ(pLayout->eKind, FeatureLayout::kCUT);
    EXPECT_EQ(iDepth, iMaxFeatureDepth_g);
    EXPECT_TRUE(featureDepthExceeded());
    // The flag is not part of the fixture and LayoutTest does not reset it in SetUp, so it would
    // stay raised for later tests in the same process.
    clearFeatureDepthExceeded();
}

}  // namespace
}  // namespace trelvo::test
