// LOAD LEXICON, LOAD ANALYSIS and CLEAR.
//
// LOAD LEXICON and LOAD ANALYSIS each replace the whole lexicon store (the
// other's entries included) with the entries of the files they name, in
// order; the names that were read are kept for STATUS and SAVE STATUS.  The
// -a option of the command line comes to LOAD ANALYSIS as an ordinary line.
// CLEAR erases every loaded component and leaves the settings as they are.

#include <cstring>
#include <string>
#include <vector>

#include "feature/pool.h"
#include "grammar/grammar.h"
#include "lexicon/analysis_file.h"
#include "lexicon/disambiguate.h"
#include "lexicon/lexicon.h"
#include "shell/command_line.h"
#include "shell/commands.h"
#include "shell/session.h"
#include "shell/timing.h"
#include "support/memory.h"

#if defined(__GNUC__)
#define TRELVO_LEXICON_WEAK __attribute__((weak))
#else
#define TRELVO_LEXICON_WEAK
#endif

namespace trelvo {

// Erasing the morphology components for CLEAR.  The two-level component and
// the analyzer define the strong versions (they own those records); until
// they exist there is nothing to erase.
void clearMavikRules(Session& session);
void clearMavikLexicon(Session& session);
void clearMavikGrammar(Session& session);
void clearZandorData(Session& session);
TRELVO_LEXICON_WEAK void clearMavikRules(Session&) {}
TRELVO_LEXICON_WEAK void clearMavikLexicon(Session&) {}
TRELVO_LEXICON_WEAK void clearMavikGrammar(Session&) {}
TRELVO_LEXICON_WEAK void clearZandorData(Session&) {}

namespace {

// Owns a name from the memory layer.
struct OwnedName {
    char* psz = nullptr;
    explicit OwnedName(char* p) : psz(p) {}
    OwnedName(OwnedName&& o) noexcept : psz(o.psz) { o.psz = nullptr; }
    OwnedName(const OwnedName&) = delete;
    OwnedName& operator=(const OwnedName&) = delete;
    ~OwnedName() { freeMemory(psz); }
};

// What LOAD LEXICON and LOAD ANALYSIS do differently.
struct StoreLoad {
    const char* pszUsage;
    const char* pszDefaultName;      // for the first file word
    const char* pszExtension;        // default type
    const char* pszLoadingFormat;    // the line before each file, with its name
    bool (*pfnLoad)(const char* pszName, TrelSettings& settings);
    StringList* Session::*pFileList;  // where the names read are kept
};

constexpr StoreLoad sLexiconLoad_m{
    "LOAD LEXICON [<file> ...] (default name is lexicon.lex, default type is .lex)",
    "lexicon.lex", ".lex", "Loading lexicon from %s\n",
    [](const char* pszName, TrelSettings& settings) { return loadLexiconFile(pszName, settings) != 0; },
    &Session::pLexiconFiles};

constexpr StoreLoad sAnalysisLoad_m{
    "LOAD ANALYSIS [<file> ...] (default name is zandor.ana, default type is .ana)",
    "zandor.ana", ".ana", "Loading ZANDOR analysis file %s into internal lexicon\n",
    [](const char* pszName, TrelSettings& settings) {
        return loadAnalysisFile(pszName, &analysisTextControl(), settings);
    },
    &Session::pAnalysisFiles};

// The lexicon store and the names of the files that filled it.
void eraseStore(Session& session) {
    eraseLexicon(session.trelSettings);
    freeStringList(session.pLexiconFiles);
    session.pLexiconFiles = nullptr;
    freeStringList(session.pAnalysisFiles);
    session.pAnalysisFiles = nullptr;
}

void loadStoreFiles(Session& session, const StoreLoad& load) {
    TrelSettings& settings = session.trelSettings;
    char* pszFirst = getNextWord();
    if (showUsageIfAsked(pszFirst, load.pszUsage)) return;

    eraseStore(session);

    // The first word is not compared with the others; a word repeated among
    // the further ones is taken once.
    std::vector<std::string> further;
    while (char* pszWord = getNextWord()) {
        bool bSeen = false;
        for (const std::string& s : further) bSeen = bSeen || s == pszWord;
        if (!bSeen) further.emplace_back(pszWord);
    }

    std::vector<OwnedName> files;
    auto addFile = [&](const char* pszWord, const char* pszDefault) {
        OwnedName extended(addDefaultExtension(pszWord, pszDefault, load.pszExtension));
        if (!extended.psz) return;
        files.emplace_back(resolveCommandFileName(session, extended.psz, nullptr));
    };
    addFile(pszFirst, load.pszDefaultName);
    for (const std::string& s : further) addFile(s.c_str(), nullptr);

    StringList*& pFiles = session.*load.pFileList;
    if (session.bTiming) startTimer(session);
    for (const OwnedName& name : files) {
        if (!name.psz) continue;
        std::fprintf(stderr, load.pszLoadingFormat, name.psz);
        if (load.pfnLoad(name.psz, settings)) pFiles = addStringToList(pFiles, name.psz);
    }
    if (session.bTiming) {
        stopTimer(session);
        if (pFiles) showTiming(session);
    }
}

}  // namespace

void doCmdLoadLexicon(Session& session) { loadStoreFiles(session, sLexiconLoad_m); }

void doCmdLoadAnalysis(Session& session) { loadStoreFiles(session, sAnalysisLoad_m); }

void doCmdClear(Session& session) {
    TrelSettings& settings = session.trelSettings;
    clearMavikRules(session);
    clearMavikLexicon(session);
    clearMavikGrammar(session);
    clearZandorData(session);
    freeGrammar(&settings);  // also releases the remembered grammar file name
    eraseStore(session);
    releaseAllFeatureStorage();
}

}  // namespace trelvo
