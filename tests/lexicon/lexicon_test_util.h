// Helpers for the lexicon tests: a scratch file holding a given text, and
// the text a routine writes to a FILE.
#pragma once

#include <unistd.h>

#include <cstdio>
#include <string>

#include "support/capture.h"

namespace trelvo::testing {

// A file in the temporary directory holding the given text; removed with
// the object.
struct ScratchFile {
    std::string name;
    explicit ScratchFile(const std::string& text) {
        char szName[] = "/tmp/lexicon_testXXXXXX";
        int fd = mkstemp(szName);
        name = szName;
        FILE* p = fdopen(fd, "wb");
        std::fwrite(text.data(), 1, text.size(), p);
        std::fclose(p);
    }
    ~ScratchFile() { std::remove(name.c_str()); }
    ScratchFile(const ScratchFile&) = delete;
    ScratchFile& operator=(const ScratchFile&) = delete;
};

// Everything write(FILE*) puts into a fresh temporary file.
template <class Write>
std::string textWrittenBy(Write write) {
    FILE* p = std::tmpfile();
    write(p);
    std::string text = readWholeFile(p);
    std::fclose(p);
    return text;
}

}  // namespace trelvo::testing
