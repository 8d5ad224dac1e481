// Display of parse results: numbering of parse nodes, the three tree layouts
// (flat, full, indented), the feature blocks, the count line, and the trace
// forms of edges and vertices that the chart parser prints at the debugging
// levels.
#pragma once

#include <cstdio>

namespace trelvo {

struct TrelEdge;
struct TrelEdgeList;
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
