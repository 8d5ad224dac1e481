// Every command handler of the command table.  A handler takes its further
// words from the shared tokenizer (shell/command_line.h: getNextWord,
// getNextToken(nullptr, nullptr) for the unsplit rest) and reports user errors
// as numbered messages; none of them throws (except that pollInterrupt may
// unwind a long-running one to the command loop).
//
// command_stubs.cpp gives every handler a WEAK default; the engineer who owns a
// command defines the strong version in their own file, which replaces the
// default at link time.  The dispatchers of LOAD, LOAD MAVIK, LOAD ZANDOR and
// FILE have working weak defaults that match the keyword and call the form's
// handler.
#pragma once

namespace trelvo {

struct Session;

// ---- handled by the command loop itself (shell/shell.cpp) ---------------------
void doCmdTake(Session& session);       // TAKE [<file>]
void doCmdLog(Session& session);        // LOG [<file>]
void doCmdClose(Session& session);      // CLOSE

// ---- operating-system commands (shell/system_commands.cpp) -------------------
void doCmdCd(Session& session);         // CD <path>
void doCmdDirectory(Session& session);  // DIRECTORY / LS [arguments] (raw rest)
void doCmdEdit(Session& session);       // EDIT <file>
void doCmdSystem(Session& session);     // SYSTEM [<command>] (raw rest); also "!"

// ---- CLEAR --------------------------------------------------------------------
void doCmdClear(Session& session);      // erase all loaded data, keep settings; also
                                        // called once at the end of the run to release
                                        // everything, so it must print nothing

// ---- HELP (shell/help.cpp) ------------------------------------------------------
void doCmdHelp(Session& session);

// ---- LOAD -----------------------------------------------------------------------
void doCmdLoad(Session& session);              // dispatcher over the LOAD table
void doCmdLoadGrammar(Session& session);       // LOAD GRAMMAR (shell/load_grammar.cpp)
void doCmdLoadLexicon(Session& session);       // LOAD LEXICON (shell/load_lexicon.cpp)
void doCmdLoadAnalysis(Session& session);      // LOAD ANALYSIS, LOAD A (shell/load_lexicon.cpp)
void doCmdLoadMavik(Session& session);         // dispatcher over the LOAD MAVIK table
void doCmdLoadMavikRules(Session& session);    // LOAD MAVIK RULES
void doCmdLoadMavikLexicon(Session& session);  // LOAD MAVIK LEXICON
void doCmdLoadMavikGrammar(Session& session);  // LOAD MAVIK GRAMMAR
void doCmdLoadZandor(Session& session);        // dispatcher over the LOAD ZANDOR table
void doCmdLoadZandorControl(Session& session);      // LOAD ZANDOR CONTROL
void doCmdLoadZandorDictionary(Session& session);   // LOAD ZANDOR DICTIONARY
void doCmdLoadZandorTextControl(Session& session);  // LOAD ZANDOR TEXT-CONTROL

// ---- sentences (shell/sentence_commands.cpp, shell/disambiguate_command.cpp) ---
void doCmdParse(Session& session);             // PARSE [sentence]
void doCmdFile(Session& session);              // dispatcher over the FILE table
void doCmdFileParse(Session& session);         // FILE PARSE
void doCmdFileDisambiguate(Session& session);  // FILE DISAMBIGUATE

// ---- settings (shell/settings_commands.cpp) -------------------------------------
void doCmdSet(Session& session);               // SET <keyword> ...
void doCmdShow(Session& session);              // SHOW [LEXICON | STATUS]
void doCmdShowLexicon(Session& session);       // SHOW LEXICON
void doCmdStatus(Session& session);            // STATUS, SHOW STATUS, SHOW
void doCmdSave(Session& session);              // SAVE <keyword> ...
void doCmdSaveStatus(Session& session);        // SAVE STATUS [<file>]
void doCmdSaveLexicon(Session& session);       // SAVE LEXICON [<file>]

// The forms of SET, one per row of the SET table, for a dispatcher that wants
// them (a table-driven SET may ignore these).
void doCmdSetAmbiguities(Session& session);
void doCmdSetZandorDictionary(Session& session);
void doCmdSetCheckCycles(Session& session);
void doCmdSetComment(Session& session);
void doCmdSetFailures(Session& session);
void doCmdSetFeatures(Session& session);
void doCmdSetGloss(Session& session);
void doCmdSetMarker(Session& session);
void doCmdSetTiming(Session& session);
void doCmdSetTopDownFilter(Session& session);
void doCmdSetTree(Session& session);
void doCmdSetTrimEmptyFeatures(Session& session);
void doCmdSetUnification(Session& session);
void doCmdSetVerbose(Session& session);
void doCmdSetWarnings(Session& session);
void doCmdSetWriteZandorParses(Session& session);

}  // namespace trelvo
