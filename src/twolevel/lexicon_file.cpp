// The two-level lexicon: a main file of declarations (alternations, field
// codes, feature names) that includes entry files of backslash-marked
// records.  Each entry is coded into the rules' alphabet and put into the
// trie of its sublexicon, homographs in file order at one node.
#include <algorithm>
#include <cstdarg>
#include <cstring>
#include <string>
#include <string_view>
#include <unordered_map>

#include "support/memory.h"
#include "support/message.h"
#include "support/textfile.h"
#include "twolevel/file_tokens.h"
#include "twolevel/mavik.h"
#include "twolevel/mavik_messages.h"

namespace trelvo {

// ===========================================================================
// Look-ups
// ===========================================================================

const MavikAlternation* findAlternation(const MavikLanguage& language, const char* pszName) {
    // A linear scan in declaration order. The result points into pAlternations, so it holds only
    // until that vector grows, shrinks or is cleared.
    for (const MavikAlternation& alternation : language.pAlternations)
        if (alternation.pszName == pszName) return &alternation;
    return nullptr;
}

int findSublexicon(const MavikLanguage& language, const char* pszName) {
    // Names are compared byte for byte, so case matters: "Initial" is not found as "INITIAL". The
    // position returned is the index stored in alternations, and it stays valid because
    // sublexicons are appended and not removed singly.
    for (std::size_t i = 0; i < language.pLexicons.size(); ++i)
        if (language.pLexicons[i].pszName == pszName) return static_cast<int>(i);
    return -1;
}

// Safe to call for a name already present: it then returns the old index and changes nothing.
// Appending may move the whole pLexicons array, so references and pointers to sublexicons must be
// taken again after a call, while indexes stay good.
int addSublexicon(MavikLanguage& language, const char* pszName) {
    int iIndex = findSublexicon(language, pszName);
    if (iIndex >= 0) return iIndex;
    language.pLexicons.emplace_back();
    language.pLexicons.back().pszName = pszName;
    return static_cast<int>(language.pLexicons.size() - 1);
}

unsigned findFeature(const MavikLanguage& language, const char* pszName) {
    // Feature numbers are position plus one, so that 0 is free to mean "not found": the first
    // feature declared is 1, the third is 3.
    for (std::size_t i = 0; i < language.ppszFeatures.size(); ++i)
        if (language.ppszFeatures[i] == pszName) return static_cast<unsigned>(i + 1);
    return 0;
}

// Gives a row of 256 slots to nodes with eight or more children; the others keep uiDense 0 and are
// searched through their sibling list. Old rows are dropped first, so it can be run again, but a
// child added afterwards would be missed by child() at a node that has a row.
void MavikSublexicon::indexChildren() {
    aDenseChildren.clear();
    std::uint32_t uiRows = 0;
    for (MavikTrieNode& node : aNodes) {
        node.uiDense = 0;
        if (node.uiChildCount < 8) continue;
        // Rows are numbered from 1 because 0 means "no row". Row 3 with code 65 is therefore slot
        // (3 - 1) * 256 + 65 = 577. Slots without a child keep the 0 that resize gave them.
        node.uiDense = ++uiRows;
        aDenseChildren.resize(static_cast<std::size_t>(uiRows) * 256u, 0);
        for (std::uint32_t c = node.uiFirstChild; c != 0; c = aNodes[c].uiNextSibling)
            aDenseChildren[(uiRows - 1u) * 256u + aNodes[c].cCode] = c;
    }
}

// Empties the lexicon part only and leaves the rules and the word grammar alone. It works on a
// lexicon that is already empty, and the loader uses it both before a load and after a failed one.
void freeMavikLexicon(MavikLanguage& language) {
    language.pLexicons.clear();
    language.pLexicons.shrink_to_fit();
    language.pAlternations.clear();
    language.pAlternations.shrink_to_fit();
    // It points into pLexicons, which has just been cleared, and isMavikLexiconLoaded() tests this
    // pointer alone, so it must become null here.
    language.pInitialLexicon = nullptr;
    language.ppszFeatures.clear();
    language.ppszFeatures.shrink_to_fit();
    language.pszLexiconFile.clear();
    language.entries.clear();
    language.entries.shrink_to_fit();
}

// ===========================================================================
// The reader
// ===========================================================================

namespace {

// These words end the open-ended lists of ALTERNATION and FEATURES, so none of them can serve as
// the name of an alternation, sublexicon, feature or field marker in the main file.
constexpr const char* apszLexiconKeywords_m[] = {"ALTERNATION", "FIELDCODE", "FEATURES", "INCLUDE", "END"};

bool isLexiconKeyword(const char* pszToken) {
    // The end of the file is not a keyword, so callers test for null separately.
    if (pszToken == nullptr) return false;
    for (const char* pszKeyword : apszLexiconKeywords_m)
        if (std::strcmp(pszToken, pszKeyword) == 0) return true;
    return false;
}

bool isSeparator(char c) { return MavikFileTokens::isSeparator(c); }

bool isToken(const char* pszToken, const char* pszKeyword) {
    return pszToken != nullptr && std::strcmp(pszToken, pszKeyword) == 0;
}

// First white-space-separated word of a field's text, or empty.
std::string_view firstWord(const char* pszText) {
    while (*pszText && isSeparator(*pszText)) ++pszText;
    const char* pszEnd = pszText;
    while (*pszEnd && !isSeparator(*pszEnd)) ++pszEnd;
    // The view points into the caller's text and has no terminating zero. It must be copied before
    // it is used as a C string or kept beyond the record.
    return std::string_view(pszText, static_cast<std::size_t>(pszEnd - pszText));
}

// Hashing for maps keyed by std::string that are looked up by string_view.
struct NameHash {
    using is_transparent = void;
    // Together with is_transparent and std::equal_to<>, this lets a string_view be looked up
    // without building a std::string. The standard guarantees equal hashes for a string and a view
    // of the same characters.
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};
using NameIndex = std::unordered_map<std::string, std::uint32_t, NameHash, std::equal_to<>>;

// Carries no data: the message is shown before the throw, and loadMavikLexicon() only needs to
// know that the load was given up.
struct LexiconFailure {};

// Open-addressing map from (sublexicon, node, code) to the child node, for
// one load.  Only nodes with many children are entered: a short sibling
// list is scanned faster than any table is probed.
constexpr std::uint32_t uiIndexedChildren_m = 8;

class ChildIndex {
public:
    // The child stored for the key, or 0.
    std::uint32_t find(std::uint64_t uiKey) const {
        // The empty table needs its own test, since position() would compute a mask from size 0.
        // For an absent key position() stops at an empty slot, whose value is 0, the "no child"
        // answer.
        return aKeys_m.empty() ? 0 : aValues_m[position(uiKey)];
    }
    void insert(std::uint64_t uiKey, std::uint32_t uiChild) {
        // Keeps the table at most half full, so a probe always meets an empty slot and ends. With
        // 1024 slots the 513th key triggers the growth, as (512 + 1) * 2 = 1026. It must come
        // before position(), whose result is valid for the current size only.
        if ((uiCount_m + 1) * 2 > aKeys_m.size()) grow();
        std::size_t i = position(uiKey);
        // Only a new key is counted; inserting a known one replaces its child.
        if (aKeys_m[i] == 0) ++uiCount_m;
        aKeys_m[i] = uiKey + 1;
        aValues_m[i] = uiChild;
    }

private:
    std::size_t position(std::uint64_t uiKey) const {
        // The multiplication spreads neighbouring keys, and the shift below takes the slot from
        // higher bits of the product. Masking works as a remainder because the size is a power of
        // two: it starts at 1024 and doubles. Collisions move on to the next slot, wrapping at the
        // end.
        std::uint64_t h = (uiKey + 1) * 0x9E3779B97F4A7C15ull;
        std::size_t uiMask = aKeys_m.size() - 1;
        for (std::size_t i = static_cast<std::size_t>(h >> 20) & uiMask;; i = (i + 1) & uiMask)
            if (aKeys_m[i] == 0 || aKeys_m[i] == uiKey + 1) return i;
    }
    void grow() {
        std::vector<std::uint64_t> keys(std::max<std::size_t>(1024, aKeys_m.size() * 2), 0);
        std::vector<std::uint32_t> values(keys.size(), 0);
        // After the swaps the members are the new empty table and the locals hold the old one, so
        // position() below already searches the larger table.
        keys.swap(aKeys_m);
        values.swap(aValues_m);
        for (std::size_t i = 0; i < keys.size(); ++i)
            if (keys[i] != 0) {
                // Stored keys are one higher than the real ones and position() adds the one again,
                // so it is taken off here.
                std::size_t j = position(keys[i] - 1);
                aKeys_m[j] = keys[i];
                aValues_m[j] = values[i];
            }
    }
    std::vector<std::uint64_t> aKeys_m;   // key + 1; 0 marks an empty slot
    std::vector<std::uint32_t> aValues_m;
    std::size_t uiCount_m = 0;
};

// One FIELDCODE declaration.
struct FieldCode {
    std::string marker;  // without its backslash
    // The first letter of the code as written, one of U, L, A, G and F; readRecordFields()
    // switches on it.
    char cCode;
    std::string code;    // as written
};

// Holds the state of one load. read() takes the declarations first, then builds the marker table
// and the name indexes, then reads the entry files, and finish() checks and completes the result.
// The reader owns the entry file that is open, but not the main file.
class LexiconReader {
public:
    LexiconReader(MavikLanguage& language, const char* pszFileName, FILE* pFile)
        : language_m(language), pszMain_m(pszFileName), tokens_m(pFile, &language.cComment) {}
    ~LexiconReader() {
        // Non-null only when a failure left readEntryFile() early. The record reader is ended
        // before its file is closed, the same order as in the normal path.
        if (pEntryFile_m) {
            endRecordFile();
            std::fclose(pEntryFile_m);
        }
    }

