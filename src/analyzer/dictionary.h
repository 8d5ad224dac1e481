// The analyzer's dictionary code table file, dictionary orthography change
// file and dictionaries, and the allomorph index the analysis searches.
#pragma once

#include "analyzer/zandor.h"

namespace trelvo {

// Reads the code table file: 0 read, 1 empty, 2 cannot be opened.
int loadDictionaryCodeTable(const char* pszFile, ZandorData* pData);

// Reads the dictionary orthography change file: 0 read, 1 no record, 2
// cannot be opened.
int loadDictionaryChanges(const char* pszFile, ZandorData* pData);

// Reads one dictionary of the given type (PREFIX, INFIX, SUFFIX, ROOT or
// UNIFIED): the number of records read, or -1 when the file cannot be opened
// or its type has no code table.
int loadDictionary(const char* pszFile, int eType, ZandorData* pData);

// Type words as the messages use them.
const char* dictionaryTypeWord(int eType, bool bUpperCase);

// The allomorphs stored under the index key of the text (its first
// uiIndexDepth characters), newest first; null when there are none.  The
// chain holds every allomorph that shares those leading characters.
const AllomorphEntry* findAllomorphs(const ZandorData& data, const char* pszText);

// Most allomorphs one allomorph field may generate.
inline constexpr unsigned long uiMaxGeneratedAllomorphs_g = 100000;

}  // namespace trelvo
