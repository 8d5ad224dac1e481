// Words from the morphological analyzer (see zandor_bridge.h).
#include "lexicon/zandor_bridge.h"

#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "analyzer/engine.h"
#include "analyzer/zandor.h"
#include "lexicon/analysis_file.h"
#include "lexicon/lexicon.h"
#include "support/memory.h"
#include "support/settings.h"
#include "textin/case_fold.h"

namespace trelvo {

namespace {

// Turns a word into lexicon entries by running its case-folded forms through the analyzer.
// lookupWordByZandor checks readiness, builds a temporary word record, has analyzeWord fill it,
// copies each analysis into the lexicon and then looks the word up there. The pointer below is
// shared state that is set and read without being owned; the lookup works on the data passed to it
// instead.
ZandorData* pWordSource_m = nullptr;

}  // namespace

void setZandorWordSource(ZandorData* pData) { pWordSource_m = pData; }
ZandorData* getZandorWordSource() { return pWordSource_m; }

bool isZandorWordSourceReady(const ZandorData* pData) {
    return pData != nullptr && !pData->pszAnalysisDataFile.empty() && pData->pDictionaryFiles != nullptr;
}

unsigned analyzeWord(AnalyzedWord* pWord, const ZandorData& data) {
    freeWordAnalyses(pWord->pAnalyses);
    pWord->pAnalyses = nullptr;
    std::vector<std::string_view> forms;
    // The views borrow the text of ppszForms, so the forms must stay in place until the analyzer
    // call returns.
    for (char** pp = pWord->ppszForms; pp != nullptr && *pp != nullptr; ++pp) forms.emplace_back(*pp);
    ZandorWordInfo info;
    info.format = pWord->pszFormat != nullptr ? pWord->pszFormat : "";
    info.nonAlpha = pWord->pszNonAlpha != nullptr ? pWord->pszNonAlpha : "";
    info.iCapitalization = pWord->iCapitalization;
    std::vector<ZandorAnalysis> results;
    unsigned uiAdded = analyzeZandorForms(forms, info, data, &results);
    bool bFeatures = (data.uiOutputFlags & 0x08) != 0;
    for (const ZandorAnalysis& result : results) {
        auto* pAnalysis = new WordAnalysis;
        pAnalysis->pszAnalysis = duplicateString(result.analysis.c_str());
        if (bFeatures) pAnalysis->pszFeatures = duplicateString(result.features.c_str());
        if (data.eCategoryMode != 0) pAnalysis->pszCategory = duplicateString(result.category.c_str());
        pAnalysis->pszSurfaceForm = duplicateString(result.surfaceForm.c_str());
        // Prepending reverses the order: results A, B, C end up as C, B, A.
        pAnalysis->pNext = pWord->pAnalyses;
        pWord->pAnalyses = pAnalysis;
    }
    return uiAdded;
}

LexiconEntry* lookupWordByZandor(const char* pszWord, ZandorData& data, TrelSettings& settings) {
    if (!isZandorWordSourceReady(&data) || pszWord == nullptr || *pszWord == '\0') return nullptr;
    LexiconStore* pStore = ensureLexiconStore(settings);
    // This bit makes analyzeWord fill pszFeatures; the assignment replaces the other output flags
    // and outlasts the call.
    data.uiOutputFlags = 0x08;
    data.bCategoryPerMorpheme = 0;

    std::unique_ptr<AnalyzedWord, void (*)(AnalyzedWord*)> pWord(new AnalyzedWord, freeAnalyzedWord);
    pWord->pszWord = duplicateString(pszWord);
    // Must precede analyzeWord, which reads the forms stored here.
    pWord->iCapitalization = caseFoldWord(pszWord, &data.textControl, &pWord->ppszForms);
    // With no analysis nothing is added, and the deleter still frees the record.
    if (analyzeWord(pWord.get(), data) == 0) return nullptr;

    for (const WordAnalysis* pAnalysis = pWord->pAnalyses; pAnalysis != nullptr; pAnalysis = pAnalysis->pNext) {
        std::string features = pAnalysis->pszFeatures != nullptr ? pAnalysis->pszFeatures : "";
        // Works on a copy, so "a=b" reaches the lexicon as "a b" while the record keeps its text.
        for (char& c : features)
            if (c == '=') c = ' ';
        addLexiconEntry(pszWord, pAnalysis->pszAnalysis, pAnalysis->pszCategory,
                        pAnalysis->pszFeatures != nullptr ? features.c_str() : nullptr, nullptr, settings);
    }
    pWord.reset();
    // The exact comparison passes over chain entries with another spelling.
    for (LexiconEntry* pEntry = findLexiconEntries(pStore, pszWord); pEntry != nullptr; pEntry = pEntry->pNext)
        if (std::strcmp(pEntry->pszForm, pszWord) == 0) return pEntry;
    return nullptr;
}

}  // namespace trelvo
