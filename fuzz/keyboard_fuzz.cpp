// Harness: lines read at the prompt when standard input is a pipe or a file.
// The input becomes standard input and is read line by line to its end.
// Every line must be free of newlines and of control characters other than
// the tab (the editing keys are applied, the rest dropped), and there must be
// one line per newline, and one more for bytes after the last newline.
#include <cstdint>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <unistd.h>

#include "fuzz_support.h"
#include "support/platform.h"

namespace {

// Points standard input (and, while the lines are read, standard error,
// which carries their echo) at the given files.
void redirect(int iTarget, const char* pszPath, int iFlags) {
    const int iFile = open(pszPath, iFlags);
    if (iFile < 0 || dup2(iFile, iTarget) < 0) std::abort();
    close(iFile);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t uiSize) {
    trelvo::fuzz::initFuzzEnvironment();
    const char* pszName = trelvo::fuzz::writeScratchFile("keys.txt", pData, uiSize);
    redirect(STDIN_FILENO, pszName, O_RDONLY);
    const int iConsole = dup(STDERR_FILENO);
    redirect(STDERR_FILENO, "/dev/null", O_WRONLY);

    std::size_t uiWanted = 0;
    for (std::size_t i = 0; i < uiSize; ++i)
        if (pData[i] == '\n') ++uiWanted;
    if (uiSize > 0 && pData[uiSize - 1] != '\n') ++uiWanted;

    std::size_t uiLines = 0;
    std::string line;
    while (trelvo::readKeyboardLine("", line) == trelvo::KEYBOARD_LINE) {
        if (++uiLines > uiWanted) std::abort();
        for (unsigned char c : line)
            if (c == '\n' || c == 0x7f || (c < 0x20 && c != '\t')) std::abort();
    }
    if (uiLines != uiWanted) std::abort();

    dup2(iConsole, STDERR_FILENO);
    close(iConsole);
    redirect(STDIN_FILENO, "/dev/null", O_RDONLY);
    return 0;
}
