// The analysis data file: defaults, limits, test lists, pairs and the
// messages of each field.
#include <gtest/gtest.h>

#include "zandor_test_util.h"

namespace trelvo::testing {
namespace {

using AnalysisData = ZandorFixture;

// With only \ca given, the prefix and infix maxima stay 0, so those two lists get no tests at all,
// while the suffix maximum of 100 and the root maximum of 1 bring in the two default successor
// tests.
TEST_F(AnalysisData, OnlyCategoriesGiveTheDefaultTestLists) {
    ASSERT_EQ(loadData("\\ca N V\n"), 0);
    EXPECT_EQ(testNames(data.prefixTests), "");
    EXPECT_EQ(testNames(data.infixTests), "");
    EXPECT_EQ(testNames(data.rootTests), "SEC_ST PEC_ST");
    EXPECT_EQ(testNames(data.suffixTests), "SEC_ST PEC_ST");
    EXPECT_EQ(testNames(data.finalTests), "MEC_FT MCC_FT");
    EXPECT_EQ(data.iMaxRoots, 1);
    EXPECT_EQ(data.iMaxSuffixes, 100);
    EXPECT_EQ(data.iMaxNulls, 10);
    EXPECT_EQ(messages(), "");
}

// The status is 2 when the file cannot be opened and 1 when the text holds no field. A single
// marker is enough for 0, even with nothing after it. The file name is checked between the loads
// because it must stay empty through the failures and be set by the first load that succeeds.
TEST_F(AnalysisData, OpenAndEmptyFailures) {
    EXPECT_EQ(loadAnalysisData("/nonexistent/ad.ctl", &data), 2);
    EXPECT_EQ(loadData(""), 1);
    EXPECT_EQ(loadData("no markers at all\n"), 1);
    EXPECT_TRUE(data.pszAnalysisDataFile.empty());
    EXPECT_EQ(loadData("\\tc\n"), 0);
    EXPECT_FALSE(data.pszAnalysisDataFile.empty());
}

// ROOTS_ST joins the root tests only when there are compound root pairs and the maximum is above
// 1: \cr N V with \maxr 3 adds it, the same \cr with the default maximum of 1 does not. A root ad
// hoc pair brings in ADHOC_ST, which comes before ROOTS_ST.
TEST_F(AnalysisData, RootLimitAndCompoundRootTest) {
    struct Case {
        const char* pszText;
        int iRoots;
        const char* pszRootTests;
        const char* pszMessages;
    } aCases[] = {
        {"\\maxr 0\n", 1, "SEC_ST PEC_ST", "SETUP ANALYSIS: Must have at least one root\n"},
        {"\\maxr -4\n", 1, "SEC_ST PEC_ST", "SETUP ANALYSIS: Must have at least one root\n"},
        {"\\ca N V\n\\maxr 3\n", 3, "SEC_ST PEC_ST", ""},
        {"\\ca N V\n\\maxr 3\n\\cr N V\n", 3, "SEC_ST PEC_ST ROOTS_ST", ""},
        {"\\ca N V\n\\cr N V\n", 1, "SEC_ST PEC_ST", ""},
        {"\\ca N\n\\maxr 2\n\\rah a b\n\\cr N N\n", 2, "SEC_ST PEC_ST ADHOC_ST ROOTS_ST", ""},
    };
    for (const Case& c : aCases) {
        // Loading adds to what the data already holds, so each case starts from a reset; otherwise
        // the maximum of 3 from the fourth case would still stand in the fifth, which expects 1.
        resetZandorData(&data);
        ASSERT_EQ(loadData(c.pszText), 0) << c.pszText;
        EXPECT_EQ(data.iMaxRoots, c.iRoots) << c.pszText;
        EXPECT_EQ(testNames(data.rootTests), c.pszRootTests) << c.pszText;
        EXPECT_EQ(messages(), c.pszMessages) << c.pszText;
    }
}

// Negative maxima are raised to zero with one message each. The closing \maxp x gives no fifth
// message and leaves the prefix maximum at 0.
TEST_F(AnalysisData, LimitsAndTheirMessages) {
    ASSERT_EQ(loadData("\\maxp -1\n\\maxi -2\n\\maxs -3\n\\maxnull -4\n\\maxp x\n"), 0);
    EXPECT_EQ(data.iMaxPrefixes, 0);
    EXPECT_EQ(data.iMaxInfixes, 0);
    EXPECT_EQ(data.iMaxSuffixes, 0);
    EXPECT_EQ(data.iMaxNulls, 0);
    EXPECT_EQ(messages(),
              "SETUP ANALYSIS: Cannot have fewer than zero prefixes - assuming zero\n"
              "SETUP ANALYSIS: Cannot have fewer than zero infixes - assuming zero\n"
              "SETUP ANALYSIS: Cannot have fewer than zero suffixes - assuming zero\n"
              "SETUP ANALYSIS: Cannot have fewer than zero nulls - assuming zero\n");
    // With every affix maximum 0 only the root and final lists have tests.
    EXPECT_EQ(testNames(data.suffixTests), "");
    resetZandorData(&data);
    // A leading plus sign is accepted, and 99999999999, too large for an int, ends as INT_MAX
    // instead of wrapping. Prefix and infix maxima above zero are what give those lists their
    // default tests.
    ASSERT_EQ(loadData("\\maxp +2\n\\maxi 1\n\\maxs 99999999999\n"), 0);
    EXPECT_EQ(data.iMaxPrefixes, 2);
    EXPECT_EQ(data.iMaxInfixes, 1);
    EXPECT_EQ(data.iMaxSuffixes, INT_MAX);
    EXPECT_EQ(testNames(data.prefixTests), "SEC_ST PEC_ST");
    EXPECT_EQ(testNames(data.infixTests), "SEC_ST PEC_ST");
}

// Tests named in the data come first, in line order, and the defaults not yet named follow. So \rt
// SEC_ST then R1 gives SEC_ST R1 PEC_ST, with SEC_ST not repeated, and \ft MCC_FT puts that test
// ahead of MEC_FT.
TEST_F(AnalysisData, TestLinesOrderReuseAndErrors) {
    ASSERT_EQ(loadData("\\maxp 1\n"
                       "\\pt T1 current morphname is a\n"
                       "\\pt T1\n"            // prefix tests search no earlier list
                       "\\pt T1 again\n"      // already defined in this list
                       "\\rt SEC_ST\n"
                       "\\rt R1 left type is prefix\n"
                       "\\st T1\n"
                       "\\st NOPE\n"
                       "\\ft\n"
                       "\\ft MCC_FT\n"
                       "\\ft SEC_ST\n"),      // not a final built-in: a user test alone
              0);
    EXPECT_EQ(testNames(data.prefixTests), "T1 SEC_ST PEC_ST");
    EXPECT_EQ(testNames(data.rootTests), "SEC_ST R1 PEC_ST");
    EXPECT_EQ(testNames(data.suffixTests), "T1 SEC_ST PEC_ST");
    EXPECT_EQ(testNames(data.finalTests), "MCC_FT MEC_FT");
    ASSERT_NE(data.prefixTests[0].pTest, nullptr);
    // \st T1 carries no definition, so the name is looked up in the earlier lists and the suffix
    // entry points at the same test object as the prefix entry. The use count is 2, one per list;
    // the two rejected \pt T1 lines add nothing to it.
    EXPECT_EQ(data.prefixTests[0].pTest, data.suffixTests[0].pTest);
    EXPECT_EQ(data.prefixTests[0].pTest->uiUses, 2u);
    EXPECT_EQ(data.prefixTests[0].pTest->pszSource, "T1 current morphname is a");
    // A built-in test has no test object and is known by its kind alone, so code walking a list
    // must allow for a null pTest.
    EXPECT_EQ(data.rootTests[0].pTest, nullptr);
    EXPECT_EQ(data.rootTests[0].eTestKind, SEC_ST);
    EXPECT_EQ(messages(),
              "PREFIX TEST: T1 not defined\n"
              "PREFIX TEST: T1 already defined\n"
              "SUFFIX TEST: NOPE not defined\n"
              "FINAL TEST: Empty definition\n"
              "FINAL TEST: SEC_ST not defined\n");
    // The shared test is freed once (the sanitizer build would see twice).
    resetZandorData(&data);
    EXPECT_TRUE(data.prefixTests.empty());
}

// Category mode is 0 when unset, 1 for suffix and 2 for prefix; case is ignored and s alone will
// do. Rejected delimiters leave the pair < > in place. In \cat s followed by \cat x m, the bad x
// is reported and the mode stays 1, yet the m still turns on the per-morpheme flag.
TEST_F(AnalysisData, RootDelimitersCategoryModeAndCheckSet) {
    struct Case {
        const char* pszText;
        char cOpen, cClose;
        int eMode, bPerMorpheme;
        const char* pszMessages;
    } aCases[] = {
        {"\\rd {}\n", '{', '}', 0, 0, ""},
        {"\\rd  ( ) \n", '(', ')', 0, 0, ""},
        {"\\rd ((\n", '<', '>', 0, 0, "The root delimiters must be different!\n"},
        {"\\rd x\n", '<', '>', 0, 0, "Invalid root delimiter field\n"},
        {"\\cat Suffix\n", '<', '>', 1, 0, ""},
        {"\\cat prefix Morpheme\n", '<', '>', 2, 1, ""},
        {"\\cat s\n\\cat x m\n", '<', '>', 1, 1,
         "SETUP ANALYSIS: \\cat must be followed by prefix or suffix\n"},
        {"\\cat\n", '<', '>', 0, 0, "SETUP ANALYSIS: \\cat must be followed by prefix or suffix\n"},
        {"\\tc anything\n\\zz unknown marker\n", '<', '>', 0, 0, ""},
    };
    for (const Case& c : aCases) {
        resetZandorData(&data);
        ASSERT_EQ(loadData(c.pszText), 0) << c.pszText;
        EXPECT_EQ(data.cRootOpen, c.cOpen) << c.pszText;
        EXPECT_EQ(data.cRootClose, c.cClose) << c.pszText;
        EXPECT_EQ(data.eCategoryMode, c.eMode) << c.pszText;
        EXPECT_EQ(data.bCategoryPerMorpheme, c.bPerMorpheme) << c.pszText;
        EXPECT_EQ(messages(), c.pszMessages) << c.pszText;
    }
    resetZandorData(&data);
    ASSERT_EQ(loadData("\\strcheck  abc def \n\\dicdecap\n"), 0);
    // Blanks around the \strcheck value are trimmed, but the one inside it is kept as part of the
    // set.
    EXPECT_EQ(data.pszValidCharacters, "abc def");
    EXPECT_EQ(data.bDecapitalizeDictionary, 1);
}

TEST_F(AnalysisData, AdHocAndCompoundRootPairs) {
    ASSERT_EQ(loadData("\\ca N V\n"
                       "\\pah\n\\sah one\n\\iah a b c\n\\rah x y\n"
                       "\\cr\n\\cr N\n\\cr N V Adj\n\\cr N Q\n\\cr V N\n"),
              0);
    // This has to be an ASSERT, since the next line indexes the first pair. Of a b c the third
    // name is dropped with a message and the pair a b is still stored.
    ASSERT_EQ(data.infixAdHocPairs.size(), 1u);
    EXPECT_EQ(data.infixAdHocPairs[0].pszSecond, "b");
    EXPECT_EQ(data.rootAdHocPairs.size(), 1u);
    EXPECT_TRUE(data.prefixAdHocPairs.empty());
    // Each pair is two bytes, the categories' numbers counted from 1 in \ca order: N is 1 and V is
    // 2, so N V gives 01 02 and V N gives 02 01. The empty, single and N Q lines add no bytes. The
    // extra Adj is ignored before any lookup, so only Q is reported as undefined.
    EXPECT_EQ(data.pszCompoundRootPairs, std::string("\x01\x02\x02\x01"));
    EXPECT_EQ(messages(),
              "AD HOC PAIR: Empty prefix ad hoc pair\n"
              "AD HOC PAIR: Missing morphname in suffix ad hoc pair\n"
              "AD HOC PAIR: Too many morphnames in infix ad hoc pair - ignoring extra\n"
              "COMPOUND ROOT PAIR: Empty category pair\n"
              "COMPOUND ROOT PAIR: Missing category\n"
              "COMPOUND ROOT PAIR: Too many categories - ignoring extra\n"
              "COMPOUND ROOT PAIR: Undefined category Q\n");
}

// The accepted range ends at 65535; 65536 and a twenty-digit number both leave the default of 255.
// Lowering 300 to 200 is refused and keeps 300. Setting the maximum after \ap draws a message, but
// the new value of 300 is still taken.
TEST_F(AnalysisData, PropertiesMaximum) {
    struct Case {
        const char* pszText;
        unsigned uiMax;
        const char* pszMessages;
    } aCases[] = {
        {"\\maxprops 300\n", 300, ""},
        {"\\ap a\n\\maxprops 300\n", 300,
         "\nSETUP ANALYSIS: Must define maximum number before defining any properties\n"},
        {"\\maxprops 65536\n", 255, "SETUP ANALYSIS: Cannot have more than 65535 properties\n"},
        {"\\maxprops 99999999999999999999\n", 255,
         "SETUP ANALYSIS: Cannot have more than 65535 properties\n"},
        {"\\maxprops 300\n\\maxprops 200\n", 300,
         "SETUP ANALYSIS: Cannot decrease the number of properties from 300\n"},
        {"\\maxprops 65535\n", 65535, ""},
    };
    for (const Case& c : aCases) {
        resetZandorData(&data);
        ASSERT_EQ(loadData(c.pszText), 0) << c.pszText;
        EXPECT_EQ(data.uiMaxProperties, c.uiMax) << c.pszText;
        EXPECT_EQ(messages(), c.pszMessages) << c.pszText;
    }
}

TEST_F(AnalysisData, ResetRestoresEveryDefault) {
    ASSERT_EQ(loadData("\\ca N\n\\rd []\n\\maxp 3\n\\maxr 2\n\\maxs 1\n\\maxnull 2\n\\dicdecap\n"
                       "\\strcheck ab\n\\ap p\n\\mcl M a\n\\pcl P .\n\\scl V a e\n"),
              0);
    // The comment character is set by hand, after the load, so that the reset has a changed value
    // to restore and the data above is still read with the default one.
    data.cCommentChar = ';';
    resetZandorData(&data);
    EXPECT_EQ(data.cCommentChar, '|');
    EXPECT_EQ(data.cRootOpen, '<');
    EXPECT_EQ(data.cRootClose, '>');
    EXPECT_EQ(data.iMaxPrefixes, 0);
    EXPECT_EQ(data.iMaxInfixes, 0);
    EXPECT_EQ(data.iMaxRoots, 1);
    EXPECT_EQ(data.iMaxSuffixes, 100);
    EXPECT_EQ(data.iMaxNulls, 10);
    EXPECT_EQ(data.bDecapitalizeDictionary, 0);
    EXPECT_EQ(data.uiIndexDepth, 2u);
    EXPECT_EQ(data.uiMorphnameWarnLength, 15u);
    EXPECT_EQ(data.uiOutputFlags, 0x04);
    EXPECT_TRUE(data.categories.empty());
    EXPECT_TRUE(data.properties.empty());
    EXPECT_EQ(data.pStringClasses, nullptr);
    EXPECT_TRUE(data.pszAnalysisDataFile.empty());
    EXPECT_NE(data.pMessageStream, nullptr);  // the shell's stream stays
}

TEST_F(AnalysisData, CommentCharacterCutsLines) {
    data.cCommentChar = ';';
    ASSERT_EQ(loadData("\\ca N V ; Adj\n\\maxp 2 ; comment\n"), 0);
    // The count shows the cut: without it, the words after V would be read as further categories.
    // The character must be set before loading, as lines are cut while they are read.
    EXPECT_EQ(data.categories.size(), 2u);
    EXPECT_EQ(data.iMaxPrefixes, 2);
}

}  // namespace
}  // namespace trelvo::testing
