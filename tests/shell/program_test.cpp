// The real binary end to end where a transcript cannot reach: memory
// exhaustion under a lowered address-space limit, the memory trace file, the
// interrupt at the prompt.  Also the command loop's interrupt return.
#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "shell/command_loop.h"
#include "shell/session.h"
#include "shell/shell_test_util.h"
#include "support/interrupt.h"

#if defined(__SANITIZE_ADDRESS__)
#define TRELVO_TEST_UNDER_ASAN 1
#endif

namespace trelvo {
namespace {

struct RunResult {
    int iStatus = -1;
    std::string stderrText;
};

// Runs the binary in dir with the given arguments and standard input; the
// child's address space is limited to uiAddressLimit bytes when not 0.
RunResult runTrelvo(const testing::ScratchDirectory& dir, const std::vector<std::string>& args,
                    const std::string& input, rlim_t uiAddressLimit = 0) {
    dir.write(".stdin", input);
    std::vector<std::string> argvText = {TRELVO_BINARY};
    argvText.insert(argvText.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& s : argvText) argv.push_back(s.data());
    argv.push_back(nullptr);

    pid_t pid = fork();
    if (pid == 0) {
        if (chdir(dir.path().c_str()) != 0) _exit(126);
        int iIn = open(".stdin", O_RDONLY);
        int iErr = open(".stderr", O_WRONLY | O_CREAT | O_TRUNC, 0644);
        int iOut = open(".stdout", O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (iIn < 0 || iErr < 0 || iOut < 0) _exit(126);
        dup2(iIn, 0);
        dup2(iOut, 1);
        dup2(iErr, 2);
        setenv("TRELVO_TRANSCRIPT", "1", 1);
        if (uiAddressLimit != 0) {
            struct rlimit limit = {uiAddressLimit, uiAddressLimit};
            setrlimit(RLIMIT_AS, &limit);
        }
        execv(argv[0], argv.data());
        _exit(127);
    }
    RunResult result;
    int iStatus = 0;
    waitpid(pid, &iStatus, 0);
    result.iStatus = WIFEXITED(iStatus) ? WEXITSTATUS(iStatus) : 128 + WTERMSIG(iStatus);
    result.stderrText = dir.read(".stderr");
    return result;
}

bool endsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

TEST(Program, MemoryExhaustionEndsWithError900AndStatus2) {
#ifdef TRELVO_TEST_UNDER_ASAN
    GTEST_SKIP() << "the sanitizer's shadow memory does not fit under an address-space limit";
#else
    testing::ScratchDirectory dir;
    // A command file that is one endless line: the line reader grows its
    // buffer until the heap is exhausted.
    ASSERT_EQ(symlink("/dev/zero", dir.file("endless.tak").c_str()), 0);
    RunResult result = runTrelvo(dir, {}, "log oom\ntake endless\nquit\n", 96u << 20);
    EXPECT_EQ(result.iStatus, 2);
    EXPECT_TRUE(endsWith(result.stderrText, "Trelvo>take endless\n\nERROR 900:\n    Out of memory\n"))
        << result.stderrText;
    EXPECT_EQ(dir.read("oom.log"), "\nERROR 900:\n    Out of memory\n");
#endif
}

TEST(Program, MemoryTraceFileGetsAllocationAndReleaseLines) {
    testing::ScratchDirectory dir;
    RunResult result = runTrelvo(dir, {"-z", "trace.txt"}, "take missing\nquit\n");
    EXPECT_EQ(result.iStatus, 0);
    std::string trace = dir.read("trace.txt");
    bool bAllocation = false, bRelease = false;
    std::size_t uiStart = 0;
    while (uiStart < trace.size()) {
        std::size_t uiEnd = trace.find('\n', uiStart);
        if (uiEnd == std::string::npos) uiEnd = trace.size();
        std::string line = trace.substr(uiStart, uiEnd - uiStart);
        unsigned long uiA = 0, uiB = 0;
        char cTail = 0;
        if (std::sscanf(line.c_str(), "m %lu %lu%c", &uiA, &uiB, &cTail) == 2) bAllocation = true;
        else if (std::sscanf(line.c_str(), "f %lu%c", &uiA, &cTail) == 1) bRelease = true;
        uiStart = uiEnd + 1;
    }
    EXPECT_TRUE(bAllocation) << trace.substr(0, 200);
    EXPECT_TRUE(bRelease) << trace.substr(0, 200);
}

TEST(Program, InterruptAtThePromptKeepsTheProgramRunning) {
    testing::ScratchDirectory dir;
    int aiIn[2], aiErr[2];
    ASSERT_EQ(pipe(aiIn), 0);
    ASSERT_EQ(pipe(aiErr), 0);
    pid_t pid = fork();
    if (pid == 0) {
        if (chdir(dir.path().c_str()) != 0) _exit(126);
        dup2(aiIn[0], 0);
        dup2(aiErr[1], 2);
        close(aiIn[1]);
        close(aiErr[0]);
        setenv("TRELVO_TRANSCRIPT", "1", 1);
        execl(TRELVO_BINARY, TRELVO_BINARY, static_cast<char*>(nullptr));
        _exit(127);
    }
    close(aiIn[0]);
    close(aiErr[1]);
    // Wait for the prompt, interrupt, then quit.
    std::string text;
    char acBuffer[512];
    while (text.find("Trelvo>") == std::string::npos) {
        ssize_t n = read(aiErr[0], acBuffer, sizeof acBuffer);
        if (n <= 0) break;
        text.append(acBuffer, static_cast<std::size_t>(n));
    }
    kill(pid, SIGINT);
    ASSERT_EQ(write(aiIn[1], "quit\n", 5), 5);
    close(aiIn[1]);
    for (;;) {
        ssize_t n = read(aiErr[0], acBuffer, sizeof acBuffer);
        if (n <= 0) break;
        text.append(acBuffer, static_cast<std::size_t>(n));
    }
    close(aiErr[0]);
    int iStatus = 0;
    waitpid(pid, &iStatus, 0);
    ASSERT_TRUE(WIFEXITED(iStatus)) << text;
    EXPECT_EQ(WEXITSTATUS(iStatus), 0);
    EXPECT_TRUE(endsWith(text, "Trelvo>quit\n")) << text;
}

// An interrupt noticed after a command returns to the loop with the message,
// closes a FILE command's output file and leaves the command files open.
TEST(CommandLoop, InterruptReturnClosesTheOutputFileOnly) {
    testing::ScratchDirectory dir;
    dir.write("a.tak", "quit\n");
    Session session;
    std::string out = testing::captureStderr([&] {
        EXPECT_EQ(executeCommandCatchingInterrupt(session, ("take " + dir.file("a.tak")).c_str()), 1);
        session.pCommandOutputFile = std::fopen(dir.file("out.txt").c_str(), "w");
        std::fputs("partial", session.pCommandOutputFile);
        bInterruptPending_g = 1;
        EXPECT_EQ(executeCommandCatchingInterrupt(session, "cd ?"), 1);
    });
    EXPECT_EQ(session.pCommandOutputFile, nullptr);
    EXPECT_EQ(dir.read("out.txt"), "partial");
    EXPECT_EQ(session.iCommandFileCount, 1);
    EXPECT_TRUE(endsWith(out, "Trelvo>cd ?\nCD <pathname>   (no default)\n\n"
                              "\nRETURNING TO Trelvo COMMAND PROCESSING\n\n"))
        << out;
    releaseSession(session);
}

// A FILE command that polls the interrupt unwinds to the loop: its output file
// is closed, the command files stay open, nothing leaks.
TEST(CommandLoop, InterruptUnwindsARunningFileCommand) {
    testing::ScratchDirectory dir;
    dir.write("a.tak", "cd ?\n");
    const std::string data = TRELVO_TEST_DATA;
    Session session;
    std::string out = testing::captureStderr([&] {
        executeCommandCatchingInterrupt(session, ("load grammar " + data + "/tiny").c_str());
        executeCommandCatchingInterrupt(session, ("load lexicon " + data + "/tiny").c_str());
        executeCommandCatchingInterrupt(session, ("take " + dir.file("a.tak")).c_str());
        bInterruptPending_g = 1;
        EXPECT_EQ(executeCommandCatchingInterrupt(
                      session, ("file parse " + data + "/tiny.txt " + dir.file("out.txt")).c_str()),
                  1);
    });
    // Both loads worked (no message), and the command got as far as its output
    // file before the interrupt was noticed.
    EXPECT_EQ(out.find("ERROR"), std::string::npos) << out;
    EXPECT_TRUE(endsWith(out, "out.txt\n\nRETURNING TO Trelvo COMMAND PROCESSING\n\n")) << out;
    EXPECT_EQ(dir.read("out.txt"), "");
    EXPECT_EQ(session.pCommandOutputFile, nullptr);
    EXPECT_EQ(session.iCommandFileCount, 1);
    EXPECT_EQ(bInterruptPending_g, 0);
    releaseSession(session);
}

}  // namespace
}  // namespace trelvo
