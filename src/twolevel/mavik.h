// The two-level component (Mavik): the rules compiled into automata, the
// morpheme lexicon, and the word grammar with its own settings record, all
// in one MavikLanguage record.  The shell owns the one record of the run.
//
// Symbols are one-byte codes: 1..n the members of the sorted alphabet,
// NULL_CODE, BOUNDARY_CODE and ANY_CODE the special symbols, 0 the end of a
// code string.  Code strings are kept in std::string (the codes never
// include 0), so lexical forms and subset members are plain byte strings.
#pragma once

#include <cstdint>
#include <cstdio>
#include <deque>
#include <string>
#include <vector>

#include "support/settings.h"

namespace trelvo {

// ---------------------------------------------------------------------------
// Symbols
// ---------------------------------------------------------------------------

inline constexpr unsigned char NULL_CODE = 253;
inline constexpr unsigned char BOUNDARY_CODE = 254;
inline constexpr unsigned char ANY_CODE = 255;
inline constexpr unsigned uiMaxAlphabetSize_g = 252;

// Kinds of the symbols written in a column header (bit values).
enum MavikSymbolKind : unsigned char {
    SYMBOL_ALPHABETIC = 1,
    SYMBOL_SUBSET = 2,
    SYMBOL_NULL = 4,
    SYMBOL_ANY = 8,
    SYMBOL_BOUNDARY = 16,
};
// Kinds naming one symbol, and kinds naming a class of them.
inline constexpr unsigned char SYMBOL_CONCRETE = SYMBOL_ALPHABETIC | SYMBOL_NULL | SYMBOL_BOUNDARY;
inline constexpr unsigned char SYMBOL_CLASS = SYMBOL_SUBSET | SYMBOL_ANY;

// Continuation of an entry after which the word may end.  Indexes are kept
// in 32 bits, so no count of alternations, sublexicons or features wraps.
inline constexpr std::uint32_t BOUNDARY_CONTINUATION = 0xFFFFFFFFu;

// Bounds of the rules file (see docs/limits.md).
inline constexpr unsigned uiMaxRuleStates_g = 65535;   // states of one rule
inline constexpr unsigned uiMaxRuleColumns_g = 65535;  // columns of one rule
inline constexpr std::size_t uiMaxSubsetName_g = 255;  // longer names are cut

// ---------------------------------------------------------------------------
// Rules
// ---------------------------------------------------------------------------

struct MavikSubset {
    std::string pszName;     // at most 255 characters
    std::string pszMembers;  // code string; may hold NULL_CODE
};

struct MavikColumn {
    std::string pszLexical;            // header text, lexical side
    unsigned char eLexicalKind = 0;    // MavikSymbolKind; 0 for a column without header
    std::string pszSurface;
    unsigned char eSurfaceKind = 0;
    // The pairs the column covers: pair i is (pszLexicalCodes[i], pszSurfaceCodes[i]).
    std::string pszLexicalCodes;
    std::string pszSurfaceCodes;
    std::uint16_t uiPairs = 0;         // pairs covered before overlap removal
};

struct MavikRule {
    std::string pszName;
    std::uint16_t uiStates = 0;
    std::uint16_t uiColumns = 0;
    std::vector<MavikColumn> pColumns;
    std::vector<bool> pbFinal;                // one per state, [0] is state 1
    // The state table row by row: the next state for state s (1-based) in
    // column c (0-based) is puiNext[(s - 1) * uiColumns + c]; 0 blocks.  It is
    // filled as the rows are read, so a rule that declares more states than
    // it gives never holds more than what was read.
    std::vector<std::uint16_t> puiNext;
    // For each feasible pair (by its index), the first column covering it,
    // or -1: the column search of the recognizer done at load time.
    std::vector<std::int32_t> aiPairColumn;

