// Harness: an analyzer dictionary code table file (and, read with the same
// bytes, a dictionary orthography change file).  The fixed dictionary is then
// loaded as every type through the tables the input made.
#include <cstdint>

#include "zandor_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t uiSize) {
    using namespace trelvo;
    fuzz::initFuzzEnvironment();
    ZandorData data;
    fuzz::prepareZandorData(data);
    fuzz::loadFixedFile("zandor.ctl", data, loadAnalysisData);
    const char* pszName = fuzz::writeScratchFile("input.tab", pData, uiSize);
    if (loadDictionaryCodeTable(pszName, &data) == 0) fuzz::loadFixedDictionaries(data);
    loadDictionaryChanges(pszName, &data);
    fuzz::loadFixedDictionaries(data);
    return 0;
}
