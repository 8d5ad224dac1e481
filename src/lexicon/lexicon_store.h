// Internals of the lexicon store shared by the lexicon's own files (the file
// reader, the listing and the writer): pooled copies, the text tables and the
// insertion of entries into the trie.  Other subsystems use lexicon.h.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "lexicon/lexicon.h"

namespace trelvo {

// Key depth of the lexicon trie.
inline constexpr unsigned uiLexiconKeyDepth_g = 3;

// The chain kept at one trie node: entries in insertion order.
struct LexiconChain {
    LexiconEntry* pFirst = nullptr;
    LexiconEntry* pLast = nullptr;
};

// A copy of text in the store's text pool (terminated), valid until the
// lexicon is erased.
const char* copyLexiconText(LexiconStore& store, std::string_view text);

// 1-based index of text in table, adding a pooled copy when it is new.
std::uint32_t addLexiconTableText(LexiconStore& store, LexiconTextTable& table, std::string_view text);

// A pooled index array holding aiItems followed by 0; null when aiItems is empty.
const std::int32_t* copyLexiconIndexArray(LexiconStore& store, const std::vector<std::int32_t>& aiItems);

// A fresh zeroed entry from the entry pool.
LexiconEntry* newLexiconEntry(LexiconStore& store);

// The chain at the trie node of pszForm (made when missing).
LexiconChain* findOrMakeLexiconChain(LexiconStore& store, const char* pszForm);

// While one exists for a store, the trie nodes of new keys are made only
// when the last one ends (chains are made and filled at once): a whole file's
// keys are then inserted a child list at a time.  Lookups through the trie
// (findLexiconEntries, the listing, the writer) must wait until it ends.
struct LexiconTrieBatch {
    LexiconStore& store;
    explicit LexiconTrieBatch(LexiconStore& s);
    ~LexiconTrieBatch();
    LexiconTrieBatch(const LexiconTrieBatch&) = delete;
    LexiconTrieBatch& operator=(const LexiconTrieBatch&) = delete;
};

// Appends pEntry at the end of its form's chain.
void appendLexiconEntry(LexiconStore& store, LexiconEntry* pEntry);

// Visits every entry of the store in trie order (node, then its children in
// the order their letters were first inserted), each chain in chain order.
void forEachLexiconEntry(const LexiconStore& store, const std::function<void(const LexiconEntry&)>& visit);

}  // namespace trelvo
