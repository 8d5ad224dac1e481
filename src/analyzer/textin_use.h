// What the analyzer takes from text input processing: string classes, the
// dictionary orthography changes, and the case lookups of the text control.
// Every use of the text input layer goes through here, so the analyzer's
// readers do not depend on how that layer shapes its records.
#pragma once

#include <string>
#include <vector>

#include "analyzer/zandor.h"

namespace trelvo {

// \scl of the analysis data and dictionary change files: adds one class to
// the analyzer's string class list (messages are the class reader's own).
void defineZandorStringClass(ZandorData& data, const char* pszText);
// The class of that name, or null.
const StringClass* findZandorStringClass(const ZandorData& data, const std::string& name);
// Its members in definition order.
std::vector<std::string> stringClassMembers(const StringClass* pClass);

// \ch of the dictionary change file: appends one change (messages are the
// change reader's own).
void defineDictionaryChange(ZandorData& data, const char* pszText);
// Passes the text through the dictionary changes (in place; nothing to do
// when there are none).
void applyDictionaryChanges(const ZandorData& data, std::string* pText);

// Whether the text starts with a word-formation character of the text control.
bool isZandorWordFormation(const ZandorData& data, const char* pszText);
// Lowers the first letter of the text when it is a capital (the scan stops at
// the first small letter).  True when it changed the text.
bool decapitalizeFirstLetter(const ZandorData& data, std::string* pText);

// Writes the STRING_CHECK message for the first character of the text that is
// not in \strcheck's set (nothing when no set is given).
void checkValidCharacters(const ZandorData& data, const std::string& text, const char* pszWhat,
                          const char* pszEntry);

// Releases the string classes and the dictionary changes (which refer to them).
void freeZandorTextInput(ZandorData& data);
// Releases the string classes only (no change may refer to them).
void freeZandorStringClasses(ZandorData& data);

}  // namespace trelvo
