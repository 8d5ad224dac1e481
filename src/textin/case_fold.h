// Word-formation characters, case, and the case folding of a word.
//
// A unit is what the classification steps over: at a position of a text,
// the longest case-table string that begins there (the tables run longest
// first), or one character.  Without a table entry the ASCII letters are
// the built-in defaults: a-z lower case, A-Z upper case, the lower-case form
// of a capital its small letter.  Bytes above 127 have no defaults.
//
// Every function takes a text position and a text control record, or null
// for the defaults alone.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace trelvo {

struct TextControl;

// Capitalization codes of caseFoldWord (other values: position bits).
inline constexpr long CAP_NONE = 0;       // no capitals, or case folding off
inline constexpr long CAP_INITIAL = 1;    // the first cased unit is a capital
inline constexpr long CAP_ALL = 2;        // two or more cased units, all capitals
// Unit k (counted from 0, cased or not) sets bit k + 2, for k up to this.
inline constexpr unsigned uiLastCapitalBitUnit_g = 28;
// Forms kept when the count of combinations is past every limit.
inline constexpr std::uint32_t uiTooManyForms_g = 500;

// Length of the first lower-case table string that begins the text; else 1
// for an ASCII small letter; else 0.
std::size_t lowercaseLength(std::string_view sText, const TextControl* pTextControl);
// The same with the upper-case table and the ASCII capitals.
std::size_t uppercaseLength(std::string_view sText, const TextControl* pTextControl);
// Length of the first caseless string that begins the text; else 0.
std::size_t caselessLength(std::string_view sText, const TextControl* pTextControl);
// With no record: 1 for an ASCII letter, else 0.  With a record: the
// lower-case length, else the upper-case length, else the caseless length.
std::size_t isWordFormation(std::string_view sText, const TextControl* pTextControl);

// The first lower-case equivalent of the upper-case unit at the text (for an
// ASCII capital without an entry, its small letter); null when the text does
// not begin with a capital.  Points into the record or into static storage.
const char* firstLowercaseOf(std::string_view sText, const TextControl* pTextControl);
// All lower-case equivalents of the upper-case unit at the text, in order.
// An entry for a single ASCII capital gets its small letter in front when it
// does not list it.  The views point into the record or static storage.
std::vector<std::string_view> lowercaseEquivalents(std::string_view sText,
                                                   const TextControl* pTextControl);

// Case-folds a word: its lower-case forms, each passed through the record's
// changes, in the order of their combination number (the first capital's
// equivalent varies fastest), and the capitalization code.
long caseFoldForms(std::string_view sWord, const TextControl* pTextControl,
                   std::vector<std::string>& forms);

// The same as an array of texts ended by null, as an analyzed word keeps its
// forms (*pppszForms, each text and the array from allocMemory).
long caseFoldWord(const char* pszWord, const TextControl* pTextControl, char*** pppszForms);

}  // namespace trelvo
