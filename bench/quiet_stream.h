// Keeps what a loader prints (progress lines) off the benchmark's report:
// the stream goes to /dev/null for the object's lifetime.
#pragma once

#include <cstdio>
#include <unistd.h>

namespace trelvo {

class QuietStream {
public:
    explicit QuietStream(FILE* pStream) : pStream_m(pStream) {
        std::fflush(pStream_m);
        iSaved_m = dup(fileno(pStream_m));
        FILE* p = std::fopen("/dev/null", "w");
        dup2(fileno(p), fileno(pStream_m));
        std::fclose(p);
    }
    ~QuietStream() {
        std::fflush(pStream_m);
        dup2(iSaved_m, fileno(pStream_m));
        close(iSaved_m);
    }
    QuietStream(const QuietStream&) = delete;
    QuietStream& operator=(const QuietStream&) = delete;

private:
    FILE* pStream_m;
    int iSaved_m;
};

}  // namespace trelvo
