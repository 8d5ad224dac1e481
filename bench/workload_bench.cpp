// FILE PARSE's path on an ambiguous generated workload.
//
// A grammar with number agreement, case, subcategorisation frames,
// adjectives, prepositional phrases that attach to noun and verb phrases,
// and coordination of noun phrases, verb phrases and clauses; a lexicon of
// generated words in lexicon-file records with template names; and
// sentences of 4 to 25 words generated from the same grammar, about a
// fifth of them with the number of one word made wrong.  PP attachment and
// coordination give the grammatical sentences tens of parses on average.
// Every sentence goes through parseSentenceLine with tree and features off
// and the output to /dev/null, as FILE PARSE does.
//
//   BM_ParseWorkload   sentences/s, edges/s (complete and incomplete edges
//                      entered), parses, words and edges per sentence
#include <benchmark/benchmark.h>

#include <cstdio>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

#include "bench_files.h"
#include "grammar/grammar.h"
#include "lexicon/lexicon.h"
#include "lexicon/sentence.h"
#include "parser/chart.h"
#include "support/settings.h"

#include "quiet_stderr.h"

namespace trelvo {
namespace {

const char kGrammar[] = R"(
Parameter Start symbol is S.

Let Sg be <head num> = sg.
Let Pl be <head num> = pl.
Let Nom be <head case> = nom.
Let Acc be <head case> = acc.
Let Intr be <subcat> = intr.
Let Tr be <subcat> = tr.
Let Ditr be <subcat> = ditr.
Let Sc be <subcat> = sc.

Rule S -> NP VP
    <NP head num> = <VP head num>
    <NP head case> = nom
    <S head> = <VP head>.
Rule S -> S_1 Conj S_2 <S head> = <S_1 head>.
Rule SBAR -> Comp S <SBAR head> = <S head>.

Rule NP -> Det NOM
    <Det head num> = <NOM head num>
    <NP head> = <NOM head>.
Rule NP -> NOM
    <NOM head num> = pl
    <NP head> = <NOM head>.
Rule NP -> PN <NP head> = <PN head>.
Rule NP -> Pro <NP head> = <Pro head>.
Rule NP -> NP_1 PP <NP head> = <NP_1 head>.
Rule NP -> NP_1 Conj NP_2
    <NP head num> = pl
    <NP head case> = <NP_1 head case>
    <NP head case> = <NP_2 head case>.
Rule NOM -> N <NOM head> = <N head>.
Rule NOM -> Adj NOM_1 <NOM head> = <NOM_1 head>.
Rule PP -> P NP <NP head case> = acc <PP head> = <P head>.

Rule VP -> V <V subcat> = intr <VP head> = <V head>.
Rule VP -> V NP
    <V subcat> = tr
    <NP head case> = acc
    <VP head> = <V head>.
Rule VP -> V NP_1 NP_2
    <V subcat> = ditr
    <NP_1 head case> = acc
    <NP_2 head case> = acc
    <VP head> = <V head>.
Rule VP -> V SBAR <V subcat> = sc <VP head> = <V head>.
Rule VP -> VP_1 PP <VP head> = <VP_1 head>.
Rule VP -> VP_1 Conj VP_2
    <VP_1 head num> = <VP_2 head num>
    <VP head> = <VP_1 head>.
)";

// Words of one category: the stem list and the template names of each
// reading.
struct WordClass {
    const char* pszCategory;
    const char* pszTemplates;
    int iCount;
};

// Verbs and nouns come in a singular and a plural form each.
const WordClass kClasses[] = {
    {"N", "Sg", 60},         {"N", "Pl", 60},        {"V", "Sg Intr", 12},   {"V", "Pl Intr", 12},
    {"V", "Sg Tr", 20},      {"V", "Pl Tr", 20},     {"V", "Sg Ditr", 6},    {"V", "Pl Ditr", 6},
    {"V", "Sg Sc", 6},       {"V", "Pl Sc", 6},      {"Adj", "", 20},        {"P", "", 8},
    {"PN", "Sg", 15},        {"Det", "Sg", 3},       {"Det", "Pl", 3},       {"Det", "", 2},
    {"Pro", "Sg Nom", 2},    {"Pro", "Pl Nom", 2},   {"Pro", "Sg Acc", 2},   {"Pro", "Pl Acc", 2},
    {"Conj", "", 2},         {"Comp", "", 1},
};
constexpr int iClassCount_m = sizeof(kClasses) / sizeof(kClasses[0]);

// The generated words, by class, and the lexicon file holding them.
struct Workload {
    std::vector<std::vector<std::string>> aWords;
    std::vector<std::string> aSentences;
    std::string sGrammarFile;
    std::string sLexiconFile;
};

std::string makeWord(std::mt19937& rng, int iClass, int iIndex) {
    static const char* const apszSyllables[] = {"ka", "lo", "mi", "ne", "ru", "sa", "to", "vi", "de", "fu"};
    std::string sWord;
    int iSyllables = 2 + static_cast<int>(rng() % 2);
    for (int i = 0; i < iSyllables; ++i) sWord += apszSyllables[rng() % 10];
    // The class and index keep every form apart.
    return sWord + static_cast<char>('a' + iClass % 26) + std::to_string(iIndex);
}

// A sentence generator over the grammar: each phrase of the given number
// (0 singular, 1 plural) and case (0 nominative, 1 accusative).
class SentenceMaker {
public:
    SentenceMaker(const Workload& workload, unsigned uSeed) : workload_(workload), rng_(uSeed) {}

