// Typed node pools and garbage generations.
//
// Every node of the fifteen pooled types below comes from its pool and is
// recorded in the current generation.  markTrelGarbage(n) opens generation n
// (saving the enclosing one); collectTrelGarbage(n) gives every node of the
// generation back to the free lists at once; unmarkTrelGarbage(n) merges the
// generation's nodes into the enclosing one.  Pooled nodes are never freed one
// by one, and a pointer into a generation is dead once it is collected: copy
// what must live longer into ordinary memory first (copyFeaturePermanent).
//
// Generation numbers: 1 one sentence (words, chart, parses), 2 the scratch of
// one edge extension, 3 one feature display, 4 + k a grammar (k = grammars
// already loaded).  A grammar generation (4 and above) may be collected while
// an inner generation is open; any other mismatch is a program logic error
// that ends the program.
//
// Getting a node costs a free-list pop (or one allocMemory while the pool is
// cold); the node comes back zero-filled.  Debug builds fill collected nodes
// with the byte 0xDB so that a use after collection shows at once.
//
// How the layers above allocate their pooled records: each pooled type owns
// one TrelPoolKind.  Feature-layer types have their own allocators below.
// The grammar and parser layers allocate with the template, e.g.
//
//     TrelRule* pRule = newTrelPooled<TrelRule>(TREL_POOL_RULE);
//     TrelEdge* pEdge = newTrelPooled<TrelEdge>(TREL_POOL_EDGE);
//
// (wrap it in newTrelRuleNode() etc. in your own layer if you like).  One kind
// must always be used with one type (the pool checks the size).  The record
// must be trivially destructible: it is zero-filled on allocation and its
// memory is reused without running any destructor.
#pragma once

#include <cstddef>
#include <type_traits>

namespace trelvo {

struct StringList;

// The pooled types, in the order of the statistics lines.
enum TrelPoolKind : int {
    TREL_POOL_FEATURE = 0,          // TrelFeature
    TREL_POOL_COMPLEX_FEATURE,      // TrelComplexFeature
    TREL_POOL_FEATURE_DISJUNCTION,  // TrelFeatureDisjunction
    TREL_POOL_RULE,                 // TrelRule (grammar)
    TREL_POOL_RULE_LIST,            // TrelRuleList (grammar)
    TREL_POOL_NONTERMINAL,          // TrelNonterminal (grammar)
    TREL_POOL_NONTERMINAL_LIST,     // StringList (nonterminal list)
    TREL_POOL_FEATURE_PATH,         // StringList (feature path)
    TREL_POOL_HASH_LIST,            // TrelHashList (grammar)
    TREL_POOL_EDGE,                 // TrelEdge (parser)
    TREL_POOL_EDGE_LIST,            // TrelEdgeList (parser)
    TREL_POOL_WORD,                 // TrelWord (parser)
    TREL_POOL_WORD_CATEGORY,        // TrelWordCategory (parser/lexicon)
    TREL_POOL_DISPLAYED_FEATURE,    // TrelDisplayedFeature (display)
    TREL_POOL_STRING,               // String (copyPooledText)
    TREL_POOL_COUNT
};

// Generic allocation: a zero-filled node of uiSize bytes in the current
// generation.  uiSize must be the same on every call for one kind.
void* allocTrelPoolNode(TrelPoolKind eKind, std::size_t uiSize);

template <class T>
T* newTrelPooled(TrelPoolKind eKind) {
    static_assert(std::is_trivially_destructible_v<T>, "pooled records are reused without destructors");
    static_assert(alignof(T) <= alignof(void*), "pooled records are aligned to a pointer");
    return static_cast<T*>(allocTrelPoolNode(eKind, sizeof(T)));
}

// Takes one node out of the current generation's in-use list of its kind
// (searching it) and puts it on the free list.  Nothing happens when the node
// is not in the current generation.
void releaseTrelPoolNode(TrelPoolKind eKind, void* pNode);

// Pooled StringList cells.  The text is stored as given (not copied): feature
// path cells hold interned labels, nonterminal cells symbols that outlive the
// generation.
StringList* newFeaturePathNode(const char* pszLabel);
StringList* newNonterminalListNode(const char* pszSymbol);
// Gives one feature-path cell of the current generation back (the grammar
// reader shortening its current label path).
void releasePathNode(StringList* pNode);

// A private copy of pszText (null gives null) that is freed when its
// generation is collected.
char* copyPooledText(const char* pszText);

void markTrelGarbage(int iWhich);
void unmarkTrelGarbage(int iWhich);
void collectTrelGarbage(int iWhich);

// The number of the current generation; 0 when none is open.
int getTrelGarbageGeneration();
// Nodes of a kind obtained from memory and not yet given back (the figure of
// the statistics lines).
long getTrelPoolCount(TrelPoolKind eKind);
// Nodes of a kind waiting on its free list.
long getTrelPoolFreeCount(TrelPoolKind eKind);

// Writes the fifteen statistics lines to the memory trace stream.
void traceTrelPoolStatistics();

// Releases the unification trail's spare records, the spare generation
// records and the symbol table.  Used when everything is cleared; pooled
// nodes themselves go back with their outermost generation.
void releaseAllFeatureStorage();

}  // namespace trelvo
