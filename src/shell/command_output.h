// The output file of a running FILE command.
#pragma once

#include <cstdio>
#include <string>

#include "shell/command_line.h"
#include "shell/session.h"
#include "shell/shell_messages.h"
#include "support/platform.h"

namespace trelvo {

// Registered with the session so that an interrupt finds it (the command
// loop then closes it); closed and unregistered however the command ends.
// Owns the FILE it opened, unless the loop has closed it already.
class OutputFileRegistration {
public:
    explicit OutputFileRegistration(Session& session) : session_(session) {}
    ~OutputFileRegistration() { close(); }
    OutputFileRegistration(const OutputFileRegistration&) = delete;
    OutputFileRegistration& operator=(const OutputFileRegistration&) = delete;

    // The FILE command's output, named by the next word of the command: the
    // console (stderr) without one; otherwise the file, opened and
    // registered, its name left in outputName.  A file that cannot be opened
    // is error 110, and the results then reach only the log (nullptr).  The
    // input itself is refused so: opening it would empty it before it was
    // read.
    FILE* openFromNextWord(FILE* pInput, const char* pszCommand, std::string& outputName) {
        char* pszOutput = getNextWord();
        if (pszOutput == nullptr) return stderr;
        outputName = pszOutput;
        FILE* pFile = isSameFile(pInput, pszOutput) ? nullptr : std::fopen(pszOutput, "w");
        if (pFile != nullptr) {
            open(pFile);
            return pFile;
        }
        showShellMessage(session_, msg110CannotOpenOutput, pszOutput, pszCommand);
        return nullptr;
    }
    void close() {
        if (pFile_ != nullptr && session_.pCommandOutputFile == pFile_) {
            std::fclose(pFile_);
            session_.pCommandOutputFile = nullptr;
        }
        pFile_ = nullptr;
    }
    FILE* file() const { return pFile_; }

private:
    void open(FILE* pFile) {
        pFile_ = pFile;
        session_.pCommandOutputFile = pFile;
    }

    Session& session_;
    FILE* pFile_ = nullptr;
};

}  // namespace trelvo
