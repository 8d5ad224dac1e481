// How many columns a text takes on the console.  The displays count columns
// in bytes, which is what stored outputs hold; with --utf8-columns they
// count UTF-8 characters instead, East Asian wide and fullwidth characters
// as two columns and combining marks as none, so that trees and feature
// structures of words such as "niño" or "日本" line up on a terminal.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace trelvo {

// The run-wide choice (off: bytes).  Set once from the command line.
void setUtf8Columns(bool bOn);
bool utf8ColumnsOn();

// Columns of the text under the run-wide choice.
int textColumns(std::string_view sText);

// Columns of the text read as UTF-8, whatever the choice; a byte that begins
// no well-formed character counts as one column.
int utf8TextColumns(std::string_view sText);

// Columns of one code point: 0, 1 or 2.
int codePointColumns(std::uint32_t uiCode);

// Decodes the character starting at byte uiAt (uiAt < size): its length in
// bytes and its code point, or 0 (and the byte in uiCode) when the bytes
// there are not a well-formed UTF-8 character.
std::size_t decodeUtf8(std::string_view sText, std::size_t uiAt, std::uint32_t& uiCode);

}  // namespace trelvo
