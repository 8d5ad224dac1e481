// Unification of feature structures.
//
// One destructive algorithm (unifyNodes) merges two graphs in place, the
// loser of each merge becoming a forward node.  The non-destructive form runs
// it with an undo trail: unify in place while recording every change, copy
// the result, then put every recorded node and label entry back.  Nested
// non-destructive calls keep their caller's trail untouched.
//
// Unification never checks for cycles; callers that must not keep one run
// featureHasCycle on the result.  Failure is a normal result (null), never a
// message.
#pragma once

#include <cstddef>

namespace trelvo {

struct TrelFeature;
struct TrelFeatureDisjunction;

// The destructive step on two nodes (recording changes while a
// non-destructive call is running).  Null on failure; the inputs are then
// partly merged.
TrelFeature* unifyNodes(TrelFeature* pX, TrelFeature* pY);

// bCopy false: destructive; the result is one of the (dereferenced) inputs,
// and after a failure both inputs are spoilt.
// bCopy true: non-destructive; the result is a fresh pooled copy, and pA and
// pB are exactly as before, also on failure.
// Null when either argument is null or the structures clash.
TrelFeature* unifyFeatures(TrelFeature* pA, TrelFeature* pB, bool bCopy);

// Cross product of two alternative lists: every pair unified
// non-destructively, results that fail or are cyclic dropped, each survivor
// pushed at the head (so the survivors come in reverse order of the pairs).
// Null when every pair failed.
//
// Alternatives multiply: a product of more than uiMaxAlternatives_g pairs is
// not made; pList1 comes back as it is and the flag below is raised, for the
// statement, entry or sentence that asked to fail.
TrelFeatureDisjunction* unifyAlternatives(TrelFeatureDisjunction* pList1, TrelFeatureDisjunction* pList2);

inline constexpr std::size_t uiMaxAlternatives_g = 10000;
extern bool bAlternativesExceeded_g;
inline bool alternativesExceeded() { return bAlternativesExceeded_g; }
inline void clearAlternativesExceeded() { bAlternativesExceeded_g = false; }

// A destructive unification that is taken back: for the lifetime of the
// object, unify() merges in place while recording every change (on a trail
// of its own, so a caller's trail is untouched), and the destructor puts
// everything back.  While the merge stands, copyFeature of any structure
// that reaches the merged nodes copies the unified result; so a caller that
// needs the unification only inside a copy of a larger structure makes one
// copy instead of two.  No other unification may run inside the scope.
//
// irregular() tells whether the merge took a step in which doing it in place
// can differ from unifying copies: two conflicting defaults cancelled (the
// node that became empty is then not the one a later merge with a copy would
// meet), or a pair already being unified further up was met again (cyclic or
// overlapping inputs).  Callers then do it the plain way.
class TentativeUnification {
public:
    TentativeUnification();
    ~TentativeUnification();
    TentativeUnification(const TentativeUnification&) = delete;
    TentativeUnification& operator=(const TentativeUnification&) = delete;

    // The unified node, or null on failure (the inputs then stay partly
    // merged until the destructor).
    TrelFeature* unify(TrelFeature* pA, TrelFeature* pB);
    bool irregular() const;

private:
    void* pCallerNodes_;
    void* pCallerEntries_;
    bool bSavedRecording_;
    unsigned long ulIrregularAtStart_;
};

// Frees the trail's spare records (part of releaseAllFeatureStorage).
void releaseTrail();

// A seam for tests and debugging traces: a function called inside every
// non-destructive unification after the destructive pass, while the inputs
// are merged in place and before anything is copied or undone.  It gets the
// merged result (null on failure) and may itself unify non-destructively.
// setUnifyMergedHook returns the previous hook; null switches it off.
using UnifyMergedHook = void (*)(TrelFeature* pMerged);
UnifyMergedHook setUnifyMergedHook(UnifyMergedHook pfnHook);
UnifyMergedHook getUnifyMergedHook();

}  // namespace trelvo
