// Numbered messages of the chart parser, sorted by number.
#pragma once

#include "support/message.h"

namespace trelvo {

// A word reading's structure alternatives (word_readings.h).
inline constexpr MessageEntry kIncompatibleOn513{0, 513, "Incompatible features on %s"};
inline constexpr MessageEntry kCycleOn514{0, 514, "Unifying features on %s produced a cycle"};

// The chart's bounds on one sentence (chart.h) are 520, 528 and 549.
inline constexpr MessageEntry kChartNestedTooDeep520{
    1, 520,
    "More than %d edges completed one inside another while adding word number %u of %u;\n"
    "    the sentence is abandoned"};
inline constexpr MessageEntry kNeedNonterminal523{1, 523, "need_nonterm() failed to find a nonterminal"};
inline constexpr MessageEntry kTooManyEdges528{
    1, 528,
    "More than %lu edges in the parse chart while adding word number %u of %u;\n    the sentence is abandoned"};
// The chart's own guard against rule chains that never end (a unary cycle
// with the cycle check off, or a cycle whose structures grow at every turn).
inline constexpr MessageEntry kRunawayRuleChain529{
    1, 529,
    "More than %d rules applied in one chain over the same words while adding word number %u of %u "
    "to the parse chart;\n    the sentence is abandoned (is there a rule cycle?  SET CHECK-CYCLES ON "
    "catches simple ones)"};
// A structure of the chart passed the nesting bound of feature.h (the walks
// stopped there and their answers no longer hold).
inline constexpr MessageEntry kFeatureTooDeep546{
    1, 546,
    "Feature structure nested more than %d levels deep while adding word number %u of %u to the parse "
    "chart;\n    the sentence is abandoned"};
inline constexpr MessageEntry kTooManyFeatureNodes549{
    1, 549,
    "More than %ld feature structure nodes in the parse chart while adding word number %u of %u;\n"
    "    the sentence is abandoned"};
inline constexpr MessageEntry kChartOutOfMemory900{
    1, 900, "Out of memory while adding word number %u of %u to the parse chart"};

inline constexpr const MessageEntry* apParserMessages_g[] = {
    &kChartNestedTooDeep520,
    &kNeedNonterminal523,
    &kTooManyEdges528,
    &kRunawayRuleChain529,
    &kFeatureTooDeep546,
    &kTooManyFeatureNodes549,
    &kChartOutOfMemory900,
};

}  // namespace trelvo
