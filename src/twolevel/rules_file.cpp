// The two-level rules file: alphabet, special symbols, subsets and rules in
// the ordinary form (column headers and state tables), or in the twolc form
// (bare automata after END AUTOMATA, and an alignment section that says which
// column of every rule covers each feasible pair).  Everything the recognizer
// needs is classified here, so that stepping the automata is a table lookup.
#include <algorithm>
#include <cstdarg>
#include <cstring>
#include <string>
#include <string_view>

#include "support/message.h"
#include "support/textfile.h"
#include "support/trie.h"
#include "twolevel/file_tokens.h"
#include "twolevel/mavik.h"
#include "twolevel/mavik_messages.h"

namespace trelvo {

// Starting values for the word grammar before a rules file changes them. Of these, the rules
// reader touches just cComment: loadMavikRules sets it back to ';' and a COMMENT line ahead of
// ALPHABET can replace it.
TrelSettings MavikLanguage::initialWordGrammarSettings() {
    TrelSettings settings;
    settings.bFailures = false;
    settings.bUnification = true;
    settings.eTreeDisplay = TREL_TREE_FULL;
    settings.bGloss = true;
    settings.bGlossesPresent = true;
    settings.uFeatureDisplay = TREL_FEAT_DISPLAY_ON | TREL_FEAT_DISPLAY_TRIM;
    settings.bCheckCycles = true;
    settings.bTopDownFilter = true;
    settings.iMaxAmbiguities = 10;
    settings.iDebugLevel = 0;
    settings.cComment = ';';
    settings.bQuiet = false;
    settings.bShowWarnings = true;
    return settings;
}

// ===========================================================================
// Symbols
// ===========================================================================

unsigned findAlphabetSymbol(const MavikLanguage& language, const char* pszText) {
    // A code is the member's place plus one, which leaves 0 free to mean "not found". Whole
    // strings are compared, so with the members "ch", "a" the text "a" gives 2 and the text "c"
    // gives 0.
    for (std::size_t i = 0; i < language.ppszAlphabet.size(); ++i)
        if (language.ppszAlphabet[i] == pszText) return static_cast<unsigned>(i + 1);
    return 0;
}

// Must run after each change to ppszAlphabet, because the buckets hold codes, and codes are places
// in that vector. Walking the vector in order makes each bucket keep the alphabet's own order,
// which matchAlphabetPrefix depends on.
void indexAlphabet(MavikLanguage& language) {
    for (auto& codes : language.aMembersByFirstByte) codes.clear();
    for (std::size_t i = 0; i < language.ppszAlphabet.size(); ++i)
        language.aMembersByFirstByte[static_cast<unsigned char>(language.ppszAlphabet[i][0])].push_back(
            static_cast<unsigned char>(i + 1));
}

// Looks only at members that share the first byte of the text. With "ch" and "c" in the alphabet,
// "chat" tries "ch" first and returns its code with a length of 2. Without a match the result is 0
// and *puiLength is left as it was, so callers must test the code before they use the length.
unsigned matchAlphabetPrefix(const MavikLanguage& language, const char* pszText,
                             std::size_t* puiLength) {
    // Longest members come first, so the first match is the longest.
    for (unsigned char cCode : language.aMembersByFirstByte[static_cast<unsigned char>(pszText[0])]) {
        const std::string& member = language.ppszAlphabet[cCode - 1u];
        if (std::strncmp(pszText, member.c_str(), member.size()) == 0) {
            if (puiLength) *puiLength = member.size();
            return cCode;
        }
    }
    return 0;
}

namespace {

// A special symbol that has not been defined is 0. The test of c makes such a symbol match
// nothing, and it also keeps an empty text from matching and having the byte after its end read.
bool isSingle(const char* pszText, char c) { return c != 0 && pszText[0] == c && pszText[1] == '\0'; }

}  // namespace

// The special symbols are tried before the alphabet. readSpecial refuses a symbol that is already
// a member and switchToTwolc takes "#" out of the alphabet, so the two groups stay apart. A result
// of 0 means that the text is neither.
unsigned symbolCode(const MavikLanguage& language, const char* pszText) {
    if (isSingle(pszText, language.cNull)) return NULL_CODE;
    if (isSingle(pszText, language.cBoundary)) return BOUNDARY_CODE;
    if (isSingle(pszText, language.cAny)) return ANY_CODE;
    return findAlphabetSymbol(language, pszText);
}

std::string symbolText(const MavikLanguage& language, unsigned uiCode) {
    if (uiCode >= 1 && uiCode <= language.ppszAlphabet.size()) return language.ppszAlphabet[uiCode - 1];
    char c = uiCode == NULL_CODE ? language.cNull : uiCode == BOUNDARY_CODE ? language.cBoundary
             : uiCode == ANY_CODE ? language.cAny : 0;
    // A special symbol that was not defined gives a string holding one zero character, which
    // prints as nothing when passed on through c_str().
    if (uiCode >= NULL_CODE) return std::string(1, c);
    return "????";
}

// The two vectors run in parallel, and the shared index is the pair's number throughout:
// aPairsBySurface, aDeletionPairs and aiPairColumn all refer to pairs by it. Reordering or erasing
// pairs therefore means rebuilding all three.
int findFeasiblePair(const MavikLanguage& language, unsigned char cLexical, unsigned char cSurface) {
    for (std::size_t i = 0; i < language.pFeasibleLexical.size(); ++i)
        if (language.pFeasibleLexical[i] == cLexical && language.pFeasibleSurface[i] == cSurface)
            return static_cast<int>(i);
    return -1;
}

// Splits from left to right, taking the longest member at each place without going back. With the
// members "ab", "bc" and "a", the form "abc" takes "ab" and then fails at offset 2. On failure
// *puiBad is that byte offset and codes keeps what was converted before it.
bool formToCodes(const MavikLanguage& language, const char* pszForm, std::string& codes,
                 std::size_t* puiBad) {
    codes.clear();
    for (std::size_t i = 0; pszForm[i] != '\0';) {
        std::size_t uiLength = 0;
        if (unsigned uiCode = matchAlphabetPrefix(language, pszForm + i, &uiLength)) {
            codes.push_back(static_cast<char>(uiCode));
            i += uiLength;
        } else if (language.cNull != 0 && pszForm[i] == language.cNull) {
            // Reached when no member matches here, so an alphabet member takes precedence over the
            // NULL symbol. The NULL stays in the codes as NULL_CODE rather than being dropped.
            codes.push_back(static_cast<char>(NULL_CODE));
            ++i;
        } else {
            if (puiBad) *puiBad = i;
            return false;
        }
    }
    return true;
}

// ===========================================================================
// Erasing
// ===========================================================================

void freeMavikRules(MavikLanguage& language) {
    // Brings the language back to the state before any rules were loaded, also after a load that
    // failed halfway. The comment character is not reset here; loadMavikRules does that itself.
    language.ppszAlphabet.clear();
    language.ppszAlphabet.shrink_to_fit();
    // The alphabet is empty by now, so this just empties the buckets, which would otherwise keep
    // handing out codes of members that are gone.
    indexAlphabet(language);
    language.cNull = language.cAny = language.cBoundary = 0;
    language.bTwolc = false;
    language.pSubsets.clear();
    language.pSubsets.shrink_to_fit();
    language.pRules.clear();
    language.pRules.shrink_to_fit();
    language.pFeasibleLexical.clear();
    language.pFeasibleSurface.clear();
    language.pFeasibleLexical.shrink_to_fit();
    language.pFeasibleSurface.shrink_to_fit();
    for (auto& pairs : language.aPairsBySurface) pairs.clear();
    language.aDeletionPairs.clear();
    language.bBoundaryLexical = false;
    language.pszRulesFile.clear();
    language.bRulesLoaded = false;
}

MavikLanguage::~MavikLanguage() {
    freeMavikLexicon(*this);
    freeMavikRules(*this);
}

// ===========================================================================
// Feasible pairs and column pair lists
// ===========================================================================

namespace {

// Tests one side of a column against one code. ANY accepts the NULL and BOUNDARY codes as well as
// letters, but since callers pass sides of feasible pairs, it cannot bring in a pair that no
// column spelled out. A subset is looked up by name and its members are compared as codes, not as
// text.
bool sideMatches(const MavikLanguage& language, unsigned char eKind, const std::string& text,
                 unsigned char cCode) {
    switch (eKind) {
    case SYMBOL_ANY: return true;
    case SYMBOL_SUBSET:
        for (const MavikSubset& subset : language.pSubsets)
            if (subset.pszName == text) return subset.pszMembers.find(static_cast<char>(cCode)) != std::string::npos;
        return false;
    case SYMBOL_ALPHABETIC: return findAlphabetSymbol(language, text.c_str()) == cCode;
    case SYMBOL_NULL: return cCode == NULL_CODE;
    case SYMBOL_BOUNDARY: return cCode == BOUNDARY_CODE;
    default: return false;
    }
}

void showRulesMessage(const MavikLanguage& language, const MessageEntry& entry, ...) {
    va_list args;
    va_start(args, entry);
    showMessageV(entry, language.bQuiet, language.bShowWarnings, language.pLogFile, nullptr, 0, args);
    va_end(args);
}

// The first column of each rule that covers each feasible pair, and the
// pairs by surface code.
void indexPairColumns(MavikLanguage& language) {
    // Needs the final code lists of every column, so it comes last: after overlap removal in
    // computeFeasiblePairs, or after readAlignment in the twolc form.
    std::size_t uiPairs = language.uiFeasiblePairCount();
    for (auto& pairs : language.aPairsBySurface) pairs.clear();
    language.aDeletionPairs.clear();
    language.bBoundaryLexical = false;
    for (std::size_t p = 0; p < uiPairs; ++p) {
        language.aPairsBySurface[language.pFeasibleSurface[p]].push_back(static_cast<std::uint16_t>(p));
        // A pair whose surface side is NULL is listed twice, here and under NULL_CODE in
        // aPairsBySurface.
        if (language.pFeasibleSurface[p] == NULL_CODE) language.aDeletionPairs.push_back(static_cast<std::uint16_t>(p));
        if (language.pFeasibleLexical[p] == BOUNDARY_CODE) language.bBoundaryLexical = true;
    }
    for (MavikRule& rule : language.pRules) {
        // -1 marks a pair that no column of this rule covers. Column numbers stored here count
        // from 0, unlike those shown in messages.
        rule.aiPairColumn.assign(uiPairs, -1);
        // Columns are walked from last to first so that the lowest one is written last and stays.
        // If columns 2 and 4 both hold a pair, 4 is stored first and 2 then replaces it.
        for (std::size_t c = rule.pColumns.size(); c-- > 0;) {
            const MavikColumn& column = rule.pColumns[c];
            for (std::size_t k = 0; k < column.pszLexicalCodes.size(); ++k) {
                int iPair = findFeasiblePair(language, static_cast<unsigned char>(column.pszLexicalCodes[k]),
                                             static_cast<unsigned char>(column.pszSurfaceCodes[k]));
                if (iPair >= 0) rule.aiPairColumn[static_cast<std::size_t>(iPair)] = static_cast<std::int32_t>(c);
            }
        }
    }
}

}  // namespace

// Serves the ordinary form. It collects the pairs that the rules spell out, works out which
// columns of each rule cover them, settles overlaps, reports what is left over and builds the
// lookup tables. The old lists are cleared first, since every later step appends to them.
void computeFeasiblePairs(MavikLanguage& language) {
    language.pFeasibleLexical.clear();
    language.pFeasibleSurface.clear();
    for (MavikRule& rule : language.pRules)
        for (MavikColumn& column : rule.pColumns) {
            column.pszLexicalCodes.clear();
            column.pszSurfaceCodes.clear();
            column.uiPairs = 0;
        }

    // Concrete-by-concrete columns define the pairs, in order of first appearance.
    for (const MavikRule& rule : language.pRules)
        for (const MavikColumn& column : rule.pColumns) {
            // A column with a side that is not concrete adds no pair of its own. It can only cover
            // pairs that some column, in this rule or another, writes out with both symbols, so
            // the pairs of all rules must be complete before any coverage is worked out.
            if (!(column.eLexicalKind & SYMBOL_CONCRETE) || !(column.eSurfaceKind & SYMBOL_CONCRETE)) continue;
            auto cLexical = static_cast<unsigned char>(symbolCode(language, column.pszLexical.c_str()));
            auto cSurface = static_cast<unsigned char>(symbolCode(language, column.pszSurface.c_str()));
            // The same pair usually heads columns in several rules. It is entered once, and its
            // first appearance fixes its number.
            if (findFeasiblePair(language, cLexical, cSurface) < 0) {
                language.pFeasibleLexical.push_back(cLexical);
                language.pFeasibleSurface.push_back(cSurface);
            }
        }
    std::size_t uiPairCount = language.uiFeasiblePairCount();
    // Having no pairs is just a warning here and the load goes on, whereas readAlignment treats an
    // empty table as a failure.
    if (uiPairCount == 0) showRulesMessage(language, kMavikNoFeasiblePairsWarning240);

    for (std::size_t r = 0; r < language.pRules.size(); ++r) {
        MavikRule& rule = language.pRules[r];
        // Pair lists by filtering the feasible pairs in their order; a pair is
        // kept by index here and turned into codes after overlap removal.
        std::vector<std::vector<std::uint32_t>> aCovered(rule.pColumns.size());
        for (std::size_t c = 0; c < rule.pColumns.size(); ++c) {
            MavikColumn& column = rule.pColumns[c];
            bool bConcrete = (column.eLexicalKind & SYMBOL_CONCRETE) && (column.eSurfaceKind & SYMBOL_CONCRETE);
            for (std::uint32_t p = 0; p < uiPairCount; ++p) {
                unsigned char cLexical = language.pFeasibleLexical[p], cSurface = language.pFeasibleSurface[p];
                // A concrete column is compared by code on both sides and so covers exactly one
                // pair. Otherwise each side is tested on its own: a column ANY:NULL takes every
                // feasible pair whose surface side is NULL.
                bool bIn = bConcrete
                    ? cLexical == symbolCode(language, column.pszLexical.c_str()) &&
                          cSurface == symbolCode(language, column.pszSurface.c_str())
                    : sideMatches(language, column.eLexicalKind, column.pszLexical, cLexical) &&
                          sideMatches(language, column.eSurfaceKind, column.pszSurface, cSurface);
                if (bIn) aCovered[c].push_back(p);
            }
            // This is the count before overlap removal and it is not updated afterwards, so
            // uiPairs can be larger than the length of the code lists. It serves below as the
            // measure of how specific the column is, and is capped because it is kept in 16 bits.
            column.uiPairs = static_cast<std::uint16_t>(std::min<std::size_t>(aCovered[c].size(), 65535));
        }

        // The most specific column wins: a pair stays only in the columns
        // with the fewest pairs among those covering it.
        std::vector<std::uint32_t> auiSmallest(uiPairCount, UINT32_MAX);
        // For each pair, finds the size of the smallest column covering it. Given the pairs a:a,
        // b:b and c:c, a column a:a has size 1 and ANY:ANY has size 3, so a:a gets 1 while b:b and
        // c:c get 3.
        for (std::size_t c = 0; c < aCovered.size(); ++c)
            for (std::uint32_t p : aCovered[c]) auiSmallest[p] = std::min<std::uint32_t>(auiSmallest[p], rule.pColumns[c].uiPairs);
        for (std::size_t c = 0; c < aCovered.size(); ++c) {
            auto& covered = aCovered[c];
            std::uint32_t uiSize = rule.pColumns[c].uiPairs;
            // With those sizes ANY:ANY loses a:a and keeps the other two. Columns of equal size
            // both keep a shared pair, since neither is smaller; such ties are what the next step
            // reports, and indexPairColumns then settles them in favour of the lower column.
            covered.erase(std::remove_if(covered.begin(), covered.end(),
                                         [&](std::uint32_t p) { return auiSmallest[p] < uiSize; }),
                          covered.end());
            for (std::uint32_t p : covered) {
                rule.pColumns[c].pszLexicalCodes.push_back(static_cast<char>(language.pFeasibleLexical[p]));
                rule.pColumns[c].pszSurfaceCodes.push_back(static_cast<char>(language.pFeasibleSurface[p]));
            }
        }

        // Pairs still covered by two columns, reported by column i, column j,
        // then the pair's place in column j.
        std::vector<std::vector<std::uint32_t>> aColumnsOf(uiPairCount);
        // Columns are added in rising order, so each list is sorted. The early break in the search
        // for lower columns below relies on that.
        for (std::uint32_t c = 0; c < aCovered.size(); ++c)
            for (std::uint32_t p : aCovered[c]) aColumnsOf[p].push_back(c);
        struct Twice {
            std::uint32_t i, j, uiPlace, p;
        };
        std::vector<Twice> twice;
        // Each doubly covered pair is recorded once for every two columns, with i below j. A pair
        // held by columns 0, 2 and 5 gives (0,2), (0,5) and (2,5).
        for (std::uint32_t j = 0; j < aCovered.size(); ++j)
            for (std::uint32_t k = 0; k < aCovered[j].size(); ++k) {
                std::uint32_t p = aCovered[j][k];
                for (std::uint32_t i : aColumnsOf[p]) {
                    if (i >= j) break;
                    twice.push_back({i, j, k, p});
                }
            }
        // The entries were gathered by j first, so they are sorted to bring i to the front. The
        // pair number needs no place in the comparison, because the column j and the place in it
        // already determine the pair. No two entries compare equal, so an unstable sort gives a
        // fixed order.
        std::sort(twice.begin(), twice.end(), [](const Twice& a, const Twice& b) {
            return a.i != b.i ? a.i < b.i : a.j != b.j ? a.j < b.j : a.uiPlace < b.uiPlace;
        });
        int iRule = static_cast<int>(r + 1);
        for (const Twice& t : twice) {
            const MavikColumn& ci = rule.pColumns[t.i];
            const MavikColumn& cj = rule.pColumns[t.j];
            showRulesMessage(language, kMavikPairTwice241, iRule, rule.pszName.c_str(),
                             symbolText(language, language.pFeasibleLexical[t.p]).c_str(),
                             symbolText(language, language.pFeasibleSurface[t.p]).c_str(),
                             static_cast<int>(t.i + 1), ci.pszLexical.c_str(), ci.pszSurface.c_str(),
                             static_cast<int>(t.j + 1), cj.pszLexical.c_str(), cj.pszSurface.c_str());
        }
        // An uncovered pair is reported but does not stop the load; it keeps -1 as its column for
        // this rule.
        for (std::uint32_t p = 0; p < uiPairCount; ++p)
            if (aColumnsOf[p].empty())
                showRulesMessage(language, kMavikPairUncovered242, iRule, rule.pszName.c_str(),
                                 symbolText(language, language.pFeasibleLexical[p]).c_str(),
                                 symbolText(language, language.pFeasibleSurface[p]).c_str());
    }
    indexPairColumns(language);
}

// ===========================================================================
// The reader
// ===========================================================================

namespace {

// These words end a list of alphabet or subset members, so none of them can be a member. AUTOMATA
// and ALIGNMENT are not among them: read() compares for those itself, and inside a member list
// they count as ordinary tokens.
constexpr const char* apszKeywords_m[] = {"ALPHABET", "NULL", "ANY", "BOUNDARY",
                                          "SUBSET", "RULE", "END", "COMMENT"};

// End of file (null) is not a keyword. A loop that stops at keywords must therefore test for null
// separately, as readAlphabet and readSubset do.
bool isKeyword(const char* pszToken) {
    if (pszToken == nullptr) return false;
    for (const char* pszKeyword : apszKeywords_m)
        if (std::strcmp(pszToken, pszKeyword) == 0) return true;
    return false;
}

bool isSeparator(char c) { return MavikFileTokens::isSeparator(c); }

// Value of the leading digits (0 without any), held below a bound that no
// valid count reaches so that a long digit string cannot overflow.
unsigned long leadingNumber(const char* pszText, const char** ppszAfter = nullptr) {
    unsigned long ulValue = 0;
    const char* p = pszText;
    // Digits past the bound are skipped but not added, so *ppszAfter still points behind the whole
    // number. The value cannot exceed 999999999, which fits in 32 bits. For "12:" the result is 12
    // and *ppszAfter points at the colon.
    for (; *p >= '0' && *p <= '9'; ++p)
        if (ulValue < 100000000UL) ulValue = ulValue * 10 + static_cast<unsigned long>(*p - '0');
    if (ppszAfter) *ppszAfter = p;
    return ulValue;
}

// A failed load: the message has been shown, the reader unwinds to its top.
struct RulesFailure {};

// Reads the file once from top to bottom and fills the language as it goes. Any failure throws
// RulesFailure and leaves a partly filled language behind, which loadMavikRules clears. The reader
// does not close the file; that too is left to loadMavikRules.
class RulesReader {
public:
    // The tokenizer gets the address of the comment character rather than its value, because a
    // COMMENT line can change it in the middle of the file.
    RulesReader(MavikLanguage& language, const char* pszFileName, FILE* pFile)
        : language_m(language), pszFile_m(pszFileName), tokens_m(pFile, &language.cComment) {}

