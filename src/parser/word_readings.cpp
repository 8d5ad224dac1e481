// Category readings of chart words (see word_readings.h).

#include "parser/word_readings.h"

#include <utility>
#include <vector>

#include "feature/feature.h"
#include "feature/pool.h"
#include "feature/symbol.h"
#include "feature/unify.h"
#include "grammar/grammar.h"
#include "parser/parser_messages.h"
#include "parser/word.h"
#include "support/message.h"
#include "support/settings.h"

namespace trelvo {

namespace {

void showReadingWarning(const TrelSettings& settings, const MessageEntry& entry, const char* pszCategory) {
    showMessage(entry, settings.bQuiet, settings.bShowWarnings, settings.pLogFile, nullptr, 0, pszCategory);
}

}  // namespace

const char* categoryLabel(const TrelSettings& settings) {
    return settings.pGrammar && settings.pGrammar->pszCategoryFeature ? settings.pGrammar->pszCategoryFeature
                                                                       : "cat";
}
const char* lexicalLabel(const TrelSettings& settings) {
    return settings.pGrammar && settings.pGrammar->pszLexicalFeature ? settings.pGrammar->pszLexicalFeature
                                                                      : "lex";
}
const char* glossLabel(const TrelSettings& settings) {
    return settings.pGrammar && settings.pGrammar->pszGlossFeature ? settings.pGrammar->pszGlossFeature
                                                                    : "gloss";
}

// The number follows the last reading's, not the length of the list, because
// storeReadingAlternatives gives all readings spread from one the same number: a word with
// readings numbered 1, 1, 2 gets 3 next. Without a word the reading is returned unlinked with
// number 1.
TrelWordCategory* addWordCategory(const char* pszCategory, TrelWord* pWord) {
    auto* pReading = newTrelPooled<TrelWordCategory>(TREL_POOL_WORD_CATEGORY);
    pReading->pszCategory = internSymbol(pszCategory ? pszCategory : "");
    // An empty structure rather than null gives storeReadingAlternatives something to unify the
    // first alternative into.
    pReading->pFeature = newEmptyFeature();
    pReading->bUsed = false;
    pReading->pNext = nullptr;
    if (!pWord) {
        pReading->uiNumber = 1;
        return pReading;
    }
    TrelWordCategory* pLast = pWord->pCategories;
    while (pLast && pLast->pNext) pLast = pLast->pNext;
    pReading->uiNumber = pLast ? pLast->uiNumber + 1 : 1;
    if (pLast)
        pLast->pNext = pReading;
    else
        pWord->pCategories = pReading;
    return pReading;
}

// Three alternatives turn one reading into three neighbours that share its number. With no
// alternatives the given reading still goes through the dereferencing, cycle check and default
// steps below, so callers need no separate path for it.
void storeReadingAlternatives(TrelFeatureDisjunction* pAlternatives, TrelWordCategory* pReading,
                              TrelSettings& settings) {
    if (!pReading) return;
    // The base (category, form, gloss) that every further reading starts from.
    TrelFeature* pKept = nullptr;
    // Set exactly when a second alternative exists, which is also the only case in which the loop
    // below copies it.
    if (pAlternatives && pAlternatives->pNext) pKept = copyFeature(pReading->pFeature);

    // One reading per alternative, in the alternatives' order, right after
    // the given reading.
    std::vector<std::pair<TrelWordCategory*, TrelFeature*>> pairs;
    pairs.emplace_back(pReading, pAlternatives ? pAlternatives->pFeature : nullptr);
    TrelWordCategory* pAfter = pReading;
    for (TrelFeatureDisjunction* pAlt = pAlternatives ? pAlternatives->pNext : nullptr; pAlt;
         pAlt = pAlt->pNext) {
        auto* pNew = newTrelPooled<TrelWordCategory>(TREL_POOL_WORD_CATEGORY);
        pNew->pszCategory = pReading->pszCategory;
        pNew->uiNumber = pReading->uiNumber;
        // Each new reading gets its own copy, made before any unification starts, so no
        // alternative is merged into a structure that already holds another one.
        pNew->pFeature = copyFeature(pKept);
        pNew->pNext = pAfter->pNext;
        pAfter->pNext = pNew;
        // Moving the insertion point along keeps the order: alternatives A, B, C before an old
        // next reading X give A, B, C, X.
        pAfter = pNew;
        pairs.emplace_back(pNew, pAlt->pFeature);
    }

    const char* pszCatLabel = internSymbol(categoryLabel(settings));
    for (auto& [pR, pAlt] : pairs) {
        if (pAlt) {
            // A failed unification only warns. The reading stays in the list with the structure
            // pointer it had.
            TrelFeature* pResult = unifyFeatures(pR->pFeature, pAlt, false);
            if (!pResult)
                showReadingWarning(settings, kIncompatibleOn513, pR->pszCategory);
            else
                pR->pFeature = pResult;
        }
        pR->pFeature = derefFeature(pR->pFeature);
        // This comes before finalizeDefaults, getLabelValue and featuresEqual, so none of them is
        // handed a cyclic structure. The reading itself stays, with its category but no features.
        if (pR->pFeature && featureHasCycle(pR->pFeature)) {
            showReadingWarning(settings, kCycleOn514, pR->pszCategory);
            pR->pFeature = nullptr;
        }
        if (pR->pFeature) {
            finalizeDefaults(pR->pFeature);
            TrelFeature* pCat = getLabelValue(pR->pFeature, pszCatLabel);
            // An atomic category in the merged structure replaces the name given earlier; a
            // missing or complex value leaves that name in place.
            if (pCat && pCat->eType == TREL_ATOM) pR->pszCategory = pCat->u.pszAtom;
        }
    }

    // A further reading equal to an earlier one of this group goes again.
    for (std::size_t i = 1; i < pairs.size(); ++i) {
        TrelWordCategory* pR = pairs[i].first;
        bool bRepeat = false;
        for (std::size_t j = 0; j < i && !bRepeat; ++j) {
            TrelWordCategory* pQ = pairs[j].first;
            if (!pQ) continue;
            // Category names are compared as pointers, which relies on both being interned.
            bRepeat = pQ->uiNumber == pR->uiNumber && pQ->pszCategory == pR->pszCategory &&
                      featuresEqual(pQ->pFeature, pR->pFeature);
        }
        if (!bRepeat) continue;
        for (TrelWordCategory* p = pReading; p; p = p->pNext) {
            if (p->pNext == pR) {
                p->pNext = pR->pNext;
                break;
            }
        }
        // The null marks the entry as dropped, so later rounds skip it as a candidate for
        // comparison.
        pairs[i].first = nullptr;
    }
}

}  // namespace trelvo
