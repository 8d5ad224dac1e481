// Dictionary code tables, the dictionary orthography change file, and the
// dictionaries with their entries and allomorph index.
#include "analyzer/dictionary.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "analyzer/classes.h"
#include "analyzer/env_constraint.h"
#include "analyzer/textin_use.h"
#include "support/memory.h"
#include "support/message.h"
#include "support/trie.h"

namespace trelvo {

namespace {

// A FieldCodeTable of a few fixed markers.
std::string packCodes(std::initializer_list<std::pair<const char*, char>> pairs) {
    // Each pair is laid out as marker, NUL, code, NUL, so the NULs are part of the string's
    // length. The pair \ch and 'C' takes six bytes: three for the marker, one for the code and two
    // NULs. The loaders below build their ZandorCodeTable codes in the same layout.
    std::string s;
    for (const auto& [pszMarker, cCode] : pairs) {
        s += pszMarker;
        s += '\0';
        s += cCode;
        s += '\0';
    }
    return s;
}

// The terminating NUL is not white space, so the scan stops at the end of the text and the result
// may point at an empty string.
const char* skipSpace(const char* p) {
    while (isZandorSpace(*p)) ++p;
    return p;
}

}  // namespace

// Any value other than the four single types is worded as unified. The words are string literals,
// so loadDictionary can leave the pointer in data.pszCurrentType after it returns.
const char* dictionaryTypeWord(int eType, bool bUpperCase) {
    switch (eType) {
    case PREFIX: return bUpperCase ? "PREFIX" : "prefix";
    case INFIX: return bUpperCase ? "INFIX" : "infix";
    case SUFFIX: return bUpperCase ? "SUFFIX" : "suffix";
    case ROOT: return bUpperCase ? "ROOT" : "root";
    default: return bUpperCase ? "UNIFIED" : "unified";
    }
}

// ============================================================================
// The code table file
// ============================================================================

int loadDictionaryCodeTable(const char* pszFile, ZandorData* pData) {
    ZandorData& data = *pData;
    // Static because the field table handed to the reader holds a bare pointer into this string.
    // The 6 passed with it is the number of pairs here, so the two must change together.
    static const std::string sCodes = packCodes(
        {{"\\ch", 'C'}, {"\\prefix", 'P'}, {"\\infix", 'I'}, {"\\root", 'R'}, {"\\suffix", 'S'},
         {"\\unified", 'U'}});
    RecordReader reader;
    char* pRecord = nullptr;
    int iResult = readZandorFile(reader, pszFile, FieldCodeTable{sCodes.c_str(), 6, nullptr},
                                 data.cCommentChar, "Cannot open dictionary codes file %s\n", &pRecord);
    // A result of 1 means the file held nothing and gets its message here. Every nonzero result
    // ends the load before any table in data is touched.
    if (iResult == 1) reportError(MESSAGE_ERROR, "Empty dictionary codes file %s\n", pszFile);
    if (iResult != 0) return iResult;

    // The section that following \ch lines add to. It is null before the first section line and
    // again after a skipped section, so a \ch line has to come after the section it belongs to.
    ZandorCodeTable* pCurrent = nullptr;
    forEachZandorField(pRecord, [&](char cCode, const char* pszText) {
        std::unique_ptr<ZandorCodeTable>* pSlot = nullptr;
        switch (cCode) {
        // A type whose maximum is 0 is switched off: its section is skipped and its slot in data
        // stays as it was.
        case 'P': pSlot = data.iMaxPrefixes != 0 ? &data.pPrefixTable : nullptr; break;
        case 'I': pSlot = data.iMaxInfixes != 0 ? &data.pInfixTable : nullptr; break;
        case 'S': pSlot = data.iMaxSuffixes != 0 ? &data.pSuffixTable : nullptr; break;
        case 'R': pSlot = &data.pRootTable; break;
        case 'U': pSlot = &data.pUnifiedTable; break;
        // This case always returns from the lambda, so the code after the switch sees section
        // lines alone.
        case 'C': {
            if (pCurrent == nullptr || *pszText == '\0') return;
            // d marker d ... d code d
            char cDelimiter = *pszText;
            // The text's first character serves as the delimiter, whatever it is. For "\w" "A"
            // with double quotes, the four delimiters are found at offsets 0, 3, 5 and 7, giving
            // the marker \w and the code A. Anything between the second and third delimiter is
            // ignored.
            const char* apDelimiters[4] = {pszText, nullptr, nullptr, nullptr};
            for (int i = 1; i < 4; ++i) {
                apDelimiters[i] = std::strchr(apDelimiters[i - 1] + 1, cDelimiter);
                if (apDelimiters[i] == nullptr) break;
            }
            // With fewer than four delimiters the line is dropped without a message.
            if (apDelimiters[3] == nullptr) return;
            std::string marker(apDelimiters[0] + 1, apDelimiters[1]);
            // A code is one character, so of a longer code such as "AB" the A is kept.
            char cPairCode = apDelimiters[2][1];
            // A marker or code that is empty cannot stand in a table.
            if (marker.empty() || apDelimiters[2] + 1 == apDelimiters[3]) return;
            pCurrent->codes += marker;
            pCurrent->codes += '\0';
            pCurrent->codes += cPairCode;
            pCurrent->codes += '\0';
            // The count has to follow the pairs appended to codes, since loadDictionary refuses a
            // table whose count is 0.
            ++pCurrent->uiCodeCount;
            return;
        }
        default: return;
        }
        if (pSlot == nullptr) {
            pCurrent = nullptr;  // skipped section: its \ch lines go nowhere
            return;
        }
        *pSlot = std::make_unique<ZandorCodeTable>();
        // A section that appears twice starts again with an empty table, and the pairs gathered
        // under its first appearance are lost with the old one. pCurrent merely borrows the table
        // that the slot owns.
        pCurrent = pSlot->get();
        // A section line may name its record marker, taken up to the first white space. If the
        // text does not start with the format marker, recordMarker stays empty and loadDictionary
        // falls back on the table's first marker.
        if (*pszText != '\0' && *pszText == data.textControl.cFormatMarker) {
            const char* pEnd = pszText;
            while (*pEnd != '\0' && !isZandorSpace(*pEnd)) ++pEnd;
            pCurrent->recordMarker.assign(pszText, pEnd);
        }
    });

    // The U gate: a table missing the U code after one that has it, or the
    // first one with it after tables without it.
    struct Checked {
        const ZandorCodeTable* pTable;
        int eType;
    };
    // The order of this list decides which table a message names. If the prefix table lacks U and
    // the infix table has it, the infix step finds bEarlierHadU false and ePrevious set to PREFIX,
    // so the prefix record is named. A lone table is never reported.
    const Checked aOrder[] = {{data.pUnifiedTable.get(), UNIFIED}, {data.pPrefixTable.get(), PREFIX},
                              {data.pInfixTable.get(), INFIX},     {data.pSuffixTable.get(), SUFFIX},
                              {data.pRootTable.get(), ROOT}};
    bool bEarlierHadU = false;
    // Zero stands for no table examined yet, which keeps the first table with a U code from being
    // reported.
    int ePrevious = 0;
    for (const Checked& checked : aOrder) {
        if (checked.pTable == nullptr) continue;
        bool bHasU = checked.pTable->hasCode('U');
        if (!bHasU && bEarlierHadU)
            writeZandorMessage(data, "DICTIONARY CODE TABLE: missing \"U\" gate in %s record\n",
                               dictionaryTypeWord(checked.eType, false));
        else if (bHasU && !bEarlierHadU && ePrevious != 0)
            writeZandorMessage(data, "DICTIONARY CODE TABLE: missing \"U\" gate in %s record\n",
                               dictionaryTypeWord(ePrevious, false));
        bEarlierHadU = bEarlierHadU || bHasU;
        ePrevious = checked.eType;
    }
    // A record marker that no \ch line gave a code is added with the code r, making it a known
    // field. EntryBuilder::field has no case for r and passes over it. The hasMarker test keeps an
    // existing meaning of the marker and prevents a second pair when a table from an earlier load
    // comes through here again.
    for (auto* pSlot : {&data.pUnifiedTable, &data.pPrefixTable, &data.pInfixTable,
                        &data.pSuffixTable, &data.pRootTable}) {
        ZandorCodeTable* pTable = pSlot->get();
        if (pTable == nullptr || pTable->recordMarker.empty() ||
            pTable->hasMarker(pTable->recordMarker))
            continue;
        pTable->codes += pTable->recordMarker;
        pTable->codes += '\0';
        pTable->codes += 'r';
        pTable->codes += '\0';
        ++pTable->uiCodeCount;
    }
    // Reached after a successful read only, so a failed load leaves the earlier file name in
    // place. Messages about U gates do not count as failure.
    data.pszCodeTableFile = pszFile;
    return 0;
}

// ============================================================================
// The dictionary orthography change file
// ============================================================================

int loadDictionaryChanges(const char* pszFile, ZandorData* pData) {
    ZandorData& data = *pData;
    static const std::string sCodes = packCodes({{"\\ch", 'C'}, {"\\scl", 'S'}});
    RecordReader reader;
    char* pRecord = nullptr;
    // Any nonzero result is handed straight back; unlike the code table loader, this one adds no
    // message of its own for an empty file.
    if (int iResult = readZandorFile(reader, pszFile, FieldCodeTable{sCodes.c_str(), 2, nullptr},
                                     data.cCommentChar,
                                     "Cannot open dictionary orthography changes file %s\n", &pRecord))
        return iResult;
    // Fields are handed on in file order, so a string class is defined before the changes that
    // follow it.
    forEachZandorField(pRecord, [&data](char cCode, const char* pszText) {
        if (cCode == 'S')
            defineZandorStringClass(data, pszText);
        else
            defineDictionaryChange(data, pszText);
    });
    data.pszOrthoChangeFile = pszFile;
    return 0;
}

// ============================================================================
// Dictionaries
// ============================================================================

namespace {

// Counted in bytes, after a root's leading star has been removed.
constexpr std::size_t uiMaxMorphnameLength_m = 64;
// Limit for one entry across all its category fields together: pairs for an affix, single
// categories for a root.
constexpr std::size_t uiMaxCategoryItems_m = 300;

// One allomorph made from an allomorph field, before it is stored.
struct PendingAllomorph {
    // The final form, after decapitalization and orthography changes; empty for a null allomorph
    // written as 0.
    std::string text;
    std::uint8_t uFlags = 0;
    const std::string* pProperties = nullptr;
    std::unique_ptr<AllomorphConstraints> pConstraints;
    // A half-open range, kept as offsets because propertyIndexes_ may move its storage while later
    // allomorphs append to it.
    std::size_t uiFirstIndex = 0, uiEndIndex = 0;  // its properties in propertyIndexes_
};

// Builds one entry of one type from a record.  One builder serves a whole
// file, so its lists keep their storage from record to record.
class EntryBuilder {
public:
    // The label is copied here, so data.pszCurrentLabel must be set before a builder is made. If
    // either bracket is a word formation character, brackets in allomorphs are ordinary letters
    // and no class references are expanded.
    explicit EntryBuilder(ZandorData& data)
        : data_(data), pszLabel_(data.pszCurrentLabel),
          bBrackets_(!isZandorWordFormation(data, "[") && !isZandorWordFormation(data, "]")) {}

