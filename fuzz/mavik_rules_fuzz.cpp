// Harness: a two-level rules file.  The input is loaded into a fresh
// component record; when it loads, every symbol code is turned back into
// text and every column's pair lists are checked against the feasible pairs.
#include <cstdint>
#include <cstdlib>

#include "fuzz_support.h"
#include "twolevel/mavik.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t uiSize) {
    using namespace trelvo;
    fuzz::initFuzzEnvironment();
    const char* pszName = fuzz::writeScratchFile("input.rul", pData, uiSize);
    MavikLanguage language;
    language.pLogFile = fuzz::nullOutput();  // messages are formatted, not shown
    language.bQuiet = true;
    if (loadMavikRules(pszName, language) != 0) {
        if (!language.ppszAlphabet.empty() || !language.pRules.empty()) std::abort();
        return 0;
    }
    for (unsigned uiCode = 0; uiCode < 256; ++uiCode) (void)symbolText(language, uiCode);
    for (const MavikRule& rule : language.pRules) {
        if (rule.pbFinal.size() != rule.uiStates) std::abort();
        if (rule.puiNext.size() != static_cast<std::size_t>(rule.uiStates) * rule.uiColumns) std::abort();
        for (std::uint16_t uiNext : rule.puiNext)
            if (uiNext > rule.uiStates) std::abort();
        for (const MavikColumn& column : rule.pColumns)
            for (std::size_t i = 0; i < column.pszLexicalCodes.size(); ++i)
                if (findFeasiblePair(language, static_cast<unsigned char>(column.pszLexicalCodes[i]),
                                     static_cast<unsigned char>(column.pszSurfaceCodes[i])) < 0)
                    std::abort();
    }
    return 0;
}
