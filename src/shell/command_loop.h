// The command loop and its parts: reading command lines from the keyboard or
// the innermost command file, carrying them out, the TAKE stack and the log.
#pragma once

#include <cstdio>
#include <string>

namespace trelvo {

struct Session;

// The prompt of the command loop.
inline constexpr const char szPrompt_g[] = "Trelvo>";

// Reads the options into the session.  Returns 0, or 1 after printing the usage
// text for an unknown option or a missing argument (the program then ends with
// status 1), or 2 after --help printed it (status 0).  -z opens the memory trace at once; -Z sets the trap at the end.
int parseCommandLine(Session& session, int argc, char** argv);

// The usage text printed for a bad option.
extern const char szUsageText_g[];

// Opens the start-up command file: trelvo.tak, then trel-vo.tak, in the current
// directory, then in the program's own directory.  Null when there is none;
// otherwise *pName receives the name that opened.
FILE* findStartupFile(const Session& session, std::string* pName);

// The command loop from "Type ? for help" to the end (the starting directory is
// restored before it returns).
void runCommandLoop(Session& session);

// Carries out one command line: pszLine when given (echoed after the prompt),
// otherwise the next line from the innermost command file or the keyboard.
// Returns 0 when the loop is to end (QUIT, EXIT, end of standard input), else 1.
// An interrupt (CommandInterrupt) is not caught here.
int executeCommand(Session& session, const char* pszLine);

// executeCommand with the interrupt caught: prints the return message, closes a
// FILE command's output file, and returns 1.
int executeCommandCatchingInterrupt(Session& session, const char* pszLine);

// The next command line, trailing white space removed, owned by the caller
// (freeMemory); an empty line at the end of a command file; null when standard
// input has ended with no command file open.
char* readCommandLine(Session& session, const char* pszGiven, const char* pszPrompt,
                      char cComment);

// Closes the innermost command file; returns how many are still open (0 also
// when none was open).
int closeCommandFile(Session& session);

// Closes every open command file, innermost first.
void closeAllCommandFiles(Session& session);

// LOG with its word (or null); CLOSE.  The command loop hands the log file to
// the components afterwards (syncComponentMessageSettings).
void openLogFile(Session& session, const char* pszWord);
void closeLogFile(Session& session);

// After anything may have written to the log (each command, each sentence of
// PARSE and the FILE commands): a log that could not be written is reported
// once on the console and closed as CLOSE closes it, and the components are
// handed "no log"; the session goes on with the console.
void checkLogFile(Session& session);

// TAKE with its word (or null).
void takeCommandFile(Session& session, const char* pszWord);

// Releases what the session still holds at the end of the run (command files,
// the log file, the option names, loaded data through CLEAR).
void releaseSession(Session& session);

}  // namespace trelvo
