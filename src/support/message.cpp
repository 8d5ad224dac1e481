// Numbered messages, the file readers' plain report, and the output-file
// check.  Nothing here allocates: these routines also run when memory is
// short, and the header is written piece by piece instead of being built.
#include "support/message.h"

#include <filesystem>

#include <cstdlib>

#include "support/platform.h"

namespace trelvo {

namespace {

// Header, indented text and the closing newline(s) of one message, to one
// stream.  args is consumed.
void writeMessage(FILE* pOut, const MessageEntry& entry, const char* pszFileName,
                  unsigned uiLineNumber, va_list args) {
    bool bError = entry.eKind != MESSAGE_WARNING;
    std::fprintf(pOut, bError ? "\nERROR %03u" : "\nWARNING %03u", entry.uiNumber);
    if (uiLineNumber != 0) {
        std::fprintf(pOut, " on line %u", uiLineNumber);
        if (pszFileName != nullptr) std::fprintf(pOut, " of %s", pszFileName);
    } else if (pszFileName != nullptr) {
        std::fprintf(pOut, " in %s", pszFileName);
    }
    std::fputs(":\n    ", pOut);
    if (entry.pszFormat != nullptr) {
        // The format is a program constant from a message table.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
        std::vfprintf(pOut, entry.pszFormat, args);
#pragma GCC diagnostic pop
    }
    std::fputs(bError ? "\n\n" : "\n", pOut);
}

}  // namespace

void showMessageV(const MessageEntry& entry, bool bQuiet, bool bShowWarnings, FILE* pLogFile,
                  const char* pszFileName, unsigned uiLineNumber, va_list args) {
    if (bQuiet && pLogFile == nullptr) return;
    if (!bShowWarnings && entry.eKind == MESSAGE_WARNING) return;
    if (!bQuiet) {
        va_list argsCopy;
        va_copy(argsCopy, args);
        writeMessage(stderr, entry, pszFileName, uiLineNumber, argsCopy);
        va_end(argsCopy);
    }
    if (pLogFile != nullptr) {
        va_list argsCopy;
        va_copy(argsCopy, args);
        writeMessage(pLogFile, entry, pszFileName, uiLineNumber, argsCopy);
        va_end(argsCopy);
    }
}

void showMessage(const MessageEntry& entry, bool bQuiet, bool bShowWarnings, FILE* pLogFile,
                 const char* pszFileName, unsigned uiLineNumber, ...) {
    va_list args;
    va_start(args, uiLineNumber);
    showMessageV(entry, bQuiet, bShowWarnings, pLogFile, pszFileName, uiLineNumber, args);
    va_end(args);
}

void reportErrorV(int /*eKind*/, const char* pszFormat, va_list args) {
    va_list argsCopy;
    va_copy(argsCopy, args);
    std::vfprintf(stderr, pszFormat, argsCopy);
    va_end(argsCopy);
    // With standard output redirected, the report also lands in that file,
    // next to the results it concerns.
    if (!isTerminal(stdout)) {
        va_copy(argsCopy, args);
        std::vfprintf(stdout, pszFormat, argsCopy);
        va_end(argsCopy);
        std::fflush(stdout);
    }
}

void reportError(int eKind, const char* pszFormat, ...) {
    va_list args;
    va_start(args, pszFormat);
    reportErrorV(eKind, pszFormat, args);
    va_end(args);
}

void printIf(bool bFlag, const char* pszFormat, ...) {
    if (!bFlag) return;
    va_list args;
    va_start(args, pszFormat);
    std::vfprintf(stderr, pszFormat, args);
    va_end(args);
}

bool hasOutputFailed(FILE* pFile) {
    // A write error of data still in the stdio buffer shows only on a flush.
    return std::fflush(pFile) != 0 || std::ferror(pFile) != 0;
}

void checkOutputFile(FILE* pFile, const char* pszProgramName, const char* pszFileName) {
    if (pFile == nullptr || !hasOutputFailed(pFile)) return;
    const char* pszProgram = pszProgramName != nullptr ? pszProgramName : "";
    // Only an ordinary file is deleted: the name may be a device such as
    // /dev/full or a link, which must survive a failed write.
    std::error_code ec;
    if (pszFileName != nullptr &&
        !std::filesystem::is_regular_file(std::filesystem::symlink_status(pszFileName, ec))) {
        pszFileName = nullptr;
    }
    if (pszFileName != nullptr) {
        std::fprintf(stderr, "?%s-F-Output file error (disk may be full) -- %s deleted\n",
                     pszProgram, pszFileName);
        std::fclose(pFile);
        std::remove(pszFileName);
    } else {
        std::fprintf(stderr, "?%s-F-Output file error (disk may be full)\n", pszProgram);
        std::fclose(pFile);
    }
    std::exit(1);
}

}  // namespace trelvo