    std::string sentence(bool bSpoil) {
        bSpoil_ = bSpoil;
        words_.clear();
        clause(0);
        std::string sText;
        for (const std::string& s : words_) {
            if (!sText.empty()) sText += ' ';
            sText += s;
        }
        return sText;
    }
    std::size_t wordCount() const { return words_.size(); }

private:
    bool chance(unsigned uPercent) { return rng_() % 100 < uPercent; }

    // A word of the class.
    void word(int iClass) {
        const std::vector<std::string>& aList = workload_.aWords[iClass];
        words_.push_back(aList[rng_() % aList.size()]);
    }

    // The class of the category with the given templates.
    int classOf(const char* pszCategory, const std::string& sTemplates) {
        for (int i = 0; i < iClassCount_m; ++i)
            if (std::string(kClasses[i].pszCategory) == pszCategory && sTemplates == kClasses[i].pszTemplates) return i;
        return 0;
    }

    // Spends the one mistake of a spoilt sentence: the other number.
    int number(int iNumber) {
        if (bSpoil_ && chance(30)) {
            bSpoil_ = false;
            return 1 - iNumber;
        }
        return iNumber;
    }

    const char* numberName(int iNumber) { return iNumber == 0 ? "Sg" : "Pl"; }

    void nounPhrase(int iNumber, int iCase, int iDepth) {
        unsigned uKind = rng_() % 100;
        if (iDepth < 2 && uKind < 12) {  // coordination: plural
            nounPhrase(static_cast<int>(rng_() % 2), iCase, iDepth + 1);
            word(classOf("Conj", ""));
            nounPhrase(static_cast<int>(rng_() % 2), iCase, iDepth + 1);
            return;
        }
        if (uKind < 25) {
            word(classOf("Pro", std::string(numberName(number(iNumber))) + (iCase == 0 ? " Nom" : " Acc")));
        } else if (uKind < 35 && iNumber == 0) {
            word(classOf("PN", "Sg"));
        } else {
            int iNoun = number(iNumber);
            if (iNoun == 0 || chance(70)) word(chance(20) ? classOf("Det", "") : classOf("Det", numberName(iNoun)));
            while (chance(25)) word(classOf("Adj", ""));
            word(classOf("N", numberName(iNoun)));
        }
        if (iDepth < 3 && chance(45)) prepositionalPhrase(iDepth + 1);
    }

    void prepositionalPhrase(int iDepth) {
        word(classOf("P", ""));
        nounPhrase(static_cast<int>(rng_() % 2), 1, iDepth);
    }

    void verbPhrase(int iNumber, int iDepth) {
        const char* pszNumber = numberName(number(iNumber));
        unsigned uFrame = rng_() % 100;
        if (uFrame < 20) {
            word(classOf("V", std::string(pszNumber) + " Intr"));
        } else if (uFrame < 65) {
            word(classOf("V", std::string(pszNumber) + " Tr"));
            nounPhrase(static_cast<int>(rng_() % 2), 1, iDepth);
        } else if (uFrame < 80) {
            word(classOf("V", std::string(pszNumber) + " Ditr"));
            nounPhrase(static_cast<int>(rng_() % 2), 1, iDepth);
            nounPhrase(static_cast<int>(rng_() % 2), 1, iDepth);
        } else if (uFrame < 90 && iDepth < 2) {
            word(classOf("V", std::string(pszNumber) + " Sc"));
            word(classOf("Comp", ""));
            clause(iDepth + 1);
        } else {
            word(classOf("V", std::string(pszNumber) + " Tr"));
            nounPhrase(static_cast<int>(rng_() % 2), 1, iDepth);
        }
        while (iDepth < 3 && chance(40)) prepositionalPhrase(iDepth + 1);
        if (iDepth < 2 && chance(8)) {
            word(classOf("Conj", ""));
            verbPhrase(iNumber, iDepth + 1);
        }
    }

