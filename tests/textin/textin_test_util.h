// Helpers of the text input tests: class lists built from definitions, and
// a compact dump of a class list and of parsed environments.
#pragma once

#include <initializer_list>
#include <string>

#include "support/capture.h"
#include "support/memory.h"
#include "textin/ortho_change.h"
#include "textin/string_class.h"

namespace trelvo::testing {

// A class list owned for the length of a test.
class ClassList {
public:
    ClassList() = default;
    explicit ClassList(std::initializer_list<const char*> definitions) {
        for (const char* pszDefinition : definitions) define(pszDefinition);
    }
    ~ClassList() { freeStringClasses(pHead_m); }
    ClassList(const ClassList&) = delete;
    ClassList& operator=(const ClassList&) = delete;

    void define(const char* pszDefinition) { pHead_m = defineStringClass(pszDefinition, pHead_m); }
    StringClass* head() const { return pHead_m; }

private:
    StringClass* pHead_m = nullptr;
};

// "V=a,e C=b" : every class with its members in order.
inline std::string dumpClasses(const StringClass* pList) {
    std::string sDump;
    for (const StringClass* pClass = pList; pClass != nullptr; pClass = pClass->pNext) {
        if (!sDump.empty()) sDump += ' ';
        sDump += pClass->pszName;
        sDump += '=';
        for (const StringList* pMember = pClass->pMembers; pMember != nullptr; pMember = pMember->pNext) {
            sDump += pMember->pszString;
            if (pMember->pNext != nullptr) sDump += ',';
        }
    }
    return sDump;
}

inline std::string dumpItem(const StringEnvItem* pItem) {
    std::string sItem;
    if ((pItem->uFlags & ENV_NOT) != 0) sItem += '~';
    if ((pItem->uFlags & ENV_CLASS) != 0) sItem += std::string("[") + pItem->pClass->pszName + "]";
    else if (pItem->pszText != nullptr) sItem += pItem->pszText;
    else sItem += '#';
    if ((pItem->uFlags & ENV_OPTIONAL) != 0) sItem = "(" + sItem + ")";
    return sItem;
}

// Environments written back in their own notation, one blank between
// tokens: "/ # ... a _ [V] / ~b ~_ (c)".
inline std::string dumpEnvironments(const StringEnvironment* pList) {
    std::string sDump;
    for (const StringEnvironment* pEnv = pList; pEnv != nullptr; pEnv = pEnv->pNext) {
        std::string sLeft;
        for (const StringEnvItem* pItem = pEnv->pLeft; pItem != nullptr; pItem = pItem->pNext) {
            std::string sItem = dumpItem(pItem);
            if ((pItem->uFlags & ENV_ELLIPSIS) != 0) sItem += " ...";
            sLeft = sItem + " " + sLeft;
        }
        if (!sDump.empty()) sDump += ' ';
        sDump += "/ " + sLeft + (pEnv->bNegated ? "~_" : "_");
        for (const StringEnvItem* pItem = pEnv->pRight; pItem != nullptr; pItem = pItem->pNext) {
            sDump += ' ';
            if ((pItem->uFlags & ENV_ELLIPSIS) != 0) sDump += "... ";
            sDump += dumpItem(pItem);
        }
    }
    return sDump;
}

}  // namespace trelvo::testing
