// Parsing the analyzer's environment constraints: string ("/"), morpheme
// ("+/") and punctuation ("./") constraints of allomorph fields, the string
// constraints of infix locations, and the morpheme constraints of
// co-occurrence constraints.  Errors are written to the message stream with
// the constraint text marked where scanning stopped.
#pragma once

#include "analyzer/zandor.h"

namespace trelvo {

// The text after an allomorph's properties.  Constraints parsed before an
// error are kept in *pResult; false on an error (the entry is then not
// stored).  pszEntry is the entry's first word, for messages.
bool parseAllomorphConstraints(ZandorData& data, const char* pszText, const char* pszEntry,
                               AllomorphConstraints* pResult);

// The text after the location words of an infix's location field: every
// introducer starts a string constraint.  False (and an empty list) on an
// error.
bool parseInfixConstraints(ZandorData& data, const char* pszText, const char* pszEntry,
                           ConstraintList* pResult);

// The text after the items of a co-occurrence constraint: "/" and "+/" start
// morpheme constraints.  What was parsed before an error is kept; false on
// an error.
bool parseMorphemeConstraints(ZandorData& data, const char* pszText, ConstraintList* pResult);

}  // namespace trelvo
