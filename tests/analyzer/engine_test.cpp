// The analysis engine on small unified dictionaries: the searches, the
// limits, the tests that reject candidates and the result strings.
#include <gtest/gtest.h>

#include "analyzer/engine.h"
#include "zandor_test_util.h"

namespace trelvo::testing {
namespace {

constexpr const char* pszCodes_m =
    "\\unified \\w\n\\ch \"\\w\" \"A\"\n\\ch \"\\a\" \"A\"\n\\ch \"\\t\" \"T\"\n\\ch \"\\m\" \"M\"\n"
    "\\ch \"\\c\" \"C\"\n\\ch \"\\f\" \"F\"\n\\ch \"\\o\" \"O\"\n\\ch \"\\l\" \"L\"\n\\ch \"\\z\" \"Z\"\n";

class Engine : public ZandorFixture {
protected:
    // Loads the data and the dictionary; false (with the messages) when either fails.
    void load(const std::string& analysisData, const std::string& dictionary) {
        resetZandorData(&data);
        ASSERT_EQ(loadData(analysisData), 0);
        ASSERT_EQ(loadCodes(pszCodes_m), 0);
        ASSERT_GE(loadDict(dictionary, UNIFIED), 0);
        std::string text = messages();
        ASSERT_EQ(text, "") << analysisData << dictionary;
    }

