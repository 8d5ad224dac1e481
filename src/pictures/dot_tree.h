// A parse tree as a Graphviz graph: one node per tree node (a failed one in
// red), each word below its lexical node with its gloss, empty constituents
// as "∅", daughters kept in their order and the words on one rank at the
// bottom, as a tree is drawn.  `dot -Tsvg` or `dot -Tpdf` renders it.
#pragma once

#include <string>

#include "parser/display.h"

namespace trelvo {

// The whole file's text: a digraph named sName with the caption below it.
std::string dotTree(const ParseTreeView& tree, const std::string& sName, const std::string& sCaption);

}  // namespace trelvo
