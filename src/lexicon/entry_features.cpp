// Word readings from lexicon entries: the structures an entry's category,
// form, gloss and feature items build through the grammar's templates and
// lexical rules, spread over one reading per alternative.
//
// Everything made here is pooled in the current generation (the sentence's,
// opened by the sentence reader); nothing is kept beyond it.

#include <cctype>
#include <cstring>
#include <string>
#include <vector>

#include "feature/feature.h"
#include "feature/pool.h"
#include "feature/symbol.h"
#include "feature/unify.h"
#include "grammar/grammar.h"
#include "grammar/grammar_messages.h"
#include "grammar/template.h"
#include "lexicon/lexicon.h"
#include "lexicon/lexicon_messages.h"
#include "parser/word.h"
#include "support/message.h"
#include "support/settings.h"

namespace trelvo {

namespace {

// isspace needs a value in the unsigned char range, so bytes above 127 are converted before the
// call.
bool isBlank(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

// Sends the warnings of this unit through the same quiet, warning and log settings, leaving
// callers to give just the message and its arguments.
template <typename... Args>
void warn(const TrelSettings& settings, const MessageEntry& entry, Args... args) {
    showMessage(entry, settings.bQuiet, settings.bShowWarnings, settings.pLogFile, nullptr, 0, args...);
}

// These three give the interned names under which buildEntryFeatures enters category, form and
// gloss. The labels come from the settings, not from fixed texts.
const char* categoryFeature(const TrelSettings& settings) { return internSymbol(categoryLabel(settings)); }
const char* lexicalFeature(const TrelSettings& settings) { return internSymbol(lexicalLabel(settings)); }
const char* glossFeature(const TrelSettings& settings) { return internSymbol(glossLabel(settings)); }

// The labels between the brackets, in order; builds the path from pRoot and
// returns its end node (null when there is no label).
TrelFeature* buildPath(TrelFeature* pRoot, std::string_view inside, std::string* pLabels) {
    // Each label goes one level deeper from the node reached before it. For "head agr" the end
    // node is the value of agr inside head, and pLabels receives "head agr " for use in a warning.
    TrelFeature* pNode = pRoot;
    bool bAny = false;
    std::size_t i = 0;
    std::string label;
    while (i < inside.size()) {
        while (i < inside.size() && isBlank(inside[i])) ++i;
        std::size_t uiStart = i;
        while (i < inside.size() && !isBlank(inside[i])) ++i;
        // Blanks at the end of the text lead to an empty label, which ends the path instead of
        // adding a nameless step.
        if (i == uiStart) break;
        label.assign(inside.substr(uiStart, i - uiStart));
        pNode = addPathStep(pNode, label.c_str());
        if (pLabels) {
            pLabels->append(label);
            pLabels->push_back(' ');
        }
        bAny = true;
    }
    // Null rather than pRoot for a path without labels, so that a caller cannot unify a value with
    // the root by mistake.
    return bAny ? pNode : nullptr;
}

}  // namespace

// ---------------------------------------------------------------------------
// Path-equation items
// ---------------------------------------------------------------------------

TrelFeature* readPathEquationText(const char* pszText, const TrelSettings& settings) {
    // A null text is treated as an empty one and refused by the next test. The accepted forms are
    // "<a b> = value" and "<a b> = <c d>", and "<" must be the very first character.
    std::string_view text = pszText ? pszText : "";
    if (text.empty() || text.front() != '<') {
        warn(settings, kUnterminatedPath541, std::string(text).c_str());
        return nullptr;
    }
    std::size_t uiClose = text.find('>');
    if (uiClose == std::string_view::npos) {
        warn(settings, kUnterminatedPath541, std::string(text).c_str());
        return nullptr;
    }
    std::string_view inside = text.substr(1, uiClose - 1);
    // In "<a = <b>" the first ">" belongs to the second path. The "=" caught between the brackets
    // shows that the first path was never closed.
    if (inside.find('=') != std::string_view::npos) {
        warn(settings, kUnexpectedBefore521, '=', ">");
        return nullptr;
    }
    std::size_t k = uiClose + 1;
    while (k < text.size() && isBlank(text[k])) ++k;
    if (k >= text.size() || text[k] != '=') {
        warn(settings, kPathNotFollowedByEqual525);
        return nullptr;
    }
    ++k;
    while (k < text.size() && isBlank(text[k])) ++k;
    bool bEmptyPath = true;
    // An empty path has to be refused before anything is built: buildPath would return null for
    // it, and pEnd is used below without a test.
    for (char c : inside) bEmptyPath = bEmptyPath && isBlank(c);
    if (bEmptyPath) {
        warn(settings, kEmptyPath524, std::string(text).c_str());
        return nullptr;
    }
    // Also guards the read of text[k] further down.
    if (k >= text.size()) {
        // "<a> =" with no value: nothing to set.
        warn(settings, kPathNotFollowedByEqual525);
        return nullptr;
    }

    // Both paths grow from this one root, so labels they share lead through the same nodes.
    // Structures made before a failed return are pooled and need no release here.
    TrelFeature* pRoot = newEmptyFeature();
    std::string labels;
    TrelFeature* pEnd = buildPath(pRoot, inside, &labels);
    if (text[k] == '<') {
        std::size_t uiClose2 = text.find('>', k);
        if (uiClose2 == std::string_view::npos) {
            warn(settings, kUnterminatedPath541, std::string(text).c_str());
            return nullptr;
        }
        std::string_view inside2 = text.substr(k + 1, uiClose2 - k - 1);
        TrelFeature* pEnd2 = buildPath(pRoot, inside2, nullptr);
        if (!pEnd2) {
            warn(settings, kEmptyPath524, std::string(text).c_str());
            return nullptr;
        }
        // Only the success of the call is tested and pRoot is returned, so the joining has to take
        // effect in the structure itself. Afterwards both paths lead to one shared value.
        if (!unifyFeatures(pEnd, pEnd2, false)) {
            warn(settings, kFailureToUnify538, labels.c_str());
            return nullptr;
        }
        // Joining a path with a longer one that runs through it, as in "<a> = <a b>", would make a
        // node contain itself. Such an equation is turned down before it can reach a reading.
        if (featureHasCycle(pRoot)) {
            warn(settings, kUnificationCycle567);
            return nullptr;
        }
        return pRoot;
    }
    // The value ends at the first blank, so "<num> = sg extra" sets num to "sg" and the rest is
    // ignored.
    std::size_t uiEnd = k;
    while (uiEnd < text.size() && !isBlank(text[uiEnd])) ++uiEnd;
    std::string value(text.substr(k, uiEnd - k));
    TrelFeature* pAtom = newAtomFeature(value.c_str());
    if (!unifyFeatures(pEnd, pAtom, false)) {
        warn(settings, kFailureToUnify538, labels.c_str());
        return nullptr;
    }
    return pRoot;
}

// ---------------------------------------------------------------------------
// Readings
// ---------------------------------------------------------------------------

void buildEntryFeatures(const LexiconEntry& entry, TrelWord* pWord, TrelSettings& settings, FILE* pOutFile) {
    const LexiconStore* pStore = settings.pLexicon;
    const TrelGrammar* pGrammar = settings.pGrammar;
    TrelWordCategory* pReading = nullptr;
    TrelFeatureDisjunction* pAlternatives = nullptr;

    // Gives at least a starting point in each case: the alternatives of the template with that
    // name, or one empty structure when the grammar has no such template.
    auto templateOf = [&](const char* pszName) -> TrelFeatureDisjunction* {
        const TrelDefinition* pDef = pGrammar && pszName ? findTrelDefinition(pGrammar, pszName) : nullptr;
        if (pDef && pDef->eKind == TREL_DEF_TEMPLATE)
            return applyLexiconTemplates(pszName, nullptr, false, nullptr, &settings);
        return newDisjunctionNode(newEmptyFeature());
    };

    if (entry.uiCategory) {
        const char* pszCategory = pStore ? lexiconCategoryName(*pStore, entry) : nullptr;
        // Leaving before addWordCategory means the word gains no reading from this entry.
        if (!pszCategory) return;
        pReading = addWordCategory(pszCategory, pWord);
        TrelFeature* pBase = pReading->pFeature;
        pBase = addComplexEntry(pBase, newComplexEntry(categoryFeature(settings),
                                                       newDefaultAtomFeature(pszCategory)));
        pBase = addComplexEntry(pBase, newComplexEntry(lexicalFeature(settings), newAtomFeature(entry.pszForm)));
        if (entry.pszGloss)
            pBase = addComplexEntry(pBase, newComplexEntry(glossFeature(settings), newAtomFeature(entry.pszGloss)));
        pReading->pFeature = pBase;

        pAlternatives = templateOf(pszCategory);
        // The item list ends at a zero. The sign picks the kind: in {3, -2, 0} the first item is
        // applied by name and the second is read as a path equation.
        for (const std::int32_t* pi = entry.aiFeatures; pi && *pi; ++pi) {
            // pStore cannot be null at this point, because pszCategory was obtained from it.
            const char* pszItem = lexiconFeatureItemText(*pStore, *pi);
            if (!pszItem) continue;
            if (*pi < 0) {
                TrelFeature* pEquation = readPathEquationText(pszItem, settings);
                // readPathEquationText has already given its warning, so the item is passed over
                // and the remaining ones still count.
                if (!pEquation) continue;
                TrelFeatureDisjunction* pNewList = nullptr;
                TrelFeatureDisjunction** ppTail = &pNewList;
                bool bFailed = false;
                for (TrelFeatureDisjunction* pAlt = pAlternatives; pAlt && !bFailed; pAlt = pAlt->pNext) {
                    // The equation is unified with each alternative in turn and the results go to
                    // a new list, so both the equation and the old alternatives must come through
                    // unchanged.
                    TrelFeature* pU = unifyFeatures(pAlt->pFeature, pEquation, true);
                    if (!pU) {
                        // One failure rejects the equation for the whole entry. If the second of
                        // three alternatives clashes, the new list holding one result is abandoned
                        // and all three old ones stay in force.
                        bFailed = true;
                        break;
                    }
                    *ppTail = newDisjunctionNode(pU);
                    ppTail = &(*ppTail)->pNext;
                }
                if (bFailed)
                    warn(settings, kIncompatibleFeatures511, pszItem);
                else
                    pAlternatives = pNewList;
            } else {
                // Applied to the alternatives gathered so far, so items take effect in list order.
                // Names of lexical rules are positive items too and are acted on in the second
                // pass below.
                pAlternatives = applyLexiconTemplates(pszItem, pAlternatives, true, pOutFile, &settings);
            }
        }
    } else if (entry.pFeature) {
        // The stored structure belongs to the lexicon and outlasts the sentence, so the reading
        // gets its own copy to build on.
        TrelFeature* pCopy = copyFeature(entry.pFeature);
        const char* pszCategory = getCategoryAtom(pCopy, pGrammar);
        if (!pszCategory) return;  // a structure without a category cannot be a reading
        pReading = addWordCategory(pszCategory, pWord);
        pReading->pFeature = pCopy;
        pAlternatives = templateOf(pszCategory);
    } else {
        return;
    }

    // Lexical rules named by the entry add their results as further
    // alternatives (each rule also sees the results of the rules before it).
    if (pGrammar && pStore) {
        for (const std::int32_t* pi = entry.aiFeatures; pi && *pi; ++pi) {
            // Equations were dealt with above, and only names can refer to a rule.
            if (*pi < 0) continue;
            const char* pszItem = lexiconFeatureItemText(*pStore, *pi);
            const TrelDefinition* pDef = pszItem ? findTrelDefinition(pGrammar, pszItem) : nullptr;
            if (!pDef || pDef->eKind != TREL_DEF_LEXICAL_RULE) continue;
            // Each rule doubles the alternatives at most; past the bound the
            // entry is not built further (the sentence is refused).
            std::size_t uiAlternatives = 0;
            for (TrelFeatureDisjunction* p = pAlternatives; p; p = p->pNext) ++uiAlternatives;
            // With a bound of 100, a list of 50 may still grow to 100, while 51 stops here. The
            // break ends only the rules; the alternatives built so far are still stored below.
            if (uiAlternatives > uiMaxAlternatives_g / 2) {
                bAlternativesExceeded_g = true;
                break;
            }
            TrelFeatureDisjunction* pLast = pAlternatives;
            while (pLast && pLast->pNext) pLast = pLast->pNext;
            // Results are appended to the very list being walked. Without this mark for the last
            // old alternative, the rule would be applied to its own output and the loop would not
            // end.
            TrelFeatureDisjunction* pStop = pLast;
            for (TrelFeatureDisjunction* pAlt = pAlternatives; pAlt; pAlt = pAlt->pNext) {
                // The rule works on a copy, so the original alternative remains in the list beside
                // its result. Two alternatives become four, and a second rule makes them eight.
                TrelFeature* pOut = applyTrelLexicalRule(pDef, newEmptyFeature(), copyFeature(pAlt->pFeature),
                                                         &settings);
                TrelFeatureDisjunction* pNode = newDisjunctionNode(pOut);
                pLast->pNext = pNode;
                pLast = pNode;
                if (pAlt == pStop) break;
            }
        }
    }

    // Comes after the rules so that their results become readings too. pReading is set on each
    // path that gets this far, as the others have returned.
    storeReadingAlternatives(pAlternatives, pReading, settings);
}

}  // namespace trelvo
