// Reader of the text input control file.

#include "textin/text_control_file.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "support/memory.h"
#include "support/message.h"
#include "support/platform.h"
#include "support/textfile.h"
#include "textin/case_fold.h"
#include "textin/ortho_change.h"
#include "textin/string_class.h"
#include "textin/text_control.h"

namespace trelvo {

namespace {

// Loads a text input control file into a TextControl record. loadTextControl reads the file as one
// record of coded fields and passes each to TextControlReader::readField. Flags, special
// characters, markers, changes and string classes take effect at once, so their order in the file
// matters. Case pairs, caseless strings and bar codes are only collected, and reach the record
// when finish builds the sorted tables. finish must run after the last field, because its warnings
// compare settings that may come in any order.
constexpr const char szSetup_m[] = "SETUP TEXT: ";
constexpr const char szWarning_m[] = "\nWarning: ";

// Field codes of the file's markers.
constexpr char szCodes_m[] =
    "\\wfc\0a\0\\wfcs\0b\0\\luwfc\0c\0\\luwfcs\0d\0\\noincap\0e\0\\nocap\0f\0"
    "\\maxdecap\0g\0\\incl\0h\0\\excl\0i\0\\ch\0j\0\\scl\0k\0\\format\0l\0"
    "\\barchar\0m\0\\barcodes\0n\0\\ambig\0o\0\\dsc\0p";
// The table text alternates a marker and its one-letter code, each ended by a null; the literal's
// own terminator ends the last code. The 16 is the number of such pairs and has to change with
// them, and each letter has to match a case in readField.
constexpr FieldCodeTable codeTable_m = {szCodes_m, 16, nullptr};

// Closes the file on whichever path loadTextControl returns.
struct FileCloser {
    FILE* pFile;
    ~FileCloser() {
        if (pFile != nullptr) std::fclose(pFile);
    }
};

// A decimal number with an optional sign; no digits read as 0, and a
// number past the range of int stops at its end.
int readDecimal(std::string_view sText) {
    std::size_t uiPos = 0;
    bool bNegative = false;
    if (uiPos < sText.size() && (sText[uiPos] == '-' || sText[uiPos] == '+'))
        bNegative = sText[uiPos++] == '-';
    long long llValue = 0;
    for (; uiPos < sText.size() && sText[uiPos] >= '0' && sText[uiPos] <= '9'; ++uiPos) {
        llValue = llValue * 10 + (sText[uiPos] - '0');
        // Capping at each digit keeps llValue from overflowing however long the number is. The cap
        // is one above INT_MAX so that "-2147483648" still reaches INT_MIN; without a minus sign
        // the final clamp brings it down to 2147483647.
        if (llValue > static_cast<long long>(INT_MAX) + 1) llValue = static_cast<long long>(INT_MAX) + 1;
    }
    if (bNegative) llValue = -llValue;
    return static_cast<int>(std::clamp<long long>(llValue, INT_MIN, INT_MAX));
}

// A list of texts appended in order without repeats; the set keeps a long
// field linear.
class ListBuilder {
public:
    // Texts already in the list are entered in the set and the tail is found, so add continues an
    // existing list without repeating its strings. The builder keeps the address of the head
    // pointer and writes through it, so that pointer must outlive the builder.
    explicit ListBuilder(StringList** ppHead) : ppHead_m(ppHead) {
        for (StringList* p = *ppHead_m; p != nullptr; p = p->pNext) {
            seen_m.insert(p->pszString);
            pTail_m = p;
        }
    }
    void add(std::string_view sText) {
        std::string sCopy(sText);
        if (!seen_m.insert(sCopy).second) return;
        auto* pNode = static_cast<StringList*>(allocMemory(sizeof(StringList)));
        pNode->pszString = duplicateString(sCopy.c_str());
        if (pTail_m == nullptr) *ppHead_m = pNode; else pTail_m->pNext = pNode;
        pTail_m = pNode;
    }

private:
    StringList** ppHead_m;
    StringList* pTail_m = nullptr;
    std::unordered_set<std::string> seen_m;
};

// One case table while it is read: entries in declaration order, sorted
// longest first when the record is done.
class CaseTable {
public:
    // index_m maps a string to its position in entries_m, taken as the size before the entry is
    // pushed. Positions stay valid when the vector grows, where pointers would not.
    void add(const std::string& sString, const std::string& sEquivalent) {
        auto [it, bNew] = index_m.try_emplace(sString, entries_m.size());
        if (bNew) entries_m.push_back({sString, {}});
        entries_m[it->second].equivalents.push_back(sEquivalent);
    }
    // Whether the text begins with one of the table's strings, or with a
    // character the ASCII default counts: what the case lookups answer with
    // a length other than 0.  Every prefix is looked up once, so checking a
    // large table against a large list stays linear.
    bool beginsText(std::string_view sText, bool (*pfnDefault)(char)) const {
        if (sText.empty()) return false;
        if (pfnDefault(sText.front())) return true;
        if (strings_m.empty())
            for (const Entry& entry : entries_m) strings_m.insert(entry.sString);
        // With "ng" in the table, the text "nga" is tried as "n", then "ng", and answers true. The
        // cost depends on the length of the text, not on the size of the table.
        for (std::size_t uiLength = 1; uiLength <= sText.size(); ++uiLength)
            if (strings_m.count(sText.substr(0, uiLength)) != 0) return true;
        return false;
    }