    // Works in two stages. The first reads the simple fields and sets allomorph and co-occurrence
    // fields aside. The second expands the allomorphs and then checks the constraints, which may
    // need the first allomorph as the morphname. pRecord and pszEntry are borrowed and must stay
    // valid until the call returns.
    void build(int eType, const char* pszEntry, const char* pRecord) {
        eType_ = eType;
        pszEntry_ = pszEntry;
        // The previous entry may have been moved into data by store(), so a fresh one is assigned.
        // Each list and flag of the last record has to be reset here too, or its contents would
        // leak into this entry; pLastCategories_ is carried over on purpose.
        entry_ = MorphemeEntry{};
        entry_.uType = static_cast<std::uint8_t>(eType);
        bHasMorphname_ = bHasOrderclass_ = bHasLocationField_ = bEmptyAllomorph_ = bBadConstraint_ = false;
        locationConstraint_.clear();
        fromCategories_.clear();
        toCategories_.clear();
        rootCategories_.clear();
        morphemeProperties_.clear();
        allomorphFields_.clear();
        cooccurrenceFields_.clear();
        allomorphs_.clear();
        propertyIndexes_.clear();
        // A record is a run of fields, each a code character, its text and a NUL, ended by an
        // empty field. The bytes M go NUL A go NUL NUL, without the spaces, call field() with M
        // and "go", then with A and "go".
        for (const char* pField = pRecord; *pField != '\0'; pField += std::strlen(pField) + 1)
            field(pField[0], pField + 1);
        for (const auto& [pszText, bFromE] : allomorphFields_) allomorphField(pszText, bFromE);
        if (bEmptyAllomorph_)
            message("%sEmpty allomorph field in entry: %s\n", pszLabel_, pszEntry_);
        for (const char* pszText : cooccurrenceFields_) cooccurrence(pszText);
        store();
    }

private:
    // The arguments go straight to fprintf, so strings must be passed as C strings. Without a
    // message stream the text is dropped, and the entry is treated just the same.
    template <typename... Args>
    void message(const char* pszFormat, Args... args) {
        if (data_.pMessageStream != nullptr) std::fprintf(data_.pMessageStream, pszFormat, args...);
    }

