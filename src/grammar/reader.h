// The grammar file reader: the state of one load and the statement readers.
// Internal to the grammar layer; other layers use grammar.h.
//
// A GrammarReader lives for exactly one loadGrammarFile call.  Everything it
// builds is pooled in the grammar's garbage generation (or owned by the
// TrelGrammar under construction), so a failed load is undone by deleting the
// grammar record and collecting the generation.
#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "grammar/grammar.h"
#include "grammar/token.h"
#include "support/message.h"

namespace trelvo {

struct TrelFeature;
struct TrelFeatureDisjunction;
struct TrelLogicalExpression;
struct TrelPriorityUnion;
struct TrelConstraint;
struct TrelDefinition;
struct TrelLogicalOperand;

// Result of one path equation.
struct PathEquation {
    TrelFeature* pStructure = nullptr;              // fresh structure (null on EOF error)
    std::vector<const char*> apszPath;               // labels of the first path (interned)
    int iOperator = '=';                             // '=', PRIORITY_UNION_TOKEN or LOGICAL_CONSTRAINT_TOKEN
    TrelFeatureDisjunction* pPending = nullptr;      // alternatives of embedded disjunctions
};

// One simple rule while a Rule statement is read: its constituent symbols
// (interned, after renaming) and its alternatives per disjunction level.
inline constexpr int TREL_MAX_DISJUNCTION_LEVEL = 8;
struct SimpleRule {
    std::vector<const char*> apszSymbols;
    // Level k: alternatives, index 0 the head.  Entries [0, aiMark[k]) belong
    // to the disjunct being read; the rest are set aside.
    std::vector<TrelFeature*> aapAlternatives[TREL_MAX_DISJUNCTION_LEVEL + 1];
    std::size_t aiMark[TREL_MAX_DISJUNCTION_LEVEL + 1] = {};
};

// Bounds of one Rule statement's right side: the simple rules its optional
// and alternative constituents expand to (twelve optional constituents make
// 4,096), and how deeply those may nest.
inline constexpr std::size_t uiMaxSimpleRules_g = 10000;
inline constexpr int iMaxFormulaNesting_g = 1000;

// One item of a rule's right side: a symbol, or a marker ( ) { } /.
struct FormulaItem {
    char cMarker;            // 0 for a symbol
    const char* pszSymbol;   // interned, for a symbol
};

class GrammarReader {
public:
    GrammarReader(FILE* pFile, const char* pszFileName, TrelSettings* pSettings);

    // The statement loop; returns the grammar (nullptr when any error was
    // counted).  Does not touch the generation.
    std::unique_ptr<TrelGrammar> readGrammar();

    unsigned errorCount() const;
    unsigned lineNumber() const { return tokens_m.getLineNumber(); }
    // Left-side category of the first rule compiled, or null.
    const char* firstRuleCategory() const;

    // ---- messages ---------------------------------------------------------
    void report(const MessageEntry& entry, ...);
    void countError() { ++uiErrorCount_m; }

    // ---- tokens -------------------------------------------------------------
    int get() { return tokens_m.getToken(szToken_m, sizeof szToken_m); }
    int peek() { return tokens_m.peekToken(szPeek_m, sizeof szPeek_m); }
    const char* token() const { return szToken_m; }
    const char* peeked() const { return szPeek_m; }
    // The token after the peeked one (without consuming either).
    int peekSecond(std::string& sText);
    // Skips tokens up to (not including) the next keyword or end of file.
    void skipToKeyword();
    // Takes the next token of a statement that runs to a '.', a keyword or
    // the end of the file; false at its end (the '.' consumed, a keyword or
    // the end left for the statement loop).
    bool nextStatementToken(int* piCode);
    // Skips tokens up to the next '.' (consumed), keyword or end of file.
    void skipStatement();
    // Skips tokens through the next token with code iCode; false when the
    // file ends first.  Whoever skips to a closing bracket reports that end:
    // whatever the skip passed over is lost.
    bool skipThrough(int iCode);

    // ---- statements ---------------------------------------------------------
    int readRuleStatement();
    int readLetStatement();
    int readDefineStatement();
    int readConstraintStatement();
    int readParameterStatement();

    // ---- feature notation (path.cpp) -----------------------------------------
    // After '<': reads labels to '>' building them from pRoot.  Returns the end
    // node, or null after error 537.
    TrelFeature* readPath(TrelFeature* pRoot, std::vector<const char*>& apszLabels);
    // After '<': only the labels up to '>'; false after error 537.
    bool readPathLabels(std::vector<const char*>& apszLabels);
    // After '<': the whole equation.
    PathEquation readPathEquation(bool bInRule);
    // After '[': a structure with a fresh root and reference slots.
    TrelFeature* readBracketedFeature();
    // After '{': the alternatives, in reverse order of writing; null when none.
    TrelFeatureDisjunction* readDisjunction(bool* pbFailed);
    // Pending alternatives collected by embedded disjunctions; taking them
    // empties the store.
    TrelFeatureDisjunction* takePending();

