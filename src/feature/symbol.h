// The symbol table: every feature label and atom text is stored once, so that
// two labels or two atoms are the same exactly when their pointers are equal.
// Comparison is exact and case-sensitive.  The stored texts live until
// releaseSymbolTable (called by releaseAllFeatureStorage); never free them.
#pragma once

#include <cstdio>

namespace trelvo {

// Returns the one stored copy of pszText (making it on first use).
// A null text gives null.
const char* internSymbol(const char* pszText);

// Returns the stored copy of pszText if it was interned before, else null;
// never adds a symbol.
const char* findSymbol(const char* pszText);

// Debugging listing (grammar debugging level above 4): one line per symbol,
// "symbol\t\t0xaddress", indented by one blank per level of its trie node.
void dumpSymbolTable(FILE* pOut);

// Empties the table and frees every stored text.  Every pointer obtained from
// internSymbol becomes invalid.
void releaseSymbolTable();

}  // namespace trelvo
