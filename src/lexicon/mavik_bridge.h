// Words from the two-level component: a word the lexicon lacks is
// recognized by the component, and each parse of its word grammar becomes a
// lexicon entry, so that the word is found directly the next time.
#pragma once

namespace trelvo {

struct LexiconEntry;
struct MavikLanguage;
struct TrelSettings;

// The two-level component that lookupWordByMorphology asks first, or null.
// The shell sets it while the component's word grammar is loaded.
void setMavikWordSource(MavikLanguage* pLanguage);
MavikLanguage* getMavikWordSource();

// Recognizes the word, adds one lexicon entry per word-grammar parse and
// returns the first entry of the chain whose form is the word, or null.
LexiconEntry* lookupWordByMavik(const char* pszWord, MavikLanguage& language, TrelSettings& settings);

}  // namespace trelvo
