// Typed node pools and garbage generations.
//
// Layout of a pooled node: one link word, then the caller's record.  Nodes
// are carved one after the other from large blocks, one chain of blocks per
// kind, so that nodes made together lie together in memory.
//
// Generations nest like a stack, and so does carving: each generation keeps,
// per kind, the carving position at the time it was opened (its mark).
// Collecting the innermost generation moves the position back to its mark,
// which frees every node it carved at once, and the next allocations carve
// the same memory again in order: no list of free nodes is walked, and an
// allocation never waits on a load from a node it has not yet touched.
//
// The link word threads a node on one list at a time: the generation's list
// of nodes it carved, its list of nodes it took from the free list, or the
// kind's free list.  The lists keep a tail and a length, so merging a
// generation into the enclosing one is a constant-time splice per kind.  The
// free list holds the nodes whose memory cannot simply be carved again: those
// of a grammar generation collected from under an inner one, and a node given
// back on its own (releaseTrelPoolNode).  A generation in whose carved range
// such a node lies can no longer move the position back: it sends its carved
// nodes to the free list as well, and so does the generation around it in
// turn.  (Outside grammar loading neither happens.)
//
// Statistics keep their meaning: a node counts as obtained from memory when
// a position is carved for the first time (the count is the highest position
// reached), and the free nodes are those on the free list and the positions
// above the current one that were carved before.  The blocks go back to
// memory when the outermost generation is collected, as every node is free
// then.
#include "feature/pool.h"
#include "feature/pool_state.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

#include "feature/symbol.h"
#include "feature/unify.h"
#include "feature/walk_table.h"
#include "support/memory.h"

