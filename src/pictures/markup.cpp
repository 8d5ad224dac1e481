// Escaping and character conversion for the picture formats.
#include "pictures/markup.h"

#include <cstdint>

#include "support/text_width.h"

namespace trelvo {

namespace {

// Turns text of unknown encoding into UTF-8 and escapes it for HTML, SVG and Graphviz. The
// escapers and the column count first pass their text through toUtf8Text, which decodes one
// character at a time, swaps unwanted codes for U+FFFD and encodes the result again here. The
// escapers can then work byte by byte, because the bytes of a multi-byte UTF-8 character are 0x80
// or above and cannot be mistaken for a quote or an ampersand. No state is kept between calls.
void appendCodePoint(std::string& sOut, std::uint32_t uiCode) {
    if (uiCode < 0x80) {
        sOut += static_cast<char>(uiCode);
    } else if (uiCode < 0x800) {
        sOut += static_cast<char>(0xC0 | (uiCode >> 6));
        sOut += static_cast<char>(0x80 | (uiCode & 0x3F));
    } else if (uiCode < 0x10000) {
        sOut += static_cast<char>(0xE0 | (uiCode >> 12));
        sOut += static_cast<char>(0x80 | ((uiCode >> 6) & 0x3F));
        sOut += static_cast<char>(0x80 | (uiCode & 0x3F));
    } else {
        sOut += static_cast<char>(0xF0 | (uiCode >> 18));
        sOut += static_cast<char>(0x80 | ((uiCode >> 12) & 0x3F));
        sOut += static_cast<char>(0x80 | ((uiCode >> 6) & 0x3F));
        sOut += static_cast<char>(0x80 | (uiCode & 0x3F));
    }
}

// Noncharacters and C1 controls are errors in an HTML page as much as C0
// controls are.
bool isUnwantedCode(std::uint32_t uiCode) {
    // Carriage return is not excepted here, so it counts as unwanted.
    if (uiCode == '\t' || uiCode == '\n') return false;
    if (uiCode < 0x20 || (uiCode >= 0x7F && uiCode < 0xA0)) return true;
    if (uiCode >= 0xFDD0 && uiCode <= 0xFDEF) return true;
    // Catches the last two codes of each plane: 0x1FFFE and 0x1FFFF both give 0xFFFE under the
    // mask.
    return (uiCode & 0xFFFE) == 0xFFFE;
}

}  // namespace

std::string toUtf8Text(std::string_view sText) {
    std::string sOut;
    sOut.reserve(sText.size());
    for (std::size_t i = 0; i < sText.size();) {
        std::uint32_t uiCode = 0;
        std::size_t uiLength = decodeUtf8(sText, i, uiCode);
        // A byte that begins no character: the Latin-1 character of its value.
        if (uiLength == 0) uiLength = 1;
        if (isUnwantedCode(uiCode)) uiCode = 0xFFFD;
        // A lone byte 0xE9 is written as 0xC3 0xA9.
        appendCodePoint(sOut, uiCode);
        i += uiLength;
    }
    return sOut;
}

void appendHtml(std::string& sOut, std::string_view sText) {
    for (char c : toUtf8Text(sText)) {
        switch (c) {
            case '&': sOut += "&amp;"; break;
            case '<': sOut += "&lt;"; break;
            case '>': sOut += "&gt;"; break;
            case '"': sOut += "&quot;"; break;
            case '\'': sOut += "&#39;"; break;
            default: sOut += c; break;
        }
    }
}

std::string html(std::string_view sText) {
    std::string sOut;
    appendHtml(sOut, sText);
    return sOut;
}

void appendDot(std::string& sOut, std::string_view sText) {
    for (char c : toUtf8Text(sText)) {
        switch (c) {
            case '"': sOut += "\\\""; break;
            // Graphviz reads a backslash as the start of an escape, so a single one would swallow
            // the character after it.
            case '\\': sOut += "\\\\"; break;
            case '\n': sOut += "\\n"; break;
            default: sOut += c; break;
        }
    }
}

int pictureColumns(std::string_view sText) { return utf8TextColumns(toUtf8Text(sText)); }

}  // namespace trelvo
