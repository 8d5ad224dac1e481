// Numbered messages of the sentence lexicon and the sentence reader: the
// lexicon-file messages (300-330) and the three feature messages that only
// the lexicon reports (500-569).  The other feature messages the lexicon
// shows while it builds a word's structures (511, 521, 524, 525, 538, 567)
// are the grammar reader's own (grammar/grammar_messages.h), so that users
// meet one text per problem.
#pragma once

#include "parser/parser_messages.h"  // 513 and 514, shown for word readings
#include "support/message.h"

namespace trelvo {

// --- lexicon files and sentence words (300-330) ---------------------------
inline constexpr MessageEntry kLexiconNotOpened300{1, 300, "Lexicon file could not be opened: %s"};
// A corpus run's per-sentence limit, and a worker process that ended while
// it parsed a sentence: that sentence only is lost, the run goes on.
inline constexpr MessageEntry kSentenceLimit320{
    1, 320, "Sentence %u of %s passed the limit of %s; it is counted as not parsed"};
inline constexpr MessageEntry kWorkerEnded321{
    1, 321, "Sentence %u of %s: the worker process parsing it ended (%s); it is counted as not parsed"};
inline constexpr MessageEntry kExpectedLexicalItem324{0, 324, "Expected lexical item in entry %u"};
inline constexpr MessageEntry kExpectedCategory324{0, 324, "Expected category in entry %u (%s)"};
inline constexpr MessageEntry kInvalidEntryFeature327{0, 327, "Invalid feature \"%s\" in entry %u (%s)"};
inline constexpr MessageEntry kInvalidAnalysisFeature327{0, 327, "Invalid feature %s"};
inline constexpr MessageEntry kNotInLexicon328{0, 328, "\"%s\" is not in the lexicon"};

inline constexpr const MessageEntry* aLexiconFileMessages_g[] = {
    &kLexiconNotOpened300,     &kSentenceLimit320,          &kWorkerEnded321,          &kExpectedLexicalItem324,    &kExpectedCategory324,
    &kInvalidEntryFeature327,  &kInvalidAnalysisFeature327, &kNotInLexicon328,
};

// --- word readings (500-569) -----------------------------------------------
inline constexpr MessageEntry kUnterminatedPath541{0, 541, "Unterminated feature path: \"%s\""};

inline constexpr const MessageEntry* aLexiconFeatureMessages_g[] = {
    &kIncompatibleOn513, &kCycleOn514, &kUnterminatedPath541,
};

}  // namespace trelvo