    bool isAffix() const { return eType_ != ROOT; }

    // Runs once per field and type, so a unified record stored as both prefix and root comes
    // through twice. Fields that do not suit the current type are passed over silently, such as L
    // outside infixes and O for roots.
    void field(char cCode, const char* pszRaw) {
        const char* pszText = skipSpace(pszRaw);
        switch (cCode) {
        case 'A': allomorphFields_.emplace_back(pszText, false); break;
        case 'E': allomorphFields_.emplace_back(pszText, true); break;
        // The same field text is read as from/to pairs for an affix and as a plain list for a
        // root.
        case 'C': isAffix() ? categoryPairs(pszText) : rootCategories(pszText); break;
        case 'F': features(pszText); break;
        case 'L': if (eType_ == INFIX) location(pszText); break;
        case 'M': morphname(pszText); break;
        case 'O': if (isAffix()) orderclass(pszText); break;
        case 'P': properties(pszText, "morpheme", &morphemeProperties_); break;
        case 'U': underlyingForm(pszText); break;
        case 'Z': cooccurrenceFields_.push_back(pszText); break;
        default: break;  // G (gloss) and codes of other types
        }
    }

    void morphname(const char* pszText) {
        const char* pEnd = pszText;
        while (*pEnd != '\0' && !isZandorSpace(*pEnd)) ++pEnd;
        std::string name(pszText, pEnd);
        // The first morphname that is not empty wins. This test comes before the one for an empty
        // name, so a later empty field is reported as a repeat as well.
        if (bHasMorphname_) {
            message("%sMultiple morphnames in entry: %s\n\t%s\n\t%s (ignored)\n", pszLabel_, pszEntry_,
                    entry_.pszMorphname.c_str(), trimText(pszText).c_str());
            return;
        }
        // An empty field does not set bHasMorphname_, so a later field may still supply the name.
        if (name.empty()) return;
        char cMark = ' ';
        // For a root the star is a mark and not part of the name: *go is stored as go with
        // MORPH_STARRED set. An affix keeps the star in its name.
        if (eType_ == ROOT && name[0] == '*') {
            name.erase(0, 1);
            entry_.uType |= MORPH_STARRED;
            cMark = '*';
        }
        // One message at most: a 70-byte name is cut to 64 and reported as truncated, while a name
        // between the warning length and 64 is reported but kept whole.
        if (name.size() > uiMaxMorphnameLength_m) {
            name.resize(uiMaxMorphnameLength_m);
            message("%sMorphname too long, truncated to %c%s in entry: %s\n", pszLabel_, cMark,
                    name.c_str(), pszEntry_);
        } else if (name.size() > data_.uiMorphnameWarnLength) {
            message("%sMorphname %c%s too long in entry: %s\n", pszLabel_, cMark, name.c_str(),
                    pszEntry_);
        }
        entry_.pszMorphname = std::move(name);
        bHasMorphname_ = true;
    }

    // Category names up to "/" or white space.
    const std::vector<std::string_view>& categoryWords(const char* pszText) {
        // The result refers to shared scratch storage and its views point into the field text, so
        // it is good until the next call. A slash merely separates words: "V/N N/V" and "V N N V"
        // both give V, N, N, V.
        std::vector<std::string_view>& words = wordScratch_;
        words.clear();
        const char* p = pszText;
        for (;;) {
            while (isZandorSpace(*p) || *p == '/') ++p;
            if (*p == '\0') break;
            const char* pStart = p;
            while (*p != '\0' && !isZandorSpace(*p) && *p != '/') ++p;
            words.emplace_back(pStart, static_cast<std::size_t>(p - pStart));
        }
        return words;
    }

    // Takes the words two at a time and appends one byte to each of two parallel strings, so
    // position i of fromCategories_ belongs with position i of toCategories_. If V is 1 and N is
    // 2, "V/N N/V" appends 1, 2 to the first and 2, 1 to the second. Further category fields of
    // the entry add to the same strings.
    void categoryPairs(const char* pszText) {
        const std::vector<std::string_view>& words = categoryWords(pszText);
        if (words.empty()) {
            message("%sEmpty category field in entry: %s\n", pszLabel_, pszEntry_);
            return;
        }
        // Holds the first half of a pair until its second half arrives. Zero can mean that none is
        // waiting because findCategory returns 0 for undefined names alone.
        unsigned uiPending = 0;
        for (std::string_view word : words) {
            unsigned ui = findCategory(data_, word);
            // An undefined name ends this field, because the pairing of the words after it would
            // be unreliable. Complete pairs before it are kept, so the entry may still be stored.
            if (ui == 0) {
                message("%sUndefined category %s in entry: %s\n", pszLabel_, std::string(word).c_str(),
                        pszEntry_);
                uiPending = 0;
                return;
            }
            if (uiPending == 0) {
                uiPending = ui;
                continue;
            }
            if (fromCategories_.size() >= uiMaxCategoryItems_m) {
                message("%sToo many category pairs in entry: %s\n", pszLabel_, pszEntry_);
                return;
            }
            fromCategories_ += static_cast<char>(uiPending);
            toCategories_ += static_cast<char>(ui);
            uiPending = 0;
        }
        // An odd number of words leaves a first half over. It is reported and dropped, and the
        // pairs before it stay.
        if (uiPending != 0) message("%sInvalid category pair in entry: %s\n", pszLabel_, pszEntry_);
    }

