// Category readings of chart words: the labels a reading's category, form
// and gloss go under, and the spreading of a word's structure alternatives
// over its readings.  The sentence lexicon and the two-level word grammar
// build their words' readings alike through these.
#pragma once

namespace trelvo {

struct TrelSettings;
struct TrelWord;
struct TrelWordCategory;
struct TrelFeatureDisjunction;

// The labels of a reading's category, form and gloss: the grammar's, or
// "cat", "lex" and "gloss" without a grammar or where it names none (as
// text; intern them to compare by identity).
const char* categoryLabel(const TrelSettings& settings);
const char* lexicalLabel(const TrelSettings& settings);
const char* glossLabel(const TrelSettings& settings);

// Appends a new reading of category pszCategory (interned here) to pWord.
TrelWordCategory* addWordCategory(const char* pszCategory, TrelWord* pWord);

// Spreads the alternatives over pReading and new readings inserted after it
// (warnings 513/514), finalizes defaults and drops repeated readings.
void storeReadingAlternatives(TrelFeatureDisjunction* pAlternatives, TrelWordCategory* pReading,
                              TrelSettings& settings);

}  // namespace trelvo
