// The chart's parse counts against a brute-force count of derivation trees
// on small generated grammars (no features, no cycles over one span), with
// and without empty rules, with the top-down filter on and off.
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

// The categories some rule sequence derives over no word.
std::vector<bool> nullableCategories(const std::vector<GeneratedRule>& aRules) {
    std::vector<bool> abNullable(kCategoryCount, false);
    for (bool bGrown = true; bGrown;) {
        bGrown = false;
        for (const GeneratedRule& r : aRules) {
            bool bAll = true;
            for (int iPart : r.aRight) bAll = bAll && abNullable[iPart];
            if (bAll && !abNullable[r.iLeft]) abNullable[r.iLeft] = bGrown = true;
        }
    }
    return abNullable;
}

// Whether a category can stand over its own span inside itself: a rule
// leads from its left category to each constituent whose fellows can all be
// empty (without empty rules: the unary rules).  The chart would cut such a
// cycle; the count below would not end.
bool hasSameSpanCycle(const std::vector<GeneratedRule>& aRules) {
    const std::vector<bool> abNullable = nullableCategories(aRules);
    bool aaReach[kCategoryCount][kCategoryCount] = {};
    for (const GeneratedRule& r : aRules)
        for (std::size_t i = 0; i < r.aRight.size(); ++i) {
            bool bFellowsEmpty = true;
            for (std::size_t j = 0; j < r.aRight.size(); ++j)
                if (j != i && !abNullable[r.aRight[j]]) bFellowsEmpty = false;
            if (bFellowsEmpty) aaReach[r.iLeft][r.aRight[i]] = true;
        }
    for (int k = 0; k < kCategoryCount; ++k)
        for (int i = 0; i < kCategoryCount; ++i)
            for (int j = 0; j < kCategoryCount; ++j)
                if (aaReach[i][k] && aaReach[k][j]) aaReach[i][j] = true;
    for (int i = 0; i < kCategoryCount; ++i)
        if (aaReach[i][i]) return true;
    return false;
}

// Derivation trees of category iCategory over words [iStart, iEnd), as the
// chart builds them: a vertex has one edge per empty rule, and an incomplete
// edge that is still empty does not take an empty constituent whose last
// empty rule (down its last daughters) is the one its own last daughter ends
// in.
class TreeCounter {
public:
    TreeCounter(const std::vector<GeneratedRule>& aRules, const std::vector<int>& aWords)
        : aRules_m(aRules), aWords_m(aWords), abNullable_m(nullableCategories(aRules)) {
        for (std::size_t i = 0; i < aRules.size(); ++i)
            if (aRules[i].aRight.empty()) aEmptyRules_m.push_back(i);
    }

    long count(int iCategory, int iStart, int iEnd) {
        auto key = std::make_tuple(iCategory, iStart, iEnd);
        auto found = aMemo_m.find(key);
        if (found != aMemo_m.end()) return found->second;
        long lTotal = (iEnd == iStart + 1 && aWords_m[iStart] == iCategory) ? 1 : 0;
        for (const GeneratedRule& r : aRules_m)
            if (r.iLeft == iCategory && !r.aRight.empty()) lTotal += spans(r.aRight, iStart, iEnd);
        aMemo_m[key] = lTotal;
        return lTotal;
    }

private:
    using ByLastEmpty = std::vector<long>;  // per empty rule: the trees whose last empty rule it is

    // Trees of the category over no word.
    const ByLastEmpty& empty(int iCategory) {
        auto found = aEmptyMemo_m.find(iCategory);
        if (found != aEmptyMemo_m.end()) return found->second;
        ByLastEmpty aTotal(aEmptyRules_m.size(), 0);
        for (std::size_t i = 0; i < aRules_m.size(); ++i) {
            const GeneratedRule& r = aRules_m[i];
            if (r.iLeft != iCategory) continue;
            if (r.aRight.empty()) {
                ++aTotal[emptyIndex(i)];
                continue;
            }
            if (!allNullable(r.aRight, 0)) continue;
            // The rule's edge stays empty throughout, so every constituent
            // must end in another empty rule than the one before it.
            ByLastEmpty aWays = empty(r.aRight[0]);
            for (std::size_t k = 1; k < r.aRight.size(); ++k) aWays = followedBy(aWays, empty(r.aRight[k]));
            for (std::size_t l = 0; l < aTotal.size(); ++l) aTotal[l] += aWays[l];
        }
        return aEmptyMemo_m[iCategory] = aTotal;
    }

