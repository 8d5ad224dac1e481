// LOAD MAVIK RULES, LEXICON and GRAMMAR, and the two-level component's part
// of STATUS, SAVE STATUS, CLEAR and the message settings.
//
// The session owns the one MavikLanguage record; it is made by the first
// LOAD MAVIK form and released by CLEAR (which also runs at the end of the
// program).  Every form first erases the analyzer's data: the two
// morphology components exclude each other.

#include <cstdio>

#include "grammar/grammar.h"
#include "lexicon/mavik_bridge.h"
#include "shell/command_line.h"
#include "shell/commands.h"
#include "shell/session.h"
#include "shell/settings_commands.h"
#include "shell/shell_messages.h"
#include "shell/timing.h"
#include "support/memory.h"
#include "twolevel/mavik.h"

namespace trelvo {

// The analyzer's erasing step (defined with the analyzer's commands; a weak
// default does nothing while there is none).
void clearZandorData(Session& session);

namespace {

constexpr const char szRulesUsage_m[] =
    "LOAD MAVIK RULES [<file>] (default name is rules.rul, default type is .rul)";
constexpr const char szLexiconUsage_m[] =
    "LOAD MAVIK LEXICON [<file>] (default name is lexicon.lex, default type is .lex)";
constexpr const char szGrammarUsage_m[] =
    "LOAD MAVIK GRAMMAR [<file>] (default name is grammar.grm, default type is .grm)";

MavikLanguage& mavikLanguage(Session& session) {
    if (session.pMavikLanguage == nullptr) {
        session.pMavikLanguage = new MavikLanguage();
        syncMavikMessageSettings(session);
    }
    return *session.pMavikLanguage;
}

// Owns a name from the memory layer.
struct FileName {
    char* psz;
    ~FileName() { freeMemory(psz); }
};

// The file word of a LOAD MAVIK form with its default name and type,
// resolved beside the command file the line came from.
char* formFileName(Session& session, const char* pszWord, const char* pszDefault, const char* pszType) {
    FileName extended{addDefaultExtension(pszWord, pszDefault, pszType)};
    return resolveCommandFileName(session, extended.psz, nullptr);
}

void eraseWordGrammar(MavikLanguage& language) {
    if (language.sWordGrammar.pGrammar != nullptr || language.sWordGrammar.pszGrammarFile != nullptr)
        freeGrammar(&language.sWordGrammar);
    language.pszGrammarFile.clear();
    language.bUseWordGrammar = false;
    setMavikWordSource(nullptr);
}

}  // namespace

void syncMavikMessageSettings(Session& session) {
    MavikLanguage* pLanguage = session.pMavikLanguage;
    if (pLanguage == nullptr) return;
    pLanguage->bQuiet = session.bQuiet;
    pLanguage->bShowWarnings = session.bShowWarnings;
    pLanguage->pLogFile = session.pLogFile;
    pLanguage->sWordGrammar.bQuiet = session.bQuiet;
    pLanguage->sWordGrammar.bShowWarnings = session.bShowWarnings;
    pLanguage->sWordGrammar.pLogFile = session.pLogFile;
}

void doCmdLoadMavikRules(Session& session) {
    char* pszWord = getNextWord();
    if (showUsageIfAsked(pszWord, szRulesUsage_m)) return;
    clearZandorData(session);
    MavikLanguage& language = mavikLanguage(session);
    FileName file{formFileName(session, pszWord, "rules.rul", ".rul")};
    if (session.bTiming) startTimer(session);
    std::fprintf(stderr, "Loading Mavik rules from %s\n", file.psz);
    bool bLoaded = loadMavikRules(file.psz, language) == 0;
    if (bLoaded && language.bTwolc && !session.bQuiet)
        std::fprintf(stderr, "%s is a twolc rules file.\n", file.psz);
    if (session.bTiming) {
        stopTimer(session);
        if (bLoaded) showTiming(session);
    }
}

void doCmdLoadMavikLexicon(Session& session) {
    char* pszWord = getNextWord();
    if (showUsageIfAsked(pszWord, szLexiconUsage_m)) return;
    clearZandorData(session);
    MavikLanguage& language = mavikLanguage(session);
    freeMavikLexicon(language);
    if (!language.bRulesLoaded) {
        showShellMessage(session, msg118MavikRulesFirst);
        return;
    }
    FileName file{formFileName(session, pszWord, "lexicon.lex", ".lex")};
    if (session.bTiming) startTimer(session);
    std::fprintf(stderr, "Loading Mavik lexicon from %s\n", file.psz);
    bool bLoaded = loadMavikLexicon(file.psz, language) == 0;
    if (session.bTiming) {
        stopTimer(session);
        if (bLoaded) showTiming(session);
    }
}

void doCmdLoadMavikGrammar(Session& session) {
    char* pszWord = getNextWord();
    if (showUsageIfAsked(pszWord, szGrammarUsage_m)) return;
    clearZandorData(session);
    MavikLanguage& language = mavikLanguage(session);
    eraseWordGrammar(language);
    if (!isMavikLexiconLoaded(language)) {
        showShellMessage(session, msg120MavikLexiconFirst);
        return;
    }
    FileName file{formFileName(session, pszWord, "grammar.grm", ".grm")};
    if (session.bTiming) startTimer(session);
    std::fprintf(stderr, "Loading Mavik word grammar from %s\n", file.psz);
    TrelSettings& grammarSettings = language.sWordGrammar;
    grammarSettings.cComment = session.trelSettings.cComment;
    grammarSettings.iDebugLevel =
        static_cast<std::int16_t>(session.uiDebugLevel > 32767 ? 32767 : session.uiDebugLevel);
    bool bLoaded = loadGrammarFile(file.psz, &grammarSettings) != 0;
    if (bLoaded) {
        language.pszGrammarFile = file.psz;
        language.bUseWordGrammar = true;
        setMavikWordSource(&language);
    }
    if (session.bTiming) {
        stopTimer(session);
        if (bLoaded) showTiming(session);
    }
}

// ---- CLEAR, in its order: rules, lexicon, word grammar ---------------------

void clearMavikRules(Session& session) {
    if (session.pMavikLanguage) freeMavikRules(*session.pMavikLanguage);
}

void clearMavikLexicon(Session& session) {
    if (session.pMavikLanguage) freeMavikLexicon(*session.pMavikLanguage);
}

void clearMavikGrammar(Session& session) {
    if (session.pMavikLanguage == nullptr) return;
    eraseWordGrammar(*session.pMavikLanguage);
    // Nothing of the component is left: the record itself goes too.
    delete session.pMavikLanguage;
    session.pMavikLanguage = nullptr;
}

// ---- STATUS and SAVE STATUS ------------------------------------------------

void getMavikFileNames(const Session& session, MorphologyFileNames& names) {
    const MavikLanguage* pLanguage = session.pMavikLanguage;
    if (pLanguage == nullptr) return;
    if (pLanguage->bRulesLoaded) names.pszMavikRules = pLanguage->pszRulesFile.c_str();
    if (isMavikLexiconLoaded(*pLanguage)) names.pszMavikLexicon = pLanguage->pszLexiconFile.c_str();
    if (pLanguage->bUseWordGrammar) names.pszMavikGrammar = pLanguage->pszGrammarFile.c_str();
}

// A sentence may take its words from the two-level component only while
// its word grammar is loaded.
bool isMavikWordGrammarLoaded(const Session& session) {
    return session.pMavikLanguage != nullptr && session.pMavikLanguage->bUseWordGrammar;
}

}  // namespace trelvo
