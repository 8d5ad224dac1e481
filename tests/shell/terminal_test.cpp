// The program at a terminal: a pseudo-terminal stands in for the keyboard.
// Every case runs with each keyboard reader the build has (libedit, and the
// plain reader of a build without it): Ctrl-C ends the line at whatever
// moment it comes, lines longer than the terminal's own line buffer arrive
// whole, the editing keys work, and history (libedit).
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <memory>
#include <ostream>
#include <poll.h>
#include <pty.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "shell/shell_test_util.h"

namespace trelvo {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// How long the program may take to start and to quit: generous, so that a
// loaded machine (sanitizer builds, parallel tests) is not a failure.
constexpr milliseconds kStartTime{30000};
// How soon a fresh prompt must follow a Ctrl-C.
constexpr milliseconds kPromptTime{1000};

struct Reader {
    const char* pszName;
    const char* pszBinary;
    bool bLibedit;
};

void PrintTo(const Reader& reader, std::ostream* pOut) { *pOut << reader.pszName; }

std::vector<Reader> buildReaders() {
#ifdef TRELVO_PLAIN_READER_BINARY
    return {{"Libedit", TRELVO_BINARY, true}, {"Plain", TRELVO_PLAIN_READER_BINARY, false}};
#else
    return {{"Plain", TRELVO_BINARY, false}};
#endif
}

class TerminalSession {
public:
    TerminalSession(const char* pszBinary, const std::string& directory) {
        struct winsize size = {24, 80, 0, 0};
        pid_ = forkpty(&iMaster_, nullptr, nullptr, &size);
        if (pid_ == 0) {
            if (chdir(directory.c_str()) != 0) _exit(126);
            setenv("TERM", "dumb", 1);
            setenv("TRELVO_TRANSCRIPT", "1", 1);
            execl(pszBinary, pszBinary, static_cast<char*>(nullptr));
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
    TerminalSession(const TerminalSession&) = delete;
    TerminalSession& operator=(const TerminalSession&) = delete;

    bool started() const { return pid_ > 0; }

    // Writes the keys, reading what the program echoes meanwhile so that
    // neither side blocks on a full terminal buffer.
    void type(const std::string& keys) {
        std::size_t uiDone = 0;
        while (uiDone < keys.size()) {
            struct pollfd aWait[2] = {{iMaster_, POLLOUT, 0}, {iMaster_, POLLIN, 0}};
            ASSERT_GT(poll(aWait, 2, static_cast<int>(kStartTime.count())), 0) << output_;
            if (aWait[1].revents & POLLIN) readAvailable();
            if (aWait[0].revents & POLLOUT) {
                ssize_t iWritten = write(iMaster_, keys.data() + uiDone,
                                         std::min<std::size_t>(keys.size() - uiDone, 256));
                ASSERT_GT(iWritten, 0);
                uiDone += static_cast<std::size_t>(iWritten);
            }
        }
    }

    // Reads until the text has appeared n times in all output so far (seen
    // through the filter when one is given); false when the time runs out or
    // the terminal closes first.
    bool waitFor(const std::string& text, int n, milliseconds limit = kStartTime,
                 std::string (*pfnFilter)(const std::string&) = nullptr) {
        const Clock::time_point deadline = Clock::now() + limit;
        auto seen = [&] { return pfnFilter ? countIn(pfnFilter(output_), text) : count(text); };
        for (;;) {
            if (seen() >= n) return true;
            auto left = std::chrono::duration_cast<milliseconds>(deadline - Clock::now());
            if (left.count() <= 0) return false;
            struct pollfd wait = {iMaster_, POLLIN, 0};
            if (poll(&wait, 1, static_cast<int>(left.count())) <= 0) continue;
            if (!readAvailable()) return seen() >= n;
        }
    }

    // Reads to the end of the output and returns the program's exit status;
    // -1 when it has not ended in time.
    int finish() {
        const Clock::time_point deadline = Clock::now() + kStartTime;
        while (waitFor("\x01never\x01", 1, milliseconds(100)) || Clock::now() < deadline) {
            int iStatus = 0;
            if (waitpid(pid_, &iStatus, WNOHANG) == pid_) {
                waitFor("\x01never\x01", 1, milliseconds(100));
                iStatus_ = WIFEXITED(iStatus) ? WEXITSTATUS(iStatus) : 128 + WTERMSIG(iStatus);
                return iStatus_;
            }
        }
        return -1;
    }

    // Types a line and waits for the next fresh prompt (a line editor also
    // shows the prompt again when it redraws a line, but not after a newline).
    // Keys typed before the prompt would meet the terminal's own line
    // editing, which takes Ctrl-D for itself.
    bool typeLine(const std::string& keys, const std::string& prompt = "Trelvo>") {
        const int iPrompts = count("\n" + prompt);
        type(keys);
        return waitFor("\n" + prompt, iPrompts + 1);
    }

    int count(const std::string& text) const { return countIn(output_, text); }
    static int countIn(const std::string& output, const std::string& text) {
        int n = 0;
        for (std::size_t i = output.find(text); i != std::string::npos; i = output.find(text, i + 1)) ++n;
        return n;
    }
    const std::string& output() const { return output_; }
    // The end of the output, for failure messages.
    std::string tail() const { return output_.substr(output_.size() > 600 ? output_.size() - 600 : 0); }

private:
    // False when the terminal has closed.
    bool readAvailable() {
        char acBuffer[4096];
        ssize_t iRead = read(iMaster_, acBuffer, sizeof acBuffer);
        if (iRead <= 0) return false;
        output_.append(acBuffer, static_cast<std::size_t>(iRead));
        return true;
    }

    int iMaster_ = -1;
    pid_t pid_ = -1;
    int iStatus_ = -1;
    std::string output_;
};

class Terminal : public ::testing::TestWithParam<Reader> {
protected:
    void SetUp() override {
        // A grammar and a lexicon from the start-up file, so that PARSE
        // prompts for sentences.
        dir_.write("t.grm", "Rule S -> N V.\n");
        dir_.write("t.lex", "\\w dogs\n\\c N\n\n\\w bark\n\\c V\n");
        dir_.write("trelvo.tak", "load grammar t\nload lexicon t\n");
        terminal_ = std::make_unique<TerminalSession>(GetParam().pszBinary, dir_.path());
        ASSERT_TRUE(terminal_->started());
        // The start-up file's line, its two commands, then the prompt.
        ASSERT_TRUE(terminal_->waitFor("Trelvo>", 4)) << terminal_->output();
    }

    testing::ScratchDirectory dir_;
    std::unique_ptr<TerminalSession> terminal_;
};

// A fresh prompt after Ctrl-C: the reader's "^C" and newline, then the prompt.
const std::string kInterrupted = "^C\r\nTrelvo>";

// The output with the terminal's own echo of Ctrl-C taken out.  The terminal
// looks at its echo switch only after it has sent the signal; when the
// reader has ended its line and given the terminal back its echo in that
// moment (a loaded machine), the terminal echoes "^C" after the reader's
// (never followed by a newline).
std::string withoutTerminalEcho(const std::string& output) {
    std::string text;
    for (std::size_t i = 0; i < output.size(); ++i) {
        if (output.compare(i, 2, "^C") == 0 && output.compare(i + 2, 2, "\r\n") != 0) {
            ++i;
            continue;
        }
        text.push_back(output[i]);
    }
    return text;
}

// Ctrl-C at the moments the reader is busy as well as while it waits: the
// line ends every time, at once, and nothing of it runs.
TEST_P(Terminal, EveryInterruptEndsTheLine) {
    TerminalSession& terminal = *terminal_;
    // Keys whose echo keeps the reader busy: a burst of characters, erasing
    // (each erase redraws), a history recall and cursor moves (the editor
    // redraws the line).
    const std::string erasing = "frobnicate" + std::string(6, '\x7f') + "zz";
    const std::string recall = "\x1b[A\x1b[D\x1b[D\x01\x05";
    std::uint32_t uiSeed = 12345;
    auto nextRandom = [&uiSeed] { return (uiSeed = uiSeed * 1103515245u + 12345u) >> 16; };

    milliseconds longest{0};
    for (int i = 0; i < 200; ++i) {
        switch (i % 6) {
            case 0: break;  // at an empty prompt, as soon as it shows
            case 1: terminal.type("frob"); break;  // right after a key
            case 2: terminal.type(std::string(200 + nextRandom() % 1800, 'k')); break;
            case 3: terminal.type(erasing); break;
            case 4: terminal.type(recall); break;
            case 5:  // at the sentence prompt
                terminal.type("parse\r");
                ASSERT_TRUE(terminal.waitFor("Sentence: ", i / 6 + 1)) << terminal.tail();
                break;
        }
        // In every other round the Ctrl-C comes up to a millisecond later.
        if ((i / 6) % 2 == 1) std::this_thread::sleep_for(std::chrono::microseconds(nextRandom() % 1000));
        const Clock::time_point sent = Clock::now();
        terminal.type("\x03");
        ASSERT_TRUE(terminal.waitFor(kInterrupted, i + 1, kPromptTime, withoutTerminalEcho))
            << "Ctrl-C number " << i + 1 << " (kind " << i % 6 << ") gave no fresh prompt within "
            << kPromptTime.count() << " ms:\n"
            << terminal.tail();
        longest = std::max(longest, std::chrono::duration_cast<milliseconds>(Clock::now() - sent));
    }
    EXPECT_EQ(terminal.count("Invalid command"), 0) << terminal.tail();
    EXPECT_EQ(terminal.count("RETURNING TO"), 0) << terminal.tail();
    EXPECT_EQ(terminal.count("is not in the lexicon"), 0) << terminal.tail();
    std::printf("longest wait for the prompt after Ctrl-C: %lld ms\n",
                static_cast<long long>(longest.count()));

    terminal.type("quit\r");
    EXPECT_EQ(terminal.finish(), 0) << terminal.tail();
}

// Longer than the terminal's own line buffer (4095 bytes), at both prompts.
TEST_P(Terminal, LongLinesArriveWhole) {
    TerminalSession& terminal = *terminal_;
    const std::string word(5000, 'z');
    ASSERT_TRUE(terminal.typeLine(word + "\r")) << terminal.tail();
    EXPECT_EQ(terminal.count("Invalid command: " + word + "\r\n"), 1) << terminal.tail();

    std::string sentence;
    for (int i = 0; i < 600; ++i) sentence += "dogs bark ";
    ASSERT_TRUE(terminal.typeLine("parse\r", "Sentence: ")) << terminal.tail();
    ASSERT_TRUE(terminal.typeLine(sentence + "woof\r", "Sentence: ")) << terminal.tail();
    EXPECT_EQ(terminal.count("\"woof\" is not in the lexicon"), 1) << terminal.tail();
    ASSERT_TRUE(terminal.typeLine("\r")) << terminal.tail();
    terminal.type("quit\r");
    EXPECT_EQ(terminal.finish(), 0) << terminal.tail();
}

// Erasing, bytes above 127, and Ctrl-D at an empty line, which ends the
// program as QUIT does.
TEST_P(Terminal, EditingKeysAndEndOfInput) {
    TerminalSession& terminal = *terminal_;
    ASSERT_TRUE(terminal.typeLine("cd x\x7f?\r")) << terminal.tail();
    EXPECT_EQ(terminal.count("CD <pathname>   (no default)"), 1) << terminal.tail();
    const std::string invalid = "Invalid command: caf\xc3\xa9\r\n";
    ASSERT_TRUE(terminal.typeLine("caf\xc3\xa9x\x7f\r")) << terminal.tail();
    EXPECT_EQ(terminal.count(invalid), 1) << terminal.tail();
    if (GetParam().bLibedit) {
        // The up arrow brings back the last line.
        ASSERT_TRUE(terminal.typeLine("\x1b[A\r")) << terminal.tail();
        EXPECT_EQ(terminal.count(invalid), 2) << terminal.tail();
    }
    terminal.type("\x04");
    EXPECT_EQ(terminal.finish(), 0) << terminal.tail();
}

INSTANTIATE_TEST_SUITE_P(Readers, Terminal, ::testing::ValuesIn(buildReaders()),
                         [](const ::testing::TestParamInfo<Reader>& info) { return info.param.pszName; });

}  // namespace
}  // namespace trelvo