    // Appends one byte per category in field order, keeping repeats. As with pairs, an undefined
    // name stops the field but leaves the earlier categories in place.
    void rootCategories(const char* pszText) {
        const std::vector<std::string_view>& words = categoryWords(pszText);
        if (words.empty()) {
            message("%sEmpty category field in entry: %s\n", pszLabel_, pszEntry_);
            return;
        }
        for (std::string_view word : words) {
            unsigned ui = findCategory(data_, word);
            if (ui == 0) {
                message("%sUndefined category %s in entry: %s\n", pszLabel_, std::string(word).c_str(),
                        pszEntry_);
                return;
            }
            if (rootCategories_.size() >= uiMaxCategoryItems_m) {
                message("%sToo many categories in entry: %s\n", pszLabel_, pszEntry_);
                return;
            }
            rootCategories_ += static_cast<char>(ui);
        }
    }

    // Several feature fields become one line: line breaks turn into spaces and fields are joined
    // by a space. "sg", a line break and "fem " give "sg fem"; a second field "pl" makes it "sg
    // fem pl".
    void features(const char* pszText) {
        std::string& features = entry_.pszFeatures;
        if (entry_.bHasFeatures) features += ' ';
        entry_.bHasFeatures = true;
        // Trailing blanks are trimmed back to this point and no further, which protects the text
        // of earlier fields and the joining space.
        std::size_t uiStart = features.size();
        for (const char* p = pszText; *p != '\0'; ++p) features += *p == '\n' || *p == '\r' ? ' ' : *p;
        while (features.size() > uiStart && (features.back() == ' ' || features.back() == '\t'))
            features.pop_back();
    }

    // Where an environment begins: the first "/", with a "+" or "." before it.
    static const char* findIntroducer(const char* pszText) {
        // For "prefix +/ _ a" the result points at the plus sign, leaving "prefix " as the words
        // before the environment. Null means that the text has no environment.
        const char* pSlash = std::strchr(pszText, '/');
        if (pSlash == nullptr) return nullptr;
        if (pSlash > pszText && (pSlash[-1] == '+' || pSlash[-1] == '.')) --pSlash;
        return pSlash;
    }

    // Sets the places an infix may stand in and its environments. Every failure leaves uLocations
    // at 0, and store() rejects an infix with that value.
    void location(const char* pszText) {
        if (bHasLocationField_) {
            message("%sMultiple infix locations in entry: %s\n\t", pszLabel_, pszEntry_);
            if (entry_.uLocations & 2) message("root ");
            if (entry_.uLocations & 1) message("prefix ");
            if (entry_.uLocations & 4) message("suffix ");
            message("%s", locationConstraint_.c_str());
            message("\n\t %s (ignored)\n", trimText(pszText).c_str());
            return;
        }
        // Set before the text is examined, so an empty or faulty first field also blocks the ones
        // after it.
        bHasLocationField_ = true;
        if (*pszText == '\0') {
            message("%sEmpty location field in entry: %s\n", pszLabel_, pszEntry_);
            return;
        }
        const char* pIntroducer = findIntroducer(pszText);
        std::string words(pszText, pIntroducer != nullptr ? pIntroducer : pszText + std::strlen(pszText));
        // Bit 1 is prefix, 2 is root and 4 is suffix, so "prefix root" gives 3. Words are compared
        // in lower case, folding the letters A to Z, and the message quotes the word as written.
        // An invalid word is skipped and the rest still count.
        std::uint8_t uLocations = 0;
        for (std::string word : splitWords(words.c_str())) {
            std::string lower = word;
            for (char& c : lower)
                if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
            if (lower == "prefix" || lower == "prefixes")
                uLocations |= 1;
            else if (lower == "root" || lower == "roots")
                uLocations |= 2;
            else if (lower == "suffix" || lower == "suffixes")
                uLocations |= 4;
            else
                message("%sInvalid morpheme type %s in location field in entry: %s\n", pszLabel_,
                        word.c_str(), pszEntry_);
        }
        if (uLocations == 0)
            message("%sNo morpheme type in location field in entry: %s\n", pszLabel_, pszEntry_);
        if (pIntroducer != nullptr) {
            locationConstraint_ = trimText(pIntroducer);
            // An environment that cannot be parsed clears the locations, so that the infix is
            // dropped instead of being stored without its restriction.
            if (!parseInfixConstraints(data_, pIntroducer, pszEntry_, &entry_.infixConstraints))
                uLocations = 0;
        }
        entry_.uLocations = uLocations;
    }

    void orderclass(const char* pszText) {
        if (bHasOrderclass_) {
            message("%sMultiple orderclasses in entry: %s\n\t%d\n\t%s (ignored)\n", pszLabel_,
                    pszEntry_, static_cast<int>(entry_.iOrderClass), trimText(pszText).c_str());
            return;
        }
        bHasOrderclass_ = true;
        errno = 0;
        long l = std::strtol(pszText, nullptr, 10);
        // The bounds keep the value within 16 bits: 40000 is stored as 32767, with a message.
        // strtol returns the nearest long for a number too large for it, so that is clamped the
        // same way. Text that starts with no number gives order class 0.
        long lStored = std::clamp(l, -32767L, 32767L);
        if (lStored != l)
            message("%sInvalid orderclass %ld, stored as %d in entry: %s\n", pszLabel_, l,
                    static_cast<int>(lStored), pszEntry_);
        entry_.iOrderClass = static_cast<std::int16_t>(lStored);
    }

    void underlyingForm(const char* pszText) {
        const char* pEnd = pszText;
        while (*pEnd != '\0' && !isZandorSpace(*pEnd)) ++pEnd;
        // An empty field sets bHasUnderlyingForm too, so a form in a later field is reported and
        // ignored. This differs from morphnames, where an empty field leaves room for a later one.
        if (entry_.bHasUnderlyingForm) {
            message("%sMultiple underlying forms in entry: %s\n\t%s\n\t%s (ignored)\n", pszLabel_,
                    pszEntry_, entry_.pszUnderlyingForm.c_str(), trimText(pszText).c_str());
            return;
        }
        entry_.pszUnderlyingForm.assign(pszText, pEnd);
        entry_.bHasUnderlyingForm = true;
    }

