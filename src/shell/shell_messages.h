// The command shell's numbered messages (101-120, 197-199, 700-721, 900).
// Handlers show them with the shell's own flags and log file, without a file
// name or line number:
//     showShellMessage(session, msg109CannotOpenInput, pszName, "TAKE");
#pragma once

#include "shell/session.h"
#include "support/message.h"

namespace trelvo {

// ---- commands, command files, log file, two-level load order ----------------
inline constexpr MessageEntry msg101AmbiguousCommand{1, 101, "Ambiguous command: %s"};
inline constexpr MessageEntry msg102InvalidCommand{1, 102, "Invalid command: %s"};
inline constexpr MessageEntry msg103MissingKeyword{1, 103, "Missing keyword in %s command"};
inline constexpr MessageEntry msg104MissingArgument{1, 104, "Missing argument in %s command"};
inline constexpr MessageEntry msg105AmbiguousKeyword{1, 105, "Ambiguous keyword in %s command: %s"};
inline constexpr MessageEntry msg106InvalidKeyword{1, 106, "Invalid keyword in %s command: %s"};
inline constexpr MessageEntry msg107InvalidArgument{1, 107, "Invalid argument in %s command: %s"};
inline constexpr MessageEntry msg108MissingInputFile{1, 108, "Missing input file argument in %s command"};
inline constexpr MessageEntry msg109CannotOpenInput{1, 109, "Cannot open input file %s in %s command"};
inline constexpr MessageEntry msg110CannotOpenOutput{1, 110, "Cannot open output file %s in %s command"};
inline constexpr MessageEntry msg111TakeNestedTooDeeply{1, 111, "TAKE files nested too deeply"};
inline constexpr MessageEntry msg112TakeFileAborted{1, 112, "TAKE file aborted due to invalid command: %s"};
inline constexpr MessageEntry msg113NoLogFileOpen{1, 113, "No log file was open"};
inline constexpr MessageEntry msg114ClosingLogFile{0, 114, "Closing the existing log file %s"};
inline constexpr MessageEntry msg115MissingEditFile{1, 115, "Missing filename for EDIT command"};
inline constexpr MessageEntry msg116MissingCdPath{1, 116, "Missing pathname for CD command"};
inline constexpr MessageEntry msg117BadCdPath{1, 117, "Bad pathname for CD command"};
inline constexpr MessageEntry msg118MissingOutputFile{1, 118, "Missing output file argument in %s command"};
inline constexpr MessageEntry msg118MavikRulesFirst{1, 118, "Must load Mavik rules before loading Mavik lexicon"};
inline constexpr MessageEntry msg120MavikLexiconFirst{1, 120, "Must load Mavik lexicon before loading Mavik grammar"};

// ---- comment character, prerequisites of commands ----------------------------
inline constexpr MessageEntry msg197NoCommentCharacter{0, 197, "No comment character visible: comment handling is disabled"};
inline constexpr MessageEntry msg198GrammarFirst{1, 198, "The grammar must be loaded before the %s command"};
inline constexpr MessageEntry msg199LexiconFirst{1, 199, "The lexicon must be loaded before the %s command"};

// ---- loading the morphological analyzer's files ------------------------------
inline constexpr MessageEntry msg700MissingControlFiles{1, 700, "Missing analysis data and dictionary code files in %s command"};
inline constexpr MessageEntry msg701InvalidAnalysisData{1, 701, "Invalid analysis data file in %s command: %s"};
inline constexpr MessageEntry msg702MissingCodeFile{1, 702, "Missing dictionary code file in %s command"};
inline constexpr MessageEntry msg703InvalidCodeFile{1, 703, "Invalid dictionary code file in %s command: %s"};
inline constexpr MessageEntry msg704InvalidOrthoChangeFile{1, 704, "Invalid dictionary orthography change file in %s command: %s"};
inline constexpr MessageEntry msg710MissingDictionary{1, 710, "Missing %sdictionary file in %s command"};
inline constexpr MessageEntry msg711InvalidDictionary{1, 711, "Invalid %s dictionary file in %s command: %s"};
inline constexpr MessageEntry msg712ZandorControlFirst{1, 712, "Must load ZANDOR control files before loading ZANDOR dictionaries"};
inline constexpr MessageEntry msg720MissingTextControl{1, 720, "Missing text input control file in %s command"};
inline constexpr MessageEntry msg721InvalidTextControl{1, 721, "Invalid text input control file in %s command: %s"};

// All of the shell's messages, sorted by number (a unit test checks the order
// and the ranges).
inline constexpr const MessageEntry* apShellMessages_g[] = {
    &msg101AmbiguousCommand, &msg102InvalidCommand, &msg103MissingKeyword,
    &msg104MissingArgument, &msg105AmbiguousKeyword, &msg106InvalidKeyword,
    &msg107InvalidArgument, &msg108MissingInputFile, &msg109CannotOpenInput,
    &msg110CannotOpenOutput, &msg111TakeNestedTooDeeply, &msg112TakeFileAborted,
    &msg113NoLogFileOpen, &msg114ClosingLogFile, &msg115MissingEditFile,
    &msg116MissingCdPath, &msg117BadCdPath, &msg118MissingOutputFile,
    &msg118MavikRulesFirst, &msg120MavikLexiconFirst, &msg197NoCommentCharacter,
    &msg198GrammarFirst, &msg199LexiconFirst, &msg700MissingControlFiles,
    &msg701InvalidAnalysisData, &msg702MissingCodeFile, &msg703InvalidCodeFile,
    &msg704InvalidOrthoChangeFile, &msg710MissingDictionary, &msg711InvalidDictionary,
    &msg712ZandorControlFirst, &msg720MissingTextControl, &msg721InvalidTextControl,
};

// The out-of-memory report, written as it stands (it has no format arguments
// and must not allocate).
inline constexpr const char szOutOfMemoryMessage_g[] = "\nERROR 900:\n    Out of memory\n";

// Shows a shell message with the session's quiet flag, show-warnings flag and
// log file, no file name and line number 0.  Arguments are the message's
// format values (texts as const char*).
template <typename... Args>
void showShellMessage(const Session& session, const MessageEntry& message, Args... args) {
    showMessage(message, session.bQuiet, session.bShowWarnings, session.pLogFile,
                nullptr, 0u, args...);
}

// The same with a file name in the header (" in <name>"), as CD's error 117.
template <typename... Args>
void showShellMessageIn(const Session& session, const MessageEntry& message,
                        const char* pszFileName, Args... args) {
    showMessage(message, session.bQuiet, session.bShowWarnings, session.pLogFile,
                pszFileName, 0u, args...);
}

}  // namespace trelvo
