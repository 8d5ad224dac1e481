// The analysis engine: cuts a word's case-folded forms into prefixes,
// infixes, roots and suffixes found in the dictionaries, runs the tests of
// each morpheme as it is added and the final tests on each complete
// sequence, and returns the result strings of the sequences that pass.
//
// The engine knows nothing of the sentence: it is given the word's forms,
// its format and non-alphabetic texts and its capitalization, and every
// test or environment that needs the previous or next word counts as
// satisfied.  The lexicon's analyzeWord turns the results into the word's
// analyses.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "analyzer/zandor.h"

namespace trelvo {

// The most morphemes one analysis may hold.  The search recurses once per
// morpheme, so without a bound a long word and generous maxima (a \\maxs of
// millions, a one-letter suffix) would run the stack out; the default maxima
// stay far below it.
inline constexpr std::size_t uiMaxZandorMorphemes_g = 1000;

// One morpheme of the sequence being built.
struct MorphNode {
    const AllomorphEntry* pAllomorph = nullptr;
    std::string_view morphname;           // a root's private name: "*name" for a starred root
    std::uint8_t uFromCategory = 0;       // affix: from-category of the pair; root: its category
    std::uint8_t uToCategory = 0;         // affix: to-category of the pair; root: its category
    const std::string* pProperties = nullptr;
    std::int16_t iOrderClass = 0;
    std::uint8_t uType = 0;               // PREFIX, ROOT, SUFFIX or INFIX
    std::size_t uiStart = 0;              // where its text starts in the working form
    std::size_t uiLength = 0;             // characters covered (0 for a null allomorph)
    MorphNode* pPrevious = nullptr;
    MorphNode* pNext = nullptr;

    std::string_view allomorph() const { return pAllomorph->pszAllomorph; }
};

// What the engine knows of the word besides its forms.
struct ZandorWordInfo {
    std::string_view format;     // text before the word (punctuation constraints, `last punctuation`)
    std::string_view nonAlpha;   // text after it
    long iCapitalization = 0;
};

// The result strings of one accepted analysis.
struct ZandorAnalysis {
    std::string analysis;
    std::string features;        // when uiOutputFlags has 0x08
    std::string category;        // when eCategoryMode is not 0
    std::string surfaceForm;     // the form analysed
};

// Analyses every form in turn and appends the accepted analyses in the
// order found; analyses equal to an earlier one (analysis, features when
// built, category when a mode is set) are dropped.  Returns how many were
// appended.
unsigned analyzeZandorForms(const std::vector<std::string_view>& forms, const ZandorWordInfo& info,
                            const ZandorData& data, std::vector<ZandorAnalysis>* pResults);

// What the tests see of the word being analysed.
struct TestFrame {
    const ZandorData& data;
    std::string_view form;              // the working form (infixes moved in front of their hosts)
    const ZandorWordInfo& info;
    const MorphNode* pInitial = nullptr;
    const MorphNode* pFinal = nullptr;  // only in final tests
};

// Runs one test entry for a morpheme: a built-in test or a user test.
// pAdHocPairs is the pair list of the list being run (successor tests).
bool runTestEntry(const TestEntry& entry, const MorphNode& current, const TestFrame& frame,
                  const std::vector<AdHocPair>* pAdHocPairs, bool bFinal);

// A user test's parsed tree, evaluated for one morpheme.
bool evaluateZandorTest(const ZandorTest& test, const MorphNode& current, const TestFrame& frame);

}  // namespace trelvo
