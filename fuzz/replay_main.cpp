// Replays harness inputs without libFuzzer: every regular file of each folder
// named on the command line (or the file itself), in name order, is handed to
// LLVMFuzzerTestOneInput once.  A fault shows as a crash or a sanitizer report;
// a missing folder is an error so that a mistyped path cannot pass silently.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <dirent.h>
#include <sys/stat.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t uiSize);

namespace {

bool readWhole(const std::string& path, std::vector<std::uint8_t>& bytes) {
    FILE* pFile = std::fopen(path.c_str(), "rb");
    if (pFile == nullptr) return false;
    bytes.clear();
    std::uint8_t acBuffer[4096];
    std::size_t n;
    while ((n = std::fread(acBuffer, 1, sizeof acBuffer, pFile)) > 0)
        bytes.insert(bytes.end(), acBuffer, acBuffer + n);
    std::fclose(pFile);
    return true;
}

// Regular files of a folder, hidden ones (.gitkeep) left out, sorted.
std::vector<std::string> listFolder(const std::string& folder) {
    std::vector<std::string> names;
    if (DIR* pDir = opendir(folder.c_str())) {
        while (dirent* pEntry = readdir(pDir))
            if (pEntry->d_name[0] != '.') names.push_back(folder + "/" + pEntry->d_name);
        closedir(pDir);
    }
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

int main(int argc, char** argv) {
    // The harnesses change into a scratch directory, so every name is made
    // absolute first.
    std::vector<std::string> folders;
    for (int i = 1; i < argc; ++i) {
        char* pszAbsolute = realpath(argv[i], nullptr);
        if (pszAbsolute == nullptr) {
            std::fprintf(stderr, "replay: %s: no such file or folder\n", argv[i]);
            return 2;
        }
        folders.emplace_back(pszAbsolute);
        std::free(pszAbsolute);
    }
    unsigned uiInputs = 0;
    std::vector<std::uint8_t> bytes;
    for (const std::string& folder : folders) {
        struct stat info {};
        if (stat(folder.c_str(), &info) != 0) continue;
        std::vector<std::string> inputs =
            S_ISDIR(info.st_mode) ? listFolder(folder) : std::vector<std::string>{folder};
        for (const std::string& input : inputs) {
            struct stat entry {};
            if (stat(input.c_str(), &entry) != 0 || !S_ISREG(entry.st_mode)) continue;
            if (!readWhole(input, bytes)) {
                std::fprintf(stderr, "replay: cannot read %s\n", input.c_str());
                return 2;
            }
            std::fprintf(stdout, "replay: %s\n", input.c_str());
            std::fflush(stdout);
            LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
            ++uiInputs;
        }
    }
    std::fprintf(stdout, "replay: %u inputs\n", uiInputs);
    return 0;
}
