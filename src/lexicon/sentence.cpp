// The sentence reader: words, lexicon lookup (longest multi-word form first),
// readings, the chart parse with its failure retries, and the display; and
// the progress marks and statistics of the FILE commands.

#include <cctype>
#include <cstring>
#include <exception>
#include <string>
#include <vector>

#include "analyzer/zandor.h"
#include "feature/feature.h"
#include "feature/pool.h"
#include "feature/unify.h"
#include "grammar/grammar_messages.h"
#include "lexicon/lexicon.h"
#include "lexicon/mavik_bridge.h"
#include "lexicon/lexicon_messages.h"
#include "lexicon/sentence.h"
#include "lexicon/zandor_bridge.h"
#include "parser/chart.h"
#include "parser/display.h"
#include "parser/results.h"
#include "parser/word.h"
#include "support/message.h"
#include "support/settings.h"
#include "twolevel/mavik.h"

namespace trelvo {

namespace {

// Hooks shared by the whole process, null when unset. Setting one replaces the one before.
UnknownWordFunction pfnMorphologyLookup_m = nullptr;
SentenceObserver pfnSentenceObserver_m = nullptr;
void* pSentenceObserverContext_m = nullptr;

// The garbage generation that marks where a sentence's pooled data begins. SentenceGeneration
// collects down to it.
constexpr int iSentenceGeneration_m = 1;

// Compares stream pointers only, so another stream opened on the terminal counts as a file.
bool isConsole(FILE* pOut) { return pOut == stderr || pOut == stdout; }

// Writes a text to the sentence's output (if any) and to the log (if any).
void writeBoth(FILE* pOut, FILE* pLog, const char* pszText) {
    if (pOut) std::fputs(pszText, pOut);
    if (pLog) std::fputs(pszText, pLog);
}

// Puts the switches the retries change back, also on an interrupt.
struct SwitchRestorer {
    // Must stay the first member: the constructor sets the saved switches after it, and the
    // destructor writes them back through it.
    TrelSettings& settings;
    bool bFailures, bUnification, bTopDownFilter;
    explicit SwitchRestorer(TrelSettings& s)
        : settings(s), bFailures(s.bFailures), bUnification(s.bUnification), bTopDownFilter(s.bTopDownFilter) {}
    ~SwitchRestorer() {
        settings.bFailures = bFailures;
        settings.bUnification = bUnification;
        settings.bTopDownFilter = bTopDownFilter;
    }
};

int countParses(TrelEdgeList* pParses) {
    int n = 0;
    for (; pParses; pParses = pParses->pNext) ++n;
    return n;
}

}  // namespace

// Opens the sentence's generation. Pooled data made while the object lives belongs to the sentence
// and must not be kept past its end.
SentenceGeneration::SentenceGeneration() { markTrelGarbage(iSentenceGeneration_m); }

SentenceGeneration::~SentenceGeneration() {
    // Later generations, 3 and then 2 for example, are collected before the sentence's own. The
    // current generation is read again after each collection, because that call decides what
    // remains. Outside 1 to 3 nothing is collected.
    for (int g = getTrelGarbageGeneration(); g > iSentenceGeneration_m && g < 4; g = getTrelGarbageGeneration())
        collectTrelGarbage(g);
    if (getTrelGarbageGeneration() == iSentenceGeneration_m) collectTrelGarbage(iSentenceGeneration_m);
}

void setMorphologyLookup(UnknownWordFunction pfnLookup) { pfnMorphologyLookup_m = pfnLookup; }

// The context is handed back unchanged at each call and is not owned here.
void setSentenceObserver(SentenceObserver pfnObserver, void* pContext) {
    pfnSentenceObserver_m = pfnObserver;
    pSentenceObserverContext_m = pContext;
}

// Picks one source and returns its answer, even a null one: a word the two-level component fails
// on is not passed on to the function or to the other word source.
LexiconEntry* lookupWordByMorphology(const char* pszWord, TrelSettings& settings) {
    // The two-level component is asked first, while its word grammar is loaded.
    if (MavikLanguage* pMavik = getMavikWordSource()) {
        pMavik->bQuiet = false;
        pMavik->pLogFile = settings.pLogFile;
        return lookupWordByMavik(pszWord, *pMavik, settings);
    }
    if (pfnMorphologyLookup_m) return pfnMorphologyLookup_m(pszWord, settings);
    if (ZandorData* pData = getZandorWordSource(); isZandorWordSourceReady(pData)) {
        pData->cCommentChar = settings.cComment;
        pData->pMessageStream = settings.pLogFile;
        return lookupWordByZandor(pszWord, *pData, settings);
    }
    return nullptr;
}

// Returns the number of parses from the first, regular attempt. Unknown words, an exceeded bound
// or a chart limit give 0, and so does a sentence shown only through a retry. Each normal return
// tells the observer exactly once.
int parseSentenceLine(const char* pszText, FILE* pOutput, UnknownWordFunction pfnUnknownWord,
                      TrelSettings& settings, SentenceResult* pResult) {
    if (!pszText) pszText = "";
    if (settings.pLogFile) std::fprintf(settings.pLogFile, "%s\n", pszText);

    LexiconStore* pStore = ensureLexiconStore(settings);
    // Ends on every return path, after the observer has been called, so the observer still sees
    // the pooled words and parses.
    SentenceGeneration generation;

    // Words as split at white space; punctuation stays with its word.
    std::vector<std::string> words;
    for (const char* p = pszText; *p;) {
        while (*p && std::isspace(static_cast<unsigned char>(*p))) ++p;
        const char* pStart = p;
        while (*p && !std::isspace(static_cast<unsigned char>(*p))) ++p;
        if (p > pStart) words.emplace_back(pStart, p);
    }

    // Null for the console, where an unknown word is reported through showMessage instead of being
    // written into the output.
    FILE* pOutFile = (pOutput && !isConsole(pOutput)) ? pOutput : nullptr;
    SentenceOutcome outcome;
    outcome.pszText = pszText;
    outcome.eShown = SentenceShown::kNotParsed;
    outcome.pResult = pResult;
    // Captures by reference, so the observer gets the outcome as it stands at the moment of the
    // call.
    auto notify = [&] {
        if (pfnSentenceObserver_m) pfnSentenceObserver_m(outcome, settings, pSentenceObserverContext_m);
    };
    TrelWord* pFirstWord = nullptr;
    // Points at the link to fill next, so the first word needs no special case.
    TrelWord** ppNextWord = &pFirstWord;
    int iPosition = 0;
    unsigned uiUnknown = 0;
    std::string text;
    std::size_t i = 0;
    // Both flags are tested after the readings are built. Clearing them here keeps an earlier
    // sentence from stopping this one.
    clearFeatureDepthExceeded();
    clearAlternativesExceeded();
    while (i < words.size()) {
        std::size_t n = words.size() - i;
        // A store that records no form length still gets single words looked up.
        std::size_t uiMax = pStore->uiMaxFormWords ? pStore->uiMaxFormWords : 1;
        if (n > uiMax) n = uiMax;

        std::size_t uiUsed = 0;
        LexiconEntry* pChain = nullptr;
        // Longest form first. With a maximum of 3 and five words, position 0 tries three words,
        // then two, then one; position 3 starts with the two that are left. The loop ends when k
        // reaches 0, before the unsigned value could wrap.
        for (std::size_t k = n; k >= 1 && !uiUsed; --k) {
            text = words[i];
            for (std::size_t m = 1; m < k; ++m) {
                text.push_back(' ');
                text.append(words[i + m]);
            }
            if (lexiconHasForm(pStore, text.c_str())) {
                pChain = findLexiconEntries(pStore, text.c_str());
                uiUsed = k;
            }
        }
        if (!uiUsed) {
            text = words[i];
            uiUsed = 1;
            pChain = pfnUnknownWord ? pfnUnknownWord(text.c_str(), settings) : nullptr;
            bool bFound = false;
            // The returned chain may hold only other forms with the same first letters, so a
            // non-null chain does not yet mean the word was found.
            for (LexiconEntry* p = pChain; p && !bFound; p = p->pNext)
                bFound = std::strcmp(p->pszForm, text.c_str()) == 0;
            if (!bFound) {
                pChain = nullptr;
                if (pOutFile)
                    std::fprintf(pOutFile, "    \"%s\" is not in the lexicon\n", text.c_str());
                else
                    showMessage(kNotInLexicon328, settings.bQuiet, settings.bShowWarnings, settings.pLogFile,
                                nullptr, 0, text.c_str());
                // The loop goes on after an unknown word, so all of them are reported in one pass
                // before the sentence is given up.
                ++uiUnknown;
                if (pResult) pResult->aUnknownWords.push_back(text);
                if (pfnSentenceObserver_m) outcome.unknownWords.push_back(text);
            }
        }

        auto* pWord = newTrelPooled<TrelWord>(TREL_POOL_WORD);
        // The index counts looked-up forms, not split words: if "in spite of" is one form, it
        // takes index 0 and the next word gets 1. An unknown word gets a node too.
        pWord->iIndex = iPosition++;
        pWord->pszText = copyPooledText(text.c_str());
        *ppNextWord = pWord;
        ppNextWord = &pWord->pNext;
        // Every entry with exactly this form adds its readings to the same word node.
        for (LexiconEntry* p = pChain; p; p = p->pNext)
            if (std::strcmp(p->pszForm, text.c_str()) == 0) buildEntryFeatures(*p, pWord, settings, pOutFile);
        i += uiUsed;
    }

    // SENTENCE_NO_PARSE is provisional. It stands for an empty line and for the two bound checks
    // below, and is replaced once a parse is found or a limit is reached.
    if (pResult) {
        collectSentenceWords(pFirstWord, *pResult);
        pResult->eStatus = uiUnknown ? SENTENCE_UNKNOWN_WORD : SENTENCE_NO_PARSE;
    }
    if (uiUnknown || !pFirstWord) {
        notify();
        return 0;
    }
    // A reading passed the nesting bound: its structure is not what the
    // entry says, so the sentence is not parsed with it.
    if (featureDepthExceeded()) {
        showMessage(kFeatureTooDeep545, settings.bQuiet, settings.bShowWarnings, settings.pLogFile, nullptr, 0,
                    iMaxFeatureDepth_g);
        clearFeatureDepthExceeded();
        notify();
        return 0;
    }
    if (alternativesExceeded()) {
        showMessage(kTooManyAlternatives507, settings.bQuiet, settings.bShowWarnings, settings.pLogFile, nullptr, 0,
                    static_cast<unsigned>(uiMaxAlternatives_g));
        clearAlternativesExceeded();
        notify();
        return 0;
    }

    TrelEdgeList* pParses = parseSentence(pFirstWord, &settings);
    // Counted before the retries, so parses found under relaxed switches never enter the count.
    int iCount = countParses(pParses);
    const TrelChartStatistics& chart = getChartStatistics();
    if (pResult) {
        pResult->ulEdges = chart.ulPassiveEdges + chart.ulActiveEdges;
        if (pParses) {
            pResult->eStatus = SENTENCE_PARSED;
            pResult->iParses = iCount;
            collectParseResults(pParses, settings, *pResult);
        }
    }
    // A chart that hit a limit is neither displayed nor retried, even if it has parses. Those
    // already collected stay in the result, under the status SENTENCE_LIMIT.
    if (chart.eLimitReached != TREL_LIMIT_NONE) {
        if (pResult) {
            pResult->eStatus = SENTENCE_LIMIT;
            pResult->eLimit = chart.eLimitReached;
        }
        notify();
        return 0;
    }
    outcome.iParses = iCount;
    outcome.eShown = pParses ? SentenceShown::kParses : SentenceShown::kNoParse;
    if (!pParses) {
        writeBoth(pOutput, settings.pLogFile, "**** Cannot parse this sentence ****\n");
        if (settings.bFailures) {
            SwitchRestorer restore(settings);
            // Skipped when unification was off from the start, since the same parse would only be
            // repeated.
            if (settings.bUnification) {
                settings.bUnification = false;
                writeBoth(pOutput, settings.pLogFile, "**** Turning off unification ****\n");
                pParses = parseSentence(pFirstWord, &settings);
                if (pParses) outcome.eShown = SentenceShown::kUnificationOff;
                // Restored before the next step, so that each retry relaxes one switch alone. The
                // restorer's destructor covers the case where a parse throws.
                settings.bUnification = restore.bUnification;
                settings.bFailures = restore.bFailures;
            }
            if (!pParses) {
                settings.bTopDownFilter = false;
                writeBoth(pOutput, settings.pLogFile, "**** Turning off top-down filtering ****\n");
                pParses = parseSentence(pFirstWord, &settings);
                if (pParses) outcome.eShown = SentenceShown::kTopDownFilterOff;
                settings.bTopDownFilter = restore.bTopDownFilter;
            }
            if (!pParses) {
                // Failure handling is off only while the bush is built.
                settings.bFailures = false;
                writeBoth(pOutput, settings.pLogFile, "**** Building the largest parse \"bush\" ****\n");
                pParses = buildParseBush(&settings);
                if (pParses) outcome.eShown = SentenceShown::kParseBush;
                settings.bFailures = restore.bFailures;
            }
        }
    }

    // The retry block has ended, so the display runs under the caller's own switches.
    if (pParses) {
        if (pOutput) {
            showParses(pParses, pOutput, &settings);
            std::fputc('\n', pOutput);
        }
        if (settings.pLogFile) {
            showParses(pParses, settings.pLogFile, &settings);
            std::fputc('\n', settings.pLogFile);
        }
    }
    outcome.pShown = pParses;
    notify();
    return iCount;
}

// ---------------------------------------------------------------------------
// Progress marks and statistics
// ---------------------------------------------------------------------------

unsigned long showProgress(int iParses, unsigned long ulCount, FILE* pConsole) {
    char cMark;
    // No parse gives an asterisk, one a full stop, 2 to 9 the digit itself, and ten or more a
    // greater-than sign.
    if (iParses <= 0)
        cMark = '*';
    else if (iParses == 1)
        cMark = '.';
    else if (iParses < 10)
        cMark = static_cast<char>('0' + iParses);
    else
        cMark = '>';
    std::fputc(cMark, pConsole);
    ++ulCount;
    // The order of the tests matters, as 100 is also a multiple of 50 and 10. Marks come in groups
    // of ten, with a line break after 50 and the running count after 100.
    if (ulCount % 100 == 0)
        std::fprintf(pConsole, "  %lu\n", ulCount);
    else if (ulCount % 50 == 0)
        std::fputc('\n', pConsole);
    else if (ulCount % 10 == 0)
        std::fputs("  ", pConsole);
    // Marks seldom end a line, so a buffered stream would otherwise hold them back.
    std::fflush(pConsole);
    return ulCount;
}

void countSentence(FileParseStatistics& stats, int iParses, bool bVerbose, FILE* pConsole) {
    ++stats.uiSentences;
    // In verbose mode no mark is printed and the mark count stands still, while the sentence is
    // still counted.
    if (!bVerbose) stats.ulMarks = showProgress(iParses, stats.ulMarks, pConsole);
    // Clamped to the slots 0 to 10: -1 goes to slot 0 and 37 to slot 10.
    int iSlot = iParses < 0 ? 0 : (iParses > 10 ? 10 : iParses);
    ++stats.auiByParses[iSlot];
}

void showFileStatistics(const FileParseStatistics& stats, FILE* pConsole) {
    std::fprintf(pConsole, "\nFile parsing statistics: %u sentences read\n", stats.uiSentences);
    for (int c = 0; c < 10; ++c)
        if (stats.auiByParses[c]) std::fprintf(pConsole, "    %8u sentences with %d parses\n", stats.auiByParses[c], c);
    if (stats.auiByParses[10])
        std::fprintf(pConsole, "    %8u sentences with 10 or more parses\n", stats.auiByParses[10]);
    unsigned uiRead = stats.uiSentences;
    // Cannot wrap as long as countSentence does the counting, since it raises the total together
    // with exactly one slot.
    unsigned uiParsed = uiRead - stats.auiByParses[0];
    // Widened before multiplying, because 100 times the count passes 32 bits from 42,949,673
    // sentences on.
    unsigned long long ullHundred = 100ULL * uiParsed;
    // Both digits are cut off, not rounded: 2 of 3 gives 200 / 3 = 66 with remainder 2, then 20 /
    // 3 = 6, shown as 66.6. With no sentences read, the tests avoid dividing by zero and 0.0 is
    // shown.
    unsigned uiWhole = uiRead ? static_cast<unsigned>(ullHundred / uiRead) : 0;
    unsigned uiTenth = uiRead ? static_cast<unsigned>((ullHundred % uiRead) * 10 / uiRead) : 0;
    std::fprintf(pConsole, "%u of %u (%u.%u %%) parsed at least once\n", uiParsed, uiRead, uiWhole, uiTenth);
}

}  // namespace trelvo
