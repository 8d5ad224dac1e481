// Display of parse results and the chart's trace forms.
//
// showParses writes, for each parse up to the ambiguity limit, its number and
// tree in the chosen layout and the top node's features; then, in the
// all-nodes mode, the features of every numbered node; then the count line.
// The full tree is laid out in one post-order pass (leaf widths, centres),
// then printed row by row: a label row and a connector row per depth, until a
// connector row has nothing to print.  Columns are counted from 1; a node
// whose centre is c has its label's middle and its connector at column c + 1.
#include "parser/display.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "feature/display.h"
#include "feature/feature.h"
#include "feature/symbol.h"
#include "feature/walk_table.h"
#include "grammar/grammar.h"
#include "parser/chart.h"
#include "parser/word.h"
#include "support/memory.h"
#include "support/settings.h"
#include "support/text_width.h"

namespace trelvo {

namespace {

// Flat and indented trees are cut at this length (a safety bound far beyond
// any sentence a screen can show).
constexpr std::size_t uiMaxTreeText_m = 1u << 20;
constexpr int iFlatBreakColumn_m = 74;

// Display state while one sentence's output is written.
struct DisplayState {
    FILE* pOut = stdout;
    TrelSettings* pSettings = nullptr;
    int iColumn = 1;
    bool bRowPrinted = false;
    bool bGlossesShown = false;
    const char* pszLexicalLabel = nullptr;
    const char* pszGlossLabel = nullptr;
};

DisplayState display_m;

void put(const char* pszText) {
    std::fputs(pszText, display_m.pOut);
    display_m.iColumn += textColumns(pszText);
}

void putChar(char c) {
    std::fputc(c, display_m.pOut);
    if (c == '\n')
        display_m.iColumn = 1;
    else
        ++display_m.iColumn;
}

void newline() { putChar('\n'); }

// A text that may hold line breaks (a gloss can): the column starts again
// after each.
void putLines(const std::string& sText) {
    std::size_t uiStart = 0;
    for (std::size_t uiBreak; (uiBreak = sText.find('\n', uiStart)) != std::string::npos; uiStart = uiBreak + 1) {
        put(sText.substr(uiStart, uiBreak - uiStart).c_str());
        putChar('\n');
    }
    put(sText.c_str() + uiStart);
}

// Spaces while the column is not past iUpTo.
void padTo(int iUpTo) {
    while (display_m.iColumn <= iUpTo) putChar(' ');
}

// The atom under a top-level label of a structure, or null.
const char* atomUnder(TrelFeature* pFeature, const char* pszLabel) {
    if (pszLabel == nullptr) return nullptr;
    TrelFeature* pValue = getLabelValue(pFeature, pszLabel);
    if (pValue == nullptr) return nullptr;
    if (pValue->eType != TREL_ATOM && pValue->eType != TREL_DEFAULT_ATOM) return nullptr;
    return pValue->u.pszAtom;
}

const char* glossOf(const TrelEdge* pEdge) {
    const char* pszGloss = atomUnder(pEdge->pFeature, display_m.pszGlossLabel);
    return pszGloss != nullptr ? pszGloss : "";
}

// Columns of a label, word or gloss (bytes, or characters with --utf8-columns).
int textLength(const char* pszText) { return pszText != nullptr ? textColumns(pszText) : 0; }

std::string nodeLabel(const TrelEdge* pEdge) {
    std::string sLabel = pEdge->pszCategory != nullptr ? pEdge->pszCategory : "";
    if (pEdge->iNodeNumber != 0) sLabel += "_" + std::to_string(pEdge->iNodeNumber);
    const int iParses = display_m.pSettings->iParseCount;
    if (iParses > 1 && pEdge->iParsesContaining == iParses) sLabel += '+';
    if (pEdge->bFailed) sLabel += '-';
    return sLabel;
}

// Daughters are stored newest first; these walk them left to right.
template <class F>
void forDaughtersLeftToRight(TrelEdgeList* pList, F&& fVisit) {
    if (pList == nullptr) return;
    forDaughtersLeftToRight(pList->pNext, fVisit);
    fVisit(pList->pEdge);
}

bool hasDaughters(const TrelEdge* pEdge) { return !pEdge->bLexical && pEdge->pDaughters != nullptr; }

// ---- full tree ----------------------------------------------------------------
//
// The layout is kept per place in the tree, not in the edges: one empty edge
// can stand at two places of one tree (two empty constituents at the same
// vertex), and each place needs its own column and depth.

struct TreeNode {
    TrelEdge* pEdge = nullptr;
    int iColumn = 0;                  // centre column
    int iDepth = 0;                   // 1 for the root
    std::vector<TreeNode> aDaughters;  // left to right
};

void layoutNode(TreeNode& node, TrelEdge* pEdge, int iDepth, int& iCounter) {
    node.pEdge = pEdge;
    node.iDepth = iDepth;
    if (hasDaughters(pEdge)) {
        forDaughtersLeftToRight(pEdge->pDaughters, [&](TrelEdge* pDaughter) {
            node.aDaughters.emplace_back();
            layoutNode(node.aDaughters.back(), pDaughter, iDepth + 1, iCounter);
        });
        node.iColumn = (node.aDaughters.front().iColumn + node.aDaughters.back().iColumn) / 2;
        return;
    }
    int iWidth = textLength(pEdge->pszCategory) + 1;
    if (pEdge->iNodeNumber != 0) {
        iWidth += 2;
        if (pEdge->iNodeNumber > 9) ++iWidth;
        if (pEdge->iNodeNumber > 99) ++iWidth;
    }
    if (iWidth < 7) iWidth = 7;
    if (pEdge->bLexical) {
        iWidth = std::max(iWidth, textLength(pEdge->pszTerminal) + 1);
        iWidth = std::max(iWidth, textLength(glossOf(pEdge)) + 1);
    }
    node.iColumn = iWidth / 2 + iCounter - 1;
    iCounter += iWidth;
}

// Text centred on the node's column (its middle at column centre + 1).
void putCentred(const TreeNode& node, const char* pszText) {
    padTo(node.iColumn - textLength(pszText) / 2);
    put(pszText);
}

void printLabelRow(const TreeNode& node, int iRow) {
    for (const TreeNode& daughter : node.aDaughters) printLabelRow(daughter, iRow);
    const TrelEdge* pEdge = node.pEdge;
    if (node.iDepth == iRow) {
        putCentred(node, nodeLabel(pEdge).c_str());
        putChar(' ');
    } else if (display_m.bGlossesShown && pEdge->bLexical && node.iDepth == iRow - 1) {
        putCentred(node, glossOf(pEdge));
        putChar(' ');
    }
}

void printConnectorRow(const TreeNode& node, int iRow) {
    for (const TreeNode& daughter : node.aDaughters) printConnectorRow(daughter, iRow);
    if (node.iDepth != iRow) return;
    const TrelEdge* pEdge = node.pEdge;
    display_m.bRowPrinted = true;
    if (pEdge->bLexical) {
        putCentred(node, pEdge->pszTerminal != nullptr ? pEdge->pszTerminal : "");
    } else if (node.aDaughters.empty()) {
        putCentred(node, "0");
    } else {
        padTo(node.aDaughters.front().iColumn);
        while (display_m.iColumn <= node.iColumn) putChar('_');
        putChar('|');
        const int iRight = node.aDaughters.back().iColumn + 1;
        while (display_m.iColumn <= iRight) putChar('_');
    }
}

void printFullTree(TrelEdge* pRoot) {
    TreeNode root;
    int iCounter = 1;
    layoutNode(root, pRoot, 1, iCounter);
    for (int iRow = 1;; ++iRow) {
        display_m.iColumn = 1;
        printLabelRow(root, iRow);
        newline();
        display_m.bRowPrinted = false;
        printConnectorRow(root, iRow);
        if (!display_m.bRowPrinted) break;
        newline();
    }
}

// ---- flat and indented trees ----------------------------------------------------
//
// Both are written from the bracketed text of the tree.  Which brackets open
// and close nodes is recorded beside the text: a word or gloss may hold
// brackets of its own, which are only text.

struct TreeText {
    std::string sText;
    std::vector<char> acKind;  // per character: '(' opens a node, ')' closes one, 0 text
};

void appendText(TreeText& text, const char* pszText) {
    for (; *pszText != '\0'; ++pszText) {
        text.sText += *pszText;
        text.acKind.push_back(0);
    }
}

void appendBracket(TreeText& text, char c) {
    text.sText += c;
    text.acKind.push_back(c);
}

void buildTreeText(const TrelEdge* pEdge, TreeText& text) {
    if (text.sText.size() >= uiMaxTreeText_m) return;
    appendBracket(text, '(');
    appendText(text, nodeLabel(pEdge).c_str());
    appendText(text, " ");
    if (pEdge->bLexical) {
        appendText(text, " ");
        const char* pszLex = atomUnder(pEdge->pFeature, display_m.pszLexicalLabel);
        if (pszLex != nullptr) appendText(text, pszLex);
        if (display_m.bGlossesShown) {
            appendText(text, "  '");
            appendText(text, glossOf(pEdge));
            appendText(text, "'");
        }
    } else {
        forDaughtersLeftToRight(pEdge->pDaughters, [&](TrelEdge* pDaughter) { buildTreeText(pDaughter, text); });
    }
    appendBracket(text, ')');
    if (text.sText.size() > uiMaxTreeText_m) {
        text.sText.resize(uiMaxTreeText_m);
        text.acKind.resize(uiMaxTreeText_m);
    }
}

void printFlatTree(const TrelEdge* pRoot) {
    TreeText text;
    buildTreeText(pRoot, text);
    const std::string& sText = text.sText;
    display_m.iColumn = 1;
    // One piece per node opener: the text from a "(" up to the next one; the
    // line is broken before a piece that would pass the break column.
    for (std::size_t i = 0; i < sText.size();) {
        std::size_t uiNext = i + 1;
        while (uiNext < sText.size() && text.acKind[uiNext] != '(') ++uiNext;
        const std::string sPiece = sText.substr(i, uiNext - i);
        if (text.acKind[i] == '(' && display_m.iColumn > 1 &&
            display_m.iColumn + textColumns(sPiece) > iFlatBreakColumn_m) {
            std::fputs("\n        ", display_m.pOut);
            display_m.iColumn = 8;
        }
        putLines(sPiece);
        i = uiNext;
    }
    newline();
}

void printIndentedTree(const TrelEdge* pRoot) {
    TreeText text;
    buildTreeText(pRoot, text);
    const std::string& sText = text.sText;
    int iDepth = 0;
    bool bFirstLine = true;
    std::size_t i = 0;
    while (i < sText.size()) {
        if (text.acKind[i] == '(') {
            if (!bFirstLine) newline();
            bFirstLine = false;
            for (int iIndent = 0; iIndent < iDepth; ++iIndent) put("    ");
            ++iDepth;
            ++i;
        } else if (text.acKind[i] == ')') {
            --iDepth;
            ++i;
        } else if (sText[i] == ' ') {
            ++i;
        } else {
            std::size_t uiEnd = i;
            while (uiEnd < sText.size() && text.acKind[uiEnd] == 0) ++uiEnd;
            std::size_t uiLast = uiEnd;
            while (uiLast > i && sText[uiLast - 1] == ' ') --uiLast;
            put(sText.substr(i, uiLast - i).c_str());
            i = uiEnd;
        }
    }
    newline();
}

// ---- feature blocks ----------------------------------------------------------------

// The label of a feature block and the margin its structure starts at.
int putBlockLabel(const std::string& sLabel) {
    const TrelSettings& settings = *display_m.pSettings;
    display_m.iColumn = 1;
    put(sLabel.c_str());
    if (settings.uFeatureDisplay & TREL_FEAT_DISPLAY_FLAT) {
        putChar(' ');
        while ((display_m.iColumn - 1) % 8 != 0) putChar(' ');
        return display_m.iColumn - 1;
    }
    newline();
    return 0;
}

// What a node's feature block shows: a lexical edge its whole structure, a
// rule edge its structure under "0".
TrelFeature* displayedFeature(const TrelEdge* pEdge) {
    if (pEdge->bLexical) return pEdge->pFeature;
    if (pEdge->pFeature == nullptr) return nullptr;
    return getLabelValue(pEdge->pFeature, internSymbol("0"));
}

void showNodeFeatures(const TrelEdge* pEdge, const std::string& sLabel) {
    int iMargin = putBlockLabel(sLabel);
    TrelFeature* pFeature = displayedFeature(pEdge);
    if (pEdge->pFeature == nullptr)
        newline();
    else
        showFeature(pFeature, iMargin, *display_m.pSettings);
    newline();
}

struct AllNodesWalk {
    int iPrinted = 0;
};

void showAllNodeFeatures(TrelEdge* pEdge, int, void* pContext) {
    AllNodesWalk& walk = *static_cast<AllNodesWalk*>(pContext);
    if (pEdge->iNodeNumber <= walk.iPrinted) return;
    walk.iPrinted = pEdge->iNodeNumber;
    display_m.pSettings->iDisplayCounter = walk.iPrinted;
    std::string sLabel = pEdge->pszCategory != nullptr ? pEdge->pszCategory : "";
    sLabel += "_" + std::to_string(pEdge->iNodeNumber) + ":";
    showNodeFeatures(pEdge, sLabel);
}

struct NumberingWalk {
    int iCounter = 0;
};

void numberNode(TrelEdge* pEdge, int, void* pContext) {
    NumberingWalk& walk = *static_cast<NumberingWalk*>(pContext);
    if (pEdge->iNodeNumber == 0) pEdge->iNodeNumber = ++walk.iCounter;
}

bool parsesAreNumbered(TrelEdgeList* pParses) { return pParses != nullptr && pParses->pEdge->iNodeNumber != 0; }

// The display state for writing to pOutputFile with pSettings.
void beginDisplay(FILE* pOutputFile, TrelSettings* pSettings) {
    display_m = DisplayState{};
    display_m.pOut = pOutputFile;
    display_m.pSettings = pSettings;
    display_m.bGlossesShown = pSettings->bGloss && pSettings->bGlossesPresent;
    const TrelGrammar* pGrammar = pSettings->pGrammar;
    display_m.pszLexicalLabel = pGrammar != nullptr && pGrammar->pszLexicalFeature != nullptr
                                    ? pGrammar->pszLexicalFeature : internSymbol("lex");
    display_m.pszGlossLabel = pGrammar != nullptr && pGrammar->pszGlossFeature != nullptr
                                  ? pGrammar->pszGlossFeature : internSymbol("gloss");
}

// One writer call's display: the display state, the feature printer's
// output file and the display counter of a display in progress are put back
// when the call ends.
class DisplayScope {
public:
    DisplayScope(FILE* pOutputFile, TrelSettings* pSettings)
        : saved_(display_m),
          pSavedFeatureFile_(setFeatureOutputFile(pOutputFile)),
          pSettings_(pSettings),
          iSavedDisplayCounter_(pSettings->iDisplayCounter) {
        beginDisplay(pOutputFile, pSettings);
    }
    ~DisplayScope() {
        pSettings_->iDisplayCounter = iSavedDisplayCounter_;
        setFeatureOutputFile(pSavedFeatureFile_);
        display_m = saved_;
    }
    DisplayScope(const DisplayScope&) = delete;
    DisplayScope& operator=(const DisplayScope&) = delete;

private:
    const DisplayState saved_;
    FILE* const pSavedFeatureFile_;
    TrelSettings* const pSettings_;
    const int iSavedDisplayCounter_;
};

}  // namespace

// ---- views for other writers --------------------------------------------------------------

namespace {

void viewNode(const TrelEdge* pEdge, ParseTreeView& view) {
    view.sLabel = nodeLabel(pEdge);
    view.bLexical = pEdge->bLexical;
    view.bFailed = pEdge->bFailed;
    if (pEdge->bLexical) {
        view.sWord = pEdge->pszTerminal != nullptr ? pEdge->pszTerminal : "";
        if (display_m.bGlossesShown) view.sGloss = glossOf(pEdge);
        return;
    }
    view.bEmpty = pEdge->pDaughters == nullptr;
    forDaughtersLeftToRight(pEdge->pDaughters, [&](TrelEdge* pDaughter) {
        view.aDaughters.emplace_back();
        viewNode(pDaughter, view.aDaughters.back());
    });
}

}  // namespace

ParseTreeView viewParseTree(const TrelEdge* pRoot, int iParseCount, TrelSettings* pSettings) {
    ParseTreeView view;
    if (pRoot == nullptr || pSettings == nullptr) return view;
    DisplayScope scope(stdout, pSettings);
    const int iSavedParseCount = pSettings->iParseCount;
    pSettings->iParseCount = iParseCount;
    viewNode(pRoot, view);
    pSettings->iParseCount = iSavedParseCount;
    return view;
}

TrelFeature* displayedEdgeFeature(const TrelEdge* pEdge) { return pEdge != nullptr ? displayedFeature(pEdge) : nullptr; }

// ---- single blocks for other writers ----------------------------------------------------

void showFlatTree(const TrelEdge* pRoot, FILE* pOutputFile, TrelSettings* pSettings) {
    if (pRoot == nullptr || pOutputFile == nullptr || pSettings == nullptr) return;
    DisplayScope scope(pOutputFile, pSettings);
    printFlatTree(pRoot);
}

void showAllNodeFeatureBlocks(TrelEdgeList* pParses, FILE* pOutputFile, TrelSettings* pSettings) {
    if (pOutputFile == nullptr || pSettings == nullptr) return;
    DisplayScope scope(pOutputFile, pSettings);
    AllNodesWalk walk;
    walkEdgeList(pParses, 1, true, showAllNodeFeatures, &walk);
}

// ---- walks ------------------------------------------------------------------------------

void walkEdge(TrelEdge* pEdge, int iDepth, bool bPreorder, TrelEdgeVisit pfVisit, void* pContext) {
    if (pEdge == nullptr) return;
    if (bPreorder) pfVisit(pEdge, iDepth, pContext);
    if (!pEdge->bLexical) walkEdgeList(pEdge->pDaughters, iDepth + 1, bPreorder, pfVisit, pContext);
    if (!bPreorder) pfVisit(pEdge, iDepth, pContext);
}

void walkEdgeList(TrelEdgeList* pList, int iDepth, bool bPreorder, TrelEdgeVisit pfVisit, void* pContext) {
    if (pList == nullptr) return;
    if (iDepth == 1) {
        for (; pList != nullptr; pList = pList->pNext) walkEdge(pList->pEdge, iDepth, bPreorder, pfVisit, pContext);
        return;
    }
    walkEdgeList(pList->pNext, iDepth, bPreorder, pfVisit, pContext);
    walkEdge(pList->pEdge, iDepth, bPreorder, pfVisit, pContext);
}

namespace {

// Edges whose subtree the running numbering has walked.
WalkTable numberedSubtrees_m;

void numberSubtree(TrelEdge* pEdge, NumberingWalk& walk);

// Daughters are stored newest first and numbered oldest first.
void numberDaughters(TrelEdgeList* pList, NumberingWalk& walk) {
    if (pList == nullptr) return;
    numberDaughters(pList->pNext, walk);
    numberSubtree(pList->pEdge, walk);
}

// The pre-order walk of walkEdge, except that a subtree met again (edges are
// shared between parses) is passed over: its first walk numbered all of it,
// so walking it again would number nothing.
void numberSubtree(TrelEdge* pEdge, NumberingWalk& walk) {
    if (pEdge == nullptr || numberedSubtrees_m.contains(pEdge)) return;
    numberedSubtrees_m.insert(pEdge, pEdge);
    numberNode(pEdge, 0, &walk);
    if (!pEdge->bLexical) numberDaughters(pEdge->pDaughters, walk);
}

}  // namespace

void numberParseNodes(TrelEdgeList* pParses, bool bForce, TrelSettings* pSettings) {
    if (pParses == nullptr) return;
    if (pParses->pNext == nullptr && !bForce) return;
    NumberingWalk walk;
    numberedSubtrees_m.clear();
    for (TrelEdgeList* pList = pParses; pList != nullptr; pList = pList->pNext) numberSubtree(pList->pEdge, walk);
    numberedSubtrees_m.clear();
    if (pSettings != nullptr) pSettings->iDisplayCounter = walk.iCounter;
}

// ---- showParses ---------------------------------------------------------------------------

void showParses(TrelEdgeList* pParses, FILE* pOutputFile, TrelSettings* pSettings) {
    if (pSettings == nullptr || pOutputFile == nullptr) return;
    DisplayScope scope(pOutputFile, pSettings);
    const int iSavedParseCount = pSettings->iParseCount;
    const unsigned char uSavedFeatureDisplay = pSettings->uFeatureDisplay;

    if (pSettings->bFailures && !pSettings->bUnification) pSettings->uFeatureDisplay |= TREL_FEAT_DISPLAY_ALL;
    int iCount = 0;
    for (TrelEdgeList* pList = pParses; pList != nullptr; pList = pList->pNext) ++iCount;
    pSettings->iParseCount = iCount;

    const unsigned uFeatures = pSettings->uFeatureDisplay;
    const bool bFeaturesOn = (uFeatures & TREL_FEAT_DISPLAY_ON) != 0;
    const bool bAllNodes = (uFeatures & TREL_FEAT_DISPLAY_ALL) != 0;
    const bool bStructures = pSettings->bUnification || pSettings->bFailures;
    const int eTree = pSettings->eTreeDisplay;
    const bool bBlankBeforeFeatures = !(eTree == TREL_TREE_FULL && !display_m.bGlossesShown);
    // The all-nodes blocks print numbered nodes; a single parse is numbered
    // only when the mode was on while it was parsed.
    if (bFeaturesOn && bAllNodes && bStructures && !parsesAreNumbered(pParses)) {
        numberParseNodes(pParses, true, pSettings);
    }

    int iIndex = 0;
    for (TrelEdgeList* pList = pParses; pList != nullptr; pList = pList->pNext) {
        ++iIndex;
        if (iIndex > pSettings->iMaxAmbiguities) continue;
        TrelEdge* pRoot = pList->pEdge;
        if (eTree == TREL_TREE_FLAT || eTree == TREL_TREE_FULL || eTree == TREL_TREE_INDENTED) {
            std::fprintf(pOutputFile, "\n%d:\n", iIndex);
            display_m.iColumn = 1;
            if (eTree == TREL_TREE_FLAT)
                printFlatTree(pRoot);
            else if (eTree == TREL_TREE_FULL)
                printFullTree(pRoot);
            else
                printIndentedTree(pRoot);
        }
        if (bFeaturesOn && !bAllNodes && bStructures) {
            if (bBlankBeforeFeatures) newline();
            std::string sLabel = pRoot->pszCategory != nullptr ? pRoot->pszCategory : "";
            sLabel += ':';
            int iMargin = putBlockLabel(sLabel);
            showFeature(displayedFeature(pRoot), iMargin, *pSettings);
            newline();
        }
    }
    if (bFeaturesOn && bAllNodes && bStructures && pParses != nullptr) {
        if (bBlankBeforeFeatures) newline();
        AllNodesWalk walk;
        pSettings->iDisplayCounter = 0;
        walkEdgeList(pParses, 1, true, showAllNodeFeatures, &walk);
    }
    if (iCount == 1) {
        std::fputs("1 parse found\n", pOutputFile);
    } else if (iCount > 1) {
        std::fprintf(pOutputFile, "%d parses found", iCount);
        if (pSettings->iMaxAmbiguities < iCount) std::fprintf(pOutputFile, " (%d printed)", pSettings->iMaxAmbiguities);
        std::fputc('\n', pOutputFile);
    }

    pSettings->uFeatureDisplay = uSavedFeatureDisplay;
    pSettings->iParseCount = iSavedParseCount;
}

// ---- traces -----------------------------------------------------------------------------------

void printEdge(const TrelEdge* pEdge, TrelSettings* pSettings) {
    if (pEdge == nullptr) return;
    std::printf("%d %d ", pEdge->iStart, pEdge->iEnd);
    if (pEdge->bLexical) {
        std::printf("%s (%s) ", pEdge->pszCategory != nullptr ? pEdge->pszCategory : "",
                    pEdge->pszTerminal != nullptr ? pEdge->pszTerminal : "");
    } else if (pEdge->pRule != nullptr) {
        const TrelRule* pRule = pEdge->pRule;
        const int iFound = pEdge->iNextConstituent - 1;
        std::printf("%s ", pRule->apszCategories[0] != nullptr ? pRule->apszCategories[0] : "");
        std::printf("-> ");
        const TrelNonterminal* pNonterm = pRule->pConstituents;
        for (int i = 1; i <= pRule->iConstituentCount; ++i) {
            if (i - 1 == iFound) std::printf(". ");
            const char* pszCategory = i < TREL_MAX_CATEGORIES ? pRule->apszCategories[i] : nullptr;
            if (pszCategory == nullptr && pNonterm != nullptr) pszCategory = pNonterm->pszSymbol;
            std::printf("%s ", pszCategory != nullptr ? pszCategory : "");
            if (pNonterm != nullptr) pNonterm = pNonterm->pNext;
        }
        if (iFound >= pRule->iConstituentCount) std::printf(". ");
    } else {
        // The root of a parse bush: no rule, the chosen edges as constituents.
        std::printf("%s -> ", pEdge->pszCategory != nullptr ? pEdge->pszCategory : "");
        forDaughtersLeftToRight(pEdge->pDaughters, [](TrelEdge* pDaughter) {
            std::printf("%s ", pDaughter->pszCategory != nullptr ? pDaughter->pszCategory : "");
        });
        std::printf(". ");
    }
    std::printf("\n");
    if (pSettings != nullptr && pSettings->iDebugLevel > 1) {
        std::printf("                ");
        traceFeature(pEdge->pFeature, 16, false, *pSettings);
    }
}

void printVertex(int iVertex, const Vertex* pVertex, TrelSettings* pSettings) {
    if (pVertex == nullptr) return;
    std::printf("Vertex[%d].terminal = \"%s\"\n", iVertex, pVertex->pszTerminal != nullptr ? pVertex->pszTerminal : "");
    std::printf("Vertex[%d].pAllowedNonterms =", iVertex);
    for (const StringList* pList = pVertex->pAllowedNonterms; pList != nullptr; pList = pList->pNext)
        std::printf(" %s", pList->pszString);
    std::printf("\n");
    std::printf("Vertex[%d].pIncomingPassiveEdges =\n", iVertex);
    for (const TrelEdgeList* pList = pVertex->pIncomingPassiveEdges; pList != nullptr; pList = pList->pNext)
        printEdge(pList->pEdge, pSettings);
    std::printf("Vertex[%d].pIncomingActiveEdges =\n", iVertex);
    for (const TrelEdgeList* pList = pVertex->pIncomingActiveEdges; pList != nullptr; pList = pList->pNext)
        printEdge(pList->pEdge, pSettings);
    std::printf("--------------------------------------------\n");
}

}  // namespace trelvo
