// Harness: the picture writers on text they do not control.  With the first
// byte's top bit clear, the rest of the input is a sentence parsed against a
// fixed grammar and lexicon (the low bits set the failure and unification
// switches), and every sentence the observer sees is drawn as an HTML
// section and as Graphviz graphs.  With it set, the rest is cut at 0x01
// bytes into labels, words and glosses of a tree whose shape the low bits
// choose, drawn as SVG and Graphviz directly.  Either way every output must
// be well-formed UTF-8 and each text must come out escaped.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "grammar/grammar.h"
#include "lexicon/lexicon.h"
#include "lexicon/sentence.h"
#include "pictures/avm_html.h"
#include "pictures/dot_tree.h"
#include "pictures/html_report.h"
#include "pictures/markup.h"
#include "pictures/sentence_picture.h"
#include "pictures/svg_tree.h"
#include "support/settings.h"
#include "support/text_width.h"

namespace {

using namespace trelvo;

void requireUtf8(const std::string& sText) {
    for (std::size_t i = 0; i < sText.size();) {
        std::uint32_t uiCode = 0;
        std::size_t uiLength = decodeUtf8(sText, i, uiCode);
        if (uiLength == 0) std::abort();
        i += uiLength;
    }
}

// One text escaped for HTML holds no markup character; for Graphviz, every
// double quote is escaped and no line break is left.
void requireEscaped(const std::string& sText) {
    const std::string sHtml = html(sText);
    requireUtf8(sHtml);
    if (sHtml.find_first_of("<>\"'") != std::string::npos) std::abort();
    std::string sDot;
    appendDot(sDot, sText);
    requireUtf8(sDot);
    if (sDot.find('\n') != std::string::npos) std::abort();
    for (std::size_t i = 0; i < sDot.size(); ++i) {
        if (sDot[i] == '\\') {
            ++i;  // the escaped character
        } else if (sDot[i] == '"') {
            std::abort();
        }
    }
}

void drawSentence(const SentenceOutcome& outcome, TrelSettings& settings, void*) {
    const SentencePicture picture = pictureSentence(outcome, settings, 1);
    requireUtf8(htmlSentenceSection(picture));
    for (const ParsePicture& parse : picture.aTrees) {
        requireUtf8(dotTree(parse.tree, "s0001-p1", picture.sText));
        if (parse.features) requireUtf8(avmHtml(*parse.features));
    }
}

// Node i > 0 hangs under an earlier inner node picked from the shape bits;
// odd nodes (by shape) are words.  Inner nodes left without daughters are
// empty constituents.
ParseTreeView buildNode(const std::vector<std::string>& aTexts, const std::vector<std::vector<std::size_t>>& aaChildren,
                        unsigned uiShape, std::size_t i, int iDepth) {
    ParseTreeView view;
    view.sLabel = aTexts[i];
    view.bFailed = ((i + uiShape) & 3) == 0;
    if (i > 0 && ((i ^ uiShape) & 1) != 0) {
        view.bLexical = true;
        view.sWord = aTexts[(i + 1) % aTexts.size()];
        view.sGloss = aTexts[(i + 2) % aTexts.size()];
        return view;
    }
    if (iDepth < 100)
        for (std::size_t j : aaChildren[i]) view.aDaughters.push_back(buildNode(aTexts, aaChildren, uiShape, j, iDepth + 1));
    view.bEmpty = view.aDaughters.empty();
    return view;
}

ParseTreeView buildTree(const std::vector<std::string>& aTexts, unsigned uiShape) {
    std::vector<std::vector<std::size_t>> aaChildren(aTexts.size());
    std::vector<std::size_t> aInner{0};
    for (std::size_t i = 1; i < aTexts.size(); ++i) {
        aaChildren[aInner[(i * 7 + uiShape) % aInner.size()]].push_back(i);
        if (((i ^ uiShape) & 1) == 0) aInner.push_back(i);
    }
    return buildNode(aTexts, aaChildren, uiShape, 0, 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t uiSize) {
    fuzz::initFuzzEnvironment();
    const unsigned uiSwitches = uiSize > 0 ? pData[0] : 0;
    const std::string sRest(reinterpret_cast<const char*>(pData) + (uiSize > 0 ? 1 : 0), uiSize > 0 ? uiSize - 1 : 0);
    setUtf8Columns((uiSwitches & 0x40) != 0);
    if ((uiSwitches & 0x80) == 0) {
        TrelSettings& settings = fuzz::sentenceSettings();
        settings.bFailures = (uiSwitches & 1) != 0;
        settings.bUnification = (uiSwitches & 2) == 0;
        settings.iMaxAmbiguities = 10;
        setSentenceObserver(drawSentence, nullptr);
        parseSentenceLine(sRest.c_str(), fuzz::nullOutput(), nullptr, settings);
        setSentenceObserver(nullptr, nullptr);
        return 0;
    }
    std::vector<std::string> aTexts;
    for (std::size_t uiStart = 0;;) {
        std::size_t uiCut = sRest.find('\x01', uiStart);
        aTexts.push_back(sRest.substr(uiStart, uiCut == std::string::npos ? std::string::npos : uiCut - uiStart));
        if (uiCut == std::string::npos || aTexts.size() >= 200) break;
        uiStart = uiCut + 1;
    }
    for (const std::string& sText : aTexts) requireEscaped(sText);
    const ParseTreeView tree = buildTree(aTexts, uiSwitches & 0x3F);
    requireUtf8(svgTree(tree, aTexts[0]));
    requireUtf8(dotTree(tree, aTexts[0], aTexts.back()));
    return 0;
}
