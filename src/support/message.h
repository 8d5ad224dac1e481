// Numbered messages and the small report routines of the file readers.
//
// showMessage is the only writer of numbered errors and warnings.  Each
// subsystem keeps its own table of MessageEntry constants (constexpr data in
// its own file, sorted by number); the format texts are program constants,
// never user text.
#pragma once

#include <cstdarg>
#include <cstdio>

namespace trelvo {

// Values of MessageEntry::eKind.
inline constexpr int MESSAGE_WARNING = 0;
inline constexpr int MESSAGE_ERROR = 1;

struct MessageEntry {
    int eKind;              // MESSAGE_ERROR or MESSAGE_WARNING
    unsigned uiNumber;      // shown with three digits
    const char* pszFormat;  // printf-style text, no trailing newline
};

// Shows one numbered message:
//   "\nERROR 512 on line 12 of x.grm:\n    <text>\n\n"
// The header gets " on line %u" when uiLineNumber is not 0 (then " of %s"
// when a file name is given), else " in %s" when a file name is given.
// Errors end with one more newline.  Nothing is shown when quiet without a
// log file, or for a warning when bShowWarnings is clear (not even in the
// log).  Unless quiet, the message goes to standard error; when pLogFile is
// given, also to the log.  The arguments are the values for pszFormat.
void showMessage(const MessageEntry& entry, bool bQuiet, bool bShowWarnings, FILE* pLogFile,
                 const char* pszFileName, unsigned uiLineNumber, ...);
// The same with an argument list, for components that wrap showMessage.
void showMessageV(const MessageEntry& entry, bool bQuiet, bool bShowWarnings, FILE* pLogFile,
                  const char* pszFileName, unsigned uiLineNumber, va_list args);

// The plain report of the file readers: the text goes to standard error; when
// standard output is not a terminal it is written there as well and standard
// output is flushed.  eKind (MESSAGE_ERROR/WARNING) is informational only.
void reportError(int eKind, const char* pszFormat, ...) __attribute__((format(printf, 2, 3)));
void reportErrorV(int eKind, const char* pszFormat, va_list args)
    __attribute__((format(printf, 2, 0)));

// Prints the text to standard error when bFlag is set.  Trace/verbose output.
void printIf(bool bFlag, const char* pszFormat, ...) __attribute__((format(printf, 2, 3)));

// After writing pFile: when the file is in an error state (checked after a
// flush, so a failure of buffered data is seen too), reports
//   "?<program>-F-Output file error (disk may be full) -- <file> deleted\n"
// (or the form without a file name), closes the file, deletes it when its
// name is given, and ends the program with status 1.  A sound file is left
// open and untouched.
void checkOutputFile(FILE* pFile, const char* pszProgramName, const char* pszFileName);

// Whether a write to the file has failed, also one of data that was still in
// the stdio buffer (the file is flushed first).
bool hasOutputFailed(FILE* pFile);

}  // namespace trelvo
