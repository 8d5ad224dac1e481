// The chart's bounds on one sentence: each abandons the sentence with its
// message, and the next sentence parses as usual.  The bounds are lowered
// here so that a small chart meets them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "parser/chart.h"
#include "parser_fixture.h"

namespace trelvo::test {
namespace {

// Puts a lowered bound back however the test ends.
template <class T>
struct Lowered {
    T& value;
    T saved;
    Lowered(T& v, T lowered) : value(v), saved(v) { value = lowered; }
    ~Lowered() { value = saved; }
};

class ChartBoundsTest : public ParserTest {
protected:
    // The sentence's messages, and whether it parsed.
    std::string parseCapturing(TrelWord* pWords, bool* pbParsed) {
        testing::internal::CaptureStderr();
        *pbParsed = parse(pWords) != nullptr;
        return testing::internal::GetCapturedStderr();
    }
    TrelWord* repeated(const char* pszCategory, int iCount, const char* pszLast = nullptr) {
        std::vector<std::pair<const char*, const char*>> aWords;
        for (int i = 0; i < iCount; ++i) aWords.emplace_back("w", pszCategory);
        if (pszLast != nullptr) aWords.emplace_back("end", pszLast);
        return wordList(aWords);
    }
    TrelWord* wordList(const std::vector<std::pair<const char*, const char*>>& aWords) {
        std::vector<TestWord> aTest;
        for (const auto& [pszText, pszCategory] : aWords) aTest.push_back({pszText, {{pszCategory, "[]"}}});
        return sentence(aTest);
    }
};

struct BoundCase {
    const char* pszName;
    void (*lower)();       // lowers the bound (the test puts it back)
    const char* pszRules;  // rules separated by ';'
    int iWords;
    const char* pszLast;   // category of a last word, or null
    const char* pszMessage;
};

const BoundCase aBoundCases_m[] = {
    // Every bracketing of a row of N: the edges grow without bound.
    {"Edges", [] { ulMaxChartEdges_g = 200; }, "S -> S_1 S_2;S -> N", 12, nullptr,
     "ERROR 528:\n    More than 200 edges in the parse chart while adding word number "},
    // Few edges, but each one's structure holds the whole rest of the row.
    {"FeatureNodes", [] { lMaxChartFeatureNodes_g = 2000; }, "S -> N S_1: <S next> = <S_1>;S -> N", 40, nullptr,
     "ERROR 549:\n    More than 2000 feature structure nodes in the parse chart while adding word number "},
    // The last word completes every S of the row, one inside the other.
    {"Nesting", [] { iMaxChartNesting_g = 30; }, "S -> N S_1;S -> P", 40, "P",
     "ERROR 520:\n    More than 30 edges completed one inside another while adding word number 41 of 41;\n"
     "    the sentence is abandoned\n"},
};

class ChartBoundCaseTest : public ChartBoundsTest, public ::testing::WithParamInterface<BoundCase> {};

TEST_P(ChartBoundCaseTest, AbandonsTheSentenceThenParsesTheNext) {
    const BoundCase& c = GetParam();
    Lowered<unsigned long> edges(ulMaxChartEdges_g, ulMaxChartEdges_g);
    Lowered<long> nodes(lMaxChartFeatureNodes_g, lMaxChartFeatureNodes_g);
    Lowered<int> nesting(iMaxChartNesting_g, iMaxChartNesting_g);
    std::string sRules = c.pszRules;
    for (std::size_t uiStart = 0; uiStart <= sRules.size();) {
        std::size_t uiEnd = sRules.find(';', uiStart);
        if (uiEnd == std::string::npos) uiEnd = sRules.size();
        std::string sRule = sRules.substr(uiStart, uiEnd - uiStart);
        std::size_t uiColon = sRule.find(':');
        if (uiColon == std::string::npos)
            rule(sRule.c_str());
        else
            rule(sRule.substr(0, uiColon).c_str(), {sRule.substr(uiColon + 1).c_str()});
        uiStart = uiEnd + 1;
    }
    bool bParsed = false;
    EXPECT_TRUE(parseCapturing(repeated("N", 3, c.pszLast), &bParsed).empty());
    EXPECT_TRUE(bParsed);
    c.lower();
    std::string sErrors = parseCapturing(repeated("N", c.iWords, c.pszLast), &bParsed);
    EXPECT_FALSE(bParsed);
    EXPECT_NE(sErrors.find(c.pszMessage), std::string::npos) << sErrors;
    EXPECT_TRUE(getChartStatistics().bAborted);
    EXPECT_EQ(settings_m.iParseCount, 0);
    // The same bounds, a sentence within them.
    sErrors = parseCapturing(repeated("N", 3, c.pszLast), &bParsed);
    EXPECT_TRUE(sErrors.empty()) << sErrors;
    EXPECT_TRUE(bParsed);
    EXPECT_FALSE(getChartStatistics().bAborted);
}

INSTANTIATE_TEST_SUITE_P(Bounds, ChartBoundCaseTest, ::testing::ValuesIn(aBoundCases_m),
                         [](const ::testing::TestParamInfo<BoundCase>& info) {
                             return std::string(info.param.pszName);
                         });

}  // namespace
}  // namespace trelvo::test