    std::uint16_t nextState(unsigned uiState, unsigned uiColumn) const {
        return puiNext[(static_cast<std::size_t>(uiState) - 1) * uiColumns + uiColumn];
    }
};

// ---------------------------------------------------------------------------
// Lexicon
// ---------------------------------------------------------------------------

struct MavikAlternation {
    std::string pszName;
    std::vector<std::int32_t> piLexicons;  // sublexicon indexes in written order
};

struct MavikEntry;

// One node of a sublexicon's letter trie over code strings.  Node 0 is the
// root (the empty prefix); children keep the order in which their codes
// were first inserted, and the entries at a node keep file order.  The
// nodes of one trie lie in one array, so the recognizer's step from one
// code to the next reads neighbouring memory.
struct MavikTrieNode {
    std::uint32_t uiFirstChild = 0;   // 0: no child (the root is nobody's child)
    std::uint32_t uiNextSibling = 0;  // 0: last child
    std::uint32_t uiLastChild = 0;    // where the next new child is appended
    std::uint32_t uiChildCount = 0;
    std::uint32_t uiDense = 0;        // 1 + the node's row in aDenseChildren, or 0
    unsigned char cCode = 0;          // the code leading here; 0 in the root
    MavikEntry* pEntries = nullptr;   // entries whose whole form ends here
    MavikEntry* pLastEntry = nullptr;
};

struct MavikSublexicon {
    std::string pszName;
    std::vector<MavikTrieNode> aNodes;  // empty while it has no entries
    // Rows of 256 children by code for the nodes with many children (the
    // roots and the nodes just below): those are asked at every step.
    std::vector<std::uint32_t> aDenseChildren;

    bool hasEntries() const { return !aNodes.empty(); }
    // The child of node uiNode reached by the code, or 0.
    std::uint32_t child(std::uint32_t uiNode, unsigned char cCode) const {
        const MavikTrieNode& node = aNodes[uiNode];
        if (node.uiDense != 0) return aDenseChildren[(node.uiDense - 1u) * 256u + cCode];
        for (std::uint32_t c = node.uiFirstChild; c != 0; c = aNodes[c].uiNextSibling)
            if (aNodes[c].cCode == cCode) return c;
        return 0;
    }
    // Makes the rows of aDenseChildren (after the last entry was added).
    void indexChildren();
};

struct MavikEntry {
    MavikEntry* pNext = nullptr;          // next entry ending at the same trie node
    std::string pszForm;                  // lexical form as written
    std::uint32_t uiContinuation = 0;     // alternation index or BOUNDARY_CONTINUATION
    std::string pszGloss;
    std::vector<std::uint32_t> puiFeatures;  // feature numbers (1-based), each once
};

// ---------------------------------------------------------------------------
// The component's record
// ---------------------------------------------------------------------------

struct MavikLanguage {
    // Message settings, kept equal to the shell's.
    bool bQuiet = false;
    bool bShowWarnings = true;
    FILE* pLogFile = nullptr;             // not owned
    char cComment = ';';                  // comment character of the rules and lexicon files

    // ---- rules ----------------------------------------------------------
    std::vector<std::string> ppszAlphabet;  // sorted: longest first, then by byte
    // For each first byte, the codes of the members beginning with it, in
    // alphabet order: the prefix match looks at these only.
    std::vector<unsigned char> aMembersByFirstByte[256];
    char cNull = 0, cAny = 0, cBoundary = 0;  // 0: not declared
    bool bTwolc = false;
    std::vector<MavikSubset> pSubsets;
    std::vector<MavikRule> pRules;
    // Feasible pairs in the order found: lexical code, surface code.
    std::vector<unsigned char> pFeasibleLexical;
    std::vector<unsigned char> pFeasibleSurface;
    // The feasible pairs by surface code, and those whose surface is
    // NULL_CODE, each in feasible-pair order: the recognizer's moves.
    std::vector<std::uint16_t> aPairsBySurface[256];
    std::vector<std::uint16_t> aDeletionPairs;
    bool bBoundaryLexical = false;        // some feasible pair has the boundary as lexical side
    std::string pszRulesFile;             // empty while no rules are loaded
    bool bRulesLoaded = false;