    void read();

private:
    // The arguments go through C varargs, so strings must be passed as char pointers, not as
    // std::string.
    void show(const MessageEntry& entry, const char* pszFile, unsigned uiLine, ...) {
        va_list args;
        va_start(args, uiLine);
        showMessageV(entry, language_m.bQuiet, language_m.bShowWarnings, language_m.pLogFile, pszFile,
                     uiLine, args);
        va_end(args);
    }
    template <class... Args>
    [[noreturn]] void fail(const MessageEntry& entry, Args... args) {
        // Reports against the main file at its current line, even when the cause is an entry file
        // that cannot be opened.
        show(entry, pszMain_m, uiLine_m, args...);
        throw LexiconFailure{};
    }

    const char* token(bool bThisLine = false) { return tokens_m.token(bThisLine); }

    const char* readAlternation();
    const char* readFieldCode();
    const char* readFeatures();
    void readEntryFile(const char* pszName);
    void readRecordFields(const char* pszRecord, const char* pszFile);
    void finish();

    MavikLanguage& language_m;
    const char* pszMain_m;
    FILE* pEntryFile_m = nullptr;
    // Must stay declared before uiLine_m, which is bound to this object's counter; members are
    // initialised in the order of declaration.
    MavikFileTokens tokens_m;
    const unsigned& uiLine_m = tokens_m.lineRef();
    std::vector<FieldCode> fieldCodes_m;
    // The marker table in the packed form handed to readRecord(). It must not change once entry
    // files are read, because the table passed there points into it.
    std::string packedCodes_m;
    std::string recordMarker_m;
    // Every trie node's children by code, for this load only: an insertion
    // finds each step at once instead of scanning long sibling lists.
    ChildIndex children_m;
    // Sublexicons and alternations by name, for the records.
    NameIndex sublexiconIndex_m, alternationIndex_m;
    std::string form_m, gloss_m, lexicon_m, codes_m;  // one record's fields

