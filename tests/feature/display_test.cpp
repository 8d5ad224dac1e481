// Feature display: the full and flat forms byte for byte, coreference tags,
// trimming, label order and wrapping.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "feature/display.h"
#include "feature/feature.h"
#include "feature/pool.h"
#include "feature/symbol.h"
#include "feature_test_util.h"
#include "support/capture.h"
#include "support/memory.h"
#include "support/settings.h"

namespace trelvo {

// Stand-ins for the grammar layer's parameter functions: a fake grammar
// (only its address is used) with a chosen category label and attribute
// order; every other grammar answers as the fallbacks do.
namespace test {
struct FakeGrammar {
    const char* pszCategoryFeature = nullptr;
    StringList* pAttributeOrder = nullptr;
};
FakeGrammar fakeGrammar_m;
TrelGrammar* const pFakeGrammar_m = reinterpret_cast<TrelGrammar*>(&fakeGrammar_m);
}  // namespace test

const char* getGrammarCategoryFeature(const TrelGrammar* pGrammar) {
    if (pGrammar == test::pFakeGrammar_m && test::fakeGrammar_m.pszCategoryFeature)
        return test::fakeGrammar_m.pszCategoryFeature;
    return internSymbol("cat");
}

const StringList* getGrammarAttributeOrder(const TrelGrammar* pGrammar) {
    return pGrammar == test::pFakeGrammar_m ? test::fakeGrammar_m.pAttributeOrder : nullptr;
}

namespace test {
namespace {

using testing::readWholeFile;

class DisplayTest : public PooledTest {
protected:
    void SetUp() override {
        PooledTest::SetUp();
        fakeGrammar_m = FakeGrammar{};
        settings_.uFeatureDisplay = TREL_FEAT_DISPLAY_ON;
    }
    void TearDown() override {
        setFeatureOutputFile(nullptr);
        PooledTest::TearDown();
    }

    std::string show(TrelFeature* pFeature, int iMargin = 0) {
        FILE* pOut = std::tmpfile();
        setFeatureOutputFile(pOut);
        showFeature(pFeature, iMargin, settings_);
        setFeatureOutputFile(nullptr);
        std::string s = readWholeFile(pOut);
        std::fclose(pOut);
        return s;
    }
    std::string full(const char* pszText, bool bTrim = false, int iMargin = 0) {
        settings_.uFeatureDisplay = TREL_FEAT_DISPLAY_ON | (bTrim ? TREL_FEAT_DISPLAY_TRIM : 0);
        return show(F(pszText), iMargin);
    }
    std::string flat(const char* pszText, bool bTrim = false) {
        settings_.uFeatureDisplay =
            TREL_FEAT_DISPLAY_ON | TREL_FEAT_DISPLAY_FLAT | (bTrim ? TREL_FEAT_DISPLAY_TRIM : 0);
        return show(F(pszText));
    }

