// POSIX implementation of the platform layer (see platform.h).
#include "support/platform.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/interrupt.h"

#if defined(TRELVO_HAVE_LIBEDIT)
#define TRELVO_USE_LIBEDIT 1
#include <histedit.h>
#endif

namespace trelvo {

// ---------------------------------------------------------------------------
// Terminal and signals
// ---------------------------------------------------------------------------

bool isTerminal(FILE* pStream) { return pStream != nullptr && isatty(fileno(pStream)) == 1; }

namespace {

void handleInterruptSignal(int) { bInterruptPending_g = 1; }

}  // namespace

void installInterruptHandler() {
    struct sigaction action {};
    action.sa_handler = handleInterruptSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;  // no SA_RESTART: a waiting read returns at Ctrl-C
    sigaction(SIGINT, &action, nullptr);
}

// ---------------------------------------------------------------------------
// Programs
// ---------------------------------------------------------------------------

namespace {

bool bProgramsConfined_m = false;  // see setProgramsConfined

}  // namespace

void setProgramsConfined(bool bConfined) { bProgramsConfined_m = bConfined; }

int runProgram(const char* const* pArguments) {
    if (pArguments == nullptr || pArguments[0] == nullptr) {
        errno = EINVAL;
        return iProgramNotStarted_g;
    }
    if (bProgramsConfined_m) {
        errno = EPERM;
        return iProgramNotStarted_g;
    }
    std::fflush(stdout);
    std::fflush(stderr);

    // The child reports a failed exec through this pipe; a successful exec
    // closes it (close-on-exec) without a word.
    int aiPipe[2];
    if (pipe2(aiPipe, O_CLOEXEC) != 0) return iProgramNotStarted_g;

    struct sigaction ignore {}, savedInterrupt {}, savedQuit {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGINT, &ignore, &savedInterrupt);
    sigaction(SIGQUIT, &ignore, &savedQuit);

    pid_t pid = fork();
    if (pid == 0) {
        struct sigaction deflt {};
        deflt.sa_handler = SIG_DFL;
        sigemptyset(&deflt.sa_mask);
        sigaction(SIGINT, &deflt, nullptr);
        sigaction(SIGQUIT, &deflt, nullptr);
        close(aiPipe[0]);
        execvp(pArguments[0], const_cast<char* const*>(pArguments));
        int iError = errno;
        ssize_t iIgnored = write(aiPipe[1], &iError, sizeof iError);
        (void)iIgnored;
        _exit(127);
    }
    int iForkError = errno;
    close(aiPipe[1]);
    int iResult = iProgramNotStarted_g;
    int iExecError = 0;
    if (pid < 0) {
        iExecError = iForkError;
    } else {
        ssize_t iRead;
        do {
            iRead = read(aiPipe[0], &iExecError, sizeof iExecError);
        } while (iRead < 0 && errno == EINTR);
        if (iRead != static_cast<ssize_t>(sizeof iExecError)) iExecError = 0;
        int iStatus = 0;
        while (waitpid(pid, &iStatus, 0) < 0 && errno == EINTR) {
        }
        if (iExecError == 0)
            iResult = WIFEXITED(iStatus) ? WEXITSTATUS(iStatus) : 128 + WTERMSIG(iStatus);
    }
    close(aiPipe[0]);
    sigaction(SIGINT, &savedInterrupt, nullptr);
    sigaction(SIGQUIT, &savedQuit, nullptr);
    if (iExecError != 0) {
        errno = iExecError;
        return iProgramNotStarted_g;
    }
    return iResult;
}

int runCommandInterpreter(const char* pszCommandText) {
    const char* apArguments[] = {"/bin/sh", "-c", pszCommandText, nullptr};
    return runProgram(apArguments);
}

const char* interactiveShellName() {
    const char* pszShell = std::getenv("SHELL");
    return (pszShell != nullptr && *pszShell != '\0') ? pszShell : "/bin/sh";
}

const char* editorName() {
    const char* pszEditor = std::getenv("EDITOR");
    return (pszEditor != nullptr && *pszEditor != '\0') ? pszEditor : "vi";
}

// ---------------------------------------------------------------------------
// Directories and clocks
// ---------------------------------------------------------------------------

std::string getCurrentDirectory() {
    std::string directory(256, '\0');
    for (;;) {
        if (getcwd(directory.data(), directory.size()) != nullptr) {
            directory.resize(std::strlen(directory.c_str()));
            return directory;
        }
        if (errno != ERANGE) return std::string();
        directory.resize(directory.size() * 2);
    }
}

bool changeDirectory(const char* pszPath) {
    if (bProgramsConfined_m) {
        errno = EPERM;
        return false;
    }
    return pszPath != nullptr && chdir(pszPath) == 0;
}

bool isSameFile(FILE* pFile, const char* pszPath) {
    struct stat open {};
    struct stat named {};
    return pFile != nullptr && pszPath != nullptr && fstat(fileno(pFile), &open) == 0 &&
           stat(pszPath, &named) == 0 && open.st_dev == named.st_dev &&
           open.st_ino == named.st_ino;
}

bool isOrdinaryFile(FILE* pFile) {
    struct stat info {};
    const int iDescriptor = pFile != nullptr ? fileno(pFile) : -1;
    return iDescriptor >= 0 && fstat(iDescriptor, &info) == 0 && S_ISREG(info.st_mode);
}

FILE* openInputFile(const char* pszPath) {
    if (pszPath == nullptr) return nullptr;
    FILE* pFile = std::fopen(pszPath, "r");
    struct stat info {};
    if (pFile != nullptr && fstat(fileno(pFile), &info) == 0 && S_ISDIR(info.st_mode)) {
        std::fclose(pFile);
        errno = EISDIR;
        return nullptr;
    }
    return pFile;
}

ClockReading readClocks() {
    ClockReading reading{};
    struct timeval now {};
    gettimeofday(&now, nullptr);
    reading.iWallSec = now.tv_sec;
    reading.iWallUsec = now.tv_usec;
    struct rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    reading.iUserSec = usage.ru_utime.tv_sec;
    reading.iUserUsec = usage.ru_utime.tv_usec;
    reading.iSystemSec = usage.ru_stime.tv_sec;
    reading.iSystemUsec = usage.ru_stime.tv_usec;
    return reading;
}

// ---------------------------------------------------------------------------
// Keyboard lines
// ---------------------------------------------------------------------------

namespace {

// Reads one line with stdio.  At a terminal the terminal's own line editing has
// done its work; from a pipe or file the editing keys are applied here.
KeyboardStatus readPlainLine(char* pszBuffer, std::size_t uiSize, bool bTerminal) {
    std::size_t uiLength = 0;
    bool bAnything = false;
    for (;;) {
        int c = std::getc(stdin);
        if (c == EOF) {
            if (std::ferror(stdin) && errno == EINTR) {
                // Ctrl-C while typing: the line ends as an empty line.
                std::clearerr(stdin);
                uiLength = 0;
                bAnything = true;
                if (bTerminal) std::fputc('\n', stderr);
            }
            break;
        }
        bAnything = true;
        if (c == '\n') break;
        if (c == '\b' || c == 0x7f) {
            if (uiLength > 0) --uiLength;
        } else if (c == 0x1b) {
            uiLength = 0;
        } else if (c == '\t' || c >= 0x20) {
            if (uiLength + 1 < uiSize) pszBuffer[uiLength++] = static_cast<char>(c);
        }
        // Other control characters (a carriage return among them) are dropped.
    }
    pszBuffer[uiLength] = '\0';
    return bAnything ? KEYBOARD_LINE : KEYBOARD_END;
}

#ifdef TRELVO_USE_LIBEDIT
EditLine* pEditLine_m = nullptr;
History* pHistory_m = nullptr;
const char* pszEditPrompt_m = "";

char* giveEditPrompt(EditLine*) { return const_cast<char*>(pszEditPrompt_m); }

bool startLineEditor() {
    if (pEditLine_m != nullptr) return true;
    pEditLine_m = el_init("trelvo", stdin, stderr, stderr);
    if (pEditLine_m == nullptr) return false;
    pHistory_m = history_init();
    if (pHistory_m != nullptr) {
        HistEvent event;
        history(pHistory_m, &event, H_SETSIZE, 500);
        history(pHistory_m, &event, H_SETUNIQUE, 1);
        el_set(pEditLine_m, EL_HIST, history, pHistory_m);
    }
    el_set(pEditLine_m, EL_PROMPT, giveEditPrompt);
    el_set(pEditLine_m, EL_EDITOR, "emacs");
    return true;
}

KeyboardStatus readEditedLine(const char* pszPrompt, char* pszBuffer, std::size_t uiSize) {
    pszEditPrompt_m = pszPrompt;
    int iCount = 0;
    errno = 0;
    const char* pszLine = el_gets(pEditLine_m, &iCount);
    pszBuffer[0] = '\0';
    if (pszLine == nullptr) {
        if (iCount < 0 && (errno == EINTR || bInterruptPending_g)) {
            std::fputs("^C\n", stderr);
            return KEYBOARD_LINE;
        }
        return KEYBOARD_END;
    }
    std::size_t uiLength = std::strcspn(pszLine, "\n");
    if (uiLength + 1 > uiSize) uiLength = uiSize - 1;
    std::memcpy(pszBuffer, pszLine, uiLength);
    pszBuffer[uiLength] = '\0';
    if (pHistory_m != nullptr && uiLength != 0) {
        HistEvent event;
        history(pHistory_m, &event, H_ENTER, pszBuffer);
    }
    return KEYBOARD_LINE;
}
#endif

}  // namespace

KeyboardStatus readKeyboardLine(const char* pszPrompt, char* pszBuffer, std::size_t uiSize) {
    if (uiSize == 0) return KEYBOARD_END;
    std::fflush(stdout);
    bool bTerminal = isTerminal(stdin);
    KeyboardStatus eStatus;
#ifdef TRELVO_USE_LIBEDIT
    if (bTerminal && startLineEditor()) {
        eStatus = readEditedLine(pszPrompt, pszBuffer, uiSize);
        bInterruptPending_g = 0;  // the interrupt is ignored while reading
        return eStatus;
    }
#endif
    std::fputs(pszPrompt, stderr);
    std::fflush(stderr);
    eStatus = readPlainLine(pszBuffer, uiSize, bTerminal);
    bInterruptPending_g = 0;
    if (eStatus == KEYBOARD_LINE && !bTerminal) std::fprintf(stderr, "%s\n", pszBuffer);
    return eStatus;
}

void shutdownLineEditor() {
#ifdef TRELVO_USE_LIBEDIT
    if (pEditLine_m != nullptr) el_end(pEditLine_m);
    if (pHistory_m != nullptr) history_end(pHistory_m);
    pEditLine_m = nullptr;
    pHistory_m = nullptr;
#endif
}

}  // namespace trelvo
