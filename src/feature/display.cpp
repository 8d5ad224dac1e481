// Printing feature structures in the full and the flat form.
//
// Each entry point opens garbage generation 3, scans the structure for nodes
// reached by more than one path (the coreference table), prints, and
// collects the generation again.  Entry points may nest (a trace printed
// while another display runs): each keeps its own table.
#include "feature/display.h"

#include <climits>
#include <cstring>
#include <vector>

#include "feature/feature.h"
#include "feature/pool.h"
#include "support/memory.h"
#include "support/settings.h"
#include "support/text_width.h"

namespace trelvo {

namespace {

// Turns a feature graph into text, or into a layout tree for other writers, after a first pass has
// found which nodes are shared. The public functions build a context from the settings and run a
// printer inside withCoreferences, which fills the table that the printers then query for tags.
// Sharing is known only once the whole graph has been scanned, so the scan has to finish before
// the first character is written. The printers recurse over dereferenced nodes and sort each
// complex node's labels in place just before walking them. The table head and the current output
// file are globals, so displays can nest but not run concurrently.
constexpr int iFlatWrapColumn_m = 80;
constexpr int iFlatContinueColumn_m = 10;
constexpr int iFullLabelWidth_m = 7;
// One nesting level is 2 columns for "[ ", 7 for the padded label and 2 for the blanks or a
// one-digit tag before the inner bracket: 2 + 7 + 2 = 11. Changing one of these widths breaks the
// alignment unless this sum follows.
constexpr int iFullDepthIndent_m = 11;

FILE* pFeatureOutput_m = nullptr;
// The coreference table of the running entry point, newest first.
TrelDisplayedFeature* pDisplayTable_m = nullptr;

// What one entry call prints with.
struct DisplayContext {
    FILE* pOut;
    bool bTrim;
    const char* pszCategoryLabel;
    const StringList* pAttributeOrder;
};

// Empty and complex nodes count as structures and get table entries; atoms and failures are never
// tagged. Callers dereference first, since a forward node would pass this test.
bool isStructure(const TrelFeature* pNode) {
    return pNode && pNode->eType != TREL_ATOM && pNode->eType != TREL_DEFAULT_ATOM && pNode->eType != TREL_FAILURE;
}

// Nodes are matched by address, so callers pass a dereferenced node. The search is linear in the
// number of scanned nodes.
TrelDisplayedFeature* findDisplayed(const TrelFeature* pNode) {
    for (TrelDisplayedFeature* pEntry = pDisplayTable_m; pEntry; pEntry = pEntry->pNext)
        if (pEntry->pFeature == pNode) return pEntry;
    return nullptr;
}

// Enters a node met by the scan: a structure seen before is marked shared;
// a new one is pushed on the table.  Returns the first label entry of a new
// complex node (its values are walked next), else null.
TrelComplexFeature* enterScannedNode(TrelFeature* pFeature) {
    TrelFeature* pNode = derefFeature(pFeature);
    if (!isStructure(pNode)) return nullptr;
    if (TrelDisplayedFeature* pSeen = findDisplayed(pNode)) {
        // Returning null here keeps the node's values from being walked again, which is also what
        // ends the scan on a cyclic graph.
        pSeen->bShared = true;
        return nullptr;
    }
    // bShared and bPrinted are not set here, so the code relies on the pool handing out zeroed
    // entries.
    TrelDisplayedFeature* pEntry = newTrelPooled<TrelDisplayedFeature>(TREL_POOL_DISPLAYED_FEATURE);
    pEntry->pFeature = pNode;
    pEntry->pNext = pDisplayTable_m;
    pDisplayTable_m = pEntry;
    return pNode->eType == TREL_COMPLEX ? pNode->u.pComplex : nullptr;
}

// Depth first in stored label order, every node entered once whatever the
// depth (an explicit stack holds the next label entry of each open node), so
// that every node the printers reach is in the table.
void scanCoreferences(TrelFeature* pFeature) {
    std::vector<TrelComplexFeature*> apNext;
    if (TrelComplexFeature* pFirst = enterScannedNode(pFeature)) apNext.push_back(pFirst);
    while (!apNext.empty()) {
        TrelComplexFeature* pLabel = apNext.back();
        // A null entry on top means that this node's labels are used up, so the scan goes back to
        // its parent.
        if (!pLabel) {
            apNext.pop_back();
            continue;
        }
        // The resume point is stored before the value is entered, because the push below may
        // reallocate the vector and covers this slot.
        apNext.back() = pLabel->pNext;
        if (TrelComplexFeature* pFirst = enterScannedNode(pLabel->pValue)) apNext.push_back(pFirst);
    }
}

// ---- label order ---------------------------------------------------------

bool sameLabel(const char* pszA, const char* pszB) {
    return pszA == pszB || (pszA && pszB && std::strcmp(pszA, pszB) == 0);
}

// A label listed twice takes its first position. Unlisted labels share INT_MAX, so they follow the
// listed ones and tie with each other.
int attributePosition(const DisplayContext& ctx, const char* pszLabel) {
    int iPosition = 0;
    for (const StringList* pOrder = ctx.pAttributeOrder; pOrder; pOrder = pOrder->pNext, ++iPosition)
        if (sameLabel(pOrder->pszString, pszLabel)) return iPosition;
    return INT_MAX;
}

// Negative when a comes before b.
int compareLabels(const DisplayContext& ctx, const char* pszA, const char* pszB) {
    if (ctx.pAttributeOrder) {
        int iA = attributePosition(ctx, pszA);
        int iB = attributePosition(ctx, pszB);
        // With the order "head subj", "subj" (1) comes before "agr" (INT_MAX). Two unlisted labels
        // tie and fall through to the category and byte order rules, so a listed category label
        // gets no extra priority.
        if (iA != iB) return iA < iB ? -1 : 1;
    }
    bool bCatA = sameLabel(pszA, ctx.pszCategoryLabel);
    bool bCatB = sameLabel(pszB, ctx.pszCategoryLabel);
    if (bCatA != bCatB) return bCatA ? -1 : 1;
    return std::strcmp(pszA, pszB);  // byte order: strcmp compares as unsigned char
}

// Gapped exchange sort over the list, gaps 1, 4, 13, 40, ...; entries are
// exchanged by swapping their labels and values.
void sortLabels(const DisplayContext& ctx, TrelComplexFeature* pList) {
    int iLength = 0;
    for (TrelComplexFeature* p = pList; p; p = p->pNext) ++iLength;
    if (iLength < 2) return;
    int aiGaps[16];
    int iGapCount = 0;
    for (int iGap = 1; iGap < iLength && iGapCount < 16; iGap = 3 * iGap + 1) aiGaps[iGapCount++] = iGap;
    // With more than three gaps the two largest are dropped: 50 entries give 1, 4, 13, 40 and use
    // 4 then 1, while 40 entries give 1, 4, 13 and use all three.
    if (iGapCount > 3) iGapCount -= 2;
    // The gaps run from large to small. The last one is 1, repeated until no neighbours are
    // exchanged, and that is what guarantees full order.
    for (int iGapIndex = iGapCount - 1; iGapIndex >= 0; --iGapIndex) {
        int iGap = aiGaps[iGapIndex];
        bool bExchanged;
        do {
            bExchanged = false;
            TrelComplexFeature* pLow = pList;
            TrelComplexFeature* pHigh = pList;
            // Each gap is smaller than the list length, so this advance cannot run off the end.
            for (int i = 0; i < iGap; ++i) pHigh = pHigh->pNext;
            for (; pHigh; pLow = pLow->pNext, pHigh = pHigh->pNext) {
                // Equal labels must stay put: exchanging them would set bExchanged on each pass
                // and the loop would not end.
                if (compareLabels(ctx, pLow->pszLabel, pHigh->pszLabel) <= 0) continue;
                // Swapping the contents leaves the links and the node's head pointer untouched,
                // but an entry pointer held across a sort may afterwards carry another label.
                const char* pszLabel = pLow->pszLabel;
                TrelFeature* pValue = pLow->pValue;
                pLow->pszLabel = pHigh->pszLabel;
                pLow->pValue = pHigh->pValue;
                pHigh->pszLabel = pszLabel;
                pHigh->pValue = pValue;
                bExchanged = true;
            }
        } while (bExchanged);
    }
}

// ---- full form ---------------------------------------------------------------

void printFeatureFull(const DisplayContext& ctx, TrelFeature* pFeature, int iMargin, int iDepth) {
    FILE* pOut = ctx.pOut;
    TrelFeature* pNode = derefFeature(pFeature);
    if (!pNode) {
        std::fputs("NULL", pOut);
        return;
    }
    if (pNode->eType == TREL_ATOM || pNode->eType == TREL_DEFAULT_ATOM) {
        std::fputs(pNode->u.pszAtom, pOut);
        return;
    }
    if (pNode->eType == TREL_FAILURE) {
        std::fprintf(pOut, "FAIL %s", pNode->u.pszFailure ? pNode->u.pszFailure : "");
        return;
    }
    // Cut before the coreference table is asked: a shared node first reached
    // beyond the bound is then not marked printed, and prints in full where
    // it is reached within the bound.
    FeatureDepthStep step;
    if (pNode->eType == TREL_COMPLEX && step.tooDeep()) {
        std::fputs(iDepth > 0 ? "  ..." : "...", pOut);
        return;
    }
    // The tag is asked for first, so unshared nodes are never marked printed. A shared node prints
    // "$1" and its body the first time, and "$1" alone after that, which also stops recursion
    // through cycles.
    if (int iTag = getTrelFeatureCoreference(pNode)) {
        std::fprintf(pOut, "$%d", iTag);
        if (repeatedTrelFeatureCoreference(pNode)) return;
    } else if (iDepth > 0) {
        // These two blanks fill the columns a one-digit tag would take, so brackets line up with
        // or without a tag.
        std::fputs("  ", pOut);
    }
    // When trimming, empty values are skipped by the label loop, so an empty node gets past this
    // test only at the top and prints as a bracket pair with nothing inside.
    if (!ctx.bTrim && pNode->eType != TREL_COMPLEX) {
        std::fputs("[]", pOut);
        return;
    }
    std::fputs("[ ", pOut);
    if (pNode->eType == TREL_COMPLEX) {
        sortLabels(ctx, pNode->u.pComplex);
        bool bFirst = true;
        for (TrelComplexFeature* pEntry = pNode->u.pComplex; pEntry; pEntry = pEntry->pNext) {
            if (ctx.bTrim && featureIsAllEmpty(pEntry->pValue)) continue;
            // The line break depends on whether a label was already printed, not on list position,
            // because trimming may skip the first entries. At margin 0 and depth 1 this indents 13
            // columns, just past the inner "[ ".
            if (!bFirst) std::fprintf(pOut, "\n  %*s", iMargin + iFullDepthIndent_m * iDepth, "");
            bFirst = false;
            std::fprintf(pOut, "%s:", pEntry->pszLabel);
            // Width is measured in display columns rather than bytes. "cat:" takes 4 and gets 3
            // blanks; a label of 6 or more columns gets no padding and pushes its value to the
            // right.
            const int iWidth = textColumns(pEntry->pszLabel) + 1;
            if (iWidth < iFullLabelWidth_m) std::fprintf(pOut, "%*s", iFullLabelWidth_m - iWidth, "");
            printFeatureFull(ctx, pEntry->pValue, iMargin, iDepth + 1);
        }
    }
    std::fputs(" ]", pOut);
}

// ---- flat form ---------------------------------------------------------------

// Wraps the line when an item of iWidth columns would reach column 80.
int fitFlat(FILE* pOut, int iColumn, int iWidth) {
    // At column 75 an item of 5 columns wraps, since 75 + 5 reaches 80, while one of 4 stays.
    // Items are not split, so one wider than the line still runs over.
    if (iColumn + iWidth >= iFlatWrapColumn_m) {
        std::fputs("\n          ", pOut);
        return iFlatContinueColumn_m;
    }
    return iColumn;
}

// The column passed in and returned is the only record of the line position, so each write must be
// matched by the same number of columns added.
int printFlat(const DisplayContext& ctx, TrelFeature* pFeature, int iColumn) {
    FILE* pOut = ctx.pOut;
    TrelFeature* pNode = derefFeature(pFeature);
    if (!pNode) {
        iColumn = fitFlat(pOut, iColumn, 5);
        std::fputs("NULL ", pOut);
        return iColumn + 5;
    }
    if (pNode->eType == TREL_ATOM || pNode->eType == TREL_DEFAULT_ATOM) {
        int iWidth = textColumns(pNode->u.pszAtom) + 1;
        iColumn = fitFlat(pOut, iColumn, iWidth);
        std::fprintf(pOut, "%s ", pNode->u.pszAtom);
        return iColumn + iWidth;
    }
    if (pNode->eType == TREL_FAILURE) {
        const char* pszText = pNode->u.pszFailure ? pNode->u.pszFailure : "";
        int iWidth = textColumns(pszText) + 5;
        iColumn = fitFlat(pOut, iColumn, iWidth);
        std::fprintf(pOut, "FAIL %s", pszText);
        return iColumn + iWidth;
    }
    // Before the table is asked, as in the full form.
    FeatureDepthStep step;
    if (pNode->eType == TREL_COMPLEX && step.tooDeep()) {
        iColumn = fitFlat(pOut, iColumn, 4);
        std::fputs("... ", pOut);
        return iColumn + 4;
    }
    if (int iTag = getTrelFeatureCoreference(pNode)) {
        char szTag[24];
        int iLength = std::snprintf(szTag, sizeof szTag, "$%d", iTag);
        // Room is asked for the tag plus one blank, but only the tag's length is added, as the
        // blank is written only for a repeated node.
        iColumn = fitFlat(pOut, iColumn, iLength + 1);
        std::fputs(szTag, pOut);
        iColumn += iLength;
        if (repeatedTrelFeatureCoreference(pNode)) {
            std::fputc(' ', pOut);
            return iColumn + 1;
        }
    }
    if (pNode->eType != TREL_COMPLEX) {
        if (ctx.bTrim) return iColumn;
        iColumn = fitFlat(pOut, iColumn, 3);
        std::fputs("[] ", pOut);
        return iColumn + 3;
    }
    iColumn = fitFlat(pOut, iColumn, 2);
    std::fputs("[ ", pOut);
    iColumn += 2;
    sortLabels(ctx, pNode->u.pComplex);
    for (TrelComplexFeature* pEntry = pNode->u.pComplex; pEntry; pEntry = pEntry->pNext) {
        if (ctx.bTrim && featureIsAllEmpty(pEntry->pValue)) continue;
        int iWidth = textColumns(pEntry->pszLabel) + 1;
        iColumn = fitFlat(pOut, iColumn, iWidth);
        std::fprintf(pOut, "%s:", pEntry->pszLabel);
        // The value does its own fitting, so it may wrap onto the next line and leave its label
        // behind.
        iColumn = printFlat(ctx, pEntry->pValue, iColumn + iWidth);
    }
    iColumn = fitFlat(pOut, iColumn, 2);
    std::fputs("] ", pOut);
    return iColumn + 2;
}

// ---- layout for other formats --------------------------------------------------

// Mirrors printFeatureFull step for step, so that both agree on tags, order
// and trimming.
void layoutNode(const DisplayContext& ctx, TrelFeature* pFeature, FeatureLayout& layout) {
    // Expects a freshly constructed layout: iTag and aLabels are not reset on the early returns.
    TrelFeature* pNode = derefFeature(pFeature);
    if (!pNode) {
        layout.eKind = FeatureLayout::kNULL;
        return;
    }
    if (pNode->eType == TREL_ATOM || pNode->eType == TREL_DEFAULT_ATOM) {
        layout.eKind = FeatureLayout::kATOM;
        layout.sText = pNode->u.pszAtom;
        return;
    }
    if (pNode->eType == TREL_FAILURE) {
        layout.eKind = FeatureLayout::kFAILURE;
        layout.sText = pNode->u.pszFailure ? pNode->u.pszFailure : "";
        return;
    }
    FeatureDepthStep step;
    if (pNode->eType == TREL_COMPLEX && step.tooDeep()) {
        layout.eKind = FeatureLayout::kCUT;
        return;
    }
    // The tag is stored even when the node is not a repeat, so the first place carries the number
    // that later kREPEAT entries refer to.
    if ((layout.iTag = getTrelFeatureCoreference(pNode)) != 0 && repeatedTrelFeatureCoreference(pNode)) {
        layout.eKind = FeatureLayout::kREPEAT;
        return;
    }
    if (pNode->eType != TREL_COMPLEX) {
        layout.eKind = FeatureLayout::kEMPTY;
        return;
    }
    layout.eKind = FeatureLayout::kCOMPLEX;
    sortLabels(ctx, pNode->u.pComplex);
    for (TrelComplexFeature* pEntry = pNode->u.pComplex; pEntry; pEntry = pEntry->pNext) {
        if (ctx.bTrim && featureIsAllEmpty(pEntry->pValue)) continue;
        // The label is appended before its value is laid out. The reference to back() stays valid
        // because the recursion grows only the child's own vector.
        layout.aLabels.push_back(FeatureLayoutLabel{pEntry->pszLabel, FeatureLayout{}});
        layoutNode(ctx, pEntry->pValue, layout.aLabels.back().value);
    }
}

// ---- entry points ------------------------------------------------------------

DisplayContext makeContext(FILE* pOut, bool bTrim, const TrelSettings& settings) {
    const char* pszCategory = getGrammarCategoryFeature(settings.pGrammar);
    // Without a category name from the grammar, "cat" is used. The context only borrows its
    // pointers, so the grammar's strings must outlive the display.
    return DisplayContext{pOut, bTrim, pszCategory ? pszCategory : "cat", getGrammarAttributeOrder(settings.pGrammar)};
}

// Runs one display with its own coreference table in generation 3.
template <class Print>
void withCoreferences(TrelFeature* pFeature, Print print) {
    // The outer display's table is set aside so that its marks and tag numbers are not disturbed,
    // and it is put back only after this run's entries have been collected.
    TrelDisplayedFeature* pOuterTable = pDisplayTable_m;
    pDisplayTable_m = nullptr;
    markTrelGarbage(3);
    scanCoreferences(pFeature);
    print();
    collectTrelGarbage(3);
    pDisplayTable_m = pOuterTable;
}

// The margin itself is not printed: the caller must already have the cursor at that column for the
// first line to align.
void printInForm(const DisplayContext& ctx, TrelFeature* pFeature, int iMargin, bool bFlat) {
    withCoreferences(pFeature, [&] {
        if (bFlat) {
            printFlat(ctx, pFeature, iMargin);
        } else {
            printFeatureFull(ctx, pFeature, iMargin, 0);
        }
        std::fputc('\n', ctx.pOut);
    });
}

}  // namespace

// The previous value may be null; passing it back later restores the standard output default.
FILE* setFeatureOutputFile(FILE* pOut) {
    FILE* pPrevious = pFeatureOutput_m;
    pFeatureOutput_m = pOut;
    return pPrevious;
}

FILE* getFeatureOutputFile() { return pFeatureOutput_m ? pFeatureOutput_m : stdout; }

// Tags are counted from the newest entry. If A, B and C were scanned in that order and A and C are
// shared, C gets 1 and A gets 2, so numbers need not rise in print order.
int getTrelFeatureCoreference(TrelFeature* pFeature) {
    TrelFeature* pNode = derefFeature(pFeature);
    if (!isStructure(pNode)) return 0;
    int iShared = 0;
    for (TrelDisplayedFeature* pEntry = pDisplayTable_m; pEntry; pEntry = pEntry->pNext) {
        if (pEntry->pFeature == pNode) return pEntry->bShared ? iShared + 1 : 0;
        if (pEntry->bShared) ++iShared;
    }
    std::fputs("PROGRAM BUG: x not found in getTrelFeatureCoreference() check\n", stderr);
    return 0;
}

// Tests and marks in one call: the first call for a node answers 0 and later ones 1, so a printer
// must call it exactly once per visit.
int repeatedTrelFeatureCoreference(TrelFeature* pFeature) {
    TrelFeature* pNode = derefFeature(pFeature);
    if (!isStructure(pNode)) return 0;
    TrelDisplayedFeature* pEntry = findDisplayed(pNode);
    if (!pEntry) {
        std::fputs("PROGRAM BUG: x not found in repeatedTrelFeatureCoreference() check\n", stderr);
        return 0;
    }
    if (pEntry->bPrinted) return 1;
    pEntry->bPrinted = true;
    return 0;
}

void showFeature(TrelFeature* pFeature, int iMargin, const TrelSettings& settings) {
    if (!pFeature || (!settings.bUnification && !settings.bFailures)) return;
    DisplayContext ctx = makeContext(getFeatureOutputFile(), (settings.uFeatureDisplay & TREL_FEAT_DISPLAY_TRIM) != 0,
                                     settings);
    printInForm(ctx, pFeature, iMargin, (settings.uFeatureDisplay & TREL_FEAT_DISPLAY_FLAT) != 0);
}

void traceFeature(TrelFeature* pFeature, int iMargin, bool bScreenOff, const TrelSettings& settings) {
    bool bFlat = (settings.uFeatureDisplay & TREL_FEAT_DISPLAY_FLAT) != 0;
    // The log and the screen each get a complete run with their own table, since the printed marks
    // of one run would reduce shared nodes in the other to bare tags.
    if (settings.pLogFile) printInForm(makeContext(settings.pLogFile, false, settings), pFeature, iMargin, bFlat);
    if (!bScreenOff) printInForm(makeContext(stdout, false, settings), pFeature, iMargin, bFlat);
}

int printFeatureFlat(TrelFeature* pFeature, FILE* pOut, int iColumn, const TrelSettings& settings) {
    DisplayContext ctx = makeContext(pOut, (settings.uFeatureDisplay & TREL_FEAT_DISPLAY_TRIM) != 0, settings);
    int iEnd = iColumn;
    withCoreferences(pFeature, [&] { iEnd = printFlat(ctx, pFeature, iColumn); });
    return iEnd;
}

FeatureLayout layoutFeature(TrelFeature* pFeature, const TrelSettings& settings) {
    // No output file is needed, as layoutNode writes nothing. Labels and texts are copied into
    // strings, so the result does not depend on the table collected at the end.
    DisplayContext ctx = makeContext(nullptr, (settings.uFeatureDisplay & TREL_FEAT_DISPLAY_TRIM) != 0, settings);
    FeatureLayout layout;
    withCoreferences(pFeature, [&] { layoutNode(ctx, pFeature, layout); });
    return layout;
}

void printFeatureFullTo(TrelFeature* pFeature, FILE* pOut, int iMargin, const TrelSettings& settings) {
    DisplayContext ctx = makeContext(pOut, (settings.uFeatureDisplay & TREL_FEAT_DISPLAY_TRIM) != 0, settings);
    withCoreferences(pFeature, [&] { printFeatureFull(ctx, pFeature, iMargin, 0); });
}

}  // namespace trelvo
