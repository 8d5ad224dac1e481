/*
 * Walks the grammar's message table once, checking that numbers rise without duplicates from 500
 * to 569 and that kinds are 0 or 1.
 */
#include <gtest/gtest.h>

#include "grammar/grammar_messages.h"

namespace trelvo {
namespace {

TEST(GrammarMessages, SortedAndInRange) {
    unsigned uiLast = 0;
    for (const MessageEntry* p : aGrammarMessages_g) {
        EXPECT_GT(p->uiNumber, uiLast) << p->pszFormat;
        EXPECT_GE(p->uiNumber, 500u);
        EXPECT_LE(p->uiNumber, 569u);
        EXPECT_TRUE(p->eKind == 0 || p->eKind == 1);
        uiLast = p->uiNumber;
    }
}

}  // namespace
}  // namespace trelvo
