// Analysis engine benchmarks on generated data: 20,000 roots, 50 affixes
// (10 prefixes, 40 suffixes) with user tests, string and morpheme
// environment constraints, an ad hoc pair and a co-occurrence constraint.
//
//   BM_AnalyzeWords/1   100,000 words (nine in ten built from the
//                       dictionaries, one in ten random letters): words/s
//                       and analyses found.
//   BM_AnalyzeWords/2   the same with every test entry listed twice: the
//                       search and its results are unchanged (a test
//                       gives the same answer twice), so (time /2 - time /1)
//                       / time /1 is the share of time in tests (a little
//                       low: the copy of an entry that fails never runs).
//   BM_WordLength/L     words of L letters (5 to 60): compounds of up to
//                       four roots plus a suffix, and random letters; the
//                       time per letter must stay flat as L grows.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

#include "bench_files.h"
#include "analyzer/dictionary.h"
#include "analyzer/engine.h"
#include "analyzer/zandor.h"

namespace trelvo {
namespace {

// Builds a random language, loads it through the ordinary file loaders and times
// analyzeZandorForms on words drawn from it. Language generates the texts, keeps the forms of the
// affixes and roots, and holds the loaded data; word() strings those forms together again.
// analyzeAll runs a word list through the engine for both benchmarks. DoubledTests temporarily
// alters the test lists inside the loaded data, which the runs of BM_AnalyzeWords share, so it has
// to restore them before the next run.
constexpr int iRoots_m = 20000;
constexpr int iPrefixes_m = 10;
constexpr int iSuffixes_m = 40;
constexpr int iWords_m = 100000;

std::string randomLetters(std::mt19937& rng, int iLength) {
    std::string text;
    for (int k = 0; k < iLength; ++k) text.push_back(static_cast<char>('a' + rng() % 26));
    return text;
}

// The three form lists mirror the dictionaries loaded into data, so word() can build words from
// forms the engine knows.
struct Language {
    std::vector<std::string> roots, prefixes, suffixes;
    ZandorData data;

