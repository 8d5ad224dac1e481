// Harness: an analyzer analysis data file.  The input is read as the
// analysis data, then the fixed code table and dictionary are loaded on top
// of the vocabulary it defined, and the record is reset.
#include <cstdint>

#include "zandor_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t uiSize) {
    using namespace trelvo;
    fuzz::initFuzzEnvironment();
    ZandorData data;
    fuzz::prepareZandorData(data);
    const char* pszName = fuzz::writeScratchFile("input.ctl", pData, uiSize);
    if (loadAnalysisData(pszName, &data) == 0) {
        fuzz::loadFixedFile("zandor.tab", data, loadDictionaryCodeTable);
        fuzz::loadFixedDictionaries(data);
    }
    resetZandorData(&data);
    return 0;
}
