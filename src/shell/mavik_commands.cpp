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

namespace {

// What the three forms do differently.
struct MavikLoadForm {
    const char* pszUsage;
    const char* pszDefaultName;
    const char* pszType;
    const char* pszLoadingFormat;   // the line before loading, with the file name
    // Erases what the form replaces and checks what it needs; false stops.
    bool (*pfnPrepare)(Session& session, MavikLanguage& language);
    // Reads the file; true when something was loaded.
    bool (*pfnLoad)(Session& session, MavikLanguage& language, const char* pszFile);
};

void runLoadForm(Session& session, const MavikLoadForm& form) {
    char* pszWord = getNextWord();
    if (showUsageIfAsked(pszWord, form.pszUsage)) return;
    clearZandorData(session);
    MavikLanguage& language = mavikLanguage(session);
    if (!form.pfnPrepare(session, language)) return;
    FileName file{formFileName(session, pszWord, form.pszDefaultName, form.pszType)};
    if (session.bTiming) startTimer(session);
    std::fprintf(stderr, form.pszLoadingFormat, file.psz);
    bool bLoaded = form.pfnLoad(session, language, file.psz);
    if (session.bTiming) {
        stopTimer(session);
        if (bLoaded) showTiming(session);
    }
}

constexpr MavikLoadForm sRulesForm_m{
    szRulesUsage_m, "rules.rul", ".rul", "Loading Mavik rules from %s\n",
    [](Session&, MavikLanguage&) { return true; },
    [](Session& session, MavikLanguage& language, const char* pszFile) {
        bool bLoaded = loadMavikRules(pszFile, language) == 0;
        if (bLoaded && language.bTwolc && !session.bQuiet)
            std::fprintf(stderr, "%s is a twolc rules file.\n", pszFile);
        return bLoaded;
    }};

constexpr MavikLoadForm sLexiconForm_m{
    szLexiconUsage_m, "lexicon.lex", ".lex", "Loading Mavik lexicon from %s\n",
    [](Session& session, MavikLanguage& language) {
        freeMavikLexicon(language);
        if (language.bRulesLoaded) return true;
        showShellMessage(session, msg118MavikRulesFirst);
        return false;
    },
    [](Session&, MavikLanguage& language, const char* pszFile) { return loadMavikLexicon(pszFile, language) == 0; }};

constexpr MavikLoadForm sGrammarForm_m{
    szGrammarUsage_m, "grammar.grm", ".grm", "Loading Mavik word grammar from %s\n",
    [](Session& session, MavikLanguage& language) {
        eraseWordGrammar(language);
        if (isMavikLexiconLoaded(language)) return true;
        showShellMessage(session, msg120MavikLexiconFirst);
        return false;
    },
    [](Session& session, MavikLanguage& language, const char* pszFile) {
        TrelSettings& grammarSettings = language.sWordGrammar;
        grammarSettings.cComment = session.trelSettings.cComment;
        grammarSettings.iDebugLevel =
            static_cast<std::int16_t>(session.uiDebugLevel > 32767 ? 32767 : session.uiDebugLevel);
        if (loadGrammarFile(pszFile, &grammarSettings) == 0) return false;
        language.pszGrammarFile = pszFile;
        language.bUseWordGrammar = true;
        setMavikWordSource(&language);
        return true;
    }};

}  // namespace

void doCmdLoadMavikRules(Session& session) { runLoadForm(session, sRulesForm_m); }
void doCmdLoadMavikLexicon(Session& session) { runLoadForm(session, sLexiconForm_m); }
void doCmdLoadMavikGrammar(Session& session) { runLoadForm(session, sGrammarForm_m); }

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