    // iMaxRoots becomes the \maxr line of the analysis data: 1 for BM_AnalyzeWords, 4 for the
    // compounds of BM_WordLength.
    explicit Language(int iMaxRoots) {
        std::mt19937 rng(1234);
        data.cCommentChar = ';';
        std::string ad = "\\ca N V Adj\n\\ccl verbal V\n\\maxp 2\n\\maxs 3\n\\maxr " +
                         std::to_string(iMaxRoots) + "\n\\cr N N\n\\cr N V\n\\scl vowel a e i o u\n" +
                         "\\mcl agent S0 S1 S2\n\\sah S3 S3\n\\mcc S4 +/ {V} _\n"
                         "\\st Agree left tocategory is current fromcategory\n"
                         "\\st Order FOR_ALL_LEFT LEFT orderclass <= current orderclass OR LEFT type is root\n"
                         "\\pt Pre NOT left morphname is member agent\n"
                         "\\ft Done IF current type is prefix THEN current tocategory is right fromcategory\n";
        std::string codes =
            "\\prefix \\p\n\\ch \"\\p\" \"M\"\n\\ch \"\\a\" \"A\"\n\\ch \"\\c\" \"C\"\n\\ch \"\\o\" \"O\"\n"
            "\\suffix \\s\n\\ch \"\\s\" \"M\"\n\\ch \"\\a\" \"A\"\n\\ch \"\\c\" \"C\"\n\\ch \"\\o\" \"O\"\n"
            "\\ch \"\\f\" \"F\"\n"
            "\\root \\r\n\\ch \"\\r\" \"A\"\n\\ch \"\\c\" \"C\"\n\\ch \"\\f\" \"F\"\n";
        const char* apszCategories[] = {"N", "V", "Adj"};
        std::string prefixText, suffixText, rootText;
        for (int i = 0; i < iPrefixes_m; ++i) {
            // Two or three letters. The entry below has the same category on both sides of the
            // slash, as in "V/V", so a prefix leaves the category unchanged.
            std::string form = randomLetters(rng, 2 + static_cast<int>(rng() % 2));
            prefixes.push_back(form);
            const char* pszCategory = apszCategories[rng() % 3];
            // Prefixes 0, 3, 6 and 9 carry a string environment that refers to the vowel class
            // declared in the analysis data. Order classes run from 0 to 3.
            prefixText += "\\p P" + std::to_string(i) + "\n\\a " + form +
                          (i % 3 == 0 ? " / _ ~[vowel]" : "") + "\n\\c " + pszCategory + "/" + pszCategory +
                          "\n\\o " + std::to_string(i % 4) + "\n\n";
        }
        for (int i = 0; i < iSuffixes_m; ++i) {
            // Suffixes 12, 25 and 38 are written as "0" in the dictionary but kept as an empty
            // string in the list, so a word that draws one of them gains no letters.
            std::string form = i % 13 == 12 ? "0" : randomLetters(rng, 1 + static_cast<int>(rng() % 3));
            suffixes.push_back(form == "0" ? "" : form);
            const char* pszFrom = apszCategories[rng() % 3];
            const char* pszTo = apszCategories[rng() % 3];
            // The first test wins: the eight multiples of 5, with 0 and 35 among them, get the
            // string environment, and 7, 14, 21 and 28 get the morpheme environment.
            std::string constraint = i % 5 == 0 ? " / [vowel] _" : i % 7 == 0 ? " +/ {root} _" : "";
            suffixText += "\\s S" + std::to_string(i) + "\n\\a " + form + constraint + "\n\\c " + pszFrom +
                          "/" + pszTo + "\n\\o " + std::to_string(1 + i % 5) + "\n\\f s" +
                          std::to_string(i) + "\n\n";
        }
        for (int i = 0; i < iRoots_m; ++i) {
            std::string form = randomLetters(rng, 3 + static_cast<int>(rng() % 7));
            roots.push_back(form);
            // About one root in four gets a second category, drawn independently, so it can equal
            // the first.
            rootText += "\\r " + form + "\n\\c " + apszCategories[rng() % 3] +
                        (rng() % 4 == 0 ? std::string(" ") + apszCategories[rng() % 3] : "") + "\n\\f r\n\n";
        }
        std::string names[] = {benchFileName("engine", ".ctl"), benchFileName("engine", ".tab"), benchFileName("engine", "p.dic"), benchFileName("engine", "s.dic"),
                               benchFileName("engine", "r.dic")};
        writeBenchFile(names[0], ad);
        writeBenchFile(names[1], codes);
        writeBenchFile(names[2], prefixText);
        writeBenchFile(names[3], suffixText);
        writeBenchFile(names[4], rootText);
        // The analysis data declares the categories and classes that the entries name, and the
        // code table the markers they are written with, so both are loaded before the three
        // dictionaries.
        loadAnalysisData(names[0].c_str(), &data);
        loadDictionaryCodeTable(names[1].c_str(), &data);
        loadDictionary(names[2].c_str(), PREFIX, &data);
        loadDictionary(names[3].c_str(), SUFFIX, &data);
        loadDictionary(names[4].c_str(), ROOT, &data);
        data.uiOutputFlags = 0x08;
        // The names depend only on the process id, so a second Language in the same process writes
        // to the same five paths. Each one has finished with them by this point.
        for (const std::string& name : names) std::remove(name.c_str());
    }

