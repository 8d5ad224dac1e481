// The morphological analyzer's data: everything LOAD ZANDOR reads lives in
// one ZandorData record (limits, categories, classes, properties, tests,
// co-occurrence constraints, code tables, dictionaries, allomorph index and
// the embedded text control).
//
// Ownership: the record owns everything it points to.  resetZandorData gives
// it all back and restores the defaults; the record's destructor does the
// same, so a unique_ptr<ZandorData> is enough for an owner.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <deque>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "support/textfile.h"
#include "textin/text_control.h"
#include "textin/ortho_change.h"

namespace trelvo {

struct StringClass;   // textin: named sets of strings (\scl)
struct OrthoChange;   // textin: orthography changes (dictionary changes)
struct TrieNode;      // support/trie.h
struct ZandorData;

// ---------------------------------------------------------------------------
// Tests
// ---------------------------------------------------------------------------

// Kinds of TestEntry::eTestKind.
inline constexpr int SEC_ST = 1;
inline constexpr int ADHOC_ST = 2;
inline constexpr int ROOTS_ST = 3;
inline constexpr int MEC_FT = 4;
inline constexpr int MCC_FT = 5;
inline constexpr int SP_TEST = 6;   // a user test
inline constexpr int PEC_ST = 7;

// A user test as the test hook made it.  Shared by every list that names it
// (reference counted, freed once).  Until a test-language parser is plugged
// in (see parseZandorTest), pszSource holds the definition line unparsed and
// pParsed stays null.
struct ZandorTest {
    std::string pszSource;            // the whole definition line, name and body
    void* pParsed = nullptr;          // the test parser's tree, or null
    void (*pfnFree)(void*) = nullptr; // frees pParsed
    unsigned uiUses = 0;              // list entries sharing this test
};

struct TestEntry {
    std::string pszName;
    int eTestKind = 0;
    ZandorTest* pTest = nullptr;      // none for a built-in test
    std::uint8_t bPreviousWord = 0;   // the test looks at the previous word
    std::uint8_t bNextWord = 0;       // the test looks at the next word
};

// The test hook: turns one test line (name and body) into a ZandorTest.  On
// a parse error it reports with pszLabel and returns false (nothing is
// added).  The built-in version stores the line unparsed; the test-language
// parser replaces it with a strong definition.
bool parseZandorTest(const char* pszLine, const char* pszLabel, ZandorData& data,
                     ZandorTest* pTest, std::uint8_t* pbPreviousWord, std::uint8_t* pbNextWord);

// ---------------------------------------------------------------------------
// Classes, properties, co-occurrence constraints
// ---------------------------------------------------------------------------

struct AdHocPair {
    std::string pszFirst;
    std::string pszSecond;
};

struct CategoryClass {
    std::string pszName;
    std::string pszMembers;           // category indexes, one byte each
};

struct MorphemeClass {
    std::string pszName;
    std::vector<std::string> members; // morphnames, reverse of written order
};

struct PunctuationClass {
    std::string pszName;
    std::vector<std::string> members; // punctuation texts
};

// Property kinds.
inline constexpr int ALLOMORPH_PROPERTY = 1;
inline constexpr int MORPHEME_PROPERTY = 2;

struct Property {
    std::string pszName;
    int eKind = 0;
};

// Item flags of environment constraints: those of the orthography changes'
// string environments (ENV_NOT 1, ENV_CLASS 2, ENV_ELLIPSIS 4, ENV_OPTIONAL 8)
// and the analyzer's own.
inline constexpr unsigned ENV_BRACES = 0x10;
inline constexpr unsigned ENV_PUNCT_ITEM = 0x40;
inline constexpr unsigned ENV_MORPH_ITEM = 0x80;

// What the value of an EnvironmentItem is.
enum class EnvValue : std::uint8_t {
    Boundary,          // "#"
    Literal,           // pszText (interned)
    StringClass,       // pStringClass
    MorphemeClass,     // pMorphemeClass
    PunctuationClass,  // pPunctuationClass
    MorphemeType,      // uiIndex: 1 prefix, 2 root, 4 suffix, 8 infix
    Property,          // uiIndex
    Category,          // uiIndex
    CategoryClass,     // pCategoryClass
};

struct EnvironmentItem {
    unsigned uFlags = 0;
    EnvValue eValue = EnvValue::Boundary;
    const char* pszText = nullptr;
    const StringClass* pStringClass = nullptr;
    const MorphemeClass* pMorphemeClass = nullptr;
    const PunctuationClass* pPunctuationClass = nullptr;
    const CategoryClass* pCategoryClass = nullptr;
    unsigned uiIndex = 0;
};

// Kinds of EnvironmentConstraint::eEnvKind.
inline constexpr int ENV_STRING = 0;
inline constexpr int ENV_MORPHEME = 1;
inline constexpr int ENV_PUNCTUATION = 2;

struct EnvironmentConstraint {
    bool bNegated = false;
    int eEnvKind = ENV_STRING;
    bool bLeftCrossesWord = false;
    bool bRightCrossesWord = false;
    std::vector<EnvironmentItem> left;   // nearest to "_" first
    std::vector<EnvironmentItem> right;  // nearest to "_" first
};

// A list of alternatives, in the reverse of their written order.
using ConstraintList = std::vector<EnvironmentConstraint>;

struct AllomorphConstraints {
    ConstraintList stringConstraints;
    ConstraintList morphemeConstraints;
    ConstraintList punctuationConstraints;
};

struct CooccurrenceItem {
    std::string pszMorphname;                   // when pClass is null
    const MorphemeClass* pClass = nullptr;
};

struct CooccurrenceConstraint {
    std::string pszLabel;                       // empty when none
    std::vector<CooccurrenceItem> items;        // written order
    ConstraintList environments;                // morpheme constraints
    std::string pszText;                        // the field as written, for messages
};

// ---------------------------------------------------------------------------
// Dictionaries
// ---------------------------------------------------------------------------

// Morpheme types (also bits of a unified record's type set).
inline constexpr std::uint8_t PREFIX = 1;
inline constexpr std::uint8_t ROOT = 2;
inline constexpr std::uint8_t SUFFIX = 4;
inline constexpr std::uint8_t INFIX = 8;
inline constexpr std::uint8_t UNIFIED = 15;
inline constexpr std::uint8_t MORPH_STARRED = 0x10;      // root written "*name"
inline constexpr std::uint8_t MORPH_DECAPITALIZED = 0x20;

// One code table of the code table file.
struct ZandorCodeTable {
    std::string codes;          // packed pairs as FieldCodeTable wants them
    unsigned uiCodeCount = 0;
    std::string recordMarker;   // empty: the first marker is used
    FieldCodeTable table() const {
        return FieldCodeTable{codes.c_str(), uiCodeCount,
                              recordMarker.empty() ? nullptr : recordMarker.c_str()};
    }
    bool hasCode(char cCode) const;
    bool hasMarker(const std::string& marker) const;
    const char* firstMarker() const { return codes.c_str(); }
};

struct MorphemeEntry {
    std::string pszMorphname;
    std::uint8_t uType = 0;                          // type with MORPH_ flags
    const std::string* pFromCategories = nullptr;    // affix: interned byte strings
    const std::string* pToCategories = nullptr;
    std::int16_t iOrderClass = 0;
    const std::string* pCategories = nullptr;        // root
    std::uint8_t uLocations = 0;                     // infix: 1 prefix, 2 root, 4 suffix
    ConstraintList infixConstraints;                 // infix: string constraints
    std::string pszUnderlyingForm;
    bool bHasUnderlyingForm = false;
    std::string pszFeatures;
    bool bHasFeatures = false;
    std::vector<CooccurrenceConstraint> cooccurrences;  // newest first
};

struct AllomorphEntry {
    std::string pszAllomorph;                        // empty for the null allomorph
    std::uint8_t uFlags = 0;                         // ALLO_FROM_E
    const MorphemeEntry* pMorpheme = nullptr;
    const std::string* pProperties = nullptr;        // interned property set
    std::unique_ptr<AllomorphConstraints> pConstraints;
    AllomorphEntry* pNext = nullptr;                 // next of the same index key
};
inline constexpr std::uint8_t ALLO_FROM_E = 0x01;

// ---------------------------------------------------------------------------
// The record
// ---------------------------------------------------------------------------

inline constexpr unsigned uiMaxCategories_g = 255;
inline constexpr unsigned uiDefaultMaxProperties_g = 255;

struct ZandorData {
    char cCommentChar = '|';
    unsigned uiIndexDepth = 2;
    unsigned uiMorphnameWarnLength = 15;
    std::uint8_t uiOutputFlags = 0x04;
    FILE* pMessageStream = nullptr;       // not owned: the log file
    TextControl textControl;
    std::string pszAnalysisDataFile;      // empty: none loaded

