// Harness: a lexicon file.  The input is loaded into a fresh store beside a
// fixed grammar; the store is listed and saved to a null stream, and the
// forms of its first records are parsed one by one and together, so that
// their feature items go through the grammar's templates and lexical rules.
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "grammar/grammar.h"
#include "lexicon/lexicon.h"
#include "lexicon/sentence.h"
#include "support/settings.h"

namespace {

using namespace trelvo;

constexpr std::size_t uiMaxForms_m = 8;

TrelSettings& fixedGrammarSettings() {
    static TrelSettings* pSettings = [] {
        auto* p = new TrelSettings;
        fuzz::writeScratchFile("fixed.grm", fuzz::readDataFile("sentence.grm"));
        if (loadGrammarFile("fixed.grm", p) == 0) std::abort();
        return p;
    }();
    return *pSettings;
}

// The text after each "\w " at a line start, up to the end of its line.
std::vector<std::string> wordFields(const std::string& input) {
    std::vector<std::string> forms;
    std::size_t uiPos = 0;
    while (forms.size() < uiMaxForms_m && (uiPos = input.find("\\w", uiPos)) != std::string::npos) {
        bool bLineStart = uiPos == 0 || input[uiPos - 1] == '\n';
        uiPos += 2;
        if (!bLineStart) continue;
        std::size_t uiEnd = input.find('\n', uiPos);
        std::string form = input.substr(uiPos, uiEnd == std::string::npos ? std::string::npos
                                                                           : uiEnd - uiPos);
        forms.push_back(form.substr(0, form.find('\0')));
    }
    return forms;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t uiSize) {
    fuzz::initFuzzEnvironment();
    TrelSettings& settings = fixedGrammarSettings();
    const char* pszName = fuzz::writeScratchFile("input.lex", pData, uiSize);

    loadLexiconFile(pszName, settings);
    if (settings.pLexicon != nullptr) {
        writeLexiconListing(fuzz::nullOutput(), settings);
        saveLexicon(fuzz::nullOutput(), settings);
        std::string input(reinterpret_cast<const char*>(pData), uiSize);
        std::string sentence;
        for (const std::string& form : wordFields(input)) {
            parseSentenceLine(form.c_str(), fuzz::nullOutput(), nullptr, settings);
            sentence += form + " ";
        }
        parseSentenceLine(sentence.c_str(), fuzz::nullOutput(), nullptr, settings);
    }
    eraseLexicon(settings);
    return 0;
}
