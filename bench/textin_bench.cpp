// Text input benchmarks: a text control of 50 orthography changes, each with
// one or two environments (literals, classes, boundaries, negation, optional
// and ellipsis items), on 100,000 generated words, a tenth of them
// capitalized and a few in capitals throughout.
//
//   BM_ApplyChanges  the 50 changes on every word; items are words.
//   BM_CaseFold      case folding of every word (forms, code, and the 50
//                    changes on each form); items are words.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "bench_files.h"
#include "textin/case_fold.h"
#include "textin/ortho_change.h"
#include "textin/string_class.h"
#include "textin/text_control.h"
#include "textin/text_control_file.h"

namespace trelvo {
namespace {

// Measures orthography changes and case folding on one shared set of words. The fixture writes a
// control file, loads it into a text control and a class list, and then generates the words from
// the same random generator. Both benchmarks fetch the fixture before their timed loop, so this
// setup is not measured, and being static it is built once however often the library calls them.
constexpr int iWords_m = 100000;
constexpr int iChanges_m = 50;

// The control file and the words, made once per process.
struct Fixture {
    TextControl textControl;
    StringClass* pClasses = nullptr;
    std::vector<std::string> words;

    Fixture() {
        // The seed is fixed and the draws are reduced with %, so the data repeat from run to run.
        // Changes and words share this one sequence: an extra draw while building the changes
        // alters the words too.
        std::mt19937 rng(4711);
        // The entry with a and e holds two environments by itself, so a change that draws it twice
        // carries four.
        const char* const apszEnvironments[] = {
            "/ [V] _ [V]", "/ # _", "/ _ #", "/ [C] _", "/ _ [C] [V]", "/ ~[V] _",
            "/ [V] ... _", "/ _ ... #", "/ (n) [V] _", "/ a _ / e _", "/ [N] _ ~#", "/ # [C] _",
        };
        std::string sFile = "\\luwfc aAbBcCdDeEfFgGhHiIjJkKlLmMnNoOpPqQrRsStTuUvVwWxXyYzZ yI\n"
                            "\\luwfcs ng NG ng Ng\n\\wfc '\n"
                            "\\scl V a e i o u\n\\scl C b c d f g h k l m n p r s t v z\n\\scl N m n ng\n";
        // Parallel to apszTo, 15 entries each, the bound used for iFrom. The empty string at index
        // 12 pairs with "-", a change that has nothing to match but its environment.
        const char* const apszFrom[] = {"ph", "c", "qu", "x", "ck", "a", "e", "gh", "th", "ng", "s", "t", "", "y", "o"};
        const char* const apszTo[] = {"f", "k", "kw", "ks", "k", "ah", "eh", "g", "t", "N", "z", "d", "-", "i", "oh"};
        for (int i = 0; i < iChanges_m; ++i) {
            int iFrom = static_cast<int>(rng() % 15);
            // With iFrom 2 and environment 1 the line reads \ch "qu" "kw" / # _ and one time in
            // four a further environment follows.
            sFile += "\\ch \"" + std::string(apszFrom[iFrom]) + "\" \"" + apszTo[iFrom] + "\" " +
                     apszEnvironments[rng() % 12];
            if (rng() % 4 == 0) sFile += std::string(" ") + apszEnvironments[rng() % 12];
            sFile += "\n";
        }
        std::string sName = benchFileName("textin", ".ctl");
        writeBenchFile(sName, sFile);
        loadTextControl(sName.c_str(), ';', &textControl, &pClasses);
        std::remove(sName.c_str());

        const char* const apszSyllables[] = {"ka", "to", "phe", "qui", "xa", "ng", "ri", "so", "ghu",
                                             "the", "ck", "ma", "ny", "ol", "e", "ba"};
        for (int i = 0; i < iWords_m; ++i) {
            std::string sWord;
            int iSyllables = 1 + static_cast<int>(rng() % 4);
            for (int k = 0; k < iSyllables; ++k) sWord += apszSyllables[rng() % 16];
            // Of the 20 values, 0 and 1 capitalize the first letter (10%), 2 capitalizes the whole
            // word (5%), and the rest leave it in lower case.
            unsigned uiCase = rng() % 20;
            // The arithmetic needs ASCII a to z, which the syllables consist of: k is 107 - 97 +
            // 65 = 75, K. At least one syllable is drawn, so the first character exists.
            if (uiCase < 2) sWord[0] = static_cast<char>(sWord[0] - 'a' + 'A');
            else if (uiCase == 2)
                for (char& c : sWord) c = static_cast<char>(c - 'a' + 'A');
            words.push_back(sWord);
        }
    }
    ~Fixture() {
        resetTextControl(&textControl);
        freeStringClasses(pClasses);
    }
};

Fixture& fixture() {
    static Fixture f;
    return f;
}

void BM_ApplyChanges(benchmark::State& state) {
    Fixture& f = fixture();
    int iChanges = 0;
    for (const OrthoChange* p = f.textControl.pChanges; p != nullptr; p = p->pNext) ++iChanges;
    // Skipping before the loop makes the library run no iterations, so no return is needed here.
    if (iChanges != iChanges_m) state.SkipWithError("the benchmark's changes did not all load");
    std::string sResult;
    for (auto _ : state) {
        for (const std::string& sWord : f.words) {
            applyChangesTo(sWord, f.textControl.pChanges, sResult);
            benchmark::DoNotOptimize(sResult.data());
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(f.words.size()));
}
BENCHMARK(BM_ApplyChanges)->Unit(benchmark::kMillisecond);

void BM_CaseFold(benchmark::State& state) {
    Fixture& f = fixture();
    std::vector<std::string> forms;
    std::size_t uiForms = 0;
    for (auto _ : state) {
        // Reset on each pass so that forms_per_word is the average over a single pass, whatever
        // the number of iterations.
        uiForms = 0;
        for (const std::string& sWord : f.words) {
            benchmark::DoNotOptimize(caseFoldForms(sWord, &f.textControl, forms));
            uiForms += forms.size();
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(f.words.size()));
    state.counters["forms_per_word"] = static_cast<double>(uiForms) / static_cast<double>(f.words.size());
}
BENCHMARK(BM_CaseFold)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace trelvo