    std::vector<TestEntry> prefixTests, rootTests, suffixTests, infixTests, finalTests;
    int eCategoryMode = 0;
    int bCategoryPerMorpheme = 0;
    std::vector<std::string> categories;              // index = position + 1
    std::vector<std::unique_ptr<CategoryClass>> categoryClasses;
    char cRootOpen = '<';
    char cRootClose = '>';
    StringClass* pStringClasses = nullptr;            // owned (freeStringClasses)
    std::vector<std::unique_ptr<PunctuationClass>> punctuationClasses;
    std::vector<AdHocPair> infixAdHocPairs, prefixAdHocPairs, rootAdHocPairs, suffixAdHocPairs;
    std::string pszCompoundRootPairs;                 // two category bytes per pair
    std::vector<std::unique_ptr<MorphemeClass>> morphemeClasses;
    std::vector<Property> properties;                 // index = position + 1
    unsigned uiMaxProperties = uiDefaultMaxProperties_g;
    int iMaxPrefixes = 0;
    int iMaxInfixes = 0;
    int iMaxRoots = 1;
    int iMaxSuffixes = 100;
    std::vector<CooccurrenceConstraint> cooccurrences;  // newest first
    int iMaxNulls = 10;
    std::string pszValidCharacters;
    bool bHasValidCharacters = false;
    int bDecapitalizeDictionary = 0;

