// POSIX implementation of the platform layer (see platform.h).
#include "support/platform.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <fcntl.h>
#include <optional>
#include <poll.h>
#include <string>
#include <time.h>
#include <vector>
#if defined(__linux__)
#include <sys/prctl.h>
#endif
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <termios.h>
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

// The handler also writes a byte into this pipe, which the keyboard reader
// polls beside standard input: a flag alone cannot wake a reader that has
// looked at it and is about to wait.  Both ends are non-blocking, so the
// handler never waits and the reader can empty the pipe.
int aiInterruptPipe_m[2] = {-1, -1};

void handleInterruptSignal(int) {
    const int iSavedErrno = errno;
    bInterruptPending_g = 1;
    if (aiInterruptPipe_m[1] >= 0) {
        const char cWake = 0;
        ssize_t iIgnored = write(aiInterruptPipe_m[1], &cWake, 1);  // a full pipe wakes anyway
        (void)iIgnored;
    }
    errno = iSavedErrno;
}

// Empties the interrupt pipe; the flag says whether an interrupt is pending.
void drainInterruptPipe() {
    char acBytes[64];
    while (aiInterruptPipe_m[0] >= 0 && read(aiInterruptPipe_m[0], acBytes, sizeof acBytes) > 0) {
    }
}

bool makeInterruptPipe() {
    if (aiInterruptPipe_m[0] >= 0) return true;
    int aiPipe[2];
    if (pipe(aiPipe) != 0) return false;
    for (int iEnd : aiPipe) {
        fcntl(iEnd, F_SETFL, fcntl(iEnd, F_GETFL) | O_NONBLOCK);
        fcntl(iEnd, F_SETFD, FD_CLOEXEC);
    }
    aiInterruptPipe_m[0] = aiPipe[0];
    aiInterruptPipe_m[1] = aiPipe[1];
    return true;
}

}  // namespace

void installInterruptHandler() {
    // Without the pipe the reader still ends its line at an interrupt that
    // comes while it waits.
    makeInterruptPipe();
    struct sigaction action {};
    action.sa_handler = handleInterruptSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;  // no SA_RESTART: a read of a slow file returns at Ctrl-C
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

// How a line read from the keyboard ended.
enum LineOutcome { LINE_READ, LINE_INPUT_ENDED, LINE_INTERRUPTED };

// Standard input, read through a wait that the interrupt ends.  The wait
// watches the input and the interrupt pipe together, so Ctrl-C ends the line
// whenever it comes: while a key is echoed or the line redrawn, or before the
// first read, not only while a read is waiting.
class KeyboardInput {
public:
    enum Result { BYTE, END, INTERRUPT };

    // At a terminal each read takes one byte, so that keys typed ahead stay
    // with the terminal for a program that SYSTEM runs next; from a pipe or a
    // file a whole block is read.
    Result next(bool bTerminal, unsigned char* pcByte) {
        const int iInput = bTerminal ? terminalKeys() : STDIN_FILENO;
        for (;;) {
            if (bInterruptPending_g) {
                // The terminal throws away the keys not yet read at Ctrl-C;
                // a key already taken from it goes the same way, or it would
                // start the next line.
                if (bTerminal) uiStart_ = uiEnd_;
                return INTERRUPT;
            }
            if (uiStart_ < uiEnd_) {
                *pcByte = static_cast<unsigned char>(acBuffer_[uiStart_++]);
                return BYTE;
            }
            if (!waitForInput(iInput)) continue;  // the flag is looked at first
            const ssize_t iRead = read(iInput, acBuffer_, bTerminal ? 1 : sizeof acBuffer_);
            if (iRead > 0) {
                uiStart_ = 0;
                uiEnd_ = static_cast<std::size_t>(iRead);
            } else if (iRead == 0 || (errno != EINTR && errno != EAGAIN && errno != EWOULDBLOCK)) {
                return END;  // a terminal that hung up ends the input too
            }
        }
    }

private:
    // The terminal's keys are read through a descriptor of their own that
    // never blocks: Ctrl-C throws away the keys the terminal holds, so a read
    // that the wait announced could otherwise sit until the next key although
    // the interrupt has come.  Standard input's own descriptor, which the
    // shell that started us shares, keeps its flags.
    static int terminalKeys() {
        static const int iKeys = [] {
            const char* pszName = ttyname(STDIN_FILENO);
            return pszName != nullptr ? open(pszName, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC)
                                      : -1;
        }();
        return iKeys >= 0 ? iKeys : STDIN_FILENO;
    }

    // Waits until the input can be read, has ended or failed; false when an
    // interrupt came first.  A signal that falls between the caller's look at
    // the flag and the poll has written to the pipe, which ends the poll.
    static bool waitForInput(int iInput) {
        struct pollfd aWait[2] = {{iInput, POLLIN, 0}, {aiInterruptPipe_m[0], POLLIN, 0}};
        const int iReady = poll(aWait, 2, -1);
        if (iReady > 0 && aWait[1].revents != 0) drainInterruptPipe();
        if (bInterruptPending_g) return false;
        // A failed poll leaves it to the read to report.
        return iReady != 0 && (iReady < 0 ? errno != EINTR : aWait[0].revents != 0);
    }

    char acBuffer_[16384];
    std::size_t uiStart_ = 0, uiEnd_ = 0;
};

KeyboardInput keyboardInput_m;

// Without the line editor the terminal's own line editing and echo are off
// while a line is read: the reader takes each key as it comes, so a line may
// be longer than the terminal's line buffer, and echoes it.  The signal keys
// stay with the terminal.
class KeysOneByOne {
public:
    KeysOneByOne() {
        bSet_ = tcgetattr(STDIN_FILENO, &saved_) == 0;
        if (!bSet_) return;
        struct termios keys = saved_;
        keys.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | ECHONL | IEXTEN);
        keys.c_cc[VMIN] = 1;
        keys.c_cc[VTIME] = 0;
        bSet_ = tcsetattr(STDIN_FILENO, TCSANOW, &keys) == 0;
    }
    ~KeysOneByOne() {
        if (bSet_) tcsetattr(STDIN_FILENO, TCSANOW, &saved_);
    }
    KeysOneByOne(const KeysOneByOne&) = delete;
    KeysOneByOne& operator=(const KeysOneByOne&) = delete;

    // False when the terminal kept its own echo (the reader must not echo).
    bool active() const { return bSet_; }

private:
    struct termios saved_ {};
    bool bSet_ = false;
};

