// For benchmarks that load files: the loaders print progress lines, which
// would break up the benchmark's report, so standard error goes to
// /dev/null for the lifetime of the object.
#pragma once

#include <cstdio>
#include <unistd.h>

namespace trelvo {

struct QuietStderr {
    int iSaved;
    QuietStderr() {
        std::fflush(stderr);
        iSaved = dup(2);
        FILE* p = std::fopen("/dev/null", "w");
        dup2(fileno(p), 2);
        std::fclose(p);
    }
    ~QuietStderr() {
        std::fflush(stderr);
        dup2(iSaved, 2);
        close(iSaved);
    }
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;
};

}  // namespace trelvo
