// Lookup tables of a grammar: left corners (rules by the category of their
// first constituent) and firsts with their inverse (which categories can
// begin which).  Each table has 20 buckets of pooled entries.
//
// The working tables are process-wide: emptied when a grammar load starts,
// filled by indexRule as rules are compiled, stored into the grammar at the
// end of the load, and copied back from a grammar at the start of each parse,
// so the sentence grammar and the two-level word grammar can be parsed in
// turn.
#pragma once

#include <cstdio>

#include "grammar/grammar.h"

namespace trelvo {

// One bucket entry (pooled in the grammar's generation).
struct TrelHashList {
    const char* pszKey;  // pooled copy of a category text ("" for empty rules)
    void* pValue;        // TrelRuleList* (left corners) or StringList* (firsts)
    TrelHashList* pNext;
};

// Bucket of a key: sum of its bytes as signed 8-bit values, modulo 20,
// brought into 0..19.
int hashTableKey(const char* pszKey);

// The value list for the key, or null.
void* lookupTable(const char* pszKey, TrelHashList* const* aTable);
// Replaces the value of an existing key, or pushes a new entry at the head of
// its bucket.
void setTableValue(const char* pszKey, void* pValue, TrelHashList** aTable);
// Appends pszText (a pooled copy) to a category list when absent; creates the
// list when there is none.  Returns the list.
StringList* addToList(StringList* pList, const char* pszText);

// Files a compiled rule in the working tables.
void indexRule(TrelRule* pRule);

// The parser's lookups on the working tables.
TrelRuleList* rulesWithLeftCorner(const char* pszCategory);
StringList* firstsOf(const char* pszCategory);
StringList* firstInversesOf(const char* pszCategory);

void clearWorkingTables();
void saveWorkingTables(TrelGrammar* pGrammar);
void loadWorkingTables(const TrelGrammar* pGrammar);

// Debugging dump of a grammar's three tables.
void dumpGrammarTables(const TrelGrammar* pGrammar, FILE* pOut);

}  // namespace trelvo