    // Property words of the text, up to its end or an introducer; returns
    // where they end.
    const char* properties(const char* pszText, const char* pszKind, std::vector<unsigned>* pSet) {
        // Appends to the set in the order found, repeats included, and leaves sorting to store().
        // Undefined names are reported and passed over without affecting the others.
        const char* p = pszText;
        for (;;) {
            while (isZandorSpace(*p)) ++p;
            // A plus sign or full stop ends the words only directly before a slash. The name a.b
            // is therefore one property, while in "x +/ _ a" the scan stops at the plus sign and
            // returns that position.
            if (*p == '\0' || *p == '/' || ((*p == '+' || *p == '.') && p[1] == '/')) break;
            const char* pStart = p;
            while (*p != '\0' && !isZandorSpace(*p) && *p != '/' &&
                   !((*p == '+' || *p == '.') && p[1] == '/'))
                ++p;
            std::string name(pStart, p);
            unsigned ui = findProperty(data_, name);
            if (ui == 0) {
                message("%sUndefined %s property %s in entry: %s\n", pszLabel_, pszKind, name.c_str(),
                        pszEntry_);
                continue;
            }
            pSet->push_back(ui);
        }
        return p;
    }

    // ---- allomorph fields ---------------------------------------------------------

    struct Reference {
        std::string text;    // "[name^1]" as written
        std::size_t uiAt;    // where it stands in the allomorph string
        std::size_t uiKey;   // index into keys
    };

    // Splits a field into its form, an optional part in braces, and the properties and
    // environments after it. A form with string class references goes through expand(), any other
    // straight to addAllomorph(). A reference that cannot be resolved drops the whole field, which
    // then yields no allomorph.
    void allomorphField(const char* pszText, bool bFromE) {
        if (*pszText == '\0') {
            // Only noted here, so that an entry with several empty fields gets a single message
            // from build().
            bEmptyAllomorph_ = true;
            return;
        }
        const char* pEnd = pszText;
        while (*pEnd != '\0' && !isZandorSpace(*pEnd)) ++pEnd;
        std::string form(pszText, pEnd);
        const char* pRest = skipSpace(pEnd);
        // Text in braces is passed over up to the first closing brace. Without one, the rest of
        // the field is ignored, its properties and environments included.
        if (*pRest == '{') {
            const char* pClose = std::strchr(pRest, '}');
            pRest = pClose != nullptr ? skipSpace(pClose + 1) : pRest + std::strlen(pRest);
        }

        // String class references: "[" class "^" digits "]".
        std::vector<Reference> refs;
        // References with the same text share one key and so take the same member together.
        // "[C^1]a[C^1]" has two references and one key; "[C^1]a[C^2]" has two keys, which vary
        // independently.
        std::vector<std::pair<std::string, const StringClass*>> keys;  // "name^1" and its class
        bool bBrackets = bBrackets_;
        for (std::size_t i = 0; bBrackets && i < form.size(); ++i) {
            if (form[i] != '[') continue;
            std::size_t uiClose = form.find(']', i + 1);
            // An opening bracket that is never closed ends the search, and the remaining text is
            // taken literally.
            if (uiClose == std::string::npos) break;
            std::string inside = form.substr(i + 1, uiClose - i - 1);
            std::size_t uiCaret = inside.find('^');
            // The caret must be followed by at least one digit and nothing else: C^1 passes, while
            // C, C^ and C^1a do not.
            bool bIndex = uiCaret != std::string::npos && uiCaret + 1 < inside.size() &&
                          std::all_of(inside.begin() + static_cast<long>(uiCaret) + 1, inside.end(),
                                      [](char c) { return c >= '0' && c <= '9'; });
            if (!bIndex) {
                message("%sInvalid string class in allomorph string, in entry: %s\n\t%s lacks the "
                        "trailing index indicator (^1, ^2, ...)\n",
                        pszLabel_, pszEntry_, inside.c_str());
                return;
            }
            std::string name = inside.substr(0, uiCaret);
            const StringClass* pClass = findZandorStringClass(data_, name);
            if (pClass == nullptr) {
                message("%sInvalid string class in allomorph string, in entry: %s\n\t%s is not "
                        "defined\n",
                        pszLabel_, pszEntry_, name.c_str());
                return;
            }
            std::size_t uiKey = 0;
            while (uiKey < keys.size() && keys[uiKey].first != inside) ++uiKey;
            if (uiKey == keys.size()) keys.emplace_back(inside, pClass);
            refs.push_back(Reference{form.substr(i, uiClose - i + 1), i, uiKey});
            // The search goes on after the closing bracket, so references do not nest.
            i = uiClose;
        }
        if (refs.empty()) {
            addAllomorph(std::move(form), pRest, bFromE);
            return;
        }
        expand(form, pRest, bFromE, refs, keys, pszText);
    }

