// Rule statements: the right side with optional and alternative
// constituents is expanded into simple rules, repeated symbols are renamed,
// the constraints are applied, and one TrelRule is made per alternative.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

#include "feature/display.h"
#include "feature/feature.h"
#include "support/memory.h"
#include "feature/pool.h"
#include "feature/symbol.h"
#include "feature/unify.h"
#include "grammar/constraint.h"
#include "grammar/grammar_messages.h"
#include "grammar/reader.h"
#include "grammar/tables.h"

namespace trelvo {

namespace {

using SymbolSequence = std::vector<const char*>;
using SequenceList = std::vector<SymbolSequence>;

// Symbols come back as their own interned text, while markers are written into the caller's
// buffer. That buffer needs at least two characters and is overwritten by the next marker.
const char* itemText(const FormulaItem& item, char* pszBuffer) {
    if (item.cMarker == 0) return item.pszSymbol;
    pszBuffer[0] = item.cMarker;
    pszBuffer[1] = '\0';
    return pszBuffer;
}

void printFormula(const std::vector<FormulaItem>& aFormula) {
    char sz[2];
    for (const FormulaItem& item : aFormula) std::printf("  %s", itemText(item, sz));
    std::printf("\n");
}

// Cross product of P with the alternatives Q: walking each alternative of Q
// and, within it, each sequence of P, every new sequence is pushed at the
// head, so the result is in reverse order of that walk.
SequenceList crossProduct(const SequenceList& aP, const SequenceList& aQ) {
    // With P = {empty, a} and Q = {b, c} the walk makes b, a b, c, a c, and the result is a c, c,
    // a b, b. An empty P or Q gives an empty result.
    SequenceList aResult;
    for (const SymbolSequence& q : aQ) {
        for (const SymbolSequence& p : aP) {
            SymbolSequence s = p;
            s.insert(s.end(), q.begin(), q.end());
            aResult.push_back(std::move(s));
        }
    }
    return SequenceList(aResult.rbegin(), aResult.rend());
}

// Expands items from i up to (not including) one of the closing markers.
SequenceList expandSequence(const std::vector<FormulaItem>& aItems, std::size_t& i, const char* pszClosers) {
    // The list starts with one empty sequence, not empty: symbols are appended to existing
    // sequences and crossProduct multiplies by them, so an empty list would stay empty. An empty
    // group or alternative therefore expands to one empty sequence.
    SequenceList aList(1);
    while (i < aItems.size()) {
        const FormulaItem& item = aItems[i];
        // The test for 0 must come first, because strchr would match a symbol's 0 against the
        // string's terminator. The index is left on the closer, and the caller steps over it.
        if (item.cMarker != 0 && std::strchr(pszClosers, item.cMarker) != nullptr) return aList;
        if (item.cMarker == 0) {
            for (SymbolSequence& s : aList) s.push_back(item.pszSymbol);
            ++i;
        } else if (item.cMarker == '(') {
            ++i;
            SequenceList aInner = expandSequence(aItems, i, ")");
            ++i;
            // The sequences without the optional part stay in front and those with it follow. For
            // a (b) the list {a} becomes {a, a b}.
            SequenceList aWith = crossProduct(aList, aInner);
            aList.insert(aList.end(), aWith.begin(), aWith.end());
        } else if (item.cMarker == '{') {
            ++i;
            SequenceList aAlternatives;
            for (;;) {
                // The inner call stops at '/' or '}'. A '/' starts another alternative, while '}'
                // ends the group; nested groups have consumed their own markers by then.
                SequenceList aOne = expandSequence(aItems, i, "/}");
                aAlternatives.insert(aAlternatives.end(), aOne.begin(), aOne.end());
                if (i >= aItems.size()) break;
                char cEnd = aItems[i].cMarker;
                ++i;
                if (cEnd != '/') break;
            }
            // The cross product reverses the order, so a {b / c} yields a c before a b. The order
            // in which rules are made follows from this.
            aList = crossProduct(aList, aAlternatives);
        } else {
            ++i;  // unbalanced input was rejected before
        }
    }
    return aList;
}

// How many simple rules the items expand to (as expandSequence would make
// them), counted without making them and without recursion; the count stops
// growing past uiCap.
std::size_t countExpansion(const std::vector<FormulaItem>& aItems, std::size_t uiCap) {
    // Dividing first keeps the product from overflowing, and the test on b avoids dividing by
    // zero. With a cap of 10,000, times(5000, 3) compares 5000 with 3333 and returns 10,001, a
    // value that simply means too many.
    auto times = [uiCap](std::size_t a, std::size_t b) { return (b != 0 && a > uiCap / b) ? uiCap + 1 : a * b; };
    auto plus = [uiCap](std::size_t a, std::size_t b) { return a + b > uiCap ? uiCap + 1 : a + b; };
    // Per open group: the product of the sequence being read, and the sum of
    // the alternatives finished in it.
    struct Group {
        std::size_t uiProduct = 1;
        std::size_t uiSum = 0;
    };
    std::vector<Group> aGroups(1);
    for (const FormulaItem& item : aItems) {
        if (item.cMarker == '(' || item.cMarker == '{') {
            aGroups.emplace_back();
        } else if (item.cMarker == '/') {
            // A '/' ends one alternative: its product moves into the sum, and the product restarts
            // at 1 for the next alternative.
            Group& group = aGroups.back();
            group.uiSum = plus(group.uiSum, group.uiProduct);
            group.uiProduct = 1;
        } else if ((item.cMarker == ')' || item.cMarker == '}') && aGroups.size() > 1) {
            // The last alternative has no '/' after it, so its product is added here. For ( { b /
            // c } ) the braces give 1 + 1 = 2 and the parentheses 2 + 1 = 3, which multiplies the
            // product of the enclosing group.
            Group inner = aGroups.back();
            aGroups.pop_back();
            std::size_t uiInner = plus(inner.uiSum, inner.uiProduct);
            // An optional part also stands for nothing.
            if (item.cMarker == ')') uiInner = plus(uiInner, 1);
            aGroups.back().uiProduct = times(aGroups.back().uiProduct, uiInner);
        }
    }
    return plus(aGroups.front().uiSum, aGroups.front().uiProduct);
}

// Index 0 gives A, 25 gives Z, 26 gives A1 and 52 gives A2, so no two indexes share a suffix.
std::string suffixLetters(unsigned uiIndex) {
    std::string s(1, static_cast<char>('A' + uiIndex % 26));
    if (uiIndex >= 26) s += std::to_string(uiIndex / 26);
    return s;
}

}  // namespace

// The result is interned so that callers can compare categories by pointer, as newRule does. NP_1
// gives NP, and so does NP_1_A, because only the first underscore counts.
const char* categoryOfSymbol(const char* pszSymbol) {
    const char* pszUnderscore = std::strchr(pszSymbol, '_');
    if (pszUnderscore == nullptr) return internSymbol(pszSymbol);
    return internSymbol(std::string(pszSymbol, pszUnderscore).c_str());
}

// Works in a fixed order: check the brackets, wrap the optional parts, count, then expand. The
// later steps rely on balanced input. The formula must arrive inside the outer braces that
// readRuleStatement adds. On false an error has been reported and nothing has been added to
// aRules.
bool GrammarReader::expand_psrs(std::vector<FormulaItem>& aFormula, const char* pszLeftSymbol,
                                  std::vector<SimpleRule>& aRules) {
    bool bDebug = pSettings_m->iDebugLevel > 4;
    if (bDebug) {
        std::printf("debug (before compile):\n");
        printFormula(aFormula);
    }
    // Brackets must balance and nest.
    std::vector<char> acOpen;
    for (const FormulaItem& item : aFormula) {
        char c = item.cMarker;
        if (c == '(' || c == '{') acOpen.push_back(c);
        // The expansion recurses once per level.
        if (acOpen.size() > static_cast<std::size_t>(iMaxFormulaNesting_g)) {
            // The outer brace added by readRuleStatement counts as one of these levels.
            report(kFormulaNestedTooDeep548, pszLeftSymbol, iMaxFormulaNesting_g);
            return false;
        }
        if (c == ')' || c == '}') {
            char cWant = c == ')' ? '(' : '{';
            if (acOpen.empty() || acOpen.back() != cWant) {
                // A closer that matches an outer opener leaves the inner one unmatched.
                bool bOuter = std::find(acOpen.begin(), acOpen.end(), cWant) != acOpen.end();
                // Names the bracket that lacks a partner. In { ( } the closing brace matches an
                // outer opener, so '(' is reported; in { ) } no '(' is open, so ')' itself is
                // reported.
                char sz[2] = {bOuter ? acOpen.back() : c, '\0'};
                report(kUnmatchedInFormula518, sz);
                printFormula(aFormula);
                return false;
            }
            acOpen.pop_back();
        }
    }
    // Reached when a '{' in the rule was left open: the added closing brace pairs with it, and the
    // added opening brace remains on the stack.
    if (!acOpen.empty()) {
        char sz[2] = {acOpen.back(), '\0'};
        report(kUnmatchedInFormula518, sz);
        printFormula(aFormula);
        return false;
    }
    // An optional part may hold alternatives: ( ... ) becomes ( { ... } ).
    std::vector<FormulaItem> aItems;
    // The '(' branch of expandSequence stops only at ')', so a bare '/' inside it would be skipped
    // and ( b / c ) would read as b c. The added braces send it through the branch that separates
    // alternatives.
    for (const FormulaItem& item : aFormula) {
        if (item.cMarker == ')') aItems.push_back(FormulaItem{'}', nullptr});
        aItems.push_back(item);
        if (item.cMarker == '(') aItems.push_back(FormulaItem{'{', nullptr});
    }
    if (bDebug) {
        std::printf("debug (after compile):\n");
        printFormula(aItems);
    }
    // The expansion is counted first: a right side can stand for more
    // simple rules than memory holds.
    if (countExpansion(aItems, uiMaxSimpleRules_g) > uiMaxSimpleRules_g) {
        report(kTooManySimpleRules547, pszLeftSymbol, static_cast<unsigned>(uiMaxSimpleRules_g));
        return false;
    }
    // The outer braces hold the alternatives of the whole right side, in order.
    SequenceList aSequences;
    // Index 0 is the outer opening brace, so reading starts at 1. An empty right side still yields
    // one rule, with no constituents.
    std::size_t i = 1;
    for (;;) {
        SequenceList aOne = expandSequence(aItems, i, "/}");
        aSequences.insert(aSequences.end(), aOne.begin(), aOne.end());
        if (i >= aItems.size() || aItems[i].cMarker != '/' || i + 1 >= aItems.size()) break;
        ++i;
    }
    for (SymbolSequence& s : aSequences) {
        SimpleRule rule;
        rule.apszSymbols = std::move(s);
        aRules.push_back(std::move(rule));
    }
    if (bDebug) {
        std::printf("\nSimplePSRs for %s: 0x%lx\n", pszLeftSymbol, debugIdentity(aRules.data()));
        for (const SimpleRule& rule : aRules) {
            for (const char* psz : rule.apszSymbols) std::printf("  %s/%s", psz, pszLeftSymbol);
            std::printf("\n");
        }
    }
    return true;
}

// Symbols are interned, so comparing pointers compares names. Repeats of the left symbol are all
// renamed, since the left side keeps the plain name: NP = NP Conj NP becomes NP_A Conj NP_B. The
// reported count is 3, as it includes the left side.
void GrammarReader::renameRepeated(SimpleRule& rule, const char* pszLeftSymbol) {
    unsigned uiCount = 0;
    for (const char*& psz : rule.apszSymbols) {
        if (psz != pszLeftSymbol) continue;
        psz = internSymbol((std::string(pszLeftSymbol) + "_" + suffixLetters(uiCount)).c_str());
        ++uiCount;
    }
    if (uiCount > 0) report(kNonterminalRepeated544, pszLeftSymbol, uiCount + 1);
    // Among the remaining symbols the first occurrence keeps its name and later ones get suffixes:
    // NP V NP NP becomes NP V NP_A NP_B. The category is unchanged, because categoryOfSymbol cuts
    // at the first underscore.
    for (std::size_t i = 0; i < rule.apszSymbols.size(); ++i) {
        const char* pszSymbol = rule.apszSymbols[i];
        uiCount = 0;
        for (std::size_t j = i + 1; j < rule.apszSymbols.size(); ++j) {
            if (rule.apszSymbols[j] != pszSymbol) continue;
            rule.apszSymbols[j] = internSymbol((std::string(pszSymbol) + "_" + suffixLetters(uiCount)).c_str());
            ++uiCount;
        }
        if (uiCount > 0) report(kNonterminalRepeated544, pszSymbol, uiCount + 1);
    }
}

// Makes one rule from one simple rule and one of its alternatives. The unions and constraints are
// stored as given, so all rules of a statement point to the same lists.
void GrammarReader::newRule(const SimpleRule& simple, TrelFeature* pFeature, const char* pszLeftSymbol,
                            const char* pszName, TrelPriorityUnion* pUnions, TrelConstraint* pConstraints) {
    std::size_t uiCount = simple.apszSymbols.size();
    // Slot 0 of the category table holds the left side and constituent i goes into slot i + 1, so
    // the count must stay below the limit.
    if (uiCount >= TREL_MAX_CATEGORIES) {
        // The category table has room for 19 constituents: such a rule is
        // reported and left out.
        report(kTooManyNonterminals510, pszName != nullptr ? pszName : "");
        return;
    }
    const char* pszLeftCategory = categoryOfSymbol(pszLeftSymbol);
    // Compares categories, not symbols, so a rule such as NP = NP_1 is refused too, as is S = S
    // after its right side was renamed to S_A.
    if (uiCount == 1 && categoryOfSymbol(simple.apszSymbols[0]) == pszLeftCategory) {
        report(kIdenticalCategories542, pszLeftSymbol);
        countError();
        return;
    }
    TrelRule* pRule = newTrelPooled<TrelRule>(TREL_POOL_RULE);
    pRule->pszLeftSymbol = pszLeftSymbol;
    pRule->pFeature = pFeature;
    pRule->pszName = pszName;
    // This is the reader's line when the rule is made, after the statement's constraints were
    // read, not the line where the statement starts.
    pRule->iLine = static_cast<int>(tokens_m.getLineNumber());
    pRule->iConstituentCount = static_cast<int>(uiCount);
    pRule->apszCategories[0] = copyPooledText(pszLeftCategory);
    // The tail pointer keeps the constituents in written order and needs no special case for the
    // first one.
    TrelNonterminal** ppTail = &pRule->pConstituents;
    for (std::size_t i = 0; i < uiCount; ++i) {
        TrelNonterminal* pNonterminal = newTrelPooled<TrelNonterminal>(TREL_POOL_NONTERMINAL);
        pNonterminal->pszSymbol = simple.apszSymbols[i];
        pNonterminal->pszLeftSymbol = pszLeftSymbol;
        *ppTail = pNonterminal;
        ppTail = &pNonterminal->pNext;
        pRule->apszCategories[i + 1] = copyPooledText(categoryOfSymbol(simple.apszSymbols[i]));
    }
    pRule->pPriorityUnions = pUnions;
    pRule->pLogicalConstraints = pConstraints;
    indexRule(pRule);
    // Cells go in at the front, so the grammar's list holds the rules in reverse order of making.
    TrelRuleList* pCell = newTrelPooled<TrelRuleList>(TREL_POOL_RULE_LIST);
    pCell->pRule = pRule;
    pCell->pNext = grammar()->pRules;
    grammar()->pRules = pCell;
    // Set once, by the first rule that passes the checks above; rules left out do not count.
    if (pszFirstRuleCategory_m == nullptr) pszFirstRuleCategory_m = pszLeftCategory;
    if (pSettings_m->iDebugLevel > 4) {
        for (int i = 0; i <= pRule->iConstituentCount; ++i)
            std::printf("%s %s", pRule->apszCategories[i], i == 0 ? "-> " : "");
        std::printf("Feature structure\n");
        dumpFeature(pFeature, stdout, 0, *pSettings_m);
    }
}

// Returns 1 when the statement was read and 0 after an error. Rules are made only at the end,
// after the last point that can fail, so a refused statement adds none to the grammar.
int GrammarReader::readRuleStatement() {
    const char* pszName = nullptr;
    if (peek() == '{') {
        get();
        char szName[256];
        bool bClosed = false;
        tokens_m.readRuleName(szName, sizeof szName, &bClosed);
        if (!bClosed) {
            // The name ran to the end of the file and took the rest with it.
            reportEndOfFile(kEofBeforeBrace540);
            return 0;
        }
        // szName ends with this block, so the name is copied to outlive it.
        pszName = copyPooledText(szName);
    }
    TrelPriorityUnion* pUnions = nullptr;
    TrelConstraint* pConstraints = nullptr;
    // Frees the lists while no rule or grammar table points to them yet, so it must not be called
    // once newRule has run. It also restores the tokenizer's slash setting and moves to the next
    // keyword, where the statement loop can go on.
    auto fail = [&]() {
        freePriorityUnions(pUnions);
        freeConstraints(pConstraints);
        tokens_m.setSlashPunctuation(false);
        skipToKeyword();
        return 0;
    };
    // Tokens are peeked before they are taken, so a keyword found here stays unread and
    // skipToKeyword stops at it.
    if (peek() != SYMBOL_TOKEN) {
        report(kStatementIncomplete502, "Rule", "", "leftsideidentifier");
        return fail();
    }
    get();
    // token() points into a buffer that the next get() overwrites; the interned text stays valid.
    const char* pszLeftSymbol = internSymbol(token());
    int iCode = peek();
    if (iCode != '=' && iCode != BECOMES_TOKEN) {
        report(kStatementIncomplete502, "Rule", (std::string(" ") + pszLeftSymbol).c_str(), "=");
        return fail();
    }
    get();

    // The base structure [0: [cat: C]]; none for the variable category X.
    const char* pszLeftCategory = categoryOfSymbol(pszLeftSymbol);
    const char* pszCategoryLabel = categoryFeature();
    TrelFeature* pBase = newEmptyFeature();
    if (std::strcmp(pszLeftCategory, "X") != 0) {
        TrelFeature* pZero = newEmptyFeature();
        addComplexEntry(pZero, newComplexEntry(pszCategoryLabel, newAtomFeature(pszLeftCategory)));
        addComplexEntry(pBase, newComplexEntry("0", pZero));
    }

    // Set only once the left side and '=' have been consumed, so it governs the right side and the
    // constraints. Every exit after this point has to switch it off again.
    tokens_m.setSlashPunctuation(true);
    std::vector<FormulaItem> aFormula;
    // The outer braces turn the whole right side into one group, so alternatives written without
    // braces, as in S = A B / C, work like those inside them.
    aFormula.push_back(FormulaItem{'{', nullptr});
    bool bConstraintsFollow = true;
    for (;;) {
        iCode = peek();
        if (iCode == SYMBOL_TOKEN) {
            get();
            aFormula.push_back(FormulaItem{0, internSymbol(token())});
        } else if (iCode == '(' || iCode == ')' || iCode == '{' || iCode == '}' || iCode == '/') {
            get();
            aFormula.push_back(FormulaItem{static_cast<char>(iCode), nullptr});
        } else if (iCode == '.') {
            get();
            bConstraintsFollow = false;
            break;
        } else if (iCode == ':') {
            get();
            break;
        } else if (iCode == KEYWORD_TOKEN || iCode == TREL_EOF_TOKEN) {
            // The keyword or end of file is left unread for the statement loop.
            bConstraintsFollow = false;
            break;
        } else {
            break;  // '<' begins the constraints; anything else is reported there
        }
    }
    aFormula.push_back(FormulaItem{'}', nullptr});

    std::vector<SimpleRule> aRules;
    if (!expand_psrs(aFormula, pszLeftSymbol, aRules)) return fail();
    for (SimpleRule& rule : aRules) {
        // Each simple rule gets its own copy of the base as the only alternative at level 0, so
        // constraints applied to one rule do not change another. The mark of 1 puts that
        // alternative in the part being read.
        rule.aapAlternatives[0].push_back(copyFeature(pBase));
        rule.aiMark[0] = 1;
        renameRepeated(rule, pszLeftSymbol);
    }
    // Runs after the renaming, so the constraints meet symbols such as NP_A and not the repeated
    // originals.
    if (bConstraintsFollow && readRuleConstraints(aRules, pszLeftSymbol, &pUnions, &pConstraints) == 0)
        return fail();

    // Sums the alternatives over all simple rules: four simple rules with three alternatives each
    // would make 12 rules. The check comes before the first newRule call, so the statement is
    // refused as a whole.
    std::size_t uiRules = 0;
    for (const SimpleRule& rule : aRules) uiRules += rule.aapAlternatives[0].size();
    if (uiRules > uiMaxAlternatives_g) {
        report(kTooManyAlternatives507, static_cast<unsigned>(uiMaxAlternatives_g));
        return fail();
    }
    for (const SimpleRule& rule : aRules)
        for (TrelFeature* pAlternative : rule.aapAlternatives[0])
            newRule(rule, pAlternative, pszLeftSymbol, pszName, pUnions, pConstraints);
    // Each list is registered once per statement, although many rules may point to it.
    if (pUnions != nullptr) grammar()->apPriorityUnions.push_back(pUnions);
    if (pConstraints != nullptr) grammar()->apLogicalConstraints.push_back(pConstraints);
    tokens_m.setSlashPunctuation(false);
    return 1;
}

}  // namespace trelvo
