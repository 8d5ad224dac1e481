// Permanent copies of parse lists: a deep copy out of the pools into
// ordinary memory, for results that must outlive the sentence's generation
// (the two-level word grammar keeps its parses with each word analysis).
//
// Ownership: every record and every text of a copy belongs to the copy and is
// freed by freeParsesPermanent; nothing is shared with the chart, the grammar
// or another copy (each parse tree is copied on its own, so an edge shared by
// two parses becomes two edges).  Feature labels and atoms stay interned
// symbols, which are never freed one by one.
#include <cstring>

#include "feature/feature.h"
#include "grammar/grammar.h"
#include "parser/chart.h"
#include "parser/word.h"
#include "support/memory.h"

namespace trelvo {

namespace {

template <class T>
T* allocRecord() {
    return static_cast<T*>(allocMemory(sizeof(T)));
}

TrelNonterminal* copyConstituents(const TrelNonterminal* pNonterm) {
    TrelNonterminal* pFirst = nullptr;
    TrelNonterminal** ppTail = &pFirst;
    for (; pNonterm != nullptr; pNonterm = pNonterm->pNext) {
        TrelNonterminal* pCopy = allocRecord<TrelNonterminal>();
        pCopy->pszSymbol = duplicateString(pNonterm->pszSymbol);
        pCopy->pszLeftSymbol = duplicateString(pNonterm->pszLeftSymbol);
        *ppTail = pCopy;
        ppTail = &pCopy->pNext;
    }
    return pFirst;
}

TrelRule* copyRulePermanent(const TrelRule* pRule) {
    if (pRule == nullptr) return nullptr;
    TrelRule* pCopy = allocRecord<TrelRule>();
    pCopy->pszLeftSymbol = duplicateString(pRule->pszLeftSymbol);
    pCopy->pConstituents = copyConstituents(pRule->pConstituents);
    pCopy->pFeature = copyFeaturePermanent(pRule->pFeature);
    pCopy->pszName = duplicateString(pRule->pszName);
    pCopy->iLine = pRule->iLine;
    pCopy->iConstituentCount = pRule->iConstituentCount;
    for (int i = 0; i < TREL_MAX_CATEGORIES; ++i) pCopy->apszCategories[i] = duplicateString(pRule->apszCategories[i]);
    pCopy->pPriorityUnions = nullptr;
    pCopy->pLogicalConstraints = nullptr;
    return pCopy;
}

void freeRulePermanent(TrelRule* pRule) {
    if (pRule == nullptr) return;
    freeMemory(const_cast<char*>(pRule->pszLeftSymbol));
    for (TrelNonterminal* pNonterm = pRule->pConstituents; pNonterm != nullptr;) {
        TrelNonterminal* pNext = pNonterm->pNext;
        freeMemory(const_cast<char*>(pNonterm->pszSymbol));
        freeMemory(const_cast<char*>(pNonterm->pszLeftSymbol));
        freeMemory(pNonterm);
        pNonterm = pNext;
    }
    freeFeaturePermanent(pRule->pFeature);
    freeMemory(const_cast<char*>(pRule->pszName));
    for (int i = 0; i < TREL_MAX_CATEGORIES; ++i) freeMemory(const_cast<char*>(pRule->apszCategories[i]));
    freeMemory(pRule);
}

TrelEdgeList* copyEdgeListPermanent(const TrelEdgeList* pList);

TrelEdge* copyEdgePermanent(const TrelEdge* pEdge) {
    TrelEdge* pCopy = allocRecord<TrelEdge>();
    *pCopy = *pEdge;
    pCopy->pszCategory = duplicateString(pEdge->pszCategory);
    pCopy->pFeature = copyFeaturePermanent(pEdge->pFeature);
    pCopy->pszTerminal = duplicateString(pEdge->pszTerminal);
    pCopy->pRule = nullptr;
    pCopy->pDaughters = nullptr;
    pCopy->pWordCategory = nullptr;
    if (pEdge->bLexical) {
        if (pEdge->pWordCategory != nullptr) {
            TrelWordCategory* pReading = allocRecord<TrelWordCategory>();
            pReading->pszCategory = duplicateString(pEdge->pWordCategory->pszCategory);
            pReading->pFeature = copyFeaturePermanent(pEdge->pWordCategory->pFeature);
            pReading->bUsed = pEdge->pWordCategory->bUsed;
            pReading->uiNumber = pEdge->pWordCategory->uiNumber;
            pReading->pNext = nullptr;
            pCopy->pWordCategory = pReading;
        }
    } else {
        pCopy->pRule = copyRulePermanent(pEdge->pRule);
        pCopy->pDaughters = copyEdgeListPermanent(pEdge->pDaughters);
    }
    return pCopy;
}

TrelEdgeList* copyEdgeListPermanent(const TrelEdgeList* pList) {
    TrelEdgeList* pFirst = nullptr;
    TrelEdgeList** ppTail = &pFirst;
    for (; pList != nullptr; pList = pList->pNext) {
        TrelEdgeList* pCopy = allocRecord<TrelEdgeList>();
        pCopy->pEdge = copyEdgePermanent(pList->pEdge);
        *ppTail = pCopy;
        ppTail = &pCopy->pNext;
    }
    return pFirst;
}

void freeEdgePermanent(TrelEdge* pEdge) {
    if (pEdge == nullptr) return;
    freeMemory(const_cast<char*>(pEdge->pszCategory));
    freeFeaturePermanent(pEdge->pFeature);
    freeMemory(const_cast<char*>(pEdge->pszTerminal));
    if (pEdge->pWordCategory != nullptr) {
        freeMemory(const_cast<char*>(pEdge->pWordCategory->pszCategory));
        freeFeaturePermanent(pEdge->pWordCategory->pFeature);
        freeMemory(pEdge->pWordCategory);
    }
    freeRulePermanent(pEdge->pRule);
    freeParsesPermanent(pEdge->pDaughters);
    freeMemory(pEdge);
}

}  // namespace

TrelEdgeList* copyParsesPermanent(TrelEdgeList* pParses) { return copyEdgeListPermanent(pParses); }

void freeParsesPermanent(TrelEdgeList* pParses) {
    while (pParses != nullptr) {
        TrelEdgeList* pNext = pParses->pNext;
        freeEdgePermanent(pParses->pEdge);
        freeMemory(pParses);
        pParses = pNext;
    }
}

}  // namespace trelvo
