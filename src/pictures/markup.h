// Text for the picture formats (HTML, SVG, Graphviz).  Words, glosses and
// atoms are bytes: a lexicon may be UTF-8 or an older 8-bit code.  Each byte
// that begins no well-formed UTF-8 character is taken as the Latin-1
// character of that value, so that every page and graph file is well-formed
// UTF-8 and nothing of the text is lost.
#pragma once

#include <string>
#include <string_view>

namespace trelvo {

// The text as well-formed UTF-8 (see above); control characters other than
// tab and line feed become U+FFFD, since neither HTML nor Graphviz takes them.
std::string toUtf8Text(std::string_view sText);

// Appends the text for HTML/SVG character data and quoted attribute values
// (&, <, >, " and ' escaped).
void appendHtml(std::string& sOut, std::string_view sText);
std::string html(std::string_view sText);

// Appends the text for the inside of a double-quoted Graphviz string: " and
// \ escaped, a line break as the centred break \n.
void appendDot(std::string& sOut, std::string_view sText);

// Columns the text takes in a picture (characters, wide ones as two), used
// to space tree nodes; independent of --utf8-columns.
int pictureColumns(std::string_view sText);

}  // namespace trelvo