    // A word built from the dictionaries: prefixes, roots, suffixes.
    std::string word(std::mt19937& rng, int iRootCount) const {
        // At most one prefix (in a third of the words), then the roots, then 0 to 2 suffixes. The
        // draws ignore categories, order classes and environments, so a built word need not have
        // an analysis.
        std::string text;
        if (rng() % 3 == 0) text += prefixes[rng() % prefixes.size()];
        for (int k = 0; k < iRootCount; ++k) text += roots[rng() % roots.size()];
        int iSuffixes = static_cast<int>(rng() % 3);
        for (int k = 0; k < iSuffixes; ++k) text += suffixes[rng() % suffixes.size()];
        return text;
    }
};

// Lists every test entry twice for the life of the object.
struct DoubledTests {
    // Pointers into the caller's data, which therefore has to outlive this object.
    std::vector<TestEntry>* apLists[5];
    std::vector<TestEntry> saved[5];
    explicit DoubledTests(ZandorData& data)
        : apLists{&data.prefixTests, &data.infixTests, &data.rootTests, &data.suffixTests, &data.finalTests} {
        for (int i = 0; i < 5; ++i) {
            // The copy is taken before the list is cleared and then serves as the source, so the
            // list can grow without invalidating the entry being read. A list A, B becomes A, A,
            // B, B, which keeps the order of the tests.
            saved[i] = *apLists[i];
            apLists[i]->clear();
            for (const TestEntry& entry : saved[i]) {
                apLists[i]->push_back(entry);
                apLists[i]->push_back(entry);
            }
        }
    }
    // Puts the single lists back, since the language is static and a later run of the benchmark
    // uses the same data.
    ~DoubledTests() {
        for (int i = 0; i < 5; ++i) *apLists[i] = saved[i];
    }
};

// Returns the sum of what analyzeZandorForms reports for the words. The word info, the result
// vector and the one-element form list are shared by all words, so their storage is not set up
// anew for each; results are cleared before each word.
unsigned analyzeAll(const ZandorData& data, const std::vector<std::string>& words) {
    ZandorWordInfo info;
    std::vector<ZandorAnalysis> results;
    std::vector<std::string_view> forms(1);
    unsigned uiFound = 0;
    for (const std::string& word : words) {
        results.clear();
        forms[0] = word;
        uiFound += analyzeZandorForms(forms, info, data, &results);
    }
    return uiFound;
}

void BM_AnalyzeWords(benchmark::State& state) {
    // The library may call this function several times to settle on an iteration count. Static
    // pointers make the language and the words once, outside the timed loop, and the word list
    // needs the language to exist first.
    static Language* pLanguage = new Language(1);
    static std::vector<std::string>* pWords = [] {
        auto* p = new std::vector<std::string>;
        std::mt19937 rng(99);
        for (int i = 0; i < iWords_m; ++i)
            p->push_back(i % 10 == 9 ? randomLetters(rng, 4 + static_cast<int>(rng() % 8))
                                     : pLanguage->word(rng, 1));
        return p;
    }();
    // Lives until the function returns, so the doubled lists cover the whole timed loop. With
    // argument 1 it stays null and the lists are untouched.
    std::unique_ptr<DoubledTests> pDoubled;
    if (state.range(0) == 2) pDoubled = std::make_unique<DoubledTests>(pLanguage->data);
    unsigned uiFound = 0;
    // Overwritten, not summed: each pass analyzes the same words, so the last count stands for one
    // pass.
    for (auto _ : state) uiFound = analyzeAll(pLanguage->data, *pWords);
    state.counters["words/s"] =
        benchmark::Counter(static_cast<double>(pWords->size()), benchmark::Counter::kIsIterationInvariantRate);
    state.counters["analyses"] = uiFound;
}
BENCHMARK(BM_AnalyzeWords)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

void BM_WordLength(benchmark::State& state) {
    static Language* pLanguage = new Language(4);
    int iLength = static_cast<int>(state.range(0));
    // Seeding from the length gives each length its own word set, the same one each time the
    // function is called.
    std::mt19937 rng(7 + iLength);
    std::vector<std::string> words;
    while (words.size() < 2000) {
        // Even positions get 1 + L/8 roots: 1, 2, 3, 6 and 8 for lengths 5, 10, 20, 40 and 60. Odd
        // positions get random letters.
        std::string word = words.size() % 2 == 0 ? pLanguage->word(rng, 1 + iLength / 8) : randomLetters(rng, iLength);
        // Cut or padded to exactly iLength letters, which the per-letter counter relies on. A cut
        // can fall in the middle of a root or suffix.
        if (static_cast<int>(word.size()) > iLength) word.resize(static_cast<std::size_t>(iLength));
        while (static_cast<int>(word.size()) < iLength) word += randomLetters(rng, 1);
        words.push_back(word);
    }
    for (auto _ : state) benchmark::DoNotOptimize(analyzeAll(pLanguage->data, words));
    // Letters per pass, so 120,000 at length 60. kInvert turns letters per second into seconds per
    // letter.
    state.counters["time/letter"] = benchmark::Counter(
        static_cast<double>(words.size()) * iLength,
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_WordLength)->Arg(5)->Arg(10)->Arg(20)->Arg(40)->Arg(60)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace trelvo
