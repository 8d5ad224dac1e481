// The analyzer's vocabulary: categories, category classes, properties,
// morpheme classes, punctuation classes and co-occurrence constraints, with
// the definitions of the analysis data file and the lookups the dictionaries,
// environment constraints and tests use.  Names compare case-sensitively.
#pragma once

#include <string>
#include <string_view>

#include "analyzer/zandor.h"

namespace trelvo {

// ---- definitions (one field's text each; messages carry their label) ------
void defineCategories(ZandorData& data, const char* pszText);          // \ca
void defineCategoryClass(ZandorData& data, const char* pszText);       // \ccl
void defineProperties(ZandorData& data, const char* pszText, int eKind);  // \ap, \mp
void defineMorphemeClass(ZandorData& data, const char* pszText);       // \mcl
void definePunctuationClass(ZandorData& data, const char* pszText);    // \pcl

// Parses a co-occurrence constraint.  With pszEntry null it is the analysis
// data file's \mcc (messages of that form), else a dictionary entry's field
// (messages naming the entry).  False when it is dropped.
bool parseCooccurrence(ZandorData& data, const char* pszText, const char* pszEntry,
                       CooccurrenceConstraint* pResult);

// ---- lookups ---------------------------------------------------------------
unsigned findCategory(const ZandorData& data, std::string_view name);      // 0: none
const char* categoryName(const ZandorData& data, unsigned uiIndex);       // null: none
const CategoryClass* findCategoryClass(const ZandorData& data, const std::string& name);
bool isCategoryClassMember(const CategoryClass* pClass, unsigned uiCategory);
unsigned findProperty(const ZandorData& data, const std::string& name);    // 0: none
const char* propertyName(const ZandorData& data, unsigned uiIndex);
const MorphemeClass* findMorphemeClass(const ZandorData& data, const std::string& name);
bool isMorphemeClassMember(const MorphemeClass* pClass, const std::string& morphname);
const PunctuationClass* findPunctuationClass(const ZandorData& data, const std::string& name);
bool isPunctuationClassMember(const PunctuationClass* pClass, const std::string& text);

// ---- property sets -----------------------------------------------------------
// Property sets are ascending distinct indexes ended by 0: one byte per index
// while the properties maximum is below 256, two (high byte first) otherwise.
unsigned propertyIndexWidth(const ZandorData& data);
// Encodes a sorted list of distinct indexes.
std::string encodePropertySet(const ZandorData& data, const std::vector<unsigned>& indexes);
std::vector<unsigned> decodePropertySet(const ZandorData& data, const std::string& set);
bool propertySetContains(const ZandorData& data, const std::string* pSet, unsigned uiIndex);

// ---- small text helpers shared by the readers ----------------------------------
inline bool isZandorSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}
// The white-space separated words of a text.
std::vector<std::string> splitWords(const char* pszText);
// The text without leading and trailing white space.
std::string trimText(const char* pszText);

}  // namespace trelvo
