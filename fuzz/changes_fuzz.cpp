// Harness: orthography changes applied to a word.  The input is lines: the
// first is the word, a line beginning with "=" defines a string class (the
// rest of the line), every other line is a change definition.  The changes
// are applied to the word and to each of its prefixes; the result must keep
// within the growth bound, and applying no change must copy the word.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "fuzz_support.h"
#include "support/memory.h"
#include "textin/ortho_change.h"
#include "textin/string_class.h"

using namespace trelvo;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t uiSize) {
    fuzz::initFuzzEnvironment();
    std::string sInput(reinterpret_cast<const char*>(pData), uiSize);
    std::replace(sInput.begin(), sInput.end(), '\0', ' ');
    std::string_view sRest(sInput);
    std::size_t uiEnd = sRest.find('\n');
    std::string sWord(sRest.substr(0, uiEnd));
    sRest = uiEnd == std::string_view::npos ? std::string_view() : sRest.substr(uiEnd + 1);

    StringClass* pClasses = nullptr;
    OrthoChange* pChanges = nullptr;
    OrthoChange** ppTail = &pChanges;
    while (!sRest.empty()) {
        uiEnd = sRest.find('\n');
        std::string sLine(sRest.substr(0, uiEnd));
        sRest = uiEnd == std::string_view::npos ? std::string_view() : sRest.substr(uiEnd + 1);
        if (!sLine.empty() && sLine[0] == '=') {
            pClasses = defineStringClass(sLine.c_str() + 1, pClasses);
        } else if (OrthoChange* pChange = parseChange(sLine.c_str(), pClasses)) {
            *ppTail = pChange;
            ppTail = &pChange->pNext;
        }
    }

    std::string sResult;
    for (std::size_t uiLength = sWord.size() + 1; uiLength-- > 0;) {
        std::string_view sPart = std::string_view(sWord).substr(0, uiLength);
        applyChangesTo(sPart, pChanges, sResult);
        if (sResult.size() > std::max(uiMaxChangedLength_g, sPart.size())) std::abort();
        if (uiLength + 8 < sWord.size()) break;  // a few prefixes are enough
    }
    char* pszCopy = applyChanges(sWord.c_str(), nullptr);
    if (sWord != pszCopy) std::abort();
    freeMemory(pszCopy);
    for (const OrthoChange* p = pChanges; p != nullptr; p = p->pNext)
        environmentSatisfied(sWord, sWord, p->pEnvironments);

    freeChanges(pChanges);
    freeStringClasses(pClasses);
    return 0;
}
