// String class definitions and matching.

#include "textin/string_class.h"

#include <cstring>
#include <string>
#include <unordered_set>
#include <vector>

#include "support/memory.h"
#include "support/message.h"

namespace trelvo {

namespace {

// Builds and searches a linked list of named string sets. defineStringClass splits a definition
// into tokens, gathers the members through MemberCollector, expands bracketed references by
// copying the members of classes already in the list, and appends the finished class at the end.
// Lookups walk that list by name, while the matchers read memberViews, whose views point into the
// texts held by pMembers. Those texts must therefore stay in place until freeStringClasses
// releases the class. Nothing is linked in before the whole definition has parsed, so an early
// return leaves the list as it was.
constexpr const char szPrefix_m[] = "STRING CLASS: ";

// Members of the class being defined: kept in order, each once.  The set
// makes a long definition linear instead of quadratic.
class MemberCollector {
public:
    // Frees the members collected so far when defineStringClass returns early on a faulty
    // definition.
    ~MemberCollector() { freeStringList(pHead_m); }
    void add(std::string_view sMember) {
        // insert reports false for a text already seen, so "a b a" yields a, b and each member
        // keeps its first position.
        if (sMember.empty() || !seen_m.insert(std::string(sMember)).second) return;
        // Nodes come from allocMemory: freeStringList gives them back there.
        auto* pNode = static_cast<StringList*>(allocMemory(sizeof(StringList)));
        pNode->pszString = copyTextView(sMember);
        if (pTail_m == nullptr) pHead_m = pNode; else pTail_m->pNext = pNode;
        pTail_m = pNode;
    }
    // Hands the nodes to the caller. Clearing both pointers keeps the destructor from freeing a
    // list that the new class now owns.
    StringList* release() {
        StringList* pList = pHead_m;
        pHead_m = pTail_m = nullptr;
        return pList;
    }
    bool empty() const { return pHead_m == nullptr; }

private:
    StringList* pHead_m = nullptr;
    StringList* pTail_m = nullptr;
    std::unordered_set<std::string> seen_m;
};

void reportDefinitionError(const std::string& sText) {
    reportError(MESSAGE_ERROR, "%s%s\n", szPrefix_m, sText.c_str());
}

}  // namespace

// Each round skips white space, then takes the run up to the next. For " ab  c " the tokens are ab
// and c; the last round finds only white space, and the test against uiStart keeps an empty token
// out. Callers rely on this when they call front() on a token unchecked.
std::vector<std::string_view> splitDefinitionTokens(std::string_view sText) {
    std::vector<std::string_view> tokens;
    std::size_t uiPos = 0;
    while (uiPos < sText.size()) {
        while (uiPos < sText.size() && isDefinitionSpace(sText[uiPos])) ++uiPos;
        std::size_t uiStart = uiPos;
        while (uiPos < sText.size() && !isDefinitionSpace(sText[uiPos])) ++uiPos;
        if (uiPos > uiStart) tokens.push_back(sText.substr(uiStart, uiPos - uiStart));
    }
    return tokens;
}

// Only the characters are written here. The extra byte for the terminator, like pNext of the nodes
// in MemberCollector::add, depends on allocMemory handing out zeroed memory.
char* copyTextView(std::string_view sText) {
    auto* pszCopy = static_cast<char*>(allocMemory(sText.size() + 1));
    if (!sText.empty()) std::memcpy(pszCopy, sText.data(), sText.size());
    return pszCopy;
}

// tokens[0] is the name and the rest are members or references. References are resolved against
// pList, which does not hold the new class yet, so a class can refer neither to itself nor to one
// defined later.
StringClass* defineStringClass(const char* pszDefinition, StringClass* pList) {
    std::vector<std::string_view> tokens = splitDefinitionTokens(pszDefinition != nullptr ? pszDefinition : "");
    if (tokens.empty()) {
        reportError(MESSAGE_ERROR, "%sEmpty definition\n", szPrefix_m);
        return pList;
    }
    std::string sName(tokens[0]);
    if (findStringClass(sName, pList) != nullptr) {
        reportError(MESSAGE_ERROR, "%s%s already defined\n", szPrefix_m, sName.c_str());
        return pList;
    }
    if (tokens.size() == 1) {
        reportError(MESSAGE_ERROR, "%sNo strings given in class %s\n", szPrefix_m, sName.c_str());
        return pList;
    }

    MemberCollector members;
    for (std::size_t i = 1; i < tokens.size(); ++i) {
        std::string_view sToken = tokens[i];
        // Brackets are special only at the front of a token here: "]b" is an error, while "a]b" is
        // stored as an ordinary member.
        if (sToken.front() == ']') {
            reportDefinitionError("Unexpected ']' in class definition of " + sName);
            return pList;
        }
        if (sToken.front() != '[') {
            members.add(sToken);
            continue;
        }
        // A reference: "[name]", "[ name ]", "[name ]" or "[ name]".
        std::string_view sRest = sToken.substr(1);
        // A lone "[" takes the following token as its rest. Advancing i consumes that token, so
        // the loop does not add the class name as a member.
        if (sRest.empty()) {
            if (i + 1 == tokens.size()) {
                reportDefinitionError("Dangling '[' in class definition of " + sName);
                return pList;
            }
            sRest = tokens[++i];
        }
        std::string_view sReferenced;
        std::size_t uiClose = sRest.find(']');
        // For "[vowel]" sRest is "vowel]" and uiClose is 5, so the name is "vowel" and nothing
        // follows the bracket. "[vowel]x" still has a character at index 6 and is refused.
        if (uiClose != std::string_view::npos) {
            sReferenced = sRest.substr(0, uiClose);
            if (uiClose + 1 < sRest.size()) {
                reportDefinitionError("No whitespace following ']' in class definition of " + sName);
                return pList;
            }
        } else {
            sReferenced = sRest;
            if (i + 1 == tokens.size() || tokens[i + 1].front() != ']') {
                reportDefinitionError("Missing ']' in class definition of " + sName);
                return pList;
            }
            // The bracket stands in the next token, already known to begin with ']'. Consuming it
            // here keeps the next round from reporting it as unexpected; a longer token such as
            // "]x" is refused.
            if (tokens[++i].size() > 1) {
                reportDefinitionError("No whitespace following ']' in class definition of " + sName);
                return pList;
            }
        }
        // "[]" and "[ ]": the bracket closes before any name.
        if (sReferenced.empty()) {
            reportDefinitionError("Unexpected ']' in class definition of " + sName);
            return pList;
        }
        const StringClass* pReferenced = findStringClass(sReferenced, pList);
        if (pReferenced == nullptr) {
            reportDefinitionError("Unknown class " + std::string(sReferenced) +
                                  " referenced in definition of " + sName);
            return pList;
        }
        // The texts are copied, not shared, so each class can be freed on its own. Members already
        // collected are skipped by add.
        for (const StringList* pMember = pReferenced->pMembers; pMember != nullptr;
             pMember = pMember->pNext)
            members.add(pMember->pszString);
    }
    if (members.empty()) return pList;

    auto* pClass = new StringClass;
    pClass->pszName = copyTextView(sName);
    pClass->pMembers = members.release();
    // The views are made from the class's own copies, because the tokens point into the caller's
    // definition text.
    for (const StringList* pMember = pClass->pMembers; pMember != nullptr; pMember = pMember->pNext)
        pClass->memberViews.emplace_back(pMember->pszString);
    if (pList == nullptr) return pClass;
    StringClass* pLast = pList;
    while (pLast->pNext != nullptr) pLast = pLast->pNext;
    pLast->pNext = pClass;
    return pList;
}

StringClass* findStringClass(std::string_view sName, const StringClass* pList) {
    for (const StringClass* pClass = pList; pClass != nullptr; pClass = pClass->pNext)
        if (sName == pClass->pszName) return const_cast<StringClass*>(pClass);
    return nullptr;
}

StringClass* findStringClass(const char* pszName, const StringClass* pList) {
    return pszName == nullptr ? nullptr : findStringClass(std::string_view(pszName), pList);
}

bool isStringClassMember(std::string_view sText, const StringClass* pClass) {
    if (pClass == nullptr) return false;
    for (std::string_view sMember : pClass->memberViews)
        if (sText == sMember) return true;
    return false;
}

// Stops at the first hit: with members "a" then "ab", the text "abc" gives 1. A longer member is
// found only if it is defined before its own prefix.
std::size_t matchStringClassPrefix(std::string_view sText, const StringClass* pClass) {
    if (pClass == nullptr || sText.empty()) return 0;
    for (std::string_view sMember : pClass->memberViews)
        if (!sMember.empty() && sText.starts_with(sMember)) return sMember.size();
    return 0;
}

std::size_t matchStringClassSuffix(std::string_view sText, const StringClass* pClass) {
    if (pClass == nullptr || sText.empty()) return 0;
    for (std::string_view sMember : pClass->memberViews)
        if (!sMember.empty() && sText.ends_with(sMember)) return sMember.size();
    return 0;
}

std::size_t matchStringClassPrefix(const char* pszText, const StringClass* pClass) {
    return pszText == nullptr ? 0 : matchStringClassPrefix(std::string_view(pszText), pClass);
}

std::size_t matchStringClassSuffix(const char* pszText, const StringClass* pClass) {
    return pszText == nullptr ? 0 : matchStringClassSuffix(std::string_view(pszText), pClass);
}

// pNext is read before its class is deleted. The views in memberViews outlive their texts for a
// moment, but destroying the vector does not read them.
void freeStringClasses(StringClass* pList) {
    while (pList != nullptr) {
        StringClass* pNext = pList->pNext;
        freeMemory(pList->pszName);
        freeStringList(pList->pMembers);
        delete pList;
        pList = pNext;
    }
}

}  // namespace trelvo
