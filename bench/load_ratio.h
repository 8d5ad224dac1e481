// The figures of a loader timed against reading the same files with
// readRecord alone: nanoseconds per record on each side and their ratio,
// the measure every file loader's benchmark reports.
#pragma once

#include <benchmark/benchmark.h>

#include <string>

namespace trelvo {

inline void reportLoadAgainstReadRecord(benchmark::State& state, double dLoadNs, double dReadNs, double dUnits,
                                        const std::string& unit) {
    state.counters["load_ns_per_" + unit] = dLoadNs / dUnits;
    state.counters["readRecord_ns_per_" + unit] = dReadNs / dUnits;
    state.counters["load_to_readRecord_ratio"] = dLoadNs / dReadNs;
}

}  // namespace trelvo
