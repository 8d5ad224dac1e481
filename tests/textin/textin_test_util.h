// Helpers of the text input tests: class lists built from definitions, and
// a compact dump of a class list and of parsed environments.
#pragma once

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <initializer_list>
#include <string>

#include "support/capture.h"
#include "support/memory.h"
#include "textin/ortho_change.h"
#include "textin/string_class.h"
#include "textin/text_control.h"
#include "textin/text_control_file.h"

namespace trelvo::testing {

// A class list owned for the length of a test.
class ClassList {
public:
    ClassList() = default;
    // The definitions are applied from left to right, each to the list built so far, so a class
    // that names another in brackets has to come after it.
    explicit ClassList(std::initializer_list<const char*> definitions) {
        for (const char* pszDefinition : definitions) define(pszDefinition);
    }
    ~ClassList() { freeStringClasses(pHead_m); }
    // Two copies would hold the same head and both free it, so copying is ruled out.
    ClassList(const ClassList&) = delete;
    ClassList& operator=(const ClassList&) = delete;

    // The function is given the current head and returns the one to use from now on, so its result
    // has to be stored back.
    void define(const char* pszDefinition) { pHead_m = defineStringClass(pszDefinition, pHead_m); }
    // The list stays owned by this object: the pointer must not be freed and is no longer valid
    // once the object is gone.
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
            // A comma goes only between members, so a class without members is written as its name
            // and the equals sign alone.
            sDump += pMember->pszString;
            if (pMember->pNext != nullptr) sDump += ',';
        }
    }
    return sDump;
}

inline std::string dumpItem(const StringEnvItem* pItem) {
    std::string sItem;
    if ((pItem->uFlags & ENV_NOT) != 0) sItem += '~';
    // The class flag is tested first because the name then comes from pClass. An item with neither
    // a class nor a text is the # token.
    if ((pItem->uFlags & ENV_CLASS) != 0) sItem += std::string("[") + pItem->pClass->pszName + "]";
    else if (pItem->pszText != nullptr) sItem += pItem->pszText;
    else sItem += '#';
    // The parentheses are added last so that they enclose the tilde as well: an optional negated a
    // reads (~a).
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
            // The left side is stored outward from the underscore, nearest item first, so each
            // item is put in front of the earlier ones. For "/ a b _" the list holds b, a, and
            // sLeft grows from "b " to "a b ".
            std::string sItem = dumpItem(pItem);
            if ((pItem->uFlags & ENV_ELLIPSIS) != 0) sItem += " ...";
            sLeft = sItem + " " + sLeft;
        }
        if (!sDump.empty()) sDump += ' ';
        // A non-empty sLeft already ends in a blank and an empty one adds nothing, so the result
        // is "/ a _" or "/ _" without doubled blanks.
        sDump += "/ " + sLeft + (pEnv->bNegated ? "~_" : "_");
        for (const StringEnvItem* pItem = pEnv->pRight; pItem != nullptr; pItem = pItem->pNext) {
            sDump += ' ';
            // The ellipsis stands between its item and the underscore: after the item on the left
            // side, but before it here.
            if ((pItem->uFlags & ENV_ELLIPSIS) != 0) sDump += "... ";
            sDump += dumpItem(pItem);
        }
    }
    return sDump;
}

// A text control record loaded from the given file text, with its class
// list; what the load reported is kept.
class LoadedTextControl {
public:
    explicit LoadedTextControl(const std::string& sFileText, char cComment = ';') {
        static int iCount = 0;
        // The process id keeps test programs running side by side apart, and the counter does so
        // for several objects in one program: the second object of process 4711 uses
        // trelvo_textin_4711_2.ctl.
        sPath_m = (std::filesystem::temp_directory_path() /
                   ("trelvo_textin_" + std::to_string(getpid()) + "_" + std::to_string(++iCount) + ".ctl"))
                      .string();
        FILE* pFile = std::fopen(sPath_m.c_str(), "wb");
        // The length is passed explicitly, so file texts that contain NUL bytes are written in
        // full.
        std::fwrite(sFileText.data(), 1, sFileText.size(), pFile);
        std::fclose(pFile);
        StreamCapture capture(stderr);
        iResult_m = loadTextControl(sPath_m.c_str(), cComment, &textControl_m, &pClasses_m);
        // The capture ends right after the load and before its text is taken, so the stored
        // messages are those of the load alone.
        capture.restore();
        sMessages_m = capture.text();
    }
    ~LoadedTextControl() {
        // Environments in the record's changes can point to classes in the list, so the record is
        // reset while those classes still exist.
        resetTextControl(&textControl_m);
        freeStringClasses(pClasses_m);
        std::remove(sPath_m.c_str());
    }
    // A copy would release the same record and class list and remove the same file a second time.
    LoadedTextControl(const LoadedTextControl&) = delete;
    LoadedTextControl& operator=(const LoadedTextControl&) = delete;

    const TextControl& control() const { return textControl_m; }
    const StringClass* classes() const { return pClasses_m; }
    const std::string& messages() const { return sMessages_m; }
    const std::string& path() const { return sPath_m; }
    int result() const { return iResult_m; }

private:
    std::string sPath_m;
    TextControl textControl_m;
    StringClass* pClasses_m = nullptr;
    std::string sMessages_m;
    int iResult_m = 0;
};

// "a:A,B b:B" : a case table with each entry's equivalents.
inline std::string dumpCaseTable(const CaseEntry* pList) {
    std::string sDump;
    // Entries appear in stored order, so an expected string also pins the order of the table.
    for (const CaseEntry* pEntry = pList; pEntry != nullptr; pEntry = pEntry->pNext) {
        if (!sDump.empty()) sDump += ' ';
        sDump += pEntry->pszString;
        sDump += ':';
        for (const StringList* p = pEntry->pEquivalents; p != nullptr; p = p->pNext) {
            sDump += p->pszString;
            if (p->pNext != nullptr) sDump += ',';
        }
    }
    return sDump;
}

inline std::string dumpList(const StringList* pList) {
    std::string sDump;
    for (const StringList* p = pList; p != nullptr; p = p->pNext) {
        if (!sDump.empty()) sDump += ' ';
        sDump += p->pszString;
    }
    return sDump;
}

}  // namespace trelvo::testing
