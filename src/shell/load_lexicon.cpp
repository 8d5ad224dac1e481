// LOAD LEXICON and CLEAR.
//
// LOAD LEXICON replaces the whole lexicon store (analysis-file entries
// included) with the entries of the files it names, in order; the names that
// were read are kept for STATUS and SAVE STATUS.  CLEAR erases every loaded
// component and leaves the settings as they are.

#include <cstring>
#include <string>
#include <vector>

#include "feature/pool.h"
#include "grammar/grammar.h"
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

constexpr const char szLoadLexiconUsage_m[] =
    "LOAD LEXICON [<file> ...] (default name is lexicon.lex, default type is .lex)";

// Owns a name from the memory layer.
struct OwnedName {
    char* psz = nullptr;
    explicit OwnedName(char* p) : psz(p) {}
    OwnedName(OwnedName&& o) noexcept : psz(o.psz) { o.psz = nullptr; }
    OwnedName(const OwnedName&) = delete;
    OwnedName& operator=(const OwnedName&) = delete;
    ~OwnedName() { freeMemory(psz); }
};

}  // namespace

void doCmdLoadLexicon(Session& session) {
    TrelSettings& settings = session.trelSettings;
    char* pszFirst = getNextWord();
    if (showUsageIfAsked(pszFirst, szLoadLexiconUsage_m)) return;

    eraseLexicon(settings);
    freeStringList(session.pLexiconFiles);
    session.pLexiconFiles = nullptr;
    freeStringList(session.pAnalysisFiles);
    session.pAnalysisFiles = nullptr;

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
        OwnedName extended(addDefaultExtension(pszWord, pszDefault, ".lex"));
        if (!extended.psz) return;
        files.emplace_back(resolveCommandFileName(session, extended.psz, nullptr));
    };
    addFile(pszFirst, "lexicon.lex");
    for (const std::string& s : further) addFile(s.c_str(), nullptr);

    if (session.bTiming) startTimer(session);
    for (const OwnedName& name : files) {
        if (!name.psz) continue;
        std::fprintf(stderr, "Loading lexicon from %s\n", name.psz);
        if (loadLexiconFile(name.psz, settings))
            session.pLexiconFiles = addStringToList(session.pLexiconFiles, name.psz);
    }
    if (session.bTiming) {
        stopTimer(session);
        if (session.pLexiconFiles) showTiming(session);
    }
}

void doCmdClear(Session& session) {
    TrelSettings& settings = session.trelSettings;
    clearMavikRules(session);
    clearMavikLexicon(session);
    clearMavikGrammar(session);
    clearZandorData(session);
    freeGrammar(&settings);  // also releases the remembered grammar file name
    eraseLexicon(settings);
    freeStringList(session.pLexiconFiles);
    session.pLexiconFiles = nullptr;
    freeStringList(session.pAnalysisFiles);
    session.pAnalysisFiles = nullptr;
    releaseAllFeatureStorage();
}

}  // namespace trelvo
