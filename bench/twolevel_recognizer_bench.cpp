// Two-level recognizer benchmarks, on the English fragment of the samples
// and the 3,000-word list of the hfst cross-check.
//
//   BM_RecognizeWordList     recognizeMavikWord over the list, with the
//                            sample word grammar; items are words.
//   BM_FileParseOneWord      the list as one-word sentences through the
//                            sentence reader (what FILE PARSE does for each
//                            line) against a minimal sentence grammar, the
//                            lexicon store emptied before each pass so that
//                            every word is analysed again; items are words.
//   BM_RecognizeLength/n     one word of n letters through a lexicon in which
//                            every letter is a morpheme: the growth of the
//                            walk with word length.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "bench_files.h"
#include "feature/pool.h"
#include "quiet_stream.h"
#include "grammar/grammar.h"
#include "lexicon/lexicon.h"
#include "lexicon/mavik_bridge.h"
#include "lexicon/sentence.h"
#include "support/settings.h"
#include "twolevel/mavik.h"
#include "twolevel/recognizer.h"

namespace trelvo {
namespace {

std::string sourceDir() {
    std::string here = __FILE__;
    return here.substr(0, here.rfind('/')) + "/../";
}

MavikLanguage& fragment() {
    static MavikLanguage* pLanguage = [] {
        auto* p = new MavikLanguage;
        p->bQuiet = true;
        p->sWordGrammar.bQuiet = true;
        std::string dir = sourceDir() + "samples/mavik/";
        QuietStream quiet(stdout);
        if (loadMavikRules((dir + "english.rul").c_str(), *p) != 0 ||
            loadMavikLexicon((dir + "english.lex").c_str(), *p) != 0 ||
            loadGrammarFile((dir + "english_word.grm").c_str(), &p->sWordGrammar) != 1)
            std::abort();
        p->bUseWordGrammar = true;
        return p;
    }();
    return *pLanguage;
}

const std::vector<std::string>& wordList() {
    static std::vector<std::string> words = [] {
        std::vector<std::string> v;
        std::ifstream in(sourceDir() + "tests/twolevel/data/hfst/words.txt");
        for (std::string line; std::getline(in, line);)
            if (!line.empty()) v.push_back(line);
        if (v.size() != 3000) std::abort();
        return v;
    }();
    return words;
}

void BM_RecognizeWordList(benchmark::State& state) {
    MavikLanguage& language = fragment();
    const auto& words = wordList();
    for (auto _ : state)
        for (const std::string& word : words) {
            MavikResult* pResults = recognizeMavikWord(word.c_str(), language);
            benchmark::DoNotOptimize(pResults);
            freeMavikResults(pResults);
        }
    state.SetItemsProcessed(state.iterations() * static_cast<long>(words.size()));
}
BENCHMARK(BM_RecognizeWordList)->Unit(benchmark::kMillisecond);

TrelSettings& sentenceSettings() {
    static TrelSettings* pSettings = [] {
        auto* p = new TrelSettings;
        p->bQuiet = true;
        std::string file = benchFileName("oneword", ".grm");
        writeBenchFile(file, "Parameter Start symbol is S.\n"
                             "Define MapMavikFeatures as <out cat> = <in pos> <out head> = <in head>.\n"
                             "Rule S -> N.\nRule S -> V.\nRule S -> Adj.\nRule S -> Adv.\n");
        if (loadGrammarFile(file.c_str(), p) != 1) std::abort();
        std::remove(file.c_str());
        return p;
    }();
    return *pSettings;
}

void BM_FileParseOneWord(benchmark::State& state) {
    MavikLanguage& language = fragment();
    TrelSettings& settings = sentenceSettings();
    const auto& words = wordList();
    FILE* pNull = std::fopen("/dev/null", "w");
    setMavikWordSource(&language);
    for (auto _ : state) {
        for (const std::string& word : words)
            parseSentenceLine(word.c_str(), pNull, lookupWordByMorphology, settings);
        state.PauseTiming();
        eraseLexicon(settings);
        state.ResumeTiming();
    }
    setMavikWordSource(nullptr);
    std::fclose(pNull);
    state.SetItemsProcessed(state.iterations() * static_cast<long>(words.size()));
}
BENCHMARK(BM_FileParseOneWord)->Unit(benchmark::kMillisecond);

// A word of n letters against the fragment's rules and a lexicon in which
// every letter is a morpheme that may be followed by any other: the walk
// goes through the whole word, one trie step and one sublexicon entry per
// letter.  Without a word grammar the path is found but not kept, so this
// measures the walk alone.
MavikLanguage& letterLanguage() {
    static MavikLanguage* pLanguage = [] {
        auto* p = new MavikLanguage;
        p->bQuiet = true;
        std::string dir = benchFileName("letters");
        std::string main = dir + ".lex", entries = dir + "_entries.lex";
        FILE* f = std::fopen(main.c_str(), "w");
        std::fprintf(f, "ALTERNATION More INITIAL\nFIELDCODE u U\nFIELDCODE l L\nFIELDCODE a A\nFIELDCODE g G\n"
                        "INCLUDE %s\nEND\n", entries.c_str());
        std::fclose(f);
        f = std::fopen(entries.c_str(), "w");
        for (char c = 'a'; c <= 'z'; ++c)
            std::fprintf(f, "\\u %c\n\\l INITIAL\n\\a More\n\\g %c\n\n\\u %c\n\\l INITIAL\n\\a #\n\\g %c\n\n",
                         c, c, c, c);
        std::fclose(f);
        QuietStream quiet(stdout);
        if (loadMavikRules((sourceDir() + "samples/mavik/english.rul").c_str(), *p) != 0 ||
            loadMavikLexicon(main.c_str(), *p) != 0)
            std::abort();
        std::remove(main.c_str());
        std::remove(entries.c_str());
        return p;
    }();
    return *pLanguage;
}

void BM_RecognizeLength(benchmark::State& state) {
    MavikLanguage& language = letterLanguage();
    std::string word;
    const char* pszLetters = "walkingfoxes";
    for (long i = 0; i < state.range(0); ++i) word += pszLetters[i % 12];
    for (auto _ : state) {
        MavikResult* pResults = recognizeMavikWord(word.c_str(), language);
        benchmark::DoNotOptimize(pResults);
        freeMavikResults(pResults);
    }
    if (getMavikWalkStatistics().ulPaths == 0) state.SkipWithError("the word was not walked through");
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_RecognizeLength)->DenseRange(3, 60, 19)->Complexity();

}  // namespace
}  // namespace trelvo
