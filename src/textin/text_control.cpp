// Reset of the text control record.

#include "textin/text_control.h"

#include "support/memory.h"

namespace trelvo {

// Gives back the memory held by a text control record, walking the case tables entry by entry, and
// returns the record to its defaults.
void freeCaseEntries(CaseEntry* pList) {
    while (pList != nullptr) {
        CaseEntry* pNext = pList->pNext;
        freeMemory(pList->pszString);
        freeStringList(pList->pEquivalents);
        delete pList;
        pList = pNext;
    }
}

// The final assignment also nulls the pointers just freed, so a repeated reset finds nothing left
// to release.
void resetTextControl(TextControl* pTextControl) {
    if (pTextControl == nullptr)
        return;
    freeMemory(pTextControl->pszFileName);
    freeCaseEntries(pTextControl->pLowercase);
    freeCaseEntries(pTextControl->pUppercase);
    freeStringList(pTextControl->pCaseless);
    freeChanges(pTextControl->pChanges);
    freeStringList(pTextControl->pIncludeMarkers);
    freeStringList(pTextControl->pExcludeMarkers);
    freeMemory(pTextControl->pszBarCodes);
    // Every field back to its default member initializer.
    *pTextControl = TextControl{};
}

}  // namespace trelvo
