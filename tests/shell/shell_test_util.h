// Helpers for the shell's unit tests: capturing what a call writes to the
// console, running a command handler on a line, running the real binary in a
// scratch directory.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <unistd.h>
#include <vector>
#include <functional>
#include <string>

#include "shell/command_line.h"
#include "support/capture.h"

namespace trelvo {
struct Session;
}

namespace trelvo::testing {

// Runs fn with standard error redirected to a temporary file; returns what was
// written.
inline std::string captureStderr(const std::function<void()>& fn) {
    StreamCapture capture(stderr);
    fn();
    return capture.text();
}

// Runs one command line through a handler: the first word is taken the way
// the command loop takes it, then the handler reads the rest.  Returns the
// console output.
inline std::string runCommandLine(Session& session, const std::string& sLine,
                                  void (*pfnHandler)(Session&)) {
    std::vector<char> buffer(sLine.begin(), sLine.end());
    buffer.push_back('\0');
    getNextToken(buffer.data(), szWhiteSpace_g);
    return captureStderr([&] { pfnHandler(session); });
}

// A fresh directory under TMPDIR, removed with its contents on destruction.
class ScratchDirectory {
public:
    ScratchDirectory() {
        std::string pattern = std::string(std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp") +
                              "/trelvo-shell-test.XXXXXX";
        std::vector<char> buffer(pattern.begin(), pattern.end());
        buffer.push_back('\0');
        if (mkdtemp(buffer.data()) != nullptr) path_ = buffer.data();
    }
    ~ScratchDirectory() {
        if (!path_.empty()) std::system(("rm -rf '" + path_ + "'").c_str());
    }
    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }
    void write(const std::string& name, const std::string& text) const {
        FILE* pFile = std::fopen(file(name).c_str(), "w");
        if (pFile == nullptr) return;
        std::fwrite(text.data(), 1, text.size(), pFile);
        std::fclose(pFile);
    }
    std::string read(const std::string& name) const {
        FILE* pFile = std::fopen(file(name).c_str(), "r");
        if (pFile == nullptr) return "";
        std::string text = readWholeFile(pFile);
        std::fclose(pFile);
        return text;
    }

private:
    std::string path_;
};

}  // namespace trelvo::testing
