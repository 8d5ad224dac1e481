// Program entry: the banner, the memory reserve and the out-of-memory
// handler, the command-line options, then the command loop.
#include "shell/shell.h"

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

#include "shell/command_loop.h"
#include "shell/session.h"
#include "shell/shell_messages.h"
#include "support/memory.h"

namespace trelvo {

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
    unsigned long uiTrapAddress = 0;
    long iTrapCount = 0;

    // Options in the usual single-letter way: letters may be grouped ("-/g x"),
    // an argument follows in the same word or the next; "--" ends the options;
    // other words are ignored.
    for (int i = 1; i < argc; ++i) {
        const char* pszWord = argv[i];
        if (std::strcmp(pszWord, "--") == 0) break;
        if (pszWord[0] != '-' || pszWord[1] == '\0') continue;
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
    if (iErrors != 0) {
        std::fputs(szUsageText_g, stderr);
        return 1;
    }
    if (uiTrapAddress != 0)
        setMemoryTrap(reinterpret_cast<void*>(uiTrapAddress),
                      iTrapCount < 1 ? 1 : static_cast<int>(iTrapCount));
    return 0;
}

int shellMain(int argc, char** argv) {
    showBanner();
    pReserve_m = std::malloc(uiReserveSize_m);
    setOutOfMemoryHandler(handleOutOfMemory);

    int iStatus = 0;
    {
        Session session;
        session.pszProgramName = "trelvo";
        pSession_g = &session;
        if (parseCommandLine(session, argc, argv) != 0) {
            iStatus = 1;
        } else {
            runCommandLoop(session);
        }
        releaseSession(session);
        pSession_g = nullptr;
    }
    openMemoryTrace(nullptr);
    std::free(pReserve_m);
    pReserve_m = nullptr;
    return iStatus;
}

}  // namespace trelvo
