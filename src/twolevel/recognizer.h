// The two-level recognizer and its results: every way to spell a surface
// word as a sequence of lexicon morphemes whose character correspondences
// all rules accept, each checked against the word grammar.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "twolevel/mavik.h"

namespace trelvo {

struct TrelEdgeList;
struct TrelWord;

// One morpheme of a result (owned by its result).
struct MavikMorpheme {
    MavikMorpheme* pPrevious = nullptr;
    MavikMorpheme* pNext = nullptr;
    const MavikEntry* pEntry = nullptr;   // belongs to the lexicon
    const char* pszLexicon = nullptr;     // name of the sublexicon it was found in (the lexicon's)
};

// One analysis (a list in the order found; owned by the caller of
// recognizeMavikWord, released with freeMavikResults).
struct MavikResult {
    MavikResult* pNext = nullptr;
    MavikMorpheme* pMorphemes = nullptr;  // first morpheme, or none
    TrelEdgeList* pParses = nullptr;      // the word grammar's parses, permanent copies, or none
    std::string pszLexicalForm;           // the forms joined, NULL characters removed
    std::string pszGloss;                 // the glosses joined
};

// Recognizes one word.  Needs rules and an INITIAL lexicon; without them
// (or after error 800) the result is none.
MavikResult* recognizeMavikWord(const char* pszWord, MavikLanguage& language);
void freeMavikResults(MavikResult* pResults);

// The parts of the recognizer, for tests and the benchmark.
bool wordToCodes(const char* pszWord, const MavikLanguage& language, std::string& codes);
// 0 when every rule accepts the pair (states updated), else the first rule
// (1-based) that does not.
unsigned stepAutomata(unsigned char cLexical, unsigned char cSurface, std::uint16_t* puiStates,
                      const MavikLanguage& language);
unsigned allStatesFinal(const std::uint16_t* puiStates, const MavikLanguage& language);
bool isFeasibleLexical(unsigned char cCode, const MavikLanguage& language);

// ---- the word grammar's part ------------------------------------------

// Called for each complete path (the chain's last link): appends at most
// one result.  language is the snapshot of the call.
MavikResult* acceptMavikPath(const MavikMorpheme* pLast, MavikResult* pResults, MavikLanguage& language);
TrelEdgeList* parseMorphemes(const MavikMorpheme* pFirst, MavikLanguage& language);
TrelWord* buildMorphemeTerminal(const char* pszForm, const char* pszGloss, const char* pszLexicon,
                                const std::vector<std::uint32_t>& features,
                                const std::vector<std::string>& featureNames, TrelSettings& wordGrammar);
void finishMavikResults(MavikResult* pResults, const MavikLanguage& language);
std::string joinMorphemeForms(const MavikMorpheme* pFirst, const char* pszSeparator);
std::string joinMorphemeGlosses(const MavikMorpheme* pFirst, const char* pszSeparator);

// Complete paths the last recognizeMavikWord found before the word grammar
// looked at them, and paths it cut because they entered a sublexicon again
// at the same input position with the same rule states (the re-entry guard).
struct MavikWalkStatistics {
    unsigned long ulPaths = 0;
    unsigned long ulReentriesCut = 0;
};
const MavikWalkStatistics& getMavikWalkStatistics();

}  // namespace trelvo
