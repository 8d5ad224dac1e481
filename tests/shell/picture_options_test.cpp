// The word options of the picture outputs: what they set, and the reason
// printed before the usage text when one is wrong.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/command_loop.h"
#include "shell/long_options.h"
#include "shell/session.h"
#include "shell/shell_test_util.h"
#include "support/text_width.h"

namespace trelvo {
namespace {

// Builds an argument vector as main() would receive it, passes it to parseCommandLine and checks
// the returned status, the text on stderr and, in the second test, the values stored in the
// session. The vector holds pointers into the word strings, so those must stay alive and unchanged
// in number while it is used.
struct PictureOptionCase {
    // The program name comes first, and words[1] labels the trace, so a case needs at least two
    // words.
    std::vector<std::string> words;
    int iStatus;
    std::string sReason;  // printed before the usage text ("" with no usage)
};

TEST(PictureOptions, ReadAndChecked) {
    // Values may follow as the next word or after an equals sign, and the format name is accepted
    // in capitals.
    const PictureOptionCase aCases[] = {
        {{"trelvo", "--html", "run.html", "--trees-format", "dot", "--trees-dir", "trees", "--utf8-columns"}, 0, ""},
        {{"trelvo", "--html=run.html", "--trees-dir=trees", "--trees-format=DOT"}, 0, ""},
        {{"trelvo", "--trees-dir", "trees"}, 0, ""},  // dot is the only format
        {{"trelvo", "--html"}, 1, "--html needs an argument\n"},
        {{"trelvo", "--html="}, 1, "--html needs an argument\n"},
        {{"trelvo", "--trees-format", "svg", "--trees-dir", "t"}, 1, "--trees-format takes dot, not svg\n"},
        {{"trelvo", "--trees-format", "dot"}, 1, "--trees-format needs --trees-dir, the folder for the tree files\n"},
        {{"trelvo", "--utf8-columns=yes"}, 1, "--utf8-columns takes no argument\n"},
        {{"trelvo", "--jobs", "2", "--html", "a.html"}, 1,
         "--html and --trees-dir draw the sentences this process parses: give them without --jobs\n"},
        // A wrong letter gets the usage text alone, as it always did.
        {{"trelvo", "--html", "a.html", "-x"}, 1, ""},
    };
    for (const PictureOptionCase& c : aCases) {
        // A copy, because argv needs writable characters and the cases are const.
        std::vector<std::string> words = c.words;
        SCOPED_TRACE(words[1]);
        std::vector<char*> argv;
        for (std::string& word : words) argv.push_back(word.data());
        // The closing null belongs to the argv convention and is not counted in the size passed
        // below.
        argv.push_back(nullptr);
        Session session;
        // Matches neither expected status, so a value that was never assigned shows up.
        int iStatus = -1;
        std::string sOutput = testing::captureStderr(
            [&] { iStatus = parseCommandLine(session, static_cast<int>(words.size()), argv.data()); });
        EXPECT_EQ(iStatus, c.iStatus);
        // Success is silent; failure without a reason prints the general usage alone, and failure
        // with one prints reason, general usage and picture usage in that order.
        EXPECT_EQ(sOutput, c.iStatus == 0   ? std::string()
                           : c.sReason.empty() ? std::string(szUsageText_g)
                                               : c.sReason + szUsageText_g + szPictureUsageText_g);
    }
}

TEST(PictureOptions, ValuesReachTheSession) {
    std::vector<std::string> words = {"trelvo", "--html", "run.html", "--trees-dir=out/trees", "--utf8-columns",
                                      "-g", "english"};
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    Session session;
    ASSERT_EQ(parseCommandLine(session, static_cast<int>(words.size()), argv.data()), 0);
    EXPECT_EQ(session.pictureOptions.sHtmlFile, "run.html");
    EXPECT_EQ(session.pictureOptions.sTreesDir, "out/trees");
    EXPECT_EQ(session.pszGrammarOption, "english");
    EXPECT_TRUE(utf8ColumnsOn());
    // This switch is read without a session, so it outlives the test and is turned off again for
    // later ones.
    setUtf8Columns(false);
}

}  // namespace
}  // namespace trelvo
