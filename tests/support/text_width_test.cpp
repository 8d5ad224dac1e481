// Display columns: bytes by default, UTF-8 characters with the switch on.
#include <gtest/gtest.h>

#include <string>

#include "support/text_width.h"

namespace trelvo {
namespace {

struct WidthCase {
    const char* pszName;
    std::string sText;
    int iColumns;  // as characters (wide ones two)
};

// Calls utf8TextColumns directly, so the result does not depend on the switch. Bytes that form no
// valid character count one column each: "ab" plus two bytes of a cut sequence gives 4.
TEST(TextWidth, ColumnsOfCharacters) {
    // Some literals are split, as in "\x9f" "e", because a hex escape takes in all hex digits that
    // follow and would swallow the letter.
    const WidthCase aCases[] = {
        {"ascii", "dog", 3},
        {"two-byte letters", "ni\xc3\xb1o", 4},                  // niño
        {"two umlauts and a sharp s", "Gr\xc3\xb6\xc3\x9f" "e", 5},  // Größe
        {"wide ideographs", "\xe6\x97\xa5\xe6\x9c\xac", 4},        // 日本
        {"fullwidth letter", "\xef\xbc\xa1", 2},                   // U+FF21
        {"wide emoji (four bytes)", "\xf0\x9f\x98\x80", 2},        // U+1F600
        {"combining tilde draws over n", "n\xcc\x83o", 2},        // n + U+0303 + o
        {"hangul syllable", "\xea\xb0\x80", 2},                    // U+AC00
        {"lone continuation byte", "a\x80" "b", 3},
        {"Latin-1 byte", "ni\xf1o", 4},
        {"cut sequence at the end", "ab\xe6\x97", 4},
        {"overlong slash", "\xc0\xaf", 2},
        {"encoded surrogate", "\xed\xa0\x80", 3},
        {"past the last code point", "\xf4\x90\x80\x80", 4},
        {"empty", "", 0},
    };
    for (const WidthCase& c : aCases) {
        SCOPED_TRACE(c.pszName);
        EXPECT_EQ(utf8TextColumns(c.sText), c.iColumns);
    }
}

TEST(TextWidth, TheSwitchChoosesBytesOrCharacters) {
    // In bytes this is 6 + 1 + 5 = 12. In columns it is two wide characters, a space and four
    // letters: 4 + 1 + 4 = 9.
    const std::string sWord = "\xe6\x97\xa5\xe6\x9c\xac ni\xc3\xb1o";  // "日本 niño"
    // The byte count below holds only while the switch is off, so the test stops here if it is on.
    ASSERT_FALSE(utf8ColumnsOn());
    EXPECT_EQ(textColumns(sWord), 12);
    setUtf8Columns(true);
    EXPECT_EQ(textColumns(sWord), 9);
    // The switch outlives this test, so it has to be turned off again.
    setUtf8Columns(false);
    EXPECT_EQ(textColumns(sWord), 12);
}

TEST(TextWidth, DecodingGivesLengthAndCodePoint) {
    std::uint32_t uiCode = 0;
    EXPECT_EQ(decodeUtf8("\xe6\x97\xa5", 0, uiCode), 3u);
    EXPECT_EQ(uiCode, 0x65E5u);
    // The second argument is a byte offset: decoding starts at the \xc3 after the x.
    EXPECT_EQ(decodeUtf8("x\xc3\xb1", 1, uiCode), 2u);
    EXPECT_EQ(uiCode, 0xF1u);
    // \xf1 announces a longer sequence, but the text ends there. Length 0 reports that no
    // character was decoded.
    EXPECT_EQ(decodeUtf8("\xf1", 0, uiCode), 0u);
    EXPECT_EQ(uiCode, 0xF1u);  // the byte itself
}

}  // namespace
}  // namespace trelvo
