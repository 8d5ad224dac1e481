// A seam for tests and debugging traces: a function called inside every
// non-destructive unification after the destructive pass, while the inputs
// are merged in place and before anything is copied or undone.  It gets the
// merged result (null on failure) and may itself unify non-destructively.
#pragma once

namespace trelvo {

struct TrelFeature;

using UnifyMergedHook = void (*)(TrelFeature* pMerged);

// Returns the previous hook; null switches it off.
UnifyMergedHook setUnifyMergedHook(UnifyMergedHook pfnHook);

}  // namespace trelvo
