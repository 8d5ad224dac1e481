// Test helpers: catch what a routine writes to standard error or standard
// output, and read back a whole FILE.
#pragma once

#include <cstdio>
#include <string>
#include <unistd.h>

namespace trelvo::testing {

// Reads a FILE from its start to its end.
inline std::string readWholeFile(FILE* pFile) {
    std::fflush(pFile);
    std::rewind(pFile);
    std::string sText;
    char acBuffer[4096];
    std::size_t uiRead;
    while ((uiRead = std::fread(acBuffer, 1, sizeof acBuffer, pFile)) > 0) sText.append(acBuffer, uiRead);
    return sText;
}

// Points one standard stream at a temporary file for its lifetime.
class StreamCapture {
public:
    explicit StreamCapture(FILE* pStream) : pStream_m(pStream), pFile_m(std::tmpfile()) {
        std::fflush(pStream_m);
        iSaved_m = dup(fileno(pStream_m));
        dup2(fileno(pFile_m), fileno(pStream_m));
    }
    ~StreamCapture() {
        restore();
        std::fclose(pFile_m);
    }
    StreamCapture(const StreamCapture&) = delete;
    StreamCapture& operator=(const StreamCapture&) = delete;

    // Everything written so far; the stream stays captured.
    std::string text() {
        std::fflush(pStream_m);
        std::string sText;
        char acBuffer[4096];
        off_t iOffset = 0;
        ssize_t iRead;
        while ((iRead = pread(fileno(pFile_m), acBuffer, sizeof acBuffer, iOffset)) > 0) {
            sText.append(acBuffer, static_cast<std::size_t>(iRead));
            iOffset += iRead;
        }
        return sText;
    }

    void restore() {
        if (iSaved_m < 0) return;
        std::fflush(pStream_m);
        dup2(iSaved_m, fileno(pStream_m));
        close(iSaved_m);
        iSaved_m = -1;
    }

private:
    FILE* pStream_m;
    FILE* pFile_m;
    int iSaved_m = -1;
};

}  // namespace trelvo::testing
