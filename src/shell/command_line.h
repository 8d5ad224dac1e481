// The command language shared by every handler: keyword tables and their
// matcher (one matcher serves dispatch, the "?" listing and HELP), the shared
// tokenizer over the current command line, and the helpers for file names
// given in commands.
#pragma once

#include <cstddef>
#include <iterator>
#include <span>

#include "support/textfile.h"  // resolveIncludedPath, baseNameOf

namespace trelvo {

struct Session;

// ---------------------------------------------------------------------------
// Keyword tables
// ---------------------------------------------------------------------------

// Row flags.
enum : unsigned {
    KEYWORD_HIDDEN = 1,    // matched, but not shown by the "?" listing
    KEYWORD_DISABLED = 2,  // neither matched nor shown
};

// One row of a keyword table.  The same meaning has the same code in every
// table ("lexicon" is KEY_LEXICON in LOAD, SAVE and SHOW alike).
struct KeywordEntry {
    const char* pszKeyword;  // lower case
    int iCode;               // a KeywordCode
    unsigned uiFlags;        // KEYWORD_HIDDEN, KEYWORD_DISABLED
};

using KeywordTable = std::span<const KeywordEntry>;

// Meanings of keywords, shared by all tables.  All are positive, so they never
// collide with the negative results of lookupKeyword.
enum KeywordCode : int {
    // commands
    KEY_CD = 1, KEY_CLEAR, KEY_CLOSE, KEY_DIRECTORY, KEY_EDIT, KEY_EXIT, KEY_FILE,
    KEY_HELP, KEY_LOAD, KEY_LOG, KEY_PARSE, KEY_QUIT, KEY_SAVE, KEY_SET, KEY_SHOW,
    KEY_STATUS, KEY_SYSTEM, KEY_TAKE,
    // FILE
    KEY_DISAMBIGUATE,
    // LOAD, LOAD MAVIK, LOAD ZANDOR, SAVE, SHOW
    KEY_ANALYSIS, KEY_ZANDOR, KEY_GRAMMAR, KEY_LEXICON, KEY_MAVIK, KEY_RULES,
    KEY_CONTROL, KEY_DICTIONARY, KEY_TEXT_CONTROL,
    // SET
    KEY_AMBIGUITIES, KEY_ZANDOR_DICTIONARY, KEY_CHECK_CYCLES, KEY_COMMENT,
    KEY_FAILURES, KEY_FEATURES, KEY_GLOSS, KEY_MARKER, KEY_TIMING,
    KEY_TOP_DOWN_FILTER, KEY_TREE, KEY_TRIM_EMPTY_FEATURES, KEY_UNIFICATION,
    KEY_VERBOSE, KEY_WARNINGS, KEY_WRITE_ZANDOR_PARSES,
    // SET FEATURES, SET TREE, on/off
    KEY_ALL, KEY_FLAT, KEY_FULL, KEY_OFF, KEY_ON, KEY_TOP, KEY_INDENTED,
    // SET MARKER (features and gloss reuse KEY_FEATURES and KEY_GLOSS)
    KEY_CATEGORY, KEY_RECORD, KEY_WORD,
    // SET ZANDOR-DICTIONARY
    KEY_SPLIT, KEY_UNIFIED,
};

// Results of lookupKeyword other than a row's code.
enum KeywordResult : int {
    KEYWORD_LISTED = -1,     // the word held "?": the listing was shown
    KEYWORD_NOT_FOUND = -2,
    KEYWORD_AMBIGUOUS = -3,
    KEYWORD_NO_WORD = -4,    // absent or empty word
};

// The tables.  The order of the rows is part of the language: ambiguity is
// only detected between neighbouring rows, so an exact short keyword must come
// right before the longer ones it begins.
inline constexpr KeywordEntry aCommandTable_g[] = {
    {"cd", KEY_CD, 0},
    {"clear", KEY_CLEAR, 0},
    {"close", KEY_CLOSE, 0},
    {"directory", KEY_DIRECTORY, 0},
    {"edit", KEY_EDIT, 0},
    {"exit", KEY_EXIT, 0},
    {"file", KEY_FILE, 0},
    {"help", KEY_HELP, 0},
    {"l", KEY_LOAD, KEYWORD_HIDDEN},
    {"ls", KEY_DIRECTORY, KEYWORD_HIDDEN},
    {"load", KEY_LOAD, 0},
    {"log", KEY_LOG, 0},
    {"parse", KEY_PARSE, 0},
    {"quit", KEY_QUIT, 0},
    {"save", KEY_SAVE, 0},
    {"set", KEY_SET, 0},
    {"show", KEY_SHOW, 0},
    {"status", KEY_STATUS, 0},
    {"system", KEY_SYSTEM, 0},
    {"take", KEY_TAKE, 0},
};
static_assert(std::size(aCommandTable_g) == 20);

inline constexpr KeywordEntry aFileTable_g[] = {
    {"disambiguate", KEY_DISAMBIGUATE, 0},
    {"parse", KEY_PARSE, 0},
};

inline constexpr KeywordEntry aLoadTable_g[] = {
    {"a", KEY_ANALYSIS, KEYWORD_HIDDEN},
    {"zandor", KEY_ZANDOR, 0},
    {"analysis", KEY_ANALYSIS, 0},
    {"grammar", KEY_GRAMMAR, 0},
    {"lexicon", KEY_LEXICON, 0},
    {"mavik", KEY_MAVIK, 0},
    {"xmavik", KEY_MAVIK, KEYWORD_HIDDEN},
};
static_assert(std::size(aLoadTable_g) == 7);

inline constexpr KeywordEntry aLoadMavikTable_g[] = {
    {"grammar", KEY_GRAMMAR, 0},
    {"lexicon", KEY_LEXICON, 0},
    {"rules", KEY_RULES, 0},
};

inline constexpr KeywordEntry aLoadZandorTable_g[] = {
    {"control", KEY_CONTROL, 0},
    {"dictionary", KEY_DICTIONARY, 0},
    {"text-control", KEY_TEXT_CONTROL, 0},
};

inline constexpr KeywordEntry aSetTable_g[] = {
    {"ambiguities", KEY_AMBIGUITIES, 0},
    {"zandor-dictionary", KEY_ZANDOR_DICTIONARY, 0},
    {"check-cycles", KEY_CHECK_CYCLES, 0},
    {"comment", KEY_COMMENT, 0},
    {"failures", KEY_FAILURES, 0},
    {"features", KEY_FEATURES, 0},
    {"gloss", KEY_GLOSS, 0},
    {"marker", KEY_MARKER, 0},
    {"timing", KEY_TIMING, 0},
    {"top-down-filter", KEY_TOP_DOWN_FILTER, 0},
    {"tree", KEY_TREE, 0},
    {"trim-empty-features", KEY_TRIM_EMPTY_FEATURES, 0},
    {"unification", KEY_UNIFICATION, 0},
    {"verbose", KEY_VERBOSE, 0},
    {"warnings", KEY_WARNINGS, 0},
    {"write-zandor-parses", KEY_WRITE_ZANDOR_PARSES, 0},
};
static_assert(std::size(aSetTable_g) == 16);

inline constexpr KeywordEntry aSaveTable_g[] = {
    {"lexicon", KEY_LEXICON, 0},
    {"status", KEY_STATUS, 0},
};

inline constexpr KeywordEntry aShowTable_g[] = {
    {"lexicon", KEY_LEXICON, 0},
    {"status", KEY_STATUS, 0},
};

inline constexpr KeywordEntry aSetFeaturesTable_g[] = {
    {"all", KEY_ALL, 0},
    {"flat", KEY_FLAT, 0},
    {"full", KEY_FULL, 0},
    {"off", KEY_OFF, 0},
    {"on", KEY_ON, KEYWORD_HIDDEN},
    {"top", KEY_TOP, 0},
};

inline constexpr KeywordEntry aSetMarkerTable_g[] = {
    {"category", KEY_CATEGORY, 0},
    {"features", KEY_FEATURES, 0},
    {"gloss", KEY_GLOSS, 0},
    {"record", KEY_RECORD, 0},
    {"word", KEY_WORD, 0},
};

// "on" is a hidden synonym of "full".
inline constexpr KeywordEntry aSetTreeTable_g[] = {
    {"flat", KEY_FLAT, 0},
    {"full", KEY_FULL, 0},
    {"indented", KEY_INDENTED, 0},
    {"off", KEY_OFF, 0},
    {"on", KEY_FULL, KEYWORD_HIDDEN},
};

// Used by every on/off switch.
inline constexpr KeywordEntry aOnOffTable_g[] = {
    {"off", KEY_OFF, 0},
    {"on", KEY_ON, 0},
};

inline constexpr KeywordEntry aZandorDictionaryTable_g[] = {
    {"split", KEY_SPLIT, 0},
    {"unified", KEY_UNIFIED, 0},
};

// Matches pszWord (turned to lower case in place) against the table: exact
// match or unambiguous abbreviation, ambiguity judged against the next row
// only.  A word containing "?" anywhere prints the listing of the table's
// visible rows when pszLabel is not null ("Command" for the command table,
// "" for all others) and returns KEYWORD_LISTED; with a null label it returns
// KEYWORD_LISTED without printing.  Returns the row's code, or a KeywordResult.
int lookupKeyword(char* pszWord, KeywordTable table, const char* pszLabel);

// The "?" listing of a table: "<label>, one of the following:" (or "One of the
// following:" for an empty label), then the visible rows in four columns of 20
// characters, filled column by column.  Written to the console (stderr).
void showKeywordListing(KeywordTable table, const char* pszLabel);

// ---------------------------------------------------------------------------
// Tokenizer
// ---------------------------------------------------------------------------

// Separators used throughout the shell.
inline constexpr const char szWhiteSpace_g[] = " \t\n\v\f\r";

// The shared tokenizer.  With pszLine, starts on that line (which it modifies:
// a terminator is written after each word).  With separators, returns the next
// word or null at the end of the line.  With null separators, returns the whole
// remaining text unsplit (possibly empty, null when the line is used up) and
// ends the line.
char* getNextToken(char* pszLine, const char* pszSeparators);

// Convenience: the next white-space-separated word, or null.
inline char* getNextWord() { return getNextToken(nullptr, szWhiteSpace_g); }

// When pszWord is exactly "?", prints pszUsage and a newline and returns true.
bool showUsageIfAsked(const char* pszWord, const char* pszUsage);

// ---------------------------------------------------------------------------
// File names in commands
// ---------------------------------------------------------------------------

// With a name: a copy of it, with pszExtension (".xyz") appended when the part
// after its last separator ("/" or "\") has no period.  With no name: a copy of
// pszDefault, or null when that is null too.  Result owned by the caller
// (freeMemory).
char* addDefaultExtension(const char* pszName, const char* pszDefault,
                          const char* pszExtension);

// Resolves pszName against the innermost open command file of the session, or
// returns a plain copy when commands come from the keyboard.  Owned by the
// caller (freeMemory).
char* resolveCommandFileName(const Session& session, const char* pszName,
                             const char* pszExtension);

// The usual pattern after matching a command's keyword: reports errors 103,
// 105, 106 (with pszCommand, e.g. "LOAD"), or prints "Type HELP LOAD for more
// help" after a listing.  Returns true when iResult is a row's code, false
// when it was one of those results.
bool reportKeywordResult(const Session& session, int iResult, const char* pszWord,
                         const char* pszCommand);

// Reads the next word as one of the forms of pszCommand in the table: the
// row's code, or 0 when reportKeywordResult has dealt with the word.
int readCommandForm(const Session& session, KeywordTable table, const char* pszCommand);

}  // namespace trelvo
