// Tree layout in pixels.  Widths are estimated from character counts (wide
// characters count two): a leaf is as wide as its widest text plus a gap, an
// inner node as wide as its daughters together or its own label, whichever
// is more; every node is centred over its outermost daughters.
#include "pictures/svg_tree.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "pictures/markup.h"

namespace trelvo {

namespace {

// Draws a parse tree as SVG in three passes that must run in this order. measure() goes down the
// tree and builds a parallel tree of Placed nodes with subtree widths; place() turns the widths
// into horizontal centres; draw() writes lines and texts into separate strings and records how far
// down the drawing reaches. svgTree() then joins these under a header whose size depends on the
// results. Vertical positions come from a node's depth alone.
constexpr int iFontSize_m = 14;
constexpr int iColumnWidth_m = 8;     // pixels per character column at that size
constexpr int iGap_m = 18;            // between neighbouring subtrees
constexpr int iRowHeight_m = 46;      // from one level's labels to the next
constexpr int iWordDrop_m = 34;       // from a lexical label to its word
constexpr int iGlossDrop_m = 17;      // from a word to its gloss
constexpr int iMargin_m = 8;
const char szEmptyMark_m[] = "\xe2\x88\x85";  // U+2205 EMPTY SET

struct Placed {
    // Points into the caller's tree, which must outlive the layout.
    const ParseTreeView* pNode = nullptr;
    int iWidth = 0;      // of the subtree
    double dCentre = 0;
    int iDepth = 0;      // 0 for the root
    std::vector<Placed> aDaughters;
};

int textPixels(const std::string& sText) { return pictureColumns(sText) * iColumnWidth_m; }

bool hasWordRow(const ParseTreeView& node) { return node.bLexical || node.bEmpty; }

void measure(Placed& placed, const ParseTreeView& node, int iDepth, int& iMaxDepth) {
    placed.pNode = &node;
    placed.iDepth = iDepth;
    iMaxDepth = std::max(iMaxDepth, iDepth);
    int iOwn = textPixels(node.sLabel);
    // A lexical node "N" over "dog" without a gloss is as wide as the word: 3 columns of 8 pixels
    // make 24, and the gap below brings it to 42.
    if (node.bLexical) iOwn = std::max({iOwn, textPixels(node.sWord), textPixels(node.sGloss)});
    if (node.bEmpty) iOwn = std::max(iOwn, textPixels(szEmptyMark_m));
    int iDaughters = 0;
    for (const ParseTreeView& daughter : node.aDaughters) {
        // The reference holds through the recursion, which adds only to the child's own daughters;
        // the next emplace_back here may move it.
        Placed& child = placed.aDaughters.emplace_back();
        measure(child, daughter, iDepth + 1, iMaxDepth);
        iDaughters += child.iWidth;
    }
    // The gap goes on a node's own text and not on the daughters' sum, since that sum already
    // contains their gaps.
    placed.iWidth = std::max(iDaughters, iOwn + iGap_m);
}

void place(Placed& placed, double dLeft) {
    if (placed.aDaughters.empty()) {
        placed.dCentre = dLeft + placed.iWidth / 2.0;
        return;
    }
    int iDaughters = 0;
    for (const Placed& child : placed.aDaughters) iDaughters += child.iWidth;
    // When the label is wider than the daughters, they are moved in by half the difference: a
    // width of 100 over daughters of 42 starts them 29 pixels in. Otherwise the shift is 0.
    double dAt = dLeft + (placed.iWidth - iDaughters) / 2.0;
    for (Placed& child : placed.aDaughters) {
        place(child, dAt);
        dAt += child.iWidth;
    }
    // Needs the daughters' centres, so it follows the loop.
    placed.dCentre = (placed.aDaughters.front().dCentre + placed.aDaughters.back().dCentre) / 2.0;
}

std::string number(double d) {
    char sz[32];
    std::snprintf(sz, sizeof sz, "%.1f", d);
    std::string s = sz;
    // Whole numbers lose their decimal: 29.0 is written as 29, 29.5 stays.
    if (s.size() > 2 && s.compare(s.size() - 2, 2, ".0") == 0) s.resize(s.size() - 2);
    return s;
}

// The root's baseline is 8 + 14 = 22, the next level's 68.
double labelBaseline(int iDepth) { return iMargin_m + iFontSize_m + iDepth * iRowHeight_m; }

struct Drawing {
    std::string sLines;
    std::string sTexts;
    double dBottom = 0;
};

void line(Drawing& drawing, double x1, double y1, double x2, double y2) {
    drawing.sLines += "<line x1=\"" + number(x1) + "\" y1=\"" + number(y1) + "\" x2=\"" + number(x2) +
                      "\" y2=\"" + number(y2) + "\"/>";
}

// The text is escaped, but pszClass and pszExtra go into the tag as they are and must be valid
// markup.
void text(Drawing& drawing, const char* pszClass, double x, double y, const std::string& sText,
          const char* pszExtra = "") {
    drawing.sTexts += std::string("<text class=\"") + pszClass + "\" x=\"" + number(x) + "\" y=\"" + number(y) +
                      "\"" + pszExtra + ">";
    appendHtml(drawing.sTexts, sText);
    drawing.sTexts += "</text>";
    // Leaves 5 pixels below the baseline for descending letters; the picture's height is taken
    // from the largest such value.
    drawing.dBottom = std::max(drawing.dBottom, y + 5);
}

void draw(Drawing& drawing, const Placed& placed) {
    const ParseTreeView& node = *placed.pNode;
    const double x = placed.dCentre;
    const double y = labelBaseline(placed.iDepth);
    // The fill on the text itself overrides the colour set on the labels group.
    if (node.bFailed)
        text(drawing, "node failed", x, y, node.sLabel, " fill=\"#b00000\"");
    else
        text(drawing, "node", x, y, node.sLabel);
    if (hasWordRow(node)) {
        const double yWord = y + iWordDrop_m;
        // Runs from just below the label to the top of the word: 34 - 14 - 5 leaves 15 pixels.
        line(drawing, x, y + 5, x, yWord - iFontSize_m);
        if (node.bLexical) {
            text(drawing, "word", x, yWord, node.sWord);
            if (!node.sGloss.empty())
                text(drawing, "gloss", x, yWord + iGlossDrop_m, node.sGloss, " font-style=\"italic\"");
        } else {
            text(drawing, "empty", x, yWord, szEmptyMark_m);
        }
    }
    for (const Placed& child : placed.aDaughters) {
        line(drawing, x, y + 5, child.dCentre, labelBaseline(child.iDepth) - iFontSize_m);
        draw(drawing, child);
    }
}

}  // namespace

std::string svgTree(const ParseTreeView& tree, const std::string& sLabel) {
    Placed root;
    int iMaxDepth = 0;
    measure(root, tree, 0, iMaxDepth);
    place(root, iMargin_m);
    Drawing drawing;
    draw(drawing, root);
    // The root was placed one margin in from the left; the second margin is for the right side.
    const int iWidth = root.iWidth + 2 * iMargin_m;
    // Known only after draw(). The single node "N" over "dog" has its word at 22 + 34 = 56, so
    // dBottom is 61 and the height 69.
    const int iHeight = static_cast<int>(drawing.dBottom) + iMargin_m;
    std::string sSvg = "<svg class=\"tree\" xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(iWidth) +
                       "\" height=\"" + std::to_string(iHeight) + "\" viewBox=\"0 0 " + std::to_string(iWidth) + " " +
                       std::to_string(iHeight) + "\" role=\"img\" aria-label=\"";
    appendHtml(sSvg, sLabel);
    // Texts are given the node's centre as x, which is right only with this middle anchor.
    sSvg += "\" font-family=\"sans-serif\" font-size=\"" + std::to_string(iFontSize_m) +
            "\" text-anchor=\"middle\">\n<g class=\"edges\" stroke=\"currentColor\">";
    // Lines come first because SVG paints in document order, so labels lie on top of them.
    sSvg += drawing.sLines;
    sSvg += "</g>\n<g class=\"labels\" fill=\"currentColor\">";
    sSvg += drawing.sTexts;
    sSvg += "</g>\n</svg>";
    return sSvg;
}

}  // namespace trelvo
