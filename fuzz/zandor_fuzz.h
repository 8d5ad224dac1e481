// Shared steps of the analyzer harnesses: the fixed files of the harness
// data folder loaded into a record, with the messages sent to a null stream.
#pragma once

#include "analyzer/dictionary.h"
#include "analyzer/zandor.h"
#include "fuzz_support.h"

namespace trelvo::fuzz {

// The dictionary types in the order a first input byte selects them.
inline constexpr int aZandorTypes_g[] = {PREFIX, INFIX, SUFFIX, ROOT, UNIFIED};

// A record as LOAD ZANDOR leaves it: ';' comments, messages written.
inline void prepareZandorData(ZandorData& data) {
    data.cCommentChar = ';';
    data.pMessageStream = nullOutput();
}

inline void loadFixedFile(const char* pszName, ZandorData& data,
                          int (*pfnLoad)(const char*, ZandorData*)) {
    const char* pszFile = writeScratchFile(pszName, readDataFile(pszName));
    pfnLoad(pszFile, &data);
}

// Loads the fixed dictionary as every type.
inline void loadFixedDictionaries(ZandorData& data) {
    const char* pszFile = writeScratchFile("zandor.dic", readDataFile("zandor.dic"));
    for (int eType : aZandorTypes_g) loadDictionary(pszFile, eType, &data);
}

}  // namespace trelvo::fuzz
