// The output file of a running FILE command.
#pragma once

#include <cstdio>

#include "shell/session.h"
#include "support/platform.h"

namespace trelvo {

// Registered with the session so that an interrupt finds it (the command
// loop then closes it); closed and unregistered however the command ends.
// Owns the FILE from open() on, unless the loop has closed it already.
class OutputFileRegistration {
public:
    explicit OutputFileRegistration(Session& session) : session_(session) {}
    ~OutputFileRegistration() { close(); }
    OutputFileRegistration(const OutputFileRegistration&) = delete;
    OutputFileRegistration& operator=(const OutputFileRegistration&) = delete;

    void open(FILE* pFile) {
        pFile_ = pFile;
        session_.pCommandOutputFile = pFile;
    }
    // Opens the named file for writing and registers it.  A name for the
    // command's own input is refused: opening it would empty the input
    // before it was read.  False when the file is not open.
    bool openForWriting(const char* pszName, FILE* pInput) {
        FILE* pFile = isSameFile(pInput, pszName) ? nullptr : std::fopen(pszName, "w");
        if (pFile != nullptr) open(pFile);
        return pFile != nullptr;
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
    Session& session_;
    FILE* pFile_ = nullptr;
};

}  // namespace trelvo
