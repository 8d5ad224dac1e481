// The bridge from the two-level component's results to lexicon entries:
// one entry per word-grammar parse, built from the top features of the
// parse through the sentence grammar's MapMavikFeatures rule.
#include "lexicon/mavik_bridge.h"

#include <cstring>

#include "feature/feature.h"
#include "feature/symbol.h"
#include "grammar/grammar.h"
#include "grammar/template.h"
#include "lexicon/lexicon.h"
#include "parser/chart.h"
#include "support/message.h"
#include "support/settings.h"
#include "twolevel/mavik.h"
#include "twolevel/mavik_messages.h"
#include "twolevel/recognizer.h"

namespace trelvo {

namespace {

// Null means no two-level component is offered. The pointer is only borrowed: nothing here deletes
// it, so whoever sets it must clear it before the language goes away.
MavikLanguage* pMavikSource_m = nullptr;

// The entry structure of one parse, or null when the parse gives none.
TrelFeature* parseEntryFeatures(const TrelEdgeList* pParse, const char* pszWord, TrelSettings& settings) {
    // A parse without an edge yields a null top and is dropped just below without a message.
    TrelFeature* pTop = pParse->pEdge ? getLabelValue(pParse->pEdge->pFeature, internSymbol("0")) : nullptr;
    pTop = derefFeature(pTop);
    if (pTop == nullptr) return nullptr;
    if (pTop->eType != TREL_COMPLEX) {
        reportError(MESSAGE_ERROR, "mavik_features->type = %d != COMPLEX\n", static_cast<int>(pTop->eType));
        return nullptr;
    }
    const TrelDefinition* pMap =
        settings.pGrammar ? findTrelDefinition(settings.pGrammar, "MapMavikFeatures") : nullptr;
    TrelFeature* pFeatures;
    if (pMap && pMap->eKind == TREL_DEF_LEXICAL_RULE) {
        // The rule works on a copy of the top features, so the structure hanging on the parse edge
        // is not the one it receives.
        pFeatures = applyTrelLexicalRule(pMap, newEmptyFeature(), copyFeature(pTop), &settings);
    } else {
        // Without a usable rule the word is not lost: a message is shown and the unmapped top
        // features serve as the entry.
        showMessage(kMavikNoMapMavikFeatures330, settings.bQuiet, settings.bShowWarnings, settings.pLogFile,
                    nullptr, 0);
        pFeatures = copyFeature(pTop);
    }
    pFeatures = derefFeature(pFeatures);
    if (pFeatures == nullptr || pFeatures->eType != TREL_COMPLEX) return nullptr;
    // A structure without the category label makes no entry.
    if (getLabelValue(pFeatures, internSymbol(categoryLabel(settings))) == nullptr) return nullptr;
    const char* pszLexical = internSymbol(lexicalLabel(settings));
    if (getLabelValue(pFeatures, pszLexical) == nullptr) {
        // The form goes in front of the other labels.
        TrelComplexFeature* pEntry = newComplexEntry(pszLexical, newAtomFeature(pszWord));
        // With labels cat and head the list becomes lexical, cat, head. A lexical value that the
        // mapping already supplied is kept.
        pEntry->pNext = pFeatures->u.pComplex;
        pFeatures->u.pComplex = pEntry;
    }
    return pFeatures;
}

}  // namespace

void setMavikWordSource(MavikLanguage* pLanguage) { pMavikSource_m = pLanguage; }
MavikLanguage* getMavikWordSource() { return pMavikSource_m; }

LexiconEntry* lookupWordByMavik(const char* pszWord, MavikLanguage& language, TrelSettings& settings) {
    TrelSettings& wordGrammar = language.sWordGrammar;
    // These switches are copied on every call, so the word grammar follows changes made to the
    // sentence settings since the last word.
    wordGrammar.bFailures = settings.bFailures;
    wordGrammar.bUnification = settings.bUnification;
    wordGrammar.eTreeDisplay = settings.eTreeDisplay;
    wordGrammar.bGloss = settings.bGloss;
    wordGrammar.bGlossesPresent = settings.bGlossesPresent;
    wordGrammar.uFeatureDisplay = settings.uFeatureDisplay;
    wordGrammar.iMaxAmbiguities = settings.iMaxAmbiguities;
    wordGrammar.iDebugLevel = settings.iDebugLevel;
    wordGrammar.pLogFile = settings.pLogFile;
    ensureLexiconStore(settings);

    MavikResult* pResults = recognizeMavikWord(pszWord, language);
    for (const MavikResult* pResult = pResults; pResult; pResult = pResult->pNext) {
        if (!pResult->pMorphemes || !pResult->pParses) continue;
        // With gloss, category and feature text all null, addLexiconEntry skips its duplicate
        // test, so two parses with equal features give two entries.
        for (const TrelEdgeList* pParse = pResult->pParses; pParse; pParse = pParse->pNext)
            if (TrelFeature* pFeatures = parseEntryFeatures(pParse, pszWord, settings))
                addLexiconEntry(pszWord, nullptr, nullptr, nullptr, pFeatures, settings);
    }
    // Freeing is possible here because addLexiconEntry stored permanent copies of the features.
    freeMavikResults(pResults);

    // A chain is shared by forms with the same first three letters, such as "walked" and "walnut",
    // so the whole form must be compared.
    for (LexiconEntry* p = findLexiconEntries(settings.pLexicon, pszWord); p; p = p->pNext)
        if (std::strcmp(p->pszForm, pszWord) == 0) return p;
    return nullptr;
}

}  // namespace trelvo
