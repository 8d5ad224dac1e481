// Unification: one destructive pass over the node graph, made
// non-destructive by an undo trail.
//
// While recording is on, every TrelFeature about to be overwritten and every
// TrelComplexFeature about to be changed is saved on the trail first.  A
// non-destructive call unifies in place, copies the result, then walks the
// trail from the most recent change back and restores every saved record, so
// that a node changed twice ends with its original contents.  Trail records
// are recycled through free lists.
#include "feature/unify.h"

#include <utility>
#include <vector>

#include "feature/feature.h"
#include "feature/pool.h"
#include "support/memory.h"

namespace trelvo {

namespace {

// Saved contents of one kind of record (feature nodes or label entries),
// newest first, with the spent records kept for reuse.  Nodes and entries
// never overlap, so the two trails may be put back one after the other.
template <class T>
class UndoTrail {
    struct Record {
        Record* pNext;
        T* pTarget;
        T saved;
    };

public:
    using Mark = Record*;

    void save(T* pTarget) {
        Record* pRecord = pFree_;
        if (pRecord) {
            pFree_ = pRecord->pNext;
        } else {
            pRecord = static_cast<Record*>(allocMemory(sizeof(Record)));
        }
        pRecord->pTarget = pTarget;
        pRecord->saved = *pTarget;
        pRecord->pNext = pTrail_;
        pTrail_ = pRecord;
    }

    // Starts an empty trail for a nested call; the caller's is given back.
    Mark setAside() {
        Mark caller = pTrail_;
        pTrail_ = nullptr;
        return caller;
    }

    // Puts back everything on the current trail, newest first (so a record
    // changed twice ends with its first contents), recycles the records and
    // resumes the caller's trail.
    void undo(Mark caller) {
        while (Record* pRecord = pTrail_) {
            pTrail_ = pRecord->pNext;
            *pRecord->pTarget = pRecord->saved;
            pRecord->pNext = pFree_;
            pFree_ = pRecord;
        }
        pTrail_ = caller;
    }