// The bytes of the line's last character: a whole UTF-8 sequence when the
// line ends in one, else one byte.  The erase keys take back what the
// terminal showed as one character.
std::size_t lastCharacterSize(const std::string& line) {
    const std::size_t uiLength = line.size();
    std::size_t uiSize = 1;
    while (uiSize < uiLength && uiSize < 4 &&
           (static_cast<unsigned char>(line[uiLength - uiSize]) & 0xC0) == 0x80)
        ++uiSize;
    if (uiSize == 1) return 1;
    const unsigned char cLead = static_cast<unsigned char>(line[uiLength - uiSize]);
    const std::size_t uiWanted = (cLead & 0xE0) == 0xC0   ? 2
                                 : (cLead & 0xF0) == 0xE0 ? 3
                                 : (cLead & 0xF8) == 0xF0 ? 4
                                                          : 0;
    return uiWanted == uiSize ? uiSize : 1;
}

// Reads one line without the line editor.  Backspace and delete erase the
// last character, escape erases the line, a tab is kept; the other control
// characters are dropped.  At a terminal (bEcho) each key is echoed as it is
// taken, a tab as a blank, a dropped key or an erase at an empty line rings
// the bell, and Ctrl-D at an empty line ends the input as the terminal's own
// editing did.
LineOutcome readPlainLine(std::string& line, bool bTerminal, bool bEcho) {
    line.clear();
    bool bAnything = false;
    auto echo = [bEcho](const char* pszText) {
        if (bEcho) std::fputs(pszText, stderr);
    };
    auto eraseLast = [&] {
        line.resize(line.size() - lastCharacterSize(line));
        echo("\b \b");
    };
    for (;;) {
        unsigned char c = 0;
        switch (keyboardInput_m.next(bTerminal, &c)) {
            case KeyboardInput::INTERRUPT: return LINE_INTERRUPTED;
            case KeyboardInput::END: return bAnything ? LINE_READ : LINE_INPUT_ENDED;
            case KeyboardInput::BYTE: break;
        }
        bAnything = true;
        if (c == '\n' || (bTerminal && c == '\r')) {
            echo("\n");
            return LINE_READ;
        }
        if (c == '\b' || c == 0x7f) {
            if (line.empty())
                echo("\a");
            else
                eraseLast();
        } else if (c == 0x1b) {
            if (line.empty()) echo("\a");
            while (!line.empty()) eraseLast();
        } else if (c == '\t') {
            line.push_back('\t');
            echo(" ");
        } else if (c >= 0x20) {
            line.push_back(static_cast<char>(c));
            if (bEcho) std::fputc(c, stderr);
        } else if (bTerminal && c == 0x03) {
            return LINE_INTERRUPTED;  // the terminal passed Ctrl-C on as a key
        } else if (bTerminal && c == 0x04 && line.empty()) {
            return LINE_INPUT_ENDED;
        } else {
            echo("\a");  // other control characters (a carriage return in a pipe among them)
        }
    }
}

