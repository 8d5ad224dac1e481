// A parse tree as an SVG drawing: node labels (with the console's "_n", "+"
// and "-" marks; a failed node in red), each word under its lexical node
// with its gloss below it, an empty constituent as "∅", lines from each node
// to its daughters.  The SVG is inline markup for the HTML page: classes for
// the page's style sheet, and presentation attributes so that it draws the
// same when copied out on its own.
#pragma once

#include <string>

#include "parser/display.h"

namespace trelvo {

// The <svg class="tree"> element; sLabel names it for screen readers.
std::string svgTree(const ParseTreeView& tree, const std::string& sLabel);

}  // namespace trelvo
