// The sentence lexicon: entries read from lexicon files (and added by LOAD
// ANALYSIS and the morphology bridges), kept in one store per settings
// record and found by form through a 3-level letter trie.
//
// Ownership: the store owns every entry, text and index array; they come
// from pooled blocks that are given back only when the whole lexicon is
// erased (eraseLexicon).  Category names, template/rule names and
// path-equation texts are stored once in the store's tables and referred to
// by index from the entries.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "parser/word_readings.h"  // categoryLabel, addWordCategory, storeReadingAlternatives

namespace trelvo {

struct TrelSettings;
struct TrelFeature;
struct TrelFeatureDisjunction;
struct TrelWord;
struct TrelWordCategory;
struct TrieNode;

// One lexicon entry (pooled).
struct LexiconEntry {
    LexiconEntry* pNext = nullptr;       // next entry of the same trie chain
    const char* pszForm = nullptr;       // lexical form, words joined by single blanks
    const char* pszGloss = nullptr;      // gloss, or none
    std::uint32_t uiCategory = 0;        // 1-based index into the category names; 0: see pFeature
    // Feature items in first-appearance order without repeats, ended by 0:
    // k > 0 is the k-th name of the name table, -k the k-th path equation.
    const std::int32_t* aiFeatures = nullptr;
    TrelFeature* pFeature = nullptr;     // complete structure (permanent copy, owned), or none
};

// One table of distinct texts (category names, template/rule names or
// path-equation texts); index i+1 refers to apszTexts[i].
struct LexiconTextTable {
    std::vector<const char*> apszTexts;     // copies kept in the store's text pool
    std::vector<std::uint32_t> auiLengths;  // their lengths, same order
    // Open-addressing index from text to its 1-based index (0: empty slot);
    // a power of two in size, at most half full.
    struct Slot {
        std::uint32_t uiHash;
        std::uint32_t uiIndex;
    };
    std::vector<Slot> aSlots;
    std::uint32_t uiCount() const { return static_cast<std::uint32_t>(apszTexts.size()); }
};

struct LexiconPools;  // the pooled blocks (lexicon_store.cpp)

// The lexicon of one settings record (TrelSettings::pLexicon).
struct LexiconStore {
    TrieNode* pTrie = nullptr;           // chains of entries keyed on <= 3 letters
    unsigned uiMaxFormWords = 0;         // most words in one lexicon-file form (0: treat as 1)
    LexiconTextTable categories;
    LexiconTextTable names;
    LexiconTextTable pathEquations;
    unsigned uiEntryCount = 0;           // entries held
    LexiconPools* pPools = nullptr;      // owned

    LexiconStore();
    ~LexiconStore();
    LexiconStore(const LexiconStore&) = delete;
    LexiconStore& operator=(const LexiconStore&) = delete;
};

// Makes the settings' store if it has none; returns it.
LexiconStore* ensureLexiconStore(TrelSettings& settings);

// Reads one lexicon file into the settings' store (adds to what is there).
// Returns 1 when the file was read, 0 when it could not be opened (error 300).
int loadLexiconFile(const char* pszFileName, TrelSettings& settings);

// Adds one analysis entry (LOAD ANALYSIS, morphology bridges).  Texts are
// copied; pFeature (may be null) is copied permanently.  An entry with a
// gloss, category or feature text, or without a structure, is dropped when
// its chain already holds an equal entry.  Returns the stored entry, or null
// when it was dropped as a duplicate.
LexiconEntry* addLexiconEntry(const char* pszForm, const char* pszGloss, const char* pszCategory,
                              const char* pszFeatureText, TrelFeature* pFeature,
                              TrelSettings& settings);

// First entry of the chain that holds pszForm, or null; the caller walks
// pNext and keeps the entries whose pszForm equals the form.
LexiconEntry* findLexiconEntries(const LexiconStore* pStore, const char* pszForm);

// True when some entry of the store has exactly this form.
bool lexiconHasForm(const LexiconStore* pStore, const char* pszForm);

// Gives back the whole store and clears bGlossesPresent.
void eraseLexicon(TrelSettings& settings);

// The record reader's field codes of the lexicon file format with the
// current markers, packed as marker \0 code \0 for the word (W), category
// (C), features (F) and gloss (G), in that order: four pairs.
std::string lexiconFieldCodes(const TrelSettings& settings);

// Texts behind an entry's indices (null for an index out of range).
const char* lexiconCategoryName(const LexiconStore& store, const LexiconEntry& entry);
const char* lexiconFeatureItemText(const LexiconStore& store, std::int32_t iItem);

// SHOW LEXICON: the trie listing on standard output (nothing when empty).
void showLexicon(const TrelSettings& settings);
// Same listing to any stream (tests, SHOW LEXICON).
void writeLexiconListing(FILE* pOut, const TrelSettings& settings);

// SAVE LEXICON's writer: every entry as a record in the lexicon file format
// with the current markers.
void saveLexicon(FILE* pOut, const TrelSettings& settings);


// Builds the category readings of pWord from one entry (PARSE).  pOutFile is
// the sentence's output file when it is a file (for warning 512), else null.
void buildEntryFeatures(const LexiconEntry& entry, TrelWord* pWord, TrelSettings& settings,
                        FILE* pOutFile);



// Reads one path-equation item ("<a b> = v" or "<a> = <b>") into a fresh
// pooled structure; null (after a warning) when the item is malformed.
TrelFeature* readPathEquationText(const char* pszText, const TrelSettings& settings);

// Splits a lexicon-file features field into its items (see loadLexiconFile).
std::vector<std::string_view> splitFeatureItems(std::string_view field);
// The same into a vector the caller keeps (cleared first).
void splitFeatureItems(std::string_view field, std::vector<std::string_view>& items);

}  // namespace trelvo
