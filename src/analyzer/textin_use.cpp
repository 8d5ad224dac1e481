// The analyzer's uses of text input processing (see textin_use.h).
#include "analyzer/textin_use.h"

#include <cstring>

#include "support/memory.h"
#include "textin/case_fold.h"
#include "textin/ortho_change.h"
#include "textin/string_class.h"

namespace trelvo {

void defineZandorStringClass(ZandorData& data, const char* pszText) {
    data.pStringClasses = defineStringClass(pszText, data.pStringClasses);
}

const StringClass* findZandorStringClass(const ZandorData& data, const std::string& name) {
    return findStringClass(std::string_view(name), data.pStringClasses);
}

// Copies the strings, so the result stays usable after the classes are freed; a null class gives
// an empty vector.
std::vector<std::string> stringClassMembers(const StringClass* pClass) {
    std::vector<std::string> members;
    if (pClass == nullptr) return members;
    for (const StringList* p = pClass->pMembers; p != nullptr; p = p->pNext)
        members.emplace_back(p->pszString);
    return members;
}

void defineDictionaryChange(ZandorData& data, const char* pszText) {
    // The change is parsed against the class list as it stands at this moment.
    OrthoChange* pChange = parseChange(pszText, data.pStringClasses);
    if (pChange == nullptr) return;
    // Walking the address of each link lets an empty list and a filled one be extended the same
    // way, and keeps the changes in definition order.
    OrthoChange** ppEnd = &data.pDictionaryChanges;
    while (*ppEnd != nullptr) ppEnd = &(*ppEnd)->pNext;
    *ppEnd = pChange;
}

void applyDictionaryChanges(const ZandorData& data, std::string* pText) {
    if (data.pDictionaryChanges == nullptr) return;
    std::string result;
    // The report needs the text as it was before the changes, so it comes before the move; the
    // result replaces the text even when the call returns false.
    if (!applyChangesTo(*pText, data.pDictionaryChanges, result)) reportChangedLengthBound(*pText);
    *pText = std::move(result);
}

bool isZandorWordFormation(const ZandorData& data, const char* pszText) {
    return isWordFormation(pszText, &data.textControl) != 0;
}

// With "(" caseless, "(Abc" skips one byte, lowers "A" and gives "(abc"; "aBc" stops at once,
// unchanged.
bool decapitalizeFirstLetter(const ZandorData& data, std::string* pText) {
    const TextControl* pTextControl = &data.textControl;
    for (std::size_t i = 0; i < pText->size();) {
        std::string_view rest = std::string_view(*pText).substr(i);
        if (lowercaseLength(rest, pTextControl) != 0) return false;
        if (std::size_t uiUpper = uppercaseLength(rest, pTextControl)) {
            const char* pszLower = firstLowercaseOf(rest, pTextControl);
            if (pszLower == nullptr) return false;
            // The replacement may differ in length and leaves the view in rest stale, so the loop
            // must end here.
            pText->replace(i, uiUpper, pszLower);
            return true;
        }
        std::size_t uiCaseless = caselessLength(rest, pTextControl);
        // Bytes of no known case still advance by one, or the loop would never finish.
        i += uiCaseless != 0 ? uiCaseless : 1;
    }
    return false;
}

void checkValidCharacters(const ZandorData& data, const std::string& text, const char* pszWhat,
                          const char* pszEntry) {
    if (!data.bHasValidCharacters) return;
    for (char c : text)
        if (c == '\0' || std::strchr(data.pszValidCharacters.c_str(), c) == nullptr)
            writeZandorMessage(data, "STRING_CHECK: Invalid character \"%c\" in %s\n\t( %s )   %s\n", c,
                               pszWhat, pszEntry, text.c_str());
}

// Environment items and test nodes hold plain pointers to these classes, which dangle afterwards.
void freeZandorStringClasses(ZandorData& data) {
    freeStringClasses(data.pStringClasses);
    data.pStringClasses = nullptr;
}

void freeZandorTextInput(ZandorData& data) {
    // Changes refer to the classes: they go first.
    freeChanges(data.pDictionaryChanges);
    data.pDictionaryChanges = nullptr;
    freeZandorStringClasses(data);
}

}  // namespace trelvo