    // ---- constraints (constraint.cpp) --------------------------------------
    int readRuleConstraints(std::vector<SimpleRule>& aRules, const char* pszLeftSymbol,
                            TrelPriorityUnion** ppUnions, TrelConstraint** ppConstraints);
    TrelLogicalExpression* readLogicalExpression();

    // ---- shared state ---------------------------------------------------------
    TrelGrammar* grammar() { return pGrammar_m.get(); }
    TrelSettings* settings() { return pSettings_m; }
    const char* categoryFeature();
    bool eofErrorSeen() const { return bEofError_m; }
    // A file that ends inside a construct: the message, and the load fails.
    void reportEndOfFile(const MessageEntry& entry) {
        report(entry);
        bEofError_m = true;
    }

private:
    TrelFeature* readBracketLevel(TrelFeature* pNode);
    // After a '[' nested too deeply: skips through its matching ']'; false
    // at end of file.
    bool skipBracketGroup();
    TrelFeature* readLabelValue(const char* pszLabel, TrelFeature* pNode, bool* pbAbort);
    void addPending(TrelFeatureDisjunction* pAlternatives, const char* pszFirstLabel);
    TrelFeature* resolveTag(const char* pszTag, int* piSlot);
    void addLabel(TrelFeature* pNode, const char* pszLabel, TrelFeature* pValue);

    bool readOperand(TrelLogicalOperand* pOperand, bool* pbNegated, bool* pbParenthesised);
    bool readPriorityUnion(const std::vector<const char*>& apszPath, TrelPriorityUnion** ppUnions);
    void readLogicalConstraint(const std::vector<const char*>& apszPath, TrelConstraint** ppConstraints);
    int applyConstraintStructure(std::vector<SimpleRule>& aRules, int iLevel, TrelFeature* pStructure,
                                 TrelFeatureDisjunction* pPending, const char* pszLeftSymbol);

    bool expand_psrs(std::vector<FormulaItem>& aFormula, const char* pszLeftSymbol,
                       std::vector<SimpleRule>& aRules);
    void renameRepeated(SimpleRule& rule, const char* pszLeftSymbol);
    void newRule(const SimpleRule& rule, TrelFeature* pFeature, const char* pszLeftSymbol,
                 const char* pszName, TrelPriorityUnion* pUnions, TrelConstraint* pConstraints);
    // Let, Define and Constraint statements: after the keyword, the name and
    // the kind's joining word ("be", "as", "is"); false after error 502.
    bool readDefinitionHead(int eKind, std::string* psName);
    // Reports 539 and returns false when the name is taken by any definition.
    bool checkDefinable(int eKind, const char* pszName);
    // A new definition of that kind, at the front of the grammar's list.
    TrelDefinition* addDefinition(int eKind, const std::string& sName);

    GrammarTokenReader tokens_m;
    const char* pszFileName_m;
    TrelSettings* pSettings_m;
    std::unique_ptr<TrelGrammar> pGrammar_m;
    unsigned uiErrorCount_m = 0;
    bool bEofError_m = false;
    char szToken_m[TREL_TOKEN_BUFFER_SIZE] = {};
    char szPeek_m[TREL_TOKEN_BUFFER_SIZE] = {};
    const char* pszFirstRuleCategory_m = nullptr;

    // Bracketed-structure state: the outermost root, the $N slots, the label
    // path from the root, and the pending alternatives.
    TrelFeature* pRoot_m = nullptr;
    TrelFeature* apSlots_m[100] = {};
    std::vector<const char*> apszCurrentPath_m;
    TrelFeatureDisjunction* pPending_m = nullptr;
    int iBracketDepth_m = 0;  // '[' levels being read, over all nested structures
    int iLogicalDepth_m = 0;  // '(' levels of the logical expression being read
};

// An address as the debugging dumps show it.  Transcript tests compare output
// byte for byte, so under the test runner (TRELVO_TRANSCRIPT set) every
// (randomised) address is shown as 0.
unsigned long debugIdentity(const void* p);

// A structure in a debugging dump or trace: in the settings' form (flat or
// full), never trimmed, then a newline.
void dumpFeature(TrelFeature* pFeature, FILE* pOut, int iMargin, const TrelSettings& settings);

// Helpers shared by the reader's files.
const char* categoryOfSymbol(const char* pszSymbol);   // interned text up to the first '_'
TrelFeature* buildPathChain(const std::vector<const char*>& apszLabels, TrelFeature* pEnd);
StringList* makeFeaturePath(const std::vector<const char*>& apszLabels);
TrelFeatureDisjunction* wrapEach(TrelFeatureDisjunction* pAlternatives, const std::vector<const char*>& apszPath);
struct TrelLexicalMapping;
void printLexicalMapping(const TrelLexicalMapping* pMapping, FILE* pOut);

}  // namespace trelvo
