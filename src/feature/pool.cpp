// Typed node pools and garbage generations.
//
// Layout of a pooled node: one link word, then the caller's record.  The link
// threads the node on exactly one list at a time: its generation's in-use
// list or its kind's free list.  Lists keep a tail and a length so that
// merging a generation into another, or collecting it onto the free lists, is
// a constant-time splice per kind (plus a walk over String nodes to free
// their texts, and in debug builds a walk that poisons the records).
//
// Nodes are carved from large blocks, one chain of blocks per kind, so that
// nodes made together lie together in memory.  A collected generation goes
// to the front of its free lists: the next allocations reuse the nodes that
// were touched last and are still in the cache.  A node counts as obtained
// from memory when it is first carved; the blocks go back to memory when the
// outermost generation is collected, as every node is free then.
#include "feature/pool.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

#include "feature/symbol.h"
#include "feature/unify.h"
#include "feature/walk_table.h"
#include "support/memory.h"

namespace trelvo {

namespace {

struct PoolLink {
    PoolLink* pNext;
};

struct NodeList {
    PoolLink* pHead;
    PoolLink* pTail;
    long iLength;
};

// A block of nodes: this header, then the nodes one after the other.
struct PoolBlock {
    PoolBlock* pNext;
    std::size_t uiBytes;  // the whole block, header included
};

struct Pool {
    NodeList free;        // nodes ready for reuse
    long iCount;          // obtained from memory and not given back
    std::size_t uiSize;   // record size; 0 until the first allocation
    std::size_t uiStride; // link word and record, rounded to a pointer
    PoolBlock* pBlocks;   // newest first
    char* pCarve;         // next node not yet carved from the newest block
    char* pCarveEnd;
};

// Blocks start small (a kind that is hardly used costs little) and double
// up to the largest size.
constexpr std::size_t uiFirstBlockBytes_m = 16 * 1024;
constexpr std::size_t uiLargestBlockBytes_m = 1024 * 1024;

// A saved (enclosing) generation: its in-use lists and its number.
struct TrelGarbageGeneration {
    TrelGarbageGeneration* pLink;
    NodeList aInUse[TREL_POOL_COUNT];
    int which;
};

struct TrelGarbage {
    int which;
    NodeList aInUse[TREL_POOL_COUNT];
    TrelGarbageGeneration* pSaved;
};

// The record of a String node.
struct PooledString {
    char* pszText;
};

Pool aPools_m[TREL_POOL_COUNT];
TrelGarbage garbage_m;
// Spent saved-generation records, reused so that opening a generation inside
// another does not cost a heap allocation each time.
TrelGarbageGeneration* pSpareGenerations_m = nullptr;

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

// Puts every node of pAdd after the end of list; pAdd ends up empty.
void appendList(NodeList& list, NodeList& add) {
    if (!add.pHead) return;
    if (list.pTail) {
        list.pTail->pNext = add.pHead;
    } else {
        list.pHead = add.pHead;
    }
    list.pTail = add.pTail;
    list.iLength += add.iLength;
    add = NodeList{};
}

[[noreturn]] void programLogicError(const char* pszFunction, int iWhich) {
    traceMemory("Program logic error: %s(%d), but garbage.which = %d\n", pszFunction, iWhich, garbage_m.which);
    // The trace is buffered and abort flushes nothing: closing it writes the
    // line (and the trace leading up to it) out.
    openMemoryTrace(nullptr);
    std::fprintf(stderr, "Program logic error: %s(%d), but garbage.which = %d\n", pszFunction, iWhich,
                 garbage_m.which);
    std::fflush(stderr);
    if (!isatty(fileno(stdout))) {
        std::fprintf(stdout, "Program logic error: %s(%d), but garbage.which = %d\n", pszFunction, iWhich,
                     garbage_m.which);
        std::fflush(stdout);
    }
    std::abort();
}

bool anyInUse() {
    for (const NodeList& list : garbage_m.aInUse)
        if (list.pHead) return true;
    return false;
}

void pushSavedGeneration() {
    TrelGarbageGeneration* pSaved = pSpareGenerations_m;
    if (pSaved) {
        pSpareGenerations_m = pSaved->pLink;
    } else {
        pSaved = static_cast<TrelGarbageGeneration*>(allocMemory(sizeof(TrelGarbageGeneration)));
    }
    for (int i = 0; i < TREL_POOL_COUNT; ++i) {
        pSaved->aInUse[i] = garbage_m.aInUse[i];
        garbage_m.aInUse[i] = NodeList{};
    }
    pSaved->which = garbage_m.which;
    pSaved->pLink = garbage_m.pSaved;
    garbage_m.pSaved = pSaved;
}

// Pops the top saved generation off the stack (its lists are left for the
// caller to take) and keeps the record for reuse.
TrelGarbageGeneration* popSavedGeneration() {
    TrelGarbageGeneration* pSaved = garbage_m.pSaved;
    garbage_m.pSaved = pSaved->pLink;
    pSaved->pLink = pSpareGenerations_m;
    pSpareGenerations_m = pSaved;
    return pSaved;
}

// Moves the current generation's nodes onto the free lists.
void freeCurrentGeneration() {
    for (PoolLink* pLink = garbage_m.aInUse[TREL_POOL_STRING].pHead; pLink; pLink = pLink->pNext) {
        PooledString* pString = static_cast<PooledString*>(recordOf(pLink));
        freeMemory(pString->pszText);
        pString->pszText = nullptr;
    }
    for (int i = 0; i < TREL_POOL_COUNT; ++i) {
#ifndef NDEBUG
        for (PoolLink* pLink = garbage_m.aInUse[i].pHead; pLink; pLink = pLink->pNext)
            std::memset(recordOf(pLink), ucPoisonByte_m, aPools_m[i].uiSize);
#endif
        prependList(aPools_m[i].free, garbage_m.aInUse[i]);
    }
}

// Gives every free node back to memory: the blocks, once every node carved
// from them is free (with no generation open, every node is).
void releaseFreeNodes() {
    for (Pool& pool : aPools_m) {
        if (pool.free.iLength != pool.iCount) continue;
        while (PoolBlock* pBlock = pool.pBlocks) {
            pool.pBlocks = pBlock->pNext;
            freeMemory(pBlock);
        }
        pool.free = NodeList{};
        pool.iCount = 0;
        pool.pCarve = nullptr;
        pool.pCarveEnd = nullptr;
    }
}

// A node that has never been used, from the newest block or a new one.
PoolLink* carveNode(Pool& pool) {
    if (pool.pCarve == pool.pCarveEnd) {
        std::size_t uiBytes = pool.pBlocks ? pool.pBlocks->uiBytes * 2 : uiFirstBlockBytes_m;
        if (uiBytes > uiLargestBlockBytes_m) uiBytes = uiLargestBlockBytes_m;
        const std::size_t uiHeader = (sizeof(PoolBlock) + alignof(void*) - 1) & ~(alignof(void*) - 1);
        if (uiBytes < uiHeader + pool.uiStride) uiBytes = uiHeader + pool.uiStride;
        // allocMemory zero-fills, so a carved node needs no clearing.
        PoolBlock* pBlock = static_cast<PoolBlock*>(allocMemory(uiBytes));
        pBlock->uiBytes = uiBytes;
        pBlock->pNext = pool.pBlocks;
        pool.pBlocks = pBlock;
        pool.pCarve = reinterpret_cast<char*>(pBlock) + uiHeader;
        pool.pCarveEnd = pool.pCarve + (uiBytes - uiHeader) / pool.uiStride * pool.uiStride;
    }
    PoolLink* pLink = reinterpret_cast<PoolLink*>(pool.pCarve);
    pool.pCarve += pool.uiStride;
    ++pool.iCount;
    return pLink;
}

}  // namespace

// ---------------------------------------------------------------------------
// Allocation
// ---------------------------------------------------------------------------

void* allocTrelPoolNode(TrelPoolKind eKind, std::size_t uiSize) {
    Pool& pool = aPools_m[eKind];
    if (pool.uiSize == 0) {
        pool.uiSize = uiSize;
        pool.uiStride = (sizeof(PoolLink) + uiSize + alignof(void*) - 1) & ~(alignof(void*) - 1);
    } else if (pool.uiSize != uiSize) {
        std::fprintf(stderr, "Program logic error: %s nodes of %zu and %zu bytes\n", aszPoolNames_m[eKind],
                     pool.uiSize, uiSize);
        std::abort();
    }
    PoolLink* pLink = popList(pool.free);
    if (pLink) {
        std::memset(recordOf(pLink), 0, uiSize);
    } else {
        pLink = carveNode(pool);
    }
    pushList(garbage_m.aInUse[eKind], pLink);
    return recordOf(pLink);
}

void releaseTrelPoolNode(TrelPoolKind eKind, void* pNode) {
    if (!pNode) return;
    NodeList& list = garbage_m.aInUse[eKind];
    PoolLink* pTarget = linkOf(pNode);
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
        if (eKind == TREL_POOL_STRING) {
            PooledString* pString = static_cast<PooledString*>(pNode);
            freeMemory(pString->pszText);
            pString->pszText = nullptr;
        }
#ifndef NDEBUG
        std::memset(pNode, ucPoisonByte_m, aPools_m[eKind].uiSize);
#endif
        pushList(aPools_m[eKind].free, pLink);
        return;
    }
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
    if (garbage_m.which != 0 || anyInUse()) pushSavedGeneration();
    garbage_m.which = iWhich;
    traceMemory("markTrelGarbage(%d)\n", iWhich);
    traceTrelPoolStatistics();
}