    TrelSettings settings_;
};

TEST_F(DisplayTest, TheTwoFormsOfOneStructure) {
    // Stored in another order: the display sorts, category label first.
    const char* pszText = "[head:[tense:past agr:[per:3 num:sg]] cat:S]";
    EXPECT_EQ(full(pszText),
              "[ cat:   S\n"
              "  head:    [ agr:     [ num:   sg\n"
              "                        per:   3 ]\n"
              "             tense: past ] ]\n");
    EXPECT_EQ(flat(pszText), "[ cat:S head:[ agr:[ num:sg per:3 ] tense:past ] ] \n");
}

struct FormCase {
    const char* pszText;
    bool bTrim;
    const char* pszFull;
    const char* pszFlat;
};

TEST_F(DisplayTest, FormsTable) {
    const FormCase aCases[] = {
        // A complex node reached twice: tag and structure, then the tag alone.
        {"[a:#1=[b:x] c:#1]", false, "[ a:     $1[ b:     x ]\n  c:     $1 ]\n", "[ a:$1[ b:x ] c:$1 ] \n"},
        // Two shared nodes: the one entered later gets tag 1.
        {"[a:#1=[x:1] b:#1 c:#2=[y:2] d:#2]", false,
         "[ a:     $2[ x:     1 ]\n  b:     $2\n  c:     $1[ y:     2 ]\n  d:     $1 ]\n",
         "[ a:$2[ x:1 ] b:$2 c:$1[ y:2 ] d:$1 ] \n"},
        // Shared atoms print as plain atoms.
        {"[a:#1=x b:#1]", false, "[ a:     x\n  b:     x ]\n", "[ a:x b:x ] \n"},
        // A cycle through the top.
        {"#1=[a:#1]", false, "$1[ a:     $1 ]\n", "$1[ a:$1 ] \n"},
        // Shared empty node.
        {"[a:#1=[] b:#1]", false, "[ a:     $1[]\n  b:     $1 ]\n", "[ a:$1[] b:$1 ] \n"},
        // Trimming.
        {"[a:[] b:[c:[]] d:x]", true, "[ d:     x ]\n", "[ d:x ] \n"},
        {"[a:[] b:[c:[]] d:x]", false, "[ a:       []\n  b:       [ c:       [] ]\n  d:     x ]\n",
         "[ a:[] b:[ c:[] ] d:x ] \n"},
        {"[a:[b:[] c:y]]", true, "[ a:       [ c:     y ] ]\n", "[ a:[ c:y ] ] \n"},
        {"[]", false, "[]\n", "[] \n"},
        {"[]", true, "[  ]\n", "\n"},
        // Defaults print as atoms; failures with their text.
        {"[a:!x]", false, "[ a:     x ]\n", "[ a:x ] \n"},
        // (the flat failure text has no blank of its own after it)
        {"[a:FAIL(sg / pl) b:y]", false, "[ a:     FAIL sg / pl\n  b:     y ]\n", "[ a:FAIL sg / plb:y ] \n"},
        // A shared failure (a clashing atom overwritten in place) shows at
        // every place, without a tag, like a shared atom.
        {"[a:#1=FAIL(sg / pl) b:#1]", false, "[ a:     FAIL sg / pl\n  b:     FAIL sg / pl ]\n",
         "[ a:FAIL sg / plb:FAIL sg / pl] \n"},
        // Long labels are not padded.
        {"[category:x tense:y]", false, "[ category:x\n  tense: y ]\n", "[ category:x tense:y ] \n"},
        // Byte order, bytes above 127 after ASCII; widths count bytes.
        {"[\xc3\xa9t:1 a:2 Z:3]", false, "[ Z:     3\n  a:     2\n  \xc3\xa9t:   1 ]\n",
         "[ Z:3 a:2 \xc3\xa9t:1 ] \n"},
        {"sg", false, "sg\n", "sg \n"},
    };
    for (const FormCase& c : aCases) {
        SCOPED_TRACE(c.pszText);
        EXPECT_EQ(full(c.pszText, c.bTrim), c.pszFull);
        EXPECT_EQ(flat(c.pszText, c.bTrim), c.pszFlat);
    }
}

TEST_F(DisplayTest, FullFormMargin) {
    EXPECT_EQ(full("[a:x b:[c:y d:z]]", false, 4),
              "[ a:     x\n"
              "      b:       [ c:     y\n"
              "                 d:     z ] ]\n");
}

TEST_F(DisplayTest, LabelsAreSortedInPlace) {
    TrelFeature* pFeature = F("[d:1 cat:N b:2 a:3]");
    settings_.uFeatureDisplay = TREL_FEAT_DISPLAY_ON | TREL_FEAT_DISPLAY_FLAT;
    EXPECT_EQ(show(pFeature), "[ cat:N a:3 b:2 d:1 ] \n");
    EXPECT_EQ(D(pFeature), "[cat:N a:3 b:2 d:1]");
}

TEST_F(DisplayTest, AttributeOrderAndCategoryLabel) {
    settings_.pGrammar = pFakeGrammar_m;
    StringList* pOrder = newFeaturePathNode(internSymbol("head"));
    pOrder->pNext = newFeaturePathNode(internSymbol("cat"));
    fakeGrammar_m.pAttributeOrder = pOrder;
    EXPECT_EQ(flat("[num:z agr:y cat:S head:x]"), "[ head:x cat:S agr:y num:z ] \n");
    // Many labels: the gapped sort ends fully ordered too.
    EXPECT_EQ(flat("[n:1 m:1 l:1 k:1 j:1 i:1 h:1 g:1 f:1 e:1 d:1 c:1 b:1 a:1 cat:1 head:1]"),
              "[ head:1 cat:1 a:1 b:1 c:1 d:1 e:1 f:1 g:1 h:1 i:1 j:1 k:1 l:1 m:1 n:1 ] \n");
    fakeGrammar_m.pAttributeOrder = nullptr;
    fakeGrammar_m.pszCategoryFeature = internSymbol("categ");
    EXPECT_EQ(flat("[cat:1 b:1 categ:N a:2]"), "[ categ:N a:2 b:1 cat:1 ] \n");
}

TEST_F(DisplayTest, FlatFormWrapsBeforeColumn80) {
    EXPECT_EQ(flat("[a5:vvvvvvvvv a6:vvvvvvvvv a7:vvvvvvvvv a8:vvvvvvvvv a9:vvvvvvvvv "
                   "a0:vvvvvvvvv a1:vvvvvvvvv a2:vvvvvvvvv a3:vvvvvvvvv a4:vvvvvvvvv]"),
              "[ a0:vvvvvvvvv a1:vvvvvvvvv a2:vvvvvvvvv a3:vvvvvvvvv a4:vvvvvvvvv a5:\n"
              "          vvvvvvvvv a6:vvvvvvvvv a7:vvvvvvvvv a8:vvvvvvvvv a9:vvvvvvvvv ] \n");
}

TEST_F(DisplayTest, FlatFormFromAColumn) {
    struct {
        int iStart;
        const char* pszExpected;
        int iEnd;
    } aCases[] = {
        {70, "[ a:bb ] ", 79},
        {71, "[ a:bb \n          ] ", 12},  // "] " would reach column 80
        {0, "[ a:bb ] ", 9},
    };
    for (const auto& c : aCases) {
        SCOPED_TRACE(c.iStart);
        FILE* pOut = std::tmpfile();
        EXPECT_EQ(printFeatureFlat(F("[a:bb]"), pOut, c.iStart, settings_), c.iEnd);
        EXPECT_EQ(readWholeFile(pOut), c.pszExpected);
        std::fclose(pOut);
    }
}

TEST_F(DisplayTest, NothingWithoutFeatureOrWithUnificationAndFailuresOff) {
    EXPECT_EQ(show(nullptr), "");
    settings_.bUnification = false;
    settings_.bFailures = false;
    EXPECT_EQ(show(F("[a:x]")), "");
    settings_.bFailures = true;
    EXPECT_EQ(show(F("[a:x]")), "[ a:     x ]\n");
}

TEST_F(DisplayTest, TraceNeverTrims) {
    settings_.uFeatureDisplay = TREL_FEAT_DISPLAY_ON | TREL_FEAT_DISPLAY_TRIM | TREL_FEAT_DISPLAY_FLAT;
    FILE* pLog = std::tmpfile();
    settings_.pLogFile = pLog;
    ::testing::internal::CaptureStdout();
    traceFeature(F("[a:[] d:x]"), 0, false, settings_);
    traceFeature(F("[b:[]]"), 0, true, settings_);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "[ a:[] d:x ] \n");
    EXPECT_EQ(readWholeFile(pLog), "[ a:[] d:x ] \n[ b:[] ] \n");
    std::fclose(pLog);
    settings_.pLogFile = nullptr;
    // The setting itself is left as it was.
    EXPECT_EQ(flat("[a:[] d:x]", true), "[ d:x ] \n");
}

TEST_F(DisplayTest, CoreferenceTableLivesInGenerationThree) {
    long iBefore = getTrelPoolFreeCount(TREL_POOL_DISPLAYED_FEATURE);
    EXPECT_EQ(flat("[a:#1=[b:x] c:#1 d:[e:y]]"), "[ a:$1[ b:x ] c:$1 d:[ e:y ] ] \n");
    EXPECT_EQ(getTrelGarbageGeneration(), 1);
    EXPECT_EQ(getTrelPoolFreeCount(TREL_POOL_DISPLAYED_FEATURE), iBefore + 3);
}

// Structures nested beyond the walk bound: the printers cut them with "..."
// and every node they reach was entered by the coreference scan (no
// PROGRAM BUG line); a shared node first reached beyond the bound is printed
// in full where it is reached within it.
TEST_F(DisplayTest, BeyondTheDepthBound) {
    struct DeepCase {
        const char* pszName;
        bool bShared;          // the innermost node also under "z" at the top
        const char* pszFull;   // text the full form must contain
        const char* pszFlat;   // text the flat form must contain
    };
    const DeepCase aCases[] = {
        {"chain", false, "  ...", "... "},
        {"shared at the bottom", true, "z:     $1[ c:     y ] ]\n", "z:$1[ c:y ] ] \n"},
    };
    for (const DeepCase& c : aCases) {
        SCOPED_TRACE(c.pszName);
        TrelFeature* pTop = newEmptyFeature();
        TrelFeature* pNode = pTop;
        for (int i = 0; i < iMaxFeatureDepth_g + 5; ++i) pNode = addPathStep(pNode, "a");
        addComplexEntry(pNode, newComplexEntry("c", F("y")));
        if (c.bShared) addComplexEntry(pTop, newComplexEntry("z", pNode));
        ::testing::internal::CaptureStderr();
        std::string sFull = show(pTop);
        settings_.uFeatureDisplay = TREL_FEAT_DISPLAY_ON | TREL_FEAT_DISPLAY_FLAT;
        std::string sFlat = show(pTop);
        settings_.uFeatureDisplay = TREL_FEAT_DISPLAY_ON;
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
        EXPECT_NE(sFull.find(c.pszFull), std::string::npos) << sFull.substr(sFull.size() - 200);
        EXPECT_NE(sFlat.find(c.pszFlat), std::string::npos) << sFlat.substr(sFlat.size() - 200);
        EXPECT_EQ(sFull.find("..."), sFull.rfind("..."));  // cut once, at the bound
        EXPECT_TRUE(featureDepthExceeded());
        clearFeatureDepthExceeded();
    }
}

TEST_F(DisplayTest, ProgramBugLinesForNodesNotInTheTable) {
    TrelFeature* pEmpty = F("[]");
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(getTrelFeatureCoreference(pEmpty), 0);
    EXPECT_EQ(repeatedTrelFeatureCoreference(pEmpty), 0);
    EXPECT_EQ(getTrelFeatureCoreference(F("x")), 0);  // atoms are never in it
    EXPECT_EQ(repeatedTrelFeatureCoreference(F("!x")), 0);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "PROGRAM BUG: x not found in getTrelFeatureCoreference() check\n"
              "PROGRAM BUG: x not found in repeatedTrelFeatureCoreference() check\n");
}

}  // namespace
}  // namespace test
}  // namespace trelvo
