// The feature-structure graph: node kinds, label lists, alternative lists and
// feature paths, and the small operations that build, walk, copy and compare
// structures.  Unification is in unify.h, the pools in pool.h, printing in
// display.h.
//
// Every operation follows forward chains first (derefFeature) unless it says
// otherwise.  Labels and atoms are interned symbols (symbol.h) and compare by
// pointer.  Nodes made by the constructors here are pooled in the current
// garbage generation; copyFeaturePermanent makes ordinary-memory copies that
// outlive the pools (never unify those destructively: a destructive merge can
// link pooled nodes into them).
#pragma once

#include <cstdint>

namespace trelvo {

struct StringList;
struct TrelGrammar;
struct TrelFeature;
struct TrelComplexFeature;

// Node kinds.  The codes are fixed (debug dumps print them).
enum : std::int32_t {
    TREL_ATOM = 1,          // u.pszAtom: interned atom text
    TREL_COMPLEX = 2,       // u.pComplex: first label entry (never null)
    TREL_FORWARD = 3,       // u.pForward: the node this one was merged into
    TREL_EMPTY = 4,         // no value
    TREL_FAILURE = 5,       // u.pszFailure: the clashing values, e.g. "sg / pl"
    TREL_DEFAULT_ATOM = 6,  // u.pszAtom: interned atom text (written !value)
};

union TrelFeatureValue {
    const char* pszAtom;
    TrelComplexFeature* pComplex;
    TrelFeature* pForward;
    const char* pszFailure;
    void* pAny;
};

// One node of a structure (pooled).
struct TrelFeature {
    std::int32_t eType;
    TrelFeatureValue u;
    // Scratch of copyFeature: the copy made of this node by the copy running
    // now; null outside one (the copy clears every field it set), so a copy
    // finds a shared node's copy without a table.
    TrelFeature* pCopy = nullptr;
};

// One label of a complex node (pooled).  Labels of one node are distinct and
// kept in the order they were added.
struct TrelComplexFeature {
    const char* pszLabel;   // interned
    TrelFeature* pValue;
    TrelComplexFeature* pNext;
};

// A list of alternative structures (pooled).  An empty list: no alternative.
struct TrelFeatureDisjunction {
    TrelFeature* pFeature;
    TrelFeatureDisjunction* pNext;
};

// Feature paths are lists of pooled StringList cells holding interned labels,
// first label first (newFeaturePathNode in pool.h).

// ---- access -------------------------------------------------------------

// Follows forward nodes to the end; null stays null.
TrelFeature* derefFeature(TrelFeature* pFeature);

// ---- constructors (pooled) ----------------------------------------------

// Raw pooled nodes, zero-filled (a feature node of kind 0 with no value).
TrelFeature* newTrelFeatureNode();
TrelComplexFeature* newTrelComplexFeatureNode();
TrelFeatureDisjunction* newTrelFeatureDisjunctionNode();

TrelFeature* newAtomFeature(const char* pszSymbol);         // interns the text
TrelFeature* newDefaultAtomFeature(const char* pszSymbol);  // interns the text
TrelFeature* newEmptyFeature();
// A failure node; the text is kept as given (make it a pooled or permanent
// text that lives as long as the node, e.g. copyPooledText).
TrelFeature* newFailureFeature(const char* pszText);
// A label entry with no successor; interns the label.
TrelComplexFeature* newComplexEntry(const char* pszLabel, TrelFeature* pValue);
TrelFeatureDisjunction* newDisjunctionNode(TrelFeature* pFeature);

// ---- building and walking -----------------------------------------------

// Dereferences pFeature; an empty node becomes complex with pEntry as its only
// label; a complex node gets pEntry appended at the end; any other kind is
// left as it is (pEntry is then not attached).  Returns the dereferenced node.
TrelFeature* addComplexEntry(TrelFeature* pFeature, TrelComplexFeature* pEntry);
// The dereferenced value under the (interned) label, or null.
TrelFeature* getLabelValue(TrelFeature* pFeature, const char* pszLabel);
// The value under the label pszText, made (as an empty node) when missing.
// A failure node is returned as it is; another non-complex, non-empty node
// gets nothing attached (the new empty value is returned all the same).
TrelFeature* addPathStep(TrelFeature* pFeature, const char* pszText);
// addPathStep for a label that is interned already: the same without the
// symbol table lookup.
TrelFeature* addLabelStep(TrelFeature* pFeature, const char* pszLabel);
// Walks a list of label texts (compared as text) / interned labels (compared
// by identity).  Returns the dereferenced end node, or null when a step is
// missing or meets a non-complex node.
TrelFeature* followPathByText(TrelFeature* pFeature, const StringList* pPath);
TrelFeature* followPathByLabel(TrelFeature* pFeature, const StringList* pPath);
// The text of the atom or default atom under the grammar's category label at
// the top of pFeature, else null.  A null grammar means the label "cat".
const char* getCategoryAtom(TrelFeature* pFeature, const TrelGrammar* pGrammar);

// ---- copying --------------------------------------------------------------

// Pooled copy: every shared node stays shared (atoms too, so a node changed
// in place in the copy changes at each place that shares it), cycles are
// reproduced, forward nodes disappear.  Null gives a new empty node.
TrelFeature* copyFeature(TrelFeature* pFeature);
// copyFeature that leaves plain atoms (kind 1) out: the copy points at the
// source's atom nodes.  Unification never overwrites a plain atom (it
// forwards empty nodes, defaults and complex nodes only), so where nothing
// else overwrites nodes in place either (chart edges: the failure display
// marks a clash in a copy of its own), the copy behaves as a full one and
// costs the atoms less.  The atoms must live as long as the copy.
TrelFeature* copyFeatureSharingAtoms(TrelFeature* pFeature);
// Copy into ordinary memory, not dereferenced (forward nodes are kept as
// forwards to the copies of their targets); failure texts are not kept.
TrelFeature* copyFeaturePermanent(TrelFeature* pFeature);
// Frees a permanent copy, each shared node once.  Null is ignored.
void freeFeaturePermanent(TrelFeature* pFeature);
// Copies every alternative with copyFeature, keeping the order.
TrelFeatureDisjunction* copyDisjunctionList(TrelFeatureDisjunction* pList);

// ---- tests ------------------------------------------------------------------

// Structural equality (label order does not matter).
bool featuresEqual(TrelFeature* pA, TrelFeature* pB);
// Whether pGeneral carries no information that pSpecific lacks.
bool featureSubsumes(TrelFeature* pGeneral, TrelFeature* pSpecific);
// Whether some node is reachable from itself (not dereferenced: forwards count
// as steps).
bool featureHasCycle(TrelFeature* pFeature);
// True for null, an empty node, and a complex node whose values are all
// (recursively) all-empty; false for atoms, defaults and failures.
bool featureIsAllEmpty(TrelFeature* pFeature);
// Turns every reachable default atom into a plain atom, in place.
void finalizeDefaults(TrelFeature* pFeature);

// ---- depth bound -------------------------------------------------------------
// Every recursive walk over a structure (copying, unifying, comparing,
// printing) counts the complex values it has entered on its way down (the
// labels of one path) and stops at this depth rather than run the stack out.  A walk that stops gives its safe
// answer (a unification fails, a copy ends in an empty value, a test says
// no, a display prints "...") and raises the flag below.  The readers refuse
// deeper text before any walk meets it; whoever builds structures out of
// other structures (a grammar statement, a lexicon entry, a sentence) asks
// featureDepthExceeded() afterwards and fails that statement, entry or
// sentence.  Real grammars stay within a few dozen levels.
inline constexpr int iMaxFeatureDepth_g = 1000;

// Levels entered by the walks running now, and whether one stopped at the
// bound since the flag was last cleared.
extern int iFeatureWalkDepth_g;
extern bool bFeatureDepthExceeded_g;

inline bool featureDepthExceeded() { return bFeatureDepthExceeded_g; }
inline void clearFeatureDepthExceeded() { bFeatureDepthExceeded_g = false; }

// Whether some path of pFeature holds more complex values than the bound
// (iterative; shared nodes are measured once, a cycle adds nothing).  Raises
// the flag when it answers yes.
bool featureTooDeep(TrelFeature* pFeature);

// One level of a recursive walk, held for the time of the level.
class FeatureDepthStep {
public:
    FeatureDepthStep() { ++iFeatureWalkDepth_g; }
    ~FeatureDepthStep() { --iFeatureWalkDepth_g; }
    FeatureDepthStep(const FeatureDepthStep&) = delete;
    FeatureDepthStep& operator=(const FeatureDepthStep&) = delete;
    // True (and the flag raised) when this level lies beyond the bound.
    bool tooDeep() const {
        if (iFeatureWalkDepth_g <= iMaxFeatureDepth_g) return false;
        bFeatureDepthExceeded_g = true;
        return true;
    }
};

// ---- grammar parameters ------------------------------------------------------
// Read from the grammar by the display and getCategoryAtom.  The grammar layer
// defines both (its definitions replace the weak fallbacks of this layer,
// which answer "cat" and no order).  A null grammar always gives the
// fallbacks' answers.
const char* getGrammarCategoryFeature(const TrelGrammar* pGrammar);  // interned label
const StringList* getGrammarAttributeOrder(const TrelGrammar* pGrammar);

}  // namespace trelvo