    void read();

private:
    // ---- messages -------------------------------------------------------
    void show(const MessageEntry& entry, unsigned uiLine, ...) {
        va_list args;
        va_start(args, uiLine);
        showMessageV(entry, language_m.bQuiet, language_m.bShowWarnings, language_m.pLogFile, pszFile_m,
                     uiLine, args);
        va_end(args);
    }
    template <class... Args>
    [[noreturn]] void fail(const MessageEntry& entry, Args... args) {
        // The message has to go out before the throw, since RulesFailure carries no details. As
        // this does not return, callers may use their values after a failed check without a return
        // of their own.
        show(entry, uiLine_m, args...);
        throw RulesFailure{};
    }
    [[noreturn]] void failEnd(const char* pszWhere) { fail(kMavikUnexpectedEnd201, pszWhere); }

    // ---- tokens ---------------------------------------------------------
    const char* token() { return tokens_m.token(); }
    // Stops at the end of the line and gives null there. The alignment table needs this because
    // its lines are records, while rules may spread their tokens over lines freely.
    const char* lineToken() { return tokens_m.token(true); }
    std::string restOfLine() { return tokens_m.restOfLine(); }
    bool nextLine() { return tokens_m.nextLine(); }

    // ---- constructs -----------------------------------------------------
    const char* readComment(bool bBeforeAlphabet);
    const char* readAlphabet();
    void readSpecial(char MavikLanguage::*pcSymbol, int iWhich);
    const char* readSubset();
    void readOrdinaryRule();
    void readAutomatonRule(const char* pszToken);
    void readCounts(MavikRule& rule);
    void readStateRows(MavikRule& rule);
    unsigned char classify(const char* pszToken) const;
    void readAlignment();
    void switchToTwolc();
    void finish();

