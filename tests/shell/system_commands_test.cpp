// CD, EDIT and SYSTEM against the real operating system, and the process
// runner of the platform layer beneath them.
#include <gtest/gtest.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <string>

#include "shell/command_line.h"
#include "shell/command_loop.h"
#include "shell/commands.h"
#include "shell/session.h"
#include "shell/shell_test_util.h"
#include "support/platform.h"

namespace trelvo {
namespace {

// Keeps the test process's directory and an environment variable as they were.
class SavedState {
public:
    explicit SavedState(const char* pszVariable) : variable_(pszVariable) {
        directory_ = getCurrentDirectory();
        if (const char* pszValue = std::getenv(pszVariable)) {
            value_ = pszValue;
            bHadValue_ = true;
        }
    }
    ~SavedState() {
        changeDirectory(directory_.c_str());
        if (bHadValue_)
            setenv(variable_.c_str(), value_.c_str(), 1);
        else
            unsetenv(variable_.c_str());
    }

private:
    std::string directory_, variable_, value_;
    bool bHadValue_ = false;
};

std::string realPath(const std::string& path) {
    char acBuffer[PATH_MAX];
    return realpath(path.c_str(), acBuffer) != nullptr ? acBuffer : path;
}

// Carries out one command line as typed and returns the console text.
std::string run(Session& session, const std::string& line) {
    return testing::captureStderr([&] { executeCommand(session, line.c_str()); });
}

// Writes a shell script into the directory, makes it executable and names it
// in the environment variable (EDITOR, SHELL).  Returns the status of chmod.
int installScript(const testing::ScratchDirectory& dir, const std::string& sName, const std::string& sBody,
                  const char* pszVariable) {
    dir.write(sName, "#!/bin/sh\n" + sBody);
    int iStatus = system(("chmod +x '" + dir.file(sName) + "'").c_str());
    setenv(pszVariable, dir.file(sName).c_str(), 1);
    return iStatus;
}

// CD runs on a fresh session beside a scratch directory; the test process's
// directory is restored afterwards.
class Cd : public ::testing::Test {
protected:
    SavedState saved{"EDITOR"};
    testing::ScratchDirectory dir;
    Session session;

