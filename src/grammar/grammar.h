// The loaded grammar: compiled simple rules with their feature structures,
// the named definitions, the parameters and the lookup tables.  A grammar
// file is read, compiled and installed by loadGrammarFile; a load that counted
// any error installs nothing (everything it built lives in the grammar's own
// garbage generation, which is collected again).
#pragma once

#include <cstdio>
#include <vector>

#include "support/settings.h"

namespace trelvo {

struct TrelFeature;
struct StringList;
struct TrelDefinition;
struct TrelHashList;
struct TrelPriorityUnion;
struct TrelConstraint;

inline constexpr int TREL_HASH_SIZE = 20;
// Room for the left side and 19 constituents.
inline constexpr int TREL_MAX_CATEGORIES = 20;

// One constituent of a compiled rule (pooled in the grammar's generation).
struct TrelNonterminal {
    const char* pszSymbol;      // label in the rule's feature structure (interned)
    const char* pszLeftSymbol;  // the rule's left side as written (interned)
    TrelNonterminal* pNext;
};

// One simple rule with one feature structure (pooled in the grammar's
// generation).  Top labels of pFeature are the constituents' labels, the left
// symbol and "0" (the left side's own structure).
struct TrelRule {
    const char* pszLeftSymbol;        // as written, e.g. "S" or "NP_1" (interned)
    TrelNonterminal* pConstituents;   // right side in order; null for an empty rule
    TrelFeature* pFeature;
    const char* pszName;              // from "Rule {name}", or null (pooled text)
    int iLine;                        // line at which the statement ended
    int iConstituentCount;
    // [0] left category, [1..] constituent categories: each written symbol cut
    // at its first '_' (pooled texts).  A rule has at most 19 constituents: a
    // longer one is reported (warning 510) and left out of the grammar.
    const char* apszCategories[TREL_MAX_CATEGORIES];
    TrelPriorityUnion* pPriorityUnions;    // shared by the rules of one statement
    TrelConstraint* pLogicalConstraints;   // shared likewise
};

// Rule list cell (pooled).  Also the value lists of the left-corner table.
struct TrelRuleList {
    TrelRule* pRule;
    TrelRuleList* pNext;
};

// One loaded grammar (ordinary allocation, owned by the settings record that
// it is installed in; freed only by freeGrammar).
struct TrelGrammar {
    TrelDefinition* pDefinitions = nullptr;  // newest first
    TrelRuleList* pRules = nullptr;          // newest rule first
    TrelHashList* aLeftCorners[TREL_HASH_SIZE] = {};
    TrelHashList* aFirsts[TREL_HASH_SIZE] = {};
    TrelHashList* aFirstInverses[TREL_HASH_SIZE] = {};
    const char* pszStartSymbol = nullptr;     // interned
    const char* pszCategoryFeature = nullptr; // interned, "cat" by default
    const char* pszLexicalFeature = nullptr;  // interned, "lex" by default
    const char* pszGlossFeature = nullptr;    // interned, "gloss" by default
    // Restrictor paths (each a feature path of interned labels); kept only.
    std::vector<StringList*> apRestrictor;
    // Display order of labels (interned labels in pszString; pooled cells).
    StringList* pAttributeOrder = nullptr;
    // Every priority-union and logical-constraint list built for the rules,
    // recorded only so that they are freed with the grammar.
    std::vector<TrelPriorityUnion*> apPriorityUnions;
    std::vector<TrelConstraint*> apLogicalConstraints;
    // Garbage generation holding every pooled node of this grammar.
    int iGeneration = 0;
};

// Number of grammars loaded and not yet freed.
extern unsigned uiGrammarsLoaded_g;

// Reads, compiles and installs the grammar in pSettings->pGrammar, with a
// copy of the file name in pSettings->pszGrammarFile.  Returns 1 on success,
// 0 on failure (nothing installed).  Any earlier grammar must be freed first.
// Messages use the settings' quiet flag, show-warnings flag and log file,
// with the file name and the current line.
int loadGrammarFile(const char* pszFileName, TrelSettings* pSettings);

// Frees the installed grammar (if any) and the remembered file name, and
// collects the grammar's generation.
void freeGrammar(TrelSettings* pSettings);

// Debugging dumps on the standard output (levels above 3).
void dumpTrelDefinitions(const TrelGrammar* pGrammar, const TrelSettings* pSettings, FILE* pOut);
void dumpTrelRules(const TrelGrammar* pGrammar, const TrelSettings* pSettings, FILE* pOut);

// Finds a definition of any kind by exact name.
TrelDefinition* findTrelDefinition(const TrelGrammar* pGrammar, const char* pszName);

}  // namespace trelvo
