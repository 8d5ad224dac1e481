// Rule constraints kept as data: priority unions and logical constraints.
// The grammar reader builds them (one list of each per Rule statement, shared
// by every rule compiled from it); the parser applies them when an edge of
// the rule is completed.
#pragma once

#include <cstdio>

#include "support/settings.h"

namespace trelvo {

struct TrelFeature;
struct StringList;

// One priority union "<out> <= <in>" or "<out> <= atom" (ordinary
// allocation).  Exactly one of pInputPath and pInputAtom is set.
struct TrelPriorityUnion {
    StringList* pOutputPath;   // feature path: interned labels, first first
    StringList* pInputPath;    // feature path, or null
    TrelFeature* pInputAtom;   // permanent copy of an atom, or null
    TrelPriorityUnion* pNext;
};

// Operations of a logical expression.
enum : int {
    TREL_LOGICAL_IDENTITY = 0,
    TREL_LOGICAL_NEGATION = 1,
    TREL_LOGICAL_AND = 2,
    TREL_LOGICAL_OR = 3,
    TREL_LOGICAL_IMPLICATION = 4,
    TREL_LOGICAL_BICONDITIONAL = 5,
};

// Kinds of a logical operand.
enum : int {
    TREL_OPERAND_EXPRESSION = 0,
    TREL_OPERAND_FEATURE = 1,
};

struct TrelLogicalExpression;

// An operand: a nested expression (kind 0) or a feature structure (kind 1,
// a permanent copy).  A missing operand has both pointers null.
struct TrelLogicalOperand {
    int eKind;
    TrelLogicalExpression* pExpression;
    TrelFeature* pFeature;
};

// Ordinary allocation; owns its operands.
struct TrelLogicalExpression {
    int eOperation;
    TrelLogicalOperand sLeft;
    TrelLogicalOperand sRight;
};

// "<path> == expression" (ordinary allocation; owns its expression).
struct TrelConstraint {
    StringList* pPath;   // feature path of interned labels
    TrelLogicalExpression* pExpression;
    TrelConstraint* pNext;
};

// Deep copy (structures copied permanently).
TrelLogicalExpression* copyLogicalExpression(const TrelLogicalExpression* pExpression);
void freeLogicalExpression(TrelLogicalExpression* pExpression);
// Free whole lists with their atoms and expressions.  Path cells are pooled
// in the grammar's generation and go with it.
void freePriorityUnions(TrelPriorityUnion* pUnions);
void freeConstraints(TrelConstraint* pConstraints);

// Printed forms for the grammar dumps (the parser keeps its own printers for
// its traces; this layer cannot call upward).
void dumpPriorityUnion(const TrelPriorityUnion* pUnion, FILE* pOut);
void dumpConstraint(const TrelConstraint* pConstraint, const TrelSettings* pSettings, FILE* pOut);
void dumpLogicalExpression(const TrelLogicalExpression* pExpression, const TrelSettings* pSettings,
                           FILE* pOut);

}  // namespace trelvo
