// Scratch directory, data files and the null stream of the harnesses.
#include "fuzz_support.h"

#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <unistd.h>

#include "grammar/grammar.h"
#include "lexicon/lexicon.h"
#include "parser/chart.h"
#include "support/settings.h"
#include "support/platform.h"

#ifndef TRELVO_FUZZ_DATA
#error "TRELVO_FUZZ_DATA must name the harness data folder"
#endif

namespace trelvo::fuzz {

namespace {

// Empty until initFuzzEnvironment has succeeded, so it also serves as the mark that the set-up is
// done.
std::string scratch_m;
FILE* pNull_m = nullptr;

// Run by atexit. The files go first because rmdir takes only an empty directory, and the process
// steps out to "/" so that it is not removing its own current directory.
void removeScratchDirectory() {
    if (scratch_m.empty()) return;
    clearScratchDirectory();
    if (chdir("/") == 0) rmdir(scratch_m.c_str());
}

}  // namespace

void initFuzzEnvironment() {
    if (!scratch_m.empty()) return;
    if (std::freopen("/dev/null", "r", stdin) == nullptr) std::abort();
    const char* pszTemp = std::getenv("TMPDIR");
    std::string pattern = std::string(pszTemp != nullptr && *pszTemp != '\0' ? pszTemp : "/tmp") +
                          "/trelvo-fuzz-XXXXXX";
    // mkdtemp replaces the X's in place, so the pattern has to be a writable string, and chdir
    // then sees the finished name.
    if (mkdtemp(pattern.data()) == nullptr || chdir(pattern.c_str()) != 0) {
        std::perror("trelvo fuzz: scratch directory");
        std::abort();
    }
    scratch_m = pattern;
    std::atexit(removeScratchDirectory);
    setProgramsConfined(true);
    // A tenth of the chart's bounds: an instrumented build takes some 15 s to
    // fill the full chart, past the fuzzer's timeout, and the abandoning
    // path is what is wanted here, not the size.
    ulMaxChartEdges_g = 50000;
    lMaxChartFeatureNodes_g = 2000000;
}

const std::string& scratchDirectory() { return scratch_m; }

// Names are unlinked relative to the open directory, so this works whatever the current directory
// is. With flags 0 a subdirectory is left in place.
void clearScratchDirectory() {
    DIR* pDir = opendir(scratch_m.c_str());
    if (pDir == nullptr) return;
    while (dirent* pEntry = readdir(pDir)) {
        if (std::strcmp(pEntry->d_name, ".") == 0 || std::strcmp(pEntry->d_name, "..") == 0)
            continue;
        unlinkat(dirfd(pDir), pEntry->d_name, 0);
    }
    closedir(pDir);
}

// The name is resolved against the current directory, so initFuzzEnvironment must have run. An
// existing file of that name is overwritten, and the caller's own pointer is returned.
const char* writeScratchFile(const char* pszName, const std::uint8_t* pData, std::size_t uiSize) {
    FILE* pFile = std::fopen(pszName, "wb");
    if (pFile == nullptr) {
        std::perror(pszName);
        std::abort();
    }
    // An empty input may come with a null pointer; the file is still created, with no bytes.
    if (uiSize != 0) std::fwrite(pData, 1, uiSize, pFile);
    std::fclose(pFile);
    return pszName;
}

const char* writeScratchFile(const char* pszName, const std::string& text) {
    return writeScratchFile(pszName, reinterpret_cast<const std::uint8_t*>(text.data()),
                            text.size());
}

std::string readDataFile(const char* pszName) {
    std::string path = std::string(TRELVO_FUZZ_DATA) + "/" + pszName;
    FILE* pFile = std::fopen(path.c_str(), "rb");
    if (pFile == nullptr) {
        std::perror(path.c_str());
        std::abort();
    }
    std::string text;
    // A file of 10,000 bytes arrives as 4096, 4096 and 1808 bytes; the next read gives 0 and ends
    // the loop.
    char acBuffer[4096];
    std::size_t n;
    while ((n = std::fread(acBuffer, 1, sizeof acBuffer, pFile)) > 0) text.append(acBuffer, n);
    std::fclose(pFile);
    return text;
}

// Opened on the first call and shared from then on, so callers must not close it.
FILE* nullOutput() {
    if (pNull_m == nullptr) pNull_m = std::fopen("/dev/null", "w");
    if (pNull_m == nullptr) std::abort();
    return pNull_m;
}

TrelSettings& sentenceSettings() {
    // The initializer runs on the first call only, and the settings are never deleted, so the
    // reference stays valid until the process ends.
    static TrelSettings* pSettings = [] {
        auto* p = new TrelSettings;
        writeScratchFile("fixed.grm", readDataFile("sentence.grm"));
        writeScratchFile("fixed.lex", readDataFile("sentence.lex"));
        if (loadGrammarFile("fixed.grm", p) == 0 || loadLexiconFile("fixed.lex", *p) == 0) std::abort();
        return p;
    }();
    return *pSettings;
}

}  // namespace trelvo::fuzz