    CaseEntry* build() const {
        std::vector<const Entry*> sorted;
        for (const Entry& entry : entries_m) sorted.push_back(&entry);
        // The sort is stable, so strings of equal length keep their order of declaration: "a",
        // "ng", "b" become "ng", "a", "b".
        std::stable_sort(sorted.begin(), sorted.end(), [](const Entry* a, const Entry* b) {
            return a->sString.size() > b->sString.size();
        });
        CaseEntry* pHead = nullptr;
        CaseEntry** ppTail = &pHead;
        for (const Entry* pEntry : sorted) {
            auto* pCase = new CaseEntry;
            pCase->pszString = duplicateString(pEntry->sString.c_str());
            ListBuilder equivalents(&pCase->pEquivalents);
            for (const std::string& sEquivalent : pEntry->equivalents) equivalents.add(sEquivalent);
            *ppTail = pCase;
            // ppTail is the address of the pointer that the next entry goes into, first pHead and
            // then the last entry's pNext, so the first entry needs no special case.
            ppTail = &pCase->pNext;
        }
        return pHead;
    }

private:
    struct Entry {
        std::string sString;
        std::vector<std::string> equivalents;
    };
    std::vector<Entry> entries_m;
    std::unordered_map<std::string, std::size_t> index_m;
    // Views of entries_m, made at the first question, which comes only once
    // the record is read and the table no longer grows.
    mutable std::unordered_set<std::string_view> strings_m;
};

bool isAsciiSmall(char c) { return c >= 'a' && c <= 'z'; }
bool isAsciiCapital(char c) { return c >= 'A' && c <= 'Z'; }

class TextControlReader {
public:
    // Prepares to extend what the record already holds: ppChangeTail_m is moved to the empty link
    // after the last change, and existing bar codes are loaded so that new ones follow them and
    // count towards the same limit.
    TextControlReader(TextControl& textControl, StringClass** ppClasses)
        : textControl_m(textControl), ppClasses_m(ppClasses),
          includes_m(&textControl.pIncludeMarkers), excludes_m(&textControl.pExcludeMarkers) {
        ppChangeTail_m = &textControl_m.pChanges;
        while (*ppChangeTail_m != nullptr) ppChangeTail_m = &(*ppChangeTail_m)->pNext;
        if (textControl_m.pszBarCodes != nullptr) sBarCodes_m = textControl_m.pszBarCodes;
    }

