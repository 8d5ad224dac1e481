// The words of one sentence as the chart parser receives them: one TrelWord
// per chart position, each with its category readings.  The sentence reader
// and FILE DISAMBIGUATE build these lists; the two-level word grammar builds
// them from morphemes.  The parser only reads them (it sets nothing but
// TrelWordCategory::bUsed through the caller's marking pass) and keeps a
// pointer to the reading in every lexical edge, so the words must outlive the
// parses that are shown from them.
#pragma once

namespace trelvo {

struct TrelFeature;

// One category reading of a chart word with its feature structure.
struct TrelWordCategory {
    const char* pszCategory = nullptr;   // category name (interned)
    TrelFeature* pFeature = nullptr;     // the reading's features, or none
    bool bUsed = false;                  // some parse uses this reading
    unsigned uiNumber = 0;               // the reading's number within its word (from 1)
    TrelWordCategory* pNext = nullptr;   // next reading of the same word
};

// One word (chart position) of a sentence; a multi-word form is one word.
struct TrelWord {
    int iIndex = 0;                          // position in the sentence, 0 first
    const char* pszText = nullptr;           // the word's form as entered in the chart
    TrelWordCategory* pCategories = nullptr; // its readings, in order
    TrelWord* pNext = nullptr;               // next word of the sentence
};

}  // namespace trelvo
