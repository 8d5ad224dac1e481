// Harness: a word analysed by the engine.  The first byte picks the data
// (bit 0: the English sample of samples/, or the fixed data of the harness
// folder, which has infixes, compounds and tests) and the texts before and
// after the word (bits 1-2); the rest is the word, case-folded and analysed
// as a sentence word would be.
#include <cstdint>
#include <string>

#include "analyzer/dictionary.h"
#include "analyzer/zandor.h"
#include "lexicon/analysis_file.h"
#include "lexicon/zandor_bridge.h"
#include "support/memory.h"
#include "textin/case_fold.h"
#include "zandor_fuzz.h"

namespace {

trelvo::ZandorData* loadSample() {
    using namespace trelvo;
    auto* p = new ZandorData;
    fuzz::prepareZandorData(*p);
    // The sample files, copied from samples/ beside the harness data folder.
    auto sample = [](const char* pszName) {
        return fuzz::writeScratchFile(pszName, fuzz::readDataFile((std::string("../../samples/") + pszName).c_str()));
    };
    loadAnalysisData(sample("english.ctl"), p);
    loadDictionaryCodeTable(sample("english.tab"), p);
    loadDictionary(sample("english_pfx.dic"), PREFIX, p);
    loadDictionary(sample("english_sfx.dic"), SUFFIX, p);
    loadDictionary(sample("english_roots.dic"), ROOT, p);
    p->uiOutputFlags = 0x08;
    return p;
}

trelvo::ZandorData* loadFixed() {
    using namespace trelvo;
    auto* p = new ZandorData;
    fuzz::prepareZandorData(*p);
    fuzz::loadFixedFile("zandor.ctl", *p, loadAnalysisData);
    fuzz::loadFixedFile("zandor.tab", *p, loadDictionaryCodeTable);
    const char* pszFile = fuzz::writeScratchFile("zandor.dic", fuzz::readDataFile("zandor.dic"));
    loadDictionary(pszFile, UNIFIED, p);
    for (int eType : {PREFIX, INFIX, SUFFIX, ROOT}) loadDictionary(pszFile, eType, p);
    p->uiOutputFlags = 0x08;
    return p;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t uiSize) {
    using namespace trelvo;
    fuzz::initFuzzEnvironment();
    static ZandorData* apData[] = {loadSample(), loadFixed()};
    if (uiSize == 0) return 0;
    const ZandorData& data = *apData[pData[0] & 1];
    static const char* const aapszTexts[][2] = {{"", ""}, {"\"", "."}, {"(", ","}, {"'", "!"}};
    const char* const* apszTexts = aapszTexts[(pData[0] >> 1) & 3];
    std::string word(reinterpret_cast<const char*>(pData + 1), uiSize - 1);

    auto* pWord = new AnalyzedWord;
    pWord->pszWord = duplicateString(word.c_str());
    pWord->pszFormat = duplicateString(apszTexts[0]);
    pWord->pszNonAlpha = duplicateString(apszTexts[1]);
    pWord->iCapitalization = caseFoldWord(word.c_str(), &data.textControl, &pWord->ppszForms);
    analyzeWord(pWord, data);
    freeAnalyzedWord(pWord);
    return 0;
}
