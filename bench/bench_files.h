// Scratch files of a benchmark process: the data a benchmark generates is
// written under /tmp with the process id in its name, so that runs side by
// side do not share files.
#pragma once

#include <unistd.h>

#include <cstdio>
#include <string>
#include <string_view>

namespace trelvo {

// "/tmp/trelvo_bench_<base>_<pid><suffix>".
inline std::string benchFileName(std::string_view base, std::string_view suffix = "") {
    std::string name = "/tmp/trelvo_bench_";
    name += base;
    name += '_';
    name += std::to_string(getpid());
    name += suffix;
    return name;
}

// Writes the text as the whole file.
inline void writeBenchFile(const std::string& name, std::string_view text) {
    FILE* p = std::fopen(name.c_str(), "w");
    std::fwrite(text.data(), 1, text.size(), p);
    std::fclose(p);
}

}  // namespace trelvo
