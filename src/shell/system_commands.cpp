// Commands handed to the operating system (SYSTEM, DIRECTORY, EDIT, CD) and
// the timer of SET TIMING.
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "shell/command_line.h"
#include "shell/commands.h"
#include "shell/session.h"
#include "shell/shell_messages.h"
#include "shell/timing.h"
#include "support/memory.h"
#include "support/platform.h"

namespace trelvo {

namespace {

// The system's error text for a program that could not be started.
void reportNotStarted(const Session& session) {
    // perror prints the text for the current errno, so this has to run straight after the failed
    // start, before another library call can change errno.
    std::perror(session.pszProgramName != nullptr ? session.pszProgramName : "doCmdSystem()");
}

// SYSTEM with a text: the command line is run by the command interpreter;
// with none, an interactive one is started.
void runSystemText(const Session& session, const char* pszText) {
    // A null text counts as an empty one and leading white space is skipped, so a SYSTEM line with
    // only blanks after it starts the interactive interpreter.
    if (pszText == nullptr) pszText = "";
    pszText += std::strspn(pszText, szWhiteSpace_g);
    if (std::strcmp(pszText, "?") == 0) {
        std::fputs("SYSTEM <program ...>  (default is subshell)\n\n", stderr);
        return;
    }
    int iResult;
    if (*pszText != '\0') {
        iResult = runCommandInterpreter(pszText);
    } else {
        std::fprintf(stderr, "Type EXIT to return to %s\n",
                     session.pszProgramName != nullptr ? session.pszProgramName : "the program");
        const char* apArguments[] = {interactiveShellName(), nullptr};
        iResult = runProgram(apArguments);
    }
    // Only a failure to start is reported; the exit status of a program that did run is dropped
    // without a message.
    if (iResult == iProgramNotStarted_g) reportNotStarted(session);
}

}  // namespace

void doCmdSystem(Session& session) { runSystemText(session, session.pszRawRest); }

void doCmdDirectory(Session& session) {
    // The fixed prefix keeps the text from being blank, so DIRECTORY without arguments lists the
    // current directory and cannot fall into the interactive branch of runSystemText.
    std::string command = "ls -l ";
    command += session.pszRawRest != nullptr ? session.pszRawRest : "";
    runSystemText(session, command.c_str());
}

void doCmdEdit(Session& session) {
    const char* pszWord = getNextWord();
    if (pszWord == nullptr) {
        showShellMessage(session, msg115MissingEditFile);
        return;
    }
    if (showUsageIfAsked(pszWord, "EDIT <file> (no default filename or type)")) return;
    // The file name is the editor's own argument, never part of a command text.
    const char* apArguments[] = {editorName(), pszWord, nullptr};
    if (runProgram(apArguments) == iProgramNotStarted_g) reportNotStarted(session);
}

void doCmdCd(Session& session) {
    const char* pszWord = getNextWord();
    if (pszWord != nullptr && std::strcmp(pszWord, "?") == 0) {
        std::fputs("CD <pathname>   (no default)\n\n", stderr);
        return;
    }
    if (pszWord == nullptr) {
        showShellMessage(session, msg116MissingCdPath);
        return;
    }
    // The resolved path belongs to this function and is freed at the end on both outcomes.
    // pszTarget points into it, so the error message can still show the whole path, drive letter
    // included.
    char* pszPath = resolveCommandFileName(session, pszWord, nullptr);
    std::string savedDirectory = getCurrentDirectory();
    // A drive letter and a colon are accepted and ignored; the rest is the
    // path, in which a backslash separates directories just as "/" does.
    const char* pszTarget = pszPath;
    // The cast keeps isalpha defined for bytes above 127, and an empty path fails the first test,
    // so its second character is not read. C:\texts\new becomes /texts/new once the backslashes
    // are replaced.
    if (std::isalpha(static_cast<unsigned char>(pszTarget[0])) && pszTarget[1] == ':')
        pszTarget += 2;
    std::string target(pszTarget);
    for (char& c : target)
        if (c == '\\') c = '/';
    // A bare drive such as C: leaves an empty target, which counts as success: the directory stays
    // as it is and is printed.
    bool bOk = target.empty() || changeDirectory(target.c_str());
    if (!bOk) {
        if (!savedDirectory.empty()) changeDirectory(savedDirectory.c_str());
        showShellMessageIn(session, msg117BadCdPath, pszPath);
    } else {
        std::fprintf(stderr, "%s\n", getCurrentDirectory().c_str());
    }
    freeMemory(pszPath);
}

// ---------------------------------------------------------------------------
// Timer
// ---------------------------------------------------------------------------

void startTimer(Session& session) { session.timer.start = readClocks(); }

void stopTimer(Session& session) { session.timer.stop = readClocks(); }

void computeTimeDifference(long iStartSec, long iStartUsec, long iStopSec, long iStopUsec,
                           long* piSeconds, long* piHundredths) {
    long iSeconds = iStopSec - iStartSec;
    long iMicroseconds = iStopUsec - iStartUsec;
    // From 10 s 900000 to 12 s 100000 the raw difference is 2 s and -800000; the borrow turns it
    // into 1 s and 200000, which gives 1.20.
    if (iStopUsec < iStartUsec) {
        iMicroseconds += 1000000;
        iSeconds -= 1;
    }
    // Adding 5000 before the division rounds to the nearest hundredth. 994999 microseconds give
    // 99, but 995000 give 100, which does not fit two digits and so carries into the seconds,
    // leaving 0.
    long iHundredths = (iMicroseconds + 5000) / 10000;
    if (iHundredths >= 100) {
        iHundredths -= 100;
        iSeconds += 1;
    }
    *piSeconds = iSeconds;
    *piHundredths = iHundredths;
}

std::string formatTiming(const TimerState& timer) {
    long iWall, iWallHundredths, iUser, iUserHundredths, iSystem, iSystemHundredths;
    const ClockReading& start = timer.start;
    const ClockReading& stop = timer.stop;
    computeTimeDifference(start.iWallSec, start.iWallUsec, stop.iWallSec, stop.iWallUsec, &iWall,
                          &iWallHundredths);
    computeTimeDifference(start.iUserSec, start.iUserUsec, stop.iUserSec, stop.iUserUsec, &iUser,
                          &iUserHundredths);
    computeTimeDifference(start.iSystemSec, start.iSystemUsec, stop.iSystemSec, stop.iSystemUsec,
                          &iSystem, &iSystemHundredths);
    char szLine[160];
    // The zero padding matters: 1 second and 5 hundredths must print as 1.05, not 1.5.
    std::snprintf(szLine, sizeof szLine,
                  "  Elapsed time = %ld.%02ld seconds  (CPU time = %ld.%02ldu + %ld.%02lds)\n",
                  iWall, iWallHundredths, iUser, iUserHundredths, iSystem, iSystemHundredths);
    return szLine;
}

void showTiming(const Session& session) { std::fputs(formatTiming(session.timer).c_str(), stderr); }

}  // namespace trelvo
