// Lexicon benchmarks.
//
//   BM_LoadLexicon        loadLexiconFile on a generated 50,000-entry lexicon
//                         (forms, categories, glosses, template names, path
//                         equations); items are entries.
//   BM_ReadRecordOnly     the same file through readRecord alone.
//   BM_LoadVsReadRecord   both in one loop: ns per entry each, their ratio,
//                         bytes allocated per entry and the peak resident
//                         growth per entry of one load.
//   BM_FileParseSentences 1,000 generated sentences parsed against the sample
//                         grammar and lexicon, results written to /dev/null;
//                         items are sentences.

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

#include "bench_files.h"
#include "feature/pool.h"
#include "grammar/grammar.h"
#include "lexicon/lexicon.h"
#include "lexicon/sentence.h"
#include "support/memory.h"
#include "support/settings.h"
#include "load_ratio.h"
#include "support/textfile.h"

#include "quiet_stderr.h"

namespace trelvo {
namespace {

// Measures lexicon loading, bare record reading and sentence parsing. The loading and reading
// benchmarks share one generated lexicon, written on the first call of generatedLexicon(), which
// they call before their loops so that writing it is not timed. Loaded entries belong to the
// TrelSettings passed in, so eraseLexicon must follow each load. The parsing benchmark uses the
// sample grammar and lexicon instead, loaded once and kept for all iterations.
constexpr int iEntries_m = 50000;

// Takes the directory from the source path recorded at compile time, so
// "/x/bench/lexicon_bench.cpp" gives "/x/bench/../samples/". The path needs at least one slash.
std::string samplesDir() {
    std::string here = __FILE__;
    return here.substr(0, here.rfind('/')) + "/../samples/";
}

// The generated lexicon, written once per process.
const std::string& generatedLexicon() {
    static std::string name = [] {
        std::string file = benchFileName("lexicon", ".lex");
        FILE* p = std::fopen(file.c_str(), "w");
        // A fixed seed, so each process generates its lexicon from the same random sequence.
        std::mt19937 rng(12345);
        const char* apszCategories[] = {"N", "V", "Adj", "Adv", "P", "Det", "Pro", "Aux", "Conj", "PN"};
        const char* apszTemplates[] = {"3sg", "pl", "transitive", "intransitive", "past", "present", "nom", "acc"};
        const char* apszLabels[] = {"head", "agr", "num", "per", "case", "tense", "vform", "pform"};
        const char* apszValues[] = {"sg", "pl", "nom", "acc", "past", "fin", "with", "by", "1", "2", "3"};
        std::fputs("; generated lexicon\n", p);
        for (int i = 0; i < iEntries_m; ++i) {
            std::string form;
            int iLength = 3 + static_cast<int>(rng() % 8);
            for (int k = 0; k < iLength; ++k) form.push_back(static_cast<char>('a' + rng() % 26));
            // The right side is built before the append, so "abc" becomes "abc abc".
            if (rng() % 50 == 0) form += " " + form;  // a few two-word forms
            std::fprintf(p, "\\w %s\n\\c %s\n", form.c_str(), apszCategories[rng() % 10]);
            if (rng() % 2) std::fprintf(p, "\\g gloss of %s\n", form.c_str());
            std::fputs("\\f", p);
            // 0 to 3 template names, drawn with repetition. With 0 names and no path equation the
            // \f field stays empty, so the loader meets that case too.
            int iItems = static_cast<int>(rng() % 4);
            for (int k = 0; k < iItems; ++k) std::fprintf(p, " %s", apszTemplates[rng() % 8]);
            if (rng() % 2)
                std::fprintf(p, " <%s %s> = %s", apszLabels[rng() % 8], apszLabels[rng() % 8],
                             apszValues[rng() % 11]);
            std::fputs("\n\n", p);
        }
        std::fclose(p);
        std::atexit([] { std::remove(generatedLexicon().c_str()); });
        return file;
    }();
    return name;
}

// Sets the flags on each call because the loading benchmarks create new settings in each
// iteration. The caller has to erase the lexicon afterwards.
void loadOnce(TrelSettings& settings) {
    settings.bQuiet = true;
    settings.bShowWarnings = false;
    loadLexiconFile(generatedLexicon().c_str(), settings);
}

unsigned readRecordsOnce(const TrelSettings& settings) {
    FILE* p = std::fopen(generatedLexicon().c_str(), "r");
    // The table below keeps a pointer into this string, so it has to be a named local that lives
    // as long as the reading loop.
    const std::string codes = lexiconFieldCodes(settings);
    FieldCodeTable table{codes.data(), 4, settings.pszRecordMarker};
    unsigned uiCount = 0;
    while (char* pRecord = readRecord(p, &table, settings.cComment, &uiCount)) benchmark::DoNotOptimize(pRecord);
    endRecordFile();
    std::fclose(p);
    return uiCount;
}

// The high-water mark of the process, in kilobytes on Linux. It does not fall when memory is
// freed.
long peakResidentKb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

void BM_LoadVsReadRecord(benchmark::State& state) {
    generatedLexicon();
    double dLoadNs = 0, dReadNs = 0;
    double dAllocated = 0;
    long lPeakGrowthKb = 0;
    bool bFirst = true;
    for (auto _ : state) {
        TrelSettings settings;
        QuietStderr quiet;
        auto t0 = std::chrono::steady_clock::now();
        readRecordsOnce(settings);
        auto t1 = std::chrono::steady_clock::now();
        // Taken after the reading pass, so what that pass needed is already in the mark and is not
        // charged to the load.
        long lPeakBefore = peakResidentKb();
        // The result is dropped on purpose: the call restarts the count, so the later one reports
        // the bytes of the load alone.
        takeAllocatedBytes();
        loadOnce(settings);
        auto t2 = std::chrono::steady_clock::now();
        dAllocated += static_cast<double>(takeAllocatedBytes());
        // Only the first load can show the growth. Later loads tend to reuse memory already
        // counted in the mark, and their difference would be close to zero.
        if (bFirst) lPeakGrowthKb = peakResidentKb() - lPeakBefore;
        bFirst = false;
        // Comes after all measurements, so erasing is in neither time sum, and its allocations are
        // dropped by the next restart of the count.
        eraseLexicon(settings);
        dReadNs += std::chrono::duration<double, std::nano>(t1 - t0).count();
        dLoadNs += std::chrono::duration<double, std::nano>(t2 - t1).count();
    }
    double n = static_cast<double>(state.iterations()) * iEntries_m;
    reportLoadAgainstReadRecord(state, dLoadNs, dReadNs, n, "entry");
    state.counters["allocated_bytes_per_entry"] = dAllocated / n;
    // Divided by the entries of one load, not by n, because the growth was taken from a single
    // iteration. A growth of 10,240 KB gives about 210 bytes per entry.
    state.counters["peak_rss_bytes_per_entry"] = static_cast<double>(lPeakGrowthKb) * 1024.0 / iEntries_m;
}
BENCHMARK(BM_LoadVsReadRecord)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_LoadLexicon(benchmark::State& state) {
    generatedLexicon();
    for (auto _ : state) {
        // New settings in each iteration, so each load starts without the entries of the one
        // before.
        TrelSettings settings;
        QuietStderr quiet;
        loadOnce(settings);
        // Erasing is needed to release the entries but is not part of loading, so the clock stands
        // still for it.
        state.PauseTiming();
        eraseLexicon(settings);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * iEntries_m);
}
BENCHMARK(BM_LoadLexicon)->Unit(benchmark::kMillisecond);

void BM_ReadRecordOnly(benchmark::State& state) {
    generatedLexicon();
    // One settings object serves all iterations, since reading takes it by const reference and
    // stores no entries in it.
    TrelSettings settings;
    for (auto _ : state) benchmark::DoNotOptimize(readRecordsOnce(settings));
    state.SetItemsProcessed(state.iterations() * iEntries_m);
}
BENCHMARK(BM_ReadRecordOnly)->Unit(benchmark::kMillisecond);

// Sentences built from the sample lexicon: intransitive and transitive
// clauses, passives, and up to three prepositional phrases.
std::vector<std::string> generatedSentences(int iCount) {
    // The fixed seed makes the list the same for every call, so repeated calls of the benchmark
    // parse equal input.
    std::mt19937 rng(99);
    const char* apszNp[] = {"the dog", "the man", "a dog", "he", "New York", "the telescope", "the park"};
    const char* apszObj[] = {"the dog", "the man", "him", "the fish", "a telescope", "these dogs"};
    const char* apszPp[] = {"with the telescope", "in the park", "by the man", "in New York"};
    std::vector<std::string> out;
    for (int i = 0; i < iCount; ++i) {
        std::string s = apszNp[rng() % 7];
        // Each clause type has about the same chance. A possible result is "the dog saw him in the
        // park with the telescope": subject, transitive verb, object and two of the at most three
        // phrases.
        switch (rng() % 3) {
        case 0: s += " sleeps"; break;
        case 1: s += rng() % 2 ? " sees " : " saw "; s += apszObj[rng() % 6]; break;
        default: s += " was seen"; break;
        }
        int iPps = static_cast<int>(rng() % 4);
        for (int k = 0; k < iPps; ++k) s += std::string(" ") + apszPp[rng() % 4];
        out.push_back(s);
    }
    return out;
}

void BM_FileParseSentences(benchmark::State& state) {
    TrelSettings settings;
    settings.bQuiet = true;
    {
        QuietStderr quiet;
        // If the grammar fails, the lexicon is not tried. Either failure skips the benchmark,
        // since there would be nothing meaningful to parse with.
        if (!loadGrammarFile((samplesDir() + "english.grm").c_str(), &settings) ||
            !loadLexiconFile((samplesDir() + "english.lex").c_str(), settings)) {
            state.SkipWithError("sample grammar or lexicon did not load");
            return;
        }
    }
    std::vector<std::string> sentences = generatedSentences(1000);
    // Opened once before the loop, so the parses are still written out but opening a file is not
    // timed.
    FILE* pNull = std::fopen("/dev/null", "w");
    long lParses = 0;
    for (auto _ : state) {
        for (const std::string& s : sentences) lParses += parseSentenceLine(s.c_str(), pNull, nullptr, settings);
    }
    std::fclose(pNull);
    state.SetItemsProcessed(state.iterations() * static_cast<long>(sentences.size()));
    // lParses runs over all iterations, so it is divided by the iterations times the 1,000
    // sentences.
    state.counters["parses_per_sentence"] =
        static_cast<double>(lParses) / static_cast<double>(state.iterations() * sentences.size());
    eraseLexicon(settings);
    freeGrammar(&settings);
}
BENCHMARK(BM_FileParseSentences)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace trelvo
