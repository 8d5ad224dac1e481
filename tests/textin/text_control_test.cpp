// The text control record's defaults and its reset.

#include <gtest/gtest.h>

#include "support/memory.h"
#include "textin/text_control.h"

namespace trelvo {
namespace {

// Both tests use this one list of defaults, so a new record and a reset one are held to the same
// state. The checks are EXPECTs, so one run names every member that differs. A member added to the
// record belongs here too, or a reset that forgets it would go unnoticed.
void expectDefaults(const TextControl& textControl) {
    EXPECT_EQ(textControl.pszFileName, nullptr);
    EXPECT_EQ(textControl.pLowercase, nullptr);
    EXPECT_EQ(textControl.pUppercase, nullptr);
    EXPECT_EQ(textControl.pCaseless, nullptr);
    EXPECT_EQ(textControl.pChanges, nullptr);
    EXPECT_EQ(textControl.pIncludeMarkers, nullptr);
    EXPECT_EQ(textControl.pExcludeMarkers, nullptr);
    EXPECT_EQ(textControl.cFormatMarker, '\\');
    EXPECT_EQ(textControl.cAmbiguityMarker, '%');
    EXPECT_EQ(textControl.cDecompositionSeparator, '-');
    EXPECT_EQ(textControl.cBarChar, '|');
    EXPECT_EQ(textControl.pszBarCodes, nullptr);
    EXPECT_TRUE(textControl.bInsideCapitals);
    EXPECT_TRUE(textControl.bCapitalization);
    EXPECT_EQ(textControl.iMaxDecap, 500);
}

// The new entry takes pNext as its tail, so nested calls build a table from the back: "ch" wrapped
// around "a" gives ch, then a. The caller hands the result to a record, whose reset releases the
// whole chain.
CaseEntry* makeCaseEntry(const char* pszString, const char* pszEquivalent, CaseEntry* pNext) {
    auto* pEntry = new CaseEntry;
    // The arguments are string literals, which must not be released, so the entry is given a
    // string of its own.
    pEntry->pszString = duplicateString(pszString);
    pEntry->pEquivalents = addStringToList(nullptr, pszEquivalent);
    pEntry->pNext = pNext;
    return pEntry;
}

TEST(TextControlTest, StartsInItsDefaultState) {
    TextControl textControl;
    expectDefaults(textControl);
}

// Everything a loaded record can own is released (the sanitizer build sees
// any leak) and every default comes back.
TEST(TextControlTest, ResetReleasesAndRestoresDefaults) {
    TextControl textControl;
    textControl.pszFileName = duplicateString("lang.ctl");
    textControl.pLowercase = makeCaseEntry("ch", "CH", makeCaseEntry("a", "A", nullptr));
    textControl.pUppercase = makeCaseEntry("CH", "ch", makeCaseEntry("A", "a", nullptr));
    textControl.pCaseless = addStringToList(addStringToList(nullptr, "'"), "-");
    textControl.pIncludeMarkers = addStringToList(nullptr, "\\id");
    textControl.pExcludeMarkers = addStringToList(nullptr, "\\x");
    // From here each plain member gets a value other than its default; one left at its default
    // could not show whether the reset restores it.
    textControl.cFormatMarker = '.';
    textControl.cAmbiguityMarker = '#';
    textControl.cDecompositionSeparator = '+';
    textControl.cBarChar = '!';
    textControl.pszBarCodes = duplicateString("abc");
    textControl.bInsideCapitals = false;
    textControl.bCapitalization = false;
    textControl.iMaxDecap = 3;
    resetTextControl(&textControl);
    // This also shows that the owned pointers are set to null and not merely released, which
    // matters because the second reset would otherwise release them again.
    expectDefaults(textControl);
    // A second reset of a record in its default state changes nothing.
    resetTextControl(&textControl);
    expectDefaults(textControl);
    // A null record is accepted; there is nothing to compare, so returning normally is the whole
    // check.
    resetTextControl(nullptr);
}

}  // namespace
}  // namespace trelvo