    // Frees the spare records.
    void release() {
        while (Record* pRecord = pFree_) {
            pFree_ = pRecord->pNext;
            freeMemory(pRecord);
        }
    }

private:
    Record* pTrail_ = nullptr;
    Record* pFree_ = nullptr;
};

UndoTrail<TrelFeature> nodeTrail_m;
UndoTrail<TrelComplexFeature> entryTrail_m;
bool bRecording_m = false;
UnifyMergedHook pfnMergedHook_m = nullptr;
// Steps after which a merge made in place may differ from one made on
// copies (see TentativeUnification::irregular).
unsigned long ulIrregularSteps_m = 0;

// Pairs of complex nodes whose labels are being unified further up.  Meeting
// such a pair again (possible only on cyclic or overlapping inputs) is taken
// as success: the outer call completes the merge.  Without this, two cyclic
// structures would recurse without end.
std::vector<std::pair<TrelFeature*, TrelFeature*>> aInProgress_m;

void recordNode(TrelFeature* pNode) {
    if (bRecording_m) nodeTrail_m.save(pNode);
}

void recordEntry(TrelComplexFeature* pEntry) {
    if (bRecording_m) entryTrail_m.save(pEntry);
}

void forwardNode(TrelFeature* pNode, TrelFeature* pTarget) {
    recordNode(pNode);
    pNode->eType = TREL_FORWARD;
    pNode->u.pForward = pTarget;
}

TrelFeature* inProgressWinner(TrelFeature* pR, TrelFeature* pO) {
    for (const auto& pair : aInProgress_m)
        if ((pair.first == pR && pair.second == pO) || (pair.first == pO && pair.second == pR)) return pair.first;
    return nullptr;
}

bool hasLabel(TrelComplexFeature* pList, const char* pszLabel) {
    for (TrelComplexFeature* pEntry = pList; pEntry; pEntry = pEntry->pNext)
        if (pEntry->pszLabel == pszLabel) return true;
    return false;
}

TrelFeature* unifyComplex(TrelFeature* pR, TrelFeature* pO) {
    if (TrelFeature* pWinner = inProgressWinner(pR, pO)) {
        ++ulIrregularSteps_m;
        return pWinner;
    }
    // Too deep to go on: fail, which every caller already handles.
    FeatureDepthStep step;
    if (step.tooDeep()) return nullptr;
    std::size_t uiDepth = aInProgress_m.size();
    aInProgress_m.emplace_back(pR, pO);

    // Shared labels: unify their values.
    for (TrelComplexFeature* pEntry = pR->u.pComplex; pEntry; pEntry = pEntry->pNext) {
        for (TrelComplexFeature* pOther = pO->u.pComplex; pOther; pOther = pOther->pNext) {
            if (pOther->pszLabel != pEntry->pszLabel) continue;
            TrelFeature* pResult = unifyNodes(pEntry->pValue, pOther->pValue);
            if (!pResult) {
                aInProgress_m.resize(uiDepth);
                return nullptr;
            }
            if (pResult != pEntry->pValue) {
                recordEntry(pEntry);
                pEntry->pValue = pResult;
            }
            break;
        }
    }
    aInProgress_m.resize(uiDepth);

    // On cyclic or overlapping inputs the recursion may have merged r or o
    // into some other node; start again from where they ended up.
    if (pR->eType != TREL_COMPLEX || pO->eType != TREL_COMPLEX) {
        ++ulIrregularSteps_m;
        return unifyNodes(pR, pO);
    }

    // Labels only o has: move o's own entries, in their order, to the end of
    // r's list.
    TrelComplexFeature* pLast = pR->u.pComplex;
    while (pLast->pNext) pLast = pLast->pNext;
    recordEntry(pLast);
    TrelComplexFeature* pNext = nullptr;
    for (TrelComplexFeature* pOther = pO->u.pComplex; pOther; pOther = pNext) {
        pNext = pOther->pNext;
        if (hasLabel(pR->u.pComplex, pOther->pszLabel)) continue;
        recordEntry(pOther);
        pOther->pNext = nullptr;
        pLast->pNext = pOther;
        pLast = pOther;
    }
    forwardNode(pO, pR);
    return pR;
}

}  // namespace

TrelFeature* unifyNodes(TrelFeature* pX, TrelFeature* pY) {
    TrelFeature* pR = derefFeature(pX);
    TrelFeature* pO = derefFeature(pY);
    if (!pR || !pO) return nullptr;
    if (pR->eType == TREL_FAILURE || pO->eType == TREL_FAILURE) return nullptr;
    if (pR == pO) return pR;
    if (pR->eType == TREL_EMPTY) {
        forwardNode(pR, pO);
        return pO;
    }
    if (pO->eType == TREL_EMPTY) {
        forwardNode(pO, pR);
        return pR;
    }
    if (pR->eType == TREL_DEFAULT_ATOM) {
        if (pO->eType != TREL_DEFAULT_ATOM) {  // the default yields
            forwardNode(pR, pO);
            return pO;
        }
        if (pO->u.pszAtom == pR->u.pszAtom) return pR;
        // Conflicting defaults cancel to an empty value; o stays as it was.
        ++ulIrregularSteps_m;
        recordNode(pR);
        pR->eType = TREL_EMPTY;
        pR->u.pAny = nullptr;
        return pR;
    }
    if (pO->eType == TREL_DEFAULT_ATOM) {
        forwardNode(pO, pR);
        return pR;
    }
    if (pR->eType == TREL_ATOM) {
        return (pO->eType == TREL_ATOM && pO->u.pszAtom == pR->u.pszAtom) ? pR : nullptr;
    }
    if (pO->eType == TREL_ATOM) return nullptr;
    if (pR->eType != TREL_COMPLEX || pO->eType != TREL_COMPLEX) return nullptr;  // unknown kinds never unify
    return unifyComplex(pR, pO);
}

TrelFeature* unifyFeatures(TrelFeature* pA, TrelFeature* pB, bool bCopy) {
    if (!pA || !pB) return nullptr;
    bool bSavedRecording = bRecording_m;
    bRecording_m = bCopy;
    if (!bCopy) {
        TrelFeature* pResult = unifyNodes(pA, pB);
        bRecording_m = bSavedRecording;
        return pResult;
    }
    auto callerNodes = nodeTrail_m.setAside();
    auto callerEntries = entryTrail_m.setAside();
    TrelFeature* pResult = unifyNodes(pA, pB);
    if (pfnMergedHook_m) pfnMergedHook_m(pResult);
    TrelFeature* pCopy = pResult ? copyFeature(pResult) : nullptr;
    nodeTrail_m.undo(callerNodes);
    entryTrail_m.undo(callerEntries);
    bRecording_m = bSavedRecording;
    return pCopy;
}

TentativeUnification::TentativeUnification()
    : pCallerNodes_(nodeTrail_m.setAside()),
      pCallerEntries_(entryTrail_m.setAside()),
      bSavedRecording_(bRecording_m),
      ulIrregularAtStart_(ulIrregularSteps_m) {
    bRecording_m = true;
}

TentativeUnification::~TentativeUnification() {
    nodeTrail_m.undo(static_cast<decltype(nodeTrail_m)::Mark>(pCallerNodes_));
    entryTrail_m.undo(static_cast<decltype(entryTrail_m)::Mark>(pCallerEntries_));
    bRecording_m = bSavedRecording_;
}

TrelFeature* TentativeUnification::unify(TrelFeature* pA, TrelFeature* pB) {
    if (!pA || !pB) return nullptr;
    return unifyNodes(pA, pB);
}

bool TentativeUnification::irregular() const { return ulIrregularSteps_m != ulIrregularAtStart_; }

bool bAlternativesExceeded_g = false;

TrelFeatureDisjunction* unifyAlternatives(TrelFeatureDisjunction* pList1, TrelFeatureDisjunction* pList2) {
    std::size_t uiFirst = 0;
    std::size_t uiSecond = 0;
    for (TrelFeatureDisjunction* p = pList1; p; p = p->pNext) ++uiFirst;
    for (TrelFeatureDisjunction* p = pList2; p; p = p->pNext) ++uiSecond;
    if (uiSecond != 0 && uiFirst > uiMaxAlternatives_g / uiSecond) {
        bAlternativesExceeded_g = true;
        return pList1;
    }
    TrelFeatureDisjunction* pResult = nullptr;
    for (TrelFeatureDisjunction* pFirst = pList1; pFirst; pFirst = pFirst->pNext) {
        for (TrelFeatureDisjunction* pSecond = pList2; pSecond; pSecond = pSecond->pNext) {
            TrelFeature* pUnified = unifyFeatures(pFirst->pFeature, pSecond->pFeature, true);
            if (!pUnified || featureHasCycle(pUnified)) continue;
            TrelFeatureDisjunction* pNode = newDisjunctionNode(pUnified);
            pNode->pNext = pResult;
            pResult = pNode;
        }
    }
    return pResult;
}

UnifyMergedHook setUnifyMergedHook(UnifyMergedHook pfnHook) {
    UnifyMergedHook pfnPrevious = pfnMergedHook_m;
    pfnMergedHook_m = pfnHook;
    return pfnPrevious;
}

UnifyMergedHook getUnifyMergedHook() { return pfnMergedHook_m; }

void releaseTrail() {
    nodeTrail_m.release();
    entryTrail_m.release();
    std::vector<std::pair<TrelFeature*, TrelFeature*>>().swap(aInProgress_m);
}

}  // namespace trelvo
