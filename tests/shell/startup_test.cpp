// Command-line options and the start-up file search.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "shell/command_loop.h"
#include "shell/session.h"
#include "shell/shell_test_util.h"
#include "support/platform.h"

namespace trelvo {
namespace {

// Feeds word lists to parseCommandLine and searches scratch directories with findStartupFile. The
// option tests go through parse, which returns the status together with the text caught from
// standard error. The search test is one sequence: each step adds or removes a file and relies on
// what earlier steps left, so its steps cannot be reordered.
struct OptionResult {
    int iStatus;
    std::string usage;
};

// The session keeps pointers into words (the program path), so the caller owns them.
OptionResult parse(Session& session, std::vector<std::string>& words) {
    // These pointers lead into the strings of words, so words must not change while the session is
    // in use.
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    // The closing null follows the argv convention and is not counted in the size passed below.
    argv.push_back(nullptr);
    OptionResult result{};
    result.usage = testing::captureStderr([&] {
        result.iStatus = parseCommandLine(session, static_cast<int>(words.size()), argv.data());
    });
    return result;
}

TEST(ParseCommandLine, OptionsInEitherCaseAndEitherForm) {
    Session session;
    // "-Lwords" carries its argument attached, "-g one" as the next word. "-/" and "-//" hold
    // three slashes, matching the level 3 expected below, and "stray" causes no error.
    std::vector<std::string> words = {"trelvo", "-g", "one", "-Lwords", "-A", "x.ana", "-T", "a",
                                      "-t", "b", "-/", "-//", "stray", "-G", "two"};
    OptionResult result = parse(session, words);
    EXPECT_EQ(result.iStatus, 0);
    EXPECT_EQ(result.usage, "");
    EXPECT_EQ(session.pszGrammarOption, "two");  // a later option replaces the earlier one
    EXPECT_EQ(session.pszLexiconOption, "words");
    EXPECT_EQ(session.pszAnalysisOption, "x.ana");
    EXPECT_EQ(session.pszTakeOption, "b");
    EXPECT_EQ(session.uiDebugLevel, 3u);
    EXPECT_STREQ(session.pszProgramPath, "trelvo");
}

TEST(ParseCommandLine, BadOptionsGiveTheUsageOnce) {
    std::vector<std::vector<std::string>> aCases = {
        {"trelvo", "-x"},
        {"trelvo", "-g"},            // missing argument
        {"trelvo", "-q", "-r", "-t"},  // several errors, one usage text
        {"trelvo", "-/k"},
    };
    for (auto& words : aCases) {
        Session session;
        OptionResult result = parse(session, words);
        EXPECT_EQ(result.iStatus, 1) << words.back();
        // Comparing the whole text means a second copy of the usage would fail.
        EXPECT_EQ(result.usage, szUsageText_g) << words.back();
    }
}

TEST(FindStartupFile, CurrentDirectoryFirstThenBesideTheProgram) {
    std::string saved = getCurrentDirectory();
    testing::ScratchDirectory here, program;
    ASSERT_TRUE(changeDirectory(here.path().c_str()));
    Session session;
    // The session holds only a pointer to this string, so it must outlive the searches. No such
    // program file is created; its directory is what matters.
    std::string programPath = program.file("trelvo");
    session.pszProgramPath = programPath.c_str();
    std::string name;

    EXPECT_EQ(findStartupFile(session, &name), nullptr);  // none anywhere

    program.write("trel-vo.tak", "");
    FILE* pFile = findStartupFile(session, &name);
    ASSERT_NE(pFile, nullptr);
    // The search returns an open file that the caller must close.
    std::fclose(pFile);
    EXPECT_EQ(name, program.file("trel-vo.tak"));

    program.write("trelvo.tak", "");
    pFile = findStartupFile(session, &name);
    ASSERT_NE(pFile, nullptr);
    std::fclose(pFile);
    EXPECT_EQ(name, program.file("trelvo.tak"));

    // The second name in the current directory beats both names beside the program: place counts
    // before name.
    here.write("trel-vo.tak", "");
    pFile = findStartupFile(session, &name);
    ASSERT_NE(pFile, nullptr);
    std::fclose(pFile);
    EXPECT_EQ(name, "trel-vo.tak");

    here.write("trelvo.tak", "");
    pFile = findStartupFile(session, &name);
    ASSERT_NE(pFile, nullptr);
    std::fclose(pFile);
    EXPECT_EQ(name, "trelvo.tak");

    // A directory of that name is no start-up file: the search goes on.
    std::remove("trelvo.tak");
    // On Linux, fopen for reading can succeed on a directory, so opening alone would not rule it
    // out.
    ASSERT_EQ(mkdir("trelvo.tak", 0755), 0);
    pFile = findStartupFile(session, &name);
    ASSERT_NE(pFile, nullptr);
    std::fclose(pFile);
    EXPECT_EQ(name, "trel-vo.tak");
    rmdir("trelvo.tak");

    // A program path without a directory part is not searched.
    session.pszProgramPath = "trelvo";
    // The first scratch directory still holds trel-vo.tak, so the test moves to the other one and
    // empties it.
    changeDirectory(program.path().c_str());
    std::remove("trelvo.tak");
    std::remove("trel-vo.tak");
    EXPECT_EQ(findStartupFile(session, &name), nullptr);
    changeDirectory(saved.c_str());
}

}  // namespace
}  // namespace trelvo