#ifdef TRELVO_USE_LIBEDIT
EditLine* pEditLine_m = nullptr;
HistoryW* pHistory_m = nullptr;
const char* pszEditPrompt_m = "";
bool bEditorInterrupted_m = false;

char* giveEditPrompt(EditLine*) { return const_cast<char*>(pszEditPrompt_m); }

// The editor's key reader.  Each byte is one key, also above 127, so no byte
// of the line depends on the locale; an interrupt gives up the line.
int readEditorKey(EditLine*, wchar_t* pcKey) {
    unsigned char c = 0;
    switch (keyboardInput_m.next(true, &c)) {
        case KeyboardInput::BYTE: *pcKey = static_cast<wchar_t>(c); return 1;
        case KeyboardInput::END: return 0;
        case KeyboardInput::INTERRUPT: break;
    }
    bEditorInterrupted_m = true;
    errno = EINTR;
    return -1;
}

bool startLineEditor() {
    if (pEditLine_m != nullptr) return true;
    pEditLine_m = el_init("trelvo", stdin, stderr, stderr);
    if (pEditLine_m == nullptr) return false;
    pHistory_m = history_winit();
    if (pHistory_m != nullptr) {
        HistEventW event;
        history_w(pHistory_m, &event, H_SETSIZE, 500);
        history_w(pHistory_m, &event, H_SETUNIQUE, 1);
        el_wset(pEditLine_m, EL_HIST, history_w, pHistory_m);
    }
    el_set(pEditLine_m, EL_SIGNAL, 0);  // the interrupt stays with our handler
    el_wset(pEditLine_m, EL_GETCFN, readEditorKey);
    el_set(pEditLine_m, EL_PROMPT, giveEditPrompt);
    el_set(pEditLine_m, EL_EDITOR, "emacs");
    // Bytes above 127 are ordinary characters of a line (the keymap leaves
    // them unbound outside a multibyte locale, which would drop them).
    for (wchar_t cKey = 0x80; cKey <= 0xff; ++cKey) {
        const wchar_t awszKey[2] = {cKey, L'\0'};
        el_wset(pEditLine_m, EL_BIND, awszKey, L"ed-insert", nullptr);
    }
    return true;
}

LineOutcome readEditedLine(const char* pszPrompt, std::string& line) {
    pszEditPrompt_m = pszPrompt;
    bEditorInterrupted_m = false;
    // Keys from the moment the prompt shows go to the editor: left to the
    // terminal's own line editing until the first key is read, a long line
    // typed at once would be cut at its buffer's end.
    el_set(pEditLine_m, EL_PREP_TERM, 1);
    int iCount = 0;
    const wchar_t* pwszLine = el_wgets(pEditLine_m, &iCount);
    // An interrupt drops what was typed, even when the editor hands it back.
    if (bEditorInterrupted_m) return LINE_INTERRUPTED;
    if (pwszLine == nullptr) return LINE_INPUT_ENDED;
    std::wstring keys(pwszLine, std::wcscspn(pwszLine, L"\n"));
    line.clear();
    for (wchar_t cKey : keys) line.push_back(static_cast<char>(static_cast<unsigned char>(cKey)));
    if (pHistory_m != nullptr && !keys.empty()) {
        HistEventW event;
        history_w(pHistory_m, &event, H_ENTER, keys.c_str());
    }
    return LINE_READ;
}
#endif

}  // namespace

