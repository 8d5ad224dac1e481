// The text control record: how the words of a language are written (case
// pairs, word-formation strings, orthography changes) and the few special
// characters of analysis files.  Two instances exist for a run: the
// analyzer's, filled from a text input control file, and the one used to read
// and write analysis files, which always stays in its default state.
//
// The record is a plain struct whose default member initializers are the
// defaults; a default-constructed record owns nothing, so it needs no
// destructor.  A filled record owns its lists and texts and is emptied by
// resetTextControl.
#pragma once

namespace trelvo {

struct StringList;
struct OrthoChange;

// One entry of a case table: a lower-case (or upper-case) string with the
// strings of the other case it pairs with, in the order declared.  Entries
// are made with new, their string with allocMemory (freeCaseEntries).
struct CaseEntry {
    char* pszString = nullptr;          // the string, one or more characters (owned)
    StringList* pEquivalents = nullptr; // strings of the other case (owned)
    CaseEntry* pNext = nullptr;         // next entry; lists run longest string first
};

// Defaults of the special characters and the case-folding limit.
inline constexpr char cDefaultFormatMarker_g = '\\';
inline constexpr char cDefaultAmbiguityMarker_g = '%';
inline constexpr char cDefaultDecompositionSeparator_g = '-';
inline constexpr char cDefaultBarChar_g = '|';
inline constexpr int iDefaultMaxDecap_g = 500;

struct TextControl {
    char* pszFileName = nullptr;          // the file it was loaded from (owned), or none
    CaseEntry* pLowercase = nullptr;      // lower-case strings with their upper-case equivalents
    CaseEntry* pUppercase = nullptr;      // upper-case strings with their lower-case equivalents
    StringList* pCaseless = nullptr;      // word-formation strings without case
    OrthoChange* pChanges = nullptr;      // changes applied to every case-folded form, in order
    StringList* pIncludeMarkers = nullptr;  // format markers whose text is read
    StringList* pExcludeMarkers = nullptr;  // format markers whose text is skipped
    char cFormatMarker = cDefaultFormatMarker_g;
    char cAmbiguityMarker = cDefaultAmbiguityMarker_g;  // delimiter of ambiguous analysis fields
    char cDecompositionSeparator = cDefaultDecompositionSeparator_g;
    char cBarChar = cDefaultBarChar_g;
    char* pszBarCodes = nullptr;          // characters that may follow the bar character (owned)
    bool bInsideCapitals = true;          // record capitals inside a word
    bool bCapitalization = true;          // case-fold words at all
    int iMaxDecap = iDefaultMaxDecap_g;   // most case-folded forms kept for one word
};

// Releases a case table list with its strings and equivalents.
void freeCaseEntries(CaseEntry* pList);

// Releases everything the record owns and restores every default.
void resetTextControl(TextControl* pTextControl);

// Releases a list of orthography changes (textin/ortho_change.h).
void freeChanges(OrthoChange* pList);

}  // namespace trelvo
