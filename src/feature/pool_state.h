// The pools' state, shared by pool.cpp and the fast path below, which the
// hot allocators (the feature constructors and copies, the chart's edges and
// edge lists) inline so that the common allocation (carving the next node)
// costs no call.  Nothing else includes this: pool.h is the interface.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "feature/pool.h"

namespace trelvo::pool_detail {

struct PoolLink {
    PoolLink* pNext;
};

struct NodeList {
    PoolLink* pHead;
    PoolLink* pTail;
    long iLength;
};

// A block of nodes: this header, then the nodes one after the other.  Blocks
// of a kind are chained oldest first.
struct PoolBlock {
    PoolBlock* pNext;
    std::size_t uiBytes;  // the whole block, header included
};

// Where carving stands: the next node is carved at pCarve in pBlock (none
// yet: before the first block), and iCarved positions lie below it.
struct CarvePosition {
    PoolBlock* pBlock;
    char* pCarve;
    long iCarved;
};

struct Pool {
    NodeList free;        // nodes ready for reuse that carving does not reach
    long iCount;          // highest position carved: nodes obtained from memory
    std::size_t uiSize;   // record size; 0 until the first allocation
    std::size_t uiStride; // link word and record, rounded to a pointer
    PoolBlock* pFirst;
    CarvePosition at;
    char* pCarveEnd;      // end of the nodes of at.pBlock
};

// Blocks start small (a kind that is hardly used costs little) and double
// up to the largest size.
inline constexpr std::size_t uiFirstBlockBytes_m = 16 * 1024;
inline constexpr std::size_t uiLargestBlockBytes_m = 1024 * 1024;
inline constexpr std::size_t uiBlockHeader_m = (sizeof(PoolBlock) + alignof(void*) - 1) & ~(alignof(void*) - 1);

// One kind's part of a generation.
struct GenerationKind {
    NodeList carved;      // nodes carved in this generation
    NodeList reused;      // nodes taken from the free list
    CarvePosition mark;   // carving position when the generation opened
    bool bNoRewind;       // a free-list node lies in its carved range
};

// One generation.  Only the kinds whose bit is set in uiTouched have a valid
// entry: a kind the generation has not touched has empty lists, and its mark
// is where carving stands when the kind is first touched (nothing of that
// kind has been carved for good since the generation opened), so opening,
// merging and collecting a generation cost as much as the kinds it used.
struct TrelGarbageGeneration {
    int which;
    std::uint32_t uiTouched;
    GenerationKind aKinds[TREL_POOL_COUNT];
};
static_assert(TREL_POOL_COUNT <= 32, "one bit per kind");

// The record of a String node.
struct PooledString {
    char* pszText;
};

extern Pool aPools_g[TREL_POOL_COUNT];
// The generation stack, innermost last; the bottom entry stands for "no
// generation" (number 0) while nothing is open.
extern TrelGarbageGeneration* aGenerations_g;
extern int iGenerations_g;

// The small records (feature nodes, label entries, list cells) are cleared
// with a few stores rather than a call.
inline void zeroRecord(void* pRecord, std::size_t uiSize) {
    switch (uiSize) {
    case 16: std::memset(pRecord, 0, 16); break;
    case 24: std::memset(pRecord, 0, 24); break;
    case 32: std::memset(pRecord, 0, 32); break;
    default: std::memset(pRecord, 0, uiSize); break;
    }
}

// allocTrelPoolNode's common case inline: the current block has room and
// carving comes before the free list (see allocTrelPoolNode).  Anything else
// takes the call.
template <class T>
T* newPooledFast(TrelPoolKind eKind) {
    Pool& pool = aPools_g[eKind];
    if (iGenerations_g > 0 && pool.uiSize == sizeof(T) && pool.at.pCarve != pool.pCarveEnd &&
        (pool.at.iCarved < pool.iCount || !pool.free.pHead)) {
        TrelGarbageGeneration& generation = aGenerations_g[iGenerations_g - 1];
        GenerationKind& kind = generation.aKinds[eKind];
        if (!(generation.uiTouched & (std::uint32_t{1} << eKind))) {
            // First use of the kind in the generation: it opens where carving stands.
            kind = GenerationKind{};
            kind.mark = pool.at;
            generation.uiTouched |= std::uint32_t{1} << eKind;
        }
        {
            PoolLink* pLink = reinterpret_cast<PoolLink*>(pool.at.pCarve);
            pool.at.pCarve += pool.uiStride;
            if (++pool.at.iCarved > pool.iCount) pool.iCount = pool.at.iCarved;
            NodeList& list = kind.carved;
            pLink->pNext = list.pHead;
            list.pHead = pLink;
            if (!list.pTail) list.pTail = pLink;
            ++list.iLength;
            zeroRecord(pLink + 1, sizeof(T));
            return reinterpret_cast<T*>(pLink + 1);
        }
    }
    return newTrelPooled<T>(eKind);
}

}  // namespace trelvo::pool_detail