    static ByLastEmpty followedBy(const ByLastEmpty& aBefore, const ByLastEmpty& aNext) {
        ByLastEmpty aWays(aBefore.size(), 0);
        for (std::size_t p = 0; p < aBefore.size(); ++p)
            for (std::size_t l = 0; l < aNext.size(); ++l)
                if (l != p) aWays[l] += aBefore[p] * aNext[l];
        return aWays;
    }

    bool allNullable(const std::vector<int>& aRight, std::size_t uiFrom) const {
        for (std::size_t k = uiFrom; k < aRight.size(); ++k)
            if (!abNullable_m[aRight[k]]) return false;
        return true;
    }

    long emptyTotal(int iCategory) {
        long lTotal = 0;
        for (long lWays : empty(iCategory)) lTotal += lWays;
        return lTotal;
    }

    std::size_t emptyIndex(std::size_t uiRule) const {
        for (std::size_t i = 0; i < aEmptyRules_m.size(); ++i)
            if (aEmptyRules_m[i] == uiRule) return i;
        return 0;
    }

    // Ways to cover [iStart, iEnd), iStart < iEnd, with the constituents.
    // While the edge is still empty the last empty rule matters; once a
    // constituent has taken a word it no longer does.
    long spans(const std::vector<int>& aRight, int iStart, int iEnd) {
        ByLastEmpty aStillEmpty;  // none taken yet: the first constituent is free
        bool bFirst = true;
        std::vector<long> aAt(static_cast<std::size_t>(iEnd - iStart + 1), 0);  // edge ends at iStart + i
        for (std::size_t k = 0; k < aRight.size(); ++k) {
            const int iPart = aRight[k];
            std::vector<long> aNextAt(aAt.size(), 0);
            // From the empty edge: a constituent over words, or another empty one.
            long lEmptySoFar = 0;
            if (bFirst)
                lEmptySoFar = 1;
            else
                for (long lWays : aStillEmpty) lEmptySoFar += lWays;
            // Over the whole span only when the rest can be empty (the
            // count of the same span would otherwise ask for itself).
            const int iLast = allNullable(aRight, k + 1) ? iEnd : iEnd - 1;
            if (lEmptySoFar != 0)
                for (int iMiddle = iStart + 1; iMiddle <= iLast; ++iMiddle)
                    aNextAt[iMiddle - iStart] += lEmptySoFar * count(iPart, iStart, iMiddle);
            aStillEmpty = bFirst ? empty(iPart) : followedBy(aStillEmpty, empty(iPart));
            bFirst = false;
            // From an edge over words: anything that follows on.
            const long lEmptyPart = emptyTotal(iPart);
            for (int iFrom = iStart + 1; iFrom <= iEnd; ++iFrom) {
                const long lWays = aAt[iFrom - iStart];
                if (lWays == 0) continue;
                aNextAt[iFrom - iStart] += lWays * lEmptyPart;
                for (int iTo = iFrom + 1; iTo <= iEnd; ++iTo) aNextAt[iTo - iStart] += lWays * count(iPart, iFrom, iTo);
            }
            aAt = aNextAt;
        }
        return aAt.back();
    }

