// Analysis files: the word records a morphological analyzer writes, one per
// word of a text, with the word's ambiguous analyses.  LOAD ANALYSIS turns
// them into lexicon entries and FILE DISAMBIGUATE reads them a sentence at a
// time and writes them back with fewer analyses.
//
// Record layout: field lines "\a ", "\d ", "\cat ", "\p ", "\fd ", "\u ",
// "\s ", "\w ", "\f ", "\c ", "\n " (marker and one blank, then the text);
// the record ends at an empty line once its "\a" line has been read.  A line
// that is exactly "\n" means an empty nonalphabetic field; a line beginning
// with a tab continues the preceding "\f" or "\n" field.  An ambiguous field
// is written d N d alt1 d alt2 d ... with d the ambiguity marker.
//
// Ownership: an AnalyzedWord owns all its texts and its analyses;
// freeAnalyzedWord releases everything.  Words and analyses are made with
// new, their texts (and the form array) with allocMemory.
#pragma once

#include <cstdio>
#include <optional>
#include <string>

namespace trelvo {

struct TextControl;

// One analysis of a word: the i-th alternative of each ambiguous field.
struct WordAnalysis {
    char* pszAnalysis = nullptr;        // the "\a" alternative
    char* pszDecomposition = nullptr;   // the "\d" alternative, or none
    char* pszCategory = nullptr;        // the "\cat" alternative, or none
    char* pszProperties = nullptr;      // the "\p" alternative, or none
    char* pszFeatures = nullptr;        // the "\fd" alternative, or none
    char* pszUnderlyingForm = nullptr;  // the "\u" alternative, or none
    char* pszSurfaceForm = nullptr;     // the "\s" alternative, or none
    WordAnalysis* pNext = nullptr;      // next analysis
};

// Bits of AnalyzedWord::uiFieldsPresent: which optional fields the record had.
enum : unsigned {
    ANALYSIS_FIELD_DECOMPOSITION = 1,
    ANALYSIS_FIELD_CATEGORY = 2,
    ANALYSIS_FIELD_PROPERTIES = 4,
    ANALYSIS_FIELD_FEATURES = 8,
    ANALYSIS_FIELD_UNDERLYING = 16,
    ANALYSIS_FIELD_WORD = 32,
    // The surface forms are written back too, so that disambiguating a file
    // loses none of its fields.
    ANALYSIS_FIELD_SURFACE = 64,
};

// One word of an analysis file, or a sentence word the analyzer looks up.
struct AnalyzedWord {
    char* pszFormat = nullptr;      // format marks before the word (escapes resolved), or none
    char* pszWord = nullptr;        // the word as it stood in the text, or none
    char** ppszForms = nullptr;     // case-folded forms, ended by a null entry, or none
    char* pszNonAlpha = nullptr;    // text after the word (escapes resolved), or none
    long iCapitalization = 0;       // the "\c" value
    unsigned uiFieldsPresent = 0;   // ANALYSIS_FIELD_* bits
    // The analyses, held in the reverse of their order in the file, so that
    // writing a word back reverses them once more.
    WordAnalysis* pAnalyses = nullptr;
};

// The eleven raw fields of one record, as read (continuations appended,
// escapes not yet resolved).  Index by AnalysisRawField.
enum AnalysisRawField : unsigned {
    RAW_ANALYSIS, RAW_DECOMPOSITION, RAW_CATEGORY, RAW_PROPERTIES, RAW_FEATURES,
    RAW_UNDERLYING, RAW_SURFACE, RAW_WORD, RAW_FORMAT, RAW_CAPITALIZATION, RAW_NONALPHA,
    RAW_FIELD_COUNT
};
struct AnalysisRecord {
    std::optional<std::string> aFields[RAW_FIELD_COUNT];
};

// Reads the next record; nullopt at the end of the file (a record without an
// "\a" line that runs into the end of the file is discarded).
std::optional<AnalysisRecord> readAnalysisRecord(FILE* pInput);

// Reads the next record and builds its word; null at the end of the file.
// pTextControl supplies the ambiguity marker ("%" when null).
AnalyzedWord* readAnalyzedWord(FILE* pInput, const TextControl* pTextControl);

// Reader state for one analysis file read a sentence at a time.  The words
// of the last sentence returned are owned here and released by the next call
// (or by the destructor).
struct AnalysisSentenceReader {
    FILE* pFile = nullptr;              // not owned
    const char* pszFileName = nullptr;  // for the missing-word warning; not owned
    unsigned uiSentence = 0;            // sentences read from this file so far
    AnalyzedWord** ppWords = nullptr;   // the last sentence, ended by a null entry
    unsigned uiCapacity = 0;            // entries allocated in ppWords

    AnalysisSentenceReader(FILE* pFileIn, const char* pszName) : pFile(pFileIn), pszFileName(pszName) {}
    ~AnalysisSentenceReader();
    AnalysisSentenceReader(const AnalysisSentenceReader&) = delete;
    AnalysisSentenceReader& operator=(const AnalysisSentenceReader&) = delete;
};

// Reads the next sentence: words up to and including the first whose
// nonalphabetic text holds one of pszFinalChars, or up to a record with no
// word, analyses or forms (that record is dropped), or to the end of the
// file.  Returns the word array, ended by null, valid until the next call;
// null when the file has no more words.  A word without word text or forms
// draws a warning (also written to pLogFile when given).
AnalyzedWord** readAnalysisSentence(AnalysisSentenceReader* pReader, const char* pszFinalChars,
                                    const TextControl* pTextControl, FILE* pLogFile);

// Writes one word record.  pTextControl supplies the ambiguity marker ("%"
// when null).  After writing, a write error on pOutput ends the program; the
// output file pszFileName (when given and a regular file) is deleted first.
void writeAnalyzedWord(FILE* pOutput, const char* pszFileName, const AnalyzedWord* pWord,
                       const TextControl* pTextControl);

// The name to give the write-error report, which deletes that file: the
// name itself for a regular file, none for a device, pipe or memory stream
// (a full /dev/full is reported but never removed).
const char* deletableOutputName(FILE* pOutput, const char* pszFileName);

// Escape handling of the "\f" and "\n" fields, exposed for the tests.
std::string resolveAnalysisEscapes(const std::string& raw);
void writeEscapedAnalysisText(FILE* pOutput, const char* pszText);

void freeWordAnalyses(WordAnalysis* pList);
void freeAnalyzedWord(AnalyzedWord* pWord);

// Number of analyses in a list.
unsigned countWordAnalyses(const WordAnalysis* pList);

// The text control used for every analysis file: always in its default state
// (only its ambiguity marker matters here).
const TextControl& analysisTextControl();

}  // namespace trelvo
