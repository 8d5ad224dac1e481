// Analyzer benchmarks.
//
//   BM_LoadDictionaryVsReadRecord  a generated 100,000-record root dictionary
//                                  (allomorphs, categories, features,
//                                  properties, now and then a second
//                                  allomorph or an environment constraint)
//                                  loaded by loadDictionary, and the same
//                                  file read by readRecord alone with the
//                                  same code table: ns per record each and
//                                  their ratio.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <unistd.h>

#include "analyzer/dictionary.h"
#include "analyzer/zandor.h"
#include "bench_files.h"
#include "load_ratio.h"
#include "support/textfile.h"

namespace trelvo {
namespace {

// Times loadDictionary against a bare readRecord pass over the same generated file. The first call
// of files() writes the three input files, and the static object behind it removes them at process
// exit. prepare() must run before either timed pass: it loads the analysis data and the code
// table, and readRecordsOnce takes its table from the loaded data. Each iteration then reads,
// loads and frees in that order, and the summed times go to reportLoadAgainstReadRecord.
constexpr int iRecords_m = 100000;

// The analysis data, code table and dictionary, written once per process.
struct Files {
    std::string data = benchFileName("zandor", ".ctl");
    std::string codes = benchFileName("zandor", ".tab");
    std::string dictionary = benchFileName("zandor", ".dic");
    Files() {
        writeBenchFile(data, "\\ca N V Adj Adv P\n\\ap long short\n\\mp irr reg\n\\scl V a e i o u\n");
        writeBenchFile(codes, "\\root \\r\n\\ch \"\\r\" \"A\"\n\\ch \"\\a\" \"A\"\n\\ch \"\\m\" \"M\"\n"
                         "\\ch \"\\c\" \"C\"\n\\ch \"\\f\" \"F\"\n\\ch \"\\g\" \"G\"\n\\ch \"\\p\" \"P\"\n");
        // The fixed seed gives the same dictionary in every process, so figures from separate runs
        // compare the same records.
        std::mt19937 rng(4711);
        const char* apszCategories[] = {"N", "V", "Adj", "Adv", "P"};
        std::string text = "; generated root dictionary\n";
        for (int i = 0; i < iRecords_m; ++i) {
            std::string form;
            // 3 to 10 letters: rng() % 8 adds 0 to 7.
            int iLength = 3 + static_cast<int>(rng() % 8);
            for (int k = 0; k < iLength; ++k) form.push_back(static_cast<char>('a' + rng() % 26));
            text += "\\r " + form;
            if (rng() % 10 == 0) text += " long";
            if (rng() % 20 == 0) text += " / [V] _";
            text += "\n";
            if (rng() % 5 == 0) text += "\\a " + form + "s\n";
            // Random forms can repeat, so the record number is appended to keep morpheme names
            // distinct: form "abc" in record 7 gives "abc7".
            text += "\\m " + form + std::to_string(i) + "\n\\c " + apszCategories[rng() % 5] + "\n";
            if (rng() % 2) text += "\\g gloss of " + form + "\n";
            if (rng() % 3 == 0) text += "\\p irr\n";
            text += "\\f sg nom\n\n";
        }
        writeBenchFile(dictionary, text);
    }
    ~Files() {
        std::remove(data.c_str());
        std::remove(codes.c_str());
        std::remove(dictionary.c_str());
    }
};

const Files& files() {
    static Files f;
    return f;
}

// A record ready for dictionaries, as LOAD ZANDOR CONTROL leaves it.
void prepare(ZandorData& data) {
    // Set before any loading or reading, since the generated dictionary opens with a ';' comment
    // line that must not count as a record.
    data.cCommentChar = ';';
    if (loadAnalysisData(files().data.c_str(), &data) != 0 ||
        loadDictionaryCodeTable(files().codes.c_str(), &data) != 0)
        std::abort();
}

int readRecordsOnce(const ZandorData& data) {
    // Dereferences pRootTable, so the code table must already be loaded. Using the loader's own
    // table keeps the field matching the same on both sides of the ratio.
    FieldCodeTable table = data.pRootTable->table();
    FILE* p = std::fopen(files().dictionary.c_str(), "r");
    RecordReader reader;
    unsigned uiRecord = 0;
    int iCount = 0;
    while (char* pRecord = reader.readRecord(p, &table, data.cCommentChar, &uiRecord)) {
        benchmark::DoNotOptimize(pRecord);
        ++iCount;
    }
    std::fclose(p);
    return iCount;
}

void BM_LoadDictionaryVsReadRecord(benchmark::State& state) {
    ZandorData data;
    // Also triggers the generation of the files through files(), which keeps that work out of the
    // timed loop.
    prepare(data);
    double dLoadNs = 0, dReadNs = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        int iRead = readRecordsOnce(data);
        auto t1 = std::chrono::steady_clock::now();
        int iLoaded = loadDictionary(files().dictionary.c_str(), ROOT, &data);
        auto t2 = std::chrono::steady_clock::now();
        // Both sides must have handled all 100,000 records, otherwise the ratio would compare
        // unequal work.
        if (iRead != iRecords_m || iLoaded != iRecords_m) std::abort();
        // Runs after t2, so freeing counts in neither sum, and the next iteration loads into
        // emptied dictionaries again.
        freeZandorDictionaries(&data);
        dReadNs += std::chrono::duration<double, std::nano>(t1 - t0).count();
        dLoadNs += std::chrono::duration<double, std::nano>(t2 - t1).count();
    }
    // With the 10 iterations registered below this is 1,000,000 records, the divisor that turns
    // both sums into ns per record.
    double n = static_cast<double>(state.iterations()) * iRecords_m;
    reportLoadAgainstReadRecord(state, dLoadNs, dReadNs, n, "record");
}
BENCHMARK(BM_LoadDictionaryVsReadRecord)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
}  // namespace trelvo
