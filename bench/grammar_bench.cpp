// Loading a generated grammar of 2,000 rules with constraints.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "grammar/grammar.h"
#include "support/settings.h"

namespace {

// Times loadGrammarFile on a synthetic grammar written once to a temporary file. Symbols cycle
// through 200 names, and the suffixes _1 and _2 tell the two daughters apart in the constraints:
// rule 0 reads C0 -> C1_1 C5_2 (W0).
std::string generatedGrammar(int iRules) {
    std::string s = "Let Sg be <num> = sg.\nLet Pl be <num> = pl.\n";
    for (int i = 0; i < iRules; ++i) {
        std::string sLeft = "C" + std::to_string(i % 200);
        std::string sA = "C" + std::to_string((i * 7 + 1) % 200);
        std::string sB = "C" + std::to_string((i * 13 + 5) % 200);
        s += "Rule " + sLeft + " -> " + sA + "_1 " + sB + "_2 (W" + std::to_string(i % 17) + ")\n";
        s += "    <" + sA + "_1 agr> = <" + sB + "_2 agr>\n";
        s += "    <" + sLeft + " head> = <" + sB + "_2 head>\n";
        s += "    { <" + sLeft + " form> = fin / <" + sLeft + " form> = inf } .\n";
    }
    return s;
}

void BM_LoadGeneratedGrammar(benchmark::State& state) {
    const int iRules = static_cast<int>(state.range(0));
    // A writable array, because mkstemp replaces the X's in place.
    char szPath[] = "/tmp/trelvo-bench-XXXXXX";
    int fd = mkstemp(szPath);
    std::string sText = generatedGrammar(iRules);
    FILE* p = fdopen(fd, "w");
    std::fwrite(sText.data(), 1, sText.size(), p);
    std::fclose(p);
    for (auto _ : state) {
        // Fresh settings for each load. Freeing the grammar also lies inside the timed loop, so
        // its cost is part of the figure.
        trelvo::TrelSettings settings;
        settings.bQuiet = true;
        if (trelvo::loadGrammarFile(szPath, &settings) != 1) state.SkipWithError("load failed");
        trelvo::freeGrammar(&settings);
    }
    std::remove(szPath);
    state.SetItemsProcessed(state.iterations() * iRules);
}
BENCHMARK(BM_LoadGeneratedGrammar)->Arg(2000)->Unit(benchmark::kMillisecond);

}  // namespace