    // The status of "mkdir -p" for a path inside the scratch directory.
    int makeDirectories(const std::string& sPath) {
        return system(("mkdir -p '" + dir.file(sPath) + "'").c_str());
    }
    // Carries out the next line of the command file being taken.
    std::string runNextLine() {
        return testing::captureStderr([&] { executeCommand(session, nullptr); });
    }
};

TEST_F(Cd, ChangesDirectoryAndPrintsIt) {
    std::string out = run(session, "cd " + dir.path());
    EXPECT_EQ(out, "Trelvo>cd " + dir.path() + "\n" + realPath(dir.path()) + "\n");
    EXPECT_EQ(getCurrentDirectory(), realPath(dir.path()));
}

TEST_F(Cd, DriveLetterIsIgnored) {
    std::string before = getCurrentDirectory();
    std::string out = run(session, "cd c:");
    EXPECT_EQ(out, "Trelvo>cd c:\n" + before + "\n");
    out = run(session, "cd D:" + dir.path());
    EXPECT_EQ(getCurrentDirectory(), realPath(dir.path()));
}

TEST_F(Cd, FailureLeavesTheDirectoryAlone) {
    dir.write("plain-file", "");
    std::string before = getCurrentDirectory();
    for (std::string path : {dir.file("missing"), dir.file("plain-file"), std::string("x:/no/such")}) {
        std::string out = run(session, "cd " + path);
        EXPECT_EQ(out, "Trelvo>cd " + path + "\n\nERROR 117 in " + path +
                           ":\n    Bad pathname for CD command\n\n");
        EXPECT_EQ(getCurrentDirectory(), before);
    }
}

TEST_F(Cd, BackslashSeparatesDirectories) {
    ASSERT_EQ(makeDirectories("sub/deeper"), 0);
    dir.write("cmds.tak", "cd sub\\deeper\ncd sub\\..\\sub\n");
    // Typed: relative to the current directory, then up again.
    run(session, "cd " + dir.path());
    std::string out = run(session, "cd sub\\deeper");
    EXPECT_EQ(out, "Trelvo>cd sub\\deeper\n" + realPath(dir.file("sub/deeper")) + "\n");
    run(session, "cd ..\\..");
    EXPECT_EQ(getCurrentDirectory(), realPath(dir.path()));
    // A leading backslash is the top of the file system, also after a drive.
    for (const char* pszLine : {"cd \\", "cd c:\\"}) {
        run(session, "cd " + dir.path());
        EXPECT_EQ(run(session, pszLine), std::string("Trelvo>") + pszLine + "\n/\n");
        EXPECT_EQ(getCurrentDirectory(), "/");
    }
    run(session, "cd " + dir.path());
    // In a command file: resolved beside it first, then the separators.
    run(session, "take " + dir.file("cmds.tak"));
    runNextLine();
    EXPECT_EQ(getCurrentDirectory(), realPath(dir.file("sub/deeper")));
    runNextLine();
    EXPECT_EQ(getCurrentDirectory(), realPath(dir.file("sub")));
    closeAllCommandFiles(session);
}

TEST_F(Cd, InsideACommandFileResolvesBesideIt) {
    ASSERT_EQ(makeDirectories("sub"), 0);
    dir.write("cmds.tak", "cd sub\n");
    run(session, "take " + dir.file("cmds.tak"));
    std::string out = runNextLine();
    EXPECT_EQ(getCurrentDirectory(), realPath(dir.file("sub")));
    EXPECT_EQ(out, "Trelvo>cd sub\n" + realPath(dir.file("sub")) + "\n");
    closeAllCommandFiles(session);
}

// A command file named relative to the directory it was taken in keeps its
// names beside it after a CD moves away from there.
TEST_F(Cd, NamesBesideACommandFileSurviveACd) {
    ASSERT_EQ(makeDirectories("sub/data"), 0);
    dir.write("sub/a.tak", "cd data\ntake b\n");
    dir.write("sub/b.tak", "set tree flat\n");
    dir.write("sub/data/b.tak", "set tree indented\n");
    run(session, "cd " + dir.path());
    run(session, "take sub/a");
    std::string out;
    for (int i = 0; i < 3; ++i) out += runNextLine();
    EXPECT_EQ(getCurrentDirectory(), realPath(dir.file("sub/data")));
    EXPECT_EQ(session.trelSettings.eTreeDisplay, TREL_TREE_FLAT) << out;
    EXPECT_EQ(out.find("ERROR"), std::string::npos) << out;
    closeAllCommandFiles(session);
}

TEST(Edit, FileNameIsTheEditorsOwnArgument) {
    SavedState saved("EDITOR");
    testing::ScratchDirectory dir;
    // The "editor" writes its arguments, one per line, into a file.
    ASSERT_EQ(installScript(dir, "editor.sh",
                            "for a in \"$@\"; do echo \"[$a]\"; done > \"$(dirname \"$0\")/args\"\n", "EDITOR"),
              0);
    Session session;
    run(session, "edit a;b$(touch_x)|c");
    EXPECT_EQ(dir.read("args"), "[a;b$(touch_x)|c]\n");
}

TEST(Edit, EditorThatCannotStartReportsTheSystemError) {
    SavedState saved("EDITOR");
    setenv("EDITOR", "/no/such/editor", 1);
    Session session;
    std::string out = run(session, "edit x");
    EXPECT_EQ(out, "Trelvo>edit x\ntrelvo: No such file or directory\n");
}

TEST(RunProgram, ExitStatusAndStartFailure) {
    EXPECT_EQ(runCommandInterpreter("exit 3"), 3);
    EXPECT_EQ(runCommandInterpreter("true"), 0);
    const char* apMissing[] = {"/no/such/program", nullptr};
    EXPECT_EQ(runProgram(apMissing), iProgramNotStarted_g);
    EXPECT_EQ(errno, ENOENT);
}

TEST(System, RawRestIsHandedOverAsTyped) {
    testing::ScratchDirectory dir;
    Session session;
    // Both forms: the command word and the "!" escape; the text keeps its
    // inner spacing and quoting for the interpreter.
    run(session, "system   printf '%s|' 'a  b' > " + dir.file("one"));
    run(session, "!printf '%s|' x   y > " + dir.file("two"));
    EXPECT_EQ(dir.read("one"), "a  b|");
    EXPECT_EQ(dir.read("two"), "x|y|");
}

TEST(System, OnlyBlanksStartTheInteractiveShell) {
    SavedState saved("SHELL");
    testing::ScratchDirectory dir;
    ASSERT_EQ(installScript(dir, "shell.sh", "echo \"started $#\" > \"$(dirname \"$0\")/marker\"\n", "SHELL"), 0);
    Session session;
    for (const char* pszLine : {"system", "system   \t", "!"}) {
        std::remove(dir.file("marker").c_str());
        std::string out = run(session, pszLine);
        EXPECT_EQ(out, std::string("Trelvo>") + pszLine + "\nType EXIT to return to trelvo\n");
        EXPECT_EQ(dir.read("marker"), "started 0\n") << pszLine;
    }
}

}  // namespace
}  // namespace trelvo