    // ---- lexicon --------------------------------------------------------
    std::vector<MavikAlternation> pAlternations;
    std::vector<MavikSublexicon> pLexicons;
    MavikSublexicon* pInitialLexicon = nullptr;  // set by a successful load
    std::vector<std::string> ppszFeatures;
    std::string pszLexiconFile;           // empty while no lexicon is loaded
    std::deque<MavikEntry> entries;       // owns every MavikEntry (stable addresses)

    // ---- word grammar ---------------------------------------------------
    TrelSettings sWordGrammar = initialWordGrammarSettings();
    std::string pszGrammarFile;           // empty while no word grammar is loaded
    bool bUseWordGrammar = false;         // LOAD MAVIK GRAMMAR succeeded

    MavikLanguage() = default;
    ~MavikLanguage();
    MavikLanguage(const MavikLanguage&) = delete;
    MavikLanguage& operator=(const MavikLanguage&) = delete;

    std::size_t uiFeasiblePairCount() const { return pFeasibleLexical.size(); }
    std::size_t uiAlphabetSize() const { return ppszAlphabet.size(); }

    static TrelSettings initialWordGrammarSettings();
};

// ---------------------------------------------------------------------------
// Rules file
// ---------------------------------------------------------------------------

// Erases the rules part and reads the rules file.  0 on success (the file
// name is kept and bTwolc set), -1 on failure (no rules are loaded).  The
// comment characters of the record and of the word grammar are reset to ';'.
int loadMavikRules(const char* pszFileName, MavikLanguage& language);
void freeMavikRules(MavikLanguage& language);

// Code 1..n of the member equal to the text, or 0.
unsigned findAlphabetSymbol(const MavikLanguage& language, const char* pszText);
// Code of the first (longest) member that begins the text, or 0; its length in *puiLength.
unsigned matchAlphabetPrefix(const MavikLanguage& language, const char* pszText,
                             std::size_t* puiLength = nullptr);
// NULL, BOUNDARY, ANY (one-character texts, checked in that order), else the member.
unsigned symbolCode(const MavikLanguage& language, const char* pszText);
// The member of a code, the special character, or "????".
std::string symbolText(const MavikLanguage& language, unsigned uiCode);
// Rebuilds aMembersByFirstByte after the alphabet changed.
void indexAlphabet(MavikLanguage& language);
// Builds the feasible pairs and every column's pair lists (ordinary form).
void computeFeasiblePairs(MavikLanguage& language);
// Index of the feasible pair, or -1.
int findFeasiblePair(const MavikLanguage& language, unsigned char cLexical, unsigned char cSurface);

// ---------------------------------------------------------------------------
// Lexicon file
// ---------------------------------------------------------------------------

// Erases the lexicon part and reads the main file with its entry files.
// 0 on success, -1 on failure (no lexicon is loaded).
int loadMavikLexicon(const char* pszFileName, MavikLanguage& language);
void freeMavikLexicon(MavikLanguage& language);

const MavikAlternation* findAlternation(const MavikLanguage& language, const char* pszName);
// Index of the sublexicon, or -1.
int findSublexicon(const MavikLanguage& language, const char* pszName);
// Index of the sublexicon, appended when missing.
int addSublexicon(MavikLanguage& language, const char* pszName);
// Number of the feature (1-based), or 0.
unsigned findFeature(const MavikLanguage& language, const char* pszName);

// The form as a code string: longest alphabet member at each position, the
// NULL character as NULL_CODE.  False (and *puiBad the offending position)
// at a character that is neither.
bool formToCodes(const MavikLanguage& language, const char* pszForm, std::string& codes,
                 std::size_t* puiBad = nullptr);

// The component is ready to analyse: rules and an INITIAL lexicon loaded.
inline bool isMavikLexiconLoaded(const MavikLanguage& language) {
    return language.pInitialLexicon != nullptr;
}

}  // namespace trelvo
