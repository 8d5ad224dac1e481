// Program entry and the command loop: the banner, the memory reserve and the
// out-of-memory handler, the command-line options, the start-up file, the
// loads named by the options, reading and carrying out command lines, the
// TAKE stack, LOG and CLOSE.
#include "shell/command_loop.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "parser/chart.h"
#include "shell/command_line.h"
#include "shell/commands.h"
#include "shell/corpus.h"
#include "shell/long_options.h"
#include "shell/session.h"
#include "shell/shell.h"
#include "shell/shell_messages.h"
#include "support/interrupt.h"
#include "support/memory.h"
#include "support/platform.h"
#include "support/textfile.h"

namespace trelvo {

Session* pSession_g = nullptr;

namespace {

constexpr const char szLeadingSpace_m[] = " \r\n\f\v";  // skipped before file lines
constexpr std::size_t uiOptionLineSize_m = 256;

char* skipSpace(char* psz, const char* pszSpace) { return psz + std::strspn(psz, pszSpace); }

// True when the file has nothing more to read (peeks one character).
bool isAtEnd(FILE* pFile) {
    int c = std::getc(pFile);
    if (c == EOF) return true;
    std::ungetc(c, pFile);
    return false;
}

// Closes every command file that has reached its end, innermost first.
void dropFinishedCommandFiles(Session& session) {
    while (session.iCommandFileCount > 0 &&
           isAtEnd(session.aCommandFiles[session.iCommandFileCount - 1].pFile))
        closeCommandFile(session);
}

// The two copies of one command line, owned for the duration of the command.
struct CommandLineBuffers {
    Session& session;
    char* pszLine;
    char* pszCopy = nullptr;
    CommandLineBuffers(Session& s, char* psz) : session(s), pszLine(psz) {}
    CommandLineBuffers(const CommandLineBuffers&) = delete;
    CommandLineBuffers& operator=(const CommandLineBuffers&) = delete;
    ~CommandLineBuffers() {
        session.pszRawRest = "";
        freeMemory(pszCopy);
        freeMemory(pszLine);
        // The line is gone: nothing may go on reading words from it.
        static char szEmpty[1] = "";
        getNextToken(szEmpty, szWhiteSpace_g);
    }
};

void printInterruptReturn(Session& session) {
    if (session.pCommandOutputFile != nullptr) {
        std::fflush(session.pCommandOutputFile);
        std::fclose(session.pCommandOutputFile);
        session.pCommandOutputFile = nullptr;
    }
    std::fputs("\nRETURNING TO Trelvo COMMAND PROCESSING\n\n", stderr);
}

// "PREFIX name" in a buffer of 256 bytes, cut there, carried out as a command.
void runOptionLoad(Session& session, const char* pszPrefix, const char* pszName) {
    char szLine[uiOptionLineSize_m];
    std::snprintf(szLine, sizeof szLine, "%s%s", pszPrefix, pszName);
    executeCommandCatchingInterrupt(session, szLine);
}

bool isGrammarFileLoaded(const Session& session, const char* pszName) {
    const char* pszLoaded = session.trelSettings.pszGrammarFile;
    return pszLoaded != nullptr && std::strcmp(pszLoaded, pszName) == 0;
}

bool isLexiconFileLoaded(const Session& session, const char* pszName) {
    return session.trelSettings.pLexicon != nullptr && isStringInList(session.pLexiconFiles, pszName);
}

bool isAnalysisFileLoaded(const Session& session, const char* pszName) {
    return session.trelSettings.pLexicon != nullptr && isStringInList(session.pAnalysisFiles, pszName);
}

// An option that names a file to load: its default extension, the command
// that loads it, and how to tell that the file is loaded already (none for
// -t: a command file is always taken).
struct OptionLoad {
    std::string Session::*psOption;
    const char* pszExtension;
    const char* pszCommand;
    bool (*pfnIsLoaded)(const Session& session, const char* pszName);
};

const OptionLoad aOptionLoads_m[] = {
    {&Session::pszGrammarOption, ".grm", "LOAD GRAMMAR ", isGrammarFileLoaded},
    {&Session::pszLexiconOption, ".lex", "LOAD LEXICON ", isLexiconFileLoaded},
    {&Session::pszAnalysisOption, ".ana", "LOAD ANALYSIS ", isAnalysisFileLoaded},
    {&Session::pszTakeOption, ".tak", "TAKE ", nullptr},
};

// The loads of -g, -l, -a and -t, in that order, each carried out as a typed
// command line.  A load already done by the start-up file is not repeated.
// Each option's name is released after use.
void runOptionLoads(Session& session) {
    for (const OptionLoad& load : aOptionLoads_m) {
        std::string& sOption = session.*load.psOption;
        if (sOption.empty()) continue;
        char* pszName = addDefaultExtension(sOption.c_str(), nullptr, load.pszExtension);
        if (load.pfnIsLoaded == nullptr || !load.pfnIsLoaded(session, pszName))
            runOptionLoad(session, load.pszCommand, pszName);
        freeMemory(pszName);
        sOption.clear();
    }
}

// Reads the start-up file directly (it is not put on the TAKE stack).  Returns
// 0 when a command in it ended the program.
int runStartupFile(Session& session) {
    std::string name;
    FILE* pFile = findStartupFile(session, &name);
    if (pFile == nullptr) return 1;
    std::fprintf(stderr, "%sTAKE %s\n", szPrompt_g, name.c_str());
    int iGoOn = 1;
    unsigned uiLineNumber = 0;
    for (;;) {
        // The line reader's buffer is reused by commands that read files, so
        // the line is copied before it is carried out.
        char* pszRead = readLine(pFile, &uiLineNumber, session.trelSettings.cComment);
        if (pszRead == nullptr) break;
        char* pszLine = skipSpace(pszRead, szWhiteSpace_g);
        trimTrailingSpace(pszLine);
        if (*pszLine == '\0') continue;
        char* pszCopy = duplicateString(pszLine);
        iGoOn = executeCommandCatchingInterrupt(session, pszCopy);
        freeMemory(pszCopy);
        if (iGoOn == 0) break;
    }
    std::fclose(pFile);
    return iGoOn;
}

}  // namespace

// ---------------------------------------------------------------------------
// Session helpers
// ---------------------------------------------------------------------------

const char* currentCommandFileName(const Session& session) {
    if (session.iCommandFileCount == 0 || !session.bLineFromCommandFile) return nullptr;
    return session.aCommandFiles[session.iCommandFileCount - 1].pszName;
}

std::string currentCommandFilePath(const Session& session) {
    const char* pszName = currentCommandFileName(session);
    if (pszName == nullptr) return std::string();
    const std::string& openedIn =
        session.aCommandFiles[session.iCommandFileCount - 1].pszOpenedIn;
    bool bAbsolute = pszName[0] == '/' || pszName[0] == '\\' ||
                     (std::isalpha(static_cast<unsigned char>(pszName[0])) && pszName[1] == ':');
    if (bAbsolute || openedIn.empty() || openedIn == getCurrentDirectory()) return pszName;
    return openedIn + '/' + pszName;
}

void syncComponentMessageSettings(Session& session) {
    session.trelSettings.bQuiet = session.bQuiet;
    session.trelSettings.bShowWarnings = session.bShowWarnings;
    session.trelSettings.pLogFile = session.pLogFile;
    syncMavikMessageSettings(session);
    syncZandorMessageSettings(session);
}

// ---------------------------------------------------------------------------
// Command files
// ---------------------------------------------------------------------------

int closeCommandFile(Session& session) {
    if (session.iCommandFileCount == 0) return 0;
    CommandFileEntry& entry = session.aCommandFiles[--session.iCommandFileCount];
    if (entry.pFile != nullptr) std::fclose(entry.pFile);
    freeMemory(entry.pszName);
    entry = CommandFileEntry{};
    return session.iCommandFileCount;
}

void closeAllCommandFiles(Session& session) {
    while (closeCommandFile(session) > 0) {
    }
}

void takeCommandFile(Session& session, const char* pszWord) {
    if (session.iCommandFileCount >= iMaxCommandFiles_g) {
        showShellMessage(session, msg111TakeNestedTooDeeply);
        return;
    }
    char szUsage[128];
    std::snprintf(szUsage, sizeof szUsage,
                  "TAKE [<file>] (default name is %s.tak, default type is .tak)",
                  session.pszProgramName != nullptr ? session.pszProgramName : "cmd");
    if (showUsageIfAsked(pszWord, szUsage)) return;

    std::string defaultName =
        std::string(session.pszProgramName != nullptr ? session.pszProgramName : "cmd") + ".tak";
    char* pszName = addDefaultExtension(pszWord, defaultName.c_str(), ".tak");
    char* pszResolved = resolveCommandFileName(session, pszName, nullptr);
    freeMemory(pszName);
    pszName = pszResolved;
    FILE* pFile = openInputFile(pszName);
    if (pFile == nullptr) {
        showShellMessage(session, msg109CannotOpenInput, pszName, "TAKE");
        freeMemory(pszName);
        return;
    }
    CommandFileEntry& entry = session.aCommandFiles[session.iCommandFileCount++];
    entry.pFile = pFile;
    entry.pszName = pszName;
    entry.uiLineNumber = 0;
    entry.pszOpenedIn = getCurrentDirectory();
}

void doCmdTake(Session& session) { takeCommandFile(session, getNextWord()); }

// ---------------------------------------------------------------------------
// Log file
// ---------------------------------------------------------------------------

namespace {

// Closes the log and forgets its name.  What could not be written to it, also
// text still in its buffer, is reported first: the console then says that
// the log is incomplete.
void releaseLogFile(Session& session) {
    if (session.pLogFile != nullptr) {
        if (hasOutputFailed(session.pLogFile))
            std::fprintf(stderr, "\n?%s-W-Log file error (disk may be full) -- %s closed\n",
                         session.pszProgramName != nullptr ? session.pszProgramName : "",
                         session.pszLogName != nullptr ? session.pszLogName : "");
        std::fclose(session.pLogFile);
        session.pLogFile = nullptr;
    }
    freeMemory(session.pszLogName);
    session.pszLogName = nullptr;
}

}  // namespace

void openLogFile(Session& session, const char* pszWord) {
    char szUsage[128];
    std::snprintf(szUsage, sizeof szUsage, "LOG [<file>] (default is %s.log)",
                  session.pszProgramName != nullptr ? session.pszProgramName : "log");
    if (showUsageIfAsked(pszWord, szUsage)) return;

    std::string defaultName =
        std::string(session.pszProgramName != nullptr ? session.pszProgramName : "trelvo") + ".log";
    char* pszName = addDefaultExtension(pszWord, defaultName.c_str(), ".log");
    // The log that is open already goes on: opening it again would empty it,
    // and TAKE of a saved status names the log that was open when it was saved.
    if (session.pLogFile != nullptr && isSameFile(session.pLogFile, pszName)) {
        freeMemory(pszName);
        return;
    }
    if (session.pLogFile != nullptr)
        showShellMessage(session, msg114ClosingLogFile,
                         session.pszLogName != nullptr ? session.pszLogName : "");
    releaseLogFile(session);

    FILE* pFile = std::fopen(pszName, "w");
    if (pFile == nullptr) {
        // No log afterwards: hand "none" to the components before reporting.
        syncComponentMessageSettings(session);
        showShellMessage(session, msg110CannotOpenOutput, pszName, "LOG");
        freeMemory(pszName);
        return;
    }
    session.pLogFile = pFile;
    session.pszLogName = pszName;
}

void closeLogFile(Session& session) {
    if (session.pLogFile == nullptr && session.pszLogName == nullptr) {
        showShellMessage(session, msg113NoLogFileOpen);
        return;
    }
    releaseLogFile(session);
}

void checkLogFile(Session& session) {
    if (session.pLogFile == nullptr || !hasOutputFailed(session.pLogFile)) return;
    releaseLogFile(session);
    syncComponentMessageSettings(session);
}

void doCmdLog(Session& session) { openLogFile(session, getNextWord()); }
void doCmdClose(Session& session) { closeLogFile(session); }

// ---------------------------------------------------------------------------
// Reading and carrying out command lines
// ---------------------------------------------------------------------------

char* readCommandLine(Session& session, const char* pszGiven, const char* pszPrompt,
                      char cComment) {
    dropFinishedCommandFiles(session);
    std::fflush(stdout);

    session.bLineFromCommandFile = false;
    char* pszLine = nullptr;
    if (pszGiven != nullptr) {
        std::fprintf(stderr, "%s%s\n", pszPrompt, pszGiven);
        pszLine = duplicateString(pszGiven);
    } else if (session.iCommandFileCount == 0) {
        std::string typed;
        if (readKeyboardLine(pszPrompt, typed) == KEYBOARD_END) {
            std::fputc('\n', stderr);  // leave the console at the start of a line
            return nullptr;
        }
        pszLine = duplicateString(typed.c_str());
    } else {
        CommandFileEntry& entry = session.aCommandFiles[session.iCommandFileCount - 1];
        char* pszRead = readLine(entry.pFile, &entry.uiLineNumber, cComment);
        if (pszRead == nullptr) return duplicateString("");
        session.bLineFromCommandFile = true;
        pszRead = skipSpace(pszRead, szLeadingSpace_m);
        std::fprintf(stderr, "%s%s\n", pszPrompt, pszRead);
        pszLine = duplicateString(pszRead);
    }
    trimTrailingSpace(pszLine);
    return pszLine;
}

int executeCommand(Session& session, const char* pszGiven) {
    char* pszLine = readCommandLine(session, pszGiven, szPrompt_g, session.trelSettings.cComment);
    if (pszLine == nullptr) {
        closeAllCommandFiles(session);
        return 0;  // standard input has ended: finish as QUIT does
    }
    // The tokenizer writes terminators into pszLine; the copy keeps the raw
    // text for SYSTEM, DIRECTORY and "!".  Both are released, and the shared
    // tokenizer and raw rest forgotten, also when an interrupt unwinds the
    // command.
    CommandLineBuffers buffers(session, pszLine);
    if (*pszLine == '\0') return 1;
    char* pszCopy = buffers.pszCopy = duplicateString(pszLine);
    char* pszRawRest = skipSpace(pszCopy, szWhiteSpace_g);
    pszRawRest += std::strcspn(pszRawRest, szWhiteSpace_g);
    session.pszRawRest = pszRawRest;

    int iGoOn = 1;
    char* pszWord = getNextToken(pszLine, szWhiteSpace_g);
    int iCode = lookupKeyword(pszWord, aCommandTable_g, "Command");
    switch (iCode) {
        case KEY_CD: doCmdCd(session); break;
        case KEY_CLOSE:
            doCmdClose(session);
            syncComponentMessageSettings(session);
            break;
        case KEY_DIRECTORY:
            if (!showUsageIfAsked(getNextWord(),
                                  "DIRECTORY [arguments]  (default is long listing of the "
                                  "current directory)"))
                doCmdDirectory(session);
            break;
        case KEY_EDIT: doCmdEdit(session); break;
        case KEY_HELP: doCmdHelp(session); break;
        case KEY_LOAD: doCmdLoad(session); break;
        case KEY_LOG:
            doCmdLog(session);
            syncComponentMessageSettings(session);
            break;
        case KEY_CLEAR: doCmdClear(session); break;
        case KEY_PARSE: doCmdParse(session); break;
        case KEY_EXIT:
        case KEY_QUIT:
            session.corpus.bQuitAtKeyboard =
                pszGiven == nullptr && !session.bLineFromCommandFile && isTerminal(stdin);
            closeAllCommandFiles(session);
            iGoOn = 0;
            break;
        case KEY_SET: doCmdSet(session); break;
        case KEY_SHOW: doCmdShow(session); break;
        case KEY_STATUS: doCmdStatus(session); break;
        case KEY_SYSTEM:
            if (!showUsageIfAsked(getNextWord(),
                                  "SYSTEM [<command>] (default is DOS shell, type EXIT to "
                                  "return to TRELVO)"))
                doCmdSystem(session);
            break;
        case KEY_TAKE: doCmdTake(session); break;
        case KEY_SAVE: doCmdSave(session); break;
        case KEY_FILE: doCmdFile(session); break;
        case KEYWORD_LISTED: std::fputs("Type HELP for more help\n", stderr); break;
        case KEYWORD_AMBIGUOUS: showShellMessage(session, msg101AmbiguousCommand, pszWord); break;
        case KEYWORD_NO_WORD: break;
        case KEYWORD_NOT_FOUND:
        default:
            if (pszCopy[0] == '!') {
                session.pszRawRest = pszCopy + 1;
                doCmdSystem(session);
            } else if (!session.bLineFromCommandFile) {
                // Typed, or a line of the start-up file or of an option: a
                // command file pushed meanwhile has not run yet and is not
                // the one at fault.
                showShellMessage(session, msg102InvalidCommand, pszWord);
            } else {
                showShellMessage(session, msg112TakeFileAborted, pszWord);
                closeCommandFile(session);
            }
            break;
    }
    return iGoOn;
}

int executeCommandCatchingInterrupt(Session& session, const char* pszLine) {
    int iGoOn = 1;
    try {
        iGoOn = executeCommand(session, pszLine);
        if (isInterruptPending()) {
            // Ctrl-C during a command that never looked at the flag.
            bInterruptPending_g = 0;
            printInterruptReturn(session);
        }
    } catch (const CommandInterrupt&) {
        printInterruptReturn(session);
    }
    checkLogFile(session);
    return iGoOn;
}

// ---------------------------------------------------------------------------
// The loop
// ---------------------------------------------------------------------------

FILE* findStartupFile(const Session& session, std::string* pName) {
    static constexpr const char* apNames[] = {"trelvo.tak", "trel-vo.tak"};
    for (const char* pszName : apNames) {
        if (FILE* pFile = openInputFile(pszName)) {
            *pName = pszName;
            return pFile;
        }
    }
    const char* pszPath = session.pszProgramPath;
    if (pszPath == nullptr) return nullptr;
    const char* pszSlash = std::strrchr(pszPath, '/');
    const char* pszBackslash = std::strrchr(pszPath, '\\');
    if (pszBackslash != nullptr && (pszSlash == nullptr || pszBackslash > pszSlash))
        pszSlash = pszBackslash;
    if (pszSlash == nullptr) return nullptr;
    std::string directory(pszPath, static_cast<std::size_t>(pszSlash - pszPath) + 1);
    for (const char* pszName : apNames) {
        std::string path = (directory + pszName).substr(0, 255);
        if (FILE* pFile = openInputFile(path.c_str())) {
            *pName = path;
            return pFile;
        }
    }
    return nullptr;
}

void runCommandLoop(Session& session) {
    std::fputs("Type ? for help\n", stderr);
    session.bQuiet = false;
    session.bShowWarnings = true;
    syncComponentMessageSettings(session);
    session.pszSavedDirectory = getCurrentDirectory();

    if (runStartupFile(session) != 0) {
        runOptionLoads(session);
        installInterruptHandler();
        if (session.corpus.eBatch != BATCH_NONE) {
            runBatchCommand(session);
        } else {
            while (executeCommandCatchingInterrupt(session, nullptr) != 0) {
            }
        }
    }
    if (!session.pszSavedDirectory.empty())
        changeDirectory(session.pszSavedDirectory.c_str());
}

void releaseSession(Session& session) {
    closeAllCommandFiles(session);
    if (session.pCommandOutputFile != nullptr) std::fclose(session.pCommandOutputFile);
    session.pCommandOutputFile = nullptr;
    // Loaded data goes through CLEAR, which prints nothing.
    doCmdClear(session);
    freeStringList(session.pLexiconFiles);
    session.pLexiconFiles = nullptr;
    freeStringList(session.pAnalysisFiles);
    session.pAnalysisFiles = nullptr;
    // Texts owned by the settings record: the grammar file name and the
    // markers that are not the built-in defaults.
    TrelSettings& settings = session.trelSettings;
    freeMemory(settings.pszGrammarFile);
    settings.pszGrammarFile = nullptr;
    auto releaseMarker = [](const char*& pszMarker, const char* pszDefault) {
        if (pszMarker != pszDefault) freeMemory(const_cast<char*>(pszMarker));
        pszMarker = pszDefault;
    };
    releaseMarker(settings.pszRecordMarker, szDefaultRecordMarker_g);
    releaseMarker(settings.pszWordMarker, szDefaultWordMarker_g);
    releaseMarker(settings.pszGlossMarker, szDefaultGlossMarker_g);
    releaseMarker(settings.pszCategoryMarker, szDefaultCategoryMarker_g);
    releaseMarker(settings.pszFeatureMarker, szDefaultFeatureMarker_g);
    releaseLogFile(session);
    syncComponentMessageSettings(session);
    shutdownLineEditor();
}

// ---------------------------------------------------------------------------
// Program entry
// ---------------------------------------------------------------------------

namespace {

// Versions shown in the banner.  The two morphology components keep theirs
// here until they carry their own constants.
constexpr int iVersionMajor_m = 1, iVersionMinor_m = 0, iVersionPatch_m = 0;
constexpr const char szReleaseDate_m[] = "December 22, 2026";
constexpr int iMavikVersionMajor_m = 1, iMavikVersionMinor_m = 0, iMavikVersionPatch_m = 0;
constexpr const char szMavikDate_m[] = "December 22, 2026";
constexpr int iZandorVersionMajor_m = 1, iZandorVersionMinor_m = 0, iZandorVersionPatch_m = 0;
constexpr const char szZandorDate_m[] = "December 22, 2026";

#if defined(__x86_64__)
constexpr const char szProcessor_m[] = "x86-64";
#elif defined(__aarch64__)
constexpr const char szProcessor_m[] = "AArch64";
#else
constexpr const char szProcessor_m[] = "an unknown processor";
#endif
#if defined(__linux__)
constexpr const char szSystem_m[] = "Linux";
#elif defined(__APPLE__)
constexpr const char szSystem_m[] = "macOS";
#else
constexpr const char szSystem_m[] = "POSIX";
#endif

constexpr std::size_t uiReserveSize_m = 16384;
void* pReserve_m = nullptr;  // given back only when memory runs out

void showBanner() {
    std::fprintf(stderr, "Trelvo: a unification-based syntactic parser\n");
    std::fprintf(stderr, "Version %d.%d.%d (%s)\n", iVersionMajor_m, iVersionMinor_m,
                 iVersionPatch_m, szReleaseDate_m);
    // Transcript tests compare the console byte for byte, so they see a fixed
    // build stamp.
    if (std::getenv("TRELVO_TRANSCRIPT") != nullptr)
        std::fprintf(stderr, "Compiled %s %s\n", "(date)", "(time)");
    else
        std::fprintf(stderr, "Compiled %s %s\n", __DATE__, __TIME__);
    std::fprintf(stderr, "with Mavik functions version %d.%d%c%d (%s)\n", iMavikVersionMajor_m,
                 iMavikVersionMinor_m, '.', iMavikVersionPatch_m, szMavikDate_m);
    std::fprintf(stderr, "    and ZANDOR functions version %d.%d%c%d (%s)\n",
                 iZandorVersionMajor_m, iZandorVersionMinor_m, '.', iZandorVersionPatch_m,
                 szZandorDate_m);
    std::fprintf(stderr, "Built for %s %s\n", szProcessor_m, szSystem_m);
}

// Registered before anything else is allocated.  Gives back the reserve so the
// report can be written, writes it to the console and the log, and ends the
// program with status 2.  Nothing here allocates.
void handleOutOfMemory(std::size_t) {
    std::free(pReserve_m);
    pReserve_m = nullptr;
    std::fputs(szOutOfMemoryMessage_g, stderr);
    if (pSession_g != nullptr && pSession_g->pLogFile != nullptr) {
        std::fputs(szOutOfMemoryMessage_g, pSession_g->pLogFile);
        std::fflush(pSession_g->pLogFile);
    }
    std::fflush(stdout);
    std::fflush(stderr);
    std::_Exit(2);
}

}  // namespace

const char szUsageText_g[] =
    "Usage:  trelvo [-g grmfile] [-l lexfile] [-a anafile] [-t takfile]\n"
    "    -g grmfile\t load the grammar from grmfile\n"
    "    -l lexfile   load the lexicon from lexfile\n"
    "    -a anafile   load the lexicon from anafile (an ZANDOR analysis file)\n"
    "    -t takfile   take commands from takfile\n"
    "\n"
    "Only one of -a or -l may be used to load the lexicon.\n";

int parseCommandLine(Session& session, int argc, char** argv) {
    session.pszProgramPath = argc > 0 ? argv[0] : nullptr;
    int iErrors = 0;
    bool bCorpusError = false;  // a corpus option was wrong: its usage is shown too
    bool bPictureError = false;  // so was a picture option
    unsigned long uiTrapAddress = 0;
    long iTrapCount = 0;

    // Options in the usual single-letter way: letters may be grouped ("-/g x"),
    // an argument follows in the same word or the next; "--" ends the options;
    // a word beginning "--" and more is a word option (shell/long_options.h,
    // shell/corpus.h); other words are ignored.
    for (int i = 1; i < argc; ++i) {
        const char* pszWord = argv[i];
        if (std::strcmp(pszWord, "--") == 0) break;
        if (pszWord[0] != '-' || pszWord[1] == '\0') continue;
        if (pszWord[1] == '-' || pszWord[1] == 'j') {
            // The picture options first; every other word option is a corpus one.
            if (int iPicture = pszWord[1] == '-' ? readLongOption(session, argc, argv, i) : 0; iPicture != 0) {
                if (iPicture < 0) {
                    ++iErrors;
                    bPictureError = true;
                }
                continue;
            }
            int iRead = parseCorpusOption(session, argc, argv, i);
            if (iRead == 2) return 2;
            if (iRead < 0) {
                ++iErrors;
                bCorpusError = true;
            }
            continue;
        }
        for (const char* p = pszWord + 1; *p != '\0'; ++p) {
            char cOption = *p;
            if (cOption == '/') {
                ++session.uiDebugLevel;
                continue;
            }
            bool bTakesArgument = std::strchr("AaGgLlTtZz", cOption) != nullptr;
            if (!bTakesArgument) {
                ++iErrors;
                continue;
            }
            const char* pszArgument = nullptr;
            if (p[1] != '\0') {
                pszArgument = p + 1;
            } else if (i + 1 < argc) {
                pszArgument = argv[++i];
            }
            if (pszArgument == nullptr) {
                ++iErrors;
                break;
            }
            switch (cOption) {
                case 'g': case 'G': session.pszGrammarOption = pszArgument; break;
                case 'l': case 'L': session.pszLexiconOption = pszArgument; break;
                case 'a': case 'A': session.pszAnalysisOption = pszArgument; break;
                case 't': case 'T': session.pszTakeOption = pszArgument; break;
                case 'z': openMemoryTrace(pszArgument); break;
                case 'Z': {
                    char* pszEnd = nullptr;
                    uiTrapAddress = std::strtoul(pszArgument, &pszEnd, 10);
                    iTrapCount = (*pszEnd == ',') ? std::strtol(pszEnd + 1, nullptr, 10) : 0;
                    break;
                }
                default: break;
            }
            break;  // the argument used up the rest of the word
        }
    }
    if (iErrors == 0 && !finishLongOptions(session)) {
        ++iErrors;
        bPictureError = true;
    }
    if (iErrors != 0) {
        std::fputs(szUsageText_g, stderr);
        if (bCorpusError) std::fputs(szCorpusUsageText_g, stderr);
        if (bPictureError) std::fputs(szPictureUsageText_g, stderr);
        return 1;
    }
    if (uiTrapAddress != 0)
        setMemoryTrap(reinterpret_cast<void*>(uiTrapAddress),
                      iTrapCount < 1 ? 1 : static_cast<int>(iTrapCount));
    return 0;
}

namespace {

// TRELVO_MAX_CHART_EDGES and TRELVO_MAX_CHART_NODES replace the chart's
// bounds on one sentence (a whole positive number; anything else leaves the
// bound as built), so that a bound can be tightened on a small machine and
// reached in a test without gigabytes of chart.
void readChartBoundsFromEnvironment() {
    auto positive = [](const char* pszName, unsigned long long& ullValue) {
        const char* psz = std::getenv(pszName);
        if (psz == nullptr || *psz < '0' || *psz > '9') return false;
        char* pszEnd = nullptr;
        errno = 0;
        ullValue = std::strtoull(psz, &pszEnd, 10);
        return errno == 0 && *pszEnd == '\0' && ullValue > 0;
    };
    unsigned long long ullValue = 0;
    if (positive("TRELVO_MAX_CHART_EDGES", ullValue) && ullValue <= ULONG_MAX)
        ulMaxChartEdges_g = static_cast<unsigned long>(ullValue);
    if (positive("TRELVO_MAX_CHART_NODES", ullValue) && ullValue <= LONG_MAX)
        lMaxChartFeatureNodes_g = static_cast<long>(ullValue);
}

}  // namespace

int shellMain(int argc, char** argv) {
    showBanner();
    readChartBoundsFromEnvironment();
    pReserve_m = std::malloc(uiReserveSize_m);
    setOutOfMemoryHandler(handleOutOfMemory);

    int iStatus = 0;
    {
        Session session;
        session.pszProgramName = "trelvo";
        pSession_g = &session;
        if (int iParsed = parseCommandLine(session, argc, argv); iParsed != 0) {
            iStatus = iParsed == 2 ? 0 : 1;  // 2: --help
        } else if (!openPictureOutputs(session) || !openCorpusFiles(session)) {
            iStatus = 1;
        } else {
            runCommandLoop(session);
            closeCorpusFiles(session);
            iStatus = corpusExitStatus(session);
        }
        closePictureOutputs(session);
        releaseSession(session);
        pSession_g = nullptr;
    }
    openMemoryTrace(nullptr);
    std::free(pReserve_m);
    pReserve_m = nullptr;
    return iStatus;
}

}  // namespace trelvo