    void readField(char cCode, std::string_view sContent);
    void finish();

private:
    void addCaseless(std::string_view sString);
    void addPair(std::string_view sLower, std::string_view sUpper);
    void readMarkers(std::string_view sContent, bool bInclude);
    void readSpecial(std::string_view sContent, bool* pbSeen, char* pcField, const char* pszAlready,
                     const char* pszEmpty);
    bool isAlphabetic(char c) const;

    TextControl& textControl_m;
    StringClass** ppClasses_m;
    ListBuilder includes_m, excludes_m;
    OrthoChange** ppChangeTail_m;
    CaseTable lower_m, upper_m;
    std::unordered_set<std::string> pairs_m;     // "lower\0upper" of every pair recorded
    std::vector<std::string> caseless_m;         // declaration order
    std::unordered_set<std::string> caselessSet_m;
    std::string sBarCodes_m;
    // The Seen flags make the first field of a kind win. They are set even when that field is
    // empty, so a later one cannot fill it in. The two Taken flags instead shut out the opposite
    // kind of marker field and let their own kind repeat.
    bool bFormatSeen_m = false, bBarSeen_m = false, bAmbiguitySeen_m = false,
         bSeparatorSeen_m = false, bIncludeTaken_m = false, bExcludeTaken_m = false;
};

void TextControlReader::addCaseless(std::string_view sString) {
    std::string sCopy(sString);
    // caselessSet_m spans both \wfc and \wfcs, so a character given in one and repeated in the
    // other is also reported.
    if (!caselessSet_m.insert(sCopy).second) {
        reportError(MESSAGE_WARNING, "%sWord formation character '%s' already specified:\n\t\t\twill ignore it.\n",
                    szWarning_m, sCopy.c_str());
        return;
    }
    caseless_m.push_back(std::move(sCopy));
}

// Recorded both ways: the lower string with the upper as an equivalent,
// and the upper with the lower.
void TextControlReader::addPair(std::string_view sLower, std::string_view sUpper) {
    std::string sLowerCopy(sLower), sUpperCopy(sUpper);
    // The null between the two strings keeps different pairs apart: "a" with "bc" and "ab" with
    // "c" would otherwise share one key. A repeated pair is dropped without a warning.
    if (!pairs_m.insert(sLowerCopy + '\0' + sUpperCopy).second) return;
    lower_m.add(sLowerCopy, sUpperCopy);
    upper_m.add(sUpperCopy, sLowerCopy);
}

void TextControlReader::readMarkers(std::string_view sContent, bool bInclude) {
    const char* pszName = bInclude ? "include" : "exclude";
    // Whichever of \incl and \excl comes first decides for the whole file. Its flag is set before
    // the test for empty content, so even an empty \incl shuts out a later \excl.
    if (bInclude ? bExcludeTaken_m : bIncludeTaken_m) {
        reportError(MESSAGE_WARNING, "%sIgnoring %s field following an %s field\n", szSetup_m, pszName,
                    bInclude ? "exclude" : "include");
        return;
    }
    (bInclude ? bIncludeTaken_m : bExcludeTaken_m) = true;
    if (sContent.empty()) {
        reportError(MESSAGE_WARNING, "%sEmpty %s field\n", szSetup_m, pszName);
        return;
    }
    // Tokens that do not begin with the format marker are dropped silently. The marker is the one
    // in force at this point, so a \format field affects only the marker fields that come after
    // it.
    for (std::string_view sToken : splitDefinitionTokens(sContent))
        if (sToken.front() == textControl_m.cFormatMarker) (bInclude ? includes_m : excludes_m).add(sToken);
}

// \ambig and \dsc: the first character of the first field.
void TextControlReader::readSpecial(std::string_view sContent, bool* pbSeen, char* pcField,
                                    const char* pszAlready, const char* pszEmpty) {
    if (*pbSeen) {
        reportError(MESSAGE_WARNING, "%s%s already seen - ignoring this one\n", szSetup_m, pszAlready);
        return;
    }
    *pbSeen = true;
    if (sContent.empty()) {
        reportError(MESSAGE_WARNING, "%sEmpty %s field - using '%c'\n", szSetup_m, pszEmpty, *pcField);
        return;
    }
    *pcField = sContent.front();
}

// Expects content with white space already trimmed at both ends. Empty therefore means that
// nothing but white space followed the marker, and front() is the first visible character. Faulty
// fields are reported and skipped, and reading goes on with the next.
void TextControlReader::readField(char cCode, std::string_view sContent) {
    switch (cCode) {
        case 'a':  // \wfc
            if (sContent.empty()) {
                reportError(MESSAGE_WARNING, "%sEmpty word formation character field\n", szWarning_m);
                break;
            }
            // Each byte becomes a string of its own, so a character of several bytes has to be
            // given through \wfcs, which splits at white space instead.
            for (char c : sContent)
                if (!isDefinitionSpace(c)) addCaseless(std::string_view(&c, 1));
            break;
        case 'b':  // \wfcs
            if (sContent.empty()) {
                reportError(MESSAGE_WARNING, "%sEmpty multibyte word formation character field\n", szWarning_m);
                break;
            }
            for (std::string_view sToken : splitDefinitionTokens(sContent)) addCaseless(sToken);
            break;
        case 'c': {  // \luwfc
            if (sContent.empty()) {
                reportError(MESSAGE_WARNING, "%sEmpty lower-upper word formation character field\n", szWarning_m);
                break;
            }
            std::string sCharacters;
            for (char c : sContent)
                if (!isDefinitionSpace(c)) sCharacters.push_back(c);
            // White space is gone by now, so "aA bB c" has become "aAbBc": the pairs are a/A and
            // b/B, and the c left over is reported below. The temporary strings from substr live
            // until addPair returns, and addPair makes its own copies.
            for (std::size_t i = 0; i + 1 < sCharacters.size(); i += 2)
                addPair(sCharacters.substr(i, 1), sCharacters.substr(i + 1, 1));
            if (sCharacters.size() % 2 != 0) {
                char cLeft = sCharacters.back();
                reportError(MESSAGE_WARNING,
                            "%sMismatched lower-upper word formation character pair:\n\t\t\twill ignore "
                            "character '%c' (%d).\n",
                            szWarning_m, cLeft, static_cast<unsigned char>(cLeft));
            }
            break;
        }
        case 'd': {  // \luwfcs
            if (sContent.empty()) {
                reportError(MESSAGE_WARNING, "%sEmpty lower-upper multibyte word formation character field\n",
                            szWarning_m);
                break;
            }
            std::vector<std::string_view> tokens = splitDefinitionTokens(sContent);
            // Tokens pair up by position, first lower, then upper: "ng NG ch" records ng/NG and
            // leaves "ch" to be reported.
            for (std::size_t i = 0; i + 1 < tokens.size(); i += 2) addPair(tokens[i], tokens[i + 1]);
            if (tokens.size() % 2 != 0) {
                std::string sLeft(tokens.back());
                reportError(MESSAGE_WARNING,
                            "%sMismatched lower-upper word formation character string pair:\n"
                            "                        will ignore character '%s'.\n",
                            szWarning_m, sLeft.c_str());
            }
            break;
        }
        case 'e': textControl_m.bInsideCapitals = false; break;  // \noincap
        case 'f': textControl_m.bCapitalization = false; break;  // \nocap
        case 'g': textControl_m.iMaxDecap = readDecimal(sContent); break;  // \maxdecap
        case 'h': readMarkers(sContent, true); break;   // \incl
        case 'i': readMarkers(sContent, false); break;  // \excl
        case 'j': {  // \ch
            // The trimmed view may be followed by white space instead of a terminator, so a
            // terminated copy is made for parseChange. The change sees the classes as they stand
            // now, so a \scl field has to come before the \ch fields that name its class.
            std::string sDefinition(sContent);
            const StringClass* pClasses = ppClasses_m != nullptr ? *ppClasses_m : nullptr;
            if (OrthoChange* pChange = parseChange(sDefinition.c_str(), pClasses)) {
                *ppChangeTail_m = pChange;
                ppChangeTail_m = &pChange->pNext;
            }
            break;
        }
        case 'k':  // \scl
            // Without a class list from the caller the field is skipped. defineStringClass returns
            // the head of the list even when the definition is faulty, so its result can be stored
            // unconditionally.
            if (ppClasses_m != nullptr) {
                std::string sDefinition(sContent);
                *ppClasses_m = defineStringClass(sDefinition.c_str(), *ppClasses_m);
            }
            break;
        case 'l':  // \format
            if (bFormatSeen_m) {
                reportError(MESSAGE_WARNING, "%sFormat field already seen - ignoring this one\n", szSetup_m);
                break;
            }
            bFormatSeen_m = true;
            // Unlike \ambig and \dsc, which keep their current character when the field is empty,
            // an empty \format or \barchar stores a null, which isAlphabetic takes as not set.
            textControl_m.cFormatMarker = sContent.empty() ? '\0' : sContent.front();
            break;
        case 'm':  // \barchar
            if (bBarSeen_m) {
                reportError(MESSAGE_WARNING, "%sBar character field already seen - ignoring this one\n",
                            szSetup_m);
                break;
            }
            bBarSeen_m = true;
            textControl_m.cBarChar = sContent.empty() ? '\0' : sContent.front();
            break;
        case 'n': {  // \barcodes
            if (sContent.empty()) {
                reportError(MESSAGE_WARNING, "%sEmpty bar codes field\n", szSetup_m);
                break;
            }
            bool bCut = false;
            for (std::string_view sToken : splitDefinitionTokens(sContent)) {
                // The room left is worked out anew for each token. With two places left, "abc"
                // adds "ab" and sets bCut. The min keeps the unsigned subtraction from wrapping
                // round if the record came with more codes than the limit.
                std::size_t uiRoom = uiMaxBarCodes_g - std::min<std::size_t>(sBarCodes_m.size(), uiMaxBarCodes_g);
                if (sToken.size() > uiRoom) bCut = true;
                sBarCodes_m.append(sToken.substr(0, uiRoom));
            }
            if (bCut)
                reportError(MESSAGE_WARNING, "%sMore than %u bar codes - ignoring the rest\n", szSetup_m,
                            uiMaxBarCodes_g);
            break;
        }
        case 'o':  // \ambig
            readSpecial(sContent, &bAmbiguitySeen_m, &textControl_m.cAmbiguityMarker, "Ambiguity marker",
                        "ambiguity marker");
            break;
        case 'p':  // \dsc
            readSpecial(sContent, &bSeparatorSeen_m, &textControl_m.cDecompositionSeparator,
                        "Decomposition separator", "decomposition separator");
            break;
        default: break;
    }
}

// Whether a special character that is set is also a word-formation character.
bool TextControlReader::isAlphabetic(char c) const {
    // The null test leaves out a character that an empty field has switched off.
    return c != '\0' && isWordFormation(std::string_view(&c, 1), &textControl_m) != 0;
}

// The tables are stored in the record before the checks, because isAlphabetic hands the record
// itself to isWordFormation. The case tables are replaced by what this file declared. The checks
// only warn and change nothing.
void TextControlReader::finish() {
    // The tables, longest strings first.
    freeCaseEntries(textControl_m.pLowercase);
    freeCaseEntries(textControl_m.pUppercase);
    textControl_m.pLowercase = lower_m.build();
    textControl_m.pUppercase = upper_m.build();
    std::stable_sort(caseless_m.begin(), caseless_m.end(),
                     [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
    ListBuilder caseless(&textControl_m.pCaseless);
    for (const std::string& sString : caseless_m) caseless.add(sString);
    freeMemory(textControl_m.pszBarCodes);
    textControl_m.pszBarCodes = sBarCodes_m.empty() ? nullptr : duplicateString(sBarCodes_m.c_str());

    const TextControl& tc = textControl_m;
    if (isAlphabetic(tc.cFormatMarker))
        reportError(MESSAGE_WARNING, "%sThe format marker '%c' is an alphabetic character.\n", szSetup_m,
                    tc.cFormatMarker);
    if (isAlphabetic(tc.cBarChar))
        reportError(MESSAGE_WARNING, "%sThe \"bar character\" '%c' is an alphabetic character.\n", szSetup_m,
                    tc.cBarChar);
    if (isAlphabetic(tc.cAmbiguityMarker))
        reportError(MESSAGE_WARNING, "%sThe ambiguity marker '%c' is an alphabetic character.\n", szSetup_m,
                    tc.cAmbiguityMarker);
    if (isAlphabetic(tc.cDecompositionSeparator))
        reportError(MESSAGE_WARNING, "%sThe decomposition separator '%c' is an alphabetic character.\n",
                    szSetup_m, tc.cDecompositionSeparator);
    // A caseless string that begins with a cased unit would never be met as
    // caseless: the lower-case and upper-case units are tried first.
    for (const StringList* p = textControl_m.pCaseless; p != nullptr; p = p->pNext) {
        // The ASCII default applies even when no pairs were declared: a caseless "ab" is reported
        // as lowercase because it begins with 'a'. The string stays in the list, and the uppercase
        // test is made as well.
        if (lower_m.beginsText(p->pszString, isAsciiSmall))
            reportError(MESSAGE_WARNING, "%sCaseless character '%s' cannot also be lowercase!\n", szSetup_m,
                        p->pszString);
        if (upper_m.beginsText(p->pszString, isAsciiCapital))
            reportError(MESSAGE_WARNING, "%sCaseless character '%s' cannot also be uppercase!\n", szSetup_m,
                        p->pszString);
    }
    // Only the start of each string counts: an uppercase "nG" is reported because 'n' is a small
    // ASCII letter, while "Ng" passes unless the lower-case table holds "N" or "Ng".
    for (const CaseEntry* p = textControl_m.pUppercase; p != nullptr; p = p->pNext)
        if (lower_m.beginsText(p->pszString, isAsciiSmall))
            reportError(MESSAGE_WARNING, "%sUppercase character '%s' cannot also be lowercase!\n", szSetup_m,
                        p->pszString);
}

}  // namespace

// Returns -1 when the file name or record is null or the file cannot be opened, in which case the
// record is untouched. Otherwise it returns 0, even if fields were faulty, since those are only
// reported. ppClasses may be null; when given, the list it points to is extended.
int loadTextControl(const char* pszFileName, char cComment, TextControl* pTextControl,
                    StringClass** ppClasses) {
    if (pszFileName == nullptr || pTextControl == nullptr) return -1;
    FileCloser file{openInputFile(pszFileName)};
    if (file.pFile == nullptr) return -1;

    TextControlReader reader(*pTextControl, ppClasses);
    RecordReader records;
    // No record marker: the one record runs from the first field to the end.
    if (char* pszRecord = records.readRecord(file.pFile, &codeTable_m, cComment, nullptr)) {
        // The record is a run of terminated fields closed by an empty one, each field starting
        // with its code letter. For example, "a xyz", "f", "" stands for \wfc with the content
        // "xyz", then \nocap without content.
        for (const char* pszField = pszRecord; *pszField != '\0'; pszField += std::strlen(pszField) + 1) {
            std::string_view sContent(pszField + 1);
            while (!sContent.empty() && isDefinitionSpace(sContent.front())) sContent.remove_prefix(1);
            while (!sContent.empty() && isDefinitionSpace(sContent.back())) sContent.remove_suffix(1);
            reader.readField(pszField[0], sContent);
        }
    }
    records.end();
    // Called even when no record was read, so an empty file still replaces the case tables, with
    // empty ones.
    reader.finish();

    freeMemory(pTextControl->pszFileName);
    pTextControl->pszFileName = duplicateString(pszFileName);
    return 0;
}

}  // namespace trelvo
