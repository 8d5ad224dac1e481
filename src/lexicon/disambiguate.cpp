// LOAD ANALYSIS's reader and FILE DISAMBIGUATE's sentence step.

#include "lexicon/disambiguate.h"

#include <cctype>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "feature/feature.h"
#include "feature/pool.h"
#include "feature/symbol.h"
#include "grammar/grammar.h"
#include "grammar/template.h"
#include "lexicon/analysis_file.h"
#include "lexicon/lexicon.h"
#include "lexicon/sentence.h"
#include "parser/chart.h"
#include "parser/display.h"
#include "parser/results.h"
#include "parser/word.h"
#include "support/interrupt.h"
#include "support/memory.h"
#include "support/message.h"
#include "support/platform.h"
#include "support/settings.h"

namespace trelvo {

namespace {

// The shell's message for an input file that does not open, reported here
// because LOAD ANALYSIS opens its files in the reader.
constexpr MessageEntry kCannotOpenInput109{1, 109, "Cannot open input file %s in %s command"};

// Sentences disambiguated in this run, across all FILE DISAMBIGUATE commands.
unsigned uiSentenceNumber_m = 0;

// The cast matters because isspace is undefined for negative values: where char is signed, a byte
// such as 0xE9 arrives as -23.
bool isBlank(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

// The category an analysis gives: its category text up to the first white
// space (leading white space skipped); empty when there is none.
std::string categoryOf(const char* pszCategory) {
    // An analysis without a category field and one whose category is all blanks both come out as
    // an empty string, so callers need a single test, empty().
    if (pszCategory == nullptr)
        return std::string();
    while (*pszCategory && isBlank(*pszCategory))
        ++pszCategory;
    // The result is the span between the two pointers, so " N pl" gives "N". A text of blanks only
    // leaves both pointers on the terminating null and the span empty.
    const char* pszEnd = pszCategory;
    while (*pszEnd && !isBlank(*pszEnd))
        ++pszEnd;
    return std::string(pszCategory, pszEnd);
}

// unique_ptr calls its deleter only for a non-null pointer, so fclose is never handed the null of
// a file that did not open.
struct FileCloser {
    void operator()(FILE* pFile) const { std::fclose(pFile); }
};

// Texts from duplicateString must go back through freeMemory. Holding a gloss in an OwnedText does
// that on each way out of the loop body, including continue.
struct TextFree {
    void operator()(char* psz) const { freeMemory(psz); }
};
using OwnedText = std::unique_ptr<char, TextFree>;

}  // namespace

// ---------------------------------------------------------------------------
// LOAD ANALYSIS
// ---------------------------------------------------------------------------

char* glossFromAnalysis(const char* pszAnalysis) {
    // Without an analysis there is no gloss, and the result is null rather than an empty text.
    if (pszAnalysis == nullptr)
        return nullptr;
    // Traced for "un < V tie > ed": the bracket is found, the search for a blank starts two
    // characters on, at "V", and stops after it, which leaves "tie > ed" as the raw gloss.
    const char* pszOpen = std::strchr(pszAnalysis, '<');
    const char* pszBlank = nullptr;
    // Starting at pszOpen + 2 steps over the blank that follows the bracket, which would otherwise
    // be taken for the one after the category. The test of pszOpen[1] keeps that start within the
    // text when "<" is its last character.
    if (pszOpen != nullptr && pszOpen[1] != '\0')
        pszBlank = std::strchr(pszOpen + 2, ' ');
    // This covers both a missing bracket and a bracket with no blank after its category, as in "<
    // V". The caller gets a copy in either case, so it can free the result the same way.
    if (pszBlank == nullptr)
        return duplicateString(pszAnalysis);
    std::string gloss(pszBlank + 1);
    // Removes the closing bracket together with the blanks after it but keeps the blank before it,
    // so "tie > ed" becomes "tie ed" and root and suffix stay one blank apart.
    std::size_t uiClose = gloss.find('>');
    if (uiClose != std::string::npos) {
        std::size_t uiEnd = uiClose + 1;
        while (uiEnd < gloss.size() && gloss[uiEnd] == ' ')
            ++uiEnd;
        gloss.erase(uiClose, uiEnd - uiClose);
    }
    // With no suffixes, "tie >" has become "tie " by now, and this loop drops the blank left over.
    // Line ends that came along with the field go too.
    while (!gloss.empty() &&
           (gloss.back() == ' ' || gloss.back() == '\n' || gloss.back() == '\r'))
        gloss.pop_back();
    return duplicateString(gloss.c_str());
}

bool loadAnalysisFile(const char* pszFileName, const TextControl* pTextControl,
                      TrelSettings& settings) {
    // The holder closes the file on each return path, and the early return below needs no cleanup
    // of its own.
    std::unique_ptr<FILE, FileCloser> pFile(openInputFile(pszFileName));
    if (!pFile) {
        showMessage(kCannotOpenInput109, settings.bQuiet, settings.bShowWarnings, settings.pLogFile,
                    nullptr, 0, pszFileName, "LOAD ZANDOR");
        return false;
    }
    // The store must exist before the first addLexiconEntry. Making it only after the file has
    // opened means that a wrong file name leaves the settings without a new store.
    ensureLexiconStore(settings);
    unsigned long ulCount = 0;
    while (AnalyzedWord* pWord = readAnalyzedWord(pFile.get(), pTextControl)) {
        // Releases the word at the end of each round, also when continue skips it. The category
        // and feature strings built below are separate copies, while pszWord is passed straight
        // from the word and must stay alive during the call.
        std::unique_ptr<AnalyzedWord, void (*)(AnalyzedWord*)> owner(pWord, freeAnalyzedWord);
        pollInterrupt();
        if (pWord->pszWord == nullptr || *pWord->pszWord == '\0' || pWord->pAnalyses == nullptr ||
            pWord->pAnalyses->pszCategory == nullptr)
            continue;  // failures and words without a text add nothing
        for (const WordAnalysis* pAnalysis = pWord->pAnalyses; pAnalysis != nullptr;
             pAnalysis = pAnalysis->pNext) {
            // The test before the loop looked only at the first analysis held, so each further one
            // has its category checked here.
            std::string category = categoryOf(pAnalysis->pszCategory);
            if (category.empty())
                continue;
            std::string features;
            if (pAnalysis->pszFeatures != nullptr) {
                features = pAnalysis->pszFeatures;
                // Turns a feature text such as "num=sg per=3" into the blank-separated items "num
                // sg per 3". The change is made in the local copy and the word's own text stays as
                // read.
                for (char& c : features)
                    if (c == '=')
                        c = ' ';
            }
            // Counted before the entry is tried and taken back when addLexiconEntry returns null.
            // Three analyses of which one repeats an entry already held raise the count by 2.
            ++ulCount;
            settings.bGloss = true;
            settings.bGlossesPresent = true;
            OwnedText gloss(glossFromAnalysis(pAnalysis->pszAnalysis));
            // A record without a feature field passes null here, which stays distinct from a field
            // that is present but empty.
            if (addLexiconEntry(pWord->pszWord, gloss.get(), category.c_str(),
                                pAnalysis->pszFeatures != nullptr ? features.c_str() : nullptr,
                                nullptr, settings) == nullptr)
                --ulCount;  // an equal entry was there already
        }
    }
    pFile.reset();
    std::fprintf(stderr, "Loaded %lu words into the lexicon.\n", ulCount);
    // A file that was read completely but added no entry also gives false, so the return value
    // alone does not tell it from one that could not be opened; only the latter draws the message.
    return ulCount > 0;
}

// ---------------------------------------------------------------------------
// FILE DISAMBIGUATE
// ---------------------------------------------------------------------------

unsigned getDisambiguateSentenceNumber() { return uiSentenceNumber_m; }
// disambiguateSentence raises the number before using it, so after setting 41 the next sentence is
// shown as 42.
void setDisambiguateSentenceNumber(unsigned uiNumber) { uiSentenceNumber_m = uiNumber; }

namespace {

// Puts back the display switches the parse changes however the sentence
// ends (after its generation is closed).
struct DisplaySwitchRestorer {
    // The reference must outlive this object, and the two values are taken at construction. It
    // therefore has to be created before the first change to either switch.
    TrelSettings& settings;
    unsigned char uFeatureDisplay;
    bool bGlossesPresent;
    explicit DisplaySwitchRestorer(TrelSettings& s)
        : settings(s), uFeatureDisplay(s.uFeatureDisplay), bGlossesPresent(s.bGlossesPresent) {}
    ~DisplaySwitchRestorer() {
        settings.uFeatureDisplay = uFeatureDisplay;
        settings.bGlossesPresent = bGlossesPresent;
    }
    // A copy would write the saved values back a second time when it is destroyed, possibly over a
    // later change.
    DisplaySwitchRestorer(const DisplaySwitchRestorer&) = delete;
    DisplaySwitchRestorer& operator=(const DisplaySwitchRestorer&) = delete;
};

// The console streams do not count as files, so feature reports go to the output only when it is a
// real file stream.
bool isFileOutput(FILE* pOutput) {
    return pOutput != nullptr && pOutput != stderr && pOutput != stdout;
}

// The readings of one analysed word on its chart word.  Each analysis gives
// readings numbered by its position in the word's list (from 1), so that the
// used readings tell which analyses to keep.
void buildAnalysisReadings(const AnalyzedWord* pWord, TrelWord* pChartWord, FILE* pOutput,
                           TrelSettings& settings) {
    const WordAnalysis* pFirst = pWord->pAnalyses;
    // The FAIL reading gives the chart word one category even when it has no usable analysis. The
    // decision rests on the first analysis held: if that one has no category, the later ones are
    // not looked at.
    if (pFirst == nullptr || categoryOf(pFirst->pszCategory).empty()) {
        TrelWordCategory* pReading = addWordCategory("FAIL", pChartWord);
        pReading->uiNumber = 1;
        return;
    }
    const char* pszCategoryFeature = internSymbol(categoryLabel(settings));
    const char* pszLexicalFeature = internSymbol(lexicalLabel(settings));
    const char* pszGlossFeature = internSymbol(glossLabel(settings));
    FILE* pReportFile = isFileOutput(pOutput) ? pOutput : nullptr;
    unsigned uiNumber = 0;
    for (const WordAnalysis* pAnalysis = pFirst; pAnalysis != nullptr; pAnalysis = pAnalysis->pNext) {
        // Raised before the category test so that skipped analyses use up a number as well.
        // pruneUnusedAnalyses counts list positions in the same way, and the two counts must stay
        // in step or the wrong analyses would be dropped.
        ++uiNumber;
        std::string category = categoryOf(pAnalysis->pszCategory);
        if (category.empty())
            continue;  // no reading: never used, so dropped once the sentence parses
        TrelWordCategory* pReading = addWordCategory(category.c_str(), pChartWord);
        pReading->uiNumber = uiNumber;
        OwnedText gloss(glossFromAnalysis(pAnalysis->pszAnalysis));
        // The base structure takes the category, the word's text and the gloss under the labels
        // set in the settings. It is stored on the reading before the alternatives are spread over
        // it.
        TrelFeature* pBase = pReading->pFeature != nullptr ? pReading->pFeature : newEmptyFeature();
        pBase = addComplexEntry(pBase, newComplexEntry(pszCategoryFeature,
                                                       newDefaultAtomFeature(category.c_str())));
        pBase = addComplexEntry(pBase, newComplexEntry(pszLexicalFeature,
                                                       newAtomFeature(pChartWord->pszText)));
        pBase = addComplexEntry(pBase, newComplexEntry(pszGlossFeature, newAtomFeature(gloss.get())));
        pReading->pFeature = pBase;

        // A grammar definition counts here only if it is a template. Any other kind with the
        // category's name, or no grammar at all, gives a single empty alternative to start from.
        const TrelDefinition* pTemplate =
            settings.pGrammar != nullptr ? findTrelDefinition(settings.pGrammar, category.c_str())
                                         : nullptr;
        TrelFeatureDisjunction* pAlternatives =
            pTemplate != nullptr && pTemplate->eKind == TREL_DEF_TEMPLATE
                ? applyLexiconTemplates(category.c_str(), nullptr, false, nullptr, &settings)
                : newDisjunctionNode(newEmptyFeature());
        // The analysis's own features are applied to the alternatives that came from the category,
        // so the order of the two steps matters. Only this call is given the report file.
        if (pAnalysis->pszFeatures != nullptr)
            pAlternatives = applyLexiconTemplates(pAnalysis->pszFeatures, pAlternatives, true,
                                                  pReportFile, &settings);
        // One analysis may end up as several readings here. pruneUnusedAnalyses therefore searches
        // all categories of the chart word for a matching number.
        storeReadingAlternatives(pAlternatives, pReading, settings);
    }
}

// Marks the reading behind every leaf of the parses as used.
void markUsedReadings(TrelEdgeList* pParses) {
    walkEdgeList(
        pParses, 1, true,
        [](TrelEdge* pEdge, int, void*) {
            // A reading shared by several parses is simply marked again, so one parse is enough to
            // keep an analysis.
            if (pEdge->bLexical && pEdge->pWordCategory != nullptr)
                pEdge->pWordCategory->bUsed = true;
        },
        nullptr);
}

// Keeps the analyses (numbered from 1 in the order held) that some used
// reading of the chart word came from.
void pruneUnusedAnalyses(AnalyzedWord* pWord, const TrelWord* pChartWord) {
    // ppLink points at the link that leads to the current analysis, so the head of the list is
    // removed in the same way as any other node.
    WordAnalysis** ppLink = &pWord->pAnalyses;
    unsigned uiNumber = 0;
    while (*ppLink != nullptr) {
        // Counts original positions, including those of analyses already dropped. With 1 and 3
        // used, node 2 is unlinked and the next node is still compared as 3.
        ++uiNumber;
        bool bUsed = false;
        for (const TrelWordCategory* p = pChartWord->pCategories; p != nullptr && !bUsed; p = p->pNext)
            bUsed = p->bUsed && p->uiNumber == uiNumber;
        WordAnalysis* pAnalysis = *ppLink;
        if (bUsed) {
            ppLink = &pAnalysis->pNext;
        } else {
            *ppLink = pAnalysis->pNext;
            // freeWordAnalyses releases a whole list, so the node must be cut off first or the
            // analyses after it would be freed as well.
            pAnalysis->pNext = nullptr;
            freeWordAnalyses(pAnalysis);
        }
    }
}

// ---- the parse blocks written after the word records --------------------------

// "\parse", each parse in the display's flat layout (numbered when there
// are several), "\features", the display's block of every numbered node,
// and an empty line.
void writeParseBlocks(TrelEdgeList* pParses, int iParseCount, FILE* pOutput,
                      TrelSettings& settings) {
    // Both marker lines are written even when there are no parses, so each block keeps the same
    // frame.
    std::fputs("\\parse\n", pOutput);
    unsigned uiNumber = 0;
    for (TrelEdgeList* pParse = pParses; pParse != nullptr; pParse = pParse->pNext) {
        // A single parse has no number in front; with two, the lines start "1: " and "2: ".
        if (iParseCount > 1)
            std::fprintf(pOutput, "%u: ", ++uiNumber);
        showFlatTree(pParse->pEdge, pOutput, &settings);
    }
    std::fputs("\\features\n", pOutput);
    showAllNodeFeatureBlocks(pParses, pOutput, &settings);
    std::fputc('\n', pOutput);
}

// Console and log are independent of each other: a quiet run still fills the log, and with neither
// wanted the text goes nowhere.
void writeToConsoleAndLog(FILE* pLogFile, bool bConsole, const char* pszText) {
    if (bConsole)
        std::fputs(pszText, stderr);
    if (pLogFile != nullptr)
        std::fputs(pszText, pLogFile);
}

}  // namespace

int disambiguateSentence(AnalyzedWord** ppWords, FILE* pOutput, const char* pszOutputName,
                         bool bVerbose, bool bWriteParses, const TextControl* pTextControl,
                         TrelSettings& settings, SentenceResult* pResult) {
    // Advances for every call, also for an empty or unparsable sentence.
    ++uiSentenceNumber_m;
    DisplaySwitchRestorer switches(settings);
    // Declared after the switches and so destroyed before them. Chart words, readings and parses
    // are pooled, and everything that uses them has to happen before this function returns.
    SentenceGeneration generation;

    // One chart word per analysed word.
    TrelWord* pFirstWord = nullptr;
    // ppNext is the link to fill next, which appends the chart words in sentence order without a
    // special case for the first.
    TrelWord** ppNext = &pFirstWord;
    std::vector<TrelWord*> apChartWords;
    int iPosition = 0;
    for (AnalyzedWord** pp = ppWords; pp != nullptr && *pp != nullptr; ++pp) {
        const AnalyzedWord* pWord = *pp;
        // The form falls back from the text word to the first case-folded form and then to an
        // empty text, so pszText is never built from null.
        const char* pszForm = pWord->pszWord;
        if (pszForm == nullptr && pWord->ppszForms != nullptr)
            pszForm = pWord->ppszForms[0];
        auto* pChartWord = newTrelPooled<TrelWord>(TREL_POOL_WORD);
        pChartWord->iIndex = iPosition++;
        pChartWord->pszText = copyPooledText(pszForm != nullptr ? pszForm : "");
        buildAnalysisReadings(pWord, pChartWord, pOutput, settings);
        *ppNext = pChartWord;
        ppNext = &pChartWord->pNext;
        // Keeps the chart words at the same indexes as ppWords, which the pruning loop at the end
        // relies on. A word must not be left out of one of the two.
        apChartWords.push_back(pChartWord);
    }

    if (bVerbose || settings.pLogFile != nullptr) {
        // Gives a line such as "12 the dog barks ", with a blank after each word, the last one
        // included.
        std::string line = std::to_string(static_cast<int>(uiSentenceNumber_m)) + " ";
        for (const TrelWord* p = pFirstWord; p != nullptr; p = p->pNext)
            line += std::string(p->pszText) + " ";
        line += "\n";
        writeToConsoleAndLog(settings.pLogFile, bVerbose, line.c_str());
    }

    // Numbering forced (all nodes, flat) while the chart is built, so that
    // every node of the parses can be shown with its number.
    settings.uFeatureDisplay = TREL_FEAT_DISPLAY_ON | TREL_FEAT_DISPLAY_FLAT | TREL_FEAT_DISPLAY_ALL;
    // An empty sentence never reaches the parser. The chart statistics then do not belong to it,
    // which is why each use of them below also tests pFirstWord.
    TrelEdgeList* pParses = pFirstWord != nullptr ? parseSentence(pFirstWord, &settings) : nullptr;
    int iParses = 0;
    for (TrelEdgeList* p = pParses; p != nullptr; p = p->pNext)
        ++iParses;
    const TrelChartStatistics& chart = getChartStatistics();
    if (pResult != nullptr) {
        collectSentenceWords(pFirstWord, *pResult);
        pResult->pszSentence.clear();
        for (const std::string& word : pResult->aWords)
            pResult->pszSentence += (pResult->pszSentence.empty() ? "" : " ") + word;
        pResult->iParses = iParses;
        pResult->ulEdges = pFirstWord != nullptr ? chart.ulPassiveEdges + chart.ulActiveEdges : 0;
        // Status is set from the parse count first, and a limit that was reached then overrides
        // it, even when some parses were found.
        pResult->eStatus = iParses > 0 ? SENTENCE_PARSED : SENTENCE_NO_PARSE;
        if (pFirstWord != nullptr && chart.eLimitReached != TREL_LIMIT_NONE) {
            pResult->eStatus = SENTENCE_LIMIT;
            pResult->eLimit = chart.eLimitReached;
        }
        collectParseResults(pParses, settings, *pResult);
    }

    if (iParses == 0 && pFirstWord != nullptr && chart.eLimitReached != TREL_LIMIT_NONE) {
        // Reported by the caller.
    } else if (iParses == 0) {
        writeToConsoleAndLog(settings.pLogFile, bVerbose, "*** Cannot parse this sentence ***\n");
    } else {
        // The parses are printed without the flat and all-nodes switches; those were needed only
        // while the chart was being built.
        settings.uFeatureDisplay = TREL_FEAT_DISPLAY_ON;
        settings.bGlossesPresent = true;
        if (bVerbose) {
            showParses(pParses, stderr, &settings);
            std::fputc('\n', stderr);
        }
        if (settings.pLogFile != nullptr) {
            showParses(pParses, settings.pLogFile, &settings);
            std::fputc('\n', settings.pLogFile);
        }
        // Marking must cover all parses before the first word is pruned, since the marks are the
        // only record of which analyses were used.
        markUsedReadings(pParses);
        std::size_t i = 0;
        for (AnalyzedWord** pp = ppWords; *pp != nullptr; ++pp, ++i)
            pruneUnusedAnalyses(*pp, apChartWords[i]);
    }

    // Reached whatever the outcome. Without a parse the words go out with all their analyses, so
    // no sentence is lost from the output.
    if (pOutput != nullptr) {
        for (AnalyzedWord** pp = ppWords; pp != nullptr && *pp != nullptr; ++pp)
            writeAnalyzedWord(pOutput, pszOutputName, *pp, pTextControl);
        if (bWriteParses) {
            writeParseBlocks(pParses, iParses, pOutput, settings);
            // writeAnalyzedWord checks only what it wrote itself, so the parse blocks need their
            // own check. The flush comes first because an error may not show until buffered text
            // is written out.
            if (std::fflush(pOutput) != 0 || std::ferror(pOutput))
                checkOutputFile(pOutput, "DTBOUT", deletableOutputName(pOutput, pszOutputName));
        }
    }
    return iParses;
}

}  // namespace trelvo
