// Named definitions of a grammar: templates (Let), lexical rules (Define) and
// named logical constraints (Constraint), and the two operations the lexicon
// builds on: applying the template names of a features field, and applying a
// lexical rule to a word's structure.
#pragma once

#include <cstdio>

#include "support/settings.h"

namespace trelvo {

struct TrelFeature;
struct TrelFeatureDisjunction;
struct TrelLogicalExpression;

// Kinds of TrelDefinition.  All kinds share one name space.
enum : int {
    TREL_DEF_TEMPLATE = 0,       // Let
    TREL_DEF_LEXICAL_RULE = 1,   // Define
    TREL_DEF_CONSTRAINT = 2,     // Constraint
};

// One mapping of a lexical rule "<out l1 ...> = <in m1 ...>" or
// "<out l1 ...> = atom" (ordinary allocation; the nodes are pooled in the
// grammar's generation).
struct TrelLexicalMapping {
    // The input path as a chain of one-label complex nodes [m1: [m2: ...]],
    // or an atom node.
    TrelFeature* pInput;
    // The output path as a chain of one-label complex nodes.
    TrelFeature* pOutput;
    TrelLexicalMapping* pNext;
};

// One named definition (ordinary allocation; owned by the grammar).
struct TrelDefinition {
    int eKind;
    char* pszName;  // private copy, compared exactly
    TrelFeatureDisjunction* pAlternatives = nullptr;  // kind 0 (pooled)
    TrelLexicalMapping* pMappings = nullptr;          // kind 1, in written order
    TrelLogicalExpression* pExpression = nullptr;     // kind 2 (owned)
    TrelDefinition* pNext = nullptr;
};

// Applies a lexical rule: each mapping copies the node found at its input
// path in pInput (or its atom) to its output path in pOutput.  The caller
// passes a new empty output and a copy of the word's structure as input.
// Returns pOutput.
TrelFeature* applyTrelLexicalRule(const TrelDefinition* pRule, TrelFeature* pOutput,
                                  TrelFeature* pInput, const TrelSettings* pSettings);

// Applies the template names of a lexicon features field (split at white
// space and '=') to a word's alternatives (null: one empty structure is
// made).  Names of other kinds are passed over.  With bReportUnknown, an
// unknown name gives warning 512, also written to pOutputFile when that is
// a file other than stdout/stderr, or else to stdout when stdout is not a
// terminal.  An incompatible template gives warning 511 and stops, keeping
// the alternatives built before it.  Returns the new alternatives.
TrelFeatureDisjunction* applyLexiconTemplates(const char* pszText,
                                              TrelFeatureDisjunction* pAlternatives,
                                              bool bReportUnknown, FILE* pOutputFile,
                                              const TrelSettings* pSettings);

// Frees one definition list with names, mappings and expressions.
void freeTrelDefinitions(TrelDefinition* pDefinitions);

}  // namespace trelvo