    int sublexiconIndex(std::string_view name) {
        // Looks in the hash index first and falls back to addSublexicon() for a name first seen in
        // a record, so a sublexicon need not belong to any alternation. The new index is entered
        // at once, which spares later records the linear search.
        auto found = sublexiconIndex_m.find(name);
        if (found != sublexiconIndex_m.end()) return static_cast<int>(found->second);
        int iIndex = addSublexicon(language_m, std::string(name).c_str());
        sublexiconIndex_m.emplace(std::string(name), static_cast<std::uint32_t>(iIndex));
        return iIndex;
    }
};

const char* LexiconReader::readAlternation() {
    const char* pszToken = token();
    if (pszToken == nullptr || isLexiconKeyword(pszToken)) fail(kMavikNoAlternationName302);
    // Copied because the token's text is overwritten by the next call of token().
    std::string name(pszToken);
    MavikAlternation* pAlternation = nullptr;
    for (MavikAlternation& alternation : language_m.pAlternations)
        if (alternation.pszName == name) pAlternation = &alternation;
    if (pAlternation) {
        show(kMavikAddingToAlternation304, pszMain_m, 0, name.c_str());
    } else {
        language_m.pAlternations.emplace_back();
        pAlternation = &language_m.pAlternations.back();
        pAlternation->pszName = name;
    }
    // The alternation is kept by index from here on, not by pointer.
    std::size_t uiAlternation = static_cast<std::size_t>(pAlternation - language_m.pAlternations.data());
    for (;;) {
        pszToken = token();
        if (pszToken == nullptr || isLexiconKeyword(pszToken)) break;
        // Naming a sublexicon here creates it when it is missing, so it may end up without
        // entries.
        int iLexicon = addSublexicon(language_m, pszToken);
        auto& members = language_m.pAlternations[uiAlternation].piLexicons;
        if (std::find(members.begin(), members.end(), iLexicon) != members.end()) {
            show(kMavikLexiconInAlternation328, pszMain_m, 0, pszToken, name.c_str());
            continue;
        }
        members.push_back(iLexicon);
    }
    if (language_m.pAlternations[uiAlternation].piLexicons.empty())
        show(kMavikEmptyAlternation303, pszMain_m, uiLine_m, name.c_str());
    // The token that ended the list is handed back, as read() needs it to choose the next
    // declaration; null means the end of the file.
    return pszToken;
}

const char* LexiconReader::readFieldCode() {
    const char* pszToken = token();
    if (pszToken == nullptr || isLexiconKeyword(pszToken)) fail(kMavikNoLexiconName306);
    std::string marker(pszToken);
    pszToken = token();
    if (pszToken == nullptr || isLexiconKeyword(pszToken)) fail(kMavikNoLexiconName306);
    std::string code(pszToken);
    // Only the first letter decides, so "Lex" counts as L. A token is never empty, so code[0]
    // cannot be the terminating zero, which strchr would find.
    if (std::strchr("ULAGF", code[0]) == nullptr) fail(kMavikInvalidFieldCode318);
    bool bKnown = false;
    for (const FieldCode& earlier : fieldCodes_m)
        if (!bKnown && earlier.cCode == code[0]) {
            show(kMavikDoubleFieldCode323, pszMain_m, uiLine_m, earlier.marker.c_str(), code.c_str());
            bKnown = true;
        }
    // The first declaration of a code wins and later ones are reported and dropped, so the list
    // holds at most five.
    if (!bKnown) fieldCodes_m.push_back({marker, code[0], code});
    return token();
}

const char* LexiconReader::readFeatures() {
    const char* pszToken = token();
    if (pszToken == nullptr || isLexiconKeyword(pszToken)) {
        show(kMavikNoFeatures325, pszMain_m, uiLine_m);
        // Nothing was consumed beyond the keyword FEATURES, so the keyword found here still starts
        // the next declaration.
        return pszToken;
    }
    for (; pszToken != nullptr && !isLexiconKeyword(pszToken); pszToken = token()) {
        if (findFeature(language_m, pszToken) != 0) {
            show(kMavikFeatureDefined326, pszMain_m, uiLine_m, pszToken);
            continue;
        }
        // The order of declaration fixes the feature numbers stored in the entries.
        language_m.ppszFeatures.emplace_back(pszToken);
    }
    return pszToken;
}

// Collects the fields first, in whatever order they come, and only then decides whether the record
// becomes an entry. Form, continuation and sublexicon are required; gloss and features are not.
// When a field is repeated the last usable value counts, except that features add up.
void LexiconReader::readRecordFields(const char* pszRecord, const char* pszFile) {
    bool bForm = false, bContinuation = false, bGloss = false, bLexicon = false;
    std::string& form = form_m;
    std::string& gloss = gloss_m;
    std::string& formCodes = codes_m;
    form.clear();
    gloss.clear();
    std::string& lexicon = lexicon_m;
    std::uint32_t uiContinuation = 0;
    std::vector<std::uint32_t> features;
    // A record is a run of zero-terminated strings, each starting with its code letter, and an
    // empty string ends it. From "Ucat" the step is 4 + 1 characters, to the letter of the next
    // field.
    for (const char* pszField = pszRecord; *pszField != '\0'; pszField += std::strlen(pszField) + 1) {
        const char* pszText = pszField + 1;
        switch (pszField[0]) {
        case 'U': {
            std::string_view word = firstWord(pszText);
            if (word.empty()) {
                show(kMavikExpectedLexicalItem324, pszFile, 0);
                break;
            }
            form.assign(word);
            std::size_t uiBad = 0;
            // On failure uiBad is the offset of the offending character, so the message can show
            // the form from there on. The record is dropped later, after its other fields have
            // been checked.
            bForm = formToCodes(language_m, form.c_str(), formCodes, &uiBad);
            if (!bForm) show(kMavikFormNotInAlphabet312, pszFile, 0, form.c_str() + uiBad, form.c_str());
            break;
        }
        case 'L': {
            std::string_view word = firstWord(pszText);
            if (!word.empty()) {
                lexicon.assign(word);
                bLexicon = true;
            }
            break;
        }
        case 'A': {
            std::string word(firstWord(pszText));
            if (word.empty() || isLexiconKeyword(word.c_str())) {
                show(kMavikExpectedContinuation308, pszFile, 0, form.c_str());
                // A continuation field without a usable word gives up the whole load, whereas an
                // unknown name below costs only this record.
                throw LexiconFailure{};
            }
            bContinuation = true;
            // Alternations are asked first, so one whose name is the boundary character itself
            // hides the boundary meaning.
            auto found = alternationIndex_m.find(word);
            if (found != alternationIndex_m.end()) {
                uiContinuation = found->second;
            } else if (language_m.cBoundary != 0 && word.size() == 1 && word[0] == language_m.cBoundary) {
                uiContinuation = BOUNDARY_CONTINUATION;
            } else {
                show(kMavikInvalidContinuation309, pszFile, 0, word.c_str(), form.c_str());
                bContinuation = false;
            }
            break;
        }
        case 'G': {
            // The whole field, its newlines made blanks, trimmed.
            const char* pEnd = pszText + std::strlen(pszText);
            while (*pszText && isSeparator(*pszText)) ++pszText;
            while (pEnd > pszText && isSeparator(pEnd[-1])) --pEnd;
            // Copied after trimming, so only newlines inside the gloss become blanks.
            gloss.assign(pszText, pEnd);
            std::replace(gloss.begin(), gloss.end(), '\n', ' ');
            bGloss = true;
            break;
        }
        case 'F': {
            const char* p = pszText;
            for (;;) {
                while (*p && isSeparator(*p)) ++p;
                if (!*p) break;
                const char* pEnd = p;
                while (*pEnd && !isSeparator(*pEnd)) ++pEnd;
                std::string name(p, pEnd);
                p = pEnd;
                // Unknown features are reported and left out, but the entry is kept. A feature
                // named twice is stored once.
                unsigned uiFeature = findFeature(language_m, name.c_str());
                if (uiFeature == 0) show(kMavikFeatureNotFound327, pszFile, 0, name.c_str());
                else if (std::find(features.begin(), features.end(), uiFeature) == features.end())
                    features.push_back(uiFeature);
            }
            break;
        }
        default: break;
        }
    }
    if (!bLexicon) show(kMavikNoLexiconNameWarning306, pszFile, 0);
    // A form that is just the null character may lack a gloss without a message.
    bool bNullForm = language_m.cNull != 0 && form.size() == 1 && form[0] == language_m.cNull;
    if (!bGloss) {
        if (!bNullForm) show(kMavikExpectedGloss310, pszFile, 0, form.c_str());
        gloss.clear();
    }
    // The form stands in for an empty gloss: "cat" is glossed "cat". A form beginning with the
    // null character keeps the empty gloss. This must happen before the form is moved into the
    // entry.
    if (gloss.empty() && !(language_m.cNull != 0 && !form.empty() && form[0] == language_m.cNull)) gloss = form;
    if (!bForm || !bContinuation || !bLexicon) return;

    int iLexicon = sublexiconIndex(lexicon);
    language_m.entries.emplace_back();
    // The deque does not move its elements when it grows at the end, so the trie and the homograph
    // chains can hold this pointer.
    MavikEntry* pEntry = &language_m.entries.back();
    pEntry->pszForm = std::move(form);
    pEntry->uiContinuation = uiContinuation;
    pEntry->pszGloss = std::move(gloss);
    pEntry->puiFeatures = std::move(features);
    // Taken only after sublexiconIndex(), which may have moved pLexicons by appending to it.
    MavikSublexicon& sublexicon = language_m.pLexicons[static_cast<std::size_t>(iLexicon)];
    std::vector<MavikTrieNode>& nodes = sublexicon.aNodes;
    // The root must exist before the walk, and being node 0 it lets index 0 mean "no child"
    // elsewhere.
    if (nodes.empty()) nodes.emplace_back();
    std::uint32_t uiNode = 0;
    bool bFresh = false;  // below a node made now nothing exists yet
    auto keyOf = [iLexicon](std::uint32_t uiParent, unsigned char cCode) {
        // Packs the code into the low 8 bits, the node into the next 32 and the sublexicon above
        // them. Node 5 and code 97 give 5 * 256 + 97 = 1377 in the low part, so keys of different
        // tries do not meet in the one table.
        return (static_cast<std::uint64_t>(iLexicon) << 40) | (static_cast<std::uint64_t>(uiParent) << 8) | cCode;
    };
    for (char c : formCodes) {
        auto cCode = static_cast<unsigned char>(c);
        std::uint32_t uiChild = 0;
        // The test must agree with the filling below: from eight children on they are all in
        // children_m, and below that none is. Dense rows do not exist yet during the load, so
        // child() scans the sibling list here.
        if (!bFresh)
            uiChild = nodes[uiNode].uiChildCount >= uiIndexedChildren_m ? children_m.find(keyOf(uiNode, cCode))
                                                                        : sublexicon.child(uiNode, cCode);
        if (uiChild == 0) {
            uiChild = static_cast<std::uint32_t>(nodes.size());
            nodes.emplace_back();
            // Taken after emplace_back(), which may move the node array and would leave an earlier
            // reference dangling.
            MavikTrieNode& parent = nodes[uiNode];
            nodes[uiChild].cCode = cCode;
            if (parent.uiLastChild != 0) nodes[parent.uiLastChild].uiNextSibling = uiChild;
            else parent.uiFirstChild = uiChild;
            parent.uiLastChild = uiChild;
            // The eighth child brings all eight into the index at once, and later ones are entered
            // singly. With seven or fewer the sibling list is enough.
            if (++parent.uiChildCount == uiIndexedChildren_m) {
                for (std::uint32_t k = parent.uiFirstChild; k != 0; k = nodes[k].uiNextSibling)
                    children_m.insert(keyOf(uiNode, nodes[k].cCode), k);
            } else if (parent.uiChildCount > uiIndexedChildren_m) {
                children_m.insert(keyOf(uiNode, cCode), uiChild);
            }
            bFresh = true;
        }
        uiNode = uiChild;
    }
    // Homographs are kept in file order at their node.
    MavikTrieNode& node = nodes[uiNode];
    if (node.pLastEntry) node.pLastEntry->pNext = pEntry;
    else node.pEntries = pEntry;
    // The tail pointer lets the next homograph be appended without walking the chain.
    node.pLastEntry = pEntry;
}

void LexiconReader::readEntryFile(const char* pszName) {
    char* pszResolved = resolveIncludedPath(pszName, pszMain_m, ".lex");
    std::string resolved(pszResolved);
    // The path is copied first, so the buffer is released before fail() can throw.
    freeMemory(pszResolved);
    pEntryFile_m = std::fopen(resolved.c_str(), "r");
    if (pEntryFile_m == nullptr) fail(kMavikIncludeNotOpened315, resolved.c_str());
    std::printf("  %-32s", resolved.c_str());
    std::fflush(stdout);
    unsigned uiRecords = 0;
    // Without field codes there is no record marker to look for, so the file is opened and counted
    // as 0 entries.
    if (!fieldCodes_m.empty()) {
        FieldCodeTable table{packedCodes_m.data(), static_cast<unsigned>(fieldCodes_m.size()),
                             recordMarker_m.c_str()};
        while (const char* pszRecord = readRecord(pEntryFile_m, &table, language_m.cComment, &uiRecords))
            readRecordFields(pszRecord, resolved.c_str());
        endRecordFile();
    }
    std::fclose(pEntryFile_m);
    // Cleared so that the destructor does not close the file a second time.
    pEntryFile_m = nullptr;
    // The number is the record reader's count, not the number of entries stored; incomplete
    // records are dropped after they were read.
    std::printf(" %5u entries\n", uiRecords);
}

void LexiconReader::finish() {
    if (language_m.pAlternations.empty() && language_m.pLexicons.empty()) {
        show(kMavikNoLexiconData301, nullptr, 0, pszMain_m);
        throw LexiconFailure{};
    }
    if (language_m.pLexicons.empty()) {
        show(kMavikNoSections305, nullptr, 0, pszMain_m);
        throw LexiconFailure{};
    }
    // The arrays are trimmed before any pointer into them is kept, because shrinking may move
    // them. The dense rows are built here too, when no more children can be added.
    language_m.pAlternations.shrink_to_fit();
    language_m.pLexicons.shrink_to_fit();
    for (MavikSublexicon& sublexicon : language_m.pLexicons) {
        sublexicon.aNodes.shrink_to_fit();
        sublexicon.indexChildren();
    }
    int iInitial = findSublexicon(language_m, "INITIAL");
    if (iInitial < 0) {
        show(kMavikNoInitial313, nullptr, 0);
        throw LexiconFailure{};
    }
    // Set near the end, when no failure can follow, since a non-null pointer is what marks the
    // lexicon as loaded.
    language_m.pInitialLexicon = &language_m.pLexicons[static_cast<std::size_t>(iInitial)];
    language_m.pszLexiconFile = pszMain_m;
}

void LexiconReader::read() {
    const char* pszToken = token();
    // Declarations are accepted only up to the first INCLUDE or END. The reading functions return
    // the token they stopped at, so the loop reads no token itself.
    while (pszToken != nullptr && !isToken(pszToken, "END") && !isToken(pszToken, "INCLUDE")) {
        if (isToken(pszToken, "ALTERNATION")) pszToken = readAlternation();
        else if (isToken(pszToken, "FIELDCODE")) pszToken = readFieldCode();
        else if (isToken(pszToken, "FEATURES")) pszToken = readFeatures();
        else fail(kMavikInvalidLexiconKeyword316, pszToken);
    }
    bool bEntries = isToken(pszToken, "INCLUDE");
    if (!bEntries) show(kMavikUnexpectedLexiconEnd317, pszMain_m, uiLine_m);

    // The record reader's table: each marker with its backslash, then its code.
    for (std::size_t i = 0; i < fieldCodes_m.size(); ++i)
        for (std::size_t j = i + 1; j < fieldCodes_m.size(); ++j)
            if (fieldCodes_m[i].marker == fieldCodes_m[j].marker) show(kMavikMarkerUsed319, pszMain_m, uiLine_m);
    // For marker "lx" and code U this appends \lx, a zero, U and a zero.
    for (const FieldCode& code : fieldCodes_m) {
        packedCodes_m.append("\\").append(code.marker).push_back('\0');
        packedCodes_m.push_back(code.cCode);
        packedCodes_m.push_back('\0');
    }
    // The field declared first is the one that starts a record, so the order of the FIELDCODE
    // lines matters.
    if (!fieldCodes_m.empty()) recordMarker_m = "\\" + fieldCodes_m[0].marker;

    // The alternations are complete by now, so their indexes can be used as continuations.
    // Sublexicons may still be added by records.
    for (std::size_t i = 0; i < language_m.pAlternations.size(); ++i)
        alternationIndex_m.emplace(language_m.pAlternations[i].pszName, static_cast<std::uint32_t>(i));
    for (std::size_t i = 0; i < language_m.pLexicons.size(); ++i)
        sublexiconIndex_m.emplace(language_m.pLexicons[i].pszName, static_cast<std::uint32_t>(i));

    while (bEntries && isToken(pszToken, "INCLUDE")) {
        // The name must stand on the INCLUDE line itself; a token from the next line is not taken.
        const char* pszName = token(true);
        if (pszName == nullptr) fail(kMavikNoIncludeName314);
        std::string name(pszName);
        readEntryFile(name.c_str());
        tokens_m.restOfLine();  // the rest of the INCLUDE line is not read
        // Anything but another INCLUDE ends the reading, and the rest of the main file is ignored.
        pszToken = token();
    }
    finish();
}

}  // namespace

int loadMavikLexicon(const char* pszFileName, MavikLanguage& language) {
    // The old lexicon is gone even when the new file cannot be opened.
    freeMavikLexicon(language);
    FILE* pFile = std::fopen(pszFileName, "r");
    if (pFile == nullptr) {
        showMessage(kMavikLexiconNotOpened300, language.bQuiet, language.bShowWarnings, language.pLogFile,
                    nullptr, 0, pszFileName);
        return -1;
    }
    bool bLoaded = true;
    {
        // The inner block destroys the reader, with any entry file still open, before the main
        // file it reads from is closed.
        LexiconReader reader(language, pszFileName, pFile);
        try {
            reader.read();
        } catch (const LexiconFailure&) {
            bLoaded = false;
        }
    }
    std::fclose(pFile);
    if (!bLoaded) {
        // Removes what was read before the failure, so a half-built lexicon is not left behind.
        freeMavikLexicon(language);
        return -1;
    }
    return 0;
}

}  // namespace trelvo
