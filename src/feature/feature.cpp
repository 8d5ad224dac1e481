// Building, walking, copying and comparing feature structures.
//
// Walks over graphs that may share nodes or contain cycles use the visited
// table (one top-level walk at a time) or a stack of the nodes or pairs on
// the current path, so that every walk ends.
#include "feature/feature.h"

#include <cstring>
#include <utility>
#include <vector>

#include "feature/pool.h"
#include "feature/pool_state.h"
#include "feature/symbol.h"
#include "feature/walk_table.h"
#include "support/memory.h"

namespace trelvo {

int iFeatureWalkDepth_g = 0;
bool bFeatureDepthExceeded_g = false;

namespace {

WalkTable visited_m;
// Nodes (or node pairs) on the current path of the recursive tests.
std::vector<const TrelFeature*> apPath_m;
std::vector<std::pair<const TrelFeature*, const TrelFeature*>> aPairPath_m;
// Complex nodes already found equal (a -> b), subsuming (general ->
// specific) and all-empty (node -> node) in the running top-level test.  A
// false answer anywhere ends the whole test at once, so a true found under
// the assumptions of the current path stands: remembering it lets a shared
// substructure be compared once rather than once per path to it (without
// this a chain of shared nodes costs two to the power of its depth).  One
// node is remembered with one partner; a second partner is simply compared.
WalkTable provenEqual_m;
WalkTable provenSubsumes_m;
WalkTable provenAllEmpty_m;

// One top-level walk's table: empty when the walk starts and again when it
// ends, so no node address outlives the walk that stored it.
struct FreshTable {
    WalkTable& table;
    explicit FreshTable(WalkTable& t) : table(t) { table.clear(); }
    ~FreshTable() { table.clear(); }
};

// Keeps a path stack at its entry size whatever way the walk returns.
template <class V>
struct PathMark {
    V& vec;
    std::size_t uiSize;
    explicit PathMark(V& v) : vec(v), uiSize(v.size()) {}
    ~PathMark() { vec.resize(uiSize); }
};

TrelFeature* newFeatureOfKind(std::int32_t eType, const void* pValue) {
    TrelFeature* pNode = pool_detail::newPooledFast<TrelFeature>(TREL_POOL_FEATURE);
    pNode->eType = eType;
    pNode->u.pAny = const_cast<void*>(pValue);
    return pNode;
}

TrelComplexFeature* findEntry(TrelFeature* pNode, const char* pszLabel) {
    for (TrelComplexFeature* pEntry = pNode->u.pComplex; pEntry; pEntry = pEntry->pNext)
        if (pEntry->pszLabel == pszLabel) return pEntry;
    return nullptr;
}

// Source nodes whose pCopy the running copyFeature has set.
std::vector<TrelFeature*> apCopied_m;

// bShareAtoms: plain atoms are not copied (copyFeatureSharingAtoms).
template <bool bShareAtoms>
TrelFeature* copyNode(TrelFeature* pSource) {
    TrelFeature* pNode = derefFeature(pSource);
    if (!pNode) return newEmptyFeature();
    if (bShareAtoms && pNode->eType == TREL_ATOM) return pNode;
    // Every node, plain atoms included, is remembered with its copy: a copy
    // keeps the source's sharing exactly, so a node overwritten in place in
    // the copy (the failure display marks a clashing atom that way) changes
    // at every place that shares it.
    if (pNode->pCopy) return pNode->pCopy;
    FeatureDepthStep step;
    if (pNode->eType == TREL_COMPLEX && step.tooDeep()) return newEmptyFeature();
    TrelFeature* pCopy = pool_detail::newPooledFast<TrelFeature>(TREL_POOL_FEATURE);
    pNode->pCopy = pCopy;
    apCopied_m.push_back(pNode);
    switch (pNode->eType) {
    case TREL_ATOM:
    case TREL_DEFAULT_ATOM:
    case TREL_FAILURE:
        pCopy->eType = pNode->eType;
        pCopy->u = pNode->u;
        break;
    case TREL_COMPLEX: {
        TrelComplexFeature* pLast = nullptr;
        for (TrelComplexFeature* pEntry = pNode->u.pComplex; pEntry; pEntry = pEntry->pNext) {
            TrelComplexFeature* pNew = pool_detail::newPooledFast<TrelComplexFeature>(TREL_POOL_COMPLEX_FEATURE);
            pNew->pszLabel = pEntry->pszLabel;
            // Link the entry before walking its value, so a cycle back to
            // this node meets a complete complex node.
            if (pLast) {
                pLast->pNext = pNew;
            } else {
                pCopy->eType = TREL_COMPLEX;
                pCopy->u.pComplex = pNew;
            }
            pLast = pNew;
            pNew->pValue = copyNode<bShareAtoms>(pEntry->pValue);
        }
        if (!pLast) pCopy->eType = TREL_EMPTY;
        break;
    }
    default:
        pCopy->eType = TREL_EMPTY;
        break;
    }
    return pCopy;
}

TrelFeature* copyNodePermanent(TrelFeature* pNode) {
    if (!pNode) return nullptr;
    if (void* pDone = visited_m.find(pNode)) return static_cast<TrelFeature*>(pDone);
    TrelFeature* pCopy = static_cast<TrelFeature*>(allocMemory(sizeof(TrelFeature)));
    FeatureDepthStep step;
    if (pNode->eType == TREL_COMPLEX && step.tooDeep()) {
        pCopy->eType = TREL_EMPTY;
        return pCopy;
    }
    visited_m.insert(pNode, pCopy);
    pCopy->eType = pNode->eType;
    switch (pNode->eType) {
    case TREL_ATOM:
    case TREL_DEFAULT_ATOM:
        pCopy->u.pszAtom = pNode->u.pszAtom;
        break;
    case TREL_FORWARD:
        pCopy->u.pForward = copyNodePermanent(pNode->u.pForward);
        break;
    case TREL_COMPLEX: {
        TrelComplexFeature* pLast = nullptr;
        for (TrelComplexFeature* pEntry = pNode->u.pComplex; pEntry; pEntry = pEntry->pNext) {
            TrelComplexFeature* pNew = static_cast<TrelComplexFeature*>(allocMemory(sizeof(TrelComplexFeature)));
            pNew->pszLabel = pEntry->pszLabel;
            if (pLast) {
                pLast->pNext = pNew;
            } else {
                pCopy->u.pComplex = pNew;
            }
            pLast = pNew;
            pNew->pValue = copyNodePermanent(pEntry->pValue);
        }
        break;
    }
    default:  // empty and failure nodes carry no value in a permanent copy
        break;
    }
    return pCopy;
}

// Hands every node reachable from pTop to visit once, iteratively so that no
// depth stops the walk half way: a node's values (or its forward target) are
// stacked before the node is visited, so visit may free it.
template <class Visit>
void visitEachNodeOnce(TrelFeature* pTop, Visit visit) {
    std::vector<TrelFeature*> apStack{pTop};
    while (!apStack.empty()) {
        TrelFeature* pNode = apStack.back();
        apStack.pop_back();
        if (!pNode || visited_m.contains(pNode)) continue;
        visited_m.insert(pNode, pNode);
        if (pNode->eType == TREL_COMPLEX) {
            for (TrelComplexFeature* pEntry = pNode->u.pComplex; pEntry; pEntry = pEntry->pNext)
                apStack.push_back(pEntry->pValue);
        } else if (pNode->eType == TREL_FORWARD) {
            apStack.push_back(pNode->u.pForward);
        }
        visit(pNode);
    }
}

void freeNodePermanent(TrelFeature* pTop) {
    visitEachNodeOnce(pTop, [](TrelFeature* pNode) {
        if (pNode->eType == TREL_COMPLEX) {
            TrelComplexFeature* pEntry = pNode->u.pComplex;
            while (pEntry) {
                TrelComplexFeature* pNext = pEntry->pNext;
                freeMemory(pEntry);
                pEntry = pNext;
            }
        }
        freeMemory(pNode);
    });
}

// Every default made plain however deep.
void finalizeNode(TrelFeature* pTop) {
    visitEachNodeOnce(pTop, [](TrelFeature* pNode) {
        if (pNode->eType == TREL_DEFAULT_ATOM) pNode->eType = TREL_ATOM;
    });
}

bool onPairPath(const TrelFeature* pA, const TrelFeature* pB) {
    for (const auto& pair : aPairPath_m)
        if (pair.first == pA && pair.second == pB) return true;
    return false;
}

bool equalNodes(TrelFeature* pA, TrelFeature* pB) {
    pA = derefFeature(pA);
    pB = derefFeature(pB);
    if (pA == pB) return true;
    if (!pA || !pB || pA->eType != pB->eType) return false;
    if (pA->eType != TREL_COMPLEX) return pA->u.pAny == pB->u.pAny;
    // A pair already being compared further up is taken as equal: cyclic
    // structures are equal when no difference is ever found.
    if (onPairPath(pA, pB) || provenEqual_m.find(pA) == pB) return true;
    FeatureDepthStep step;
    if (step.tooDeep()) return false;
    PathMark mark(aPairPath_m);
    aPairPath_m.emplace_back(pA, pB);
    for (TrelComplexFeature* pEntry = pA->u.pComplex; pEntry; pEntry = pEntry->pNext) {
        TrelComplexFeature* pOther = findEntry(pB, pEntry->pszLabel);
        if (!pOther || !equalNodes(pEntry->pValue, pOther->pValue)) return false;
    }
    // The shared labels' values were compared above; comparing them again
    // from b's side would make the walk exponential in the depth.
    for (TrelComplexFeature* pEntry = pB->u.pComplex; pEntry; pEntry = pEntry->pNext)
        if (!findEntry(pA, pEntry->pszLabel)) return false;
    if (!provenEqual_m.contains(pA)) provenEqual_m.insert(pA, pB);
    return true;
}

bool subsumesNode(TrelFeature* pGeneral, TrelFeature* pSpecific) {
    pGeneral = derefFeature(pGeneral);
    pSpecific = derefFeature(pSpecific);
    if (!pGeneral) return true;
    if (!pSpecific) return false;
    switch (pGeneral->eType) {
    case TREL_EMPTY:
        return true;
    case TREL_ATOM:
    case TREL_DEFAULT_ATOM:
        return (pSpecific->eType == TREL_ATOM || pSpecific->eType == TREL_DEFAULT_ATOM) &&
               pSpecific->u.pszAtom == pGeneral->u.pszAtom;
    case TREL_COMPLEX: {
        if (pSpecific->eType != TREL_COMPLEX) return false;
        if (pGeneral == pSpecific || onPairPath(pGeneral, pSpecific) ||
            provenSubsumes_m.find(pGeneral) == pSpecific)
            return true;
        FeatureDepthStep step;
        if (step.tooDeep()) return false;
        PathMark mark(aPairPath_m);
        aPairPath_m.emplace_back(pGeneral, pSpecific);
        for (TrelComplexFeature* pEntry = pGeneral->u.pComplex; pEntry; pEntry = pEntry->pNext) {
            TrelComplexFeature* pOther = findEntry(pSpecific, pEntry->pszLabel);
            if (!pOther || !subsumesNode(pEntry->pValue, pOther->pValue)) return false;
        }
        if (!provenSubsumes_m.contains(pGeneral)) provenSubsumes_m.insert(pGeneral, pSpecific);
        return true;
    }
    default:
        return false;
    }
}

// Depth first with three colours: absent (not seen), on the current path,
// finished.  A node met while on the path closes a cycle.
constexpr std::uintptr_t uiOnPath_m = 1;
constexpr std::uintptr_t uiFinished_m = 2;

// An explicit stack of the nodes on the path, each with the label entry whose
// value is walked next, so that any depth is checked.  The check also
// measures the structure: a path of more values than the walks' bound
// raises the depth flag (the answer is not changed by it).
bool levelCounts(const TrelFeature* pNode) { return pNode->eType == TREL_COMPLEX; }

bool cycleFrom(TrelFeature* pTop) {
    struct Frame {
        TrelFeature* pNode;
        TrelComplexFeature* pNextEntry;
        bool bForwardDone;
    };
    std::vector<Frame> aStack;
    int iLevels = 0;
    auto enter = [&](TrelFeature* pNode) -> bool {  // true: a cycle closes here
        if (!pNode) return false;
        if (void* pState = visited_m.find(pNode)) return reinterpret_cast<std::uintptr_t>(pState) == uiOnPath_m;
        visited_m.insert(pNode, reinterpret_cast<void*>(uiOnPath_m));
        if (levelCounts(pNode) && ++iLevels > iMaxFeatureDepth_g) bFeatureDepthExceeded_g = true;
        aStack.push_back(Frame{pNode, pNode->eType == TREL_COMPLEX ? pNode->u.pComplex : nullptr, false});
        return false;
    };
    if (enter(pTop)) return true;
    while (!aStack.empty()) {
        Frame& frame = aStack.back();
        TrelFeature* pNext = nullptr;
        bool bHasNext = false;
        if (frame.pNode->eType == TREL_COMPLEX && frame.pNextEntry) {
            pNext = frame.pNextEntry->pValue;
            frame.pNextEntry = frame.pNextEntry->pNext;
            bHasNext = true;
        } else if (frame.pNode->eType == TREL_FORWARD && !frame.bForwardDone) {
            pNext = frame.pNode->u.pForward;
            frame.bForwardDone = true;
            bHasNext = true;
        }
        if (bHasNext) {
            if (enter(pNext)) return true;  // frame may dangle now: not used again
            continue;
        }
        visited_m.insert(frame.pNode, reinterpret_cast<void*>(uiFinished_m));
        if (levelCounts(frame.pNode)) --iLevels;
        aStack.pop_back();
    }
    return false;
}

bool allEmptyNode(TrelFeature* pNode) {
    pNode = derefFeature(pNode);
    if (!pNode || pNode->eType == TREL_EMPTY) return true;
    if (pNode->eType != TREL_COMPLEX) return false;
    // A cycle adds no atom of its own.
    for (const TrelFeature* pOnPath : apPath_m)
        if (pOnPath == pNode) return true;
    if (provenAllEmpty_m.contains(pNode)) return true;
    FeatureDepthStep step;
    if (step.tooDeep()) return false;
    PathMark mark(apPath_m);
    apPath_m.push_back(pNode);
    for (TrelComplexFeature* pEntry = pNode->u.pComplex; pEntry; pEntry = pEntry->pNext)
        if (!allEmptyNode(pEntry->pValue)) return false;
    provenAllEmpty_m.insert(pNode, pNode);
    return true;
}

}  // namespace

void releaseFeatureWalkTables() {
    visited_m.release();
    std::vector<TrelFeature*>().swap(apCopied_m);
    std::vector<const TrelFeature*>().swap(apPath_m);
    std::vector<std::pair<const TrelFeature*, const TrelFeature*>>().swap(aPairPath_m);
    provenEqual_m.release();
    provenSubsumes_m.release();
    provenAllEmpty_m.release();
}

// ---------------------------------------------------------------------------
// Access and constructors
// ---------------------------------------------------------------------------

TrelFeature* derefFeature(TrelFeature* pFeature) {
    while (pFeature && pFeature->eType == TREL_FORWARD) pFeature = pFeature->u.pForward;
    return pFeature;
}

TrelFeature* newTrelFeatureNode() { return newTrelPooled<TrelFeature>(TREL_POOL_FEATURE); }

TrelComplexFeature* newTrelComplexFeatureNode() {
    return newTrelPooled<TrelComplexFeature>(TREL_POOL_COMPLEX_FEATURE);
}

TrelFeatureDisjunction* newTrelFeatureDisjunctionNode() {
    return newTrelPooled<TrelFeatureDisjunction>(TREL_POOL_FEATURE_DISJUNCTION);
}

TrelFeature* newAtomFeature(const char* pszSymbol) { return newFeatureOfKind(TREL_ATOM, internSymbol(pszSymbol)); }

TrelFeature* newDefaultAtomFeature(const char* pszSymbol) {
    return newFeatureOfKind(TREL_DEFAULT_ATOM, internSymbol(pszSymbol));
}

TrelFeature* newEmptyFeature() { return newFeatureOfKind(TREL_EMPTY, nullptr); }

TrelFeature* newFailureFeature(const char* pszText) { return newFeatureOfKind(TREL_FAILURE, pszText); }

TrelComplexFeature* newComplexEntry(const char* pszLabel, TrelFeature* pValue) {
    TrelComplexFeature* pEntry = newTrelPooled<TrelComplexFeature>(TREL_POOL_COMPLEX_FEATURE);
    pEntry->pszLabel = internSymbol(pszLabel);
    pEntry->pValue = pValue;
    return pEntry;
}

TrelFeatureDisjunction* newDisjunctionNode(TrelFeature* pFeature) {
    TrelFeatureDisjunction* pNode = newTrelPooled<TrelFeatureDisjunction>(TREL_POOL_FEATURE_DISJUNCTION);
    pNode->pFeature = pFeature;
    return pNode;
}

// ---------------------------------------------------------------------------
// Building and walking
// ---------------------------------------------------------------------------

TrelFeature* addComplexEntry(TrelFeature* pFeature, TrelComplexFeature* pEntry) {
    TrelFeature* pNode = derefFeature(pFeature);
    if (!pNode || !pEntry) return pNode;
    if (pNode->eType == TREL_EMPTY) {
        pNode->eType = TREL_COMPLEX;
        pNode->u.pComplex = pEntry;
    } else if (pNode->eType == TREL_COMPLEX) {
        TrelComplexFeature* pLast = pNode->u.pComplex;
        while (pLast->pNext) pLast = pLast->pNext;
        pLast->pNext = pEntry;
    }
    return pNode;
}

TrelFeature* getLabelValue(TrelFeature* pFeature, const char* pszLabel) {
    TrelFeature* pNode = derefFeature(pFeature);
    if (!pNode || pNode->eType != TREL_COMPLEX) return nullptr;
    TrelComplexFeature* pEntry = findEntry(pNode, pszLabel);
    return pEntry ? derefFeature(pEntry->pValue) : nullptr;
}

TrelFeature* addPathStep(TrelFeature* pFeature, const char* pszText) {
    return addLabelStep(pFeature, internSymbol(pszText));
}

TrelFeature* addLabelStep(TrelFeature* pFeature, const char* pszLabel) {
    TrelFeature* pNode = derefFeature(pFeature);
    if (pNode && pNode->eType == TREL_FAILURE) return pNode;
    if (TrelFeature* pValue = getLabelValue(pNode, pszLabel)) return pValue;
    TrelComplexFeature* pEntry = newTrelPooled<TrelComplexFeature>(TREL_POOL_COMPLEX_FEATURE);
    pEntry->pszLabel = pszLabel;
    pEntry->pValue = newEmptyFeature();
    addComplexEntry(pNode, pEntry);
    return pEntry->pValue;
}

TrelFeature* followPathByText(TrelFeature* pFeature, const StringList* pPath) {
    TrelFeature* pNode = derefFeature(pFeature);
    for (const StringList* pStep = pPath; pStep; pStep = pStep->pNext) {
        if (!pNode || pNode->eType != TREL_COMPLEX) return nullptr;
        TrelComplexFeature* pEntry = pNode->u.pComplex;
        while (pEntry && std::strcmp(pEntry->pszLabel, pStep->pszString) != 0) pEntry = pEntry->pNext;
        if (!pEntry) return nullptr;
        pNode = derefFeature(pEntry->pValue);
    }
    return pNode;
}

TrelFeature* followPathByLabel(TrelFeature* pFeature, const StringList* pPath) {
    TrelFeature* pNode = derefFeature(pFeature);
    for (const StringList* pStep = pPath; pStep; pStep = pStep->pNext) {
        if (!pNode || pNode->eType != TREL_COMPLEX) return nullptr;
        TrelComplexFeature* pEntry = findEntry(pNode, pStep->pszString);
        if (!pEntry) return nullptr;
        pNode = derefFeature(pEntry->pValue);
    }
    return pNode;
}

const char* getCategoryAtom(TrelFeature* pFeature, const TrelGrammar* pGrammar) {
    TrelFeature* pValue = getLabelValue(pFeature, getGrammarCategoryFeature(pGrammar));
    if (pValue && (pValue->eType == TREL_ATOM || pValue->eType == TREL_DEFAULT_ATOM)) return pValue->u.pszAtom;
    return nullptr;
}

// ---------------------------------------------------------------------------
// Copying
// ---------------------------------------------------------------------------

namespace {

// Empties the copy scratch fields when a top-level copy ends.
struct ClearCopies {
    ~ClearCopies() {
        for (TrelFeature* pNode : apCopied_m) pNode->pCopy = nullptr;
        apCopied_m.clear();
    }
};

}  // namespace

TrelFeature* copyFeature(TrelFeature* pFeature) {
    ClearCopies clear;
    return copyNode<false>(pFeature);
}

TrelFeature* copyFeatureSharingAtoms(TrelFeature* pFeature) {
    ClearCopies clear;
    return copyNode<true>(pFeature);
}

TrelFeature* copyFeaturePermanent(TrelFeature* pFeature) {
    FreshTable fresh(visited_m);
    return copyNodePermanent(pFeature);
}

void freeFeaturePermanent(TrelFeature* pFeature) {
    FreshTable fresh(visited_m);
    freeNodePermanent(pFeature);
}

TrelFeatureDisjunction* copyDisjunctionList(TrelFeatureDisjunction* pList) {
    TrelFeatureDisjunction* pHead = nullptr;
    TrelFeatureDisjunction* pLast = nullptr;
    for (TrelFeatureDisjunction* pAlt = pList; pAlt; pAlt = pAlt->pNext) {
        TrelFeatureDisjunction* pNew = newDisjunctionNode(copyFeature(pAlt->pFeature));
        if (pLast) {
            pLast->pNext = pNew;
        } else {
            pHead = pNew;
        }
        pLast = pNew;
    }
    return pHead;
}

// ---------------------------------------------------------------------------
// Tests
// ---------------------------------------------------------------------------

bool featuresEqual(TrelFeature* pA, TrelFeature* pB) {
    aPairPath_m.clear();
    FreshTable fresh(provenEqual_m);
    return equalNodes(pA, pB);
}

bool featureSubsumes(TrelFeature* pGeneral, TrelFeature* pSpecific) {
    aPairPath_m.clear();
    FreshTable fresh(provenSubsumes_m);
    return subsumesNode(pGeneral, pSpecific);
}

bool featureHasCycle(TrelFeature* pFeature) {
    FreshTable fresh(visited_m);
    return cycleFrom(pFeature);
}

bool featureIsAllEmpty(TrelFeature* pFeature) {
    apPath_m.clear();
    FreshTable fresh(provenAllEmpty_m);
    return allEmptyNode(pFeature);
}

bool featureTooDeep(TrelFeature* pFeature) {
    // Post-order, each finished node's height (its complex levels downwards)
    // kept in the table as height + 1; a node on the current path reads as
    // height 0 there, so a cycle adds nothing.
    struct Frame {
        TrelFeature* pNode;
        TrelComplexFeature* pNextEntry;
        std::uintptr_t uiHeight;  // highest child so far
    };
    FreshTable fresh(visited_m);
    std::vector<Frame> aStack;
    auto enter = [&](TrelFeature* pNode) -> std::uintptr_t {  // height when known, else pushes
        pNode = derefFeature(pNode);
        if (!pNode || pNode->eType != TREL_COMPLEX) return 0;
        if (void* pKnown = visited_m.find(pNode)) return reinterpret_cast<std::uintptr_t>(pKnown) - 1;
        visited_m.insert(pNode, reinterpret_cast<void*>(std::uintptr_t{1}));
        aStack.push_back(Frame{pNode, pNode->u.pComplex, 0});
        return 0;
    };
    std::uintptr_t uiTop = enter(pFeature);
    while (!aStack.empty()) {
        Frame& frame = aStack.back();
        if (frame.pNextEntry) {
            TrelFeature* pValue = frame.pNextEntry->pValue;
            frame.pNextEntry = frame.pNextEntry->pNext;
            std::size_t uiDepth = aStack.size();
            std::uintptr_t uiChild = enter(pValue);
            if (aStack.size() == uiDepth && uiChild > aStack.back().uiHeight) aStack.back().uiHeight = uiChild;
            continue;
        }
        std::uintptr_t uiHeight = frame.uiHeight + 1;
        visited_m.insert(frame.pNode, reinterpret_cast<void*>(uiHeight + 1));
        aStack.pop_back();
        if (aStack.empty())
            uiTop = uiHeight;
        else if (uiHeight > aStack.back().uiHeight)
            aStack.back().uiHeight = uiHeight;
    }
    if (uiTop <= static_cast<std::uintptr_t>(iMaxFeatureDepth_g)) return false;
    bFeatureDepthExceeded_g = true;
    return true;
}

void finalizeDefaults(TrelFeature* pFeature) {
    FreshTable fresh(visited_m);
    finalizeNode(pFeature);
}

// ---------------------------------------------------------------------------
// Grammar parameters
// ---------------------------------------------------------------------------

// Weak fallbacks that answer as for no grammar; the grammar layer's
// definitions replace them, and the feature layer links and works alone.
__attribute__((weak)) const char* getGrammarCategoryFeature(const TrelGrammar*) { return internSymbol("cat"); }

__attribute__((weak)) const StringList* getGrammarAttributeOrder(const TrelGrammar*) { return nullptr; }

}  // namespace trelvo
