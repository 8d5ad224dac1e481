// Throughput of the text readers over a generated lexicon-like file of
// 50,000 records (word, category, gloss, features, an occasional comment and
// an unlisted field).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <unistd.h>

#include "support/textfile.h"

namespace {

// Times two ways of reading the same generated text file from start to end: record by record
// through readRecord and line by line through readLine. A function-local static writes the file on
// its first use, and both benchmarks then reopen it by name on each pass, so opening and closing
// count in the measured time. The size noted while writing turns the number of passes into bytes
// per second.
constexpr int RECORD_COUNT = 50000;

// Four pairs of NUL-separated strings, each a marker followed by its letter; the literal's own
// terminator ends the last one. \nt is not among them, which makes it the unlisted field. The 4 in
// the table counts pairs, so it has to change with the string.
const char acCodes_m[] = "\\w\0w\0\\c\0c\0\\g\0g\0\\f\0f";
const trelvo::FieldCodeTable lexiconTable_m{acCodes_m, 4, "\\w"};

// The generated file, made once per run and removed at exit.
class LexiconFile {
public:
    LexiconFile() {
        std::snprintf(szName_m, sizeof szName_m, "/tmp/trelvo_bench_%ld.lex",
                      static_cast<long>(getpid()));
        FILE* pFile = std::fopen(szName_m, "w");
        if (pFile == nullptr) return;
        std::fputs("; generated lexicon for the record reader benchmark\n\n", pFile);
        static const char* const apszCategories[] = {"N", "V", "Adj", "Det", "P"};
        for (int i = 0; i < RECORD_COUNT; ++i) {
            std::fprintf(pFile, "\\w word%05d\n\\c %s\n\\g gloss of word %d\n", i,
                         apszCategories[i % 5], i);
            std::fprintf(pFile, "\\f sg 3rd nom\n");
            // i = 0, 7, 14 and so on give 7,143 notes, each with a second line that has no marker
            // of its own.
            if (i % 7 == 0) std::fprintf(pFile, "\\nt a note that the reader drops\nsecond line\n");
            if (i % 11 == 0) std::fprintf(pFile, "; a comment line\n");
            std::fputc('\n', pFile);
        }
        // Taken before closing, when the position after the last write equals the length of the
        // file in bytes.
        uiSize_m = static_cast<std::size_t>(std::ftell(pFile));
        std::fclose(pFile);
    }
    ~LexiconFile() { std::remove(szName_m); }
    const char* name() const { return szName_m; }
    std::size_t size() const { return uiSize_m; }

private:
    char szName_m[64] = {};
    std::size_t uiSize_m = 0;
};

const LexiconFile& lexiconFile() {
    static LexiconFile file;
    return file;
}

void BM_ReadRecord(benchmark::State& state) {
    const LexiconFile& file = lexiconFile();
    unsigned uiRecords = 0;
    for (auto _ : state) {
        FILE* pFile = std::fopen(file.name(), "rb");
        if (pFile == nullptr) {
            state.SkipWithError("cannot open the generated file");
            return;
        }
        // Restarted on each pass because the check after the loop expects the count of one pass;
        // two passes added up would give 100,000 and fail it.
        uiRecords = 0;
        while (char* pRecord = trelvo::readRecord(pFile, &lexiconTable_m, ';', &uiRecords))
            benchmark::DoNotOptimize(pRecord);
        trelvo::endRecordFile();
        std::fclose(pFile);
    }
    if (uiRecords != RECORD_COUNT) state.SkipWithError("wrong record count");
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(file.size()));
    state.counters["records"] = uiRecords;
}
BENCHMARK(BM_ReadRecord)->Unit(benchmark::kMillisecond);

void BM_ReadLine(benchmark::State& state) {
    const LexiconFile& file = lexiconFile();
    for (auto _ : state) {
        FILE* pFile = std::fopen(file.name(), "rb");
        if (pFile == nullptr) {
            state.SkipWithError("cannot open the generated file");
            return;
        }
        unsigned uiLines = 0;
        while (char* pszLine = trelvo::readLine(pFile, &uiLines, ';')) benchmark::DoNotOptimize(pszLine);
        std::fclose(pFile);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(file.size()));
}
BENCHMARK(BM_ReadLine)->Unit(benchmark::kMillisecond);

}  // namespace
