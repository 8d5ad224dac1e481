// Harness: an analysis file.  The input is read by LOAD ANALYSIS into a
// fresh lexicon store, and then a sentence at a time as FILE DISAMBIGUATE
// reads it, each sentence disambiguated against a fixed grammar and written
// back (with parses and features) to a null stream.
#include <cstdint>

#include "fuzz_support.h"
#include "grammar/grammar.h"
#include "lexicon/analysis_file.h"
#include "lexicon/disambiguate.h"
#include "lexicon/lexicon.h"
#include "support/settings.h"

namespace {

using namespace trelvo;

// Most sentences disambiguated per input.
constexpr int iMaxSentences_m = 64;

TrelSettings& fixedGrammarSettings() {
    static TrelSettings* pSettings = [] {
        auto* p = new TrelSettings;
        fuzz::writeScratchFile("fixed.grm", fuzz::readDataFile("analysis.grm"));
        if (loadGrammarFile("fixed.grm", p) == 0) std::abort();
        return p;
    }();
    return *pSettings;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t uiSize) {
    fuzz::initFuzzEnvironment();
    TrelSettings& grammarSettings = fixedGrammarSettings();
    const char* pszName = fuzz::writeScratchFile("input.ana", pData, uiSize);

    {
        TrelSettings settings;
        loadAnalysisFile(pszName, &analysisTextControl(), settings);
        writeLexiconListing(fuzz::nullOutput(), settings);
        eraseLexicon(settings);
    }

    FILE* pInput = std::fopen(pszName, "r");
    if (pInput == nullptr) return 0;
    {
        AnalysisSentenceReader reader(pInput, pszName);
        bool bWriteParses = uiSize > 0 && (pData[0] & 1) != 0;
        for (int i = 0; i < iMaxSentences_m; ++i) {
            AnalyzedWord** ppWords =
                readAnalysisSentence(&reader, ".!?", &analysisTextControl(), nullptr);
            if (ppWords == nullptr) break;
            disambiguateSentence(ppWords, fuzz::nullOutput(), nullptr, false, bWriteParses,
                                 &analysisTextControl(), grammarSettings);
        }
    }
    std::fclose(pInput);
    return 0;
}
