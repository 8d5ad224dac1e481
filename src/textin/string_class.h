// String classes: named sets of strings (letters, digraphs, any character
// sequences) that orthography changes and the analyzer's constraints refer
// to by name in brackets.  Every class of a run lives in one list, in
// definition order, so a class defined in one file can be used by the next.
//
// Ownership: a class list owns its classes, their names and members; it is
// released with freeStringClasses.  Changes and constraints hold plain
// pointers to the classes they use, so a list must outlive all of them.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace trelvo {

struct StringList;

struct StringClass {
    char* pszName = nullptr;          // the class name (owned); compared exactly
    StringList* pMembers = nullptr;   // members in definition order, each once, never empty
    StringClass* pNext = nullptr;     // next class, in definition order
    // The members again as views of the texts in pMembers, for the matchers
    // (which would otherwise measure every member on every test).  Made by
    // defineStringClass; a class is not changed after its definition.
    std::vector<std::string_view> memberViews;
};

// Parses one definition ("name member member [other] ...") and appends the
// new class at the end of pList.  Returns the head of the list (pList, or
// the new class when pList was empty).  A faulty definition is reported
// through reportError with the prefix "STRING CLASS: " and adds nothing.
StringClass* defineStringClass(const char* pszDefinition, StringClass* pList);

// The first class called pszName, or null.  Null name or list gives null.
StringClass* findStringClass(std::string_view sName, const StringClass* pList);
StringClass* findStringClass(const char* pszName, const StringClass* pList);

// Whether the text equals one of the members.  Null class gives false.
bool isStringClassMember(std::string_view sText, const StringClass* pClass);

// The length of the first member, in definition order (not the longest),
// with which the text begins (Prefix) or ends (Suffix); 0 when none.  An
// empty text matches no member.  Null text or class gives 0.
std::size_t matchStringClassPrefix(std::string_view sText, const StringClass* pClass);
std::size_t matchStringClassSuffix(std::string_view sText, const StringClass* pClass);
std::size_t matchStringClassPrefix(const char* pszText, const StringClass* pClass);
std::size_t matchStringClassSuffix(const char* pszText, const StringClass* pClass);

// Releases a whole class list.
void freeStringClasses(StringClass* pList);

// The white space that separates tokens in definitions: blank, tab, newline,
// vertical tab, form feed, carriage return.  A byte above 127 never is.
inline bool isDefinitionSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// The white-space-separated tokens of a definition, as views into it.
std::vector<std::string_view> splitDefinitionTokens(std::string_view sText);

// A private copy of the text from allocMemory (freeMemory), terminated.
char* copyTextView(std::string_view sText);

}  // namespace trelvo
