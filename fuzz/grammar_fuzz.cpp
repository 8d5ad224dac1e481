// Harness: a grammar file.  The input is loaded as a grammar; when it loads,
// the debugging dumps of its definitions and rules are written to a null
// stream, and the grammar is freed again.
#include <cstdint>

#include "feature/pool.h"
#include "fuzz_support.h"
#include "grammar/grammar.h"
#include "support/settings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t uiSize) {
    using namespace trelvo;
    fuzz::initFuzzEnvironment();
    const char* pszName = fuzz::writeScratchFile("input.grm", pData, uiSize);

    TrelSettings settings;
    if (loadGrammarFile(pszName, &settings) != 0 && settings.pGrammar != nullptr) {
        dumpTrelDefinitions(settings.pGrammar, &settings, fuzz::nullOutput());
        dumpTrelRules(settings.pGrammar, &settings, fuzz::nullOutput());
    }
    freeGrammar(&settings);
    releaseAllFeatureStorage();
    return 0;
}
