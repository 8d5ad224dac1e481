// The ZandorData record (reset, messages, interning) and the analysis data
// file reader.
#include <cerrno>
#include <climits>
#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <new>

#include "analyzer/classes.h"
#include "analyzer/textin_use.h"
#include "analyzer/zandor.h"
#include "support/memory.h"
#include "support/message.h"
#include "support/trie.h"

#if defined(__GNUC__)
// Manages the life of the ZandorData record and fills it from an analysis data file.
// loadAnalysisData reads the file into one record of coded fields, clears earlier definitions, and
// hands the fields to processField, which sends them to the class, property, test or limit code.
// The built-in tests are added last, because the limits and pairs just read decide which are
// wanted. Test lists may share one ZandorTest, so a use count governs its release.
#define TRELVO_ZANDOR_WEAK __attribute__((weak))
#else
#define TRELVO_ZANDOR_WEAK
#endif

namespace trelvo {

// ---- the test hook ---------------------------------------------------------------

// Without a test-language parser a user test is kept as written: it is named,
// listed and shared like a parsed one, and says so in the setup messages.
TRELVO_ZANDOR_WEAK bool parseZandorTest(const char* pszLine, const char* pszLabel, ZandorData& data,
                                        ZandorTest* pTest, std::uint8_t* pbPreviousWord,
                                        std::uint8_t* pbNextWord) {
    // This weak version is used when no ordinary definition is linked in. It returns true without
    // setting pParsed, so addTestLine stores the test with its source text alone.
    pTest->pszSource = trimText(pszLine);
    *pbPreviousWord = 0;
    *pbNextWord = 0;
    std::vector<std::string> words = splitWords(pszLine);
    writeZandorMessage(data, "%s%s stored unparsed (tests are not evaluated)\n", pszLabel,
                       words.empty() ? "" : words[0].c_str());
    return true;
}

// Called after a successful load; the test parser keeps its scanner state here.
void resetZandorTestScanner();
// An empty default lets loadAnalysisData call the hook without knowing whether a test parser is
// linked in.
TRELVO_ZANDOR_WEAK void resetZandorTestScanner() {}

// ---- the record ------------------------------------------------------------------

void writeZandorMessage(const ZandorData& data, const char* pszFormat, ...) {
    // A null stream silences the messages, so callers need no check of their own.
    if (data.pMessageStream == nullptr) return;
    va_list args;
    va_start(args, pszFormat);
    std::vfprintf(data.pMessageStream, pszFormat, args);
    va_end(args);
}

// Inserting a text that is already present yields the stored element, so equal texts share one
// address owned by the record.
const std::string* internZandorString(ZandorData& data, const std::string& text) {
    return &*data.internedStrings.insert(text).first;
}

namespace {

// Drops one use for each entry and frees a test when its count reaches zero. A test named in both
// the prefix and final lists has two uses: clearing the first list leaves 1, clearing the second
// frees it. Built-in entries have a null test and are skipped.
void releaseTests(std::vector<TestEntry>* pList) {
    for (TestEntry& entry : *pList) {
        ZandorTest* pTest = entry.pTest;
        if (pTest == nullptr || --pTest->uiUses != 0) continue;
        // The parsed form is freed through the test's own function pointer, so this code need not
        // know its type; it must go before the test that holds the pointer.
        if (pTest->pParsed != nullptr && pTest->pfnFree != nullptr) pTest->pfnFree(pTest->pParsed);
        delete pTest;
    }
    pList->clear();
}

// The order of the lists does not matter, since a shared test survives until its last entry is
// released.
void releaseAllTests(ZandorData* pData) {
    releaseTests(&pData->prefixTests);
    releaseTests(&pData->infixTests);
    releaseTests(&pData->rootTests);
    releaseTests(&pData->suffixTests);
    releaseTests(&pData->finalTests);
}

}  // namespace

// The trie is freed with a callback that does nothing to its payloads, and goes before the entry
// containers are cleared. The pointers are then set to null, because the destructor repeats this
// step after resetZandorData has already done it.
void freeZandorDictionaries(ZandorData* pData) {
    freeTrie(pData->pAllomorphIndex, [](void*) {});
    pData->pAllomorphIndex = nullptr;
    pData->allomorphEntries.clear();
    pData->morphemeEntries.clear();
    freeStringList(pData->pDictionaryFiles);
    pData->pDictionaryFiles = nullptr;
    pData->uiInfixLocations = 0;
}

// Destroys and rebuilds the record in place, so pointers to the record itself keep their address
// while pointers to its contents become invalid. The message stream is saved across the rebuild;
// other settings, such as the comment character, return to their defaults.
void resetZandorData(ZandorData* pData) {
    releaseAllTests(pData);
    freeZandorDictionaries(pData);
    freeZandorTextInput(*pData);
    resetTextControl(&pData->textControl);
    FILE* pMessageStream = pData->pMessageStream;
    // Everything else is plain members: a fresh record has every default.
    pData->~ZandorData();
    new (pData) ZandorData;
    pData->pMessageStream = pMessageStream;
}

// Releases what plain member destructors would not: counted tests, the index, text input and text
// control.
ZandorData::~ZandorData() {
    releaseAllTests(this);
    freeZandorDictionaries(this);
    freeZandorTextInput(*this);
    resetTextControl(&textControl);
}

// The codes string holds pairs of zero-terminated strings, a marker and then its code, so each
// pass skips a marker, compares the first character of the code, and skips the code. uiCodeCount
// must match the number of pairs, as nothing else ends the walk.
bool ZandorCodeTable::hasCode(char cCode) const {
    const char* p = codes.c_str();
    for (unsigned ui = 0; ui < uiCodeCount; ++ui) {
        p += std::strlen(p) + 1;
        if (*p == cCode) return true;
        p += std::strlen(p) + 1;
    }
    return false;
}

// Walks the same pairs as hasCode but compares the whole marker, so a marker that is merely a
// prefix of another does not match.
bool ZandorCodeTable::hasMarker(const std::string& marker) const {
    const char* p = codes.c_str();
    for (unsigned ui = 0; ui < uiCodeCount; ++ui) {
        if (marker == p) return true;
        p += std::strlen(p) + 1;
        p += std::strlen(p) + 1;
    }
    return false;
}

// ---- the analysis data file --------------------------------------------------------

namespace {

constexpr const char szSetupLabel_m[] = "SETUP ANALYSIS: ";

// The 29 markers, with codes A..Z, a, b, c.
const FieldCodeTable& analysisDataCodes() {
    // Joins markers and codes by position into one string: \pt, zero, A, zero, \rt, zero, B, zero
    // and so on. The string is static because the table keeps a pointer into it.
    static const std::string sCodes = [] {
        static constexpr const char* aMarkers[] = {
            "\\pt", "\\rt", "\\st", "\\it", "\\ft", "\\tc", "\\cat", "\\ca", "\\ccl", "\\rd",
            "\\strcheck", "\\maxnull", "\\scl", "\\iah", "\\pah", "\\rah", "\\sah", "\\cr",
            "\\mcl", "\\ap", "\\mp", "\\maxp", "\\maxi", "\\maxr", "\\maxs", "\\mcc",
            "\\dicdecap", "\\maxprops", "\\pcl"};
        static constexpr char aCodes[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabc";
        std::string s;
        for (std::size_t i = 0; i < std::size(aMarkers); ++i) {
            s += aMarkers[i];
            s += '\0';
            s += aCodes[i];
            s += '\0';
        }
        return s;
    }();
    // The count must equal the number of markers and of code letters above; adding a marker means
    // changing all three and giving processField a case.
    static const FieldCodeTable table{sCodes.c_str(), 29, nullptr};
    return table;
}

// A decimal integer with an optional sign from the first word; 0 otherwise.
int readNumber(const char* pszText) {
    errno = 0;
    long l = std::strtol(pszText, nullptr, 10);
    // strtol stops at the limits of long, which may be wider than int. With a 64-bit long,
    // 3000000000 becomes INT_MAX here instead of being cut to a different number by the cast.
    if (l > INT_MAX) return INT_MAX;
    if (l < INT_MIN) return INT_MIN;
    return static_cast<int>(l);
}

// Describes one kind of test list by pointers to members, so a single constant table serves
// whichever record is being loaded.
struct TestList {
    std::vector<TestEntry> ZandorData::*pList;
    const char* pszLabel;
    // The earlier lists a name alone may refer to, in search order.
    std::vector<std::vector<TestEntry> ZandorData::*> earlier;
    std::vector<const char*> builtins;
};

// processField picks these by position for the codes A to E, so the order here must follow the
// order of the first five markers.
const TestList aTestLists_m[] = {
    {&ZandorData::prefixTests, "PREFIX TEST: ", {}, {"SEC_ST", "ADHOC_ST", "PEC_ST"}},
    {&ZandorData::rootTests, "ROOT TEST: ",
     {&ZandorData::prefixTests, &ZandorData::infixTests},
     {"SEC_ST", "ADHOC_ST", "ROOTS_ST", "PEC_ST"}},
    {&ZandorData::suffixTests, "SUFFIX TEST: ",
     {&ZandorData::prefixTests, &ZandorData::infixTests, &ZandorData::rootTests},
     {"SEC_ST", "ADHOC_ST", "PEC_ST"}},
    {&ZandorData::infixTests, "INFIX TEST: ", {&ZandorData::prefixTests},
     {"SEC_ST", "ADHOC_ST", "PEC_ST"}},
    {&ZandorData::finalTests, "FINAL TEST: ",
     {&ZandorData::prefixTests, &ZandorData::infixTests, &ZandorData::rootTests,
      &ZandorData::suffixTests},
     {"MEC_FT", "MCC_FT"}},
};

// Returns 0 for a name that is not built in; addTestLine asks only after finding the name in the
// list's own built-ins.
int builtinKind(const std::string& name) {
    static constexpr struct {
        const char* pszName;
        int eKind;
    } aKinds[] = {{"SEC_ST", SEC_ST}, {"ADHOC_ST", ADHOC_ST}, {"ROOTS_ST", ROOTS_ST},
                  {"MEC_FT", MEC_FT}, {"MCC_FT", MCC_FT},   {"PEC_ST", PEC_ST}};
    for (const auto& kind : aKinds)
        if (name == kind.pszName) return kind.eKind;
    return 0;
}

// Takes one of three paths: a built-in name is listed directly, a name alone borrows an earlier
// test, and a name with more words defines a new test. Naming a built-in in the file fixes its
// place in the list, because appendBuiltin later leaves it there.
void addTestLine(ZandorData& data, const TestList& list, const char* pszText) {
    std::vector<TestEntry>& tests = data.*list.pList;
    std::vector<std::string> words = splitWords(pszText);
    if (words.empty()) {
        writeZandorMessage(data, "%sEmpty definition\n", list.pszLabel);
        return;
    }
    const std::string& name = words[0];
    for (const char* pszBuiltin : list.builtins)
        if (name == pszBuiltin) {
            tests.push_back(TestEntry{name, builtinKind(name), nullptr, 0, 0});
            return;
        }
    if (words.size() == 1) {
        for (auto pEarlier : list.earlier)
            for (const TestEntry& entry : data.*pEarlier)
                if (entry.eTestKind == SP_TEST && entry.pszName == name) {
                    // The copied entry points to the same test, so the count must rise with it or
                    // releaseTests would free the test while another list still uses it. A \ft
                    // line holding only the name of a prefix test raises its count from 1 to 2.
                    ++entry.pTest->uiUses;
                    tests.push_back(entry);
                    return;
                }
        writeZandorMessage(data, "%s%s not defined\n", list.pszLabel, name.c_str());
        return;
    }
    for (const TestEntry& entry : tests)
        if (entry.pszName == name) {
            writeZandorMessage(data, "%s%s already defined\n", list.pszLabel, name.c_str());
            return;
        }
    auto* pTest = new ZandorTest;
    TestEntry entry{name, SP_TEST, pTest, 0, 0};
    if (!parseZandorTest(pszText, list.pszLabel, data, pTest, &entry.bPreviousWord,
                         &entry.bNextWord)) {
        // A failed parse may have left a parsed form behind. No list holds the test yet, so it is
        // freed here and not by releaseTests.
        if (pTest->pParsed != nullptr && pTest->pfnFree != nullptr) pTest->pfnFree(pTest->pParsed);
        delete pTest;
        return;
    }
    // The count starts at one for the entry pushed next; from then on it equals the number of list
    // entries sharing the test.
    pTest->uiUses = 1;
    tests.push_back(std::move(entry));
}

// Stores a pair from the first two words; with fewer, it writes a message and stores nothing. The
// type text serves the messages, while pList decides where the pair goes.
void addAdHocPair(ZandorData& data, std::vector<AdHocPair>* pList, const char* pszType,
                  const char* pszText) {
    static constexpr char szLabel[] = "AD HOC PAIR: ";
    std::vector<std::string> words = splitWords(pszText);
    if (words.empty()) {
        writeZandorMessage(data, "%sEmpty %s ad hoc pair\n", szLabel, pszType);
        return;
    }
    if (words.size() == 1) {
        writeZandorMessage(data, "%sMissing morphname in %s ad hoc pair\n", szLabel, pszType);
        return;
    }
    if (words.size() > 2)
        writeZandorMessage(data, "%sToo many morphnames in %s ad hoc pair - ignoring extra\n",
                           szLabel, pszType);
    pList->push_back(AdHocPair{words[0], words[1]});
}

// Appends two category numbers, one character each, so the string is read in steps of two. With
// categories N, V and A defined in that order, "N V" appends the values 1 and 2. The categories
// must therefore be defined in an earlier field.
void addCompoundRootPair(ZandorData& data, const char* pszText) {
    static constexpr char szLabel[] = "COMPOUND ROOT PAIR: ";
    std::vector<std::string> words = splitWords(pszText);
    if (words.empty()) {
        writeZandorMessage(data, "%sEmpty category pair\n", szLabel);
        return;
    }
    if (words.size() == 1) {
        writeZandorMessage(data, "%sMissing category\n", szLabel);
        return;
    }
    if (words.size() > 2) writeZandorMessage(data, "%sToo many categories - ignoring extra\n", szLabel);
    unsigned uiFirst = findCategory(data, words[0]);
    unsigned uiSecond = findCategory(data, words[1]);
    if (uiFirst == 0 || uiSecond == 0) {
        writeZandorMessage(data, "%sUndefined category %s\n", szLabel,
                           (uiFirst == 0 ? words[0] : words[1]).c_str());
        return;
    }
    data.pszCompoundRootPairs += static_cast<char>(uiFirst);
    data.pszCompoundRootPairs += static_cast<char>(uiSecond);
}

void setMaxProperties(ZandorData& data, const char* pszText) {
    if (!data.properties.empty())
        writeZandorMessage(data, "\n%sMust define maximum number before defining any properties\n",
                           szSetupLabel_m);
    unsigned long ul = 0;
    for (const char* p = pszText; *p >= '0' && *p <= '9'; ++p) {
        ul = ul * 10 + static_cast<unsigned long>(*p - '0');
        // Capping at each digit keeps the value from wrapping on a long run of digits: the largest
        // intermediate result is 65536 * 10 + 9 = 655369.
        if (ul > 65536) ul = 65536;  // anything this large is refused alike
    }
    if (ul >= 65536) {
        writeZandorMessage(data, "%sCannot have more than 65535 properties\n", szSetupLabel_m);
    } else if (ul < data.uiMaxProperties) {
        writeZandorMessage(data, "%sCannot decrease the number of properties from %u\n",
                           szSetupLabel_m, data.uiMaxProperties);
    } else {
        // Raising the maximum from 255 to 300 changes propertyIndexWidth from 1 to 2, so property
        // sets encoded under the old value cannot be read under the new one.
        data.uiMaxProperties = static_cast<unsigned>(ul);
    }
}

// A limit that may not be negative (or, for roots, below one).
void setLimit(ZandorData& data, int* piLimit, const char* pszText, int iLeast,
              const char* pszMessage) {
    // A value below the least is reported and replaced by the least: -3 prefixes become 0. Text
    // that is not a number reads as 0, so for roots, whose least is 1, it becomes 1. The message
    // format must take the label as its one argument.
    int i = readNumber(pszText);
    if (i < iLeast) {
        writeZandorMessage(data, pszMessage, szSetupLabel_m);
        i = iLeast;
    }
    *piLimit = i;
}

// The letters are those paired with the markers in analysisDataCodes. Fields act at once, so a
// definition can refer only to names that earlier fields have defined.
void processField(ZandorData& data, char cCode, const char* pszText) {
    switch (cCode) {
    case 'A': addTestLine(data, aTestLists_m[0], pszText); break;
    case 'B': addTestLine(data, aTestLists_m[1], pszText); break;
    case 'C': addTestLine(data, aTestLists_m[2], pszText); break;
    case 'D': addTestLine(data, aTestLists_m[3], pszText); break;
    case 'E': addTestLine(data, aTestLists_m[4], pszText); break;
    case 'F': break;  // \tc: accepted and ignored
    case 'G': {
        // The first letter decides: p sets mode 2 and s sets mode 1, in either case. Another word
        // leaves the mode unchanged, yet the per-morpheme flag is still set from the second word,
        // becoming 0 when that word is missing.
        std::vector<std::string> words = splitWords(pszText);
        char c = words.empty() ? '\0' : words[0][0];
        if (c == 'p' || c == 'P')
            data.eCategoryMode = 2;
        else if (c == 's' || c == 'S')
            data.eCategoryMode = 1;
        else
            writeZandorMessage(data, "%s\\cat must be followed by prefix or suffix\n", szSetupLabel_m);
        data.bCategoryPerMorpheme =
            words.size() > 1 && (words[1][0] == 'm' || words[1][0] == 'M') ? 1 : 0;
        break;
    }
    case 'H': defineCategories(data, pszText); break;
    case 'I': defineCategoryClass(data, pszText); break;
    case 'J': {
        char acDelimiters[2];
        int iCount = 0;
        // Spaces are skipped, so "()" and "( )" give the same delimiters, and characters after the
        // second are ignored. With too few or equal characters the earlier delimiters stay.
        for (const char* p = pszText; *p != '\0' && iCount < 2; ++p)
            if (!isZandorSpace(*p)) acDelimiters[iCount++] = *p;
        if (iCount < 2)
            writeZandorMessage(data, "Invalid root delimiter field\n");
        else if (acDelimiters[0] == acDelimiters[1])
            writeZandorMessage(data, "The root delimiters must be different!\n");
        else {
            data.cRootOpen = acDelimiters[0];
            data.cRootClose = acDelimiters[1];
        }
        break;
    }
    case 'K':
        data.pszValidCharacters = trimText(pszText);
        // An empty field turns the character check flag off again.
        data.bHasValidCharacters = !data.pszValidCharacters.empty();
        break;
    case 'L':
        setLimit(data, &data.iMaxNulls, pszText, 0,
                 "%sCannot have fewer than zero nulls - assuming zero\n");
        break;
    case 'M': defineZandorStringClass(data, pszText); break;
    case 'N': addAdHocPair(data, &data.infixAdHocPairs, "infix", pszText); break;
    case 'O': addAdHocPair(data, &data.prefixAdHocPairs, "prefix", pszText); break;
    case 'P': addAdHocPair(data, &data.rootAdHocPairs, "root", pszText); break;
    case 'Q': addAdHocPair(data, &data.suffixAdHocPairs, "suffix", pszText); break;
    case 'R': addCompoundRootPair(data, pszText); break;
    case 'S': defineMorphemeClass(data, pszText); break;
    case 'T': defineProperties(data, pszText, ALLOMORPH_PROPERTY); break;
    case 'U': defineProperties(data, pszText, MORPHEME_PROPERTY); break;
    case 'V':
        setLimit(data, &data.iMaxPrefixes, pszText, 0,
                 "%sCannot have fewer than zero prefixes - assuming zero\n");
        break;
    case 'W':
        setLimit(data, &data.iMaxInfixes, pszText, 0,
                 "%sCannot have fewer than zero infixes - assuming zero\n");
        break;
    case 'X': setLimit(data, &data.iMaxRoots, pszText, 1, "%sMust have at least one root\n"); break;
    case 'Y':
        setLimit(data, &data.iMaxSuffixes, pszText, 0,
                 "%sCannot have fewer than zero suffixes - assuming zero\n");
        break;
    case 'Z': {
        CooccurrenceConstraint constraint;
        // The null entry name selects the file form of the messages. A constraint that parses goes
        // to the front, so the list holds the latest one first.
        if (parseCooccurrence(data, pszText, nullptr, &constraint))
            data.cooccurrences.insert(data.cooccurrences.begin(), std::move(constraint));
        break;
    }
    case 'a': data.bDecapitalizeDictionary = 1; break;
    case 'b': setMaxProperties(data, pszText); break;
    case 'c': definePunctuationClass(data, pszText); break;
    default: break;
    }
}

// Appends the built-in test unless the list already holds one of that name.
void appendBuiltin(std::vector<TestEntry>* pList, const char* pszName, int eKind) {
    // Comparing by name keeps a built-in listed in the file from being added a second time.
    for (const TestEntry& entry : *pList)
        if (entry.pszName == pszName) return;
    pList->push_back(TestEntry{pszName, eKind, nullptr, 0, 0});
}

void appendSuccessorTests(std::vector<TestEntry>* pList, bool bAdHoc) {
    appendBuiltin(pList, "SEC_ST", SEC_ST);
    appendBuiltin(pList, "PEC_ST", PEC_ST);
    if (bAdHoc) appendBuiltin(pList, "ADHOC_ST", ADHOC_ST);
}

// Affix lists get tests only if their limit allows such affixes, and ADHOC_ST only if pairs exist.
// Roots need no limit check because setLimit keeps their number at one or more. With a prefix
// limit of 2, no prefix pairs and PEC_ST listed in the file, the prefix list ends as PEC_ST,
// SEC_ST.
void appendBuiltinTests(ZandorData& data) {
    if (data.iMaxPrefixes != 0) appendSuccessorTests(&data.prefixTests, !data.prefixAdHocPairs.empty());
    if (data.iMaxInfixes != 0) appendSuccessorTests(&data.infixTests, !data.infixAdHocPairs.empty());
    appendSuccessorTests(&data.rootTests, !data.rootAdHocPairs.empty());
    if (data.iMaxRoots > 1 && !data.pszCompoundRootPairs.empty())
        appendBuiltin(&data.rootTests, "ROOTS_ST", ROOTS_ST);
    if (data.iMaxSuffixes != 0) appendSuccessorTests(&data.suffixTests, !data.suffixAdHocPairs.empty());
    appendBuiltin(&data.finalTests, "MEC_FT", MEC_FT);
    appendBuiltin(&data.finalTests, "MCC_FT", MCC_FT);
}

}  // namespace

// Returns 0 with a record, 1 if the file opened but gave no text, and 2 if it could not be opened.
// On 2, *ppRecord is left untouched. The cannot-open message must take the file name as its
// argument.
int readZandorFile(RecordReader& reader, const char* pszFile, const FieldCodeTable& table,
                   char cComment, const char* pszCannotOpen, char** ppRecord) {
    FILE* pFile = std::fopen(pszFile, "r");
    if (pFile == nullptr) {
        reportError(MESSAGE_ERROR, pszCannotOpen, pszFile);
        return 2;
    }
    *ppRecord = reader.readRecord(pFile, &table, cComment, nullptr);
    std::fclose(pFile);
    return *ppRecord == nullptr || **ppRecord == '\0' ? 1 : 0;
}

int loadAnalysisData(const char* pszFile, ZandorData* pData) {
    ZandorData& data = *pData;
    RecordReader reader;
    char* pRecord = nullptr;
    // Reading comes before clearing, so a missing or empty file leaves the earlier definitions in
    // place.
    if (int iResult = readZandorFile(reader, pszFile, analysisDataCodes(), data.cCommentChar,
                                     "Cannot open analysis data file %s\n", &pRecord))
        return iResult;

    releaseAllTests(&data);
    data.infixAdHocPairs.clear();
    data.prefixAdHocPairs.clear();
    data.rootAdHocPairs.clear();
    data.suffixAdHocPairs.clear();
    data.pszCompoundRootPairs.clear();
    freeZandorStringClasses(data);
    data.properties.clear();
    data.categories.clear();
    data.categoryClasses.clear();
    data.morphemeClasses.clear();
    // Restores the default, so a file without \maxnull gets 10 even if an earlier load set another
    // number.
    data.iMaxNulls = 10;

    forEachZandorField(pRecord, [&data](char cCode, const char* pszText) {
        processField(data, cCode, pszText);
    });
    // Must follow the last field, since a pair or limit may stand after the test lines it affects.
    appendBuiltinTests(data);
    data.pszAnalysisDataFile = pszFile;
    resetZandorTestScanner();
    return 0;
}

}  // namespace trelvo
