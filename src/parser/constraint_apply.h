// Priority unions and logical constraints, applied when a chart edge becomes
// complete, and their printed forms for traces and grammar dumps.
#pragma once

#include <cstdio>

namespace trelvo {

struct TrelFeature;
struct TrelSettings;
struct TrelPriorityUnion;
struct TrelConstraint;
struct TrelLogicalExpression;

// Overwrites the place at the union's output path in pFeature with the value
// at its input path (or its atom).  Changes pFeature in place; a missing path
// leaves it unchanged.  May make the structure cyclic: the caller tests.
void applyTrelPriorityUnion(TrelFeature* pFeature, const TrelPriorityUnion* pUnion,
                            TrelSettings* pSettings);

// Overriding merge, b winning: destructive on a; returns the result.
TrelFeature* priorityUnion(TrelFeature* pA, TrelFeature* pB);

// True when the structure at the constraint's path satisfies its expression,
// or when the path is absent.
bool applyTrelConstraint(TrelFeature* pFeature, const TrelConstraint* pConstraint,
                         TrelSettings* pSettings);

// Value of a logical expression on one node (subsumption operands).
bool evaluateLogicalExpression(const TrelLogicalExpression* pExpression, TrelFeature* pNode);

// Printed forms.
void printPriorityUnion(const TrelPriorityUnion* pUnion, FILE* pFile);
void printConstraint(const TrelConstraint* pConstraint, TrelSettings* pSettings, FILE* pFile);
void printLogicalExpression(const TrelLogicalExpression* pExpression, TrelSettings* pSettings,
                            FILE* pFile);

}  // namespace trelvo
