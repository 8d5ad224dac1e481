// The component's message table: sorted by number, each number in its
// range, and an error and its warning form sharing number and text.
#include <gtest/gtest.h>

#include <cstring>

#include "twolevel/mavik_messages.h"

namespace trelvo {
namespace {

TEST(MavikMessages, SortedAndWithinTheComponentsRanges) {
    const MessageEntry* pPrevious = nullptr;
    for (const MessageEntry* pEntry : aMavikMessages_g) {
        unsigned n = pEntry->uiNumber;
        EXPECT_TRUE((n >= 200 && n <= 258) || (n >= 300 && n <= 330) || (n >= 800 && n <= 803)) << n;
        if (pPrevious) {
            EXPECT_LE(pPrevious->uiNumber, n);
            if (pPrevious->uiNumber == n) {  // a warning form follows its error
                EXPECT_EQ(pPrevious->eKind, MESSAGE_ERROR) << n;
                EXPECT_EQ(pEntry->eKind, MESSAGE_WARNING) << n;
                EXPECT_STREQ(pPrevious->pszFormat, pEntry->pszFormat) << n;
            }
        }
        pPrevious = pEntry;
    }
}

}  // namespace
}  // namespace trelvo