    // Dictionary part.
    std::string pszCodeTableFile;
    std::unique_ptr<ZandorCodeTable> pPrefixTable, pInfixTable, pSuffixTable, pRootTable,
        pUnifiedTable;
    StringList* pDictionaryFiles = nullptr;           // load order; owned (freeStringList)
    TrieNode* pAllomorphIndex = nullptr;              // owned
    std::deque<MorphemeEntry> morphemeEntries;        // load order (a deque: entries never move)
    std::deque<AllomorphEntry> allomorphEntries;      // owners of the index chains
    std::uint8_t uiInfixLocations = 0;
    std::unordered_set<std::string> internedStrings;  // category strings, property sets, literals
    const std::string* pEmptyPropertySet = nullptr;   // interned; found once per record set
    std::string pszOrthoChangeFile;
    OrthoChange* pDictionaryChanges = nullptr;        // owned (freeChanges)
    const char* pszCurrentLabel = "";
    const char* pszCurrentType = "";

    ZandorData() = default;
    ~ZandorData();
    ZandorData(const ZandorData&) = delete;
    ZandorData& operator=(const ZandorData&) = delete;
};

// Frees everything and restores every default.
void resetZandorData(ZandorData* pData);
// Frees the dictionaries (entries, allomorph index, file list) only.
void freeZandorDictionaries(ZandorData* pData);
// The stored copy of a byte string, shared by equal ones.
const std::string* internZandorString(ZandorData& data, const std::string& text);

// Reads the analysis data file: 0 read, 1 no record, 2 cannot be opened.
int loadAnalysisData(const char* pszFile, ZandorData* pData);

// Reads a file that holds one record (analysis data, code table, change
// file): 0 with *ppRecord set, 1 when it holds no field, 2 when it cannot be
// opened (pszCannotOpen, with the name, is reported first).  The record lives
// in the reader.
int readZandorFile(RecordReader& reader, const char* pszFile, const FieldCodeTable& table,
                   char cComment, const char* pszCannotOpen, char** ppRecord);

// Calls visit(code, text) for every field of a coded record, the text
// without its leading white space.
template <typename Visit>
void forEachZandorField(const char* pRecord, Visit visit) {
    for (const char* pField = pRecord; *pField != '\0'; pField += std::strlen(pField) + 1) {
        const char* pszText = pField + 1;
        while (*pszText == ' ' || (*pszText >= '\t' && *pszText <= '\r')) ++pszText;
        visit(pField[0], pszText);
    }
}

// Writes a setup message to pMessageStream when it is set.
void writeZandorMessage(const ZandorData& data, const char* pszFormat, ...)
    __attribute__((format(printf, 2, 3)));

}  // namespace trelvo
