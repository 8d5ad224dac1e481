// The session: everything the program keeps for one run.  shellMain creates
// exactly one Session and hands it to every command handler, so no command
// keeps run-wide state of its own.  Loaded components are owned here; the
// sentence settings record holds the grammar and the lexicon store as
// non-owning views set by the loaders (see support/settings.h).
//
// Other engineers may ADD fields below their own section fence; keep one
// comment per field saying what it holds and who owns it.
#pragma once

#include <cstdio>
#include <string>

#include "pictures/picture_outputs.h"
#include "shell/corpus_options.h"
#include "support/platform.h"
#include "support/settings.h"

namespace trelvo {

struct StringList;      // support/memory.h
struct MavikLanguage;   // the two-level component (twolevel/)
struct ZandorData;      // the morphological analyzer (analyzer/)

// At most this many command files (TAKE) are open at once.
inline constexpr int iMaxCommandFiles_g = 3;

// One open command file of the TAKE stack.
struct CommandFileEntry {
    FILE* pFile = nullptr;        // open for reading; owned by the entry
    char* pszName = nullptr;      // name as resolved; owned (freeMemory)
    unsigned uiLineNumber = 0;    // lines read so far (line reader counter)
    std::string pszOpenedIn;      // the current directory when the file was opened:
                                  // a relative pszName is relative to it
};

// Timer state for SET TIMING: the clocks as startTimer and stopTimer read them.
struct TimerState {
    ClockReading start{};
    ClockReading stop{};
};

struct Session {
    // ---- program and options ------------------------------------------------
    const char* pszProgramName = "trelvo";  // short name: base of default file names
    const char* pszProgramPath = nullptr;   // argv[0]; used to find the start-up file
    std::string pszGrammarOption;           // -g file ("" when not given)
    std::string pszLexiconOption;           // -l file
    std::string pszAnalysisOption;          // -a file
    std::string pszTakeOption;              // -t file
    unsigned uiDebugLevel = 0;              // count of -/ options; copied into
                                            // TrelSettings::iDebugLevel at LOAD GRAMMAR

    // ---- message settings (the shell's own copies) --------------------------
    bool bQuiet = false;                    // quiet flag of showMessage
    bool bShowWarnings = true;              // SET WARNINGS; copied to the components

    // ---- the shell's own switches -------------------------------------------
    bool bTiming = false;                   // SET TIMING: time LOAD and FILE commands
    bool bVerbose = false;                  // SET VERBOSE: FILE commands echo sentences
    bool bZandorDictionaryUnified = false;  // SET ZANDOR-DICTIONARY: false split, true unified
    bool bWriteZandorParses = false;        // SET WRITE-ZANDOR-PARSES (FILE DISAMBIGUATE)
    TimerState timer;                       // startTimer / stopTimer / showTiming

    // ---- log file -------------------------------------------------------------
    FILE* pLogFile = nullptr;               // LOG file; owned, closed by CLOSE or a new LOG
    char* pszLogName = nullptr;             // its name; owned (freeMemory)

    // ---- command files --------------------------------------------------------
    CommandFileEntry aCommandFiles[iMaxCommandFiles_g];  // the TAKE stack, [0] outermost
    int iCommandFileCount = 0;              // number of open entries; innermost is [count-1]
    bool bLineFromCommandFile = false;      // the current command line was read from the
                                            // innermost entry (not typed, not given by the
                                            // start-up file or an option); only then are
                                            // names in it resolved beside that file
    std::string pszSavedDirectory;          // directory when the command loop started;
                                            // restored when it ends

    // ---- the current command line ---------------------------------------------
    const char* pszRawRest = "";            // raw rest of the current command line after the
                                            // command word (for SYSTEM, DIRECTORY, "!");
                                            // points into a copy owned by executeCommand
    FILE* pCommandOutputFile = nullptr;     // output file of a running FILE command; the
                                            // command sets and clears it; after an interrupt
                                            // the loop flushes and closes it if still set

    // ---- the sentence grammar and lexicon -------------------------------------
    TrelSettings trelSettings;              // sentence settings record (grammar, lexicon
                                            // store, markers, display switches); its message
                                            // flags and pLogFile mirror the shell's
    StringList* pLexiconFiles = nullptr;    // lexicon files read by LOAD LEXICON, in order;
                                            // owned (freeStringList).  The grammar file name
                                            // is trelSettings.pszGrammarFile.
    StringList* pAnalysisFiles = nullptr;   // analysis files that added a word (LOAD ANALYSIS);
                                            // owned (freeStringList)

    // ---- morphology components ------------------------------------------------
    MavikLanguage* pMavikLanguage = nullptr;  // two-level rules, lexicon, word grammar;
                                              // owned by the session, created and freed by
                                              // the LOAD MAVIK handlers and CLEAR
    ZandorData* pZandorData = nullptr;        // analyzer data; owned likewise by the
                                              // LOAD ZANDOR handlers and CLEAR

    // ---- corpus options (results, gold, jobs, limits, batch) -----------------
    CorpusOptions corpus;                   // set by the command line; see corpus_options.h

    // ---- pictures (--html, --trees-format, --trees-dir) ---------------------
    PictureOptions pictureOptions;          // names as given on the command line
    PictureOutputs pictures;                // the page and tree files; open from the
                                            // start of the command loop to its end

    Session() = default;
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;
};

// The session of the running program, for the out-of-memory handler and the
// signal handler's caller; null outside shellMain.
extern Session* pSession_g;

// Name of the command file the current command line was read from: the
// innermost open one, or null when the line was typed, came from the start-up
// file or was made from a command-line option.
const char* currentCommandFileName(const Session& session);

// The same command file as a path from the current directory, for taking
// names beside it: its name, with the directory it was opened in put in front
// when the name is relative and a CD has moved away since.  Empty when
// currentCommandFileName is null.
std::string currentCommandFilePath(const Session& session);

// Copies the shell's quiet flag, show-warnings flag and log file into the
// sentence settings and every loaded component (after LOG, CLOSE, SET WARNINGS).
void syncComponentMessageSettings(Session& session);

// Component hooks called by syncComponentMessageSettings; the two-level and
// analyzer commands define strong versions (the defaults do nothing).
void syncMavikMessageSettings(Session& session);
void syncZandorMessageSettings(Session& session);

}  // namespace trelvo
