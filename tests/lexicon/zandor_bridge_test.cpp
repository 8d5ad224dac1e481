// Words from the analyzer: the order of a word's analyses, and the lexicon
// entries the bridge makes of them.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "analyzer/dictionary.h"
#include "analyzer/zandor.h"
#include "lexicon/analysis_file.h"
#include "lexicon/lexicon.h"
#include "lexicon/zandor_bridge.h"
#include "support/memory.h"
#include "support/settings.h"
#include "lexicon_test_util.h"

namespace trelvo {
namespace {

using testing::ScratchFile;

// Runs words through the analyzer on small dictionaries and compares the analyses, or the lexicon
// entries made from them, with exact texts in exact order. load fills data from three scratch
// files: analysis data, then the code table, then the dictionary, whose field markers are the ones
// the code table names. A lookup reads data and puts its entries into the lexicon held by
// settings, where entryTexts renders them and TearDown erases them.
struct ZandorBridge : ::testing::Test {
    TrelSettings settings;
    ZandorData data;

    void SetUp() override { settings.bQuiet = true; }
    void TearDown() override { eraseLexicon(settings); }

    void load(const std::string& analysisData, const std::string& dictionary) {
        ScratchFile ad(analysisData), codes("\\unified \\w\n\\ch \"\\w\" \"A\"\n\\ch \"\\t\" \"T\"\n"
                                            "\\ch \"\\m\" \"M\"\n\\ch \"\\c\" \"C\"\n\\ch \"\\f\" \"F\"\n"),
            dict(dictionary);
        ASSERT_EQ(loadAnalysisData(ad.name.c_str(), &data), 0);
        ASSERT_EQ(loadDictionaryCodeTable(codes.name.c_str(), &data), 0);
        // A result of zero or more passes here, while the two loads above must return exactly 0.
        ASSERT_GE(loadDictionary(dict.name.c_str(), UNIFIED, &data), 0);
    }

    std::vector<std::string> entryTexts(const char* pszForm) {
        std::vector<std::string> texts;
        for (LexiconEntry* p = findLexiconEntries(settings.pLexicon, pszForm); p; p = p->pNext) {
            if (std::strcmp(p->pszForm, pszForm) != 0) continue;
            // Builds gloss, category and features, as in "< N cat > PL | N | pl". A null gloss or
            // a zero category shows as "-".
            std::string text = std::string(p->pszGloss ? p->pszGloss : "-") + " | " +
                               (p->uiCategory ? lexiconCategoryName(*settings.pLexicon, *p) : "-") + " |";
            // The feature list ends at a zero item, and a null list counts as empty; either way
            // the text then stops at the last bar.
            for (const std::int32_t* pi = p->aiFeatures; pi && *pi; ++pi)
                text += std::string(" ") + lexiconFeatureItemText(*settings.pLexicon, *pi);
            texts.push_back(text);
        }
        return texts;
    }
};

TEST_F(ZandorBridge, AnalysesFoundFirstStandLast) {
    load("\\ca N V\n", "\\w walk\n\\c N V\n");
    auto* pWord = new AnalyzedWord;
    pWord->ppszForms = static_cast<char**>(allocMemory(2 * sizeof(char*)));
    pWord->ppszForms[0] = duplicateString("walk");
    pWord->pAnalyses = new WordAnalysis;  // an earlier analysis is released
    pWord->pAnalyses->pszAnalysis = duplicateString("old");
    // The count covers the new analyses alone: walk as N and walk as V make 2, and "old" is not
    // among them.
    EXPECT_EQ(analyzeWord(pWord, data), 2u);
    ASSERT_NE(pWord->pAnalyses, nullptr);
    // The dictionary gives N before V, yet V heads the list, because a later analysis goes in
    // front of the earlier ones.
    EXPECT_STREQ(pWord->pAnalyses->pszAnalysis, "< V walk >");
    ASSERT_NE(pWord->pAnalyses->pNext, nullptr);
    EXPECT_STREQ(pWord->pAnalyses->pNext->pszAnalysis, "< N walk >");
    EXPECT_STREQ(pWord->pAnalyses->pNext->pszSurfaceForm, "walk");
    EXPECT_EQ(pWord->pAnalyses->pNext->pszCategory, nullptr);   // no category mode
    EXPECT_EQ(pWord->pAnalyses->pNext->pszDecomposition, nullptr);
    EXPECT_EQ(pWord->pAnalyses->pNext->pNext, nullptr);
    freeAnalyzedWord(pWord);
}

TEST_F(ZandorBridge, OneEntryPerAnalysisUnderTheWordAsWritten) {
    load("\\ca N V\n\\maxp 1\n\\maxs 1\n\\cat suffix\n\\st Agree left tocategory is current fromcategory\n",
         "\\w re\n\\t prefix\n\\m RE\n\\c V/V\n\n\\w jump\n\\c V\n\n\\w 0\n\\t suffix\n\\m PRES\n\\c V/V\n\n"
         "\\w cat\n\\c N\n\n\\w s\n\\t suffix\n\\m PL\n\\c N/N\n\\f pl\n\n"
         "\\w fish\n\\c N\n\\f pl\n\n\\w fish\n\\c N\n\n"
         "\\w 0\n\\t suffix\n\\m NUM\n\\c N/N\n\\f pl\n\n\\w 0\n\\t suffix\n\\m NUM\n\\c N/N\n");
    // case folding: the capital's lower-case form is analysed
    ASSERT_NE(lookupWordByZandor("Cats", data, settings), nullptr);
    EXPECT_EQ(entryTexts("Cats"), std::vector<std::string>{"< N cat > PL | N | pl"});
    EXPECT_EQ(data.uiOutputFlags, 0x08);
    // three morphemes without features: the feature text is blanks only
    ASSERT_NE(lookupWordByZandor("rejump", data, settings), nullptr);
    // PRES has the form 0 and adds nothing to the spelling, so "rejump" is analysed both without
    // and with it.
    EXPECT_EQ(entryTexts("rejump"),
              (std::vector<std::string>{"RE < V jump > | V |", "RE < V jump > PRES | V |"}));
    // "pl=", "=pl" and "pl=pl" give one entry
    ASSERT_NE(lookupWordByZandor("fish", data, settings), nullptr);
    // Two records for fish and two for NUM make six analyses: two of the bare root and four with
    // NUM. Three of those four carry pl and collapse into one, which leaves four entries.
    EXPECT_EQ(entryTexts("fish"),
              (std::vector<std::string>{"< N fish > | N |", "< N fish > NUM | N |",
                                        "< N fish > NUM | N | pl", "< N fish > | N | pl"}));
    EXPECT_EQ(lookupWordByZandor("dogs", data, settings), nullptr);
    EXPECT_EQ(entryTexts("dogs"), std::vector<std::string>{});
}

TEST_F(ZandorBridge, NothingWithoutDictionaries) {
    ScratchFile ad("\\ca N\n");
    ASSERT_EQ(loadAnalysisData(ad.name.c_str(), &data), 0);
    EXPECT_FALSE(isZandorWordSourceReady(&data));
    EXPECT_EQ(lookupWordByZandor("cat", data, settings), nullptr);
    // With no dictionary loaded, the lookup gives up before it creates a lexicon, so the pointer
    // is still null.
    EXPECT_EQ(settings.pLexicon, nullptr);
}

}  // namespace
}  // namespace trelvo
