// The symbol table: a letter trie keyed by the first three letters of each
// text; every trie node holds a chain of the symbols that share its prefix,
// in the order they were first interned.
#include "feature/symbol.h"

#include <cstring>

#include "support/memory.h"
#include "support/trie.h"

namespace trelvo {

namespace {

struct SymbolEntry {
    char* pszText;        // the one stored copy
    SymbolEntry* pNext;
};

constexpr int iSymbolTrieDepth_m = 3;

TrieNode* pSymbolTrie_m = nullptr;

SymbolEntry* findInChain(SymbolEntry* pChain, const char* pszText) {
    for (SymbolEntry* pEntry = pChain; pEntry; pEntry = pEntry->pNext)
        if (std::strcmp(pEntry->pszText, pszText) == 0) return pEntry;
    return nullptr;
}

// Appends the new entry at the end of the chain.
void* appendSymbol(void* pItem, void* pOldInfo) {
    SymbolEntry* pNew = static_cast<SymbolEntry*>(pItem);
    SymbolEntry* pHead = static_cast<SymbolEntry*>(pOldInfo);
    if (!pHead) return pNew;
    SymbolEntry* pLast = pHead;
    while (pLast->pNext) pLast = pLast->pNext;
    pLast->pNext = pNew;
    return pHead;
}

void freeSymbolChain(void* pInfo) {
    SymbolEntry* pEntry = static_cast<SymbolEntry*>(pInfo);
    while (pEntry) {
        SymbolEntry* pNext = pEntry->pNext;
        freeMemory(pEntry->pszText);
        freeMemory(pEntry);
        pEntry = pNext;
    }
}

}  // namespace

const char* findSymbol(const char* pszText) {
    if (!pszText) return nullptr;
    SymbolEntry* pEntry = findInChain(static_cast<SymbolEntry*>(findTrie(pSymbolTrie_m, pszText)), pszText);
    return pEntry ? pEntry->pszText : nullptr;
}

const char* internSymbol(const char* pszText) {
    if (!pszText) return nullptr;
    if (const char* pszFound = findSymbol(pszText)) return pszFound;
    SymbolEntry* pEntry = static_cast<SymbolEntry*>(allocMemory(sizeof(SymbolEntry)));
    pEntry->pszText = duplicateString(pszText);
    pSymbolTrie_m = insertTrie(pSymbolTrie_m, pszText, pEntry, appendSymbol, iSymbolTrieDepth_m);
    return pEntry->pszText;
}

void dumpSymbolTable(FILE* pOut) {
    walkTrieDepth(pSymbolTrie_m, [pOut](void* pInfo, int iDepth) {
        for (SymbolEntry* pEntry = static_cast<SymbolEntry*>(pInfo); pEntry; pEntry = pEntry->pNext)
            std::fprintf(pOut, "%*s%s\t\t%p\n", iDepth, "", pEntry->pszText, static_cast<void*>(pEntry->pszText));
    });
}

void releaseSymbolTable() {
    freeTrie(pSymbolTrie_m, freeSymbolChain);
    pSymbolTrie_m = nullptr;
}

}  // namespace trelvo
