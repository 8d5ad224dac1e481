// Non-destructive unification of two structures of about fifty nodes that
// share substructure, as every chart-edge extension does it: inside its own
// garbage generation, collected after each operation.
//
// Counters: nodes in each input, and heap bytes asked for per operation once
// the pools, the trail and the walk tables are warm (0 bytes means no heap
// allocation at all: every request is counted as its size plus 2).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <set>

#include "feature/feature.h"
#include "feature/pool.h"
#include "feature/symbol.h"
#include "feature/unify.h"
#include "support/memory.h"

namespace trelvo {
namespace {

void addAtom(TrelFeature* pNode, const char* pszLabel, const char* pszAtom) {
    addComplexEntry(pNode, newComplexEntry(pszLabel, newAtomFeature(pszAtom)));
}

// Six daughters d0..d5 of six atoms each (labels f<first>..f<first+5>), all
// sharing one agreement node, plus a category and a head.  With bClash the
// last daughter's last shared label gets another value, so the unification
// fails late, after most of the merging has been done and must be undone.
TrelFeature* makeStructure(int iFirstLabel, const char* pszAgrLabel, bool bClash) {
    TrelFeature* pTop = newEmptyFeature();
    addAtom(pTop, "cat", "S");
    TrelFeature* pAgr = newEmptyFeature();
    addAtom(pAgr, "num", "sg");
    addAtom(pAgr, pszAgrLabel, "x");
    for (int i = 0; i < 6; ++i) {
        char szLabel[16];
        std::snprintf(szLabel, sizeof szLabel, "d%d", i);
        TrelFeature* pDaughter = addPathStep(pTop, szLabel);
        for (int j = iFirstLabel; j < iFirstLabel + 6; ++j) {
            char szFeature[16], szValue[16];
            std::snprintf(szFeature, sizeof szFeature, "f%d", j);
            std::snprintf(szValue, sizeof szValue, "v%d", (bClash && i == 5 && j == 5) ? 99 : j);
            addAtom(pDaughter, szFeature, szValue);
        }
        addComplexEntry(pDaughter, newComplexEntry("agr", pAgr));
    }
    TrelFeature* pHead = addPathStep(pTop, "head");
    addComplexEntry(pHead, newComplexEntry("agr", pAgr));
    addAtom(pHead, "tense", "past");
    return pTop;
}

void countNodes(TrelFeature* pNode, std::set<TrelFeature*>& seen) {
    pNode = derefFeature(pNode);
    if (!pNode || !seen.insert(pNode).second) return;
    if (pNode->eType == TREL_COMPLEX)
        for (TrelComplexFeature* p = pNode->u.pComplex; p; p = p->pNext) countNodes(p->pValue, seen);
}

double nodeCount(TrelFeature* pFeature) {
    std::set<TrelFeature*> seen;
    countNodes(pFeature, seen);
    return static_cast<double>(seen.size());
}

// Runs the operation 16 times to warm the pools, trail and tables, then
// times it, counting the heap bytes the timed runs ask for.
template <class Operation>
void timeWarm(benchmark::State& state, Operation once) {
    for (int i = 0; i < 16; ++i) once();
    takeAllocatedBytes();
    for (auto _ : state) {
        once();
    }
    state.counters["heap_bytes_per_op"] =
        benchmark::Counter(static_cast<double>(takeAllocatedBytes()), benchmark::Counter::kAvgIterations);
}

void runUnify(benchmark::State& state, bool bClash) {
    markTrelGarbage(1);
    // f0..f5 against f3..f8: three shared labels per daughter, three added.
    TrelFeature* pA = makeStructure(0, "per", false);
    TrelFeature* pB = makeStructure(3, "gen", bClash);
    state.counters["nodes_a"] = nodeCount(pA);
    state.counters["nodes_b"] = nodeCount(pB);
    timeWarm(state, [&] {
        markTrelGarbage(2);
        TrelFeature* pResult = unifyFeatures(pA, pB, true);
        benchmark::DoNotOptimize(pResult);
        if ((pResult == nullptr) != bClash) state.SkipWithError("unexpected unification result");
        collectTrelGarbage(2);
    });
    collectTrelGarbage(1);
}

void BM_UnifyNonDestructiveSucceeding(benchmark::State& state) { runUnify(state, false); }
void BM_UnifyNonDestructiveFailing(benchmark::State& state) { runUnify(state, true); }

// For comparison: the copy that a successful non-destructive call ends with.
void BM_CopyFeature(benchmark::State& state) {
    markTrelGarbage(1);
    TrelFeature* pA = makeStructure(0, "per", false);
    state.counters["nodes_a"] = nodeCount(pA);
    timeWarm(state, [&] {
        markTrelGarbage(2);
        benchmark::DoNotOptimize(copyFeature(pA));
        collectTrelGarbage(2);
    });
    collectTrelGarbage(1);
}

BENCHMARK(BM_UnifyNonDestructiveSucceeding);
BENCHMARK(BM_UnifyNonDestructiveFailing);
BENCHMARK(BM_CopyFeature);

}  // namespace
}  // namespace trelvo
