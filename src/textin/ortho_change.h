// Orthography changes: rewrite a string wherever it occurs in a word,
// optionally only where a string environment constraint holds around it.
//
// Syntax of a change definition:
//     "match" "replacement" / left _ right / ... // comment
// (any character can stand for the quote).  An environment is
//     / left _ right     or     / left ~_ right   (negated)
// with items "#" (word boundary), literals, "[class]", "~item" (negated),
// "(item)" (optional) and "..." (any characters between this item and the
// next one towards "_").
//
// Ownership: a change list owns its texts, environments and items; string
// class items point into the class list the change was parsed with, which
// must outlive the change.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace trelvo {

struct StringClass;

// StringEnvItem::uFlags bits.
inline constexpr unsigned ENV_NOT = 1;       // written "~"
inline constexpr unsigned ENV_CLASS = 2;     // a string class in brackets (pClass)
inline constexpr unsigned ENV_ELLIPSIS = 4;  // any characters may stand between this item
                                             // and the item nearer to the change position
inline constexpr unsigned ENV_OPTIONAL = 8;  // written in parentheses

struct StringEnvItem {
    unsigned uFlags = 0;
    char* pszText = nullptr;          // the literal (owned); null for "#" and for classes
    std::size_t uiTextLength = 0;     // its length
    StringClass* pClass = nullptr;    // the class when ENV_CLASS (not owned)
    StringEnvItem* pNext = nullptr;   // next item outwards from the change position
};

struct StringEnvironment {
    bool bNegated = false;            // "~_": satisfied where the contexts do not match
    StringEnvItem* pLeft = nullptr;   // left context, nearest item first (right to left as written)
    StringEnvItem* pRight = nullptr;  // right context, nearest item first (left to right as written)
    StringEnvironment* pNext = nullptr;  // next alternative
};

struct OrthoChange {
    char* pszMatch = nullptr;         // the string to replace (owned); empty: an insertion
    char* pszReplacement = nullptr;   // what replaces it (owned); may be empty
    StringEnvironment* pEnvironments = nullptr;  // alternatives; null: everywhere
    char* pszComment = nullptr;       // text after " // " (owned), or null
    OrthoChange* pNext = nullptr;     // next change; a list is applied in its order
};

// Longest text a literal of an environment keeps; the rest of the run is read
// and dropped.
inline constexpr std::size_t uiMaxEnvLiteral_g = 50;

// A change never lengthens a text past this many characters: from there on it
// copies its input unchanged (reported by applyChanges).  Without a bound a
// few insertion changes would double a word again and again.
inline constexpr std::size_t uiMaxChangedLength_g = 4096;

// Parses one change definition; null after a message ("CHANGE: ...") when
// the definition or its environments are faulty.
OrthoChange* parseChange(const char* pszDefinition, const StringClass* pClasses);

// Parses an environment text ("/ ... / ..."); null when none could be read.
// A fault ends the reading: the environments read before it are kept, and
// the message and the text marked "<<ERROR DETECTED HERE>>" are reported.
StringEnvironment* parseEnvironments(const char* pszText, const StringClass* pClasses);

// True when at least one environment holds for the left text (everything
// before the change position) and the right text (everything after it).
// A null list holds everywhere.
bool environmentSatisfied(std::string_view sLeft, std::string_view sRight,
                          const StringEnvironment* pEnvironments);

// The text after every change of the list, in order, as a new text owned by
// the caller (freeMemory).  With no list, a copy.  Null text gives null.
char* applyChanges(const char* pszText, const OrthoChange* pList);

// The same into a string.  Returns false when the length bound stopped a
// change (nothing is reported; applyChanges reports it).
bool applyChangesTo(std::string_view sText, const OrthoChange* pList, std::string& sResult);

// Reports that the length bound stopped the changes of a word.
void reportChangedLengthBound(std::string_view sWord);

void freeEnvironments(StringEnvironment* pList);
void freeChanges(OrthoChange* pList);

}  // namespace trelvo
