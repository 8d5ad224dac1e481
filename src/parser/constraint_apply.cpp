// Priority unions and logical constraints at edge completion, and their
// printed forms.
//
// A priority union overwrites one place of a new edge's structure with
// another value of the same structure (or with an atom); where both are
// complex the two are merged with the input's values winning.  A logical
// constraint is a boolean expression over subsumption tests, evaluated on the
// node at its path.  Neither reports anything: a missing path makes a union
// do nothing and a constraint true.
#include "parser/constraint_apply.h"

#include <cstdio>
#include <cstring>

#include "feature/display.h"
#include "feature/feature.h"
#include "grammar/constraint.h"
#include "support/memory.h"
#include "support/settings.h"

namespace trelvo {

namespace {

// The label entry at the end of the path (labels compared by identity), or
// null when some step does not lead through a complex node that has it.
TrelComplexFeature* findPathEntry(TrelFeature* pFeature, const StringList* pPath) {
    TrelComplexFeature* pFound = nullptr;
    TrelFeature* pCurrent = pFeature;
    for (const StringList* pStep = pPath; pStep != nullptr; pStep = pStep->pNext) {
        pCurrent = derefFeature(pCurrent);
        if (pCurrent == nullptr || pCurrent->eType != TREL_COMPLEX) return nullptr;
        pFound = nullptr;
        for (TrelComplexFeature* pEntry = pCurrent->u.pComplex; pEntry != nullptr; pEntry = pEntry->pNext)
            if (pEntry->pszLabel == pStep->pszString) {
                pFound = pEntry;
                break;
            }
        if (pFound == nullptr) return nullptr;
        pCurrent = pFound->pValue;
    }
    return pFound;
}

bool evaluateOperand(const TrelLogicalOperand& operand, TrelFeature* pNode) {
    if (operand.pExpression == nullptr && operand.pFeature == nullptr) return true;
    switch (operand.eKind) {
        case TREL_OPERAND_EXPRESSION: return evaluateLogicalExpression(operand.pExpression, pNode);
        case TREL_OPERAND_FEATURE: return featureSubsumes(operand.pFeature, pNode);
        default: return false;
    }
}

}  // namespace

// ---- priority union ---------------------------------------------------------------

TrelFeature* priorityUnion(TrelFeature* pA, TrelFeature* pB) {
    if (pA == nullptr) return pB;
    if (pB == nullptr) return pA;
    pA = derefFeature(pA);
    pB = derefFeature(pB);
    if (pA == pB) return pA;
    if (pA->eType == TREL_FAILURE || pA->eType == TREL_EMPTY) return pB;
    if (pB->eType == TREL_FAILURE || pB->eType == TREL_EMPTY) return pA;
    if (pA->eType != TREL_COMPLEX || pB->eType != TREL_COMPLEX) return pB;
    FeatureDepthStep step;
    if (step.tooDeep()) return pB;

    // Shared labels: merge the values, b winning.
    TrelComplexFeature* pLast = nullptr;
    for (TrelComplexFeature* pEntry = pA->u.pComplex; pEntry != nullptr; pEntry = pEntry->pNext) {
        TrelFeature* pOther = getLabelValue(pB, pEntry->pszLabel);
        if (pOther != nullptr) pEntry->pValue = priorityUnion(pEntry->pValue, pOther);
        pLast = pEntry;
    }
    // Labels only b has move to the end of a's list, in b's order.  (The
    // values of labels that both have stay reachable from b's list, which is
    // dropped with b.)
    TrelComplexFeature* pEntry = pB->u.pComplex;
    while (pEntry != nullptr) {
        TrelComplexFeature* pNext = pEntry->pNext;
        bool bInA = false;
        for (TrelComplexFeature* pMine = pA->u.pComplex; pMine != nullptr; pMine = pMine->pNext)
            if (pMine->pszLabel == pEntry->pszLabel) {
                bInA = true;
                break;
            }
        if (!bInA) {
            pEntry->pNext = nullptr;
            pLast->pNext = pEntry;
            pLast = pEntry;
        }
        pEntry = pNext;
    }
    return pA;
}

void applyTrelPriorityUnion(TrelFeature* pFeature, const TrelPriorityUnion* pUnion, TrelSettings* pSettings) {
    if (pFeature == nullptr || pUnion == nullptr || pUnion->pOutputPath == nullptr) return;
    if (pUnion->pInputPath == nullptr && pUnion->pInputAtom == nullptr) return;
    const bool bTrace = pSettings != nullptr && pSettings->iDebugLevel > 1;
    if (bTrace) {
        std::printf("DEBUG: applyTrelPriorityUnion()\n");
        std::printf("pUnion = ");
        printPriorityUnion(pUnion, stdout);
        std::printf("\n");
        std::printf("pFeature (in) = ");
        printFeatureFlat(pFeature, stdout, 17, *pSettings);
        std::printf("\n");
    }
    TrelComplexFeature* pEntry = findPathEntry(pFeature, pUnion->pOutputPath);
    if (pEntry != nullptr) {
        TrelFeature* pValue = pUnion->pInputPath != nullptr ? followPathByLabel(pFeature, pUnion->pInputPath)
                                                            : derefFeature(pUnion->pInputAtom);
        if (pValue != nullptr && pValue->eType != TREL_EMPTY) {
            // The grammar's atom is permanent storage: the structure gets a
            // pooled node of its own.
            if (pUnion->pInputPath == nullptr) pValue = copyFeature(pValue);
            TrelFeature* pCurrent = derefFeature(pEntry->pValue);
            if (pValue->eType == TREL_ATOM || pCurrent == nullptr || pCurrent->eType != TREL_COMPLEX)
                pEntry->pValue = pValue;
            else
                pEntry->pValue = priorityUnion(copyFeature(pCurrent), copyFeature(pValue));
        }
    }
    if (bTrace) {
        std::printf("pFeature (out) = ");
        printFeatureFlat(pFeature, stdout, 17, *pSettings);
        std::printf("\n");
    }
}

// ---- logical constraints ----------------------------------------------------------

bool evaluateLogicalExpression(const TrelLogicalExpression* pExpression, TrelFeature* pNode) {
    if (pExpression == nullptr || pNode == nullptr) return true;
    switch (pExpression->eOperation) {
        case TREL_LOGICAL_IDENTITY: return evaluateOperand(pExpression->sLeft, pNode);
        case TREL_LOGICAL_NEGATION: return !evaluateOperand(pExpression->sLeft, pNode);
        case TREL_LOGICAL_AND:
            return evaluateOperand(pExpression->sLeft, pNode) && evaluateOperand(pExpression->sRight, pNode);
        case TREL_LOGICAL_OR:
            return evaluateOperand(pExpression->sLeft, pNode) || evaluateOperand(pExpression->sRight, pNode);
        case TREL_LOGICAL_IMPLICATION: {
            bool bLeft = evaluateOperand(pExpression->sLeft, pNode);
            bool bRight = evaluateOperand(pExpression->sRight, pNode);
            return !bLeft || bRight;
        }
        case TREL_LOGICAL_BICONDITIONAL: {
            bool bLeft = evaluateOperand(pExpression->sLeft, pNode);
            bool bRight = evaluateOperand(pExpression->sRight, pNode);
            return bLeft == bRight;
        }
        default: return false;
    }
}

bool applyTrelConstraint(TrelFeature* pFeature, const TrelConstraint* pConstraint, TrelSettings* pSettings) {
    if (pFeature == nullptr || pConstraint == nullptr || pSettings == nullptr) return true;
    const bool bTrace = pSettings->iDebugLevel > 1;
    if (bTrace) {
        std::printf("DEBUG: applyTrelConstraint(pFeature, pConstraint)\n");
        std::printf("pFeature = ");
        printFeatureFlat(pFeature, stdout, 12, *pSettings);
        std::printf("\npConstraint = ");
        printConstraint(pConstraint, pSettings, stdout);
        std::printf("\n");
    }
    TrelFeature* pNode = followPathByText(pFeature, pConstraint->pPath);
    bool bResult = pNode == nullptr ? true : evaluateLogicalExpression(pConstraint->pExpression, pNode);
    if (bTrace)
        std::printf("DEBUG: applyTrelConstraint() => %s\n",
                    pNode == nullptr ? "TRUE (N/A)" : (bResult ? "TRUE" : "FALSE"));
    return bResult;
}

// ---- printed forms ------------------------------------------------------------------
// The grammar's own printers (its dumps print the same forms); a trace may
// come without settings, which then are the defaults.

void printPriorityUnion(const TrelPriorityUnion* pUnion, FILE* pFile) {
    if (pUnion == nullptr) {
        std::fputs("Invalid TrelPriorityUnion: NULL output feature path\n", pFile);
        return;
    }
    dumpPriorityUnion(pUnion, pFile);
}

void printConstraint(const TrelConstraint* pConstraint, TrelSettings* pSettings, FILE* pFile) {
    if (pConstraint == nullptr) return;
    const TrelSettings defaults{};
    dumpConstraint(pConstraint, pSettings != nullptr ? pSettings : &defaults, pFile);
}

void printLogicalExpression(const TrelLogicalExpression* pExpression, TrelSettings* pSettings, FILE* pFile) {
    const TrelSettings defaults{};
    dumpLogicalExpression(pExpression, pSettings != nullptr ? pSettings : &defaults, pFile);
}

}  // namespace trelvo