    // Every analysis of the forms in the order found: analysis, then
    // " | category" and " | features" when they are built.
    std::vector<std::string> analyse(std::vector<std::string_view> forms, ZandorWordInfo info = {}) {
        std::vector<ZandorAnalysis> results;
        unsigned uiCount = analyzeZandorForms(forms, info, data, &results);
        EXPECT_EQ(uiCount, results.size());
        std::vector<std::string> texts;
        for (const ZandorAnalysis& result : results) {
            std::string text = result.analysis;
            if (data.eCategoryMode != 0) text += " | " + result.category;
            if (data.uiOutputFlags & 0x08) text += " | " + result.features;
            texts.push_back(text);
        }
        return texts;
    }
    std::vector<std::string> analyse(std::string_view form) { return analyse(std::vector<std::string_view>{form}); }
};

using Texts = std::vector<std::string>;

TEST_F(Engine, DefaultMaximaOneRootPerCategory) {
    load("\\ca N V\n", "\\w walk\n\\c N V\n");
    EXPECT_EQ(analyse("walk"), (Texts{"< N walk >", "< V walk >"}));
    EXPECT_EQ(analyse("walks"), Texts{});
    EXPECT_EQ(analyse(""), Texts{});
}

TEST_F(Engine, SearchesAndLimits) {
    struct Case {
        const char* pszData;
        const char* pszDictionary;
        const char* pszWord;
        Texts expected;
    } aCases[] = {
        // longer candidates first; a null suffix gives a second, different analysis
        {"\\ca N\n\\maxs 1\n", "\\w dog\n\\c N\n\n\\w 0\n\\t suffix\n\\m SG\n\\c N/N\n", "dog",
         {"< N dog > SG", "< N dog >"}},
        // without a test, null suffixes repeat up to the null limit
        {"\\ca N\n\\maxnull 3\n", "\\w dog\n\\c N\n\n\\w 0\n\\t suffix\n\\m SG\n\\c N/N\n", "dog",
         {"< N dog > SG SG SG", "< N dog > SG SG", "< N dog > SG", "< N dog >"}},
        // the same suffix twice in the dictionary: equal strings are dropped
        {"\\ca N\n", "\\w dog\n\\c N\n\n\\w s\n\\t suffix\n\\m PL\n\\c N/N\n\n\\w s\n\\t suffix\n\\m PL\n\\c N/N\n",
         "dogs", {"< N dog > PL"}},
        // equal lengths in load order
        {"\\ca N V\n", "\\w do\n\\c V\n\n\\w do\n\\m dough\n\\c N\n", "do", {"< V do >", "< N dough >"}},
        // compounds only with a compound root pair of their categories
        {"\\ca N V\n\\maxr 2\n\\cr N N\n", "\\w dog\n\\c N\n\n\\w cat\n\\c N V\n", "dogcat",
         {"< N dog N cat >"}},
        {"\\ca N V\n\\maxr 2\n\\cr V N\n", "\\w dog\n\\c N\n\n\\w cat\n\\c N\n", "dogcat", {}},
        // without any pair there is no ROOTS_ST: every compound stands
        {"\\ca N V\n\\maxr 2\n", "\\w dog\n\\c N\n\n\\w cat\n\\c V\n", "dogcat", {"< N dog V cat >"}},
        // a word of prefixes only, or with text left over, has no analysis
        {"\\ca V\n\\maxp 2\n", "\\w re\n\\t prefix\n\\m RE\n\\c V/V\n\n\\w do\n\\c V\n", "rere", {}},
        {"\\ca V\n\\maxp 2\n", "\\w re\n\\t prefix\n\\m RE\n\\c V/V\n\n\\w do\n\\c V\n", "redo",
         {"RE < V do >"}},
        {"\\ca V\n\\maxp 2\n", "\\w re\n\\t prefix\n\\m RE\n\\c V/V\n\n\\w do\n\\c V\n", "redox", {}},
        // null morphemes stop at the limit
        {"\\ca N\n\\maxnull 1\n\\maxs 3\n",
         "\\w dog\n\\c N\n\n\\w 0\n\\t suffix\n\\m A\n\\c N/N\n\n\\w 0\n\\t suffix\n\\m B\n\\c N/N\n", "dog",
         {"< N dog > A", "< N dog > B", "< N dog >"}},
        {"\\ca N\n\\maxnull 0\n", "\\w dog\n\\c N\n\n\\w 0\n\\t suffix\n\\m A\n\\c N/N\n", "dog",
         {"< N dog >"}},
        // a starred root keeps its star in the analysis; delimiters from \rd
        {"\\ca N\n\\rd []\n", "\\w dog\n\\m *dog\n\\c N\n", "dog", {"[ N *dog ]"}},
        // an infix is taken out of its host and stands in front of it
        {"\\ca V\n\\maxi 1\n\\scl cons s t l\n",
         "\\w sulat\n\\c V\n\n\\w um\n\\t infix\n\\m UM\n\\c V/V\n\\l root / # [cons] _\n", "sumulat",
         {"UM < V sulat >"}},
        {"\\ca V\n\\maxi 1\n\\scl cons s t l\n",
         "\\w ulat\n\\c V\n\n\\w um\n\\t infix\n\\m UM\n\\c V/V\n\\l root / # [cons] _\n", "umulat", {}},
    };
    for (const Case& c : aCases) {
        load(c.pszData, c.pszDictionary);
        EXPECT_EQ(analyse(c.pszWord), c.expected) << c.pszData << c.pszDictionary << c.pszWord;
    }
}

// A sequence holds at most uiMaxZandorMorphemes_g morphemes, however high
// the maxima: the search recurses once per morpheme, and a long word of
// one-letter suffixes would otherwise run the stack out.
TEST_F(Engine, MorphemeBoundKeepsTheSearchOffTheStackEdge) {
    load("\\ca N\n\\maxs 10000000\n", "\\w b\n\\c N\n\n\\w a\n\\t suffix\n\\m A\n\\c N/N\n");
    std::string atBound = "b" + std::string(uiMaxZandorMorphemes_g - 1, 'a');
    EXPECT_EQ(analyse(atBound).size(), 1u);
    EXPECT_EQ(messages(), "");
    std::string past = "b" + std::string(300000, 'a');
    EXPECT_EQ(analyse(past), Texts{});
    EXPECT_EQ(messages(), "ANALYSIS: b" + std::string(59, 'a') +
                              "... needs more than 1000 morphemes - longer analyses were not tried\n");
}

TEST_F(Engine, TestsRejectCandidates) {
    constexpr const char* pszDictionary =
        "\\w re\n\\t prefix\n\\m RE\n\\c V/V\n\n\\w un\n\\t prefix\n\\m UN\n\\c V/V\n\n"
        "\\w do\n\\c V\n\n\\w s\n\\t suffix\n\\m PL\n\\c V/V\n\n\\w ed\n\\t suffix\n\\m PAST\n\\c V/V\n";
    struct Case {
        const char* pszData;
        const char* pszWord;
        Texts expected;
    } aCases[] = {
        // a prefix test looking left is never run on a word-initial prefix
        {"\\ca V\n\\maxp 2\n\\pt P1 left morphname is UN\n", "redo", {"RE < V do >"}},
        {"\\ca V\n\\maxp 2\n\\pt P1 left morphname is UN\n", "unredo", {"UN RE < V do >"}},
        {"\\ca V\n\\maxp 2\n\\pt P1 left morphname is UN\n", "reundo", {}},
        // suffix tests run on every suffix
        {"\\ca V\n\\st S1 left type is root\n", "dos", {"< V do > PL"}},
        {"\\ca V\n\\maxs 2\n\\st S1 left type is root\n", "doeds", {}},
        {"\\ca V\n\\maxs 2\n", "doeds", {"< V do > PAST PL"}},
        // a test that looks at the next word is passed over
        {"\\ca V\n\\st S1 next word is nothing\n", "dos", {"< V do > PL"}},
        // ad hoc pairs
        {"\\ca V\n\\maxs 2\n\\sah PAST PL\n", "doeds", {}},
        // final tests see the whole word
        {"\\ca V\n\\maxs 2\n\\ft F1 IF current type is root THEN right morphname is PAST\n", "doeds",
         {"< V do > PAST PL"}},
        {"\\ca V\n\\ft F1 IF current type is root THEN right morphname is PAST\n", "dos", {}},
        {"\\ca V\n\\ft F1 NOT FINAL type is root\n", "do", {}},
        {"\\ca V\n\\maxs 2\n\\mcc PAST +/ _ PL\n", "doed", {}},
        {"\\ca V\n\\maxs 2\n\\mcc PAST +/ _ PL\n", "doeds", {"< V do > PAST PL"}},
        {"\\ca V\n\\maxs 2\n\\mcc PAST PL +/ # _\n", "doeds", {}},
    };
    for (const Case& c : aCases) {
        load(c.pszData, pszDictionary);
        EXPECT_EQ(analyse(c.pszWord), c.expected) << c.pszData << c.pszWord;
    }
}

TEST_F(Engine, AllomorphEnvironmentsInTheBuiltInTests) {
    constexpr const char* pszData = "\\ca N\n\\maxs 1\n\\scl sib s x\n\\pcl quote '\n";
    load(pszData,
         "\\w box\n\\c N\n\n\\w cat\n\\c N\n\n"
         "\\w s / ~[sib] _\n\\a es / [sib] _\n\\t suffix\n\\m PL\n\\c N/N\n\n"
         "\\w 0 +/ N ~_\n\\t suffix\n\\m SG\n\\c N/N\n");
    EXPECT_EQ(analyse("boxes"), Texts{"< N box > PL"});
    EXPECT_EQ(analyse("boxs"), Texts{});
    EXPECT_EQ(analyse("cats"), Texts{"< N cat > PL"});
    EXPECT_EQ(analyse("cat"), (Texts{"< N cat > SG", "< N cat >"}));
    // a string constraint that reaches into the next word passes the test unchecked
    load(pszData, "\\w cat\n\\c N\n\n\\w s / _ # x\n\\t suffix\n\\m PL\n\\c N/N\n");
    EXPECT_EQ(analyse("cats"), Texts{"< N cat > PL"});
    load(pszData, "\\w cat ./ [quote] _\n\\c N\n");
    ZandorWordInfo quoted;
    quoted.format = "'";
    EXPECT_EQ(analyse({"cat"}, quoted), Texts{"< N cat >"});
    EXPECT_EQ(analyse("cat"), Texts{});
}

TEST_F(Engine, CategoryModesAndFeatures) {
    constexpr const char* pszDictionary =
        "\\w re\n\\t prefix\n\\m RE\n\\c V/Adj\n\\f again\n\n\\w do\n\\c V\n\n"
        "\\w s\n\\t suffix\n\\m PL\n\\c V/N\n\\f plural\n";
    struct Case {
        const char* pszMode;
        const char* pszWord;
        Texts expected;
    } aCases[] = {
        {"\\cat prefix\n", "redos", {"RE < V do > PL | Adj | again==plural"}},
        {"\\cat suffix\n", "redos", {"RE < V do > PL | N | again==plural"}},
        {"\\cat suffix\n", "redo", {"RE < V do > | Adj | again="}},
        {"\\cat suffix\n", "do", {"< V do > | V | "}},
        {"\\cat prefix\n", "dos", {"< V do > PL | N | =plural"}},
    };
    for (const Case& c : aCases) {
        load(std::string("\\ca V N Adj\n\\maxp 1\n") + c.pszMode, pszDictionary);
        data.uiOutputFlags = 0x08;
        EXPECT_EQ(analyse(c.pszWord), c.expected) << c.pszMode << c.pszWord;
    }
}

TEST_F(Engine, AnalysesOfEarlierFormsAreNotRepeated) {
    load("\\ca N\n\\maxs 1\n", "\\w dog\n\\c N\n\n\\w 0\n\\t suffix\n\\m SG\n\\c N/N\n");
    EXPECT_EQ(analyse({"dog", "dog", "cat"}), (Texts{"< N dog > SG", "< N dog >"}));
}

}  // namespace
}  // namespace trelvo::testing