namespace trelvo {

namespace pool_detail {

Pool aPools_g[TREL_POOL_COUNT];
TrelGarbageGeneration* aGenerations_g = nullptr;
int iGenerations_g = 0;

}  // namespace pool_detail

namespace {

using namespace pool_detail;

// The generation stack's capacity (the storage is kept, so opening a
// generation costs no heap allocation once the stack has grown).
int iGenerationCapacity_m = 0;

constexpr const char* aszPoolNames_m[TREL_POOL_COUNT] = {
    "TrelFeature",
    "TrelComplexFeature",
    "TrelFeatureDisjunction",
    "TrelRule",
    "TrelRuleList",
    "TrelNonterminal",
    "StringList (nonterminal list)",
    "StringList (feature path)",
    "TrelHashList",
    "TrelEdge",
    "TrelEdgeList",
    "TrelWord",
    "TrelWordCategory",
    "TrelDisplayedFeature",
    "String",
};
static_assert(sizeof(aszPoolNames_m) / sizeof(aszPoolNames_m[0]) == TREL_POOL_COUNT);

#ifndef NDEBUG
constexpr unsigned char ucPoisonByte_m = 0xDB;
#endif

inline void* recordOf(PoolLink* pLink) { return pLink + 1; }
inline PoolLink* linkOf(void* pRecord) { return static_cast<PoolLink*>(pRecord) - 1; }

void pushList(NodeList& list, PoolLink* pLink) {
    pLink->pNext = list.pHead;
    list.pHead = pLink;
    if (!list.pTail) list.pTail = pLink;
    ++list.iLength;
}

PoolLink* popList(NodeList& list) {
    PoolLink* pLink = list.pHead;
    if (pLink) {
        list.pHead = pLink->pNext;
        if (!list.pHead) list.pTail = nullptr;
        --list.iLength;
    }
    return pLink;
}

// Puts every node of add before the start of list; add ends up empty.
void prependList(NodeList& list, NodeList& add) {
    if (!add.pHead) return;
    add.pTail->pNext = list.pHead;
    if (!list.pTail) list.pTail = add.pTail;
    list.pHead = add.pHead;
    list.iLength += add.iLength;
    add = NodeList{};
}

// Takes pTarget out of the list; false when it is not there.
bool unlinkFromList(NodeList& list, PoolLink* pTarget) {
    PoolLink* pPrev = nullptr;
    for (PoolLink* pLink = list.pHead; pLink; pPrev = pLink, pLink = pLink->pNext) {
        if (pLink != pTarget) continue;
        if (pPrev) {
            pPrev->pNext = pLink->pNext;
        } else {
            list.pHead = pLink->pNext;
        }
        if (list.pTail == pLink) list.pTail = pPrev;
        --list.iLength;
        return true;
    }
    return false;
}

char* firstNodeOf(PoolBlock* pBlock) { return reinterpret_cast<char*>(pBlock) + uiBlockHeader_m; }

char* endOfNodes(const Pool& pool, PoolBlock* pBlock) {
    return firstNodeOf(pBlock) + (pBlock->uiBytes - uiBlockHeader_m) / pool.uiStride * pool.uiStride;
}

// The node at the carving position, from the current block, the next block
// already there, or a new one.
PoolLink* carveNode(Pool& pool) {
    if (pool.at.pCarve == pool.pCarveEnd) {
        PoolBlock* pNext = pool.at.pBlock ? pool.at.pBlock->pNext : pool.pFirst;
        if (!pNext) {
            std::size_t uiBytes = pool.at.pBlock ? pool.at.pBlock->uiBytes * 2 : uiFirstBlockBytes_m;
            if (uiBytes > uiLargestBlockBytes_m) uiBytes = uiLargestBlockBytes_m;
            if (uiBytes < uiBlockHeader_m + pool.uiStride) uiBytes = uiBlockHeader_m + pool.uiStride;
            pNext = static_cast<PoolBlock*>(allocMemory(uiBytes));
            pNext->uiBytes = uiBytes;
            pNext->pNext = nullptr;
            if (pool.at.pBlock) {
                pool.at.pBlock->pNext = pNext;
            } else {
                pool.pFirst = pNext;
            }
        }
        pool.at.pBlock = pNext;
        pool.at.pCarve = firstNodeOf(pNext);
        pool.pCarveEnd = endOfNodes(pool, pNext);
    }
    PoolLink* pLink = reinterpret_cast<PoolLink*>(pool.at.pCarve);
    pool.at.pCarve += pool.uiStride;
    if (++pool.at.iCarved > pool.iCount) pool.iCount = pool.at.iCarved;
    return pLink;
}

void rewindTo(Pool& pool, const CarvePosition& mark) {
    pool.at = mark;
    pool.pCarveEnd = mark.pBlock ? endOfNodes(pool, mark.pBlock) : nullptr;
}

// A kind's part of a generation opened now.
GenerationKind openedKind(int iKind) {
    GenerationKind kind{};
    kind.mark = aPools_g[iKind].at;
    return kind;
}

int currentNumber();

[[noreturn]] void programLogicError(const char* pszFunction, int iWhich) {
    const int iCurrent = currentNumber();
    traceMemory("Program logic error: %s(%d), but garbage.which = %d\n", pszFunction, iWhich, iCurrent);
    // The trace is buffered and abort flushes nothing: closing it writes the
    // line (and the trace leading up to it) out.
    openMemoryTrace(nullptr);
    std::fprintf(stderr, "Program logic error: %s(%d), but garbage.which = %d\n", pszFunction, iWhich,
                 iCurrent);
    std::fflush(stderr);
    if (!isatty(fileno(stdout))) {
        std::fprintf(stdout, "Program logic error: %s(%d), but garbage.which = %d\n", pszFunction, iWhich,
                     iCurrent);
        std::fflush(stdout);
    }
    std::abort();
}

TrelGarbageGeneration& pushGeneration(int iWhich) {
    if (iGenerations_g == iGenerationCapacity_m) {
        int iCapacity = iGenerationCapacity_m ? iGenerationCapacity_m * 2 : 8;
        aGenerations_g = static_cast<TrelGarbageGeneration*>(
            reallocMemory(aGenerations_g, static_cast<std::size_t>(iCapacity) * sizeof(TrelGarbageGeneration)));
        iGenerationCapacity_m = iCapacity;
    }
    TrelGarbageGeneration& generation = aGenerations_g[iGenerations_g++];
    generation.which = iWhich;
    generation.uiTouched = 0;
    return generation;
}

TrelGarbageGeneration& currentGeneration() {
    if (iGenerations_g == 0) pushGeneration(0);
    return aGenerations_g[iGenerations_g - 1];
}

int currentNumber() { return iGenerations_g ? aGenerations_g[iGenerations_g - 1].which : 0; }

inline std::uint32_t bitOf(int iKind) { return std::uint32_t{1} << iKind; }

// The kind's entry in the generation, made valid on first use.
GenerationKind& touchKind(TrelGarbageGeneration& generation, int iKind) {
    if (!(generation.uiTouched & bitOf(iKind))) {
        generation.aKinds[iKind] = openedKind(iKind);
        generation.uiTouched |= bitOf(iKind);
    }
    return generation.aKinds[iKind];
}

// Calls visit(kind index) for every bit of uiBits.
template <class Visit>
void forEachKind(std::uint32_t uiBits, Visit visit) {
    while (uiBits) {
        int i = __builtin_ctz(uiBits);
        uiBits &= uiBits - 1;
        visit(i);
    }
}

bool anyInUse(const TrelGarbageGeneration& generation) {
    bool bInUse = false;
    forEachKind(generation.uiTouched, [&](int i) {
        if (generation.aKinds[i].carved.pHead || generation.aKinds[i].reused.pHead) bInUse = true;
    });
    return bInUse;
}

// Marks the kinds of uiKinds in the generation as holding free-list nodes in
// their carved range.
void forbidRewind(TrelGarbageGeneration& generation, std::uint32_t uiKinds) {
    forEachKind(uiKinds, [&](int i) { touchKind(generation, i).bNoRewind = true; });
}

void freeTexts(const NodeList& list) {
    for (PoolLink* pLink = list.pHead; pLink; pLink = pLink->pNext) {
        PooledString* pString = static_cast<PooledString*>(recordOf(pLink));
        freeMemory(pString->pszText);
        pString->pszText = nullptr;
    }
}

#ifndef NDEBUG
void poisonList(const NodeList& list, std::size_t uiSize) {
    for (PoolLink* pLink = list.pHead; pLink; pLink = pLink->pNext) std::memset(recordOf(pLink), ucPoisonByte_m, uiSize);
}
#endif

// Frees a generation's nodes: its carved nodes by moving the carving
// position back to its mark when bRewind and nothing forbids it, else onto
// the free list like the nodes it reused.  Returns the kinds that sent
// carved nodes to the free list.
std::uint32_t freeGeneration(TrelGarbageGeneration& generation, bool bRewind) {
    if (generation.uiTouched & bitOf(TREL_POOL_STRING)) {
        freeTexts(generation.aKinds[TREL_POOL_STRING].carved);
        freeTexts(generation.aKinds[TREL_POOL_STRING].reused);
    }
    std::uint32_t uiSpilled = 0;
    forEachKind(generation.uiTouched, [&](int i) {
        GenerationKind& kind = generation.aKinds[i];
        Pool& pool = aPools_g[i];
#ifndef NDEBUG
        poisonList(kind.carved, pool.uiSize);
        poisonList(kind.reused, pool.uiSize);
#endif
        prependList(pool.free, kind.reused);
        if (bRewind && !kind.bNoRewind) {
            rewindTo(pool, kind.mark);
        } else if (kind.carved.pHead) {
            prependList(pool.free, kind.carved);
            uiSpilled |= bitOf(i);
        }
    });
    generation.uiTouched = 0;
    return uiSpilled;
}

// Gives every free node back to memory: the blocks, once every node carved
// from them is free (with no generation open, every node is).
void releaseFreeNodes() {
    for (Pool& pool : aPools_g) {
        if (pool.free.iLength + (pool.iCount - pool.at.iCarved) != pool.iCount) continue;
        while (PoolBlock* pBlock = pool.pFirst) {
            pool.pFirst = pBlock->pNext;
            freeMemory(pBlock);
        }
        pool.free = NodeList{};
        pool.iCount = 0;
        pool.at = CarvePosition{};
        pool.pCarveEnd = nullptr;
    }
}

}  // namespace

// ---------------------------------------------------------------------------
// Allocation
// ---------------------------------------------------------------------------

void* allocTrelPoolNode(TrelPoolKind eKind, std::size_t uiSize) {
    Pool& pool = aPools_g[eKind];
    if (pool.uiSize == 0) {
        pool.uiSize = uiSize;
        pool.uiStride = (sizeof(PoolLink) + uiSize + alignof(void*) - 1) & ~(alignof(void*) - 1);
    } else if (pool.uiSize != uiSize) {
        std::fprintf(stderr, "Program logic error: %s nodes of %zu and %zu bytes\n", aszPoolNames_m[eKind],
                     pool.uiSize, uiSize);
        std::abort();
    }
    TrelGarbageGeneration& generation = currentGeneration();
    GenerationKind& kind =
        (generation.uiTouched & bitOf(eKind)) ? generation.aKinds[eKind] : touchKind(generation, eKind);
    PoolLink* pLink;
    // Memory carved before comes first; the free list only once carving has
    // reached new memory.
    if (pool.at.iCarved < pool.iCount || !pool.free.pHead) {
        pLink = carveNode(pool);
        pushList(kind.carved, pLink);
    } else {
        pLink = popList(pool.free);
        pushList(kind.reused, pLink);
    }
    zeroRecord(recordOf(pLink), uiSize);
    return recordOf(pLink);
}

void releaseTrelPoolNode(TrelPoolKind eKind, void* pNode) {
    if (!pNode) return;
    TrelGarbageGeneration& generation = currentGeneration();
    if (!(generation.uiTouched & bitOf(eKind))) return;
    GenerationKind& kind = generation.aKinds[eKind];
    PoolLink* pTarget = linkOf(pNode);
    if (unlinkFromList(kind.carved, pTarget)) {
        // Its position is not carved again by moving back: the node is
        // reused from the free list instead.
        kind.bNoRewind = true;
    } else if (!unlinkFromList(kind.reused, pTarget)) {
        return;
    }
    if (eKind == TREL_POOL_STRING) {
        PooledString* pString = static_cast<PooledString*>(pNode);
        freeMemory(pString->pszText);
        pString->pszText = nullptr;
    }
#ifndef NDEBUG
    std::memset(pNode, ucPoisonByte_m, aPools_g[eKind].uiSize);
#endif
    pushList(aPools_g[eKind].free, pTarget);
}

StringList* newFeaturePathNode(const char* pszLabel) {
    StringList* pNode = newTrelPooled<StringList>(TREL_POOL_FEATURE_PATH);
    pNode->pszString = const_cast<char*>(pszLabel);
    return pNode;
}

StringList* newNonterminalListNode(const char* pszSymbol) {
    StringList* pNode = newTrelPooled<StringList>(TREL_POOL_NONTERMINAL_LIST);
    pNode->pszString = const_cast<char*>(pszSymbol);
    return pNode;
}

void releasePathNode(StringList* pNode) { releaseTrelPoolNode(TREL_POOL_FEATURE_PATH, pNode); }

char* copyPooledText(const char* pszText) {
    if (!pszText) return nullptr;
    PooledString* pString = newTrelPooled<PooledString>(TREL_POOL_STRING);
    pString->pszText = duplicateString(pszText);
    return pString->pszText;
}

// ---------------------------------------------------------------------------
// Generations
// ---------------------------------------------------------------------------

void markTrelGarbage(int iWhich) {
    TrelGarbageGeneration& current = currentGeneration();
    if (current.which != 0 || anyInUse(current)) {
        pushGeneration(iWhich);
    } else {
        current.which = iWhich;
        current.uiTouched = 0;
    }
    traceMemory("markTrelGarbage(%d)\n", iWhich);
    traceTrelPoolStatistics();
}

void unmarkTrelGarbage(int iWhich) {
    if (iWhich != currentNumber()) programLogicError("unmarkTrelGarbage", iWhich);
    if (iGenerations_g > 1) {
        TrelGarbageGeneration& inner = aGenerations_g[iGenerations_g - 1];
        TrelGarbageGeneration& outer = aGenerations_g[iGenerations_g - 2];
        // The closing generation's nodes go ahead of the enclosing one's; its
        // carved range continues the enclosing generation's (whose mark, for
        // a kind it has not touched, is the inner one's).
        forEachKind(inner.uiTouched, [&](int i) {
            GenerationKind& from = inner.aKinds[i];
            if (!(outer.uiTouched & bitOf(i))) {
                outer.aKinds[i] = from;
                outer.uiTouched |= bitOf(i);
                return;
            }
            GenerationKind& into = outer.aKinds[i];
            prependList(into.carved, from.carved);
            prependList(into.reused, from.reused);
            into.bNoRewind = into.bNoRewind || from.bNoRewind;
        });
        --iGenerations_g;
    }
    traceMemory("unmarkTrelGarbage(%d)\n", iWhich);
}

void collectTrelGarbage(int iWhich) {
    TrelGarbageGeneration& current = currentGeneration();
    if (iWhich != current.which) {
        // A grammar generation may be collected from under an inner one; the
        // inner generation stays current.  Its carved nodes lie below the
        // inner generation's, so they go to the free list.
        if (iWhich < 4 || iGenerations_g < 2 || aGenerations_g[iGenerations_g - 2].which != iWhich)
            programLogicError("collectTrelGarbage", iWhich);
        std::uint32_t uiSpilled = freeGeneration(aGenerations_g[iGenerations_g - 2], false);
        if (iGenerations_g >= 3) forbidRewind(aGenerations_g[iGenerations_g - 3], uiSpilled);
        aGenerations_g[iGenerations_g - 2] = aGenerations_g[iGenerations_g - 1];
        --iGenerations_g;
    } else {
        std::uint32_t uiSpilled = freeGeneration(current, true);
        if (iGenerations_g > 1) {
            --iGenerations_g;
            forbidRewind(aGenerations_g[iGenerations_g - 1], uiSpilled);
        } else {
            current.which = 0;
            releaseFreeNodes();
        }
    }
    traceMemory("collectTrelGarbage(%d)\n", iWhich);
    traceTrelPoolStatistics();
}

int getTrelGarbageGeneration() { return currentNumber(); }

long getTrelPoolCount(TrelPoolKind eKind) { return aPools_g[eKind].iCount; }

long getTrelPoolFreeCount(TrelPoolKind eKind) {
    const Pool& pool = aPools_g[eKind];
    return pool.free.iLength + (pool.iCount - pool.at.iCarved);
}

void traceTrelPoolStatistics() {
    if (!isMemoryTraceOpen()) return;
    for (int i = 0; i < TREL_POOL_COUNT; ++i) traceMemory("%6ld %s nodes\n", aPools_g[i].iCount, aszPoolNames_m[i]);
}

void releaseAllFeatureStorage() {
    releaseTrail();
    // The generation stack's storage, when nothing is open.
    if (iGenerations_g <= 1 && currentNumber() == 0 && !(iGenerations_g == 1 && anyInUse(aGenerations_g[0]))) {
        freeMemory(aGenerations_g);
        aGenerations_g = nullptr;
        iGenerations_g = 0;
        iGenerationCapacity_m = 0;
    }
    releaseFeatureWalkTables();
    releaseSymbolTable();
}

}  // namespace trelvo
