// The output file of a running FILE command.
#pragma once

#include <cstdio>

#include "shell/session.h"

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
