// The program at a terminal: a pseudo-terminal stands in for the keyboard.
// Checks line editing with history (when built with libedit) and that Ctrl-C
// at the prompt gives an empty line instead of ending the program.
#include <gtest/gtest.h>

#include <csignal>
#include <poll.h>
#include <pty.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include "shell/shell_test_util.h"

namespace trelvo {
namespace {

// How long the terminal may stay silent before a wait gives up: generous, so
// that a loaded machine (sanitizer builds, parallel tests) is not a failure.
constexpr int kQuietMs = 30000;

class TerminalSession {
public:
    explicit TerminalSession(const std::string& directory) {
        pid_ = forkpty(&iMaster_, nullptr, nullptr, nullptr);
        if (pid_ == 0) {
            if (chdir(directory.c_str()) != 0) _exit(126);
            setenv("TERM", "dumb", 1);
            setenv("TRELVO_TRANSCRIPT", "1", 1);
            execl(TRELVO_BINARY, TRELVO_BINARY, static_cast<char*>(nullptr));
            _exit(127);
        }
    }
    ~TerminalSession() {
        if (pid_ > 0 && iStatus_ < 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        if (iMaster_ >= 0) close(iMaster_);
    }
    bool started() const { return pid_ > 0; }

    void type(const std::string& keys) { ASSERT_EQ(write(iMaster_, keys.data(), keys.size()), static_cast<ssize_t>(keys.size())); }

    // Reads until the text has appeared n times in all output so far (or the
    // terminal closes, or nothing comes for kQuietMs).
    bool waitFor(const std::string& text, int n) {
        for (;;) {
            if (count(text) >= n) return true;
            struct pollfd poll_fd = {iMaster_, POLLIN, 0};
            if (poll(&poll_fd, 1, kQuietMs) <= 0) return false;
            char acBuffer[1024];
            ssize_t iRead = read(iMaster_, acBuffer, sizeof acBuffer);
            if (iRead <= 0) return count(text) >= n;
            output_.append(acBuffer, static_cast<std::size_t>(iRead));
        }
    }

    int finish() {
        char acBuffer[1024];
        struct pollfd poll_fd = {iMaster_, POLLIN, 0};
        while (poll(&poll_fd, 1, kQuietMs) > 0) {
            ssize_t iRead = read(iMaster_, acBuffer, sizeof acBuffer);
            if (iRead <= 0) break;
            output_.append(acBuffer, static_cast<std::size_t>(iRead));
        }
        int iStatus = 0;
        waitpid(pid_, &iStatus, 0);
        iStatus_ = WIFEXITED(iStatus) ? WEXITSTATUS(iStatus) : 128 + WTERMSIG(iStatus);
        return iStatus_;
    }

    int count(const std::string& text) const {
        int n = 0;
        for (std::size_t i = output_.find(text); i != std::string::npos; i = output_.find(text, i + 1)) ++n;
        return n;
    }
    const std::string& output() const { return output_; }

private:
    int iMaster_ = -1;
    pid_t pid_ = -1;
    int iStatus_ = -1;
    std::string output_;
};

TEST(Terminal, InterruptAtThePromptAndHistory) {
    testing::ScratchDirectory dir;
    TerminalSession terminal(dir.path());
    ASSERT_TRUE(terminal.started());
    ASSERT_TRUE(terminal.waitFor("Trelvo>", 1)) << terminal.output();
    terminal.type("cd ?\r");
    ASSERT_TRUE(terminal.waitFor("Trelvo>", 2)) << terminal.output();
    EXPECT_EQ(terminal.count("CD <pathname>   (no default)"), 1);

    // Ctrl-C in the middle of a line: the line is dropped, the program goes on.
    terminal.type("frob");
    ASSERT_TRUE(terminal.waitFor("frob", 1)) << terminal.output();
    terminal.type("\x03");
    ASSERT_TRUE(terminal.waitFor("Trelvo>", 3)) << terminal.output();
    EXPECT_EQ(terminal.count("Invalid command"), 0) << terminal.output();

#if __has_include(<histedit.h>)
    // The up arrow brings back the last line.
    terminal.type("\x1b[A\r");
    EXPECT_TRUE(terminal.waitFor("CD <pathname>   (no default)", 2)) << terminal.output();
#endif

    terminal.type("quit\r");
    EXPECT_EQ(terminal.finish(), 0) << terminal.output();
}

}  // namespace
}  // namespace trelvo
