// The shell's message table: sorted by number, within the shell's ranges, and
// shown with the shell's flags and log file.
#include "shell/shell_messages.h"

#include <gtest/gtest.h>

#include <cstring>

#include "shell/shell_test_util.h"

namespace trelvo {
namespace {

// Checks the shell's message table entry by entry, then the exact text that showShellMessage and
// showShellMessageIn write. The display test passes messages directly to those functions and
// varies the session's warning flag and log file between calls, so the expected strings fix both
// the layout and where the text goes.
TEST(ShellMessages, SortedAndWithinTheShellRanges) {
    unsigned uiPrevious = 0;
    for (const MessageEntry* pEntry : apShellMessages_g) {
        // Equal neighbours pass, so this proves order but not that numbers are unique.
        EXPECT_GE(pEntry->uiNumber, uiPrevious) << pEntry->pszFormat;
        uiPrevious = pEntry->uiNumber;
        bool bInRange = (pEntry->uiNumber >= 101 && pEntry->uiNumber <= 120) ||
                        (pEntry->uiNumber >= 197 && pEntry->uiNumber <= 199) ||
                        (pEntry->uiNumber >= 700 && pEntry->uiNumber <= 721);
        EXPECT_TRUE(bInRange) << pEntry->uiNumber;
        EXPECT_TRUE(pEntry->eKind == MESSAGE_ERROR || pEntry->eKind == MESSAGE_WARNING);
        // Stops the test here on null, because strchr below must not receive a null pointer.
        ASSERT_NE(pEntry->pszFormat, nullptr);
        // The line breaks in the expected output below come from the display functions, so a
        // format must not bring its own.
        EXPECT_EQ(std::strchr(pEntry->pszFormat, '\n'), nullptr) << pEntry->uiNumber;
    }
    // The two warnings of the shell.
    EXPECT_EQ(msg114ClosingLogFile.eKind, MESSAGE_WARNING);
    EXPECT_EQ(msg197NoCommentCharacter.eKind, MESSAGE_WARNING);
}

// An error ends with a blank line, a warning with a single newline.
TEST(ShowShellMessage, HeaderFormsAndFlags) {
    Session session;
    std::string out = testing::captureStderr([&] {
        showShellMessage(session, msg102InvalidCommand, "frob");
        showShellMessageIn(session, msg117BadCdPath, "no/where");
        showShellMessage(session, msg114ClosingLogFile, "a.log");
    });
    EXPECT_EQ(out,
              "\nERROR 102:\n    Invalid command: frob\n\n"
              "\nERROR 117 in no/where:\n    Bad pathname for CD command\n\n"
              "\nWARNING 114:\n    Closing the existing log file a.log\n");

    // Warnings off: the warning is shown nowhere, the error still is.
    testing::ScratchDirectory dir;
    session.bShowWarnings = false;
    session.pLogFile = std::fopen(dir.file("x.log").c_str(), "w");
    ASSERT_NE(session.pLogFile, nullptr);
    out = testing::captureStderr([&] {
        showShellMessage(session, msg114ClosingLogFile, "a.log");
        showShellMessage(session, msg113NoLogFileOpen);
    });
    // Closing flushes the buffered text, so the read below sees it all.
    std::fclose(session.pLogFile);
    session.pLogFile = nullptr;
    EXPECT_EQ(out, "\nERROR 113:\n    No log file was open\n\n");
    EXPECT_EQ(dir.read("x.log"), "\nERROR 113:\n    No log file was open\n\n");
}

}  // namespace
}  // namespace trelvo
