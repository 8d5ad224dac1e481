// Two-level component benchmarks.
//
//   BM_LoadMavikRules          loadMavikRules on a generated file of 30 rules
//                              of 50 states by 60 columns.
//   BM_LoadMavikLexicon        loadMavikLexicon on a generated lexicon of
//                              50,000 entries in five entry files; items are
//                              entries.
//   BM_MavikLexiconVsReadRecord the load and the same entry files through
//                              readRecord alone, in one loop: ns per entry
//                              each and their ratio.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

#include "bench_files.h"
#include "quiet_stream.h"
#include "load_ratio.h"
#include "support/textfile.h"
#include "twolevel/mavik.h"

namespace trelvo {
namespace {

// Times the loading of generated rule and lexicon files. Each generator writes its files on the
// first call and afterwards just returns the stored name, so the benchmarks call it before their
// loop to keep the writing out of the measurement. A lexicon is loaded into a language that
// already holds its rules, which loadRules sees to. The last benchmark reads the same entry files
// with readRecord as a baseline. A failed load or a wrong entry count aborts the run.
constexpr int iRules_m = 30, iStates_m = 50, iColumns_m = 60;
// The entry count must divide evenly by the file count: 50,000 / 5 writes 10,000 per file, and the
// baseline aborts unless it reads back the full 50,000.
constexpr int iEntries_m = 50000, iEntryFiles_m = 5;

// Letters a..z and five digraphs; the rules pair each letter with itself
// and a few with another letter or with NULL.
const std::vector<std::string>& letters() {
    static std::vector<std::string> v = [] {
        std::vector<std::string> l;
        // The single letters must come first: other code draws l[rng() % 26] to get just these,
        // leaving out the digraphs at 26 to 30 and the + at 31.
        for (char c = 'a'; c <= 'z'; ++c) l.emplace_back(1, c);
        for (const char* p : {"ch", "sh", "th", "ng", "qu"}) l.emplace_back(p);
        l.emplace_back("+");
        return l;
    }();
    return v;
}

const std::string& generatedRules() {
    static std::string name = [] {
        std::string file = benchFileName("rules", ".rul");
        FILE* p = std::fopen(file.c_str(), "w");
        std::mt19937 rng(7);
        std::fputs("ALPHABET", p);
        for (const std::string& l : letters()) std::fprintf(p, " %s", l.c_str());
        std::fputs("\nNULL 0\nANY @\nBOUNDARY #\nSUBSET V a e i o u\nSUBSET C b c d f g h k l m n p r s t\n", p);
        const auto& l = letters();
        for (int r = 0; r < iRules_m; ++r) {
            std::fprintf(p, "RULE \"generated rule %d\" %d %d\n", r + 1, iStates_m, iColumns_m);
            std::string lexical, surface;
            // 57 columns come from the letters and the last three are V, C and @, which makes 60.
            // There are 32 letters, so column 32 starts again at a.
            for (int c = 0; c < iColumns_m - 3; ++c) {
                const std::string& x = l[static_cast<std::size_t>(c) % l.size()];
                lexical += " " + x;
                // Column 3 pairs d with a random letter, column 5 pairs f with 0, and column 4
                // pairs e with itself. Column 38 meets both conditions, and the first one wins.
                surface += " " + (c % 7 == 3 ? l[rng() % 26] : c % 11 == 5 ? std::string("0") : x);
            }
            lexical += " V C @";
            surface += " V C @";
            std::fprintf(p, "%s\n%s\n", lexical.c_str(), surface.c_str());
            for (int s = 1; s <= iStates_m; ++s) {
                std::fprintf(p, "%d%c", s, s % 5 == 0 ? '.' : ':');
                // rng() % 51 gives 0 to 50, so an entry is either 0 or the number of an existing
                // state. The three class columns hold 1 in each state.
                for (int c = 0; c < iColumns_m; ++c)
                    std::fprintf(p, " %d", c >= iColumns_m - 3 ? 1 : static_cast<int>(rng() % (iStates_m + 1)));
                std::fputc('\n', p);
            }
        }
        std::fputs("END\n", p);
        std::fclose(p);
        std::atexit([] { std::remove(generatedRules().c_str()); });
        return file;
    }();
    return name;
}

// Has to return the same name for the same i on each call: the INCLUDE lines, the writing of the
// entries and the baseline reader each ask for it separately.
std::string entryFileName(int i) { return benchFileName("entries", std::to_string(i) + ".lex"); }

const std::string& generatedLexicon() {
    static std::string name = [] {
        std::string file = benchFileName("lexicon") + ".lex";
        FILE* p = std::fopen(file.c_str(), "w");
        // These five codes and letters match szCodes in readEntryFilesOnce, so that the loader and
        // the baseline pick up the same fields.
        std::fputs("FIELDCODE lf U\nFIELDCODE lx L\nFIELDCODE alt A\nFIELDCODE gl G\nFIELDCODE fea F\n"
                   "ALTERNATION Noun NSUFFIX\nALTERNATION Verb VSUFFIX\nALTERNATION Adj ASUFFIX NSUFFIX\n"
                   "FEATURES pl sg past pres cmp sup\n", p);
        for (int i = 0; i < iEntryFiles_m; ++i) std::fprintf(p, "INCLUDE %s\n", entryFileName(i).c_str());
        std::fputs("END\n", p);
        std::fclose(p);
        std::mt19937 rng(12345);
        const char* apszAlternations[] = {"Noun", "Verb", "Adj", "#"};
        const char* apszFeatures[] = {"pl", "sg", "past", "pres", "cmp", "sup"};
        // INITIAL fills three of the six places, so about half of the entries go there and about a
        // sixth to each suffix lexicon.
        const char* apszLexicons[] = {"INITIAL", "INITIAL", "INITIAL", "NSUFFIX", "VSUFFIX", "ASUFFIX"};
        const auto& l = letters();
        for (int f = 0; f < iEntryFiles_m; ++f) {
            FILE* e = std::fopen(entryFileName(f).c_str(), "w");
            for (int i = 0; i < iEntries_m / iEntryFiles_m; ++i) {
                std::string form;
                int iLength = 3 + static_cast<int>(rng() % 8);
                // Forms have 3 to 10 single letters, though neighbours can still happen to spell a
                // digraph such as ch.
                for (int k = 0; k < iLength; ++k) form += l[rng() % 26];
                std::fprintf(e, "\\lf %s\n\\lx %s\n\\alt %s\n\\gl gloss of %s\n\\fea %s\n\n", form.c_str(),
                             apszLexicons[rng() % 6], apszAlternations[rng() % 4], form.c_str(),
                             apszFeatures[rng() % 6]);
            }
            std::fclose(e);
        }
        std::atexit([] {
            std::remove(generatedLexicon().c_str());
            for (int i = 0; i < iEntryFiles_m; ++i) std::remove(entryFileName(i).c_str());
        });
        return file;
    }();
    return name;
}

void loadRules(MavikLanguage& language) {
    language.bQuiet = true;
    language.bShowWarnings = false;
    if (loadMavikRules(generatedRules().c_str(), language) != 0) std::abort();
}

void BM_LoadMavikRules(benchmark::State& state) {
    generatedRules();
    for (auto _ : state) {
        // A new language for each iteration, so the time covers its construction and destruction
        // as well as the load.
        MavikLanguage language;
        loadRules(language);
        benchmark::DoNotOptimize(language.pRules.data());
    }
}
BENCHMARK(BM_LoadMavikRules)->Unit(benchmark::kMillisecond);

void BM_LoadMavikLexicon(benchmark::State& state) {
    MavikLanguage language;
    loadRules(language);
    generatedLexicon();
    // Lasts until the function returns, which gives standard output back in time for the library
    // to print its report.
    QuietStream quiet(stdout);
    for (auto _ : state) {
        state.PauseTiming();
        freeMavikLexicon(language);  // erasing the last one is not part of reading
        state.ResumeTiming();
        if (loadMavikLexicon(generatedLexicon().c_str(), language) != 0) std::abort();
    }
    state.SetItemsProcessed(state.iterations() * iEntries_m);
}
BENCHMARK(BM_LoadMavikLexicon)->Unit(benchmark::kMillisecond);

unsigned readEntryFilesOnce() {
    static const char szCodes[] = "\\lf\0U\0\\lx\0L\0\\alt\0A\0\\gl\0G\0\\fea\0F\0";
    FieldCodeTable table{szCodes, 5, "\\lf"};
    // Carried through all the files without a reset, so it grows by 10,000 per file to 50,000.
    unsigned uiCount = 0;
    for (int i = 0; i < iEntryFiles_m; ++i) {
        FILE* p = std::fopen(entryFileName(i).c_str(), "r");
        while (char* pRecord = readRecord(p, &table, ';', &uiCount)) benchmark::DoNotOptimize(pRecord);
        endRecordFile();
        std::fclose(p);
    }
    return uiCount;
}

void BM_MavikLexiconVsReadRecord(benchmark::State& state) {
    MavikLanguage language;
    loadRules(language);
    generatedLexicon();
    QuietStream quiet(stdout);
    double dLoadNs = 0, dReadNs = 0;
    for (auto _ : state) {
        freeMavikLexicon(language);  // erasing the last one is not part of reading
        // Reading and loading are timed back to back in the same iteration, so both meet much the
        // same machine conditions. t1 ends the one and starts the other. The freeing above falls
        // outside both intervals, but the library's own time for the benchmark includes it.
        auto t0 = std::chrono::steady_clock::now();
        if (readEntryFilesOnce() != iEntries_m) std::abort();
        auto t1 = std::chrono::steady_clock::now();
        if (loadMavikLexicon(generatedLexicon().c_str(), language) != 0) std::abort();
        auto t2 = std::chrono::steady_clock::now();
        dReadNs += std::chrono::duration<double, std::nano>(t1 - t0).count();
        dLoadNs += std::chrono::duration<double, std::nano>(t2 - t1).count();
    }
    // Entries handled over all iterations, the divisor for both time totals: 5 * 50,000 = 250,000
    // with the iteration count fixed below.
    double n = static_cast<double>(state.iterations()) * iEntries_m;
    reportLoadAgainstReadRecord(state, dLoadNs, dReadNs, n, "entry");
}
BENCHMARK(BM_MavikLexiconVsReadRecord)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
}  // namespace trelvo
