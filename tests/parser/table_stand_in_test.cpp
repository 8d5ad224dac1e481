// Weak stand-ins for the grammar's lookup tables, so that the parser's tests
// link while the grammar layer's own tables are not in the tree.  The
// grammar's strong definitions replace every one of them as soon as they are
// linked in; these follow the same contracts (20 buckets, entries pushed at
// the head, first sets updated in four steps).
#include <cstring>

#include "feature/pool.h"
#include "grammar/tables.h"
#include "support/memory.h"

namespace trelvo {

namespace {

// Keeps the parser's three lookup tables as arrays of bucket heads: rules by their first
// constituent, the first set of each category, and the inverse sets that tell which categories can
// begin with it. indexRule fills all three, one rule at a time, through the generic lookup and set
// functions, and the query functions read them back. A grammar is set aside and brought back by
// copying the bucket heads, so entries and lists are shared and not duplicated.
TrelHashList* aLeftCornersStandIn_m[TREL_HASH_SIZE];
TrelHashList* aFirstsStandIn_m[TREL_HASH_SIZE];
TrelHashList* aFirstInversesStandIn_m[TREL_HASH_SIZE];

}  // namespace

// Sums the characters and reduces the sum to a bucket: "NP" gives 78 + 80 = 158, so bucket 18 of
// 20. A null key sums to 0.
__attribute__((weak)) int hashTableKey(const char* pszKey) {
    int iSum = 0;
    for (const char* p = pszKey; p != nullptr && *p != '\0'; ++p) iSum += static_cast<signed char>(*p);
    int iBucket = iSum % TREL_HASH_SIZE;
    // Bytes from 0x80 up count as negative, and % keeps the sign of the sum: a lone 0xF1 is -15,
    // which becomes bucket 5 instead of an index before the array.
    return iBucket < 0 ? iBucket + TREL_HASH_SIZE : iBucket;
}

__attribute__((weak)) void* lookupTable(const char* pszKey, TrelHashList* const* aTable) {
    for (TrelHashList* pEntry = aTable[hashTableKey(pszKey)]; pEntry != nullptr; pEntry = pEntry->pNext)
        if (std::strcmp(pEntry->pszKey, pszKey) == 0) return pEntry->pValue;
    return nullptr;
}

// An existing key gets its value replaced in place, so a key has at most one entry. The key of a
// new entry is copied, so the caller's text need not outlive the call.
__attribute__((weak)) void setTableValue(const char* pszKey, void* pValue, TrelHashList** aTable) {
    int iBucket = hashTableKey(pszKey);
    for (TrelHashList* pEntry = aTable[iBucket]; pEntry != nullptr; pEntry = pEntry->pNext)
        if (std::strcmp(pEntry->pszKey, pszKey) == 0) {
            pEntry->pValue = pValue;
            return;
        }
    TrelHashList* pEntry = newTrelPooled<TrelHashList>(TREL_POOL_HASH_LIST);
    pEntry->pszKey = copyPooledText(pszKey);
    pEntry->pValue = pValue;
    pEntry->pNext = aTable[iBucket];
    aTable[iBucket] = pEntry;
}

// Appends at the tail unless the text is already there. Walking by the address of the link makes
// an empty list no special case, and the head changes only when the list was empty.
__attribute__((weak)) StringList* addToList(StringList* pList, const char* pszText) {
    StringList** ppTail = &pList;
    for (; *ppTail != nullptr; ppTail = &(*ppTail)->pNext)
        if (std::strcmp((*ppTail)->pszString, pszText) == 0) return pList;
    *ppTail = newNonterminalListNode(copyPooledText(pszText));
    return pList;
}

namespace {

// Adds pszText and every member of pMembers to the list filed under pszKey.
void gainAll(TrelHashList** aTable, const char* pszKey, const char* pszText, const StringList* pMembers) {
    StringList* pList = static_cast<StringList*>(lookupTable(pszKey, aTable));
    pList = addToList(pList, pszText);
    // pMembers may be the very list being extended, as for a rule like NP -> NP PP; its members
    // are then all present, nothing is appended and the walk ends.
    for (; pMembers != nullptr; pMembers = pMembers->pNext) pList = addToList(pList, pMembers->pszString);
    // Needed for a key's first text, when the head changes from null to a new node.
    setTableValue(pszKey, pList, aTable);
}

}  // namespace

// Keeps both set tables closed under "can begin with" after each rule, so rules may come in any
// order. After S -> NP VP, the rule NP -> Det N gives NP the first Det, and S, found among the
// inverses of NP, gains Det too; Det then gets the inverses NP and S.
__attribute__((weak)) void indexRule(TrelRule* pRule) {
    // Entry 0 is the left side and the constituents start at 1. A rule without constituents has no
    // entry 1, so it goes under the fallback key.
    const char* pszKey = pRule->iConstituentCount > 0 ? pRule->apszCategories[1] : "";
    TrelRuleList* pCell = newTrelPooled<TrelRuleList>(TREL_POOL_RULE_LIST);
    pCell->pRule = pRule;
    // The new cell goes in front of the earlier ones, so rules come back newest first.
    pCell->pNext = static_cast<TrelRuleList*>(lookupTable(pszKey, aLeftCornersStandIn_m));
    setTableValue(pszKey, pCell, aLeftCornersStandIn_m);
    if (pRule->iConstituentCount == 0) return;
    const char* pszLeft = pRule->apszCategories[0];
    const char* pszFirst = pRule->apszCategories[1];
    const StringList* pFirstsOfFirst = static_cast<StringList*>(lookupTable(pszFirst, aFirstsStandIn_m));
    gainAll(aFirstsStandIn_m, pszLeft, pszFirst, pFirstsOfFirst);
    // Whatever can begin with the left side can now begin with the new first category as well. The
    // loop walks an inverse list while gainAll changes only first sets, so the walk is not
    // disturbed.
    for (const StringList* pY = static_cast<StringList*>(lookupTable(pszLeft, aFirstInversesStandIn_m));
         pY != nullptr; pY = pY->pNext)
        gainAll(aFirstsStandIn_m, pY->pszString, pszFirst,
                static_cast<StringList*>(lookupTable(pszFirst, aFirstsStandIn_m)));
    // The same two steps in the other direction: the first category gains the left side and its
    // inverses, then so does everything the first category can begin with.
    const StringList* pInversesOfLeft = static_cast<StringList*>(lookupTable(pszLeft, aFirstInversesStandIn_m));
    gainAll(aFirstInversesStandIn_m, pszFirst, pszLeft, pInversesOfLeft);
    for (const StringList* pY = static_cast<StringList*>(lookupTable(pszFirst, aFirstsStandIn_m)); pY != nullptr;
         pY = pY->pNext)
        gainAll(aFirstInversesStandIn_m, pY->pszString, pszLeft,
                static_cast<StringList*>(lookupTable(pszLeft, aFirstInversesStandIn_m)));
}

__attribute__((weak)) TrelRuleList* rulesWithLeftCorner(const char* pszCategory) {
    return static_cast<TrelRuleList*>(lookupTable(pszCategory, aLeftCornersStandIn_m));
}

__attribute__((weak)) StringList* firstsOf(const char* pszCategory) {
    return static_cast<StringList*>(lookupTable(pszCategory, aFirstsStandIn_m));
}

__attribute__((weak)) StringList* firstInversesOf(const char* pszCategory) {
    return static_cast<StringList*>(lookupTable(pszCategory, aFirstInversesStandIn_m));
}

// Only the heads are dropped. The entries stay as they are, so a grammar that saved them can still
// be loaded.
__attribute__((weak)) void clearWorkingTables() {
    for (int i = 0; i < TREL_HASH_SIZE; ++i)
        aLeftCornersStandIn_m[i] = aFirstsStandIn_m[i] = aFirstInversesStandIn_m[i] = nullptr;
}

// After this the grammar and the working tables point to the same entries. Indexing further rules
// without clearing or loading first would also change what the grammar finds under keys it already
// has.
__attribute__((weak)) void saveWorkingTables(TrelGrammar* pGrammar) {
    for (int i = 0; i < TREL_HASH_SIZE; ++i) {
        pGrammar->aLeftCorners[i] = aLeftCornersStandIn_m[i];
        pGrammar->aFirsts[i] = aFirstsStandIn_m[i];
        pGrammar->aFirstInverses[i] = aFirstInversesStandIn_m[i];
    }
}

__attribute__((weak)) void loadWorkingTables(const TrelGrammar* pGrammar) {
    for (int i = 0; i < TREL_HASH_SIZE; ++i) {
        aLeftCornersStandIn_m[i] = pGrammar->aLeftCorners[i];
        aFirstsStandIn_m[i] = pGrammar->aFirsts[i];
        aFirstInversesStandIn_m[i] = pGrammar->aFirstInverses[i];
    }
}

}  // namespace trelvo
