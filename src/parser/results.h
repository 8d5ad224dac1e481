// The results model of a corpus run: one record per sentence (where it came
// from, its words, how it ended, what it cost, and each parse's tree and top
// feature structure), and its JSON form, one line per sentence.  The FILE
// commands fill it while a sentence's chart is still alive; writers of
// reports read it afterwards.
#pragma once

#include <string>
#include <vector>

namespace trelvo {

struct TrelEdge;
struct TrelEdgeList;
struct TrelFeature;
struct TrelSettings;
struct TrelWord;

// How one sentence ended.
enum SentenceStatus : int {
    SENTENCE_PARSED,        // the normal parse found at least one parse
    SENTENCE_NO_PARSE,      // it found none (whatever the failure retries showed)
    SENTENCE_UNKNOWN_WORD,  // a word is not in the lexicon: not parsed
    SENTENCE_LIMIT,         // stopped at a per-sentence limit: not parsed
    SENTENCE_INTERRUPTED,   // Ctrl-C while it was parsed
    SENTENCE_WORKER_DIED,   // the worker process parsing it ended
};

// The name written in the results file ("parsed", "no-parse", ...).
const char* sentenceStatusName(SentenceStatus eStatus);
// The name of a chart limit (TREL_LIMIT_EDGES "edges", TREL_LIMIT_SECONDS
// "seconds"), or "" for none.
const char* sentenceLimitName(int eLimit);

struct SentenceResult {
    std::string pszFile;            // input file as named in the command; "" at the prompt
    unsigned uiNumber = 0;          // 1-based: within the file, or among prompt sentences
    std::string pszSentence;        // the sentence as parsed
    bool bSentenceKnown = true;     // false only for a record of a sentence no one read back
    std::vector<std::string> aWords;         // chart words (a multi-word form is one)
    std::vector<std::string> aUnknownWords;  // words not in the lexicon, in order
    int iParses = 0;                // parses of the normal parse
    SentenceStatus eStatus = SENTENCE_NO_PARSE;
    int eLimit = 0;                 // TREL_LIMIT_* for SENTENCE_LIMIT
    double dMilliseconds = 0;       // wall time of the sentence
    unsigned long ulEdges = 0;      // edges entered in the chart by the normal parse
    std::vector<std::string> aTrees;     // per parse shown: bracketed tree
    std::vector<std::string> aFeatures;  // per parse shown: JSON of the top structure
    bool bRecordParses = true;      // false: no record is written, so trees and structures are not made
};

// The chart words of a sentence as the record's words.
void collectSentenceWords(const TrelWord* pWords, SentenceResult& result);

// Trees and top structures of the parses, at most the settings' ambiguity
// limit of them (as many as the display prints).
void collectParseResults(TrelEdgeList* pParses, const TrelSettings& settings, SentenceResult& result);

// "(S (NP (Det the) (N dog)) (VP (V barks)))": categories and words.
std::string formatBracketedTree(const TrelEdge* pRoot);

// A structure as JSON: complex nodes as objects in label order, atoms as
// strings, a default atom as {"$default": atom}, an empty value as null, a
// failure as {"$failure": text}.  A node reached more than once is written
// whole at its first place with "$id": n added (an atom or empty node as
// {"$id": n, "$value": v}) and as {"$ref": n} at every later one.
std::string formatFeatureJson(TrelFeature* pFeature);

// The record as one JSON object without its closing brace, so that a gold
// comparison can be added before it is closed with "}\n".
std::string formatResultRecordBody(const SentenceResult& result);

}  // namespace trelvo
