// The chart parser on an English grammar of about fifty rules with
// agreement (number, case, verb form) and subcategorization frames, over
// sentences of 5 to 40 words with prepositional phrases that attach to noun
// and verb phrases.
//
// Figures:
//   BM_ParseSentences/unification   the whole set with unification on
//   BM_ParseSentences/categories    the same with unification and failure
//                                   display off (the bare chart)
//   BM_UnificationCost              both on the same sentences, timed in
//                                   turn; "ratio" = time on / time off
//   BM_Parse200Words                one 200-word sentence: parses, edges and
//                                   whether the chart hit any bound
// Counters: sentences/s, edges/s (complete and incomplete edges entered),
// parses per run.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "feature/feature.h"
#include "feature/pool.h"
#include "feature/symbol.h"
#include "grammar/grammar.h"
#include "parser/chart.h"
#include "parser/word.h"
#include "support/settings.h"

namespace trelvo {
namespace {

// Times parseSentence with an embedded grammar and lexicon. bench() loads the grammar once into
// settings that all the benchmarks share, and loadedParser skips a benchmark when that failed. For
// each sentence parseAll marks a generation, has buildWords make the words and their readings,
// parses, adds up the counts and collects the generation. Since the settings are shared, each
// benchmark chooses its mode through setMode before it parses. reportTotals turns the totals of
// one run into rates.
const char kGrammar[] = R"(
Parameter Start symbol is S.

; ---- clauses
Rule S -> NP VP
    <NP head agr> = <VP head agr>
    <NP head case> = nom
    <VP head vform> = fin
    <S head> = <VP head>.
Rule S -> AdvP S_1 <S head> = <S_1 head>.
Rule S -> PP S_1 <S head> = <S_1 head>.
Rule S -> S_1 Conj S_2 <S head> = <S_2 head>.
Rule S -> Aux NP VP
    <Aux head agr> = <NP head agr>
    <NP head case> = nom
    <VP head vform> = base
    <S head> = <Aux head>.
Rule S -> Wh Aux NP VP
    <Aux head agr> = <NP head agr>
    <NP head case> = nom
    <VP head vform> = base
    <S head> = <Aux head>.
Rule CP -> Comp S <CP head> = <S head>.
Rule CP -> S <CP head> = <S head>.

; ---- noun phrases
Rule NP -> Det NOM
    <Det head agr> = <NOM head agr>
    <NP head> = <NOM head>.
Rule NP -> Det Num NOM
    <Det head agr> = <NOM head agr>
    <Num head agr> = <NOM head agr>
    <NP head> = <NOM head>.
Rule NP -> Num NOM
    <Num head agr> = <NOM head agr>
    <NP head> = <NOM head>.
Rule NP -> NOM
    <NOM head agr num> = pl
    <NP head> = <NOM head>.
Rule NP -> PN <NP head> = <PN head>.
Rule NP -> Pro <NP head> = <Pro head>.
Rule NP -> NP_1 PP <NP head> = <NP_1 head>.
Rule NP -> NP_1 RC
    <NP_1 head agr> = <RC head agr>
    <NP head> = <NP_1 head>.
Rule NP -> NP_1 Poss NOM
    <NP head> = <NOM head>
    <NP head agr per> = 3.
Rule NP -> Quant PP <NP head agr> = <Quant head agr> <NP head per> = 3.
Rule NOM -> N <NOM head> = <N head>.
Rule NOM -> AP NOM_1 <NOM head> = <NOM_1 head>.
Rule NOM -> N_1 N_2
    <N_1 head agr num> = sg
    <NOM head> = <N_2 head>.
Rule RC -> Rel VP
    <VP head vform> = fin
    <RC head> = <VP head>.
Rule RC -> Rel NP V
    <NP head case> = nom
    <NP head agr> = <V head agr>
    <V subcat> = np
    <RC head> = <V head>.

; ---- adjectives and adverbs
Rule AP -> Adj <AP head> = <Adj head>.
Rule AP -> Deg Adj <AP head> = <Adj head>.
Rule AP -> AP_1 Conj AP_2 <AP head> = <AP_1 head>.
Rule AdvP -> Adv <AdvP head> = <Adv head>.
Rule AdvP -> Deg Adv <AdvP head> = <Adv head>.

; ---- prepositional phrases
Rule PP -> P NP
    <NP head case> = acc
    <PP head> = <P head>.
Rule PP -> Deg PP_1 <PP head> = <PP_1 head>.

; ---- verb phrases by subcategorization frame
Rule VP -> V <V subcat> = none <VP head> = <V head>.
Rule VP -> V NP
    <V subcat> = np
    <NP head case> = acc
    <VP head> = <V head>.
Rule VP -> V NP_1 NP_2
    <V subcat> = npnp
    <NP_1 head case> = acc
    <NP_2 head case> = acc
    <VP head> = <V head>.
Rule VP -> V PP <V subcat> = pp <VP head> = <V head>.
Rule VP -> V NP PP
    <V subcat> = nppp
    <NP head case> = acc
    <VP head> = <V head>.
Rule VP -> V CP <V subcat> = cp <VP head> = <V head>.
Rule VP -> V NP CP
    <V subcat> = npcp
    <NP head case> = acc
    <VP head> = <V head>.
Rule VP -> V AP <V subcat> = ap <VP head> = <V head>.
Rule VP -> V Part <V subcat> = part <VP head> = <V head>.
Rule VP -> V Part NP
    <V subcat> = partnp
    <NP head case> = acc
    <VP head> = <V head>.
Rule VP -> Cop AP <VP head> = <Cop head>.
Rule VP -> Cop NP <NP head case> = nom <VP head> = <Cop head>.
Rule VP -> Cop PP <VP head> = <Cop head>.
Rule VP -> Aux VP_1
    <VP_1 head vform> = base
    <VP head agr> = <Aux head agr>
    <VP head vform> = fin.
Rule VP -> Aux Neg VP_1
    <VP_1 head vform> = base
    <VP head agr> = <Aux head agr>
    <VP head vform> = fin.
Rule VP -> VP_1 PP <VP head> = <VP_1 head>.
Rule VP -> VP_1 AdvP <VP head> = <VP_1 head>.
Rule VP -> AdvP VP_1 <VP head> = <VP_1 head>.
Rule VP -> VP_1 Conj VP_2
    <VP_1 head agr> = <VP_2 head agr>
    <VP_1 head vform> = <VP_2 head vform>
    <VP head> = <VP_1 head>.
)";

// One lexicon row: word, category, number ("" any), case ("" any), verb
// form ("" none), subcategorization frame ("" none).
struct LexiconRow {
    const char* pszWord;
    const char* pszCategory;
    // An empty string makes newReading leave num out, so the word agrees with singular and plural
    // alike: "the" goes with "man" and with "men".
    const char* pszNumber;
    const char* pszCase;
    const char* pszVerbForm;
    // Matched against the <V subcat> constraints of the VP rules: a verb row with "np" fits VP ->
    // V NP but not the bare VP -> V, which asks for "none".
    const char* pszFrame;
};

// A word with several rows is ambiguous and gets one reading per row, in table order. "saw" has
// three: a noun, a verb with frame "np" and a verb with frame "nppp". Each word of kSentences and
// of longSentence() needs a row here.
const LexiconRow kLexicon[] = {
    {"the", "Det", "", "", "", ""},       {"a", "Det", "sg", "", "", ""},        {"every", "Det", "sg", "", "", ""},
    {"these", "Det", "pl", "", "", ""},   {"two", "Num", "pl", "", "", ""},     {"all", "Quant", "pl", "", "", ""},
    {"man", "N", "sg", "", "", ""},       {"men", "N", "pl", "", "", ""},       {"woman", "N", "sg", "", "", ""},
    {"dog", "N", "sg", "", "", ""},       {"dogs", "N", "pl", "", "", ""},      {"telescope", "N", "sg", "", "", ""},
    {"park", "N", "sg", "", "", ""},      {"hill", "N", "sg", "", "", ""},      {"garden", "N", "sg", "", "", ""},
    {"house", "N", "sg", "", "", ""},     {"river", "N", "sg", "", "", ""},     {"book", "N", "sg", "", "", ""},
    {"books", "N", "pl", "", "", ""},     {"friend", "N", "sg", "", "", ""},    {"friends", "N", "pl", "", "", ""},
    {"city", "N", "sg", "", "", ""},      {"saw", "N", "sg", "", "", ""},       {"watch", "N", "sg", "", "", ""},
    {"John", "PN", "sg", "", "", ""},     {"Mary", "PN", "sg", "", "", ""},     {"she", "Pro", "sg", "nom", "", ""},
    {"he", "Pro", "sg", "nom", "", ""},   {"they", "Pro", "pl", "nom", "", ""}, {"her", "Pro", "sg", "acc", "", ""},
    {"him", "Pro", "sg", "acc", "", ""},  {"them", "Pro", "pl", "acc", "", ""}, {"it", "Pro", "sg", "", "", ""},
    {"sees", "V", "sg", "", "fin", "np"}, {"see", "V", "pl", "", "fin", "np"},  {"see", "V", "", "", "base", "np"},
    {"saw", "V", "", "", "fin", "np"},    {"saw", "V", "", "", "fin", "nppp"},  {"watch", "V", "pl", "", "fin", "np"},
    {"watch", "V", "", "", "base", "np"}, {"sleeps", "V", "sg", "", "fin", "none"},
    {"sleep", "V", "pl", "", "fin", "none"},                                    {"sleep", "V", "", "", "base", "none"},
    {"gives", "V", "sg", "", "fin", "npnp"},                                    {"gives", "V", "sg", "", "fin", "nppp"},
    {"puts", "V", "sg", "", "fin", "nppp"},                                     {"thinks", "V", "sg", "", "fin", "cp"},
    {"think", "V", "pl", "", "fin", "cp"},                                      {"walks", "V", "sg", "", "fin", "none"},
    {"walks", "V", "sg", "", "fin", "pp"},                                      {"walk", "V", "", "", "base", "pp"},
    {"tells", "V", "sg", "", "fin", "npcp"},                                    {"looks", "V", "sg", "", "fin", "ap"},
    {"looks", "V", "sg", "", "fin", "part"},                                    {"picks", "V", "sg", "", "fin", "partnp"},
    {"up", "Part", "", "", "", ""},       {"is", "Cop", "sg", "", "fin", ""},   {"are", "Cop", "pl", "", "fin", ""},
    {"can", "Aux", "", "", "fin", ""},    {"does", "Aux", "sg", "", "fin", ""}, {"do", "Aux", "pl", "", "fin", ""},
    {"not", "Neg", "", "", "", ""},       {"with", "P", "", "", "", ""},        {"in", "P", "", "", "", ""},
    {"on", "P", "", "", "", ""},          {"near", "P", "", "", "", ""},        {"from", "P", "", "", "", ""},
    {"of", "P", "", "", "", ""},          {"big", "Adj", "", "", "", ""},       {"old", "Adj", "", "", "", ""},
    {"green", "Adj", "", "", "", ""},     {"small", "Adj", "", "", "", ""},     {"very", "Deg", "", "", "", ""},
    {"quickly", "Adv", "", "", "", ""},   {"often", "Adv", "", "", "", ""},     {"yesterday", "Adv", "", "", "", ""},
    {"and", "Conj", "", "", "", ""},      {"that", "Comp", "", "", "", ""},     {"who", "Rel", "", "", "", ""},
    {"which", "Rel", "", "", "", ""},     {"what", "Wh", "", "", "", ""},       {"'s", "Poss", "", "", "", ""},
};

// Words are separated by spaces and looked up exactly, capitals included. The possessive has its
// own lexicon row, so it stands apart, as in "John 's friend".
const char* const kSentences[] = {
    // 5 to 40 words; each has prepositional phrases to attach.
    "the dog sleeps in the park",
    "John sees the man with a telescope",
    "she saw the dog with the telescope in the park",
    "a friend of Mary walks in the garden near the river",
    "the old man who sees the dog in the park thinks that Mary sleeps",
    "these dogs can see the big green house on the hill with a telescope yesterday",
    "Mary tells him that the woman with the dog walks in the city near the river often",
    "every man in the city thinks that John saw the dog with two friends in the park and she sleeps",
    "the woman who walks in the park with the dog sees a man on the hill and they think that "
    "John puts the book on the house",
    "John 's friend picks up the old books from the house near the river and the woman who sees him "
    "in the garden with a telescope thinks that the dogs sleep quickly",
};

// The state all the benchmarks of this file share. settings holds the loaded grammar together with
// the mode flags, so a mode set by one benchmark stays in force until setMode is called again.
struct ParserBench {
    TrelSettings settings;
    // Stays false after a failed load, so the next call of bench() tries again.
    bool bLoaded = false;
    // Counted once after loading, only for the "rules" counter.
    int iRules = 0;
};

// Builds the feature structure the grammar rules test. For "she" it is cat Pro, lex she and head
// with agr (per 3, num sg) and case nom. An empty column adds nothing, and a missing feature
// unifies with any value. The reading comes from the pools, so it lasts as long as the current
// generation.
TrelWordCategory* newReading(const LexiconRow& row) {
    TrelWordCategory* pReading = newTrelPooled<TrelWordCategory>(TREL_POOL_WORD_CATEGORY);
    pReading->pszCategory = internSymbol(row.pszCategory);
    TrelFeature* pFeature = newEmptyFeature();
    addComplexEntry(pFeature, newComplexEntry("cat", newAtomFeature(row.pszCategory)));
    addComplexEntry(pFeature, newComplexEntry("lex", newAtomFeature(row.pszWord)));
    // Agreement, case and verb form go below head because rules such as <VP head> = <V head> pass
    // the head up as a whole. In that way the subject rule can test <VP head agr> and <VP head
    // vform> on the phrase.
    TrelFeature* pHead = addPathStep(pFeature, "head");
    TrelFeature* pAgr = addPathStep(pHead, "agr");
    // The pronouns and nouns of the table are all third person, so one fixed value is enough. It
    // also agrees with the rule that sets <NP head agr per> = 3.
    addComplexEntry(pAgr, newComplexEntry("per", newAtomFeature("3")));
    if (*row.pszNumber) addComplexEntry(pAgr, newComplexEntry("num", newAtomFeature(row.pszNumber)));
    if (*row.pszCase) addComplexEntry(pHead, newComplexEntry("case", newAtomFeature(row.pszCase)));
    if (*row.pszVerbForm) addComplexEntry(pHead, newComplexEntry("vform", newAtomFeature(row.pszVerbForm)));
    // Placed beside head, not below it: the rules read <V subcat>, and the frame must stay with
    // the verb instead of rising to the VP with the shared head.
    if (*row.pszFrame) addComplexEntry(pFeature, newComplexEntry("subcat", newAtomFeature(row.pszFrame)));
    pReading->pFeature = pFeature;
    return pReading;
}

// The words of a sentence with every lexicon reading of each, in the
// current generation.  Null when a word is not in the lexicon.
TrelWord* buildWords(const std::string& sSentence) {
    TrelWord* pFirst = nullptr;
    // Points at the link the next word goes into, first the list head and then the pNext of the
    // last word, so the first word needs no special case and the order is kept.
    TrelWord** ppTail = &pFirst;
    int iIndex = 0;
    std::size_t uiPos = 0;
    while (uiPos < sSentence.size()) {
        std::size_t uiEnd = sSentence.find(' ', uiPos);
        if (uiEnd == std::string::npos) uiEnd = sSentence.size();
        std::string sWord = sSentence.substr(uiPos, uiEnd - uiPos);
        // Steps over the space. After the last word this is size + 1, which ends the loop.
        uiPos = uiEnd + 1;
        // Two spaces in a row give an empty piece. It is passed over before the index is taken, so
        // the indexes stay consecutive from 0.
        if (sWord.empty()) continue;
        TrelWord* pWord = newTrelPooled<TrelWord>(TREL_POOL_WORD);
        pWord->iIndex = iIndex++;
        // Copied into pooled text because sWord is destroyed at the end of this turn, while the
        // word is used by the parser afterwards.
        pWord->pszText = copyPooledText(sWord.c_str());
        // A second tail pointer, this one for the readings of the word. They are appended in table
        // order and numbered from 1.
        TrelWordCategory** ppReading = &pWord->pCategories;
        unsigned uiNumber = 0;
        for (const LexiconRow& row : kLexicon)
            if (sWord == row.pszWord) {
                *ppReading = newReading(row);
                (*ppReading)->uiNumber = ++uiNumber;
                ppReading = &(*ppReading)->pNext;
            }
        // No row matched. The words already built are left to the caller, whose collectTrelGarbage
        // call reclaims the generation they belong to.
        if (uiNumber == 0) {
            std::fprintf(stderr, "parser_bench: \"%s\" is not in the lexicon\n", sWord.c_str());
            return nullptr;
        }
        *ppTail = pWord;
        ppTail = &pWord->pNext;
    }
    return pFirst;
}

ParserBench& bench() {
    static ParserBench state;
    if (state.bLoaded) return state;
    // mkstemp overwrites the X's, so this has to be a writable array and not a pointer to a
    // literal.
    char szName[] = "/tmp/trelvo_parser_bench_XXXXXX";
    int iFile = mkstemp(szName);
    // Returns with bLoaded still false, which loadedParser reports as a skipped benchmark.
    if (iFile < 0) return state;
    FILE* pFile = fdopen(iFile, "w");
    std::fputs(kGrammar, pFile);
    // Closing flushes the text, so it has to happen before the loader opens the file by name.
    std::fclose(pFile);
    state.bLoaded = loadGrammarFile(szName, &state.settings) != 0;
    // Removed whether or not loading succeeded; the parser works from the grammar held in the
    // settings.
    std::remove(szName);
    // pGrammar is followed only after a successful load.
    if (state.bLoaded)
        for (TrelRuleList* pRules = state.settings.pGrammar->pRules; pRules != nullptr; pRules = pRules->pNext)
            ++state.iRules;
    return state;
}

// The figures of one pass over a sentence list. They are plain numbers, so they remain valid after
// the edges and words they were counted from have been collected.
struct RunTotals {
    unsigned long ulEdges = 0;
    long lParses = 0;
    int iSentences = 0;
    int iUnparsed = 0;
    // Stays true once any sentence of the pass has set it.
    bool bAborted = false;
};

// Parses every sentence once, each in its own sentence generation.
RunTotals parseAll(const std::vector<std::string>& aSentences, TrelSettings& settings) {
    RunTotals totals;
    for (const std::string& sSentence : aSentences) {
        // Opens the generation that holds the words, readings and edges of this sentence. The
        // grammar was loaded earlier and has to outlast it, since the next sentence uses it again.
        markTrelGarbage(1);
        TrelWord* pWords = buildWords(sSentence);
        TrelEdgeList* pParses = pWords != nullptr ? parseSentence(pWords, &settings) : nullptr;
        benchmark::DoNotOptimize(pParses);
        // The statistics and iParseCount describe the latest parse, so they are added up here,
        // before the next sentence replaces them.
        const TrelChartStatistics& statistics = getChartStatistics();
        totals.ulEdges += statistics.ulPassiveEdges + statistics.ulActiveEdges;
        totals.lParses += settings.iParseCount;
        if (settings.iParseCount == 0) ++totals.iUnparsed;
        totals.bAborted = totals.bAborted || statistics.bAborted;
        ++totals.iSentences;
        // Ends the life of pWords and pParses; from here on only the totals may be used.
        // Collecting per sentence keeps memory from growing with the number of iterations, and its
        // cost is part of the measured time.
        collectTrelGarbage(1);
    }
    return totals;
}

std::vector<std::string> sentenceSet() { return std::vector<std::string>(std::begin(kSentences), std::end(kSentences)); }

void setMode(TrelSettings& settings, bool bUnification) {
    // Only this flag differs between the two modes. Failure display is off in both, so it cannot
    // distort the comparison.
    settings.bUnification = bUnification;
    settings.bFailures = false;
}

// The parser with the benchmark grammar, or null (the benchmark is then
// skipped) when the grammar did not load.
ParserBench* loadedParser(benchmark::State& state) {
    // A caller must return at once on null, because SkipWithError does not leave the benchmark
    // function by itself.
    ParserBench& parser = bench();
    if (parser.bLoaded) return &parser;
    state.SkipWithError("the benchmark grammar did not load");
    return nullptr;
}

// Parses the sentences once per benchmark iteration; the last run's totals.
RunTotals parseEveryIteration(benchmark::State& state, const std::vector<std::string>& aSentences,
                              TrelSettings& settings) {
    // Each iteration overwrites the totals. The sentences are the same every time, so the last
    // pass stands for one run, and reportTotals multiplies by the iterations where it needs the
    // sum.
    RunTotals totals;
    for (auto _ : state) totals = parseAll(aSentences, settings);
    return totals;
}

void reportTotals(benchmark::State& state, const RunTotals& totals) {
    // kIsRate divides by the time of all iterations together, so the counts of one run are scaled
    // up first. 10 sentences in each of 50 iterations over 2 seconds give 250 sentences/s. The
    // "/run" counters stay unscaled.
    const double dIterations = static_cast<double>(state.iterations());
    state.counters["sentences/s"] =
        benchmark::Counter(static_cast<double>(totals.iSentences) * dIterations, benchmark::Counter::kIsRate);
    state.counters["edges/s"] =
        benchmark::Counter(static_cast<double>(totals.ulEdges) * dIterations, benchmark::Counter::kIsRate);
    state.counters["edges/run"] = static_cast<double>(totals.ulEdges);
    state.counters["parses/run"] = static_cast<double>(totals.lParses);
    state.counters["unparsed"] = totals.iUnparsed;
}

void BM_ParseSentences(benchmark::State& state) {
    ParserBench* pParser = loadedParser(state);
    if (pParser == nullptr) return;
    ParserBench& parser = *pParser;
    // Argument 1 turns unification on and 0 turns it off; BM_ParseSentences is registered for
    // both, in that order.
    setMode(parser.settings, state.range(0) != 0);
    RunTotals totals = parseEveryIteration(state, sentenceSet(), parser.settings);
    reportTotals(state, totals);
    state.counters["rules"] = parser.iRules;
    // Leaves unification on in the shared settings for whatever runs next.
    setMode(parser.settings, true);
}
BENCHMARK(BM_ParseSentences)->ArgName("unification")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

void BM_UnificationCost(benchmark::State& state) {
    ParserBench* pParser = loadedParser(state);
    if (pParser == nullptr) return;
    ParserBench& parser = *pParser;
    std::vector<std::string> aSentences = sentenceSet();
    double dOn = 0;
    double dOff = 0;
    RunTotals on;
    RunTotals off;
    for (auto _ : state) {
        // Both modes run within each iteration, so slow changes in machine speed affect the two
        // sums about equally. Timing them in separate loops would lose that.
        auto start = std::chrono::steady_clock::now();
        setMode(parser.settings, true);
        on = parseAll(aSentences, parser.settings);
        auto middle = std::chrono::steady_clock::now();
        setMode(parser.settings, false);
        off = parseAll(aSentences, parser.settings);
        auto end = std::chrono::steady_clock::now();
        dOn += std::chrono::duration<double>(middle - start).count();
        dOff += std::chrono::duration<double>(end - middle).count();
    }
    setMode(parser.settings, true);
    // Guarded against a zero divisor. With made-up figures, 2 s on and 3 s off give a ratio of
    // 0.67; if the charts held 1,000 and 6,000 edges, the cost per edge is 2 ms against 0.5 ms,
    // and "ratio/edge" is 4.
    state.counters["ratio"] = dOff > 0 ? dOn / dOff : 0;
    // Without unification the chart keeps every edge that categories allow,
    // so the time per edge shows the cost of one unifying extension better.
    if (on.ulEdges > 0 && off.ulEdges > 0 && dOff > 0)
        state.counters["ratio/edge"] = (dOn / static_cast<double>(on.ulEdges)) / (dOff / static_cast<double>(off.ulEdges));
}
BENCHMARK(BM_UnificationCost)->Unit(benchmark::kMillisecond);

// A 200-word sentence: 28 clauses embedded one in the next through "that",
// each subject with a prepositional phrase, and two prepositional phrases at
// the end that attach to any of the verb phrases ending before them.
std::string longSentence() {
    // The words add up to 200: 2 here, 27 times 7 in the loop and 9 in the last clause. A change
    // to any piece has to keep that sum, which the name of the benchmark promises.
    std::string sText = "John thinks";
    for (int i = 0; i < 27; ++i) sText += " that the man in the park thinks";
    sText += " that the dog sleeps in the park with Mary";
    return sText;
}

void BM_Parse200Words(benchmark::State& state) {
    ParserBench* pParser = loadedParser(state);
    if (pParser == nullptr) return;
    ParserBench& parser = *pParser;
    setMode(parser.settings, true);
    // The braces make a list of one sentence, so the totals describe that sentence alone.
    RunTotals totals = parseEveryIteration(state, {longSentence()}, parser.settings);
    // A chart cut short at its bound, or one without a parse, would give figures for unfinished
    // work, so either case marks the benchmark as failed.
    if (totals.bAborted) state.SkipWithError("the chart hit its chain bound");
    if (totals.lParses == 0) state.SkipWithError("no parse of the long sentence");
    reportTotals(state, totals);
    // Asked of the chart after the loop, so it describes the last parse of the long sentence.
    state.counters["words"] = static_cast<double>(getVertexCount());
}
BENCHMARK(BM_Parse200Words)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace trelvo
