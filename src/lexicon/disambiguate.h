// Analysis files as a word source: LOAD ANALYSIS puts every analysis of
// every word into the lexicon; FILE DISAMBIGUATE parses an analysis file a
// sentence at a time, building each word's readings straight from its
// analyses, and keeps only the analyses some parse used.
#pragma once

#include <cstdio>

namespace trelvo {

struct AnalyzedWord;
struct TextControl;
struct TrelSettings;
struct SentenceResult;

// Reads the analysis file into the settings' lexicon store (made when
// missing): one entry per analysis that has a category, with the gloss the
// analysis gives.  Entries equal to one already held are dropped and not
// counted.  Prints "Loaded %lu words into the lexicon.\n"; switches gloss
// display on at the first analysis with a category (a repeat included).
// Returns true when at least one entry was added; false (after error 109)
// when the file cannot be opened.
bool loadAnalysisFile(const char* pszFileName, const TextControl* pTextControl,
                      TrelSettings& settings);

// The gloss an analysis gives, as a new text (freeMemory): for
// "prefixes < CAT root > suffixes" the root followed by the suffixes; an
// analysis without a root bracket gives itself.
char* glossFromAnalysis(const char* pszAnalysis);

// Parses one sentence of analysed words (an array ended by null) and drops
// from each word the analyses that no parse used (all are kept when there is
// no parse), then writes the words to pOutput (a file, the console stream, or
// null for none), with the parses and their features when bWriteParses.
// pszOutputName names pOutput for the write-error report: the file is deleted
// after a write error only when it is a regular file.  Returns the number of
// parses.  Each call advances the run's sentence number.  With pResult, the
// sentence (its words joined by blanks), words, status, edges, trees and
// structures are filled in (parser/results.h); a sentence stopped at a
// corpus run's sentence limit keeps every analysis and is reported by the
// caller.
int disambiguateSentence(AnalyzedWord** ppWords, FILE* pOutput, const char* pszOutputName,
                         bool bVerbose, bool bWriteParses, const TextControl* pTextControl,
                         TrelSettings& settings, SentenceResult* pResult = nullptr);

// The number of the last sentence disambiguated in this run (0 before the
// first), and its setting (a worker process of a corpus run takes up the
// numbering where its sentence stands).
unsigned getDisambiguateSentenceNumber();
void setDisambiguateSentenceNumber(unsigned uiNumber);

}  // namespace trelvo
