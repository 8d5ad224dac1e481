// Harness: the text input control reader.  The first byte picks the comment
// character; the rest is the file.  The loaded record must keep its tables
// longest first, and every word folded with it must give at least one form.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "textin/case_fold.h"
#include "textin/string_class.h"
#include "textin/text_control.h"
#include "textin/text_control_file.h"

namespace {

using namespace trelvo;

constexpr char acComments_m[] = {';', '\0', '|', '\\'};

void checkLongestFirst(const CaseEntry* pList) {
    for (const CaseEntry* p = pList; p != nullptr && p->pNext != nullptr; p = p->pNext)
        if (std::strlen(p->pszString) < std::strlen(p->pNext->pszString)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t uiSize) {
    fuzz::initFuzzEnvironment();
    char cComment = acComments_m[uiSize > 0 ? pData[0] & 3 : 0];
    const char* pszName = fuzz::writeScratchFile("input.ctl", uiSize > 0 ? pData + 1 : pData,
                                                 uiSize > 0 ? uiSize - 1 : 0);
    TextControl textControl;
    StringClass* pClasses = nullptr;
    if (loadTextControl(pszName, cComment, &textControl, &pClasses) != 0) std::abort();
    if (textControl.pszFileName == nullptr) std::abort();
    checkLongestFirst(textControl.pLowercase);
    checkLongestFirst(textControl.pUppercase);
    if (textControl.pszBarCodes != nullptr && std::strlen(textControl.pszBarCodes) > uiMaxBarCodes_g)
        std::abort();

    // Fold a few words built from the declared strings and the input itself.
    std::vector<std::string> words = {"Abc", "ABC", "aBc", ""};
    std::string sWord;
    for (const CaseEntry* p = textControl.pUppercase; p != nullptr && sWord.size() < 40; p = p->pNext)
        sWord += p->pszString;
    words.push_back(sWord);
    words.emplace_back(reinterpret_cast<const char*>(pData), std::min<std::size_t>(uiSize, 24));
    std::vector<std::string> forms;
    for (std::string& word : words) {
        word.erase(std::find(word.begin(), word.end(), '\0'), word.end());
        caseFoldForms(word, &textControl, forms);
        if (forms.empty() || forms.size() > 500) std::abort();
    }
    resetTextControl(&textControl);
    freeStringClasses(pClasses);
    return 0;
}