    MavikLanguage& language_m;
    const char* pszFile_m;
    MavikFileTokens tokens_m;
    // Bound to the tokenizer's own line counter, so messages show the current line without any
    // copying. It must stay declared after tokens_m: members are initialized in order of
    // declaration, and the tokenizer has to exist before lineRef() is called on it.
    const unsigned& uiLine_m = tokens_m.lineRef();
    // Lets finish() tell a twolc file that had an ALIGNMENT section from one that ended without
    // it.
    bool bAlignmentRead_m = false;
};

const char* RulesReader::readComment(bool bBeforeAlphabet) {
    const char* pszToken = token();
    if (pszToken == nullptr || isKeyword(pszToken)) {
        // A missing value changes nothing. The keyword found in its place is returned, so read()
        // carries on with it as the next construct.
        show(kMavikNoCommentValue244, uiLine_m);
        return pszToken;
    }
    char c = pszToken[0];
    char sz[2] = {c, 0};
    // Ahead of ALPHABET there are no members and the special symbols are still 0, so none of these
    // conflicts can arise. Later on, a conflict produces a message and the old comment character
    // stays in force.
    if (findAlphabetSymbol(language_m, sz) != 0) show(kMavikCommentAlphabetic245, uiLine_m, c);
    else if (c == language_m.cAny) show(kMavikCommentIsAny248, uiLine_m);
    else if (c == language_m.cNull) show(kMavikCommentIsNull246, uiLine_m);
    else if (c == language_m.cBoundary) show(kMavikCommentIsBoundary247, uiLine_m);
    else {
        language_m.cComment = c;
        // A change made after ALPHABET affects this file alone; the word grammar keeps the
        // character it had.
        if (bBeforeAlphabet) language_m.sWordGrammar.cComment = c;
    }
    return token();
}

const char* RulesReader::readAlphabet() {
    std::vector<std::string>& alphabet = language_m.ppszAlphabet;
    const char* pszToken;
    for (;;) {
        pszToken = token();
        if (pszToken == nullptr) failEnd("reading ALPHABET characters");
        if (isKeyword(pszToken)) break;
        // Tested before the search for duplicates, so once the alphabet is full even a repeated
        // member ends the load. The limit matters because codes are stored in one byte.
        if (alphabet.size() >= uiMaxAlphabetSize_g) fail(kMavikAlphabetFull204);
        if (std::find(alphabet.begin(), alphabet.end(), pszToken) != alphabet.end()) {
            show(kMavikRepeatedMember205, uiLine_m, pszToken);
            continue;
        }
        alphabet.emplace_back(pszToken);
    }
    if (alphabet.empty()) fail(kMavikEmptyAlphabet203);
    // The order fixes every code, so it must be settled before anything stores one. Longer members
    // come first for the prefix match, and equal lengths go by byte value: the tokens a, b, ch
    // become ch = 1, a = 2, b = 3.
    std::sort(alphabet.begin(), alphabet.end(), [](const std::string& a, const std::string& b) {
        if (a.size() != b.size()) return a.size() > b.size();
        return std::memcmp(a.data(), b.data(), a.size()) < 0;  // unsigned byte order
    });
    indexAlphabet(language_m);
    return pszToken;
}

// iWhich: 0 NULL, 1 ANY, 2 BOUNDARY.
void RulesReader::readSpecial(char MavikLanguage::*pcSymbol, int iWhich) {
    static constexpr const char* apszWhere[] = {"reading NULL symbol", "reading ANY symbol",
                                                "reading BOUNDARY symbol"};
    struct Checks {
        const MessageEntry *pNoValue, *pAlphabetic, *pDefined, *pFirst, *pSecond;
        char MavikLanguage::*pcFirst;
        char MavikLanguage::*pcSecond;
    };
    // Each row belongs to one value of iWhich and pairs each message with the symbol it is about:
    // pFirst is shown for a clash with pcFirst, pSecond for one with pcSecond. A caller must pass
    // the pcSymbol that fits its row.
    static const Checks aChecks[] = {
        {&kMavikNoNullValue206, &kMavikNullAlphabetic207, &kMavikNullDefined208, &kMavikNullIsAny209,
         &kMavikNullIsBoundary210, &MavikLanguage::cAny, &MavikLanguage::cBoundary},
        {&kMavikNoAnyValue211, &kMavikAnyAlphabetic212, &kMavikAnyDefined213, &kMavikAnyIsNull214,
         &kMavikAnyIsBoundary215, &MavikLanguage::cNull, &MavikLanguage::cBoundary},
        {&kMavikNoBoundaryValue216, &kMavikBoundaryAlphabetic217, &kMavikBoundaryDefined218,
         &kMavikBoundaryIsNull219, &kMavikBoundaryIsAny220, &MavikLanguage::cNull, &MavikLanguage::cAny},
    };
    const Checks& checks = aChecks[iWhich];
    const char* pszToken = token();
    if (pszToken == nullptr) failEnd(apszWhere[iWhich]);
    if (isKeyword(pszToken)) fail(*checks.pNoValue);
    // Only the first byte of the token becomes the symbol; the rest of a longer token is dropped.
    char c = pszToken[0];
    char sz[2] = {c, 0};
    if (findAlphabetSymbol(language_m, sz) != 0) fail(*checks.pAlphabetic, c);
    // Each symbol can be set once. After END AUTOMATA the boundary is already '#', so a BOUNDARY
    // line there ends up at this failure even if none came before.
    if (language_m.*pcSymbol != 0) fail(*checks.pDefined);
    if (c == language_m.*checks.pcFirst) fail(*checks.pFirst);
    if (c == language_m.*checks.pcSecond) fail(*checks.pSecond);
    language_m.*pcSymbol = c;
}

const char* RulesReader::readSubset() {
    const char* pszToken = token();
    if (pszToken == nullptr) failEnd("reading SUBSET name");
    if (isKeyword(pszToken)) fail(kMavikNoSubsetName221);
    MavikSubset subset;
    subset.pszName.assign(pszToken, std::min(std::strlen(pszToken), uiMaxSubsetName_g));
    for (;;) {
        pszToken = token();
        if (pszToken == nullptr) failEnd("reading SUBSET characters");
        if (isKeyword(pszToken)) break;
        unsigned uiCode = findAlphabetSymbol(language_m, pszToken);
        // NULL may belong to a subset, which lets a subset side of a column cover insertions and
        // deletions. ANY and BOUNDARY may not, and they fail in the next line.
        if (uiCode == 0 && isSingle(pszToken, language_m.cNull)) uiCode = NULL_CODE;
        if (uiCode == 0) fail(kMavikSubsetNonalphabetic224, subset.pszName.c_str(), pszToken);
        if (subset.pszMembers.find(static_cast<char>(uiCode)) != std::string::npos) {
            show(kMavikSubsetRepeated225, uiLine_m, subset.pszName.c_str(), pszToken);
            continue;
        }
        subset.pszMembers.push_back(static_cast<char>(uiCode));
    }
    const char* pszName = subset.pszName.c_str();
    // Rules refer to subsets by name alone, and classify tries the symbols first. A subset named
    // like a letter or a special symbol could not be reached, and of two subsets with one name
    // just the first would be found.
    bool bUnique = findAlphabetSymbol(language_m, pszName) == 0 && !isSingle(pszName, language_m.cNull) &&
                   !isSingle(pszName, language_m.cBoundary) && !isSingle(pszName, language_m.cAny);
    for (const MavikSubset& other : language_m.pSubsets) bUnique = bUnique && other.pszName != subset.pszName;
    if (!bUnique) fail(kMavikSubsetNotUnique222, pszName);
    if (subset.pszMembers.empty()) fail(kMavikEmptySubset223, pszName);
    language_m.pSubsets.push_back(std::move(subset));
    return pszToken;
}

// Gives the kind of a column header, or 0 for an unknown one. Only subsets read so far are known,
// so a SUBSET must stand before the first rule that uses it.
unsigned char RulesReader::classify(const char* pszToken) const {
    if (findAlphabetSymbol(language_m, pszToken) != 0) return SYMBOL_ALPHABETIC;
    if (isSingle(pszToken, language_m.cAny)) return SYMBOL_ANY;
    if (isSingle(pszToken, language_m.cNull)) return SYMBOL_NULL;
    if (isSingle(pszToken, language_m.cBoundary)) return SYMBOL_BOUNDARY;
    for (const MavikSubset& subset : language_m.pSubsets)
        if (subset.pszName == pszToken) return SYMBOL_SUBSET;
    return 0;
}

void RulesReader::readCounts(MavikRule& rule) {
    const char* pszToken = token();
    if (pszToken == nullptr) failEnd("reading RULE");
    unsigned long ulStates = leadingNumber(pszToken);
    // A count is kept in 16 bits: a larger one is refused rather than wrapped.
    if (ulStates == 0 || ulStates > uiMaxRuleStates_g) fail(kMavikInvalidRows231, pszToken);
    pszToken = token();
    if (pszToken == nullptr) failEnd("reading RULE");
    unsigned long ulColumns = leadingNumber(pszToken);
    if (ulColumns == 0 || ulColumns > uiMaxRuleColumns_g) fail(kMavikInvalidColumns232, pszToken);
    rule.uiStates = static_cast<std::uint16_t>(ulStates);
    rule.uiColumns = static_cast<std::uint16_t>(ulColumns);
    // The columns are created empty here. The ordinary form fills them from its two header lines,
    // the twolc form much later from the alignment section.
    rule.pColumns.resize(rule.uiColumns);
}

void RulesReader::readStateRows(MavikRule& rule) {
    // Rows must come as 1, 2, 3 and so on, because pbFinal and puiNext are filled by appending.
    // The entry for state s and column c (from 0) thus lands at (s - 1) * uiColumns + c; with 4
    // columns, state 3 and column 1 it is number 9.
    for (unsigned uiState = 1; uiState <= rule.uiStates; ++uiState) {
        const char* pszToken = token();
        if (pszToken == nullptr) failEnd("reading RULE");
        const char* pszAfter;
        if (leadingNumber(pszToken, &pszAfter) != uiState) fail(kMavikInvalidStateNumber233, pszToken);
        // The mark may be attached to the number or stand alone: "2:" leaves pszAfter at the
        // colon, while a bare "2" takes the next token as the mark. A colon makes the state final,
        // a period does not.
        if (*pszAfter == '\0') {
            pszAfter = token();
            if (pszAfter == nullptr) failEnd("reading RULE");
        }
        if (*pszAfter != ':' && *pszAfter != '.') fail(kMavikExpectedFinal234, *pszAfter);
        rule.pbFinal.push_back(*pszAfter == ':');
        for (unsigned c = 0; c < rule.uiColumns; ++c) {
            pszToken = token();
            if (pszToken == nullptr) failEnd("reading RULE");
            // leadingNumber gives 0 for a word without digits, and 0 passes as a valid entry, so
            // without this test a stray word would silently become a 0 in the table.
            if (pszToken[0] < '0' || pszToken[0] > '9') fail(kMavikNonnumericEntry238, pszToken[0]);
            unsigned long ulNext = leadingNumber(pszToken);
            // States count from 1, yet 0 is accepted as an entry. The upper bound keeps every
            // entry within the rows of this rule.
            if (ulNext > rule.uiStates) fail(kMavikEntryOutOfRange235, pszToken);
            rule.puiNext.push_back(static_cast<std::uint16_t>(ulNext));
        }
    }
}

void RulesReader::readOrdinaryRule() {
    language_m.pRules.emplace_back();
    // This reference holds because no other rule is added until the method returns; growing pRules
    // could move its elements.
    MavikRule& rule = language_m.pRules.back();

    // The name: the rest of this line, or the next line that holds anything.
    std::string text = restOfLine();
    auto trim = [](std::string& s) {
        std::size_t b = 0, e = s.size();
        while (b < e && isSeparator(s[b])) ++b;
        while (e > b && isSeparator(s[e - 1])) --e;
        s = s.substr(b, e - b);
    };
    trim(text);
    while (text.empty()) {
        if (!nextLine()) failEnd("reading RULE");
        text = restOfLine();
        trim(text);
    }
    // Whatever character the name starts with also closes it. From "raising" 4 3 in double quotes
    // the name is raising, and 4 3 goes back to the tokenizer for readCounts. If it is not closed,
    // this form gives a message and takes the rest of the line as the name.
    char cDelimiter = text[0];
    std::size_t uiClose = text.find(cDelimiter, 1);
    if (uiClose == std::string::npos) {
        show(kMavikNoClosingDelimiter230, uiLine_m, text.c_str());
        rule.pszName = text.substr(1);
    } else {
        rule.pszName = text.substr(1, uiClose - 1);
        // The counts may follow the name on the same line.
        tokens_m.setRestOfLine(text.substr(uiClose + 1));
    }
    readCounts(rule);

    // All lexical symbols come first, then all surface symbols. With 3 columns, tokens 1 to 3 fill
    // the lexical sides and tokens 4 to 6 the surface sides of the same columns.
    for (int iSide = 0; iSide < 2; ++iSide)
        for (MavikColumn& column : rule.pColumns) {
            const char* pszToken = token();
            if (pszToken == nullptr) failEnd("reading RULE");
            unsigned char eKind = classify(pszToken);
            if (eKind == 0) fail(iSide == 0 ? kMavikLexicalNotInAlphabet236 : kMavikSurfaceNotInAlphabet237, pszToken);
            (iSide == 0 ? column.pszLexical : column.pszSurface) = pszToken;
            (iSide == 0 ? column.eLexicalKind : column.eSurfaceKind) = eKind;
        }

    int iRule = static_cast<int>(language_m.pRules.size());
    for (std::size_t c = 0; c < rule.pColumns.size(); ++c) {
        const MavikColumn& column = rule.pColumns[c];
        bool bLexicalBoundary = column.eLexicalKind == SYMBOL_BOUNDARY;
        bool bSurfaceBoundary = column.eSurfaceKind == SYMBOL_BOUNDARY;
        // The boundary may stand opposite nothing but itself, and NULL opposite NULL is refused
        // because such a pair would stand for no symbol on either level.
        const MessageEntry* pError = bLexicalBoundary != bSurfaceBoundary ? &kMavikBoundaryPairedElse239
                                     : column.eLexicalKind == SYMBOL_NULL && column.eSurfaceKind == SYMBOL_NULL
                                         ? &kMavikTwoNulls243 : nullptr;
        if (pError) {
            show(*pError, uiLine_m - 1, iRule, static_cast<int>(c + 1), column.pszLexical.c_str(),
                 column.pszSurface.c_str());
            throw RulesFailure{};
        }
    }
    readStateRows(rule);
}

// The name was cut at the first separator by the tokenizer, so it has to be put together again
// from the first token and the rest of the line. What follows the closing delimiter is handed back
// for readCounts. Unlike in the ordinary form, an unclosed name is a failure.
void RulesReader::readAutomatonRule(const char* pszToken) {
    std::string first(pszToken);
    char cDelimiter = first[0];
    std::string name;
    std::size_t uiClose = first.find(cDelimiter, 1);
    if (uiClose != std::string::npos) {
        name = first.substr(1, uiClose - 1);
        // Anything glued after the closing delimiter is read as the next token.
        tokens_m.setRestOfLine(first.substr(uiClose + 1) + restOfLine());
    } else {
        std::string rest = restOfLine();
        std::size_t uiEnd = rest.find(cDelimiter);
        std::string joined = first.substr(1) + " " + (uiEnd == std::string::npos ? rest : rest.substr(0, uiEnd));
        if (uiEnd == std::string::npos) fail(kMavikNoClosingDelimiter230, joined.c_str());
        name = joined;
        tokens_m.setRestOfLine(rest.substr(uiEnd + 1));
    }
    language_m.pRules.emplace_back();
    MavikRule& rule = language_m.pRules.back();
    rule.pszName = std::move(name);
    readCounts(rule);
    // There are no column headers in this form, so the state rows follow the counts directly.
    readStateRows(rule);
}

void RulesReader::switchToTwolc() {
    // Replaces any boundary set earlier, as this form uses '#' throughout.
    language_m.cBoundary = '#';
    std::vector<std::string>& alphabet = language_m.ppszAlphabet;
    // "#" must not be found as a letter, since the lookups in readAlignment try the alphabet
    // first. Removing it moves the codes behind it down by one: ch, #, a had the codes 1, 2, 3,
    // and a now has 2. The index must be rebuilt for that reason.
    alphabet.erase(std::remove(alphabet.begin(), alphabet.end(), std::string("#")), alphabet.end());
    indexAlphabet(language_m);
    // Subset members are stored as codes, which the removal above may have shifted, and read()
    // refuses SUBSET from here on as well.
    if (!language_m.pSubsets.empty()) fail(kMavikTwolcSubsets250);
    language_m.bTwolc = true;
}

void RulesReader::readAlignment() {
    bAlignmentRead_m = true;
    // Each line of the table has one column number per rule, so the rules must all have been read
    // first.
    if (language_m.pRules.empty()) fail(kMavikNoRules252, "before ALIGNMENT");
    std::size_t uiRules = language_m.pRules.size();
    restOfLine();  // nothing after the keyword is part of the table
    std::vector<std::vector<std::uint16_t>> aColumns;  // per pair: column (1-based) of each rule
    bool bAnyLine = false;
    for (;;) {
        // Running out of lines is a failure in both cases; the message depends on whether the
        // table held anything. The regular way out is a line starting with END.
        if (!nextLine()) {
            if (!bAnyLine) fail(kMavikNoFeasiblePairs240);
            failEnd("reading ALIGNMENT");
        }
        const char* pszLexical = lineToken();
        if (pszLexical == nullptr) continue;  // a blank line
        bAnyLine = true;
        std::string lexical(pszLexical);
        if (lexical == "END") break;
        unsigned char cLexical = 0, cSurface = 0;
        bool bBoundary = false;
        if (unsigned uiCode = findAlphabetSymbol(language_m, lexical.c_str())) {
            cLexical = static_cast<unsigned char>(uiCode);
        } else if (isSingle(lexical.c_str(), language_m.cNull)) {
            cLexical = NULL_CODE;
        } else if (isSingle(lexical.c_str(), language_m.cBoundary)) {
            // The boundary pairs with itself unless a letter is written opposite.
            bBoundary = true;
            cLexical = cSurface = BOUNDARY_CODE;
        } else {
            fail(kMavikLexicalNotInAlphabet236, lexical.c_str());
        }
        const char* pszSurface = lineToken();
        if (pszSurface == nullptr) failEnd("reading RULE");
        std::string surface(pszSurface);
        if (unsigned uiCode = findAlphabetSymbol(language_m, surface.c_str())) {
            cSurface = static_cast<unsigned char>(uiCode);
        } else if (isSingle(surface.c_str(), language_m.cNull)) {
            // With the boundary on the lexical side the preset surface code stays. If 0 is the
            // NULL symbol, the line "# 0" thus means the boundary paired with itself, just like "#
            // #".
            if (!bBoundary) cSurface = NULL_CODE;
        } else if (isSingle(surface.c_str(), language_m.cBoundary)) {
            cSurface = BOUNDARY_CODE;
        } else {
            fail(kMavikSurfaceNotInAlphabet237, surface.c_str());
        }
        if (findFeasiblePair(language_m, cLexical, cSurface) >= 0)
            fail(kMavikPairRepeated254, lexical.c_str(), surface.c_str());
        std::vector<std::uint16_t> columns;
        // The numbers follow the order of the rules. With three rules, "a b 2 1 4" puts the pair
        // a:b in column 2 of the first rule, column 1 of the second and column 4 of the third.
        for (std::size_t r = 0; r < uiRules; ++r) {
            const char* pszColumn = lineToken();
            if (pszColumn == nullptr) fail(kMavikTooFewColumns255, lexical.c_str(), surface.c_str());
            unsigned long ulColumn = leadingNumber(pszColumn);
            if (ulColumn == 0 || ulColumn > language_m.pRules[r].uiColumns)
                fail(kMavikInvalidAlignColumn253, pszColumn, lexical.c_str(), surface.c_str());
            columns.push_back(static_cast<std::uint16_t>(ulColumn));
        }
        if (lineToken() != nullptr) fail(kMavikTooManyColumns256, lexical.c_str(), surface.c_str());
        // Nothing is stored until the whole line has passed its checks, so the pair vectors and
        // aColumns stay the same length and one index p serves for all three.
        language_m.pFeasibleLexical.push_back(cLexical);
        language_m.pFeasibleSurface.push_back(cSurface);
        aColumns.push_back(std::move(columns));
    }
    if (aColumns.empty()) fail(kMavikNoFeasiblePairs240);

    for (std::size_t r = 0; r < uiRules; ++r) {
        MavikRule& rule = language_m.pRules[r];
        for (std::size_t c = 0; c < rule.pColumns.size(); ++c) {
            MavikColumn& column = rule.pColumns[c];
            // Turns the table around, from the column of each pair to the pairs of each column. A
            // pair names one column per rule, so no overlaps can arise and the removal step of the
            // ordinary form is not needed.
            for (std::size_t p = 0; p < aColumns.size(); ++p)
                if (aColumns[p][r] == c + 1) {
                    column.pszLexicalCodes.push_back(static_cast<char>(language_m.pFeasibleLexical[p]));
                    column.pszSurfaceCodes.push_back(static_cast<char>(language_m.pFeasibleSurface[p]));
                }
            column.uiPairs = static_cast<std::uint16_t>(column.pszLexicalCodes.size());
            // A column that no pair uses is a failure. The check also guarantees that the first
            // code of each list, read just below, exists.
            if (column.uiPairs == 0)
                fail(kMavikColumnWithoutPairs257, static_cast<int>(r + 1), rule.pszName.c_str(), static_cast<int>(c + 1));
            auto kindOf = [](unsigned char cCode) {
                return cCode == NULL_CODE ? SYMBOL_NULL : cCode == BOUNDARY_CODE ? SYMBOL_BOUNDARY : SYMBOL_ALPHABETIC;
            };
            auto cLexical = static_cast<unsigned char>(column.pszLexicalCodes[0]);
            auto cSurface = static_cast<unsigned char>(column.pszSurfaceCodes[0]);
            if (column.uiPairs == 1) {
                column.pszLexical = symbolText(language_m, cLexical);
                column.pszSurface = symbolText(language_m, cSurface);
                column.eLexicalKind = kindOf(cLexical);
                column.eSurfaceKind = kindOf(cSurface);
            } else {
                // A column with several pairs has no header of its own, so it is labelled after
                // its first one, for example "(a:b)". It is marked as a subset although no subset
                // has that name; what it covers is defined by its code lists alone.
                column.pszLexical = "(" + symbolText(language_m, cLexical) + ":" + symbolText(language_m, cSurface) + ")";
                column.pszSurface = column.pszLexical;
                column.eLexicalKind = column.eSurfaceKind = SYMBOL_SUBSET;
            }
        }
    }
}

void RulesReader::finish() {
    // These carry no location.
    if (language_m.bTwolc && !bAlignmentRead_m) {
        showRulesMessage(language_m, kMavikNoFeasiblePairs240);
        throw RulesFailure{};
    }
    // ANY is missed in the ordinary form only. A missing NULL gives a message in both forms and
    // loading goes on, but without a boundary the load fails; the twolc form has set its own by
    // then.
    if (!language_m.bTwolc && language_m.cAny == 0) showRulesMessage(language_m, kMavikNoAny227);
    if (language_m.cNull == 0) showRulesMessage(language_m, kMavikNoNull228);
    if (language_m.cBoundary == 0) {
        showRulesMessage(language_m, kMavikNoBoundary229);
        throw RulesFailure{};
    }
    language_m.pSubsets.shrink_to_fit();
    language_m.pRules.shrink_to_fit();
    // In the twolc form the pairs and code lists already come from the alignment section.
    // computeFeasiblePairs would clear them, so just the lookup tables are built.
    if (language_m.bTwolc) indexPairColumns(language_m);
    else computeFeasiblePairs(language_m);
}

void RulesReader::read() {
    const char* pszToken = token();
    if (pszToken == nullptr) failEnd("nothing in file");
    while (pszToken != nullptr && std::strcmp(pszToken, "COMMENT") == 0) pszToken = readComment(true);
    if (pszToken == nullptr) failEnd("nothing in file");
    // The alphabet has to come first because every later construct checks its symbols against it.
    if (std::strcmp(pszToken, "ALPHABET") != 0) fail(kMavikExpectedAlphabet202);
    pszToken = readAlphabet();

    // Each construct leaves the token that follows it in pszToken.
    for (;;) {
        // A file that ends without END is accepted with a warning, and finish() still decides
        // whether it is complete.
        if (pszToken == nullptr) {
            show(kMavikUnexpectedEndWarning201, uiLine_m, "expected END");
            break;
        }
        std::string keyword(pszToken);
        if (keyword == "END") {
            // END closes the file unless AUTOMATA follows, in which case reading goes on in the
            // twolc form. Anything else after END is ignored.
            const char* pszNext = token();
            if (pszNext == nullptr || std::strcmp(pszNext, "AUTOMATA") != 0) break;
            switchToTwolc();
            pszToken = token();
        } else if (keyword == "NULL") {
            readSpecial(&MavikLanguage::cNull, 0);
            pszToken = token();
        } else if (keyword == "ANY") {
            readSpecial(&MavikLanguage::cAny, 1);
            pszToken = token();
        } else if (keyword == "BOUNDARY") {
            readSpecial(&MavikLanguage::cBoundary, 2);
            pszToken = token();
        } else if (keyword == "SUBSET") {
            if (language_m.bTwolc) fail(kMavikInvalidTwolcKeyword249, keyword.c_str());
            pszToken = readSubset();
        } else if (keyword == "RULE") {
            if (language_m.bTwolc) {
                const char* pszName = token();
                if (pszName == nullptr) failEnd("reading RULE");
                if (pszName[0] != '"') show(kMavikNoOpeningDelimiter251, uiLine_m);
                readAutomatonRule(pszName);
            } else {
                readOrdinaryRule();
            }
            // A token starting with a double quote opens an automaton rule by itself, so the
            // keyword RULE may be left out before it.
            pszToken = token();
        } else if (keyword[0] == '"') {
            readAutomatonRule(keyword.c_str());
            pszToken = token();
        } else if (keyword == "COMMENT") {
            pszToken = readComment(false);
        } else if (keyword == "ALIGNMENT") {
            // The section has its own END, which has been read by now, so it also closes the file.
            readAlignment();
            break;
        } else {
            fail(kMavikInvalidKeyword226, keyword.c_str());
        }
    }
    finish();
}

}  // namespace

int loadMavikRules(const char* pszFileName, MavikLanguage& language) {
    // The old rules go first, so they are lost even when the new file cannot be opened.
    freeMavikRules(language);
    // Set before the reader is built, because its tokenizer takes the comment character from the
    // language and a previous file may have changed it.
    language.cComment = ';';
    language.sWordGrammar.cComment = ';';
    FILE* pFile = std::fopen(pszFileName, "r");
    if (pFile == nullptr) {
        showMessage(kMavikRulesNotOpened200, language.bQuiet, language.bShowWarnings, language.pLogFile,
                    nullptr, 0, pszFileName);
        return -1;
    }
    RulesReader reader(language, pszFileName, pFile);
    bool bLoaded = true;
    try {
        reader.read();
    } catch (const RulesFailure&) {
        bLoaded = false;
    }
    // Placed after the handler so that a successful load and a RulesFailure both pass through it.
    std::fclose(pFile);
    if (!bLoaded) {
        freeMavikRules(language);
        return -1;
    }
    // Set last, so that bRulesLoaded is true just for rules that were read and indexed to the end.
    // After a failure the language holds no rules at all rather than part of them.
    language.pszRulesFile = pszFileName;
    language.bRulesLoaded = true;
    return 0;
}

}  // namespace trelvo
