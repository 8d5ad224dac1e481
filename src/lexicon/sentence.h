// Sentence input: one line of text split into chart words, looked up in the
// lexicon (longest multi-word form first), parsed, and reported, with the
// retries under SET FAILURES.  Also the progress marks and statistics that
// FILE PARSE and FILE DISAMBIGUATE share.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

namespace trelvo {

struct TrelSettings;
struct TrelEdgeList;
struct LexiconEntry;
struct SentenceResult;

// The unknown-word function: given one word the lexicon lacks, may add
// entries for it to the lexicon and returns the first entry of the chain
// holding it (or null when the word stays unknown).
using UnknownWordFunction = LexiconEntry* (*)(const char* pszWord, TrelSettings& settings);

// The pool generation of one sentence: opened with the object and closed
// however the sentence ends, also when an interrupt unwinds from inside the
// parser (inner scratch generations are closed first so that the nesting
// stays sound).
class SentenceGeneration {
public:
    SentenceGeneration();
    ~SentenceGeneration();
    SentenceGeneration(const SentenceGeneration&) = delete;
    SentenceGeneration& operator=(const SentenceGeneration&) = delete;
};

// Parses one sentence.  pOutput is the console stream (stderr), an output
// file, or null (results reach only the log).  Returns the number of parses
// of the normal parse (0 when any word is unknown, or when only the failure
// retries found something).  With pResult, its words, unknown words,
// status, edges, trees and structures are filled in (parser/results.h).  A
// sentence stopped at a corpus run's sentence limit (parser/chart.h) writes
// nothing more and is not retried: the caller reports it.
int parseSentenceLine(const char* pszText, FILE* pOutput, UnknownWordFunction pfnUnknownWord,
                      TrelSettings& settings, SentenceResult* pResult = nullptr);

// What the console showed for one sentence, handed to a sentence observer
// after the display, for writers of other formats (the HTML page, tree
// files).  The edges are pooled: they are valid only during the call.
enum class SentenceShown {
    kParses,            // the parses of the normal parse
    kNotParsed,         // no parse was tried (an unknown word, a bound reached)
    kNoParse,           // no parse, and no retry (SET FAILURES off)
    kUnificationOff,    // the retries' parses: unification switched off
    kTopDownFilterOff,  // ... the top-down filter switched off
    kParseBush,         // ... the largest parse bush
};

struct SentenceOutcome {
    const char* pszText = "";          // the sentence as given
    int iParses = 0;                   // parses of the normal parse
    SentenceShown eShown = SentenceShown::kNoParse;
    TrelEdgeList* pShown = nullptr;    // the trees shown (parses or retry), or null
    std::vector<std::string> unknownWords;  // words the lexicon lacked, in order
    const SentenceResult* pResult = nullptr;  // the record the caller fills, if any
                                              // (parser/results.h): where the sentence came from
};

// Called once per sentence that parseSentenceLine reads, after its display
// (not when an interrupt ends the sentence).  One observer at a time; null
// removes it.
using SentenceObserver = void (*)(const SentenceOutcome& outcome, TrelSettings& settings, void* pContext);
void setSentenceObserver(SentenceObserver pfnObserver, void* pContext);

// The unknown-word function of PARSE and FILE PARSE.  The morphology bridges
// install themselves through setMorphologyLookup; without one the word stays
// unknown.
LexiconEntry* lookupWordByMorphology(const char* pszWord, TrelSettings& settings);
void setMorphologyLookup(UnknownWordFunction pfnLookup);

// FILE PARSE / FILE DISAMBIGUATE statistics for one run.
struct FileParseStatistics {
    unsigned uiSentences = 0;
    unsigned auiByParses[11] = {};  // 0..9 parses, and 10 or more
    unsigned long ulMarks = 0;      // progress marks printed
};

// One progress mark for a sentence with iParses parses; returns the new
// mark count.  Writes to pConsole.
unsigned long showProgress(int iParses, unsigned long ulCount, FILE* pConsole);

// Counts one sentence (and prints its progress mark unless bVerbose).
void countSentence(FileParseStatistics& stats, int iParses, bool bVerbose, FILE* pConsole);

// "File parsing statistics" block at the end of a run.
void showFileStatistics(const FileParseStatistics& stats, FILE* pConsole);

}  // namespace trelvo
