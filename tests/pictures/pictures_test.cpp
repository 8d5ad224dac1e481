// The picture formats from small trees and structures: SVG trees, AVMs,
// Graphviz graphs and their escaping.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "feature/display.h"
#include "parser/display.h"
#include "pictures/avm_html.h"
#include "pictures/dot_tree.h"
#include "pictures/markup.h"
#include "pictures/svg_tree.h"

namespace trelvo {
namespace {

// Feeds hand-built trees and feature layouts to the SVG, Graphviz and AVM writers and inspects the
// text they return. Small builder functions fill the view structures directly, so no grammar or
// parser is involved. Most checks count or search for pieces of markup, which leaves the rest of
// the output free to change; the escaping cases and the AVM value kinds are compared whole.
// Positions in the SVG are read back with a regular expression to show that neighbouring leaves
// keep apart.
ParseTreeView leaf(const char* pszLabel, const char* pszWord, const char* pszGloss = "") {
    ParseTreeView view;
    view.sLabel = pszLabel;
    view.sWord = pszWord;
    view.sGloss = pszGloss;
    view.bLexical = true;
    return view;
}

// No daughters means an empty constituent, so node("Det", {}) is an empty Det. The label must not
// be empty, since its last character is read to decide whether the node failed.
ParseTreeView node(const char* pszLabel, std::vector<ParseTreeView> aDaughters) {
    ParseTreeView view;
    view.sLabel = pszLabel;
    view.aDaughters = std::move(aDaughters);
    view.bEmpty = view.aDaughters.empty();
    view.bFailed = view.sLabel.back() == '-';  // as the display marks it
    return view;
}

// Serves for every kind that has no labels or tag of its own; kinds with a fixed text, such as
// kEMPTY or kCUT, are given an empty sText.
FeatureLayout atom(const char* pszText, FeatureLayout::Kind eKind = FeatureLayout::kATOM) {
    FeatureLayout layout;
    layout.eKind = eKind;
    layout.sText = pszText;
    return layout;
}

FeatureLayout complex(std::vector<FeatureLayoutLabel> aLabels, int iTag = 0) {
    FeatureLayout layout;
    layout.eKind = FeatureLayout::kCOMPLEX;
    layout.iTag = iTag;
    layout.aLabels = std::move(aLabels);
    return layout;
}

// A place where the value tagged iTag occurs again; it carries the tag and no content.
FeatureLayout repeat(int iTag) {
    FeatureLayout layout;
    layout.eKind = FeatureLayout::kREPEAT;
    layout.iTag = iTag;
    return layout;
}

int count(const std::string& sText, const std::string& sPart) {
    int n = 0;
    for (std::size_t i = sText.find(sPart); i != std::string::npos; i = sText.find(sPart, i + 1)) ++n;
    return n;
}

// The x of every <text> of one class, in document order.
std::vector<double> textXs(const std::string& sSvg, const std::string& sClass) {
    std::vector<double> ad;
    // The pattern expects x directly after class and without a minus sign, so a change to either
    // in the SVG leaves the list empty. The regex needs a name because the iterator keeps a
    // pointer to it.
    std::regex pattern("<text class=\"" + sClass + "\" x=\"([0-9.]+)\"");
    for (auto it = std::sregex_iterator(sSvg.begin(), sSvg.end(), pattern); it != std::sregex_iterator(); ++it)
        ad.push_back(std::stod((*it)[1]));
    return ad;
}

TEST(Markup, TextBecomesWellFormedUtf8AndIsEscaped) {
    // HTML escapes five characters, while DOT needs it only for quotes, backslashes and line ends.
    // Both repair the encoding in the same way: the byte 0xF1 before "o" is not valid UTF-8, so it
    // is taken as U+00F1 and written as C3 B1.
    struct {
        const char* pszIn;
        const char* pszHtml;
        const char* pszDot;
    } aCases[] = {
        {"a<b>&\"c'", "a&lt;b&gt;&amp;&quot;c&#39;", "a<b>&\\\"c'"},
        {"ni\xc3\xb1o", "ni\xc3\xb1o", "ni\xc3\xb1o"},   // UTF-8 stays
        {"ni\xf1o", "ni\xc3\xb1o", "ni\xc3\xb1o"},       // a Latin-1 byte becomes its character
        {"back\\slash", "back\\slash", "back\\\\slash"},
        {"two\nlines", "two\nlines", "two\\nlines"},
        {"bell\x07", "bell\xef\xbf\xbd", "bell\xef\xbf\xbd"},  // controls become U+FFFD
    };
    for (const auto& c : aCases) {
        SCOPED_TRACE(c.pszIn);
        EXPECT_EQ(html(c.pszIn), c.pszHtml);
        // appendDot adds to what is already there, so each case starts with an empty string.
        std::string sDot;
        appendDot(sDot, c.pszIn);
        EXPECT_EQ(sDot, c.pszDot);
    }
}

TEST(SvgTree, NodesWordsGlossesAndMarks) {
    const ParseTreeView tree = node("S", {node("NP", {node("Det", {}), leaf("N", "perro", "dog")}),
                                          node("VP-", {leaf("V", "ladra", "barks")})});
    const std::string sSvg = svgTree(tree, "Parse 1");
    EXPECT_EQ(sSvg.rfind("<svg class=\"tree\"", 0), 0u);
    // The closing quote in the pattern keeps the failed node out: S, NP, Det, N and V make five,
    // and VP- is counted on the next line.
    EXPECT_EQ(count(sSvg, "class=\"node\""), 5);
    EXPECT_EQ(count(sSvg, "class=\"node failed\""), 1);
    EXPECT_EQ(count(sSvg, "class=\"word\""), 2);
    EXPECT_EQ(count(sSvg, "class=\"gloss\""), 2);
    EXPECT_EQ(count(sSvg, "class=\"empty\""), 1);
    // A line to each daughter, and one from each leaf to its word.
    EXPECT_EQ(count(sSvg, "<line "), 5 + 3);
    EXPECT_NE(sSvg.find(">VP-</text>"), std::string::npos);
}

TEST(SvgTree, LeavesKeepTheirOrderWithoutOverlapping) {
    // Leaves of very different widths, wide characters among them.
    const ParseTreeView tree =
        node("S", {leaf("N", "\xe6\x9d\xb1\xe4\xba\xac\xe3\x81\xae\xe4\xba\xba"),
                   node("VP", {leaf("V", "a"), leaf("CategoryWithALongName_12+", "x"), leaf("N", "telescopes")})});
    const std::string sSvg = svgTree(tree, "");
    std::vector<double> adWords = textXs(sSvg, "word");
    // Has to stop the test on failure, as the loop below indexes adHalf by the number of words.
    ASSERT_EQ(adWords.size(), 4u);
    // Half the widest text of each leaf (label or word), at the estimated 8
    // pixels a column, wide characters two columns.
    const double adHalf[] = {8 * 4.0, 1 * 4.0, 25 * 4.0, 10 * 4.0};
    // Each x is the middle of its text, so the right edge of one leaf must lie before the left
    // edge of the next: the second and third words have to be more than 4 + 100 pixels apart.
    for (std::size_t i = 1; i < adWords.size(); ++i)
        EXPECT_LT(adWords[i - 1] + adHalf[i - 1], adWords[i] - adHalf[i]) << i;
}

TEST(SvgTree, WordsAreEscaped) {
    const std::string sSvg = svgTree(node("S", {leaf("N", "<b>&")}), "a \"quoted\" name");
    EXPECT_NE(sSvg.find(">&lt;b&gt;&amp;</text>"), std::string::npos);
    EXPECT_NE(sSvg.find("aria-label=\"a &quot;quoted&quot; name\""), std::string::npos);
    // Searches the whole picture, so the raw word may not slip in anywhere else, such as in an
    // attribute.
    EXPECT_EQ(sSvg.find("<b>"), std::string::npos);
}

TEST(AvmHtml, SharedValueOnceWithItsTagThenTheTagAlone) {
    const FeatureLayout layout = complex({{"head", complex({{"agr", complex({{"num", atom("sg")}}, 1)}})},
                                          {"subj", complex({{"agr", repeat(1)}})}});
    const std::string sHtml = avmHtml(layout);
    // One tag at the value itself and one at the repeat under "subj".
    EXPECT_EQ(count(sHtml, "<span class=\"tag\">1</span>"), 2);
    EXPECT_EQ(count(sHtml, ">sg<"), 1);
    // The outer structure, the values of "head" and "subj", and the shared "agr" value make four
    // tables; the repeat adds none.
    EXPECT_EQ(count(sHtml, "<table class=\"avm\">"), 4);
    // The first place holds the tag and then the structure.
    EXPECT_NE(sHtml.find("<span class=\"tag\">1</span><table class=\"avm\"><tr><td class=\"attr\">num"),
              std::string::npos);
    // Labels stay in the layout's order.
    EXPECT_LT(sHtml.find(">head<"), sHtml.find(">subj<"));
}

TEST(AvmHtml, ValuesOfEveryKind) {
    // The last case is a shared structure without labels: it keeps its tag but shows the empty
    // mark instead of a table with no rows.
    struct {
        FeatureLayout layout;
        const char* pszHtml;
    } aCases[] = {
        {atom("sg / pl", FeatureLayout::kFAILURE), "<span class=\"fail\">FAIL sg / pl</span>"},
        {atom("a<b"), "<span class=\"atom\">a&lt;b</span>"},
        {atom("", FeatureLayout::kEMPTY), "<span class=\"avm-empty\">[ ]</span>"},
        {atom("", FeatureLayout::kCUT), "<span class=\"cut\">&#8230;</span>"},
        {atom("", FeatureLayout::kNULL), "<span class=\"atom\">NULL</span>"},
        {complex({}, 2), "<span class=\"tag\">2</span><span class=\"avm-empty\">[ ]</span>"},
    };
    for (const auto& c : aCases) {
        SCOPED_TRACE(c.pszHtml);
        EXPECT_EQ(avmHtml(c.layout), c.pszHtml);
    }
}

TEST(DotTree, OneNodePerPlaceWordsOnTheBottomRank) {
    const ParseTreeView tree = node("S", {node("NP", {node("Det", {}), leaf("N", "say \"hi\"", "x\\y")}),
                                          node("VP-", {leaf("V", "ladra")})});
    const std::string sDot = dotTree(tree, "s0001-p1", "Sentence 1, parse 1: \"hi\"");
    EXPECT_EQ(sDot.rfind("digraph \"s0001-p1\" {\n", 0), 0u);
    EXPECT_NE(sDot.find("ordering=out"), std::string::npos);
    EXPECT_NE(sDot.find("label=\"Sentence 1, parse 1: \\\"hi\\\"\""), std::string::npos);
    // The word's quotes and the gloss's backslash are escaped, while the \n between them is DOT's
    // own line break and has to keep its single backslash.
    EXPECT_NE(sDot.find("label=\"say \\\"hi\\\"\\n'x\\\\y'\""), std::string::npos);
    // Nodes are numbered from n0, each before its daughters: S, NP, Det and N take 0 to 3, so VP-
    // is n4.
    EXPECT_NE(sDot.find("n4 [label=\"VP-\", fontcolor=\"#b00000\""), std::string::npos);
    // Three bottom nodes for two words, because the empty Det has one as well; the shared rank
    // puts them on one line.
    EXPECT_NE(sDot.find("{ rank=same; w0; w1; w2; }"), std::string::npos);
    // Five edges to daughters and three from the leaves down to the bottom rank.
    EXPECT_EQ(count(sDot, " -> "), 5 + 3);
    EXPECT_EQ(sDot.substr(sDot.size() - 2), "}\n");
}

}  // namespace
}  // namespace trelvo
