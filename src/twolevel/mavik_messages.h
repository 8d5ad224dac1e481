// Numbered messages of the two-level component: the rules file (200-257),
// the lexicon file (300-330) and the recognizer (800-803).  A few messages
// are shown as warnings on one path; those have their own warning entries
// with the same number and text.
#pragma once

#include "support/message.h"

namespace trelvo {
// --- rules file ---
inline constexpr MessageEntry kMavikRulesNotOpened200{1, 200, "Rules file could not be opened: %s"};
// The leading 1 marks an error and 0 a warning, as the pair for 201 shows. This text and the one
// in kMavikUnexpectedEndWarning201 are separate literals, so a change to one has to be made in the
// other as well.
inline constexpr MessageEntry kMavikUnexpectedEnd201{1, 201, "Unexpected end of rules file: %s"};
inline constexpr MessageEntry kMavikExpectedAlphabet202{1, 202, "Expected ALPHABET keyword"};
inline constexpr MessageEntry kMavikEmptyAlphabet203{1, 203, "Alphabet contains no members"};
// Characters are held as one-byte codes. The recognizer's pairSymbolText treats codes from 1 up
// to, but not including, NULL_CODE as the alphabet's range, so the alphabet cannot grow past that
// point without running into the reserved codes.
inline constexpr MessageEntry kMavikAlphabetFull204{1, 204, "Too many characters in the alphabet"};
inline constexpr MessageEntry kMavikRepeatedMember205{0, 205, "Character is already in the alphabet: %s"};
inline constexpr MessageEntry kMavikNoNullValue206{1, 206, "No value given for NULL keyword"};
// Takes a single character for %c, not a string as 205 does. Nothing converts the variadic
// arguments, so passing a char pointer here would be undefined behaviour. The same holds for 212,
// 217, 234, 238 and 245.
inline constexpr MessageEntry kMavikNullAlphabetic207{1, 207, "Value given for NULL symbol was already declared as alphabetic: %c"};
inline constexpr MessageEntry kMavikNullDefined208{1, 208, "The NULL symbol has already been defined"};
// Which message reports a clash depends on the keyword being read when it is found: a NULL value
// equal to the ANY symbol gives 209, while an ANY value equal to the NULL symbol gives 214.
inline constexpr MessageEntry kMavikNullIsAny209{1, 209, "Value given for NULL symbol was already declared for ANY"};
inline constexpr MessageEntry kMavikNullIsBoundary210{1, 210, "Value given for NULL symbol was already declared for BOUNDARY"};
inline constexpr MessageEntry kMavikNoAnyValue211{1, 211, "No value given for ANY keyword"};
inline constexpr MessageEntry kMavikAnyAlphabetic212{1, 212, "Value given for ANY symbol was already declared as alphabetic: %c"};
inline constexpr MessageEntry kMavikAnyDefined213{1, 213, "The ANY symbol has already been defined"};
inline constexpr MessageEntry kMavikAnyIsNull214{1, 214, "Value given for ANY symbol was already declared for NULL"};
inline constexpr MessageEntry kMavikAnyIsBoundary215{1, 215, "Value given for ANY symbol was already declared for BOUNDARY"};
inline constexpr MessageEntry kMavikNoBoundaryValue216{1, 216, "No value given for BOUNDARY keyword"};
inline constexpr MessageEntry kMavikBoundaryAlphabetic217{1, 217, "Value given for BOUNDARY symbol was already declared as alphabetic: %c"};
inline constexpr MessageEntry kMavikBoundaryDefined218{1, 218, "The BOUNDARY symbol has already been defined"};
inline constexpr MessageEntry kMavikBoundaryIsNull219{1, 219, "Value given for BOUNDARY symbol was already declared for NULL"};
inline constexpr MessageEntry kMavikBoundaryIsAny220{1, 220, "Value given for BOUNDARY symbol was already declared for ANY"};
inline constexpr MessageEntry kMavikNoSubsetName221{1, 221, "Subset name not given"};
inline constexpr MessageEntry kMavikSubsetNotUnique222{1, 222, "Subset name %s is not unique"};
inline constexpr MessageEntry kMavikEmptySubset223{1, 223, "Subset %s contains no members"};
// The subset name comes first and the offending character second. Both are strings, so swapping
// them would still print, but with a misleading text.
inline constexpr MessageEntry kMavikSubsetNonalphabetic224{1, 224, "Subset %s contains a nonalphabetic character: %s"};
inline constexpr MessageEntry kMavikSubsetRepeated225{0, 225, "Subset %s already contains %s"};
inline constexpr MessageEntry kMavikInvalidKeyword226{1, 226, "Invalid keyword: %s"};
inline constexpr MessageEntry kMavikNoAny227{0, 227, "ANY symbol not defined"};
inline constexpr MessageEntry kMavikNoNull228{0, 228, "NULL symbol not defined"};
// An error, while a missing ANY (227) or NULL (228) is only a warning.
inline constexpr MessageEntry kMavikNoBoundary229{1, 229, "BOUNDARY symbol not defined"};
inline constexpr MessageEntry kMavikNoClosingDelimiter230{0, 230, "Missing closing delimiter for the name of a rule: %s"};
inline constexpr MessageEntry kMavikInvalidRows231{1, 231, "Invalid number of rows: %s"};
inline constexpr MessageEntry kMavikInvalidColumns232{1, 232, "Invalid number of columns: %s"};
inline constexpr MessageEntry kMavikInvalidStateNumber233{1, 233, "Invalid state number: %s"};
inline constexpr MessageEntry kMavikExpectedFinal234{1, 234, "Expected final (:) or nonfinal (.) state indicator: %c"};
// The recognizer uses the next state without a range check: 0 blocks the move, and a state n
// selects pbFinal[n - 1] in allStatesFinal. With 5 states, an entry of 6 would therefore read past
// the fifth flag.
inline constexpr MessageEntry kMavikEntryOutOfRange235{1, 235, "State table entry out of range: %s"};
inline constexpr MessageEntry kMavikLexicalNotInAlphabet236{1, 236, "Lexical character not in alphabet: %s"};
inline constexpr MessageEntry kMavikSurfaceNotInAlphabet237{1, 237, "Surface character not in alphabet: %s"};
inline constexpr MessageEntry kMavikNonnumericEntry238{1, 238, "Nonnumeric character in state table: %c"};
// The recognizer steps the boundary only against itself, once before the walk and again when a
// path ends, by calling stepAutomata with BOUNDARY_CODE on both sides. Here the rule and column
// are ints, followed by two strings for the pair.
inline constexpr MessageEntry kMavikBoundaryPairedElse239{1, 239, "Rule number %d, column %d pairs a BOUNDARY symbol with something else: %s:%s"};
inline constexpr MessageEntry kMavikNoFeasiblePairs240{1, 240, "No feasible pairs for this set of rules"};
// Needs ten arguments in this order: rule number, rule name, the two sides of the pair, then for
// each of the two columns its number and its two sides. The three numbers are ints and the other
// seven are strings.
inline constexpr MessageEntry kMavikPairTwice241{0, 241, "RULE %d (\"%s\") - %s:%s specified by both columns %d (%s:%s) and %d (%s:%s)"};
// Only a warning, although such a gap matters later: when a rule has no column for a feasible
// pair, stepPair shows 801 and returns the rule's number, which blocks the move.
inline constexpr MessageEntry kMavikPairUncovered242{0, 242, "RULE %d (\"%s\") - %s:%s not specified by any column"};
inline constexpr MessageEntry kMavikTwoNulls243{1, 243, "Rule number %d, column %d pairs two NULL symbols: %s:%s"};
inline constexpr MessageEntry kMavikNoCommentValue244{0, 244, "No value given for COMMENT keyword"};
inline constexpr MessageEntry kMavikCommentAlphabetic245{1, 245, "Value given for COMMENT symbol was already declared as alphabetic: %c"};
inline constexpr MessageEntry kMavikCommentIsNull246{1, 246, "Value given for COMMENT symbol was already declared for NULL"};
inline constexpr MessageEntry kMavikCommentIsBoundary247{1, 247, "Value given for COMMENT symbol was already declared for BOUNDARY"};
inline constexpr MessageEntry kMavikCommentIsAny248{1, 248, "Value given for COMMENT symbol was already declared for ANY"};
inline constexpr MessageEntry kMavikInvalidTwolcKeyword249{1, 249, "Invalid keyword for twolc rules files: %s"};
inline constexpr MessageEntry kMavikTwolcSubsets250{1, 250, "SUBSETs not allowed in twolc rules file"};
inline constexpr MessageEntry kMavikNoOpeningDelimiter251{0, 251, "Missing opening delimiter for the name of a rule"};
inline constexpr MessageEntry kMavikNoRules252{1, 252, "No rules defined %s"};
// The column number is a string here, unlike the int that 239 and 257 take for a column, so a
// number must be passed as text.
inline constexpr MessageEntry kMavikInvalidAlignColumn253{1, 253, "Invalid column number %s in alignment for correspondence pair %s:%s"};
inline constexpr MessageEntry kMavikPairRepeated254{1, 254, "Pair occurs in alignment twice: %s:%s"};
inline constexpr MessageEntry kMavikTooFewColumns255{1, 255, "Too few columns in alignment for correspondence pair %s:%s"};
inline constexpr MessageEntry kMavikTooManyColumns256{1, 256, "Too many columns in alignment for correspondence pair %s:%s"};
inline constexpr MessageEntry kMavikColumnWithoutPairs257{1, 257, "RULE %d (\"%s\") - no feasible pairs specified for column %d"};
// Shown as warnings: a file ending without END, an ordinary-form file
// without concrete columns.
inline constexpr MessageEntry kMavikUnexpectedEndWarning201{0, 201, "Unexpected end of rules file: %s"};
// Two entries now carry number 240, so the number alone does not tell the severity. In
// aMavikMessages_g the error stands before its warning, and a search by number that stops at the
// first match gets the error.
inline constexpr MessageEntry kMavikNoFeasiblePairsWarning240{0, 240, "No feasible pairs for this set of rules"};

// --- lexicon file ---
inline constexpr MessageEntry kMavikLexiconNotOpened300{1, 300, "Lexicon file could not be opened: %s"};
inline constexpr MessageEntry kMavikNoLexiconData301{1, 301, "No data in lexicon file %s"};
inline constexpr MessageEntry kMavikNoAlternationName302{1, 302, "Missing alternation name"};
// In the walk, an entry that continues into an alternation without members starts no further
// sublexicon and completes no path, and it leaves bContinued unset, so it does not help to
// suppress insertions at that node.
inline constexpr MessageEntry kMavikEmptyAlternation303{0, 303, "Empty alternation definition: %s"};
inline constexpr MessageEntry kMavikAddingToAlternation304{0, 304, "Adding to existing alternation %s"};
inline constexpr MessageEntry kMavikNoSections305{1, 305, "No lexicon sections in lexicon file %s"};
inline constexpr MessageEntry kMavikNoLexiconName306{1, 306, "Missing lexicon name"};
// The recognizer knows two kinds of continuation. BOUNDARY_CONTINUATION lets a path end if all
// input is used, and other values index pAlternations directly, without a check, so an entry must
// have one or the other before it is walked.
inline constexpr MessageEntry kMavikExpectedContinuation308{1, 308, "Expected continuation class or BOUNDARY symbol for %s"};
inline constexpr MessageEntry kMavikInvalidContinuation309{0, 309, "Invalid continuation class %s for %s"};
inline constexpr MessageEntry kMavikExpectedGloss310{0, 310, "Expected gloss element for %s"};
// A warning, whereas its counterpart for input words, 800, is an error and makes wordToCodes
// return false.
inline constexpr MessageEntry kMavikFormNotInAlphabet312{0, 312, "Form contains character not in alphabet: %s (%s)"};
// Without an initial lexicon recognizeMavikWord returns null before it even converts the word, and
// shows no message of its own.
inline constexpr MessageEntry kMavikNoInitial313{1, 313, "INITIAL lexicon not found"};
inline constexpr MessageEntry kMavikNoIncludeName314{1, 314, "Missing INCLUDE filename"};
inline constexpr MessageEntry kMavikIncludeNotOpened315{1, 315, "Lexicon INCLUDE file could not be opened: %s"};
inline constexpr MessageEntry kMavikInvalidLexiconKeyword316{1, 316, "Invalid lexicon file keyword: %s"};
inline constexpr MessageEntry kMavikUnexpectedLexiconEnd317{1, 317, "Unexpected end of lexicon file"};
inline constexpr MessageEntry kMavikInvalidFieldCode318{1, 318, "Second argument in FIELDCODE line is not valid"};
inline constexpr MessageEntry kMavikMarkerUsed319{1, 319, "First argument name already used"};
inline constexpr MessageEntry kMavikDoubleFieldCode323{0, 323, "Ignore FIELDCODE /%s %s : no double gloss definition"};
inline constexpr MessageEntry kMavikExpectedLexicalItem324{0, 324, "Expected lexical item"};
inline constexpr MessageEntry kMavikNoFeatures325{0, 325, "No features"};
inline constexpr MessageEntry kMavikFeatureDefined326{0, 326, "Feature name %s already defined"};
inline constexpr MessageEntry kMavikFeatureNotFound327{0, 327, "Feature name %s not found"};
// If a lexicon were listed twice, the walk would enter it once per listing and could find the same
// paths again. The re-entry check would not stop this, since it compares only frames still on the
// stack and the first walk has ended by then.
inline constexpr MessageEntry kMavikLexiconInAlternation328{0, 328, "Lexicon %s already used in alternation %s"};
inline constexpr MessageEntry kMavikNoMapMavikFeatures330{1, 330, "The MapMavikFeatures lexical rule is not defined"};
// Shown as a warning for a record without a sublexicon name.
inline constexpr MessageEntry kMavikNoLexiconNameWarning306{0, 306, "Missing lexicon name"};

// --- recognizer ---
inline constexpr MessageEntry kMavikWordNotInAlphabet800{1, 800, "Form [ %s ] contains character not in alphabet: %s"};
// Rules are counted from 1, so index 0 prints as RULE 1, and the index is cast to int to match %d.
// A code beyond the alphabet prints as "?BAD?". The step then counts as blocked, so the walk drops
// that move and tries the next, and the message can appear repeatedly for one word.
inline constexpr MessageEntry kMavikRuleInvalid801{1, 801, "RULE %d is invalid - input %s:%s is not specified by any column"};
// Shown by enterRoot unless the language is quiet. Despite being an error it does not stop the
// recognition: the copied states and the pushed morpheme are dropped, and the walk goes on with
// the next alternation member or entry.
inline constexpr MessageEntry kMavikEmptySection803{1, 803, "Lexicon section %s is empty"};

// Every entry, sorted by number (the warning forms follow their errors).
inline constexpr const MessageEntry* aMavikMessages_g[] = {
    &kMavikRulesNotOpened200,
    &kMavikUnexpectedEnd201,
    &kMavikUnexpectedEndWarning201,
    &kMavikExpectedAlphabet202,
    &kMavikEmptyAlphabet203,
    &kMavikAlphabetFull204,
    &kMavikRepeatedMember205,
    &kMavikNoNullValue206,
    &kMavikNullAlphabetic207,
    &kMavikNullDefined208,
    &kMavikNullIsAny209,
    &kMavikNullIsBoundary210,
    &kMavikNoAnyValue211,
    &kMavikAnyAlphabetic212,
    &kMavikAnyDefined213,
    &kMavikAnyIsNull214,
    &kMavikAnyIsBoundary215,
    &kMavikNoBoundaryValue216,
    &kMavikBoundaryAlphabetic217,
    &kMavikBoundaryDefined218,
    &kMavikBoundaryIsNull219,
    &kMavikBoundaryIsAny220,
    &kMavikNoSubsetName221,
    &kMavikSubsetNotUnique222,
    &kMavikEmptySubset223,
    &kMavikSubsetNonalphabetic224,
    &kMavikSubsetRepeated225,
    &kMavikInvalidKeyword226,
    &kMavikNoAny227,
    &kMavikNoNull228,
    &kMavikNoBoundary229,
    &kMavikNoClosingDelimiter230,
    &kMavikInvalidRows231,
    &kMavikInvalidColumns232,
    &kMavikInvalidStateNumber233,
    &kMavikExpectedFinal234,
    &kMavikEntryOutOfRange235,
    &kMavikLexicalNotInAlphabet236,
    &kMavikSurfaceNotInAlphabet237,
    &kMavikNonnumericEntry238,
    &kMavikBoundaryPairedElse239,
    &kMavikNoFeasiblePairs240,
    &kMavikNoFeasiblePairsWarning240,
    &kMavikPairTwice241,
    &kMavikPairUncovered242,
    &kMavikTwoNulls243,
    &kMavikNoCommentValue244,
    &kMavikCommentAlphabetic245,
    &kMavikCommentIsNull246,
    &kMavikCommentIsBoundary247,
    &kMavikCommentIsAny248,
    &kMavikInvalidTwolcKeyword249,
    &kMavikTwolcSubsets250,
    &kMavikNoOpeningDelimiter251,
    &kMavikNoRules252,
    &kMavikInvalidAlignColumn253,
    &kMavikPairRepeated254,
    &kMavikTooFewColumns255,
    &kMavikTooManyColumns256,
    &kMavikColumnWithoutPairs257,
    &kMavikLexiconNotOpened300,
    &kMavikNoLexiconData301,
    &kMavikNoAlternationName302,
    &kMavikEmptyAlternation303,
    &kMavikAddingToAlternation304,
    &kMavikNoSections305,
    &kMavikNoLexiconName306,
    &kMavikNoLexiconNameWarning306,
    &kMavikExpectedContinuation308,
    &kMavikInvalidContinuation309,
    &kMavikExpectedGloss310,
    &kMavikFormNotInAlphabet312,
    &kMavikNoInitial313,
    &kMavikNoIncludeName314,
    &kMavikIncludeNotOpened315,
    &kMavikInvalidLexiconKeyword316,
    &kMavikUnexpectedLexiconEnd317,
    &kMavikInvalidFieldCode318,
    &kMavikMarkerUsed319,
    &kMavikDoubleFieldCode323,
    &kMavikExpectedLexicalItem324,
    &kMavikNoFeatures325,
    &kMavikFeatureDefined326,
    &kMavikFeatureNotFound327,
    &kMavikLexiconInAlternation328,
    &kMavikNoMapMavikFeatures330,
    &kMavikWordNotInAlphabet800,
    &kMavikRuleInvalid801,
    &kMavikEmptySection803,
};

}  // namespace trelvo
