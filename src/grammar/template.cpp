// Let templates, Define lexical rules, and their use by the lexicon.
#include "grammar/template.h"

#include <unistd.h>

#include <cctype>
#include <cstring>
#include <string>
#include <strings.h>

#include "feature/display.h"
#include "feature/feature.h"
#include "feature/pool.h"
#include "feature/symbol.h"
#include "feature/unify.h"
#include "grammar/constraint.h"
#include "grammar/grammar.h"
#include "grammar/grammar_messages.h"
#include "grammar/reader.h"
#include "support/memory.h"

namespace trelvo {

namespace {

// The words of a kind of definition: its statement keyword and the word
// between the name and the body ("Let T be", "Define L as", "Constraint C is").
struct DefinitionWords {
    // Both words serve the parser and the error messages. readDefinitionHead checks just the join
    // word, as the keyword is not looked at there.
    const char* pszKeyword;
    const char* pszJoin;
};

DefinitionWords wordsOfKind(int eKind) {
    switch (eKind) {
        case TREL_DEF_TEMPLATE: return {"Let", "be"};
        case TREL_DEF_LEXICAL_RULE: return {"Define", "as"};
        default: return {"Constraint", "is"};
    }
}

// Each level of the chain is expected to hold one label, so only the first entry is followed. A
// chain head, agr prints as "<out head agr>" for the side "out", and the walk stops at the first
// node that is not complex.
void printMappingPath(const char* pszSide, TrelFeature* pChain, FILE* pOut) {
    std::fprintf(pOut, "<%s", pszSide);
    for (TrelFeature* p = derefFeature(pChain); p != nullptr && p->eType == TREL_COMPLEX;
         p = derefFeature(p->u.pComplex->pValue))
        std::fprintf(pOut, " %s", p->u.pComplex->pszLabel);
    std::fputs(">", pOut);
}

}  // namespace

void printLexicalMapping(const TrelLexicalMapping* pMapping, FILE* pOut) {
    std::fputs("        ", pOut);
    printMappingPath("out", pMapping->pOutput, pOut);
    std::fputs(" = ", pOut);
    TrelFeature* pInput = derefFeature(pMapping->pInput);
    // An atom on the input side is a constant to be put in the output, so it prints as a bare
    // word. Anything else prints as a path, as in "<out cat> = <in cat>".
    if (pInput != nullptr && (pInput->eType == TREL_ATOM || pInput->eType == TREL_DEFAULT_ATOM)) {
        std::fprintf(pOut, "%s\n", pInput->u.pszAtom);
    } else {
        printMappingPath("in", pMapping->pInput, pOut);
        std::fputs("\n", pOut);
    }
}

// It reads the name and the join word, for example "T be" of a Let statement. Each token is peeked
// at before it is taken, so a token that does not fit stays unread for whatever the caller reads
// next.
bool GrammarReader::readDefinitionHead(int eKind, std::string* psName) {
    DefinitionWords words = wordsOfKind(eKind);
    if (peek() != SYMBOL_TOKEN) {
        report(kStatementIncomplete502, words.pszKeyword, "", "identifier");
        return false;
    }
    get();
    *psName = token();
    // The join word is matched without regard to case. By this point *psName is already set, so
    // callers must go by the return value and not by the name.
    if (peek() != SYMBOL_TOKEN || strcasecmp(peeked(), words.pszJoin) != 0) {
        report(kStatementIncomplete502, words.pszKeyword, (" " + *psName).c_str(), words.pszJoin);
        return false;
    }
    get();
    return true;
}

// Templates, lexical rules and constraints share one set of names, so a Let name also bars a
// Define of that name. The earlier definition stays in force, and the message quotes both with
// their own keywords.
bool GrammarReader::checkDefinable(int eKind, const char* pszName) {
    TrelDefinition* pOld = findTrelDefinition(grammar(), pszName);
    if (pOld == nullptr) return true;
    DefinitionWords words = wordsOfKind(eKind);
    DefinitionWords oldWords = wordsOfKind(pOld->eKind);
    report(kRedefined539, words.pszKeyword, pszName, words.pszJoin, oldWords.pszKeyword, pOld->pszName,
           oldWords.pszJoin);
    return false;
}

// The definition is linked into the grammar before its body has been read, so the name stays taken
// even if reading the body fails. The grammar's list owns the object and its copied name until
// freeTrelDefinitions.
TrelDefinition* GrammarReader::addDefinition(int eKind, const std::string& sName) {
    auto* pDef = new TrelDefinition{};
    pDef->eKind = eKind;
    pDef->pszName = duplicateString(sName.c_str());
    pDef->pNext = grammar()->pDefinitions;
    grammar()->pDefinitions = pDef;
    return pDef;
}

// ---------------------------------------------------------------------------
// Let
// ---------------------------------------------------------------------------

int GrammarReader::readLetStatement() {
    std::string sName;
    // A result of 0 tells that reading the statement broke off, while 1 tells that it was
    // consumed, even if it was refused as a redefinition.
    if (!readDefinitionHead(TREL_DEF_TEMPLATE, &sName)) return 0;
    if (!checkDefinable(TREL_DEF_TEMPLATE, sName.c_str())) {
        skipStatement();
        return 1;
    }
    TrelDefinition* pDef = addDefinition(TREL_DEF_TEMPLATE, sName);
    // One empty feature is the neutral starting point: it unifies with anything, so the first part
    // of the body passes through unchanged and later parts narrow the result.
    pDef->pAlternatives = newDisjunctionNode(newEmptyFeature());

    int iCode;
    // Each part of the body yields pValues, and possibly pAfter, alternatives that were still
    // pending when the part was read. Both are unified into the definition below. A part that
    // cannot be used is reported and skipped with continue, so the rest of the statement still
    // counts.
    while (nextStatementToken(&iCode)) {
        TrelFeatureDisjunction* pValues = nullptr;
        TrelFeatureDisjunction* pAfter = nullptr;
        if (iCode == '<') {
            PathEquation eq = readPathEquation(false);
            if (eq.pStructure == nullptr) return 0;
            pValues = newDisjunctionNode(eq.pStructure);
            pAfter = eq.pPending;
        } else if (iCode == '[') {
            // The alternatives already pending are put aside while the bracket is read and
            // restored afterwards, so that pAfter takes what the bracket left behind and the outer
            // ones are not mixed into this part.
            TrelFeatureDisjunction* pSaved = takePending();
            TrelFeature* pFeature = readBracketedFeature();
            pAfter = takePending();
            pPending_m = pSaved;
            if (pFeature == nullptr) return 0;
            pValues = newDisjunctionNode(pFeature);
        } else if (iCode == '{') {
            // A null result alone is ambiguous. bEof separates input that ran out, which ends the
            // statement, from a bad disjunction, which is reported and passed over.
            bool bEof = false;
            pValues = readDisjunction(&bEof);
            if (bEof) return 0;
            if (pValues == nullptr) {
                report(kInvalidDisjunction526);
                continue;
            }
        } else if (iCode == SYMBOL_TOKEN) {
            // The name must already be in the grammar, so a template can build on earlier ones but
            // not on later ones. A lexical rule or constraint of that name is refused as well.
            TrelDefinition* pOther = findTrelDefinition(grammar(), token());
            if (pOther == nullptr || pOther->eKind != TREL_DEF_TEMPLATE) {
                report(kNotDefinedByLet505, token());
                continue;
            }
            // A copied list keeps this definition's alternatives separate from those of the
            // template it names.
            pValues = copyDisjunctionList(pOther->pAlternatives);
        } else {
            // The bad token is saved before peek moves to the one after it, since the message
            // shows both. Only its first character is reported, or a space when the token is
            // empty.
            std::string sBad = token();
            peek();
            report(kUnexpectedBefore521, sBad.empty() ? ' ' : sBad[0], peeked());
            continue;
        }
        // pValues goes in before pAfter, and a null result means that no combination of
        // alternatives was compatible. The second step is skipped after a failure, so that null is
        // not unified again.
        pDef->pAlternatives = unifyAlternatives(pDef->pAlternatives, pValues);
        if (pDef->pAlternatives != nullptr && pAfter != nullptr)
            pDef->pAlternatives = unifyAlternatives(pDef->pAlternatives, pAfter);
        if (pDef->pAlternatives == nullptr) {
            report(kIncompatiblePaths506, sName.c_str());
            // The rest of the statement is discarded, because nothing more can be unified into a
            // null list. The definition remains in the grammar without alternatives.
            skipStatement();
            return 0;
        }
    }
    return 1;
}

// ---------------------------------------------------------------------------
// Define
// ---------------------------------------------------------------------------

int GrammarReader::readDefineStatement() {
    std::string sName;
    if (!readDefinitionHead(TREL_DEF_LEXICAL_RULE, &sName)) return 0;
    if (!checkDefinable(TREL_DEF_LEXICAL_RULE, sName.c_str())) {
        skipStatement();
        return 1;
    }
    TrelDefinition* pDef = addDefinition(TREL_DEF_LEXICAL_RULE, sName);
    // Appending through the tail pointer keeps the mappings in written order. That order matters,
    // since applyTrelLexicalRule does not overwrite a value that an earlier mapping has put in
    // place.
    TrelLexicalMapping** ppTail = &pDef->pMappings;

    // Reading stops at the offending token (consumed); what follows it is
    // read as the next statement.  The mappings before it are kept.
    auto invalid = [&]() {
        report(kInvalidDefineSymbol554, sName.c_str(), token());
        return 1;
    };
    int iCode;
    // One round reads one mapping, such as "<out head> = <in head>" or "<out cat> = V". The pair
    // is linked in only once both sides are complete, so a broken one leaves no partial mapping.
    while (nextStatementToken(&iCode)) {
        if (iCode != '<') return invalid();
        // The words "out" and "in" must be in lower case, unlike the join word of the statement
        // head.
        if (get() != SYMBOL_TOKEN || std::strcmp(token(), "out") != 0) return invalid();
        std::vector<const char*> apszOut;
        if (!readPathLabels(apszOut)) return 0;
        iCode = get();
        // Both signs are accepted and build the same mapping; which of them was written is not
        // recorded.
        if (iCode != '=' && iCode != IMPLIES_TOKEN) return invalid();
        TrelFeature* pInput = nullptr;
        iCode = get();
        if (iCode == '<') {
            if (get() != SYMBOL_TOKEN || std::strcmp(token(), "in") != 0) return invalid();
            std::vector<const char*> apszIn;
            if (!readPathLabels(apszIn)) return 0;
            // The chain ends in a null value, which is how the walks in applyTrelLexicalRule and
            // printMappingPath recognise the end of the path.
            pInput = buildPathChain(apszIn, nullptr);
        } else if (iCode == SYMBOL_TOKEN) {
            pInput = newAtomFeature(token());
        } else {
            return invalid();
        }
        // The first member is the input side and the second the output side, the reverse of the
        // order in the source text.
        auto* pMapping = new TrelLexicalMapping{pInput, buildPathChain(apszOut, nullptr), nullptr};
        *ppTail = pMapping;
        ppTail = &pMapping->pNext;
    }
    return 1;
}

// ---------------------------------------------------------------------------
// Lexical rules applied to a structure
// ---------------------------------------------------------------------------

TrelFeature* applyTrelLexicalRule(const TrelDefinition* pRule, TrelFeature* pOutput, TrelFeature* pInput,
                                  const TrelSettings* pSettings) {
    // A missing rule or output makes this a plain pass-through. Otherwise pOutput is changed in
    // place and the same pointer comes back.
    if (pRule == nullptr || pOutput == nullptr) return pOutput;
    bool bTrace = pSettings != nullptr && pSettings->iDebugLevel > 4;
    if (bTrace) {
        std::fputs("DEBUG: applyTrelLexicalRule() lexical rule\n", stdout);
        for (const TrelLexicalMapping* p = pRule->pMappings; p != nullptr; p = p->pNext)
            printLexicalMapping(p, stdout);
        std::fputs("DEBUG: applyTrelLexicalRule() input feature\n        ", stdout);
        traceFeature(pInput, 8, false, *pSettings);
    }
    for (const TrelLexicalMapping* pMap = pRule->pMappings; pMap != nullptr; pMap = pMap->pNext) {
        // The value: the node at the input path (itself, not a copy), or the atom.
        TrelFeature* pValue = nullptr;
        TrelFeature* pIn = derefFeature(pMap->pInput);
        if (pIn != nullptr && (pIn->eType == TREL_ATOM || pIn->eType == TREL_DEFAULT_ATOM)) {
            // This is the rule's own atom node, so the output shares it with the rule and with
            // other structures built by the rule. Changing it in place would show in all of them.
            pValue = pIn;
        } else {
            // The input is followed one label at a time. A label that is not found makes pValue
            // null and ends the walk, and a path without labels selects the whole input.
            pValue = derefFeature(pInput);
            for (TrelFeature* pStep = pIn; pValue != nullptr && pStep != nullptr && pStep->eType == TREL_COMPLEX;
                 pStep = derefFeature(pStep->u.pComplex->pValue))
                pValue = getLabelValue(pValue, pStep->u.pComplex->pszLabel);
        }
        // A path absent from the input is no error: this mapping adds nothing and the next one is
        // tried.
        if (pValue == nullptr) continue;
        // Put it at the output path.
        TrelFeature* pLevel = derefFeature(pOutput);
        TrelFeature* pStep = derefFeature(pMap->pOutput);
        // The walk goes down as far as the output already has the labels, then adds what is
        // missing. For <out head agr num> and an output that has head without agr, pLevel moves to
        // the value of head, and agr with num inside it is attached there.
        while (pStep != nullptr && pStep->eType == TREL_COMPLEX && pLevel != nullptr) {
            const char* pszLabel = pStep->u.pComplex->pszLabel;
            TrelFeature* pRest = derefFeature(pStep->u.pComplex->pValue);
            bool bLast = pRest == nullptr || pRest->eType != TREL_COMPLEX;
            // An atom or other plain value has no room for labels below it, so the mapping is
            // dropped here without a message.
            if (pLevel->eType != TREL_COMPLEX && pLevel->eType != TREL_EMPTY) break;
            TrelFeature* pExisting = pLevel->eType == TREL_COMPLEX ? getLabelValue(pLevel, pszLabel) : nullptr;
            if (pExisting != nullptr) {
                // The label to be set already has a value, which is kept. After "<out cat> = <in
                // cat>" has placed a value, a later "<out cat> = V" changes nothing and produces
                // just a message, or not even that without settings.
                if (bLast) {
                    if (pSettings != nullptr)
                        showMessage(kNotComplexFeature329, pSettings->bQuiet, pSettings->bShowWarnings,
                                    pSettings->pLogFile, nullptr, 0, pszLabel);
                    break;
                }
                pLevel = pExisting;
                pStep = pRest;
                continue;
            }
            // Build the rest of the path and attach it at the front.
            std::vector<const char*> apszRest;
            // These are the labels below the one being attached. For the last label of the path
            // there are none, so the chain built from them adds no level above pValue.
            for (TrelFeature* p = pRest; p != nullptr && p->eType == TREL_COMPLEX;
                 p = derefFeature(p->u.pComplex->pValue))
                apszRest.push_back(p->u.pComplex->pszLabel);
            TrelComplexFeature* pEntry = newComplexEntry(pszLabel, buildPathChain(apszRest, pValue));
            // An empty node is turned into a complex one in place, so everything that already
            // points to it sees the new label. Its union holds no entry list yet, so the new entry
            // must not be linked to the old contents.
            if (pLevel->eType == TREL_EMPTY) {
                pLevel->eType = TREL_COMPLEX;
                pLevel->u.pComplex = pEntry;
            } else {
                pEntry->pNext = pLevel->u.pComplex;
                pLevel->u.pComplex = pEntry;
            }
            break;
        }
    }
    if (bTrace) {
        std::fputs("DEBUG: applyTrelLexicalRule() output feature\n        ", stdout);
        traceFeature(pOutput, 8, false, *pSettings);
    }
    return pOutput;
}

// ---------------------------------------------------------------------------
// Template names of a lexicon features field
// ---------------------------------------------------------------------------

TrelFeatureDisjunction* applyLexiconTemplates(const char* pszText, TrelFeatureDisjunction* pAlternatives,
                                              bool bReportUnknown, FILE* pOutputFile,
                                              const TrelSettings* pSettings) {
    // A word without features starts from one empty alternative, so the caller gets a list to work
    // with even when no name applies.
    if (pAlternatives == nullptr) pAlternatives = newDisjunctionNode(newEmptyFeature());
    if (pszText == nullptr || pSettings == nullptr) return pAlternatives;
    const TrelGrammar* pGrammar = pSettings->pGrammar;
    const char* p = pszText;
    // White space and '=' both separate names, so "noun = pl" is handled as noun followed by pl.
    // The names are applied from left to right, each narrowing the alternatives left by the one
    // before.
    for (;;) {
        while (*p != '\0' && (std::isspace(static_cast<unsigned char>(*p)) || *p == '=')) ++p;
        if (*p == '\0') break;
        const char* pStart = p;
        while (*p != '\0' && !std::isspace(static_cast<unsigned char>(*p)) && *p != '=') ++p;
        std::string sName(pStart, p);
        // Without a loaded grammar every name counts as unknown and takes the path below for
        // undefined names.
        TrelDefinition* pDef = pGrammar != nullptr ? findTrelDefinition(pGrammar, sName.c_str()) : nullptr;
        if (pDef != nullptr) {
            // The name of a lexical rule or constraint is passed over silently, because it is
            // defined but gives no features to unify here.
            if (pDef->eKind != TREL_DEF_TEMPLATE) continue;
            TrelFeatureDisjunction* pResult = unifyAlternatives(pAlternatives, pDef->pAlternatives);
            if (pResult == nullptr) {
                // The message quotes the whole field, not just the name that clashed. The result
                // so far is returned, and the names after the clash are not applied.
                showMessage(kIncompatibleFeatures511, pSettings->bQuiet, pSettings->bShowWarnings,
                            pSettings->pLogFile, nullptr, 0, pszText);
                return pAlternatives;
            }
            pAlternatives = pResult;
            continue;
        }
        // An unknown name does not end the scan, whether or not it is reported; the names after it
        // still apply.
        if (!bReportUnknown) continue;
        showMessage(kFeatureNotDefined512, pSettings->bQuiet, pSettings->bShowWarnings, pSettings->pLogFile,
                    nullptr, 0, sName.c_str());
        // The second copy goes to the output file when it is neither stdout nor stderr, and
        // otherwise to stdout if that is redirected. With stdout on a terminal and no separate
        // file there is no copy, so the user does not see the message twice.
        FILE* pCopy = nullptr;
        if (pOutputFile != nullptr && pOutputFile != stdout && pOutputFile != stderr)
            pCopy = pOutputFile;
        else if (!isatty(fileno(stdout)))
            pCopy = stdout;
        // Quiet towards the console: the copy goes only to that file.
        if (pCopy != nullptr)
            showMessage(kFeatureNotDefined512, true, pSettings->bShowWarnings, pCopy, nullptr, 0, sName.c_str());
    }
    return pAlternatives;
}

// It frees the definitions, their names, mappings and constraint expressions. The features that
// mappings and alternatives point to are not freed here. Each pNext is read before its owner is
// deleted.
void freeTrelDefinitions(TrelDefinition* pDefinitions) {
    while (pDefinitions != nullptr) {
        TrelDefinition* pNext = pDefinitions->pNext;
        for (TrelLexicalMapping* p = pDefinitions->pMappings; p != nullptr;) {
            TrelLexicalMapping* pNextMapping = p->pNext;
            delete p;
            p = pNextMapping;
        }
        freeLogicalExpression(pDefinitions->pExpression);
        freeMemory(pDefinitions->pszName);
        delete pDefinitions;
        pDefinitions = pNext;
    }
}

}  // namespace trelvo
