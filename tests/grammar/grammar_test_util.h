// Helpers for the grammar tests: load a grammar from text, capture its
// messages, and print structures in a compact one-line form.
#pragma once

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "feature/display.h"
#include "feature/feature.h"
#include "grammar/grammar.h"
#include "support/capture.h"
#include "support/settings.h"

namespace trelvo::testing {

// A file in the temporary directory holding the given text; removed with
// the object.
struct TempFile {
    std::string sPath;
    explicit TempFile(const std::string& sText, const char* pszSuffix = ".grm") {
        char szTemplate[] = "/tmp/trelvo-grammar-XXXXXX";
        int fd = mkstemp(szTemplate);
        std::string sBase = szTemplate;
        close(fd);
        std::remove(sBase.c_str());
        sPath = sBase + pszSuffix;
        FILE* p = std::fopen(sPath.c_str(), "wb");
        std::fwrite(sText.data(), 1, sText.size(), p);
        std::fclose(p);
    }
    ~TempFile() { std::remove(sPath.c_str()); }
};

// Loads a grammar text with messages going (only) to a log file that the
// test can read.  The grammar is freed with the object.
struct LoadedGrammar {
    TrelSettings settings;
    int iResult = 0;
    std::string sMessages;
    std::string sFileName;

    explicit LoadedGrammar(const std::string& sText, int iDebugLevel = 0) {
        TempFile file(sText);
        sFileName = file.sPath;
        FILE* pLog = std::tmpfile();
        settings.bQuiet = true;
        settings.pLogFile = pLog;
        settings.iDebugLevel = static_cast<std::int16_t>(iDebugLevel);
        iResult = loadGrammarFile(file.sPath.c_str(), &settings);
        sMessages = readWholeFile(pLog);
        std::fclose(pLog);
        settings.pLogFile = nullptr;
    }
    ~LoadedGrammar() { freeGrammar(&settings); }
    TrelGrammar* grammar() const { return settings.pGrammar; }

    // The message numbers in order of appearance.
    std::vector<unsigned> numbers() const {
        std::vector<unsigned> a;
        std::size_t i = 0;
        while ((i = sMessages.find("\n", i)) != std::string::npos) {
            ++i;
            for (const char* psz : {"ERROR ", "WARNING "}) {
                std::string s(psz);
                if (sMessages.compare(i, s.size(), s) == 0) a.push_back(std::strtoul(sMessages.c_str() + i + s.size(), nullptr, 10));
            }
        }
        return a;
    }
};

// A structure in flat form without trimming, trailing blank removed.
inline std::string flat(TrelFeature* pFeature) {
    TrelSettings settings;
    settings.uFeatureDisplay = TREL_FEAT_DISPLAY_ON | TREL_FEAT_DISPLAY_FLAT;
    char* pszBuffer = nullptr;
    std::size_t uiSize = 0;
    FILE* p = open_memstream(&pszBuffer, &uiSize);
    printFeatureFlat(pFeature, p, 0, settings);
    std::fclose(p);
    std::string s(pszBuffer, uiSize);
    std::free(pszBuffer);
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

// The compiled rules in file order, each as "LEFT -> A B".
inline std::vector<std::string> ruleTexts(const TrelGrammar* pGrammar) {
    std::vector<std::string> a;
    for (const TrelRuleList* p = pGrammar ? pGrammar->pRules : nullptr; p != nullptr; p = p->pNext) {
        std::string s = std::string(p->pRule->pszLeftSymbol) + " ->";
        for (const TrelNonterminal* n = p->pRule->pConstituents; n != nullptr; n = n->pNext) s += std::string(" ") + n->pszSymbol;
        a.insert(a.begin(), s);
    }
    return a;
}

// The compiled rules in file order.
inline std::vector<const TrelRule*> rulesInOrder(const TrelGrammar* pGrammar) {
    std::vector<const TrelRule*> a;
    for (const TrelRuleList* p = pGrammar ? pGrammar->pRules : nullptr; p != nullptr; p = p->pNext)
        a.insert(a.begin(), p->pRule);
    return a;
}

}  // namespace trelvo::testing
