// Display of parse results: numbering of parse nodes, the three tree layouts
// (flat, full, indented), the feature blocks, the count line, and the trace
// forms of edges and vertices that the chart parser prints at the debugging
// levels.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

namespace trelvo {

struct TrelEdge;
struct TrelEdgeList;
struct TrelFeature;
struct TrelSettings;
struct Vertex;

// Writes everything shown for one sentence's parses to pOutputFile: the trees
// (as many as iMaxAmbiguities allows), the feature blocks and the count line.
void showParses(TrelEdgeList* pParses, FILE* pOutputFile, TrelSettings* pSettings);

// The flat layout of one parse tree, and the feature blocks of every
// numbered node of the parses ("label_n:", then its structure), exactly as
// showParses writes them; for writers that frame them in their own format.
// A "+" on a label uses the parse count the settings hold (iParseCount).
void showFlatTree(const TrelEdge* pRoot, FILE* pOutputFile, TrelSettings* pSettings);
void showAllNodeFeatureBlocks(TrelEdgeList* pParses, FILE* pOutputFile, TrelSettings* pSettings);

// One place of a parse tree as the tree displays label it, for writers of
// other formats (pictures).  A copy: it outlives the parses.
struct ParseTreeView {
    std::string sLabel;          // category, "_n" when numbered, "+" and "-" marks
    std::string sWord;           // lexical node: the word
    std::string sGloss;          // lexical node: its gloss, when glosses are shown
    bool bLexical = false;
    bool bEmpty = false;         // a rule node without daughters (empty constituent)
    bool bFailed = false;        // built although unification failed
    std::vector<ParseTreeView> aDaughters;  // left to right
};

// The tree under pRoot; "+" marks edges found in all iParseCount parses
// (when there is more than one), as on the console.
ParseTreeView viewParseTree(const TrelEdge* pRoot, int iParseCount, TrelSettings* pSettings);

// The structure a node's feature block shows: a lexical edge's whole
// structure, a rule edge's value under "0"; null when it has none.
TrelFeature* displayedEdgeFeature(const TrelEdge* pEdge);

// Numbers the edges of the parses in pre-order (shared edges keep their first
// number) when there is more than one parse or bForce is set; stores the count
// of numbered edges in iDisplayCounter.
void numberParseNodes(TrelEdgeList* pParses, bool bForce, TrelSettings* pSettings);

// Tree walk: the edge (pre-order: before its daughters; else after), then the
// daughters left to right at depth + 1.  walkEdgeList at depth 1 walks the
// list in its own order (the parses); at any other depth from its end (a
// daughter list is stored newest first).
using TrelEdgeVisit = void (*)(TrelEdge* pEdge, int iDepth, void* pContext);
void walkEdge(TrelEdge* pEdge, int iDepth, bool bPreorder, TrelEdgeVisit pfVisit, void* pContext);
void walkEdgeList(TrelEdgeList* pList, int iDepth, bool bPreorder, TrelEdgeVisit pfVisit,
                  void* pContext);

// Trace forms, written to the standard output.
void printEdge(const TrelEdge* pEdge, TrelSettings* pSettings);
void printVertex(int iVertex, const Vertex* pVertex, TrelSettings* pSettings);

}  // namespace trelvo
