// The lexicon store: pooled entries, texts and index arrays, the three text
// tables, the trie of entry chains, and the analysis-entry entry point.
//
// Pools: entries in blocks of 1000, texts in blocks of 8000 bytes filled from
// the top down, index arrays in blocks of 2000 values.  A text or array that
// does not fit an empty block gets a block of its own.  Nothing is given back
// before the whole store is erased.

#include <cctype>
#include <cstring>
#include <new>
#include <string>

#include "feature/feature.h"
#include "grammar/grammar.h"
#include "grammar/template.h"
#include "lexicon/lexicon.h"
#include "lexicon/lexicon_messages.h"
#include "lexicon/lexicon_store.h"
#include "support/memory.h"
#include "support/settings.h"
#include "support/trie.h"

namespace trelvo {

namespace {

constexpr std::size_t uiEntryBlock_m = 1000;
constexpr std::size_t uiTextBlock_m = 8000;
constexpr std::size_t uiIndexBlock_m = 2000;
constexpr std::size_t uiChainBlock_m = 1000;

}  // namespace

struct LexiconPools {
    std::vector<void*> apBlocks;  // every block, freed together

    LexiconEntry* pEntries = nullptr;  // current entry block
    std::size_t uiEntriesLeft = 0;
    std::vector<LexiconChain*> apChainBlocks;  // chains by number, uiChainBlock_m a block
    std::uint32_t uiChainCount = 0;
    char* pTextBase = nullptr;         // current text block, filled downward
    std::size_t uiTextLeft = 0;        // bytes below the fill point
    std::int32_t* pIndexes = nullptr;  // current index block, filled upward
    std::size_t uiIndexesLeft = 0;

    LexiconChain* chainOf(std::uint32_t uiChain) const {
        return apChainBlocks[uiChain / uiChainBlock_m] + uiChain % uiChainBlock_m;
    }

    // The chain of every trie key made so far, by its packed key (length and
    // up to three letters), so that loading a large lexicon does not walk the
    // trie's sibling lists for every entry.  The trie stays the index that
    // lookups and listings use.
    // Open addressing, power-of-two size, at most three quarters full.
    struct ChainSlot {
        std::uint32_t uiKey;    // 0: empty (a real key always has a length)
        std::uint32_t uiChain;  // the chain's number
    };
    std::vector<ChainSlot> aChainSlots = std::vector<ChainSlot>(256, ChainSlot{0, 0});
    std::size_t uiChainSlotsUsed = 0;

    // The high half of a 64-bit product mixes every letter of the key into
    // the slot; the low bits alone would see only the last letters, so keys
    // differing in their first letter would share one probe run.
    static std::size_t slotOf(std::uint32_t uiKey, std::size_t uiMask) {
        return static_cast<std::size_t>((uiKey * 0x9E3779B97F4A7C15ull) >> 32) & uiMask;
    }
    LexiconChain* findChain(std::uint32_t uiKey) const {
        std::size_t uiMask = aChainSlots.size() - 1;
        for (std::size_t i = slotOf(uiKey, uiMask);; i = (i + 1) & uiMask) {
            if (aChainSlots[i].uiKey == uiKey) return chainOf(aChainSlots[i].uiChain);
            if (aChainSlots[i].uiKey == 0) return nullptr;
        }
    }
    void addChain(std::uint32_t uiKey, std::uint32_t uiChain) {
        if (4 * (uiChainSlotsUsed + 1) > 3 * aChainSlots.size()) {
            std::vector<ChainSlot> old(2 * aChainSlots.size(), ChainSlot{0, 0});
            old.swap(aChainSlots);
            uiChainSlotsUsed = 0;
            for (const ChainSlot& slot : old)
                if (slot.uiKey) addChain(slot.uiKey, slot.uiChain);
        }
        std::size_t uiMask = aChainSlots.size() - 1;
        std::size_t i = slotOf(uiKey, uiMask);
        while (aChainSlots[i].uiKey != 0) i = (i + 1) & uiMask;
        aChainSlots[i] = ChainSlot{uiKey, uiChain};
        ++uiChainSlotsUsed;
    }