    const std::vector<GeneratedRule>& aRules_m;
    const std::vector<int>& aWords_m;
    const std::vector<bool> abNullable_m;
    std::vector<std::size_t> aEmptyRules_m;
    std::map<std::tuple<int, int, int>, long> aMemo_m;
    std::map<int, ByLastEmpty> aEmptyMemo_m;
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

std::string joined(const std::vector<std::string>& aTrees) {
    std::string sText;
    for (const std::string& sTree : aTrees) sText += sTree + "\n";
    return sText;
}

class CrossCheckTest : public ParserTest, public ::testing::WithParamInterface<unsigned> {
protected:
    // Rules drawn until they have no cycle over one span.  With bEmpty, a
    // rule has 0 to 3 constituents and at least one has none.
    static std::vector<GeneratedRule> drawRules(std::mt19937& random, bool bEmpty) {
        std::vector<GeneratedRule> aRules;
        do {
            aRules.clear();
            int iRuleCount = 5 + static_cast<int>(random() % 6);
            bool bHasEmpty = false;
            for (int i = 0; i < iRuleCount; ++i) {
                GeneratedRule r;
                r.iLeft = i == 0 ? 0 : static_cast<int>(random() % kLexicalFirst);
                std::size_t uiLength = bEmpty ? random() % 4 : 1 + random() % 3;
                for (std::size_t j = 0; j < uiLength; ++j)
                    r.aRight.push_back(static_cast<int>(random() % kCategoryCount));
                if (r.aRight.size() == 1 && r.aRight[0] == r.iLeft) r.aRight.push_back(kLexicalFirst);
                bHasEmpty = bHasEmpty || r.aRight.empty();
                aRules.push_back(r);
            }
            if (bEmpty && !bHasEmpty) aRules.push_back(GeneratedRule{static_cast<int>(random() % kLexicalFirst), {}});
        } while (hasSameSpanCycle(aRules));
        return aRules;
    }

    // Compiles the rules; returns their text for failure messages.
    std::string loadRules(const std::vector<GeneratedRule>& aRules) {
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
        return sGrammar;
    }

    // Sentences the grammar derives (when it derives any within the bounds),
    // then random ones: the chart's count with the filter on and off against
    // the trees counted.
    void checkSentences(const std::vector<GeneratedRule>& aRules, std::mt19937& random) {
        const std::string sGrammar = loadRules(aRules);
        for (int iSentence = 0; iSentence < 8; ++iSentence) {
            std::vector<int> aWords;
            for (int iTry = 0; iSentence < 4 && iTry < 20; ++iTry) {
                aWords.clear();
                if (generate(aRules, 0, 0, random, aWords) && !aWords.empty()) break;
                aWords.clear();
            }
            if (aWords.empty()) {
                int iLength = 1 + static_cast<int>(random() % 6);
                for (int i = 0; i < iLength; ++i) aWords.push_back(kLexicalFirst + static_cast<int>(random() % 2));
            }
            const int iLength = static_cast<int>(aWords.size());
            std::vector<TestWord> aSentence;
            for (int iCategory : aWords)
                aSentence.push_back(TestWord{iCategory == kLexicalFirst ? "c" : "d", {{kCategories[iCategory], nullptr}}});
            TrelWord* pWords = sentence(aSentence);
            TreeCounter counter(aRules, aWords);
            const long lExpected = counter.count(0, 0, iLength);
            // The chart makes one edge per tree: thousands of trees make the
            // test slow without making it sharper.
            if (lExpected > 2000) continue;
            settings_m.bTopDownFilter = true;
            const std::vector<std::string> aFiltered = bracketedAll(parse(pWords));
            settings_m.bTopDownFilter = false;
            const std::vector<std::string> aUnfiltered = bracketedAll(parse(pWords));
            const long lFiltered = static_cast<long>(aFiltered.size());
            const long lUnfiltered = static_cast<long>(aUnfiltered.size());
            EXPECT_EQ(lFiltered, lExpected) << sGrammar << joined(aFiltered);
            EXPECT_EQ(lUnfiltered, lExpected) << sGrammar << joined(aUnfiltered) << "no filter";
            EXPECT_EQ(lFiltered, lUnfiltered) << sGrammar << "filter on:\n"
                                              << joined(aFiltered) << "filter off:\n"
                                              << joined(aUnfiltered);
        }
    }
};

TEST_P(CrossCheckTest, ChartCountsEveryTreeOnce) {
    std::mt19937 random(GetParam());
    checkSentences(drawRules(random, false), random);
}

TEST_P(CrossCheckTest, ChartCountsEveryTreeOnceWithEmptyRules) {
    std::mt19937 random(GetParam());
    checkSentences(drawRules(random, true), random);
}

INSTANTIATE_TEST_SUITE_P(Seeds, CrossCheckTest, ::testing::Range(1u, 201u));

}  // namespace
}  // namespace trelvo::test