    // Makes one allomorph for each combination of class members, putting the chosen members into
    // both the form and the text after it. All limits are checked first, so a field that is too
    // large adds nothing.
    void expand(const std::string& form, const char* pszRest, bool bFromE,
                const std::vector<Reference>& refs,
                const std::vector<std::pair<std::string, const StringClass*>>& keys,
                const char* pszField) {
        std::vector<std::vector<std::string>> members;
        unsigned long ulCount = 1;
        for (const auto& key : keys) {
            members.push_back(stringClassMembers(key.second));
            // A class without members allows no combination, so the field gives no allomorph and
            // no message here.
            if (members.back().empty()) return;
            // Held at one above the limit after every factor, which stops the product from growing
            // with a long list of classes while the test below still sees that it is too large.
            ulCount = std::min(ulCount * members.back().size(), uiMaxGeneratedAllomorphs_g + 1);
        }
        if (ulCount > uiMaxGeneratedAllomorphs_g) {
            message("%sToo many allomorphs generated (more than %lu), in entry: %s\n\t%s\n", pszLabel_,
                    uiMaxGeneratedAllomorphs_g, pszEntry_, trimText(pszField).c_str());
            return;
        }
        // The longest form before any orthography change, for the progress line. The form "[C^1]a"
        // has 6 bytes; with a longest member of 2 bytes it comes to 6 - 5 + 2 = 3. Subtracting
        // before adding does not go below zero, since the reference is part of the form.
        std::size_t uiMaxLength = form.size();
        for (const Reference& ref : refs) {
            std::size_t uiLongest = 0;
            for (const std::string& m : members[ref.uiKey]) uiLongest = std::max(uiLongest, m.size());
            uiMaxLength = uiMaxLength - ref.text.size() + uiLongest;
        }
        if (ulCount > 1) {
            std::fprintf(stderr, "Generating %u redup allomorphs (max length = %u)",
                         static_cast<unsigned>(ulCount), static_cast<unsigned>(uiMaxLength));
            message("NOTE: \"%s\" produces %u allomorph entries\n", trimText(pszField).c_str(),
                    static_cast<unsigned>(ulCount));
        }
        // The member currently chosen for each key; together these act as the digits of a counter.
        std::vector<std::size_t> choice(keys.size(), 0);
        for (unsigned long ul = 0; ul < ulCount; ++ul) {
            std::string text;
            std::size_t uiFrom = 0;
            // Copies the literal stretch before each reference and then its member. With k chosen,
            // "[C^1]a[C^1]" becomes kak. This relies on refs being in order of position.
            for (const Reference& ref : refs) {
                text.append(form, uiFrom, ref.uiAt - uiFrom);
                text += members[ref.uiKey][choice[ref.uiKey]];
                uiFrom = ref.uiAt + ref.text.size();
            }
            text.append(form, uiFrom, std::string::npos);
            // Properties and environments may use the references of the form and must see the same
            // choice. The search resumes after the inserted member, so a member containing
            // brackets is not replaced again.
            std::string substituted = pszRest;
            for (std::size_t k = 0; k < keys.size(); ++k) {
                std::string pattern = "[" + keys[k].first + "]";
                for (std::size_t uiAt = substituted.find(pattern); uiAt != std::string::npos;
                     uiAt = substituted.find(pattern, uiAt + members[k][choice[k]].size()))
                    substituted.replace(uiAt, pattern.size(), members[k][choice[k]]);
            }
            addAllomorph(std::move(text), substituted.c_str(), bFromE);
            // Advances the counter with the last key turning fastest. For keys with 2 and 3
            // members the choices run 00, 01, 02, 10, 11, 12; a key that overflows returns to 0
            // and carries to the one before it.
            for (std::size_t k = keys.size(); k-- > 0;) {
                if (++choice[k] < members[k].size()) break;
                choice[k] = 0;
            }
        }
        if (ulCount > 1) std::fputc('\n', stderr);
    }

    // Puts one form into its final shape and reads its properties and environments. It adds to
    // allomorphs_ even when the environment is bad, so store() does not also report the allomorph
    // as lacking.
    void addAllomorph(std::string text, const char* pszRest, bool bFromE) {
        PendingAllomorph allomorph;
        allomorph.uFlags = bFromE ? ALLO_FROM_E : 0;
        // A form of just 0 is the null allomorph. It is stored as an empty string and bypasses
        // decapitalization, orthography changes and the character check.
        if (text == "0") {
            text.clear();
        } else {
            // Runs before the orthography changes, so these see the decapitalized form. The flag
            // belongs to the entry as a whole, even when just one of its allomorphs was altered.
            if (data_.bDecapitalizeDictionary && decapitalizeFirstLetter(data_, &text))
                entry_.uType |= MORPH_DECAPITALIZED;
            applyDictionaryChanges(data_, &text);
            checkValidCharacters(data_, text, "allomorph", pszEntry_);
        }
        allomorph.text = std::move(text);
        allomorph.uiFirstIndex = propertyIndexes_.size();
        const char* pEnvironment = properties(pszRest, "allomorph", &propertyIndexes_);
        allomorph.uiEndIndex = propertyIndexes_.size();
        // pConstraints stays null for an allomorph without an environment.
        if (*pEnvironment != '\0') {
            allomorph.pConstraints = std::make_unique<AllomorphConstraints>();
            // One bad environment makes store() reject the whole entry, not just this allomorph.
            if (!parseAllomorphConstraints(data_, pEnvironment, pszEntry_,
                                           allomorph.pConstraints.get()))
                bBadConstraint_ = true;
        }
        allomorphs_.push_back(std::move(allomorph));
    }

    // A constraint that cannot be parsed is dropped by itself and the entry survives, in contrast
    // to a bad allomorph environment. A constraint that does not name this entry's morpheme
    // directly, outside a class, is reported but still kept.
    void cooccurrence(const char* pszText) {
        CooccurrenceConstraint constraint;
        if (!parseCooccurrence(data_, pszText, pszEntry_, &constraint)) return;
        bool bOwn = false;
        for (const CooccurrenceItem& item : constraint.items)
            if (item.pClass == nullptr && item.pszMorphname == morphnameForChecks()) bOwn = true;
        if (!bOwn)
            message("%sMCC does not belong in entry: %s\n%s\n", pszLabel_, pszEntry_,
                    constraint.pszText.c_str());
        // Inserting at the front leaves the constraints in reverse field order: fields Z1 and Z2
        // are stored as Z2, Z1. The text has to be used in the message above before the move
        // empties it.
        entry_.cooccurrences.insert(entry_.cooccurrences.begin(), std::move(constraint));
    }

    // Neighbouring entries mostly have the same categories: the last one
    // interned is tried before the pool.
    const std::string* internCategories(const std::string& categories) {
        // The pointer outlives the entry it was made for, so interned strings must keep their
        // addresses while the builder exists.
        if (pLastCategories_ == nullptr || *pLastCategories_ != categories)
            pLastCategories_ = internZandorString(data_, categories);
        return pLastCategories_;
    }

    // Most allomorphs have no properties: their set is looked up once per load.
    const std::string* emptyPropertySet() {
        // The pointer is kept in data_ and not in the builder, so the loads of further
        // dictionaries can share it.
        if (data_.pEmptyPropertySet == nullptr)
            data_.pEmptyPropertySet = internZandorString(data_, encodePropertySet(data_, {}));
        return data_.pEmptyPropertySet;
    }

