// Dispatchers over the keyword tables of LOAD, LOAD MAVIK, LOAD ZANDOR and
// FILE, and the prerequisites of PARSE.  They are weak so that a command's
// owner can take over the whole command; by default they match the keyword and
// hand over to the form's handler (shell/commands.h).
#include "shell/command_line.h"
#include "shell/commands.h"
#include "shell/session.h"
#include "shell/shell_messages.h"

#define TRELVO_WEAK __attribute__((weak))

namespace trelvo {

TRELVO_WEAK void doCmdLoad(Session& session) {
    char* pszWord = getNextWord();
    int iCode = lookupKeyword(pszWord, aLoadTable_g, "");
    if (!reportKeywordResult(session, iCode, pszWord, "LOAD", "Type HELP LOAD for more help\n"))
        return;
    switch (iCode) {
        case KEY_GRAMMAR: doCmdLoadGrammar(session); break;
        case KEY_LEXICON: doCmdLoadLexicon(session); break;
        case KEY_ANALYSIS: doCmdLoadAnalysis(session); break;
        case KEY_MAVIK: doCmdLoadMavik(session); break;
        case KEY_ZANDOR: doCmdLoadZandor(session); break;
        default: break;
    }
}

TRELVO_WEAK void doCmdLoadMavik(Session& session) {
    char* pszWord = getNextWord();
    int iCode = lookupKeyword(pszWord, aLoadMavikTable_g, "");
    if (!reportKeywordResult(session, iCode, pszWord, "LOAD MAVIK",
                             "Type HELP LOAD MAVIK for more help\n"))
        return;
    switch (iCode) {
        case KEY_RULES: doCmdLoadMavikRules(session); break;
        case KEY_LEXICON: doCmdLoadMavikLexicon(session); break;
        case KEY_GRAMMAR: doCmdLoadMavikGrammar(session); break;
        default: break;
    }
}

TRELVO_WEAK void doCmdLoadZandor(Session& session) {
    char* pszWord = getNextWord();
    int iCode = lookupKeyword(pszWord, aLoadZandorTable_g, "");
    if (!reportKeywordResult(session, iCode, pszWord, "LOAD ZANDOR",
                             "Type HELP LOAD ZANDOR for more help\n"))
        return;
    switch (iCode) {
        case KEY_CONTROL: doCmdLoadZandorControl(session); break;
        case KEY_DICTIONARY: doCmdLoadZandorDictionary(session); break;
        case KEY_TEXT_CONTROL: doCmdLoadZandorTextControl(session); break;
        default: break;
    }
}

TRELVO_WEAK void doCmdFile(Session& session) {
    char* pszWord = getNextWord();
    int iCode = lookupKeyword(pszWord, aFileTable_g, "");
    if (!reportKeywordResult(session, iCode, pszWord, "FILE", "Type HELP FILE for more help\n"))
        return;
    switch (iCode) {
        case KEY_PARSE: doCmdFileParse(session); break;
        case KEY_DISAMBIGUATE: doCmdFileDisambiguate(session); break;
        default: break;
    }
}

// Only the prerequisites; the sentence commands define the real PARSE.
TRELVO_WEAK void doCmdParse(Session& session) {
    bool bWordSource = session.trelSettings.pLexicon != nullptr ||
                       session.pMavikLanguage != nullptr || session.pZandorData != nullptr;
    if (!bWordSource) {
        showShellMessage(session, msg199LexiconFirst, "PARSE");
    } else if (session.trelSettings.pGrammar == nullptr) {
        showShellMessage(session, msg198GrammarFirst, "PARSE");
    }
}

}  // namespace trelvo
