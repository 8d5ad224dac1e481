// Nodes are numbered n0, n1, ... in pre-order; the word (or empty mark) of a
// leaf is its own node w<k>, so that all of them can share the bottom rank.
#include "pictures/dot_tree.h"

#include <vector>

#include "pictures/markup.h"

namespace trelvo {

namespace {

// Nodes and edges are collected in separate strings because the list of word nodes, needed for the
// common rank, is complete only after the walk. The counters start at zero, so each graph needs a
// fresh writer.
struct DotWriter {
    std::string sNodes;
    std::string sEdges;
    std::vector<std::string> aWords;  // names of the word nodes, left to right
    int iNext = 0;

    // Returns the node's name so that the caller can draw the edge to it. For S over two lexical
    // daughters the names are n0, then n1 with w0, then n2 with w1.
    std::string node(const ParseTreeView& view) {
        const std::string sName = "n" + std::to_string(iNext++);
        sNodes += "  " + sName + " [label=\"";
        appendDot(sNodes, view.sLabel);
        sNodes += view.bFailed ? "\", fontcolor=\"#b00000\", color=\"#b00000\"];\n" : "\"];\n";
        // When both flags are set the lexical branch wins, and the word is shown instead of the
        // empty mark.
        if (view.bLexical || view.bEmpty) {
            const std::string sWord = "w" + std::to_string(aWords.size());
            aWords.push_back(sWord);
            sNodes += "  " + sWord + " [shape=plaintext, label=\"";
            if (view.bLexical) {
                appendDot(sNodes, view.sWord);
                if (!view.sGloss.empty()) {
                    // Written directly as a backslash and an n, which Graphviz reads as a line
                    // break inside the label.
                    sNodes += "\\n";
                    appendDot(sNodes, "'" + view.sGloss + "'");
                }
                sNodes += "\"];\n";
            } else {
                sNodes += "\xe2\x88\x85\", fontcolor=\"#707070\"];\n";
            }
            sEdges += "  " + sName + " -> " + sWord + ";\n";
        }
        for (const ParseTreeView& daughter : view.aDaughters) {
            const std::string sDaughter = node(daughter);
            // A daughter's own edges come out before this one, but the edges of one parent stay in
            // left-to-right order, which ordering=out needs to keep the daughters in place.
            sEdges += "  " + sName + " -> " + sDaughter + ";\n";
        }
        return sName;
    }
};

}  // namespace

std::string dotTree(const ParseTreeView& tree, const std::string& sName, const std::string& sCaption) {
    DotWriter writer;
    writer.node(tree);
    std::string sOut = "digraph \"";
    appendDot(sOut, sName);
    sOut += "\" {\n  graph [ordering=out, labelloc=b, label=\"";
    appendDot(sOut, sCaption);
    sOut += "\"];\n  node [shape=plaintext, fontname=\"sans-serif\"];\n  edge [arrowhead=none];\n";
    sOut += writer.sNodes;
    sOut += writer.sEdges;
    if (!writer.aWords.empty()) {
        sOut += "  { rank=same;";
        for (const std::string& sWord : writer.aWords) sOut += " " + sWord + ";";
        sOut += " }\n";
    }
    sOut += "}\n";
    return sOut;
}

}  // namespace trelvo
