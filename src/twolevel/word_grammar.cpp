// The two-level word grammar: each complete path of the recognizer becomes
// a result when its morphemes parse with the word grammar (or when it has
// no morpheme that needs parsing).  Morphemes are the grammar's terminals;
// their categories are the names of their sublexicons.
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "feature/feature.h"
#include "feature/pool.h"
#include "feature/symbol.h"
#include "grammar/grammar.h"
#include "grammar/template.h"
#include "parser/chart.h"
#include "parser/word.h"
#include "parser/word_readings.h"
#include "twolevel/recognizer.h"

namespace trelvo {

namespace {

// The pool generation of one morpheme sequence's parse, closed however the
// parse ends.
class MorphemeGeneration {
public:
    MorphemeGeneration() { markTrelGarbage(1); }
    ~MorphemeGeneration() {
        // An interrupt may unwind from inside the parser with its scratch
        // generation still open: close that first.
        while (getTrelGarbageGeneration() == 2) collectTrelGarbage(2);
        collectTrelGarbage(1);
    }
    MorphemeGeneration(const MorphemeGeneration&) = delete;
    MorphemeGeneration& operator=(const MorphemeGeneration&) = delete;
};

bool isNullText(const std::string& text, char cNull) { return cNull != 0 && text.size() == 1 && text[0] == cNull; }

}  // namespace

TrelWord* buildMorphemeTerminal(const char* pszForm, const char* pszGloss, const char* pszLexicon,
                                const std::vector<std::uint32_t>& features,
                                const std::vector<std::string>& featureNames, TrelSettings& wordGrammar) {
    const TrelGrammar* pGrammar = wordGrammar.pGrammar;
    auto* pWord = newTrelPooled<TrelWord>(TREL_POOL_WORD);
    pWord->pszText = copyPooledText(pszForm);
    TrelWordCategory* pReading = addWordCategory(pszLexicon, pWord);

    // The category as a default, so that a template may override it.
    TrelFeature* pBase = pReading->pFeature;
    pBase = addComplexEntry(pBase, newComplexEntry(internSymbol(categoryLabel(wordGrammar)),
                                                   newDefaultAtomFeature(pszLexicon)));
    pBase = addComplexEntry(pBase, newComplexEntry(internSymbol(lexicalLabel(wordGrammar)), newAtomFeature(pszForm)));
    pBase = addComplexEntry(pBase, newComplexEntry(internSymbol(glossLabel(wordGrammar)),
                                                   newAtomFeature(pszGloss ? pszGloss : "")));
    pReading->pFeature = pBase;

    // The template named like the sublexicon, then the entry's feature names.
    TrelFeatureDisjunction* pAlternatives = applyLexiconTemplates(pszLexicon, nullptr, false, nullptr, &wordGrammar);
    std::string names;
    for (std::uint32_t uiFeature : features) {
        if (uiFeature == 0 || uiFeature > featureNames.size()) continue;
        if (!names.empty()) names += ' ';
        names += featureNames[uiFeature - 1];
    }
    pAlternatives = applyLexiconTemplates(names.c_str(), pAlternatives, true, stdout, &wordGrammar);

    // Lexical rules named by the entry: their results go in front of the
    // alternatives built so far.
    if (pGrammar) {
        for (std::uint32_t uiFeature : features) {
            if (uiFeature == 0 || uiFeature > featureNames.size()) continue;
            const TrelDefinition* pDef = findTrelDefinition(pGrammar, featureNames[uiFeature - 1].c_str());
            if (!pDef || pDef->eKind != TREL_DEF_LEXICAL_RULE) continue;
            TrelFeatureDisjunction* pFront = nullptr;
            TrelFeatureDisjunction** ppTail = &pFront;
            for (TrelFeatureDisjunction* pAlt = pAlternatives; pAlt; pAlt = pAlt->pNext) {
                TrelFeature* pOut =
                    applyTrelLexicalRule(pDef, newEmptyFeature(), copyFeature(pAlt->pFeature), &wordGrammar);
                *ppTail = newDisjunctionNode(pOut);
                ppTail = &(*ppTail)->pNext;
            }
            *ppTail = pAlternatives;
            pAlternatives = pFront;
        }
    }
    storeReadingAlternatives(pAlternatives, pReading, wordGrammar);
    return pWord;
}

TrelEdgeList* parseMorphemes(const MavikMorpheme* pFirst, MavikLanguage& language) {
    TrelSettings& settings = language.sWordGrammar;
    MorphemeGeneration generation;
    TrelWord* pWords = nullptr;
    TrelWord** ppNext = &pWords;
    int iIndex = 0;
    for (const MavikMorpheme* p = pFirst; p; p = p->pNext) {
        TrelWord* pWord = buildMorphemeTerminal(p->pEntry->pszForm.c_str(), p->pEntry->pszGloss.c_str(), p->pszLexicon,
                                                p->pEntry->puiFeatures, language.ppszFeatures, settings);
        pWord->iIndex = iIndex++;
        *ppNext = pWord;
        ppNext = &pWord->pNext;
    }
    TrelEdgeList* pParses = parseSentence(pWords, &settings);
    if (pParses) return copyParsesPermanent(pParses);
    if (!settings.bFailures && settings.bUnification) return nullptr;

    // The weaker retries: without unification and the top-down filter,
    // then (with failures on) the largest partial parse.
    bool bUnification = settings.bUnification, bTopDownFilter = settings.bTopDownFilter;
    settings.bUnification = false;
    settings.bTopDownFilter = false;
    TrelEdgeList* pCopy = nullptr;
    if ((pParses = parseSentence(pWords, &settings)) != nullptr) pCopy = copyParsesPermanent(pParses);
    else if (settings.bFailures && (pParses = buildParseBush(&settings)) != nullptr)
        pCopy = copyParsesPermanent(pParses);
    settings.bUnification = bUnification;
    settings.bTopDownFilter = bTopDownFilter;
    return pCopy;
}

MavikResult* acceptMavikPath(const MavikMorpheme* pLast, MavikResult* pResults, MavikLanguage& language) {
    // The morphemes in path order, without glossless null morphemes.
    std::vector<const MavikMorpheme*> kept;
    for (const MavikMorpheme* p = pLast; p; p = p->pPrevious)
        if (!(isNullText(p->pEntry->pszForm, language.cNull) && p->pEntry->pszGloss.empty())) kept.push_back(p);
    MavikMorpheme* pFirst = nullptr;
    MavikMorpheme* pPrevious = nullptr;
    for (std::size_t i = kept.size(); i-- > 0;) {
        auto* pMorpheme = new MavikMorpheme{pPrevious, nullptr, kept[i]->pEntry, kept[i]->pszLexicon};
        if (pPrevious) pPrevious->pNext = pMorpheme;
        else pFirst = pMorpheme;
        pPrevious = pMorpheme;
    }
    // The result owns the morphemes from here on, also when an interrupt
    // unwinds from inside the parser.
    std::unique_ptr<MavikResult, void (*)(MavikResult*)> pResult(new MavikResult, freeMavikResults);
    pResult->pMorphemes = pFirst;
    if (pFirst) {
        if (language.sWordGrammar.pGrammar != nullptr) pResult->pParses = parseMorphemes(pFirst, language);
        if (pResult->pParses == nullptr) return pResults;
    }
    if (!pResults) return pResult.release();
    MavikResult* pTail = pResults;
    while (pTail->pNext) pTail = pTail->pNext;
    pTail->pNext = pResult.release();
    return pResults;
}

std::string joinMorphemeForms(const MavikMorpheme* pFirst, const char* pszSeparator) {
    std::string text;
    for (const MavikMorpheme* p = pFirst; p; p = p->pNext) {
        if (p != pFirst && pszSeparator) text += pszSeparator;
        text += p->pEntry->pszForm;
    }
    return text;
}

std::string joinMorphemeGlosses(const MavikMorpheme* pFirst, const char* pszSeparator) {
    std::string text;
    for (const MavikMorpheme* p = pFirst; p; p = p->pNext) {
        if (p != pFirst && pszSeparator) text += pszSeparator;
        text += p->pEntry->pszGloss;
    }
    return text;
}

void finishMavikResults(MavikResult* pResults, const MavikLanguage& language) {
    for (MavikResult* pResult = pResults; pResult; pResult = pResult->pNext) {
        std::string forms = joinMorphemeForms(pResult->pMorphemes, nullptr);
        // Alphabet members stay, NULL characters go; anything else ends it.
        std::string lexical;
        for (std::size_t i = 0; i < forms.size();) {
            std::size_t uiLength = 0;
            if (matchAlphabetPrefix(language, forms.c_str() + i, &uiLength) != 0) {
                lexical.append(forms, i, uiLength);
                i += uiLength;
            } else if (language.cNull != 0 && forms[i] == language.cNull) {
                ++i;
            } else {
                break;
            }
        }
        pResult->pszLexicalForm = std::move(lexical);
        pResult->pszGloss = joinMorphemeGlosses(pResult->pMorphemes, nullptr);
    }
}

void freeMavikResults(MavikResult* pResults) {
    while (pResults) {
        MavikResult* pNext = pResults->pNext;
        for (MavikMorpheme* p = pResults->pMorphemes; p;) {
            MavikMorpheme* pAfter = p->pNext;
            delete p;
            p = pAfter;
        }
        if (pResults->pParses) freeParsesPermanent(pResults->pParses);
        delete pResults;
        pResults = pNext;
    }
}

}  // namespace trelvo