    // The trie keys (packed as in the index) first met while a lexicon file
    // is read, in that order; their nodes are made when the file ends
    // (LexiconTrieBatch).  Their chains exist at once and are found through
    // the index above.  Every chain made in a batch is pending, so the k-th
    // pending key has chain number uiFirstPendingChain + k.
    std::vector<std::uint32_t> auiPendingKeys;
    std::uint32_t uiFirstPendingChain = 0;
    int iBatchDepth = 0;

    void* takeBlock(std::size_t uiBytes) {
        void* p = allocMemory(uiBytes);
        apBlocks.push_back(p);
        return p;
    }
    ~LexiconPools() {
        for (void* p : apBlocks) freeMemory(p);
    }
};

LexiconStore::LexiconStore() : pPools(new LexiconPools) {}

LexiconStore::~LexiconStore() {
    // Entries with structures own permanent copies; the rest is pooled.
    if (pTrie) {
        freeTrie(pTrie, [](void* pInfo) {
            for (LexiconEntry* p = static_cast<LexiconChain*>(pInfo)->pFirst; p; p = p->pNext)
                if (p->pFeature) freeFeaturePermanent(p->pFeature);
        });
        pTrie = nullptr;
    }
    delete pPools;
}

// ---------------------------------------------------------------------------
// Pools
// ---------------------------------------------------------------------------

const char* copyLexiconText(LexiconStore& store, std::string_view text) {
    LexiconPools& pools = *store.pPools;
    std::size_t uiNeed = text.size() + 1;
    char* pDest;
    if (uiNeed > uiTextBlock_m) {
        pDest = static_cast<char*>(pools.takeBlock(uiNeed));
    } else {
        if (uiNeed > pools.uiTextLeft) {
            pools.pTextBase = static_cast<char*>(pools.takeBlock(uiTextBlock_m));
            pools.uiTextLeft = uiTextBlock_m;
        }
        pools.uiTextLeft -= uiNeed;
        pDest = pools.pTextBase + pools.uiTextLeft;
    }
    if (!text.empty()) std::memcpy(pDest, text.data(), text.size());
    pDest[text.size()] = '\0';
    return pDest;
}

const std::int32_t* copyLexiconIndexArray(LexiconStore& store, const std::vector<std::int32_t>& aiItems) {
    if (aiItems.empty()) return nullptr;
    LexiconPools& pools = *store.pPools;
    std::size_t uiNeed = aiItems.size() + 1;
    std::int32_t* pDest;
    if (uiNeed > uiIndexBlock_m) {
        pDest = static_cast<std::int32_t*>(pools.takeBlock(uiNeed * sizeof(std::int32_t)));
    } else {
        if (uiNeed > pools.uiIndexesLeft) {
            pools.pIndexes =
                static_cast<std::int32_t*>(pools.takeBlock(uiIndexBlock_m * sizeof(std::int32_t)));
            pools.uiIndexesLeft = uiIndexBlock_m;
        }
        pDest = pools.pIndexes;
        pools.pIndexes += uiNeed;
        pools.uiIndexesLeft -= uiNeed;
    }
    std::memcpy(pDest, aiItems.data(), aiItems.size() * sizeof(std::int32_t));
    pDest[aiItems.size()] = 0;
    return pDest;
}

LexiconEntry* newLexiconEntry(LexiconStore& store) {
    LexiconPools& pools = *store.pPools;
    if (pools.uiEntriesLeft == 0) {
        pools.pEntries =
            static_cast<LexiconEntry*>(pools.takeBlock(uiEntryBlock_m * sizeof(LexiconEntry)));
        pools.uiEntriesLeft = uiEntryBlock_m;
    }
    --pools.uiEntriesLeft;
    return new (pools.pEntries++) LexiconEntry{};
}

// A fresh chain; its number in *puiChain.
static LexiconChain* newLexiconChain(LexiconStore& store, std::uint32_t* puiChain) {
    LexiconPools& pools = *store.pPools;
    if (pools.uiChainCount % uiChainBlock_m == 0)
        pools.apChainBlocks.push_back(
            static_cast<LexiconChain*>(pools.takeBlock(uiChainBlock_m * sizeof(LexiconChain))));
    *puiChain = pools.uiChainCount++;
    return new (pools.chainOf(*puiChain)) LexiconChain{};
}

// Eight bytes at a time, each word mixed in by a multiply and a shift; the
// last (partial) word is read as whole loads that may overlap bytes already
// taken, never assembled byte by byte.
static std::uint64_t loadTextWord(const char* p, std::size_t uiBytes) {
    std::uint64_t ulWord = 0;
    if (uiBytes >= 8) {
        std::memcpy(&ulWord, p + uiBytes - 8, 8);
    } else if (uiBytes >= 4) {
        std::uint32_t uiLow, uiHigh;
        std::memcpy(&uiLow, p, 4);
        std::memcpy(&uiHigh, p + uiBytes - 4, 4);
        ulWord = uiLow | static_cast<std::uint64_t>(uiHigh) << 32;
    } else if (uiBytes > 0) {
        const auto* pu = reinterpret_cast<const unsigned char*>(p);
        ulWord = pu[0] | static_cast<std::uint64_t>(pu[uiBytes / 2]) << 8 |
                 static_cast<std::uint64_t>(pu[uiBytes - 1]) << 16;
    }
    return ulWord;
}

static std::uint32_t hashLexiconText(std::string_view text) {
    constexpr std::uint64_t ulMultiplier = 0x9E3779B97F4A7C15ull;
    std::uint64_t ulHash = (text.size() + 1) * ulMultiplier;
    const char* p = text.data();
    std::size_t uiLeft = text.size();
    for (; uiLeft > 8; p += 8, uiLeft -= 8) {
        std::uint64_t ulWord;
        std::memcpy(&ulWord, p, 8);
        ulHash = (ulHash ^ ulWord) * ulMultiplier;
        ulHash ^= ulHash >> 29;
    }
    ulHash = (ulHash ^ loadTextWord(p, uiLeft)) * ulMultiplier;
    ulHash ^= ulHash >> 29;
    return static_cast<std::uint32_t>(ulHash >> 32) ^ static_cast<std::uint32_t>(ulHash);
}

std::uint32_t addLexiconTableText(LexiconStore& store, LexiconTextTable& table, std::string_view text) {
    const std::uint32_t uiHash = hashLexiconText(text);
    if (!table.aSlots.empty()) {
        const std::size_t uiMask = table.aSlots.size() - 1;
        for (std::size_t i = uiHash & uiMask;; i = (i + 1) & uiMask) {
            const LexiconTextTable::Slot& slot = table.aSlots[i];
            if (slot.uiIndex == 0) break;
            if (slot.uiHash == uiHash && table.auiLengths[slot.uiIndex - 1] == text.size() &&
                std::memcmp(table.apszTexts[slot.uiIndex - 1], text.data(), text.size()) == 0)
                return slot.uiIndex;
        }
    }
    const char* pszCopy = copyLexiconText(store, text);
    table.apszTexts.push_back(pszCopy);
    table.auiLengths.push_back(static_cast<std::uint32_t>(text.size()));
    const std::uint32_t uiIndex = table.uiCount();
    // At most half full, so that probe runs stay short.
    if (2 * uiIndex > table.aSlots.size()) {
        std::vector<LexiconTextTable::Slot> aOld(table.aSlots.empty() ? 16 : 2 * table.aSlots.size(),
                                                 LexiconTextTable::Slot{0, 0});
        aOld.swap(table.aSlots);
        const std::size_t uiMask = table.aSlots.size() - 1;
        for (const LexiconTextTable::Slot& slot : aOld) {
            if (slot.uiIndex == 0) continue;
            std::size_t i = slot.uiHash & uiMask;
            while (table.aSlots[i].uiIndex != 0) i = (i + 1) & uiMask;
            table.aSlots[i] = slot;
        }
    }
    const std::size_t uiMask = table.aSlots.size() - 1;
    std::size_t i = uiHash & uiMask;
    while (table.aSlots[i].uiIndex != 0) i = (i + 1) & uiMask;
    table.aSlots[i] = LexiconTextTable::Slot{uiHash, uiIndex};
    return uiIndex;
}

// ---------------------------------------------------------------------------
// Trie of chains
// ---------------------------------------------------------------------------

static std::uint32_t packTrieKey(const char* pszForm) {
    std::uint32_t uiKey = 0;
    unsigned uiLength = 0;
    for (; uiLength < uiLexiconKeyDepth_g && pszForm[uiLength]; ++uiLength)
        uiKey = (uiKey << 8) | static_cast<unsigned char>(pszForm[uiLength]);
    return uiKey | (uiLength << 24);
}

LexiconChain* findOrMakeLexiconChain(LexiconStore& store, const char* pszForm) {
    LexiconPools& pools = *store.pPools;
    std::uint32_t uiKey = packTrieKey(pszForm);
    if (LexiconChain* pKnown = pools.findChain(uiKey)) return pKnown;
    std::uint32_t uiChain = 0;
    LexiconChain* pChain = newLexiconChain(store, &uiChain);
    if (pools.iBatchDepth > 0) {
        if (pools.auiPendingKeys.empty()) pools.uiFirstPendingChain = uiChain;
        pools.auiPendingKeys.push_back(uiKey);
    } else {
        store.pTrie = insertTrie(
            store.pTrie, pszForm, nullptr, [pChain](void*, void*) -> void* { return pChain; },
            static_cast<int>(uiLexiconKeyDepth_g));
    }
    pools.addChain(uiKey, uiChain);
    return pChain;
}

// The nodes of the pending keys.  Inserting them one child list at a time
// keeps each list in cache while it grows, instead of walking a list spread
// over the whole node pool for every new key.  The keys are grouped by their
// first two letters (one letter for one-letter keys), groups in the order of
// their first key, keys in their own order within a group; every child list
// of the trie then gets its letters in the order they were first met, just
// as inserting the keys one by one as they came would give.
static void insertPendingTrieKeys(LexiconStore& store) {
    LexiconPools& pools = *store.pPools;
    std::vector<std::uint32_t>& aPending = pools.auiPendingKeys;
    if (aPending.empty()) return;
    constexpr std::uint32_t uiUnranked = 0xFFFFFFFFu;
    // Ranks of the groups: of the empty and one-letter keys by their letter
    // (slot 0 the empty key), of the others by first and second letter.
    std::vector<std::uint32_t> auiShortRank(257, uiUnranked);
    std::vector<std::vector<std::uint32_t>> aauiRank(256);
    std::vector<std::uint32_t> auiGroupOf(aPending.size());
    std::uint32_t uiGroups = 0;
    for (std::size_t i = 0; i < aPending.size(); ++i) {
        const std::uint32_t uiKey = aPending[i];
        const unsigned uiLength = uiKey >> 24;
        std::uint32_t* puiRank;
        if (uiLength < 2) {
            puiRank = &auiShortRank[uiLength == 0 ? 0 : 1u + (uiKey & 0xFFu)];
        } else {
            const unsigned uiShift = 8 * (uiLength - 2);
            std::vector<std::uint32_t>& auiRank = aauiRank[(uiKey >> (uiShift + 8)) & 0xFFu];
            if (auiRank.empty()) auiRank.assign(256, uiUnranked);
            puiRank = &auiRank[(uiKey >> uiShift) & 0xFFu];
        }
        if (*puiRank == uiUnranked) *puiRank = uiGroups++;
        auiGroupOf[i] = *puiRank;
    }
    // A counting sort by group keeps the order within each group.
    std::vector<std::uint32_t> auiNext(uiGroups + 1, 0);
    for (std::uint32_t uiGroup : auiGroupOf) ++auiNext[uiGroup + 1];
    for (std::uint32_t g = 1; g <= uiGroups; ++g) auiNext[g] += auiNext[g - 1];
    std::vector<std::uint32_t> auiOrdered(aPending.size());
    for (std::size_t i = 0; i < aPending.size(); ++i)
        auiOrdered[auiNext[auiGroupOf[i]]++] = static_cast<std::uint32_t>(i);
    for (std::uint32_t i : auiOrdered) {
        // The key's letters, which are all the trie looks at.
        const std::uint32_t uiKey = aPending[i];
        const unsigned uiLength = uiKey >> 24;
        char szKey[uiLexiconKeyDepth_g + 1] = {};
        for (unsigned k = 0; k < uiLength; ++k)
            szKey[k] = static_cast<char>((uiKey >> (8 * (uiLength - 1 - k))) & 0xFFu);
        LexiconChain* pChain = pools.chainOf(pools.uiFirstPendingChain + i);
        store.pTrie = insertTrie(
            store.pTrie, szKey, nullptr, [pChain](void*, void*) -> void* { return pChain; },
            static_cast<int>(uiLexiconKeyDepth_g));
    }
    aPending.clear();
    aPending.shrink_to_fit();
}

LexiconTrieBatch::LexiconTrieBatch(LexiconStore& s) : store(s) { ++store.pPools->iBatchDepth; }

LexiconTrieBatch::~LexiconTrieBatch() {
    if (--store.pPools->iBatchDepth == 0) insertPendingTrieKeys(store);
}

void appendLexiconEntry(LexiconStore& store, LexiconEntry* pEntry) {
    LexiconChain* pChain = findOrMakeLexiconChain(store, pEntry->pszForm);
    pEntry->pNext = nullptr;
    if (pChain->pLast)
        pChain->pLast->pNext = pEntry;
    else
        pChain->pFirst = pEntry;
    pChain->pLast = pEntry;
    ++store.uiEntryCount;
}

LexiconEntry* findLexiconEntries(const LexiconStore* pStore, const char* pszForm) {
    if (!pStore || !pStore->pTrie || !pszForm) return nullptr;
    auto* pChain = static_cast<LexiconChain*>(findTrie(pStore->pTrie, pszForm));
    return pChain ? pChain->pFirst : nullptr;
}

bool lexiconHasForm(const LexiconStore* pStore, const char* pszForm) {
    for (LexiconEntry* p = findLexiconEntries(pStore, pszForm); p; p = p->pNext)
        if (std::strcmp(p->pszForm, pszForm) == 0) return true;
    return false;
}

void forEachLexiconEntry(const LexiconStore& store, const std::function<void(const LexiconEntry&)>& visit) {
    walkTrie(store.pTrie, [&](void* pInfo) {
        for (const LexiconEntry* p = static_cast<LexiconChain*>(pInfo)->pFirst; p; p = p->pNext)
            visit(*p);
    });
}

// ---------------------------------------------------------------------------
// Store lifetime
// ---------------------------------------------------------------------------

LexiconStore* ensureLexiconStore(TrelSettings& settings) {
    if (!settings.pLexicon) settings.pLexicon = new LexiconStore;
    return settings.pLexicon;
}

void eraseLexicon(TrelSettings& settings) {
    delete settings.pLexicon;
    settings.pLexicon = nullptr;
    settings.bGlossesPresent = false;
}

const char* lexiconCategoryName(const LexiconStore& store, const LexiconEntry& entry) {
    if (entry.uiCategory == 0 || entry.uiCategory > store.categories.uiCount()) return nullptr;
    return store.categories.apszTexts[entry.uiCategory - 1];
}

const char* lexiconFeatureItemText(const LexiconStore& store, std::int32_t iItem) {
    if (iItem > 0 && static_cast<std::uint32_t>(iItem) <= store.names.uiCount())
        return store.names.apszTexts[iItem - 1];
    if (iItem < 0 && static_cast<std::uint32_t>(-static_cast<std::int64_t>(iItem)) <=
                         store.pathEquations.uiCount())
        return store.pathEquations.apszTexts[-iItem - 1];
    return nullptr;
}

// ---------------------------------------------------------------------------
// Analysis entries
// ---------------------------------------------------------------------------

static bool sameText(const char* a, const char* b) {
    if (!a || !b) return a == b;
    return std::strcmp(a, b) == 0;
}

static bool sameItems(const std::int32_t* a, const std::int32_t* b) {
    if (!a || !b) return a == b;
    for (;; ++a, ++b) {
        if (*a != *b) return false;
        if (*a == 0) return true;
    }
}

LexiconEntry* addLexiconEntry(const char* pszForm, const char* pszGloss, const char* pszCategory,
                              const char* pszFeatureText, TrelFeature* pFeature,
                              TrelSettings& settings) {
    if (!pszForm || !*pszForm) return nullptr;
    LexiconStore& store = *ensureLexiconStore(settings);

    std::uint32_t uiCategory = 0;
    if (pszCategory && *pszCategory)
        uiCategory = addLexiconTableText(store, store.categories, pszCategory);

    // The feature text of an analysis: '=' counts as white space, the words
    // are names, repeats dropped.
    std::vector<std::int32_t> aiItems;
    if (pszFeatureText) {
        std::string text(pszFeatureText);
        for (char& c : text)
            if (c == '=') c = ' ';
        std::size_t i = 0;
        while (i < text.size()) {
            while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
            std::size_t uiStart = i;
            while (i < text.size() && !std::isspace(static_cast<unsigned char>(text[i]))) ++i;
            if (i == uiStart) break;
            std::string_view name(text.data() + uiStart, i - uiStart);
            if (settings.pGrammar) {
                std::string szName(name);
                if (!findTrelDefinition(settings.pGrammar, szName.c_str()))
                    showMessage(kInvalidAnalysisFeature327, settings.bQuiet, settings.bShowWarnings,
                                settings.pLogFile, nullptr, 0, szName.c_str());
            }
            auto iIndex = static_cast<std::int32_t>(addLexiconTableText(store, store.names, name));
            bool bSeen = false;
            for (std::int32_t k : aiItems) bSeen = bSeen || k == iIndex;
            if (!bSeen) aiItems.push_back(iIndex);
        }
    }
    const std::int32_t* aiFeatures = copyLexiconIndexArray(store, aiItems);

    bool bCheckDuplicate = (pszGloss || pszCategory || pszFeatureText || !pFeature);
    if (bCheckDuplicate) {
        for (LexiconEntry* p = findLexiconEntries(&store, pszForm); p; p = p->pNext) {
            if (std::strcmp(p->pszForm, pszForm) == 0 && sameText(p->pszGloss, pszGloss) &&
                p->uiCategory == uiCategory && sameItems(p->aiFeatures, aiFeatures))
                return nullptr;  // the pooled copies stay until the store is erased
        }
    }

    LexiconEntry* pEntry = newLexiconEntry(store);
    pEntry->pszForm = copyLexiconText(store, pszForm);
    pEntry->pszGloss = pszGloss ? copyLexiconText(store, pszGloss) : nullptr;
    pEntry->uiCategory = uiCategory;
    pEntry->aiFeatures = aiFeatures;
    pEntry->pFeature = pFeature ? copyFeaturePermanent(pFeature) : nullptr;
    appendLexiconEntry(store, pEntry);
    return pEntry;
}

}  // namespace trelvo
