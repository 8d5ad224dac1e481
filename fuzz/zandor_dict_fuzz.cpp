// Harness: an analyzer dictionary.  The first byte picks the dictionary type;
// the rest is the dictionary, read against the fixed analysis data, code
// table and change list, twice (the second load adds to the index).
#include <cstdint>

#include "zandor_fuzz.h"

namespace {

trelvo::ZandorData& fixedData() {
    static trelvo::ZandorData* pData = [] {
        auto* p = new trelvo::ZandorData;
        trelvo::fuzz::prepareZandorData(*p);
        trelvo::fuzz::loadFixedFile("zandor.ctl", *p, trelvo::loadAnalysisData);
        trelvo::fuzz::loadFixedFile("zandor.tab", *p, trelvo::loadDictionaryCodeTable);
        trelvo::fuzz::writeScratchFile("changes.tab", "\\ch \"ph\" \"f\" / _ [V]\n\\ch \"\" \"x\" / # _ q\n");
        trelvo::loadDictionaryChanges("changes.tab", p);
        return p;
    }();
    return *pData;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t uiSize) {
    using namespace trelvo;
    fuzz::initFuzzEnvironment();
    ZandorData& data = fixedData();
    int eType = fuzz::aZandorTypes_g[uiSize > 0 ? pData[0] % 5 : 0];
    const char* pszName =
        fuzz::writeScratchFile("input.dic", uiSize > 0 ? pData + 1 : pData, uiSize > 0 ? uiSize - 1 : 0);
    loadDictionary(pszName, eType, &data);
    loadDictionary(pszName, eType, &data);
    for (const char* pszText : {"dog", "un", "s", "", "a"}) findAllomorphs(data, pszText);
    freeZandorDictionaries(&data);
    return 0;
}