    void clause(int iDepth) {
        int iNumber = static_cast<int>(rng_() % 2);
        nounPhrase(iNumber, 0, iDepth);
        verbPhrase(iNumber, iDepth);
        if (iDepth == 0 && chance(6)) {
            word(classOf("Conj", ""));
            clause(iDepth + 1);
        }
    }

    const Workload& workload_;
    std::mt19937 rng_;
    std::vector<std::string> words_;
    bool bSpoil_ = false;
};

// Written once per process; the files are removed at exit.
const Workload& workload() {
    static Workload state = [] {
        Workload w;
        std::string sStem = benchFileName("workload");
        w.sGrammarFile = sStem + ".grm";
        w.sLexiconFile = sStem + ".lex";
        writeBenchFile(w.sGrammarFile, kGrammar);

        std::mt19937 rng(2026);
        FILE* pLexicon = std::fopen(w.sLexiconFile.c_str(), "w");
        w.aWords.resize(iClassCount_m);
        for (int i = 0; i < iClassCount_m; ++i) {
            for (int k = 0; k < kClasses[i].iCount; ++k) {
                std::string sWord = makeWord(rng, i, k);
                w.aWords[i].push_back(sWord);
                std::fprintf(pLexicon, "\\w %s\n\\c %s\n", sWord.c_str(), kClasses[i].pszCategory);
                if (*kClasses[i].pszTemplates) std::fprintf(pLexicon, "\\f %s\n", kClasses[i].pszTemplates);
                std::fputc('\n', pLexicon);
            }
        }
        std::fclose(pLexicon);

        SentenceMaker maker(w, 7);
        std::mt19937 spoil(11);
        while (w.aSentences.size() < 400) {
            std::string sSentence = maker.sentence(spoil() % 5 == 0);
            if (maker.wordCount() >= 4 && maker.wordCount() <= 25) w.aSentences.push_back(sSentence);
        }
        return w;
    }();
    static struct Cleanup {
        ~Cleanup() {
            std::remove(state.sGrammarFile.c_str());
            std::remove(state.sLexiconFile.c_str());
        }
    } cleanup;
    return state;
}

void BM_ParseWorkload(benchmark::State& state) {
    const Workload& w = workload();
    TrelSettings settings;
    settings.bQuiet = true;
    settings.eTreeDisplay = TREL_TREE_OFF;
    settings.uFeatureDisplay = 0;
    settings.iMaxAmbiguities = 10000;
    settings.bFailures = false;
    {
        QuietStderr quiet;
        if (!loadGrammarFile(w.sGrammarFile.c_str(), &settings) || !loadLexiconFile(w.sLexiconFile.c_str(), settings)) {
            state.SkipWithError("the workload grammar or lexicon did not load");
            return;
        }
    }
    FILE* pNull = std::fopen("/dev/null", "w");
    unsigned long ulEdges = 0;
    long lParses = 0;
    long lParsed = 0;
    std::size_t uiWords = 0;
    for (auto _ : state) {
        ulEdges = 0;
        lParses = 0;
        lParsed = 0;
        uiWords = 0;
        for (const std::string& s : w.aSentences) {
            int iParses = parseSentenceLine(s.c_str(), pNull, nullptr, settings);
            const TrelChartStatistics& statistics = getChartStatistics();
            ulEdges += statistics.ulPassiveEdges + statistics.ulActiveEdges;
            lParses += iParses;
            if (iParses > 0) ++lParsed;
            for (char c : s) uiWords += c == ' ';
            ++uiWords;
        }
    }
    std::fclose(pNull);
    const double dIterations = static_cast<double>(state.iterations());
    const double dSentences = static_cast<double>(w.aSentences.size());
    state.counters["sentences/s"] = benchmark::Counter(dSentences * dIterations, benchmark::Counter::kIsRate);
    state.counters["edges/s"] =
        benchmark::Counter(static_cast<double>(ulEdges) * dIterations, benchmark::Counter::kIsRate);
    state.counters["parses/sentence"] = static_cast<double>(lParses) / dSentences;
    state.counters["parsed"] = static_cast<double>(lParsed) / dSentences;
    state.counters["words/sentence"] = static_cast<double>(uiWords) / dSentences;
    state.counters["edges/sentence"] = static_cast<double>(ulEdges) / dSentences;
    eraseLexicon(settings);
    freeGrammar(&settings);
}
BENCHMARK(BM_ParseWorkload)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace trelvo
