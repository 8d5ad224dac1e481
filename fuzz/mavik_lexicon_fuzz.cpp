// Harness: a two-level lexicon.  The input is a main file and, after a line
// "%%", the entry file it may include as "e"; both are loaded against fixed
// rules.  When the load succeeds every trie is walked and every entry's
// continuation and features are checked against the declarations.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz_support.h"
#include "twolevel/mavik.h"

namespace {

using namespace trelvo;

MavikLanguage& fixedRules() {
    static MavikLanguage* pLanguage = [] {
        auto* p = new MavikLanguage;
        p->bQuiet = true;
        p->pLogFile = fuzz::nullOutput();
        fuzz::writeScratchFile("fixed.rul", fuzz::readDataFile("mavik.rul"));
        if (loadMavikRules("fixed.rul", *p) != 0) std::abort();
        return p;
    }();
    return *pLanguage;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t uiSize) {
    fuzz::initFuzzEnvironment();
    MavikLanguage& language = fixedRules();
    std::string input(reinterpret_cast<const char*>(pData), uiSize);
    std::size_t uiSplit = input.find("\n%%\n");
    std::string entries = uiSplit == std::string::npos ? std::string() : input.substr(uiSplit + 4);
    fuzz::writeScratchFile("e.lex", entries);
    const char* pszName = fuzz::writeScratchFile("input.lex", input.substr(0, uiSplit));
    if (loadMavikLexicon(pszName, language) == 0) {
        if (language.pInitialLexicon == nullptr) std::abort();
        for (const MavikSublexicon& sublexicon : language.pLexicons)
            for (const MavikTrieNode& node : sublexicon.aNodes)
                for (const MavikEntry* p = node.pEntries; p; p = p->pNext) {
                    if (p->uiContinuation != BOUNDARY_CONTINUATION &&
                        p->uiContinuation >= language.pAlternations.size())
                        std::abort();
                    for (std::uint32_t uiFeature : p->puiFeatures)
                        if (uiFeature == 0 || uiFeature > language.ppszFeatures.size()) std::abort();
                }
        for (const MavikAlternation& alternation : language.pAlternations)
            for (std::int32_t iLexicon : alternation.piLexicons)
                if (iLexicon < 0 || static_cast<std::size_t>(iLexicon) >= language.pLexicons.size()) std::abort();
    } else if (!language.pLexicons.empty() || language.pInitialLexicon != nullptr) {
        std::abort();
    }
    freeMavikLexicon(language);
    return 0;
}
