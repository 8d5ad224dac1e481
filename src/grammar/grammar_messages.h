// Numbered messages of the grammar reader (500-569), sorted by number.
#pragma once

#include "support/message.h"

namespace trelvo {

// Holds the fixed diagnostics of the grammar reader as constants, so that a message is chosen by
// name and its text and number stay together. Code that meets a problem passes one of them to
// report, or to reportEndOfFile when the input ran out, with arguments that fill the printf-style
// places of the text in order and type. A change to a placeholder therefore has to be matched in
// the callers. The first value differs between entries; those that comments elsewhere call
// warnings, 510 and 530, have 0 there. The table at the end gathers pointers to the 5xx entries in
// rising order of number.
inline constexpr MessageEntry kGrammarFileNotFound500{1, 500, "Grammar file %s not found"};
inline constexpr MessageEntry kGrammarFileEmpty501{1, 501, "Grammar file %s is empty"};
inline constexpr MessageEntry kStatementIncomplete502{1, 502, "%s%s ... has no %s"};
inline constexpr MessageEntry kNoRules503{1, 503, "No rules found in grammar"};
inline constexpr MessageEntry kBadStartSymbol504{1, 504, "%s is not a valid start symbol"};
inline constexpr MessageEntry kNotDefinedByLet505{0, 505, "%s not defined by Let"};
inline constexpr MessageEntry kIncompatiblePaths506{1, 506, "Let %s be ... has incompatible paths"};
// Alternatives multiply (value and template disjunctions, constraint
// disjunctions); the bound is unify.h's.
inline constexpr MessageEntry kTooManyAlternatives507{1, 507, "More than %u alternative feature structures"};
inline constexpr MessageEntry kInvalidDeclaration508{1, 508,
                                                     "Invalid declaration type %s - expected Let or Rule"};
inline constexpr MessageEntry kRuleFails509{1, 509, "Features of %s produce FAIL"};
inline constexpr MessageEntry kTooManyNonterminals510{0, 510, "Too many nonterminals in rule %s"};
inline constexpr MessageEntry kIncompatibleFeatures511{0, 511, "Incompatible features %s"};
inline constexpr MessageEntry kFeatureNotDefined512{0, 512,
                                                    "Feature \"%s\" not defined by Let or Define in grammar"};
inline constexpr MessageEntry kExpandNullDelimiter517{1, 517, "expand_psrs() called with NULL delimiter."};
inline constexpr MessageEntry kUnmatchedInFormula518{1, 518, "Unmatched %s in the following formula:"};
inline constexpr MessageEntry kLogicalNestedTooDeep515{
    1, 515, "Logical constraint expression nested more than %d levels deep"};
inline constexpr MessageEntry kPopPathEmpty519{0, 519, "Attempt to pop_path() when pCurrentLast_m is NULL."};
// The %c takes the first character of the stray token and the %s the token after it. The
// disjunction reader drops the stray token and goes on, so one pair of braces can give several of
// these.
inline constexpr MessageEntry kUnexpectedBefore521{0, 521, "Unexpected %c before %s"};
// Only the first label of the path is passed, not the whole path, and an empty text when the
// alternatives stand at the top of a structure.
inline constexpr MessageEntry kIncompatibleAlternatives522{1, 522, "Incompatible alternatives on path <%s>"};
inline constexpr MessageEntry kEmptyPath524{0, 524, "Empty path: %s"};
inline constexpr MessageEntry kPathNotFollowedByEqual525{0, 525, "Path not followed by equal"};
// Reported for a path equation whose braces gave no usable alternative, either because they were
// empty or because each alternative in them failed.
inline constexpr MessageEntry kInvalidDisjunction526{0, 526, "Invalid disjunction"};
// The %s may be a label written twice with clashing values or the name of a template that clashes
// with the structure it is used in.
inline constexpr MessageEntry kFailsToUnify527{0, 527, "%s fails to unify"};
// The caller adds the permitted range to the tag, so "$100" is shown as "$100 (should be > 0 and <
// 100)".
inline constexpr MessageEntry kInvalidReference530{0, 530, "Invalid reference number %s"};
inline constexpr MessageEntry kLabelEmptyPath531{0, 531, "Label %s has empty path"};
// The dollar sign is part of this text, so the caller passes the tag without its own: for "$7" it
// passes "7".
inline constexpr MessageEntry kReferenceUndefined532{0, 532, "Reference $%s not defined above"};
inline constexpr MessageEntry kReferenceBeforeAtom533{0, 533, "Reference not allowed before atom"};
// The %s is a phrase built by the caller, such as "= before num", and not a single token.
inline constexpr MessageEntry kUnexpectedSkipping534{0, 534, "Unexpected %s; Skipping to ]"};
inline constexpr MessageEntry kNotDefinedSkipping535{0, 535, "%s not defined in Let; Skipping to ]"};
// Running out of input inside brackets, angles (537) or braces (540) ends the construct with no
// result, unlike the messages that skip ahead and carry on.
inline constexpr MessageEntry kEofBeforeBracket536{1, 536, "End of file reached before expected ']' found"};
inline constexpr MessageEntry kEofBeforeAngle537{1, 537, "End of file reached before expected '>' found"};
// The space before the closing angle is missing here because the joined labels already end in one:
// the path "head agr" is shown as "< head agr >".
inline constexpr MessageEntry kFailureToUnify538{0, 538, "Failure to unify < %s>"};
inline constexpr MessageEntry kRedefined539{1, 539, "%s %s %s redefined (previous %s %s %s"};
inline constexpr MessageEntry kEofBeforeBrace540{1, 540, "End of file reached before expected '}' found"};
inline constexpr MessageEntry kIdenticalCategories542{1, 542, "Identical left and right categories in rule %s"};
inline constexpr MessageEntry kInvalidParameter543{1, 543, "Invalid Parameter statement: %s %s %s %s ..."};
inline constexpr MessageEntry kNonterminalRepeated544{
    0, 544, "Nonterminal %s is repeated %u times in phrase structure rule"};
// The bound of feature.h on nested values, met by a statement's structures.
inline constexpr MessageEntry kFeatureTooDeep545{1, 545, "Feature structure nested more than %d levels deep"};
// Bounds of the expansion of a rule's optional and alternative constituents.
inline constexpr MessageEntry kTooManySimpleRules547{
    1, 547, "Phrase structure rule for %s expands to more than %u simple rules"};
inline constexpr MessageEntry kFormulaNestedTooDeep548{
    1, 548, "Phrase structure rule for %s has constituents nested more than %d levels deep"};
inline constexpr MessageEntry kDisjunctionsNested550{
    1, 550, "Unification constraint disjunctions nested more than %d levels"};
inline constexpr MessageEntry kInvalidSlash551{
    1, 551, "Invalid / in unification constraint (missing { for disjunction?)"};
inline constexpr MessageEntry kInvalidBrace552{
    1, 552, "Invalid } in unification constraint (missing { for disjunction?)"};
inline constexpr MessageEntry kInvalidConstraintSymbol553{1, 553,
                                                         "Invalid symbol in unification constraint - \"%s\""};
inline constexpr MessageEntry kInvalidDefineSymbol554{1, 554, "Invalid symbol in \"Define %s as ...\": %s"};
// The %s is a hint stuck straight onto the text, so it has to be empty or begin with a space, as "
// (possibly missing brackets)" does.
inline constexpr MessageEntry kEmbeddedDisjunctions555{1, 555, "Embedded disjunctions did not unify%s"};
inline constexpr MessageEntry kPriorityUnionInDisjunction556{
    1, 556, "Priority union operations may not appear in a disjunction"};
inline constexpr MessageEntry kPriorityUnionComplex557{
    1, 557, "A priority union operation may not contain a complex feature"};
// The text is the same as that of 556, so in the output only the number tells the two apart.
inline constexpr MessageEntry kPriorityUnionDisjunction558{
    1, 558, "Priority union operations may not appear in a disjunction"};
inline constexpr MessageEntry kPriorityUnionDefault559{
    1, 559, "A priority union operation may not contain a default atom"};
inline constexpr MessageEntry kLogicalInDisjunction560{
    1, 560, "Logical constraint operations may not appear in a disjunction"};
inline constexpr MessageEntry kInternalConfused561{1, 561, "Internal program error -- I'm confused...(%s)"};
inline constexpr MessageEntry kMissingParenthesis562{
    1, 562, "Missing closing parenthesis in logical constraint expression"};
inline constexpr MessageEntry kLogicalPath563{1, 563, "Logical constraint expressions may not contain a path"};
// The text holds a line break, so this message covers two lines wherever it is printed unchanged.
inline constexpr MessageEntry kLogicalDisjunction564{
    1, 564,
    "Logical constraint expressions may not contain a disjunction.\n"
    "    Use parentheses to group logical operators such as OR (/)"};
inline constexpr MessageEntry kLogicalAtom565{1, 565, "Logical constraint operations may not contain an atom"};
inline constexpr MessageEntry kRuleCycle566{1, 566, "Features of %s produce a cycle"};
// A cycle arises when a structure is unified with a part of itself, as in "<a> = <a b>", where the
// value of a would have to contain itself.
inline constexpr MessageEntry kUnificationCycle567{1, 567, "Feature unification produced a cycle"};
inline constexpr MessageEntry kInvalidSlashPriority568{1, 568, "Invalid / in priority union expression"};
inline constexpr MessageEntry kInvalidSlashLogical569{
    1, 569, "Invalid / in Logical constraint expression (missing parentheses?)"};

// Used by lexical rules, numbered with the lexicon messages.
inline constexpr MessageEntry kNotComplexFeature329{0, 329, "\"%s\" is not a complex feature"};

// A new 5xx constant has to be added here by hand, in its place by number, since nothing ties the
// declarations to this list. Number 329 is left out because it belongs to the lexicon's range. The
// constants are inline, so the addresses are the same in each source file that includes this
// header.
inline constexpr const MessageEntry* aGrammarMessages_g[] = {
    &kGrammarFileNotFound500, &kGrammarFileEmpty501, &kStatementIncomplete502, &kNoRules503,
    &kBadStartSymbol504, &kNotDefinedByLet505, &kIncompatiblePaths506, &kTooManyAlternatives507, &kInvalidDeclaration508,
    &kRuleFails509, &kTooManyNonterminals510, &kIncompatibleFeatures511, &kFeatureNotDefined512,
    &kLogicalNestedTooDeep515, &kExpandNullDelimiter517, &kUnmatchedInFormula518, &kPopPathEmpty519, &kUnexpectedBefore521,
    &kIncompatibleAlternatives522, &kEmptyPath524, &kPathNotFollowedByEqual525, &kInvalidDisjunction526,
    &kFailsToUnify527, &kInvalidReference530, &kLabelEmptyPath531, &kReferenceUndefined532,
    &kReferenceBeforeAtom533, &kUnexpectedSkipping534, &kNotDefinedSkipping535, &kEofBeforeBracket536,
    &kEofBeforeAngle537, &kFailureToUnify538, &kRedefined539, &kEofBeforeBrace540,
    &kIdenticalCategories542, &kInvalidParameter543, &kNonterminalRepeated544, &kFeatureTooDeep545,
    &kTooManySimpleRules547, &kFormulaNestedTooDeep548, &kDisjunctionsNested550,
    &kInvalidSlash551, &kInvalidBrace552, &kInvalidConstraintSymbol553, &kInvalidDefineSymbol554,
    &kEmbeddedDisjunctions555, &kPriorityUnionInDisjunction556, &kPriorityUnionComplex557,
    &kPriorityUnionDisjunction558, &kPriorityUnionDefault559, &kLogicalInDisjunction560,
    &kInternalConfused561, &kMissingParenthesis562, &kLogicalPath563, &kLogicalDisjunction564,
    &kLogicalAtom565, &kRuleCycle566, &kUnificationCycle567, &kInvalidSlashPriority568,
    &kInvalidSlashLogical569,
};

}  // namespace trelvo
