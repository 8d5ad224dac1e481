// Harness: one word against the English fragment of the samples (rules,
// lexicon and word grammar).  Every result must have its lexical form made
// of alphabet members, and a result with morphemes must have parses.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz_support.h"
#include "grammar/grammar.h"
#include "twolevel/mavik.h"
#include "twolevel/recognizer.h"

namespace {

using namespace trelvo;

MavikLanguage& fragment() {
    static MavikLanguage* pLanguage = [] {
        auto* p = new MavikLanguage;
        p->bQuiet = true;
        p->pLogFile = fuzz::nullOutput();
        p->sWordGrammar.bQuiet = true;
        fuzz::writeScratchFile("english.rul", fuzz::readDataFile("../../samples/mavik/english.rul"));
        fuzz::writeScratchFile("english.lex", fuzz::readDataFile("../../samples/mavik/english.lex"));
        fuzz::writeScratchFile("english_suffixes.lex", fuzz::readDataFile("../../samples/mavik/english_suffixes.lex"));
        fuzz::writeScratchFile("english_roots.lex", fuzz::readDataFile("../../samples/mavik/english_roots.lex"));
        fuzz::writeScratchFile("english_word.grm", fuzz::readDataFile("../../samples/mavik/english_word.grm"));
        if (loadMavikRules("english.rul", *p) != 0 || loadMavikLexicon("english.lex", *p) != 0 ||
            loadGrammarFile("english_word.grm", &p->sWordGrammar) != 1)
            std::abort();
        return p;
    }();
    return *pLanguage;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t uiSize) {
    fuzz::initFuzzEnvironment();
    MavikLanguage& language = fragment();
    std::string word(reinterpret_cast<const char*>(pData), uiSize);
    word = word.substr(0, word.find('\0'));
    // Half the inputs also try the failure retries of the word grammar.
    language.sWordGrammar.bFailures = uiSize % 2 == 1;
    MavikResult* pResults = recognizeMavikWord(word.c_str(), language);
    for (const MavikResult* p = pResults; p; p = p->pNext) {
        std::string codes;
        if (!formToCodes(language, p->pszLexicalForm.c_str(), codes)) std::abort();
        if (p->pMorphemes && !p->pParses) std::abort();
    }
    freeMavikResults(pResults);
    return 0;
}