void unmarkTrelGarbage(int iWhich) {
    if (iWhich != garbage_m.which) programLogicError("unmarkTrelGarbage", iWhich);
    if (garbage_m.pSaved) {
        TrelGarbageGeneration* pSaved = popSavedGeneration();
        for (int i = 0; i < TREL_POOL_COUNT; ++i) appendList(garbage_m.aInUse[i], pSaved->aInUse[i]);
        garbage_m.which = pSaved->which;
    }
    traceMemory("unmarkTrelGarbage(%d)\n", iWhich);
}

void collectTrelGarbage(int iWhich) {
    if (iWhich != garbage_m.which) {
        // A grammar generation may be collected from under an inner one: swap
        // it to the top, and the inner generation becomes current afterwards.
        TrelGarbageGeneration* pTop = garbage_m.pSaved;
        if (iWhich < 4 || !pTop || pTop->which != iWhich) programLogicError("collectTrelGarbage", iWhich);
        for (int i = 0; i < TREL_POOL_COUNT; ++i) {
            NodeList swap = pTop->aInUse[i];
            pTop->aInUse[i] = garbage_m.aInUse[i];
            garbage_m.aInUse[i] = swap;
        }
        pTop->which = garbage_m.which;
        garbage_m.which = iWhich;
    }
    freeCurrentGeneration();
    if (garbage_m.pSaved) {
        TrelGarbageGeneration* pSaved = popSavedGeneration();
        for (int i = 0; i < TREL_POOL_COUNT; ++i) {
            garbage_m.aInUse[i] = pSaved->aInUse[i];
            pSaved->aInUse[i] = NodeList{};
        }
        garbage_m.which = pSaved->which;
    } else {
        garbage_m.which = 0;
        releaseFreeNodes();
    }
    traceMemory("collectTrelGarbage(%d)\n", iWhich);
    traceTrelPoolStatistics();
}

int getTrelGarbageGeneration() { return garbage_m.which; }

long getTrelPoolCount(TrelPoolKind eKind) { return aPools_m[eKind].iCount; }

long getTrelPoolFreeCount(TrelPoolKind eKind) { return aPools_m[eKind].free.iLength; }

void traceTrelPoolStatistics() {
    if (!isMemoryTraceOpen()) return;
    for (int i = 0; i < TREL_POOL_COUNT; ++i) traceMemory("%6ld %s nodes\n", aPools_m[i].iCount, aszPoolNames_m[i]);
}

void releaseAllFeatureStorage() {
    releaseTrail();
    while (TrelGarbageGeneration* pSpare = pSpareGenerations_m) {
        pSpareGenerations_m = pSpare->pLink;
        freeMemory(pSpare);
    }
    releaseFeatureWalkTables();
    releaseSymbolTable();
}

}  // namespace trelvo