    // Gives the name store() will later assign: a root without a morphname is called after its
    // first allomorph. The constraints are checked before that assignment, which is why the rule
    // is repeated here.
    const std::string& morphnameForChecks() const {
        if (bHasMorphname_ || allomorphs_.empty()) return entry_.pszMorphname;
        return allomorphs_.front().text;
    }

    // Checks that the entry is complete, then moves it into data and indexes each of its
    // allomorphs. Nothing in data's entry lists or index changes until all checks have passed, so
    // a rejected entry leaves no partial traces there.
    void store() {
        bool bOk = true;
        // Records the failure without returning, so one pass reports every part the entry lacks.
        auto missing = [&](const char* pszWhat) {
            message("%sNo %s in entry: %s\n", pszLabel_, pszWhat, pszEntry_);
            bOk = false;
        };
        if (isAffix()) {
            if (!bHasMorphname_) missing("morphname");
            if (allomorphs_.empty()) missing("allomorph");
            if (fromCategories_.empty()) missing("category pair");
            if (eType_ == INFIX && entry_.uLocations == 0) missing("location field");
        } else {
            if (allomorphs_.empty()) missing("allomorph");
            if (rootCategories_.empty()) missing("category");
        }
        if (!bOk || bBadConstraint_) return;
        if (eType_ == ROOT) {
            // Has to happen before the loop below, which moves the allomorph texts out. The name
            // is the changed form, not the spelling in the field.
            if (!bHasMorphname_) entry_.pszMorphname = allomorphs_.front().text;
            entry_.pCategories = internCategories(rootCategories_);
        } else {
            entry_.pFromCategories = internCategories(fromCategories_);
            entry_.pToCategories = internCategories(toCategories_);
        }
        // Collects the places used by any stored infix; infixes rejected above do not contribute.
        if (eType_ == INFIX) data_.uiInfixLocations |= entry_.uLocations;

        std::sort(morphemeProperties_.begin(), morphemeProperties_.end());
        data_.morphemeEntries.push_back(std::move(entry_));
        // Each allomorph keeps this address, so the container must not move its elements as it
        // grows. The same holds for allomorphEntries, whose elements the index and the pNext
        // chains point to.
        const MorphemeEntry* pMorpheme = &data_.morphemeEntries.back();
        // A new allomorph goes in front of those already filed under its key, so a chain runs from
        // the latest loaded to the earliest.
        static const TrieLinkFunction link = [](void* pItem, void* pOld) {
            static_cast<AllomorphEntry*>(pItem)->pNext = static_cast<AllomorphEntry*>(pOld);
            return pItem;
        };
        for (std::size_t i = 0; i < allomorphs_.size(); ++i) {
            PendingAllomorph& pending = allomorphs_[i];
            std::vector<unsigned>& set = set_;
            set.assign(propertyIndexes_.begin() + static_cast<long>(pending.uiFirstIndex),
                       propertyIndexes_.begin() + static_cast<long>(pending.uiEndIndex));
            // An allomorph carries its own properties together with its morpheme's. Own indexes 5,
            // 2 and morpheme indexes 2, 3 become 2, 3, 5 after the sort and the removal of
            // repeats, the ascending distinct order encodePropertySet expects.
            set.insert(set.end(), morphemeProperties_.begin(), morphemeProperties_.end());
            std::sort(set.begin(), set.end());
            set.erase(std::unique(set.begin(), set.end()), set.end());
            AllomorphEntry* pAllomorph = &data_.allomorphEntries.emplace_back();
            pAllomorph->pszAllomorph = std::move(pending.text);
            pAllomorph->uFlags = pending.uFlags;
            pAllomorph->pMorpheme = pMorpheme;
            pAllomorph->pProperties = set.empty() ? emptyPropertySet() : internZandorString(data_, encodePropertySet(data_, set));
            pAllomorph->pConstraints = std::move(pending.pConstraints);
            // Insertion returns the index to use from now on, which must replace the old pointer.
            // The key is read from the stored entry because pending.text has already been moved
            // out.
            data_.pAllomorphIndex =
                insertTrie(data_.pAllomorphIndex, pAllomorph->pszAllomorph.c_str(), pAllomorph, link,
                           static_cast<int>(data_.uiIndexDepth));
        }
    }

