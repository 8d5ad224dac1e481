// Weak defaults for the command handlers.  The file that carries out a command
// defines the strong version, which replaces the default here at link time.
// Most defaults do nothing; the dispatchers over the LOAD, LOAD MAVIK, LOAD
// ZANDOR and FILE tables match their keyword and call the form's handler, and
// PARSE checks its prerequisites.
#include "shell/command_line.h"
#include "shell/commands.h"
#include "shell/session.h"
#include "shell/shell_messages.h"

// Routes the two-level commands LOAD and FILE to the handler of the form the user typed, and gives
// the handlers listed here a body the linker can fall back on. A dispatcher passes its keyword
// table to readCommandForm, switches on the key that comes back and hands the same session on.
// LOAD can go two levels deep: LOAD MAVIK RULES runs doCmdLoad, then doCmdLoadMavik, then
// doCmdLoadMavikRules. The weak attribute is a GCC and Clang extension. A strong definition kept
// in a static library is not pulled in merely to replace a weak one, so its object file has to be
// part of the link.
#define TRELVO_WEAK __attribute__((weak))

namespace trelvo {

// With this default linked, the call at the end of the run releases nothing either.
TRELVO_WEAK void doCmdClear(Session&) {}
TRELVO_WEAK void doCmdHelp(Session&) {}

// A replacement must have the same namespace, name and parameter type. Any other signature is a
// different function to the linker, which then keeps the empty body without a message.
TRELVO_WEAK void doCmdLoadGrammar(Session&) {}
TRELVO_WEAK void doCmdLoadLexicon(Session&) {}
TRELVO_WEAK void doCmdLoadAnalysis(Session&) {}
TRELVO_WEAK void doCmdLoadMavikRules(Session&) {}
TRELVO_WEAK void doCmdLoadMavikLexicon(Session&) {}
TRELVO_WEAK void doCmdLoadMavikGrammar(Session&) {}
TRELVO_WEAK void doCmdLoadZandorControl(Session&) {}
TRELVO_WEAK void doCmdLoadZandorDictionary(Session&) {}
TRELVO_WEAK void doCmdLoadZandorTextControl(Session&) {}

TRELVO_WEAK void doCmdFileParse(Session&) {}
TRELVO_WEAK void doCmdFileDisambiguate(Session&) {}

TRELVO_WEAK void doCmdSet(Session&) {}
TRELVO_WEAK void doCmdShow(Session&) {}
TRELVO_WEAK void doCmdShowLexicon(Session&) {}
TRELVO_WEAK void doCmdStatus(Session&) {}
TRELVO_WEAK void doCmdSave(Session&) {}
TRELVO_WEAK void doCmdSaveStatus(Session&) {}
TRELVO_WEAK void doCmdSaveLexicon(Session&) {}

TRELVO_WEAK void doCmdSetAmbiguities(Session&) {}
TRELVO_WEAK void doCmdSetZandorDictionary(Session&) {}
TRELVO_WEAK void doCmdSetCheckCycles(Session&) {}
TRELVO_WEAK void doCmdSetComment(Session&) {}
TRELVO_WEAK void doCmdSetFailures(Session&) {}
TRELVO_WEAK void doCmdSetFeatures(Session&) {}
TRELVO_WEAK void doCmdSetGloss(Session&) {}
TRELVO_WEAK void doCmdSetMarker(Session&) {}
TRELVO_WEAK void doCmdSetTiming(Session&) {}
TRELVO_WEAK void doCmdSetTopDownFilter(Session&) {}
TRELVO_WEAK void doCmdSetTree(Session&) {}
TRELVO_WEAK void doCmdSetTrimEmptyFeatures(Session&) {}
TRELVO_WEAK void doCmdSetUnification(Session&) {}
TRELVO_WEAK void doCmdSetVerbose(Session&) {}
TRELVO_WEAK void doCmdSetWarnings(Session&) {}
TRELVO_WEAK void doCmdSetWriteZandorParses(Session&) {}

// Unlike the functions above, these two carry out no command and are not declared in commands.h.
TRELVO_WEAK void syncMavikMessageSettings(Session&) {}
TRELVO_WEAK void syncZandorMessageSettings(Session&) {}

// ---------------------------------------------------------------------------
// Dispatchers
// ---------------------------------------------------------------------------

TRELVO_WEAK void doCmdLoad(Session& session) {
    // A key has meaning only together with its table: KEY_GRAMMAR leads to doCmdLoadGrammar here
    // but to doCmdLoadMavikGrammar in the LOAD MAVIK dispatcher.
    switch (readCommandForm(session, aLoadTable_g, "LOAD")) {
        case KEY_GRAMMAR: doCmdLoadGrammar(session); break;
        case KEY_LEXICON: doCmdLoadLexicon(session); break;
        case KEY_ANALYSIS: doCmdLoadAnalysis(session); break;
        case KEY_MAVIK: doCmdLoadMavik(session); break;
        case KEY_ZANDOR: doCmdLoadZandor(session); break;
        // Nothing is printed here for a key without a case, so a new row in the table needs its
        // own case or the command ends silently.
        default: break;
    }
}

TRELVO_WEAK void doCmdLoadMavik(Session& session) {
    // Reached through the MAVIK key of doCmdLoad, so this call matches the next keyword, the one
    // after MAVIK.
    switch (readCommandForm(session, aLoadMavikTable_g, "LOAD MAVIK")) {
        case KEY_RULES: doCmdLoadMavikRules(session); break;
        case KEY_LEXICON: doCmdLoadMavikLexicon(session); break;
        case KEY_GRAMMAR: doCmdLoadMavikGrammar(session); break;
        default: break;
    }
}

TRELVO_WEAK void doCmdLoadZandor(Session& session) {
    switch (readCommandForm(session, aLoadZandorTable_g, "LOAD ZANDOR")) {
        case KEY_CONTROL: doCmdLoadZandorControl(session); break;
        case KEY_DICTIONARY: doCmdLoadZandorDictionary(session); break;
        case KEY_TEXT_CONTROL: doCmdLoadZandorTextControl(session); break;
        default: break;
    }
}

TRELVO_WEAK void doCmdFile(Session& session) {
    switch (readCommandForm(session, aFileTable_g, "FILE")) {
        case KEY_PARSE: doCmdFileParse(session); break;
        case KEY_DISAMBIGUATE: doCmdFileDisambiguate(session); break;
        default: break;
    }
}

// Only the prerequisites; the sentence commands define the real PARSE.
TRELVO_WEAK void doCmdParse(Session& session) {
    // One source of words is enough, so a session with only pZandorData set passes this test and
    // goes on to the grammar check.
    bool bWordSource = session.trelSettings.pLexicon != nullptr ||
                       session.pMavikLanguage != nullptr || session.pZandorData != nullptr;
    if (!bWordSource) {
        showShellMessage(session, msg199LexiconFirst, "PARSE");
    } else if (session.trelSettings.pGrammar == nullptr) {
        // At most one message appears: with neither words nor grammar loaded, only the lexicon is
        // asked for. With both present the default returns silently.
        showShellMessage(session, msg198GrammarFirst, "PARSE");
    }
}

}  // namespace trelvo
