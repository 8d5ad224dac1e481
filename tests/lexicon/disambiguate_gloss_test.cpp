// The gloss an analysis gives to its lexicon entry and readings.

#include <gtest/gtest.h>

#include "lexicon/disambiguate.h"
#include "support/memory.h"

namespace trelvo {
namespace {

TEST(DisambiguateGlossTest, GlossFromAnalysis) {
    struct Case {
        const char* pszAnalysis;
        const char* pszGloss;
    };
    const Case aCases[] = {
        // Root in brackets: the root and the suffixes, prefixes left out.
        {"< N dog >", "dog"},
        {"< N dog > PL", "dog PL"},
        {"NEG < V go > PST 3SG", "go PST 3SG"},
        {"<N dog>", "dog"},
        {"<N dog>PL", "dogPL"},
        {"< V go >   PST  ", "go PST"},
        {"< V go >\n\r", "go"},
        // No blank after the category: the whole analysis.
        {"<N>", "<N>"},
        {"<", "<"},
        {"x <", "x <"},
        {"<N", "<N"},
        // Without a bracket the analysis is its own gloss.
        {"N(dog)", "N(dog)"},
        {"dog > PL", "dog > PL"},
        {"", ""},
        // Blanks right after "<" count as the character after it.
        {"<  N dog>", "N dog"},
    };
    for (const Case& c : aCases) {
        char* pszGloss = glossFromAnalysis(c.pszAnalysis);
        ASSERT_NE(pszGloss, nullptr) << c.pszAnalysis;
        EXPECT_STREQ(pszGloss, c.pszGloss) << c.pszAnalysis;
        freeMemory(pszGloss);
    }
    EXPECT_EQ(glossFromAnalysis(nullptr), nullptr);
}

}  // namespace
}  // namespace trelvo