    ZandorData& data_;
    int eType_ = 0;
    // Borrowed from the caller for the length of one build() call.
    const char* pszEntry_ = "";
    const char* pszLabel_;
    MorphemeEntry entry_;
    // Kept between records, unlike the per-entry state below.
    const std::string* pLastCategories_ = nullptr;
    bool bBrackets_;                 // "[" and "]" open and close string class references
    std::vector<unsigned> set_;      // scratch: one allomorph's whole property set
    std::vector<std::string_view> wordScratch_;  // scratch: the words of a category field
    bool bHasMorphname_ = false;
    // A flag of its own is needed because 0 is a valid order class.
    bool bHasOrderclass_ = false;
    bool bHasLocationField_ = false;
    bool bEmptyAllomorph_ = false;
    bool bBadConstraint_ = false;
    // The first location field's environment text, kept to be quoted if a second such field turns
    // up.
    std::string locationConstraint_;
    // One byte per category index; the first two strings are parallel and have equal length.
    std::string fromCategories_, toCategories_, rootCategories_;
    std::vector<unsigned> morphemeProperties_;
    // Pointers into the current record, each with whether the field had the code E.
    std::vector<std::pair<const char*, bool>> allomorphFields_;
    std::vector<const char*> cooccurrenceFields_;
    std::vector<PendingAllomorph> allomorphs_;
    std::vector<unsigned> propertyIndexes_;  // each allomorph's own, at its offsets
};

// The types a unified record is stored as.
unsigned unifiedTypes(ZandorData& data, const char* pRecord, const char* pszEntry) {
    // The first type field decides and later ones are not looked at. Just the first letter of each
    // word counts, in either case: "P S" gives prefix and suffix, while "PS" gives prefix alone.
    for (const char* pField = pRecord; *pField != '\0'; pField += std::strlen(pField) + 1) {
        if (pField[0] != 'T') continue;
        unsigned uiTypes = 0;
        std::vector<std::string> words = splitWords(pField + 1);
        for (const std::string& word : words) {
            switch (word[0]) {
            case 'P': case 'p': uiTypes |= PREFIX; break;
            case 'I': case 'i': uiTypes |= INFIX; break;
            case 'R': case 'r': uiTypes |= ROOT; break;
            case 'S': case 's': uiTypes |= SUFFIX; break;
            default:
                writeZandorMessage(data, "%sInvalid type field in entry %s: \"%s\"\n",
                                   data.pszCurrentLabel, pszEntry, word.c_str());
                break;
            }
        }
        // An empty type field means root, as does a record without one. If all words are invalid
        // the result is 0, and loadDictionary builds no entry from the record.
        return words.empty() ? ROOT : uiTypes;
    }
    return ROOT;
}

// Each label ends in a colon and a space because messages print it directly before their text. As
// literals, the labels stay valid when data.pszCurrentLabel is left pointing at one after a load.
const char* typeLabel(int eType) {
    switch (eType) {
    case PREFIX: return "PREFIX DICTIONARY: ";
    case INFIX: return "INFIX DICTIONARY: ";
    case SUFFIX: return "SUFFIX DICTIONARY: ";
    case ROOT: return "ROOT DICTIONARY: ";
    default: return "UNIFIED DICTIONARY: ";
    }
}

// Writes a message both through reportError and to the message stream when
// that is a file of its own.
template <typename... Args>
void reportDictionaryError(const ZandorData& data, const char* pszFormat, Args... args) {
    reportError(MESSAGE_ERROR, pszFormat, args...);
    if (data.pMessageStream != nullptr && data.pMessageStream != stderr &&
        data.pMessageStream != stdout)
        std::fprintf(data.pMessageStream, pszFormat, args...);
}

}  // namespace

// Reads the file record by record and lets a single builder turn each into entries in data. The
// code tables must be loaded beforehand. Returns the number of records read, or -1 if the file
// cannot be opened or its type has no usable table.
int loadDictionary(const char* pszFile, int eType, ZandorData* pData) {
    ZandorData& data = *pData;
    FILE* pFile = std::fopen(pszFile, "r");
    if (pFile == nullptr) {
        reportDictionaryError(data, "Cannot open %s dictionary file %s\n",
                              dictionaryTypeWord(eType, false), pszFile);
        return -1;
    }
    const ZandorCodeTable* pTable = nullptr;
    switch (eType) {
    case PREFIX: pTable = data.pPrefixTable.get(); break;
    case INFIX: pTable = data.pInfixTable.get(); break;
    case SUFFIX: pTable = data.pSuffixTable.get(); break;
    case ROOT: pTable = data.pRootTable.get(); break;
    default: pTable = data.pUnifiedTable.get(); break;
    }
    // The pointer is null when no section for this type was accepted from the code table file, for
    // instance because the maximum for that type was 0.
    if (pTable == nullptr || pTable->uiCodeCount == 0) {
        reportDictionaryError(data, "%sEmpty code table, cannot load dictionary\n", typeLabel(eType));
        std::fclose(pFile);
        return -1;
    }
    // Must come before the builder is constructed, since it copies the label at that point.
    data.pszCurrentLabel = typeLabel(eType);
    data.pszCurrentType = dictionaryTypeWord(eType, true);
    FieldCodeTable table = pTable->table();
    // Without a stated record marker, the first marker in the table starts a new record. The
    // change is made to the local copy, so the stored table is unaffected.
    if (table.pszRecordMarker == nullptr) table.pszRecordMarker = pTable->firstMarker();

    RecordReader reader;
    EntryBuilder builder(data);
    unsigned uiRecordNumber = 0;
    int iCount = 0;
    char szNumber[24];
    for (;;) {
        char* pRecord = reader.readRecord(pFile, &table, data.cCommentChar, &uiRecordNumber);
        if (pRecord == nullptr) break;
        if (*pRecord == '\0') continue;  // discarded by a '!' field
        const char* pszEntry = reader.getRecordKey();
        // A record without a key is named in messages by its number. The buffer is declared
        // outside the loop and is large enough for any unsigned value.
        if (*pszEntry == '\0') {
            std::snprintf(szNumber, sizeof szNumber, "%u", uiRecordNumber);
            pszEntry = szNumber;
        }
        if (eType == UNIFIED) {
            unsigned uiTypes = unifiedTypes(data, pRecord, pszEntry);
            // One unified record can produce up to four separate entries, always in this order,
            // which also fixes their order in the allomorph chains.
            for (int eEach : {PREFIX, INFIX, ROOT, SUFFIX})
                if (uiTypes & static_cast<unsigned>(eEach)) builder.build(eEach, pszEntry, pRecord);
        } else {
            builder.build(eType, pszEntry, pRecord);
        }
        // Counts records, not stored entries: a rejected entry still counts, a unified record
        // counts once however many types it has, and a discarded record does not count. The total
        // stops at INT_MAX.
        if (iCount < INT_MAX) ++iCount;
    }
    std::fclose(pFile);
    // Kept in load order with repeats: SAVE STATUS loads the same files again.
    StringList** ppEnd = &data.pDictionaryFiles;
    while (*ppEnd != nullptr) ppEnd = &(*ppEnd)->pNext;
    *ppEnd = static_cast<StringList*>(allocMemory(sizeof(StringList)));
    (*ppEnd)->pszString = duplicateString(pszFile);
    // Zero is a valid result for a file without records, so callers have to test for a negative
    // value to detect failure.
    return iCount;
}

// The text is cut to the depth of the index: at depth 3, kitab is looked up as kit. The chain may
// therefore hold allomorphs that agree in their first bytes alone, and a caller needs to follow
// pNext and compare each full string. uiIndexDepth has to be the same as when the entries were
// inserted.
const AllomorphEntry* findAllomorphs(const ZandorData& data, const char* pszText) {
    std::string key(pszText, std::min<std::size_t>(std::strlen(pszText), data.uiIndexDepth));
    return static_cast<const AllomorphEntry*>(findTrie(data.pAllomorphIndex, key.c_str()));
}

}  // namespace trelvo
