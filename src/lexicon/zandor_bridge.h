// Words from the morphological analyzer: a word the lexicon lacks is
// case-folded and analysed, and each analysis becomes a lexicon entry (gloss,
// category and feature text), so that the word is found directly the next
// time.
#pragma once

namespace trelvo {

struct AnalyzedWord;
struct LexiconEntry;
struct TrelSettings;
struct ZandorData;

// The analyzer that lookupWordByMorphology asks when the two-level word
// grammar is not loaded, or null.  The shell keeps it equal to its record.
void setZandorWordSource(ZandorData* pData);
ZandorData* getZandorWordSource();

// Whether the analyzer can supply words: its analysis data and its
// dictionaries are loaded.
bool isZandorWordSourceReady(const ZandorData* pData);

// Analyses every case-folded form of the word (ppszForms) and puts the
// analyses at the front of pAnalyses (found last first); the word's earlier
// analyses are released.  Returns the number added.
unsigned analyzeWord(AnalyzedWord* pWord, const ZandorData& data);

// Analyses the word, adds one lexicon entry per analysis and returns the
// first entry of the chain whose form is the word, or null.
LexiconEntry* lookupWordByZandor(const char* pszWord, ZandorData& data, TrelSettings& settings);

}  // namespace trelvo
