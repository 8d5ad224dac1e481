// Constraints of a Rule statement: unification constraints grouped into
// nested disjunctions (which multiply the alternatives of every simple rule),
// priority unions and logical constraints; the Constraint statement; the
// stored forms' copies, releases and printed forms.
#include "grammar/constraint.h"

#include <cstring>
#include <string>

#include "feature/display.h"
#include "feature/feature.h"
#include "feature/pool.h"
#include "feature/symbol.h"
#include "feature/unify.h"
#include "grammar/grammar_messages.h"
#include "grammar/reader.h"
#include "grammar/template.h"
#include "support/memory.h"

namespace trelvo {

// ---------------------------------------------------------------------------
// Stored forms
// ---------------------------------------------------------------------------

namespace {

// Reads a rule's constraints into the alternatives of its simple rules and into two side lists,
// and copies, frees and prints the stored forms. readRuleConstraints runs the loop: "=" goes
// through applyConstraintStructure into the feature structures, while priority unions and logical
// constraints are appended to the caller's lists. For a simple rule and nesting level, the first
// aiMark entries of aapAlternatives belong to the disjunct being read and the rest to finished
// ones; the steps for "{", "/" and "}" depend on that split. readLogicalExpression and readOperand
// call each other to build a tree that its holder must free.
void copyOperand(TrelLogicalOperand* pTo, const TrelLogicalOperand& from) {
    pTo->eKind = from.eKind;
    // Both pointers are copied whatever eKind says, so a missing operand stays missing: null
    // passes through here and is tested for the feature. The recursion with copyLogicalExpression
    // gives the copy nodes of its own, so either tree can be freed alone.
    pTo->pExpression = copyLogicalExpression(from.pExpression);
    pTo->pFeature = from.pFeature != nullptr ? copyFeaturePermanent(from.pFeature) : nullptr;
}

void freeOperand(TrelLogicalOperand* pOperand) {
    freeLogicalExpression(pOperand->pExpression);
    freeFeaturePermanent(pOperand->pFeature);
    pOperand->pExpression = nullptr;
    pOperand->pFeature = nullptr;
}

void printLabels(const StringList* pPath, FILE* pOut) {
    for (const StringList* p = pPath; p != nullptr; p = p->pNext)
        std::fprintf(pOut, "%s%s", p->pszString, p->pNext != nullptr ? " " : "");
}

void dumpOperand(const TrelLogicalOperand& operand, const TrelSettings* pSettings, FILE* pOut) {
    if (operand.eKind == TREL_OPERAND_EXPRESSION) {
        dumpLogicalExpression(operand.pExpression, pSettings, pOut);
    } else if (operand.eKind == TREL_OPERAND_FEATURE) {
        if (operand.pFeature == nullptr)
            std::fputs("{NULL}", pOut);
        else
            printFeatureFlat(operand.pFeature, pOut, 20, *pSettings);
    } else {
        std::fprintf(pOut, "BAD TrelLogicalExpression: eOperation = %d", operand.eKind);
    }
}

}  // namespace

TrelLogicalExpression* copyLogicalExpression(const TrelLogicalExpression* pExpression) {
    if (pExpression == nullptr) return nullptr;
    auto* pCopy = new TrelLogicalExpression{};
    pCopy->eOperation = pExpression->eOperation;
    copyOperand(&pCopy->sLeft, pExpression->sLeft);
    copyOperand(&pCopy->sRight, pExpression->sRight);
    return pCopy;
}

void freeLogicalExpression(TrelLogicalExpression* pExpression) {
    if (pExpression == nullptr) return;
    freeOperand(&pExpression->sLeft);
    freeOperand(&pExpression->sRight);
    delete pExpression;
}

void freePriorityUnions(TrelPriorityUnion* pUnions) {
    while (pUnions != nullptr) {
        // The successor is saved first, since the cell is gone after the delete. pInputAtom may be
        // null here, for a union whose input is a path.
        TrelPriorityUnion* pNext = pUnions->pNext;
        freeFeaturePermanent(pUnions->pInputAtom);
        delete pUnions;
        pUnions = pNext;
    }
}

void freeConstraints(TrelConstraint* pConstraints) {
    while (pConstraints != nullptr) {
        TrelConstraint* pNext = pConstraints->pNext;
        freeLogicalExpression(pConstraints->pExpression);
        delete pConstraints;
        pConstraints = pNext;
    }
}

void dumpLogicalExpression(const TrelLogicalExpression* pExpression, const TrelSettings* pSettings,
                           FILE* pOut) {
    if (pExpression == nullptr) {
        std::fputs("{NULL}", pOut);
        return;
    }
    // Indexed by eOperation. Entries 0 and 1 are null because identity and negation have no infix
    // sign; the table is read only from TREL_LOGICAL_AND up, so 4 gives " -> ". The range check
    // below also guards this index.
    static constexpr const char* apszOperators[] = {nullptr, nullptr, " & ", " / ", " -> ", " <-> "};
    int eOp = pExpression->eOperation;
    if (eOp < TREL_LOGICAL_IDENTITY || eOp > TREL_LOGICAL_BICONDITIONAL) {
        std::fprintf(pOut, "BAD TrelLogicalExpression: eOperation = %d", eOp);
        return;
    }
    // Each node prints its own parentheses, so the nesting shows without precedence rules: an
    // implication from a negated a to b comes out as "((~a) -> b)".
    std::fputs("(", pOut);
    if (eOp == TREL_LOGICAL_NEGATION) std::fputs("~", pOut);
    dumpOperand(pExpression->sLeft, pSettings, pOut);
    if (eOp >= TREL_LOGICAL_AND) {
        std::fputs(apszOperators[eOp], pOut);
        dumpOperand(pExpression->sRight, pSettings, pOut);
    }
    std::fputs(")", pOut);
}

void dumpConstraint(const TrelConstraint* pConstraint, const TrelSettings* pSettings, FILE* pOut) {
    std::fputs("<", pOut);
    printLabels(pConstraint->pPath, pOut);
    std::fputs("> ==\n        ", pOut);
    dumpLogicalExpression(pConstraint->pExpression, pSettings, pOut);
    std::fputs("\n", pOut);
}

void dumpPriorityUnion(const TrelPriorityUnion* pUnion, FILE* pOut) {
    // The checks come before any of the normal form is printed. Their messages end in a newline,
    // whereas a valid union leaves the line open for the caller to end.
    if (pUnion->pOutputPath == nullptr) {
        std::fputs("Invalid TrelPriorityUnion: NULL output feature path\n", pOut);
        return;
    }
    if (pUnion->pInputPath == nullptr && pUnion->pInputAtom == nullptr) {
        std::fputs("Invalid TrelPriorityUnion: NULL input feature\n", pOut);
        return;
    }
    const TrelFeature* pAtom = pUnion->pInputAtom;
    if (pAtom != nullptr && pAtom->eType != TREL_ATOM && pAtom->eType != TREL_DEFAULT_ATOM) {
        std::fprintf(pOut, "Invalid TrelPriorityUnion: bad input feature type (%d)\n", pAtom->eType);
        return;
    }
    std::fputs("<", pOut);
    printLabels(pUnion->pOutputPath, pOut);
    std::fputs("> <= ", pOut);
    if (pAtom != nullptr) {
        std::fputs(pAtom->u.pszAtom, pOut);
    } else {
        std::fputs("<", pOut);
        printLabels(pUnion->pInputPath, pOut);
        std::fputs(">", pOut);
    }
}

// ---------------------------------------------------------------------------
// Constraints of a Rule statement
// ---------------------------------------------------------------------------

namespace {

// An empty rule's left side is its structure "0": a top label naming the
// left symbol is read as "0" there.
TrelFeature* asEmptyRuleStructure(TrelFeature* pStructure, const char* pszLeftSymbol) {
    // Only a complex structure has labels to rename; null and other types come back as they are.
    // Labels are interned, so the left symbol is recognised by pointer.
    TrelFeature* pTop = derefFeature(pStructure);
    if (pTop == nullptr || pTop->eType != TREL_COMPLEX) return pStructure;
    const char* pszZero = internSymbol("0");
    // The given structure is left alone and a fresh one built, because applyConstraintStructure
    // passes the same pStructure to the other simple rules, where the left symbol keeps its own
    // label.
    TrelFeature* pApplied = newEmptyFeature();
    for (TrelComplexFeature* p = pTop->u.pComplex; p != nullptr; p = p->pNext)
        addComplexEntry(pApplied, newComplexEntry(p->pszLabel == pszLeftSymbol ? pszZero : p->pszLabel, p->pValue));
    return pApplied;
}

}  // namespace

// Applies a unification constraint to the current alternatives of every
// simple rule whose symbols cover the structure's top labels.  pPending are
// the alternatives of a value disjunction in the constraint ("<N num> =
// {sg pl}"), each already under the constraint's path: every current
// alternative is multiplied by them; combinations that fail are dropped, and
// only when none is left does the statement fail.
int GrammarReader::applyConstraintStructure(std::vector<SimpleRule>& aRules, int iLevel, TrelFeature* pStructure,
                                            TrelFeatureDisjunction* pPending, const char* pszLeftSymbol) {
    // Returns 1 when the constraint was applied or concerned no simple rule, and 0 after a
    // reported failure. A failure can leave earlier rules of aRules already changed, so the caller
    // must give up the statement.
    TrelFeature* pTop = derefFeature(pStructure);
    std::size_t uiProducts = 0;  // alternatives of the rules multiplied so far
    for (SimpleRule& rule : aRules) {
        bool bApplies = true;
        if (pTop != nullptr && pTop->eType == TREL_COMPLEX) {
            for (TrelComplexFeature* p = pTop->u.pComplex; p != nullptr; p = p->pNext) {
                // The left symbol belongs to every simple rule and needs no match. With left
                // symbol S, a constraint on S and NP applies to a rule with the symbols NP and VP
                // but passes over one with VP alone, without an error.
                if (p->pszLabel == pszLeftSymbol) continue;
                bool bFound = false;
                for (const char* pszSymbol : rule.apszSymbols)
                    if (pszSymbol == p->pszLabel) bFound = true;
                if (!bFound) bApplies = false;
            }
        }
        if (!bApplies) continue;
        bool bEmptyRule = rule.apszSymbols.empty();
        TrelFeature* pApplied = bEmptyRule ? asEmptyRuleStructure(pStructure, pszLeftSymbol) : pStructure;
        std::vector<TrelFeature*>& apAlternatives = rule.aapAlternatives[iLevel];
        // Entries behind the mark are finished disjuncts and must keep their form. Unlike the
        // combinations with pending values below, a single alternative that fails here fails the
        // whole statement.
        for (std::size_t i = 0; i < rule.aiMark[iLevel]; ++i) {
            TrelFeature* pResult = unifyFeatures(apAlternatives[i], pApplied, true);
            if (pResult == nullptr) {
                report(kRuleFails509, pszLeftSymbol);
                return 0;
            }
            // Unification can succeed and still tie a structure into itself; such a result is
            // refused before it is stored.
            if (featureHasCycle(pResult)) {
                report(kRuleCycle566, pszLeftSymbol);
                return 0;
            }
            apAlternatives[i] = pResult;
        }
        if (pPending == nullptr || rule.aiMark[iLevel] == 0) continue;
        TrelFeatureDisjunction* pValues = nullptr;
        TrelFeatureDisjunction** ppValueTail = &pValues;
        // The pointer to the last link keeps the written order without walking the list. An empty
        // rule needs its values renamed as the main structure was, or they would sit under a label
        // that its "0" structure does not use.
        for (TrelFeatureDisjunction* p = pPending; p != nullptr; p = p->pNext) {
            *ppValueTail = newDisjunctionNode(bEmptyRule ? asEmptyRuleStructure(p->pFeature, pszLeftSymbol)
                                                         : p->pFeature);
            ppValueTail = &(*ppValueTail)->pNext;
        }
        TrelFeatureDisjunction* pCurrent = nullptr;
        TrelFeatureDisjunction** ppTail = &pCurrent;
        for (std::size_t i = 0; i < rule.aiMark[iLevel]; ++i) {
            *ppTail = newDisjunctionNode(apAlternatives[i]);
            ppTail = &(*ppTail)->pNext;
        }
        TrelFeatureDisjunction* pProduct = unifyAlternatives(pCurrent, pValues);
        if (pProduct == nullptr) {
            report(kRuleFails509, pszLeftSymbol);
            return 0;
        }
        std::vector<TrelFeature*> apJoined;
        for (TrelFeatureDisjunction* p = pProduct; p != nullptr; p = p->pNext) apJoined.push_back(p->pFeature);
        // The count is taken before the finished disjuncts are put back behind the product, so the
        // new mark covers the product alone. With 2 of 5 entries marked and a product of 6, the
        // vector grows to 6 + 3 = 9 and the mark becomes 6.
        std::size_t uiCount = apJoined.size();
        apJoined.insert(apJoined.end(), apAlternatives.begin() + static_cast<long>(rule.aiMark[iLevel]),
                        apAlternatives.end());
        apAlternatives = std::move(apJoined);
        rule.aiMark[iLevel] = uiCount;
        // A value disjunction multiplies each simple rule's alternatives.
        uiProducts += apAlternatives.size();
        // The flag reports a limit met while multiplying; uiProducts sums the rules multiplied so
        // far, finished disjuncts included. The flag is cleared once reported, or readGrammar
        // would report the same excess again after the statement.
        if (alternativesExceeded() || uiProducts > uiMaxAlternatives_g) {
            report(kTooManyAlternatives507, static_cast<unsigned>(uiMaxAlternatives_g));
            clearAlternativesExceeded();
            return 0;
        }
    }
    return 1;
}

bool GrammarReader::readPriorityUnion(const std::vector<const char*>& apszPath, TrelPriorityUnion** ppUnions) {
    // False means that the input path could not be read, and makes the caller fail the statement.
    // Other refused operands are reported and return true with nothing stored, so reading goes on
    // with the next constraint.
    int iCode = peek();
    TrelPriorityUnion* pUnion = nullptr;
    if (iCode == '<') {
        get();
        std::vector<const char*> apszInput;
        if (!readPathLabels(apszInput)) return false;
        if (apszInput.empty()) {
            report(kEmptyPath524, "");
            return true;
        }
        pUnion = new TrelPriorityUnion{makeFeaturePath(apszPath), makeFeaturePath(apszInput), nullptr, nullptr};
    } else if (iCode == SYMBOL_TOKEN) {
        get();
        if (token()[0] == '!') {
            report(kPriorityUnionDefault559);
            return true;
        }
        TrelFeature* pAtom = copyFeaturePermanent(newAtomFeature(token()));
        pUnion = new TrelPriorityUnion{makeFeaturePath(apszPath), nullptr, pAtom, nullptr};
    } else if (iCode == '[') {
        get();
        report(kPriorityUnionComplex557);
        if (!skipThrough(']')) reportEndOfFile(kEofBeforeBracket536);
        return true;
    } else if (iCode == '{') {
        get();
        report(kPriorityUnionDisjunction558);
        if (!skipThrough('}')) reportEndOfFile(kEofBeforeBrace540);
        return true;
    } else {
        // No operand: nothing to store; the token is left to the caller.
        return true;
    }
    TrelPriorityUnion** ppTail = ppUnions;
    while (*ppTail != nullptr) ppTail = &(*ppTail)->pNext;
    *ppTail = pUnion;
    return true;
}

void GrammarReader::readLogicalConstraint(const std::vector<const char*>& apszPath, TrelConstraint** ppConstraints) {
    TrelLogicalExpression* pExpression = nullptr;
    if (peek() == SYMBOL_TOKEN) {
        // The name is only peeked at: a symbol that names no Constraint definition stays in place
        // for readLogicalExpression, which rejects it with its own message.
        TrelDefinition* pDef = findTrelDefinition(grammar(), peeked());
        if (pDef != nullptr && pDef->eKind == TREL_DEF_CONSTRAINT) {
            get();
            // The rule gets its own copy, so that freeConstraints can release it without touching
            // the tree held by the definition.
            pExpression = copyLogicalExpression(pDef->pExpression);
        }
    }
    if (pExpression == nullptr) pExpression = readLogicalExpression();
    // The constraint is dropped and the rule read on without it. Where that must not pass
    // unnoticed, as when the nesting is too deep, readOperand counts the error itself.
    if (pExpression == nullptr) return;
    auto* pConstraint = new TrelConstraint{makeFeaturePath(apszPath), pExpression, nullptr};
    TrelConstraint** ppTail = ppConstraints;
    while (*ppTail != nullptr) ppTail = &(*ppTail)->pNext;
    *ppTail = pConstraint;
}

int GrammarReader::readRuleConstraints(std::vector<SimpleRule>& aRules, const char* pszLeftSymbol,
                                       TrelPriorityUnion** ppUnions, TrelConstraint** ppConstraints) {
    int iLevel = 0;
    bool bReadUnion = false;
    bool bReadLogical = false;
    // Whether the statement would hold too many alternatives once every
    // simple rule has its alternatives at this level and those counted by
    // further(rule) besides; 507 when it would.
    auto tooManyAlternatives = [&](auto further) {
        // The limit is for the whole statement, and reaching it exactly is allowed. Two simple
        // rules with 6 and 8 entries and 2 more to come for each make 18.
        std::size_t uiTotal = 0;
        for (const SimpleRule& rule : aRules) uiTotal += rule.aapAlternatives[iLevel].size() + further(rule);
        if (uiTotal <= uiMaxAlternatives_g) return false;
        report(kTooManyAlternatives507, static_cast<unsigned>(uiMaxAlternatives_g));
        return true;
    };
    for (;;) {
        int iCode = peek();
        if (iCode == '.' && iLevel == 0) {
            get();
            return 1;
        }
        if (iCode == TREL_EOF_TOKEN && iLevel > 0) {
            reportEndOfFile(kEofBeforeBrace540);
            return 0;
        }
        // A rule may end without a period. The keyword is left unread, so readGrammar finds the
        // next statement.
        if (iCode == TREL_EOF_TOKEN || (iCode == KEYWORD_TOKEN && iLevel == 0)) return 1;
        if (iCode == KEYWORD_TOKEN) {
            // A statement keyword inside an open disjunction: the '}' is missing.
            report(kInvalidConstraintSymbol553, peeked());
            return 0;
        }
        get();
        if (iCode == '<') {
            PathEquation eq = readPathEquation(true);
            if (eq.iOperator == '=') {
                if (eq.pStructure == nullptr) return 0;
                if (applyConstraintStructure(aRules, iLevel, eq.pStructure, eq.pPending, pszLeftSymbol) == 0)
                    return 0;
            } else if (eq.iOperator == PRIORITY_UNION_TOKEN) {
                // The unions form one list for the statement with no tie to a single alternative,
                // so one written in a disjunct could not be confined to it. The same holds for
                // logical constraints below.
                if (iLevel > 0) {
                    report(kPriorityUnionInDisjunction556);
                    return 0;
                }
                bReadUnion = true;
                if (!readPriorityUnion(eq.apszPath, ppUnions)) return 0;
            } else {
                if (iLevel > 0) {
                    report(kLogicalInDisjunction560);
                    return 0;
                }
                bReadLogical = true;
                readLogicalConstraint(eq.apszPath, ppConstraints);
            }
        } else if (iCode == '{') {
            // Tested before the increment, so iLevel stays within the limit when it indexes the
            // vectors and marks of a level.
            if (iLevel + 1 > TREL_MAX_DISJUNCTION_LEVEL) {
                report(kDisjunctionsNested550, TREL_MAX_DISJUNCTION_LEVEL);
                return 0;
            }
            ++iLevel;
            for (SimpleRule& rule : aRules) {
                std::vector<TrelFeature*>& apOuter = rule.aapAlternatives[iLevel - 1];
                std::vector<TrelFeature*>& apInner = rule.aapAlternatives[iLevel];
                apInner.clear();
                // The disjunct works on copies because the outer alternatives must stay as they
                // were: a later "/" starts from them again.
                for (std::size_t i = 0; i < rule.aiMark[iLevel - 1]; ++i) apInner.push_back(copyFeature(apOuter[i]));
                rule.aiMark[iLevel] = apInner.size();
            }
        } else if (iCode == '/') {
            if (iLevel == 0) {
                if (bReadUnion)
                    report(kInvalidSlashPriority568);
                else if (bReadLogical)
                    report(kInvalidSlashLogical569);
                else
                    report(kInvalidSlash551);
                return 0;
            }
            // Each further disjunct copies the alternatives it starts from.
            if (tooManyAlternatives([&](const SimpleRule& rule) { return rule.aiMark[iLevel - 1]; })) return 0;
            for (SimpleRule& rule : aRules) {
                std::vector<TrelFeature*>& apOuter = rule.aapAlternatives[iLevel - 1];
                std::vector<TrelFeature*>& apInner = rule.aapAlternatives[iLevel];
                std::vector<TrelFeature*> apFresh;
                for (std::size_t i = 0; i < rule.aiMark[iLevel - 1]; ++i) apFresh.push_back(copyFeature(apOuter[i]));
                // Fresh copies go in front and the mark shrinks to them, which moves the disjunct
                // just read into the finished part. From outer alternatives A and B, the inner
                // vector is A1 B1 at first, and A2 B2 A1 B1 with mark 2 after the "/".
                apInner.insert(apInner.begin(), apFresh.begin(), apFresh.end());
                rule.aiMark[iLevel] = apFresh.size();
            }
        } else if (iCode == '}') {
            if (iLevel == 0) {
                report(kInvalidBrace552);
                return 0;
            }
            // Disjunctions in a row multiply the alternatives of every
            // simple rule: counted over the statement before they are joined.
            if (tooManyAlternatives([&](const SimpleRule& rule) { return rule.aapAlternatives[iLevel - 1].size(); }))
                return 0;
            for (SimpleRule& rule : aRules) {
                std::vector<TrelFeature*>& apOuter = rule.aapAlternatives[iLevel - 1];
                std::vector<TrelFeature*>& apInner = rule.aapAlternatives[iLevel];
                // The closed disjunction replaces the outer alternatives it started from, and the
                // outer level's own finished disjuncts stay behind it. With A2 B2 A1 B1 inside,
                // the outer mark goes from 2 to 4; a second two-way disjunction in a row then ends
                // with 8.
                std::vector<TrelFeature*> apJoined = apInner;
                apJoined.insert(apJoined.end(), apOuter.begin() + static_cast<long>(rule.aiMark[iLevel - 1]),
                                apOuter.end());
                rule.aiMark[iLevel - 1] = apInner.size();
                apOuter = std::move(apJoined);
                apInner.clear();
                rule.aiMark[iLevel] = 0;
            }
            --iLevel;
        } else {
            report(kInvalidConstraintSymbol553, token());
            return 0;
        }
    }
}

// ---------------------------------------------------------------------------
// Logical expressions
// ---------------------------------------------------------------------------

namespace {

TrelLogicalOperand expressionOperand(TrelLogicalExpression* pExpression) {
    return TrelLogicalOperand{TREL_OPERAND_EXPRESSION, pExpression, nullptr};
}

// A negated operand becomes a negation node around it.
TrelLogicalOperand negateIf(const TrelLogicalOperand& operand, bool bNegated) {
    if (!bNegated) return operand;
    auto* pNot = new TrelLogicalExpression{};
    pNot->eOperation = TREL_LOGICAL_NEGATION;
    // The node takes over the operand's pointers, so the caller goes on with the returned operand
    // and must not free the old one.
    pNot->sLeft = operand;
    return expressionOperand(pNot);
}

}  // namespace

bool GrammarReader::readOperand(TrelLogicalOperand* pOperand, bool* pbNegated, bool* pbParenthesised) {
    *pbNegated = false;
    *pbParenthesised = false;
    *pOperand = TrelLogicalOperand{TREL_OPERAND_EXPRESSION, nullptr, nullptr};
    // On true the caller owns what the operand points to; on false the operand is still empty. One
    // "~" is accepted, so a double negation needs parentheses, as in "~(~[a])".
    int iCode = get();
    if (iCode == '~') {
        *pbNegated = true;
        iCode = get();
    }
    if (iCode == '(') {
        // Reading, testing, printing and freeing recurse once per level.
        if (iLogicalDepth_m >= iMaxFeatureDepth_g) {
            // The rest of the statement cannot be read: the rule would
            // stand without the constraints written after this one.
            report(kLogicalNestedTooDeep515, iMaxFeatureDepth_g);
            countError();
            skipToKeyword();
            return false;
        }
        // Counts the open parentheses and is taken back whatever the nested call returns. With a
        // limit of 3, a fourth open parenthesis is refused before the recursion.
        ++iLogicalDepth_m;
        TrelLogicalExpression* pInner = readLogicalExpression();
        --iLogicalDepth_m;
        if (pInner == nullptr) return false;
        if (peek() == TREL_EOF_TOKEN) {
            reportEndOfFile(kMissingParenthesis562);
            freeLogicalExpression(pInner);
            return false;
        }
        // The closing sign is peeked at first, so an unexpected token stays for the caller. The
        // inner expression has no owner yet and has to be freed here.
        if (peek() != ')') {
            report(kMissingParenthesis562);
            freeLogicalExpression(pInner);
            return false;
        }
        get();
        *pOperand = expressionOperand(pInner);
        *pbParenthesised = true;
        return true;
    }
    if (iCode == '[') {
        // The caller's pending alternatives are set aside, so that those found after the bracket
        // come from it alone. They are put back before the result is tested, and so on failure
        // too.
        TrelFeatureDisjunction* pSaved = takePending();
        TrelFeature* pFeature = readBracketedFeature();
        TrelFeatureDisjunction* pInner = takePending();
        pPending_m = pSaved;
        if (pFeature == nullptr) return false;
        // An operand is one structure: alternatives inside it would be lost
        // and leave a test that always holds.  They are written with "/".
        if (pInner != nullptr) {
            report(kLogicalDisjunction564);
            return false;
        }
        *pOperand = TrelLogicalOperand{TREL_OPERAND_FEATURE, nullptr, copyFeaturePermanent(pFeature)};
        return true;
    }
    // A path or a disjunction is no operand. It is skipped through its closing sign, so that the
    // symbols inside are not read as further constraints.
    if (iCode == '<') {
        report(kLogicalPath563);
        if (!skipThrough('>')) reportEndOfFile(kEofBeforeAngle537);
        return false;
    }
    if (iCode == '{') {
        report(kLogicalDisjunction564);
        if (!skipThrough('}')) reportEndOfFile(kEofBeforeBrace540);
        return false;
    }
    report(kLogicalAtom565);
    return false;
}

TrelLogicalExpression* GrammarReader::readLogicalExpression() {
    // One operator joins two operands, with no chaining or precedence. In "[a] & [b] & [c]" the
    // second "&" stays unread: readRuleConstraints rejects it, and inside parentheses readOperand
    // reports a missing ")". Written "([a] & [b]) & [c]" it makes one tree.
    TrelLogicalOperand left;
    bool bNegated = false;
    bool bParenthesised = false;
    if (!readOperand(&left, &bNegated, &bParenthesised)) return nullptr;
    int iCode = peek();
    int eOperation = -1;
    if (iCode == '&')
        eOperation = TREL_LOGICAL_AND;
    else if (iCode == '/')
        eOperation = TREL_LOGICAL_OR;
    else if (iCode == BECOMES_TOKEN)
        eOperation = TREL_LOGICAL_IMPLICATION;
    else if (iCode == BICONDITIONAL_TOKEN)
        eOperation = TREL_LOGICAL_BICONDITIONAL;
    if (eOperation < 0) {
        // Redundant parentheses add no node: "(([a]))" becomes a single identity node around [a].
        if (bParenthesised && !bNegated) return left.pExpression;
        auto* pExpression = new TrelLogicalExpression{};
        pExpression->eOperation = bNegated ? TREL_LOGICAL_NEGATION : TREL_LOGICAL_IDENTITY;
        pExpression->sLeft = left;
        return pExpression;
    }
    get();
    TrelLogicalOperand right;
    bool bRightNegated = false;
    bool bRightParenthesised = false;
    if (!readOperand(&right, &bRightNegated, &bRightParenthesised)) {
        // No expression owns the left operand yet, and the right one came back empty, so only the
        // left needs freeing.
        freeOperand(&left);
        return nullptr;
    }
    auto* pExpression = new TrelLogicalExpression{};
    pExpression->eOperation = eOperation;
    // A negation binds to its own operand: "~[a] & [b]" becomes an AND whose left side is a
    // negation node around [a].
    pExpression->sLeft = negateIf(left, bNegated);
    pExpression->sRight = negateIf(right, bRightNegated);
    return pExpression;
}

int GrammarReader::readConstraintStatement() {
    std::string sName;
    if (!readDefinitionHead(TREL_DEF_CONSTRAINT, &sName)) return 0;
    // The expression needs "/" as an operator, so the token reader's mode is switched while it is
    // read and restored before the result is tested, on failure too.
    bool bSlash = tokens_m.isSlashPunctuation();
    tokens_m.setSlashPunctuation(true);
    TrelLogicalExpression* pExpression = readLogicalExpression();
    tokens_m.setSlashPunctuation(bSlash);
    // A bad expression fails this statement and is counted by readGrammar, unlike one in a rule,
    // which is merely dropped.
    if (pExpression == nullptr) return 0;
    // A period directly after the expression ends the statement.
    if (peek() == '.') get();
    // The statement was read to its end, so a refused name returns 1 and nothing is skipped; the
    // expression has found no owner and is freed.
    if (!checkDefinable(TREL_DEF_CONSTRAINT, sName.c_str())) {
        freeLogicalExpression(pExpression);
        return 1;
    }
    addDefinition(TREL_DEF_CONSTRAINT, sName)->pExpression = pExpression;
    return 1;
}

}  // namespace trelvo
