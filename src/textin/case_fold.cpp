// Character classification by the text control's case tables, and case
// folding.

#include "textin/case_fold.h"

#include <cstring>
#include <limits>

#include "support/memory.h"
#include "support/message.h"
#include "textin/ortho_change.h"
#include "textin/text_control.h"

namespace trelvo {

namespace {

bool isAsciiSmall(char c) { return c >= 'a' && c <= 'z'; }
bool isAsciiCapital(char c) { return c >= 'A' && c <= 'Z'; }

// The small letters as one-character texts, for the defaults' equivalents.
struct SmallLetters {
    // Each letter carries its own terminator, so a pointer to it works as a C string, and views
    // into this static table stay valid for the whole run.
    char aacText[26][2];
    constexpr SmallLetters() : aacText{} {
        for (int i = 0; i < 26; ++i) {
            aacText[i][0] = static_cast<char>('a' + i);
            aacText[i][1] = '\0';
        }
    }
    // Requires an ASCII capital: 'C' - 'A' is 2 and gives "c", while other characters would index
    // outside the table. The callers test isAsciiCapital first.
    const char* of(char cCapital) const { return aacText[cCapital - 'A']; }
};
constexpr SmallLetters smallLetters_m;

// The first match in list order wins, so a table must keep longer strings ahead of their own
// prefixes: with "A" before "AE", "AE" would never be found.
const CaseEntry* findEntry(std::string_view sText, const CaseEntry* pList) {
    for (const CaseEntry* pEntry = pList; pEntry != nullptr; pEntry = pEntry->pNext)
        if (sText.starts_with(pEntry->pszString)) return pEntry;
    return nullptr;
}

// The equivalents are views into the control record or smallLetters_m, so the record must outlive
// this object.
struct Capital {
    std::size_t uiPos;       // where the unit stands in the word
    std::size_t uiLength;    // its length
    std::vector<std::string_view> equivalents;
};

// Gives the largest 64-bit value instead of wrapping. The test for zero also protects the
// division.
std::uint64_t multiplySaturated(std::uint64_t a, std::uint64_t b) {
    if (a != 0 && b > std::numeric_limits<std::uint64_t>::max() / a)
        return std::numeric_limits<std::uint64_t>::max();
    return a * b;
}

}  // namespace

namespace {

// The length of the first table string that begins the text, else 1 when
// the ASCII default applies, else 0.
std::size_t caseLength(std::string_view sText, const CaseEntry* pTable, bool (*pfnDefault)(char)) {
    if (sText.empty()) return 0;
    if (const CaseEntry* pEntry = findEntry(sText, pTable)) return std::strlen(pEntry->pszString);
    // The ASCII default applies even when a table is given, as long as none of its strings begins
    // the text.
    return pfnDefault(sText.front()) ? 1 : 0;
}

}  // namespace

std::size_t lowercaseLength(std::string_view sText, const TextControl* pTextControl) {
    return caseLength(sText, pTextControl != nullptr ? pTextControl->pLowercase : nullptr, isAsciiSmall);
}

std::size_t uppercaseLength(std::string_view sText, const TextControl* pTextControl) {
    return caseLength(sText, pTextControl != nullptr ? pTextControl->pUppercase : nullptr, isAsciiCapital);
}

std::size_t caselessLength(std::string_view sText, const TextControl* pTextControl) {
    if (sText.empty() || pTextControl == nullptr) return 0;
    for (const StringList* p = pTextControl->pCaseless; p != nullptr; p = p->pNext)
        if (sText.starts_with(p->pszString)) return std::strlen(p->pszString);
    return 0;
}

// A string listed in both case tables counts as lower case, because that table is asked first.
std::size_t isWordFormation(std::string_view sText, const TextControl* pTextControl) {
    if (pTextControl == nullptr)
        return !sText.empty() && (isAsciiSmall(sText.front()) || isAsciiCapital(sText.front())) ? 1 : 0;
    if (std::size_t uiLength = lowercaseLength(sText, pTextControl)) return uiLength;
    if (std::size_t uiLength = uppercaseLength(sText, pTextControl)) return uiLength;
    return caselessLength(sText, pTextControl);
}

// A table entry without equivalents gives null even for an ASCII capital. Unlike
// lowercaseEquivalents, this adds no small letter: an entry "A" listing only "x" gives "x" here,
// but "a", "x" there.
const char* firstLowercaseOf(std::string_view sText, const TextControl* pTextControl) {
    if (sText.empty()) return nullptr;
    if (pTextControl != nullptr)
        if (const CaseEntry* pEntry = findEntry(sText, pTextControl->pUppercase))
            return pEntry->pEquivalents != nullptr ? pEntry->pEquivalents->pszString : nullptr;
    return isAsciiCapital(sText.front()) ? smallLetters_m.of(sText.front()) : nullptr;
}

std::vector<std::string_view> lowercaseEquivalents(std::string_view sText,
                                                   const TextControl* pTextControl) {
    std::vector<std::string_view> equivalents;
    if (sText.empty()) return equivalents;
    const CaseEntry* pEntry =
        pTextControl != nullptr ? findEntry(sText, pTextControl->pUppercase) : nullptr;
    if (pEntry == nullptr) {
        if (isAsciiCapital(sText.front())) equivalents.emplace_back(smallLetters_m.of(sText.front()));
        return equivalents;
    }
    const char* pszString = pEntry->pszString;
    // Adding the small letter only when it is not listed avoids a duplicate, which would double
    // the combinations in caseFoldForms.
    if (isAsciiCapital(pszString[0]) && pszString[1] == '\0' &&
        !isStringInList(pEntry->pEquivalents, smallLetters_m.of(pszString[0])))
        equivalents.emplace_back(smallLetters_m.of(pszString[0]));
    for (const StringList* p = pEntry->pEquivalents; p != nullptr; p = p->pNext)
        equivalents.emplace_back(p->pszString);
    return equivalents;
}

// Splits the word into units, derives the code from the capitals, then builds one form per
// combination of their equivalents. forms is emptied first, so sWord must not view a text inside
// it; at least one form is stored.
long caseFoldForms(std::string_view sWord, const TextControl* pTextControl,
                   std::vector<std::string>& forms) {
    // Supplies the settings when no record is given. The classification calls still receive the
    // null pointer.
    static const TextControl defaults;
    const TextControl& control = pTextControl != nullptr ? *pTextControl : defaults;
    forms.clear();

    // 1. The units: which are cased, which capitals, and their position bits.
    std::vector<Capital> capitals;
    unsigned uiCased = 0;
    long iBits = 0;
    bool bFirstCasedIsCapital = false;
    if (control.bCapitalization) {
        unsigned uiUnit = 0;
        for (std::size_t uiPos = 0; uiPos < sWord.size(); ++uiUnit) {
            std::string_view sAt = sWord.substr(uiPos);
            std::size_t uiLength = lowercaseLength(sAt, pTextControl);
            if (uiLength != 0) {
                ++uiCased;
            } else if ((uiLength = uppercaseLength(sAt, pTextControl)) != 0) {
                if (uiCased++ == 0) bFirstCasedIsCapital = true;
                // Bits start at 2, clear of CAP_INITIAL and CAP_ALL: "McDonald" has capitals at
                // units 0 and 2, giving 4 + 16 = 20. A capital past the last unit gets no bit but
                // is still lowered.
                if (uiUnit <= uiLastCapitalBitUnit_g) iBits |= 1L << (uiUnit + 2);
                capitals.push_back({uiPos, uiLength, lowercaseEquivalents(sAt, pTextControl)});
            } else if ((uiLength = caselessLength(sAt, pTextControl)) == 0) {
                // An unclassified byte counts as one unit; a length of 0 would never end the loop.
                uiLength = 1;
            }
            uiPos += uiLength;
        }
    }

    // 2. The code.
    long iCode = control.bInsideCapitals ? iBits : CAP_NONE;
    // Two cased units are required, so "A" alone becomes CAP_INITIAL, not CAP_ALL. With
    // bInsideCapitals, "iPod" keeps its bit value 8; without it, the code is CAP_NONE.
    if (uiCased >= 2 && capitals.size() == uiCased) {
        iCode = CAP_ALL;
    } else if (capitals.size() == 1 || !control.bInsideCapitals) {
        if (bFirstCasedIsCapital) iCode = CAP_INITIAL;
    }

    std::string sChanged;
    bool bWithinBound = true;
    // 3. Nothing to lower: the word itself, changed.
    if (capitals.empty()) {
        bWithinBound = applyChangesTo(sWord, control.pChanges, sChanged);
        forms.push_back(std::move(sChanged));
        if (!bWithinBound) reportChangedLengthBound(sWord);
        return iCode;
    }

    // 4. Every combination of equivalents, up to the limit.  A product past
    //    32 bits is past any limit.
    std::uint64_t uiProduct = 1;
    for (const Capital& capital : capitals) {
        // A capital without equivalents counts as one choice, since a factor of 0 would wipe out
        // the product.
        uiProduct = multiplySaturated(uiProduct, capital.equivalents.empty() ? 1 : capital.equivalents.size());
        if (uiProduct > std::numeric_limits<std::uint32_t>::max())
            uiProduct = std::numeric_limits<std::uint32_t>::max();
    }
    auto uiCount = static_cast<std::uint32_t>(uiProduct);
    auto uiLimit = static_cast<std::uint32_t>(control.iMaxDecap);  // negative: no limit
    if (uiCount > uiLimit) uiCount = uiLimit;
    // An iMaxDecap of 0 still yields one form.
    if (uiCount == 0) uiCount = 1;
    // The sum is done in 64 bits so that it cannot wrap. Counts from 1073741823 up are cut to
    // uiTooManyForms_g, for example 30 capitals with two equivalents each and no limit.
    if ((static_cast<std::uint64_t>(uiCount) + 1) * 4 > std::numeric_limits<std::uint32_t>::max()) {
        reportError(MESSAGE_WARNING, "%lu lowercase equivalents is too many: storing only 500\n",
                    static_cast<unsigned long>(uiCount));
        uiCount = uiTooManyForms_g;
    }

    forms.reserve(uiCount);
    std::string sForm;
    for (std::uint32_t l = 0; l < uiCount; ++l) {
        sForm.clear();
        std::uint64_t uiRadix = 1;
        std::size_t uiCopied = 0;
        for (const Capital& capital : capitals) {
            sForm.append(sWord.substr(uiCopied, capital.uiPos - uiCopied));
            std::size_t u = capital.equivalents.size();
            if (u == 0) {
                sForm.append(sWord.substr(capital.uiPos, capital.uiLength));
            } else {
                // l is read as a mixed-radix number with one digit per capital. With 2 and 3
                // equivalents, l = 3 picks index 3 % 2 = 1 for the first and (3 / 2) % 3 = 1 for
                // the second. A saturated radix makes the digit 0.
                sForm.append(capital.equivalents[(l / uiRadix) % u]);
                if (u >= 2) uiRadix = multiplySaturated(uiRadix, u);
            }
            uiCopied = capital.uiPos + capital.uiLength;
        }
        sForm.append(sWord.substr(uiCopied));
        if (!applyChangesTo(sForm, control.pChanges, sChanged)) bWithinBound = false;
        forms.push_back(std::move(sChanged));
        sChanged.clear();
    }
    // Reported once per word, however many forms reached the bound.
    if (!bWithinBound) reportChangedLengthBound(sWord);
    return iCode;
}

// A null word is folded as the empty word, and a null pppszForms asks for the code alone.
long caseFoldWord(const char* pszWord, const TextControl* pTextControl, char*** pppszForms) {
    std::vector<std::string> forms;
    long iCode = caseFoldForms(pszWord != nullptr ? pszWord : "", pTextControl, forms);
    if (pppszForms != nullptr) {
        auto** ppszForms = static_cast<char**>(allocMemory((forms.size() + 1) * sizeof(char*)));
        for (std::size_t i = 0; i < forms.size(); ++i) ppszForms[i] = duplicateString(forms[i].c_str());
        *pppszForms = ppszForms;
    }
    return iCode;
}

}  // namespace trelvo
