// Left-corner, first and first-inverse tables.
#include "grammar/tables.h"

#include <cstring>

#include "feature/pool.h"
#include "support/memory.h"

namespace trelvo {

namespace {

// The working tables: filled while a grammar is read, reloaded from a
// grammar before each parse.
TrelHashList* aLeftCorners_m[TREL_HASH_SIZE];
// Key X lists the categories that can begin X, directly or through a chain of first constituents.
// aFirstInverses_m holds the same relation turned round, so the two must be updated together, as
// indexRule does.
TrelHashList* aFirsts_m[TREL_HASH_SIZE];
TrelHashList* aFirstInverses_m[TREL_HASH_SIZE];

// The cast is unchecked, so this suits the two category tables but not aLeftCorners_m, whose
// values are TrelRuleList cells.
StringList* listOf(const char* pszKey, TrelHashList* const* aTable) {
    return static_cast<StringList*>(lookupTable(pszKey, aTable));
}

// Adds pszText and every member of pMembers to the list under pszKey.
void gainAll(TrelHashList** aTable, const char* pszKey, const char* pszText, const StringList* pMembers) {
    StringList* pList = listOf(pszKey, aTable);
    StringList* pNew = addToList(pList, pszText);
    for (const StringList* p = pMembers; p != nullptr; p = p->pNext) pNew = addToList(pNew, p->pszString);
    // addToList hands back the same head unless the list was empty, so the table needs writing
    // only when a list has just been created.
    if (pNew != pList) setTableValue(pszKey, pNew, aTable);
}

// The values must be StringLists, because the untyped pointer is cast without a check. The
// left-corner table is therefore printed by its own loop in dumpGrammarTables.
void dumpCategoryTable(const char* pszTitle, const char* pszName, TrelHashList* const* aTable, FILE* pOut) {
    std::fputs(pszTitle, pOut);
    for (int i = 0; i < TREL_HASH_SIZE; ++i) {
        if (aTable[i] == nullptr) continue;
        std::fprintf(pOut, "\t%s[%d]\n", pszName, i);
        for (const TrelHashList* pEntry = aTable[i]; pEntry != nullptr; pEntry = pEntry->pNext) {
            std::fprintf(pOut, "\t\tkey = \"%s\" =>", pEntry->pszKey);
            for (const StringList* p = static_cast<const StringList*>(pEntry->pValue); p != nullptr; p = p->pNext)
                std::fprintf(pOut, "  %s", p->pszString);
            std::fputs("\n", pOut);
        }
    }
}

}  // namespace

// "NP" sums to 78 + 80 = 158 and lands in bucket 18. The order of the bytes does not count, so
// "PN" shares that bucket, and lookups must still compare the whole key.
int hashTableKey(const char* pszKey) {
    int iSum = 0;
    for (const char* p = pszKey; *p != '\0'; ++p) iSum += static_cast<signed char>(*p);
    int iBucket = iSum % TREL_HASH_SIZE;
    // The remainder takes the sign of the sum, and bytes above 127 count as negative. A sum of -61
    // gives -1, which becomes bucket 19 instead of an index before the array.
    if (iBucket < 0) iBucket += TREL_HASH_SIZE;
    return iBucket;
}

void* lookupTable(const char* pszKey, TrelHashList* const* aTable) {
    for (const TrelHashList* p = aTable[hashTableKey(pszKey)]; p != nullptr; p = p->pNext)
        if (std::strcmp(p->pszKey, pszKey) == 0) return p->pValue;
    return nullptr;
}

// The key is copied into the pool only for a new entry, so the caller may pass a temporary text.
// The value pointer is stored as it is, and a replaced value is not released.
void setTableValue(const char* pszKey, void* pValue, TrelHashList** aTable) {
    int iBucket = hashTableKey(pszKey);
    for (TrelHashList* p = aTable[iBucket]; p != nullptr; p = p->pNext) {
        if (std::strcmp(p->pszKey, pszKey) == 0) {
            p->pValue = pValue;
            return;
        }
    }
    TrelHashList* pEntry = newTrelPooled<TrelHashList>(TREL_POOL_HASH_LIST);
    pEntry->pszKey = copyPooledText(pszKey);
    pEntry->pValue = pValue;
    pEntry->pNext = aTable[iBucket];
    aTable[iBucket] = pEntry;
}

// Members keep the order in which they were first added. The head changes only when the list was
// empty, and in that case the caller must store the returned pointer or lose the new node.
StringList* addToList(StringList* pList, const char* pszText) {
    StringList* pLast = nullptr;
    for (StringList* p = pList; p != nullptr; p = p->pNext) {
        // A duplicate is found before anything is taken from the pool, so adding the same category
        // repeatedly costs no memory.
        if (std::strcmp(p->pszString, pszText) == 0) return pList;
        pLast = p;
    }
    StringList* pNode = newNonterminalListNode(copyPooledText(pszText));
    if (pLast == nullptr) return pNode;
    pLast->pNext = pNode;
    return pList;
}

// The two category tables are kept transitively closed after each rule, whatever the order of the
// rules. With NP -> Det N filed first, S -> NP VP gives Firsts(S) = NP, Det and FirstInverses(Det)
// = NP, S. In the reverse order, step 2 finds S among the inverses of NP and adds Det to its
// firsts.
void indexRule(TrelRule* pRule) {
    const char* pszCorner = pRule->iConstituentCount > 0 ? pRule->apszCategories[1] : "";
    TrelRuleList* pCell = newTrelPooled<TrelRuleList>(TREL_POOL_RULE_LIST);
    pCell->pRule = pRule;
    // The new cell goes in front of the rules already under this corner, so rulesWithLeftCorner
    // yields the latest rule first. The table must then be given the new head.
    pCell->pNext = static_cast<TrelRuleList*>(lookupTable(pszCorner, aLeftCorners_m));
    setTableValue(pszCorner, pCell, aLeftCorners_m);
    // A rule without constituents has no first category, so it is filed as a left corner but adds
    // nothing to the other two tables.
    if (pRule->iConstituentCount == 0) return;

    const char* pszL = pRule->apszCategories[0];
    const char* pszF = pRule->apszCategories[1];
    // 1. Firsts(L) gains F and Firsts(F).
    gainAll(aFirsts_m, pszL, pszF, listOf(pszF, aFirsts_m));
    // 2. Every Y that L can begin: Firsts(Y) gains F and Firsts(F).
    for (const StringList* pY = listOf(pszL, aFirstInverses_m); pY != nullptr; pY = pY->pNext)
        gainAll(aFirsts_m, pY->pszString, pszF, listOf(pszF, aFirsts_m));
    // 3. FirstInverses(F) gains L and FirstInverses(L).
    gainAll(aFirstInverses_m, pszF, pszL, listOf(pszL, aFirstInverses_m));
    // 4. Every Y that can begin F: FirstInverses(Y) gains L and FirstInverses(L).
    for (const StringList* pY = listOf(pszF, aFirsts_m); pY != nullptr; pY = pY->pNext)
        gainAll(aFirstInverses_m, pY->pszString, pszL, listOf(pszL, aFirstInverses_m));
}

TrelRuleList* rulesWithLeftCorner(const char* pszCategory) {
    return static_cast<TrelRuleList*>(lookupTable(pszCategory, aLeftCorners_m));
}

StringList* firstsOf(const char* pszCategory) { return listOf(pszCategory, aFirsts_m); }

StringList* firstInversesOf(const char* pszCategory) { return listOf(pszCategory, aFirstInverses_m); }

// This drops the bucket heads and frees nothing; the entries belong to their pool.
void clearWorkingTables() {
    for (int i = 0; i < TREL_HASH_SIZE; ++i) {
        aLeftCorners_m[i] = nullptr;
        aFirsts_m[i] = nullptr;
        aFirstInverses_m[i] = nullptr;
    }
}

// Only the bucket heads are copied, so the grammar and the working tables share the same entries
// and lists afterwards. Filing another rule without clearing first could change lists the saved
// grammar also uses.
void saveWorkingTables(TrelGrammar* pGrammar) {
    std::memcpy(pGrammar->aLeftCorners, aLeftCorners_m, sizeof aLeftCorners_m);
    std::memcpy(pGrammar->aFirsts, aFirsts_m, sizeof aFirsts_m);
    std::memcpy(pGrammar->aFirstInverses, aFirstInverses_m, sizeof aFirstInverses_m);
}

void loadWorkingTables(const TrelGrammar* pGrammar) {
    // Without a grammar the tables are emptied, so that lookups find nothing rather than the rules
    // of the grammar loaded before.
    if (pGrammar == nullptr) {
        clearWorkingTables();
        return;
    }
    std::memcpy(aLeftCorners_m, pGrammar->aLeftCorners, sizeof aLeftCorners_m);
    std::memcpy(aFirsts_m, pGrammar->aFirsts, sizeof aFirsts_m);
    std::memcpy(aFirstInverses_m, pGrammar->aFirstInverses, sizeof aFirstInverses_m);
}

// It reads the tables stored in the grammar, not the working ones, so rules filed since the last
// saveWorkingTables may not appear.
void dumpGrammarTables(const TrelGrammar* pGrammar, FILE* pOut) {
    std::fputs("\nLC hash table:\n", pOut);
    for (int i = 0; i < TREL_HASH_SIZE; ++i) {
        if (pGrammar->aLeftCorners[i] == nullptr) continue;
        std::fprintf(pOut, "\taLeftCorners[%d]\n", i);
        for (const TrelHashList* pEntry = pGrammar->aLeftCorners[i]; pEntry != nullptr; pEntry = pEntry->pNext) {
            std::fprintf(pOut, "\t\tkey = \"%s\" =>", pEntry->pszKey);
            for (const TrelRuleList* p = static_cast<const TrelRuleList*>(pEntry->pValue); p != nullptr;
                 p = p->pNext) {
                const TrelRule* pRule = p->pRule;
                // Each rule starts on a line of its own, and a rule without a name prints empty
                // braces.
                std::fprintf(pOut, "\n\t\t\tRule {%s} (line %d):  %s  ->", pRule->pszName ? pRule->pszName : "",
                             pRule->iLine, pRule->pszLeftSymbol);
                for (const TrelNonterminal* pN = pRule->pConstituents; pN != nullptr; pN = pN->pNext)
                    std::fprintf(pOut, "  %s", pN->pszSymbol);
            }
            std::fputs("\n", pOut);
        }
    }
    dumpCategoryTable("\nFirst hash table:\n", "aFirsts", pGrammar->aFirsts, pOut);
    dumpCategoryTable("\nFirst Inverse hash table:\n", "aFirstInverses", pGrammar->aFirstInverses, pOut);
    std::fputs("\n", pOut);
}

}  // namespace trelvo
