// Left-corner and first tables.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "grammar/tables.h"
#include "grammar_test_util.h"
#include "support/memory.h"

namespace trelvo {
namespace {

using testing::LoadedGrammar;
using V = std::vector<std::string>;

// Grammars are loaded and their hash tables read back: which rules start with a symbol, which
// symbols can begin a phrase, and the inverse of that. Lookups go from a string key to an untyped
// list, which each caller casts to the element type of that table. The last test also loads the
// process-wide working tables that the parser's lookups use, and clears them before and after,
// because they share lists with the grammar.
V listOf(const char* pszKey, TrelHashList* const* aTable) {
    V a;
    for (auto* p = static_cast<const StringList*>(lookupTable(pszKey, aTable)); p != nullptr; p = p->pNext)
        a.push_back(p->pszString);
    return a;
}

// The order within a list depends on the order of the rules, so tests that vary it compare sorted
// copies.
V sorted(V a) {
    std::sort(a.begin(), a.end());
    return a;
}

TEST(GrammarTables, BucketOfAKey) {
    EXPECT_EQ(hashTableKey(""), 0);
    EXPECT_EQ(hashTableKey("S"), 'S' % 20);
    // The bytes are added and reduced modulo 20: 78 + 80 = 158, which gives bucket 18.
    EXPECT_EQ(hashTableKey("NP"), ('N' + 'P') % 20);
    // Bytes above 127 count as negative values.
    EXPECT_EQ(hashTableKey("\xe9"), ((-23 % 20) + 20) % 20);
}

TEST(GrammarTables, FirstSetsInBothRuleOrders) {
    for (const char* pszGrammar : {"Rule S -> NP VP. Rule NP -> Det N.", "Rule NP -> Det N. Rule S -> NP VP."}) {
        LoadedGrammar g(pszGrammar);
        ASSERT_EQ(g.iResult, 1) << g.sMessages;
        const TrelGrammar* p = g.grammar();
        // The sets are transitive: S begins with NP, and NP with Det, so Det is a first of S. This
        // must hold even when the NP rule is read first.
        EXPECT_EQ(sorted(listOf("S", p->aFirsts)), (V{"Det", "NP"})) << pszGrammar;
        EXPECT_EQ(listOf("NP", p->aFirsts), V{"Det"}) << pszGrammar;
        EXPECT_EQ(sorted(listOf("Det", p->aFirstInverses)), (V{"NP", "S"})) << pszGrammar;
        EXPECT_EQ(listOf("NP", p->aFirstInverses), V{"S"}) << pszGrammar;
        EXPECT_TRUE(listOf("VP", p->aFirsts).empty());
    }
    LoadedGrammar g("Rule S -> NP VP. Rule NP -> Det N.");
    // For this rule order the stored order is fixed too: the direct first NP, then Det reached
    // through it.
    EXPECT_EQ(listOf("S", g.grammar()->aFirsts), (V{"NP", "Det"}));
    EXPECT_EQ(listOf("Det", g.grammar()->aFirstInverses), (V{"NP", "S"}));
}

TEST(GrammarTables, MutualLeftRecursion) {
    LoadedGrammar g("Rule A -> B c. Rule B -> A d.");
    ASSERT_EQ(g.iResult, 1) << g.sMessages;
    // A begins with B and B with A, so each symbol is among its own firsts, and the closure must
    // still come to an end.
    EXPECT_EQ(sorted(listOf("A", g.grammar()->aFirsts)), (V{"A", "B"}));
    EXPECT_EQ(sorted(listOf("B", g.grammar()->aFirsts)), (V{"A", "B"}));
}

TEST(GrammarTables, LeftCornersNewestFirstAndEmptyRules) {
    LoadedGrammar g("Rule S -> NP VP. Rule S -> NP Aux VP. Rule Det -> . Rule NP -> Det N.");
    ASSERT_EQ(g.iResult, 1) << g.sMessages;
    auto* pList = static_cast<const TrelRuleList*>(lookupTable("NP", g.grammar()->aLeftCorners));
    ASSERT_NE(pList, nullptr);
    // The count leaves out the left side: three means NP Aux VP, the rule read later.
    EXPECT_EQ(pList->pRule->iConstituentCount, 3);
    ASSERT_NE(pList->pNext, nullptr);
    EXPECT_EQ(pList->pNext->pRule->iConstituentCount, 2);
    EXPECT_EQ(pList->pNext->pNext, nullptr);
    // A rule with no constituents has no left corner and is filed under the empty string.
    auto* pEmpty = static_cast<const TrelRuleList*>(lookupTable("", g.grammar()->aLeftCorners));
    ASSERT_NE(pEmpty, nullptr);
    EXPECT_STREQ(pEmpty->pRule->pszLeftSymbol, "Det");
    EXPECT_TRUE(listOf("Det", g.grammar()->aFirsts).empty());
    // The parser's lookups see the grammar once its tables are loaded.
    clearWorkingTables();
    EXPECT_EQ(rulesWithLeftCorner("NP"), nullptr);
    loadWorkingTables(g.grammar());
    // The same pointer as in the grammar, so the working tables must be cleared before g goes
    // away.
    EXPECT_EQ(rulesWithLeftCorner("NP"), pList);
    ASSERT_NE(firstsOf("NP"), nullptr);
    EXPECT_STREQ(firstsOf("NP")->pszString, "Det");
    clearWorkingTables();
}

}  // namespace
}  // namespace trelvo
