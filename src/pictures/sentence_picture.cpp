// Copying one sentence's shown trees and structures out of the parse.
#include "pictures/sentence_picture.h"

#include "parser/chart.h"
#include "parser/results.h"
#include "support/settings.h"

namespace trelvo {

// Copies what the outputs need from a sentence's result while its parse edges still exist. It
// walks the list of shown trees twice: first to count them, then to copy each tree, its category
// and, if structures are displayed, its top feature structure.
SentencePicture pictureSentence(const SentenceOutcome& outcome, TrelSettings& settings, unsigned uiNumber) {
    SentencePicture picture;
    picture.uiNumber = uiNumber;
    picture.sText = outcome.pszText != nullptr ? outcome.pszText : "";
    picture.iParses = outcome.iParses;
    picture.eShown = outcome.eShown;
    picture.unknownWords = outcome.unknownWords;
    // The corpus record knows the sentence's place in its file.
    if (outcome.pResult != nullptr && !outcome.pResult->pszFile.empty()) {
        picture.sFile = outcome.pResult->pszFile;
        picture.uiNumberInFile = outcome.pResult->uiNumber;
    }
    // Counts the trees beyond the limit too, and must finish first because viewParseTree is given
    // the total. With 12 trees and a limit of 10, iTrees is 12 and aTrees holds 10.
    for (TrelEdgeList* pList = outcome.pShown; pList != nullptr; pList = pList->pNext) ++picture.iTrees;
    const bool bStructures = settings.bUnification || settings.bFailures;
    int iIndex = 0;
    for (TrelEdgeList* pList = outcome.pShown; pList != nullptr; pList = pList->pNext) {
        // A limit of 0 copies no tree.
        if (++iIndex > settings.iMaxAmbiguities) break;
        const TrelEdge* pRoot = pList->pEdge;
        ParsePicture& parse = picture.aTrees.emplace_back();
        parse.tree = viewParseTree(pRoot, picture.iTrees, &settings);
        parse.sCategory = pRoot->pszCategory != nullptr ? pRoot->pszCategory : "";
        TrelFeature* pFeature = displayedEdgeFeature(pRoot);
        // Otherwise features stays empty, which tells a reader of the picture that there is no
        // structure to show.
        if (bStructures && pFeature != nullptr) parse.features = layoutFeature(pFeature, settings);
    }
    return picture;
}

const char* shownByText(SentenceShown eShown) {
    switch (eShown) {
        case SentenceShown::kUnificationOff: return "with unification turned off";
        case SentenceShown::kTopDownFilterOff: return "with top-down filtering turned off";
        case SentenceShown::kParseBush: return "the largest parse \"bush\"";
        default: return "";
    }
}

}  // namespace trelvo
