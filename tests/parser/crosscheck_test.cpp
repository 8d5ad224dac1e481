// The chart's parse counts against a brute-force count of derivation trees
// on small generated grammars (no features, no empty rules, no unary cycles),
// with the top-down filter on and off.
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "parser_fixture.h"

namespace trelvo::test {
namespace {

struct GeneratedRule {
    int iLeft;
    std::vector<int> aRight;
};

const char* const kCategories[] = {"S", "A", "B", "C", "D"};
constexpr int kCategoryCount = 5;
constexpr int kLexicalFirst = 3;  // C and D are the words' categories

// Whether the unary rules form a cycle (the chart would cut it; the count
// below would not end).
bool hasUnaryCycle(const std::vector<GeneratedRule>& aRules) {
    bool aaReach[kCategoryCount][kCategoryCount] = {};
    for (const GeneratedRule& r : aRules)
        if (r.aRight.size() == 1) aaReach[r.iLeft][r.aRight[0]] = true;
    for (int k = 0; k < kCategoryCount; ++k)
        for (int i = 0; i < kCategoryCount; ++i)
            for (int j = 0; j < kCategoryCount; ++j)
                if (aaReach[i][k] && aaReach[k][j]) aaReach[i][j] = true;
    for (int i = 0; i < kCategoryCount; ++i)
        if (aaReach[i][i]) return true;
    return false;
}

// Derivation trees of category iCategory over words [iStart, iEnd).
class TreeCounter {
public:
    TreeCounter(const std::vector<GeneratedRule>& aRules, const std::vector<int>& aWords)
        : aRules_m(aRules), aWords_m(aWords) {}

    long count(int iCategory, int iStart, int iEnd) {
        auto key = std::make_tuple(iCategory, iStart, iEnd);
        auto found = aMemo_m.find(key);
        if (found != aMemo_m.end()) return found->second;
        long lTotal = (iEnd == iStart + 1 && aWords_m[iStart] == iCategory) ? 1 : 0;
        for (const GeneratedRule& r : aRules_m)
            if (r.iLeft == iCategory) lTotal += sequences(r.aRight, 0, iStart, iEnd);
        aMemo_m[key] = lTotal;
        return lTotal;
    }

private:
    // Ways to cover [iStart, iEnd) with aRight[iFrom..], each part non-empty.
    long sequences(const std::vector<int>& aRight, std::size_t uiFrom, int iStart, int iEnd) {
        if (uiFrom == aRight.size()) return iStart == iEnd ? 1 : 0;
        long lTotal = 0;
        // Leave one word for each later constituent.
        const int iLast = iEnd - static_cast<int>(aRight.size() - uiFrom - 1);
        for (int iMiddle = iStart + 1; iMiddle <= iLast; ++iMiddle) {
            long lFirst = count(aRight[uiFrom], iStart, iMiddle);
            if (lFirst != 0) lTotal += lFirst * sequences(aRight, uiFrom + 1, iMiddle, iEnd);
        }
        return lTotal;
    }

    const std::vector<GeneratedRule>& aRules_m;
    const std::vector<int>& aWords_m;
    std::map<std::tuple<int, int, int>, long> aMemo_m;
};

// A random derivation from the category; false when it runs too deep or
// meets a category without rules.
bool generate(const std::vector<GeneratedRule>& aRules, int iCategory, int iDepth, std::mt19937& random,
              std::vector<int>& aWords) {
    if (iCategory >= kLexicalFirst) {
        aWords.push_back(iCategory);
        return aWords.size() <= 8;
    }
    if (iDepth > 6) return false;
    std::vector<const GeneratedRule*> aChoices;
    for (const GeneratedRule& r : aRules)
        if (r.iLeft == iCategory) aChoices.push_back(&r);
    if (aChoices.empty()) return false;
    const GeneratedRule& chosen = *aChoices[random() % aChoices.size()];
    for (int iPart : chosen.aRight)
        if (!generate(aRules, iPart, iDepth + 1, random, aWords)) return false;
    return true;
}

class CrossCheckTest : public ParserTest, public ::testing::WithParamInterface<unsigned> {};

TEST_P(CrossCheckTest, ChartCountsEveryTreeOnce) {
    std::mt19937 random(GetParam());
    std::vector<GeneratedRule> aRules;
    do {
        aRules.clear();
        int iRuleCount = 5 + static_cast<int>(random() % 6);
        for (int i = 0; i < iRuleCount; ++i) {
            GeneratedRule r;
            r.iLeft = i == 0 ? 0 : static_cast<int>(random() % kLexicalFirst);
            std::size_t uiLength = 1 + random() % 3;
            for (std::size_t j = 0; j < uiLength; ++j) r.aRight.push_back(static_cast<int>(random() % kCategoryCount));
            if (r.aRight.size() == 1 && r.aRight[0] == r.iLeft) r.aRight.push_back(kLexicalFirst);
            aRules.push_back(r);
        }
    } while (hasUnaryCycle(aRules));
    std::string sGrammar;
    for (const GeneratedRule& r : aRules) {
        std::string sRule = std::string(kCategories[r.iLeft]) + " ->";
        std::map<int, int> aSeen;
        for (int iCategory : r.aRight) {
            // Repeated symbols get distinct labels, as grammar writers do.
            sRule += " " + std::string(kCategories[iCategory]);
            if (aSeen[iCategory]++ > 0 || iCategory == r.iLeft) sRule += "_" + std::to_string(aSeen[iCategory]);
        }
        rule(sRule.c_str());
        sGrammar += sRule + "\n";
    }
    // Sentences the grammar derives (when it derives any within the bounds),
    // then random ones.
    for (int iSentence = 0; iSentence < 8; ++iSentence) {
        std::vector<int> aWords;
        for (int iTry = 0; iSentence < 4 && iTry < 20; ++iTry) {
            aWords.clear();
            if (generate(aRules, 0, 0, random, aWords)) break;
            aWords.clear();
        }
        if (aWords.empty()) {
            int iLength = 1 + static_cast<int>(random() % 6);
            for (int i = 0; i < iLength; ++i) aWords.push_back(kLexicalFirst + static_cast<int>(random() % 2));
        }
        const int iLength = static_cast<int>(aWords.size());
        std::vector<std::pair<const char*, const char*>> aTable;
        for (int iCategory : aWords) aTable.push_back({iCategory == kLexicalFirst ? "c" : "d", kCategories[iCategory]});
        std::vector<TestWord> aSentence;
        for (const auto& [pszText, pszCategory] : aTable) aSentence.push_back(TestWord{pszText, {{pszCategory, nullptr}}});
        TrelWord* pWords = sentence(aSentence);
        TreeCounter counter(aRules, aWords);
        const long lExpected = counter.count(0, 0, iLength);
        settings_m.bTopDownFilter = true;
        EXPECT_EQ(countList(parse(pWords)), lExpected) << sGrammar << "sentence length " << iLength;
        settings_m.bTopDownFilter = false;
        EXPECT_EQ(countList(parse(pWords)), lExpected) << sGrammar << "sentence length " << iLength << ", no filter";
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, CrossCheckTest, ::testing::Range(1u, 41u));

}  // namespace
}  // namespace trelvo::test