KeyboardStatus readKeyboardLine(const char* pszPrompt, std::string& line) {
    std::fflush(stdout);
    const bool bTerminal = isTerminal(stdin);
    LineOutcome eOutcome;
#ifdef TRELVO_USE_LIBEDIT
    if (bTerminal && startLineEditor()) {
        eOutcome = readEditedLine(pszPrompt, line);
    } else
#endif
    {
        std::optional<KeysOneByOne> keys;
        if (bTerminal) keys.emplace();
        std::fputs(pszPrompt, stderr);
        std::fflush(stderr);
        eOutcome = readPlainLine(line, bTerminal, keys && keys->active());
    }
    switch (eOutcome) {
        case LINE_INTERRUPTED:
            // The interrupt is spent on the line; it does not reach the next
            // command.
            bInterruptPending_g = 0;
            line.clear();
            std::fputs("^C\n", stderr);
            return KEYBOARD_LINE;
        case LINE_INPUT_ENDED: return KEYBOARD_END;
        case LINE_READ: break;
    }
    if (!bTerminal) {
        std::fwrite(line.data(), 1, line.size(), stderr);
        std::fputc('\n', stderr);
    }
    return KEYBOARD_LINE;
}

void shutdownLineEditor() {
#ifdef TRELVO_USE_LIBEDIT
    if (pEditLine_m != nullptr) el_end(pEditLine_m);
    if (pHistory_m != nullptr) history_wend(pHistory_m);
    pEditLine_m = nullptr;
    pHistory_m = nullptr;
#endif
}


// ---------------------------------------------------------------------------
// Worker processes
// ---------------------------------------------------------------------------

long long monotonicMicroseconds() {
    struct timespec now {};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000LL + now.tv_nsec / 1000;
}

int processorCount() {
    long n = sysconf(_SC_NPROCESSORS_ONLN);
    return n < 1 ? 1 : static_cast<int>(n);
}

bool startWorkerProcess(WorkerProcess& worker, WorkerBody pfnBody, void* pContext) {
    // Socket pairs rather than pipes: a write to a worker that has just died
    // must fail with EPIPE (send with MSG_NOSIGNAL), not kill the parent.
    int aiRequests[2], aiReplies[2];
    if (socketpair(AF_UNIX, SOCK_STREAM, 0, aiRequests) != 0) return false;
    if (socketpair(AF_UNIX, SOCK_STREAM, 0, aiReplies) != 0) {
        close(aiRequests[0]);
        close(aiRequests[1]);
        return false;
    }
    std::fflush(nullptr);
    const pid_t parent = getpid();
    pid_t pid = fork();
    if (pid < 0) {
        int iSaved = errno;
        close(aiRequests[0]); close(aiRequests[1]);
        close(aiReplies[0]); close(aiReplies[1]);
        errno = iSaved;
        return false;
    }
    if (pid == 0) {
#if defined(__linux__)
        // A worker must not outlive a parent that was killed while the
        // worker ran into a sentence that never ends.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (getppid() != parent) _exit(0);
#else
        (void)parent;
#endif
        std::signal(SIGINT, SIG_IGN);
        std::signal(SIGPIPE, SIG_DFL);
        close(aiRequests[1]);
        close(aiReplies[0]);
        int iStatus = pfnBody(aiRequests[0], aiReplies[1], pContext);
        std::fflush(stdout);
        std::fflush(stderr);
        _exit(iStatus);
    }
    close(aiRequests[0]);
    close(aiReplies[1]);
    // Later workers must not hold this one's pipes open.
    fcntl(aiRequests[1], F_SETFD, FD_CLOEXEC);
    fcntl(aiReplies[0], F_SETFD, FD_CLOEXEC);
    worker.iPid = pid;
    worker.iToWorker = aiRequests[1];
    worker.iFromWorker = aiReplies[0];
    return true;
}

