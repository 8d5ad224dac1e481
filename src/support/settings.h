// The parser settings record: the switches that steer grammar reading,
// parsing and display, and the loaded grammar and lexicon.  It sits at the
// bottom of the dependency chain because the grammar reader, the parser, the
// displays and the sentence commands all read it; the grammar and the lexicon
// are only forward-declared here.  The shell owns the record for the sentence
// grammar; the two-level word grammar has one of its own.
#pragma once

#include <cstdint>
#include <cstdio>

namespace trelvo {

struct TrelGrammar;
struct LexiconStore;

// Bits of TrelSettings::uFeatureDisplay.
enum : unsigned char {
    TREL_FEAT_DISPLAY_ON = 1,
    TREL_FEAT_DISPLAY_FLAT = 2,  // clear: full
    TREL_FEAT_DISPLAY_ALL = 4,   // clear: top node only
    TREL_FEAT_DISPLAY_TRIM = 8,  // trim empty features
};

// Values of TrelSettings::eTreeDisplay.
enum : unsigned char {
    TREL_TREE_OFF = 0,
    TREL_TREE_FLAT = 1,
    TREL_TREE_FULL = 2,
    TREL_TREE_INDENTED = 3,
};

// Built-in marker texts; a marker either points at one of these or at a copy
// owned by the record (released when the marker changes).
inline constexpr const char szDefaultRecordMarker_g[] = "\\w";
inline constexpr const char szDefaultWordMarker_g[] = "\\w";
inline constexpr const char szDefaultGlossMarker_g[] = "\\g";
inline constexpr const char szDefaultCategoryMarker_g[] = "\\c";
inline constexpr const char szDefaultFeatureMarker_g[] = "\\f";

struct TrelSettings {
    bool bFailures = false;                  // SET FAILURES
    bool bUnification = true;                // SET UNIFICATION
    unsigned char eTreeDisplay = TREL_TREE_FULL;  // SET TREE
    bool bGloss = true;                      // SET GLOSS
    bool bGlossesPresent = false;            // a loaded lexicon has glosses
    unsigned char uFeatureDisplay = TREL_FEAT_DISPLAY_ON | TREL_FEAT_DISPLAY_TRIM;  // 9
    bool bCheckCycles = true;                // SET CHECK-CYCLES
    bool bTopDownFilter = true;              // SET TOP-DOWN-FILTER
    std::int16_t iMaxAmbiguities = 10;       // SET AMBIGUITIES
    std::int16_t iDebugLevel = 0;            // from the -/ option
    char cComment = ';';                     // SET COMMENT; 0 = none
    bool bQuiet = false;                     // quiet flag for numbered messages
    bool bShowWarnings = true;               // copy of SET WARNINGS
    FILE* pLogFile = nullptr;                // copy of the log file (not owned)
    char* pszGrammarFile = nullptr;          // file the grammar came from (owned)
    TrelGrammar* pGrammar = nullptr;         // the loaded grammar
    const char* pszRecordMarker = szDefaultRecordMarker_g;    // SET MARKER RECORD
    const char* pszWordMarker = szDefaultWordMarker_g;        // SET MARKER WORD
    const char* pszGlossMarker = szDefaultGlossMarker_g;      // SET MARKER GLOSS
    const char* pszCategoryMarker = szDefaultCategoryMarker_g;  // SET MARKER CATEGORY
    const char* pszFeatureMarker = szDefaultFeatureMarker_g;  // SET MARKER FEATURES
    LexiconStore* pLexicon = nullptr;        // a word source is loaded when set
    int iDisplayCounter = 0;                 // used by the parse display
    int iParseCount = 0;
};

}  // namespace trelvo
