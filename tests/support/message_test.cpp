// Numbered messages: header forms, suppression rules, the plain reports and
// the output-file check.
#include "support/message.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <sys/stat.h>

#include "support/capture.h"

namespace trelvo {
namespace {

using testing::readWholeFile;
using testing::StreamCapture;

// The format takes one string, so a call with this entry passes a single argument after the line
// number.
constexpr MessageEntry errInvalidFeature{MESSAGE_ERROR, 512, "Invalid feature %s"};
// A one-digit number is used so that the header must pad it: 7 is expected as 007. The format
// needs a string and then an unsigned value.
constexpr MessageEntry warnSmall{MESSAGE_WARNING, 7, "Closing %s after %u lines"};

// One header form. A null pszFileName or a uiLine of 0 leaves that part out of the expected
// header.
struct HeaderCase {
    const char* pszName;
    const MessageEntry* pEntry;
    const char* pszFileName;
    unsigned uiLine;
    const char* pszExpected;
};

// The expected endings differ by kind: an error closes with a blank line after its text, a warning
// with a single newline. Both start with a newline.
const HeaderCase aHeaderCases_m[] = {
    {"line and file", &errInvalidFeature, "x.grm", 12,
     "\nERROR 512 on line 12 of x.grm:\n    Invalid feature foo\n\n"},
    {"file only", &errInvalidFeature, "x.grm", 0,
     "\nERROR 512 in x.grm:\n    Invalid feature foo\n\n"},
    {"line only", &errInvalidFeature, nullptr, 3,
     "\nERROR 512 on line 3:\n    Invalid feature foo\n\n"},
    {"neither", &errInvalidFeature, nullptr, 0, "\nERROR 512:\n    Invalid feature foo\n\n"},
    {"warning with leading zeros", &warnSmall, "a b.lex", 0,
     "\nWARNING 007 in a b.lex:\n    Closing foo after 4 lines\n"},
};

TEST(ShowMessage, HeaderFormsReachConsoleAndLogAlike) {
    for (const HeaderCase& c : aHeaderCases_m) {
        SCOPED_TRACE(c.pszName);
        // Each case gets a fresh log, so the later comparison sees one message and nothing from
        // the case before.
        FILE* pLog = std::tmpfile();
        ASSERT_NE(pLog, nullptr);
        std::string sConsole;
        {
            // The capture lives only in this block. Its text is copied to sConsole before the
            // block ends, because the comparison comes after it.
            StreamCapture capture(stderr);
            // The kind selects the argument list, since the two formats differ: only the warning
            // has a %u, and 4u supplies it with the unsigned type it expects.
            if (c.pEntry->eKind == MESSAGE_ERROR)
                showMessage(*c.pEntry, false, true, pLog, c.pszFileName, c.uiLine, "foo");
            else
                showMessage(*c.pEntry, false, true, pLog, c.pszFileName, c.uiLine, "foo", 4u);
            sConsole = capture.text();
        }
        EXPECT_EQ(sConsole, c.pszExpected);
        EXPECT_EQ(readWholeFile(pLog), c.pszExpected);
        std::fclose(pLog);
    }
}

// Kind, flags and log presence go in; the last two fields say where the message must appear.
struct RouteCase {
    const char* pszName;
    int eKind;
    bool bQuiet;
    bool bShowWarnings;
    bool bLog;
    bool bOnConsole;
    bool bInLog;
};

// Taken together, the rows give the rules. A warning with bShowWarnings off reaches neither place,
// while an error ignores that flag. Quiet silences the console only, so without a log a quiet
// message goes nowhere.
const RouteCase aRouteCases_m[] = {
    {"warning hidden nowhere shown", MESSAGE_WARNING, false, false, true, false, false},
    {"error ignores show-warnings", MESSAGE_ERROR, false, false, true, true, true},
    {"quiet with log: log only", MESSAGE_ERROR, true, true, true, false, true},
    {"quiet warning with log", MESSAGE_WARNING, true, true, true, false, true},
    {"quiet without log: nothing", MESSAGE_ERROR, true, true, false, false, false},
    {"no log: console only", MESSAGE_WARNING, false, true, false, true, false},
};

TEST(ShowMessage, QuietAndWarningRules) {
    for (const RouteCase& c : aRouteCases_m) {
        SCOPED_TRACE(c.pszName);
        // Number and format are the same for all rows, so a difference in the result can come only
        // from the kind and the flags.
        MessageEntry entry{c.eKind, 114, "Closing the existing log file %s"};
        // A null log pointer is how showMessage is told that there is no log file.
        FILE* pLog = c.bLog ? std::tmpfile() : nullptr;
        std::string sConsole;
        {
            StreamCapture capture(stderr);
            showMessage(entry, c.bQuiet, c.bShowWarnings, pLog, nullptr, 0, "old.log");
            sConsole = capture.text();
        }
        EXPECT_EQ(!sConsole.empty(), c.bOnConsole) << sConsole;
        if (pLog != nullptr) {
            std::string sLog = readWholeFile(pLog);
            EXPECT_EQ(!sLog.empty(), c.bInLog) << sLog;
            // The texts are compared only when both places should have one; otherwise one of them
            // is meant to be empty.
            if (c.bInLog && c.bOnConsole) {
                EXPECT_EQ(sLog, sConsole);
            }
            std::fclose(pLog);
        }
    }
}

// Both streams are captured at the same time because a single reportError call is expected to put
// the line on each of them.
TEST(ReportError, WritesToStandardOutputWhenItIsNotATerminal) {
    std::string sErr, sOut;
    {
        StreamCapture captureErr(stderr);
        StreamCapture captureOut(stdout);
        reportError(MESSAGE_ERROR, "SETUP TEXT: bad line %u\n", 9u);
        sErr = captureErr.text();
        sOut = captureOut.text();
    }
    EXPECT_EQ(sErr, "SETUP TEXT: bad line 9\n");
    EXPECT_EQ(sOut, "SETUP TEXT: bad line 9\n");
}

// Both calls share one capture, so any output from the call with the false flag would show up in
// front of "shown 2".
TEST(PrintIf, PrintsOnlyWhenTheFlagIsSet) {
    std::string sText;
    {
        StreamCapture capture(stderr);
        printIf(false, "hidden %d\n", 1);
        printIf(true, "shown %d\n", 2);
        sText = capture.text();
    }
    EXPECT_EQ(sText, "shown 2\n");
}

// The check must return normally here. The second write and the combined content show that the
// stream was neither closed nor repositioned by it.
TEST(CheckOutputFile, SoundFileIsLeftOpen) {
    FILE* pFile = std::tmpfile();
    ASSERT_NE(pFile, nullptr);
    std::fputs("data\n", pFile);
    checkOutputFile(pFile, "trelvo", "out.txt");
    std::fputs("more\n", pFile);  // still open and usable
    EXPECT_EQ(readWholeFile(pFile), "data\nmore\n");
    std::fclose(pFile);
}

// EXPECT_EXIT runs the block in a child process, so the exit does not end the test program. Code 3
// keeps a failed fopen apart from the expected code 1. The null name means that the message has no
// "-- name deleted" part.
TEST(CheckOutputFileDeathTest, WriteFailureSeenOnlyAtFlushEndsTheProgram) {
    // /dev/full accepts the buffered write and fails when it is flushed.
    EXPECT_EXIT(
        {
            FILE* pFile = std::fopen("/dev/full", "w");
            if (pFile == nullptr) std::exit(3);
            std::fputs("x", pFile);
            checkOutputFile(pFile, "trelvo", nullptr);
        },
        ::testing::ExitedWithCode(1),
        "^\\?trelvo-F-Output file error \\(disk may be full\\)\n$");
}

TEST(CheckOutputFileDeathTest, NamedFileInErrorIsDeleted) {
    // mkstemp writes the final name over the X characters, so this must be a writable array and
    // not a pointer to a literal.
    char szName[] = "/tmp/trelvo_check_XXXXXX";
    int iFd = mkstemp(szName);
    ASSERT_GE(iFd, 0);
    // Only the name is needed from here on; the child process opens the file by itself.
    close(iFd);
    // This is a regular expression, hence the escaped question mark and parentheses. The generated
    // path can go in as it is, since it has no characters with a special meaning there.
    std::string sExpected =
        std::string("\\?trelvo-F-Output file error \\(disk may be full\\) -- ") + szName +
        " deleted\n";
    EXPECT_EXIT(
        {
            // Writing to a stream opened for reading sets its error flag.
            FILE* pFile = std::fopen(szName, "r");
            if (pFile == nullptr) std::exit(3);
            std::fputc('x', pFile);
            checkOutputFile(pFile, "trelvo", szName);
        },
        ::testing::ExitedWithCode(1), sExpected);
    // The deletion took place in the child process, but the file system is shared, so stat in the
    // parent must now fail.
    struct stat info;
    EXPECT_NE(stat(szName, &info), 0) << "file was not deleted";
    // Cleans up when the expectation above did not hold; otherwise the call fails harmlessly and
    // its result is ignored.
    std::remove(szName);
}

}  // namespace
}  // namespace trelvo