namespace {

void closeWorkerPipes(WorkerProcess& worker) {
    if (worker.iToWorker >= 0) close(worker.iToWorker);
    if (worker.iFromWorker >= 0) close(worker.iFromWorker);
    worker.iToWorker = worker.iFromWorker = -1;
}

std::string waitForWorker(WorkerProcess& worker) {
    int iStatus = 0;
    pid_t pid;
    do {
        pid = waitpid(worker.iPid, &iStatus, 0);
    } while (pid < 0 && errno == EINTR);
    worker.iPid = -1;
    if (pid < 0) return "lost";
    if (WIFSIGNALED(iStatus)) return "signal " + std::to_string(WTERMSIG(iStatus));
    if (WIFEXITED(iStatus) && WEXITSTATUS(iStatus) != 0)
        return "exit status " + std::to_string(WEXITSTATUS(iStatus));
    return "";
}

}  // namespace

void stopWorkerProcess(WorkerProcess& worker) {
    if (worker.iPid > 0) {
        kill(worker.iPid, SIGKILL);
        waitForWorker(worker);
    }
    closeWorkerPipes(worker);
}

std::string finishWorkerProcess(WorkerProcess& worker) {
    if (worker.iToWorker >= 0) close(worker.iToWorker);
    worker.iToWorker = -1;
    std::string how = worker.iPid > 0 ? waitForWorker(worker) : "";
    closeWorkerPipes(worker);
    return how;
}

bool writeAllBytes(int iFd, const void* pData, std::size_t uiSize) {
    const char* p = static_cast<const char*>(pData);
    while (uiSize > 0) {
        ssize_t n = send(iFd, p, uiSize, MSG_NOSIGNAL);
        if (n < 0 && errno == ENOTSOCK) n = write(iFd, p, uiSize);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        p += n;
        uiSize -= static_cast<std::size_t>(n);
    }
    return true;
}

bool readAllBytes(int iFd, void* pData, std::size_t uiSize) {
    char* p = static_cast<char*>(pData);
    while (uiSize > 0) {
        ssize_t n = read(iFd, p, uiSize);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        p += n;
        uiSize -= static_cast<std::size_t>(n);
    }
    return true;
}

int waitForReadable(const int* aiFds, std::size_t uiCount, int iTimeoutMs) {
    std::vector<struct pollfd> aPoll(uiCount);
    for (std::size_t i = 0; i < uiCount; ++i) {
        aPoll[i].fd = aiFds[i];
        aPoll[i].events = POLLIN;
    }
    if (poll(aPoll.data(), aPoll.size(), iTimeoutMs) <= 0) return -1;
    for (std::size_t i = 0; i < uiCount; ++i)
        if (aPoll[i].revents != 0) return static_cast<int>(i);
    return -1;
}

FILE* openTextAsFile(const std::string& text) {
    FILE* pFile = std::tmpfile();
    if (pFile == nullptr) return nullptr;
    if (std::fwrite(text.data(), 1, text.size(), pFile) != text.size() || std::fflush(pFile) != 0) {
        std::fclose(pFile);
        return nullptr;
    }
    std::rewind(pFile);
    return pFile;
}

FILE* openCaptureFile() { return std::tmpfile(); }

void captureStandardStream(int iStandardFd, FILE* pCapture) {
    std::fflush(iStandardFd == 1 ? stdout : stderr);
    dup2(fileno(pCapture), iStandardFd);
}

std::string takeCapturedText(FILE* pCapture) {
    std::fflush(stdout);
    std::fflush(stderr);
    std::fflush(pCapture);
    int iFd = fileno(pCapture);
    std::string text;
    off_t size = lseek(iFd, 0, SEEK_END);
    if (size == 0) return text;  // the usual case for most captures: nothing to empty
    if (size > 0) {
        text.resize(static_cast<std::size_t>(size));
        std::size_t uiDone = 0;
        while (uiDone < text.size()) {
            ssize_t n = pread(iFd, text.data() + uiDone, text.size() - uiDone, static_cast<off_t>(uiDone));
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            uiDone += static_cast<std::size_t>(n);
        }
        text.resize(uiDone);
    }
    if (ftruncate(iFd, 0) != 0) {
        // Nothing to do: the next take reads the old text again, which a
        // temporary file on a working file system never makes happen.
    }
    std::fseek(pCapture, 0, SEEK_SET);
    return text;
}

}  // namespace trelvo
