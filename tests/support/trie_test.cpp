// Letter tries: shape, lookup by prefix, chains, walking, the listing and the
// node pool.
#include "support/trie.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace trelvo {
namespace {

// The owner's item in these tests: a key and the next item of its chain.
struct Item {
    std::string sKey;
    // Null marks the end of the chain.
    Item* pNext = nullptr;
};

// A link function gets the new item and the chain that the node holds, null if there is none, and
// returns the chain to store. This one walks to the last item, so the first one stays the head.
void* appendItem(void* pItem, void* pOld) {
    Item* pNew = static_cast<Item*>(pItem);
    if (pOld == nullptr) return pNew;
    Item* pLast = static_cast<Item*>(pOld);
    while (pLast->pNext != nullptr) pLast = pLast->pNext;
    pLast->pNext = pNew;
    return pOld;
}

// Needs no test for null: an empty chain simply becomes the end mark of the new item.
void* prependItem(void* pItem, void* pOld) {
    static_cast<Item*>(pItem)->pNext = static_cast<Item*>(pOld);
    return pItem;
}

std::string chainText(const void* pInfo) {
    std::string sText;
    // The comma test compares pointers and not the text so far, because the first key may be
    // empty. Two items with empty keys give ",".
    for (const Item* p = static_cast<const Item*>(pInfo); p != nullptr; p = p->pNext) {
        if (p != pInfo) sText += ",";
        sText += p->sKey;
    }
    return pInfo == nullptr ? "(none)" : sText;
}

// Owns the items of one trie and frees it.
class TestTrie {
public:
    // A new item is appended unless the test passes another link function. The depth is the number
    // of letters that get nodes of their own.
    explicit TestTrie(int iDepth, void* (*pfnLink)(void*, void*) = appendItem)
        : iDepth_m(iDepth), pfnLink_m(pfnLink) {}
    ~TestTrie() { clear(); }
    void insert(const char* pszKey) {
        // The item shows a null key as "", but insertTrie below still gets the null pointer
        // itself.
        aItems_m.push_back(new Item{pszKey ? pszKey : ""});
        // The root starts as null, and the returned one has to be stored, since the first
        // insertion creates it.
        pRoot_m = insertTrie(pRoot_m, pszKey, aItems_m.back(), pfnLink_m, iDepth_m);
    }
    std::string find(const char* pszKey) const { return chainText(findTrie(pRoot_m, pszKey)); }
    // The callback only counts, as the items are deleted through aItems_m after the nodes are
    // gone. Resetting the root and the list lets the destructor call this again after an explicit
    // clear.
    void clear() {
        freeTrie(pRoot_m, [this](void*) { ++uiReleased_m; });
        pRoot_m = nullptr;
        for (Item* p : aItems_m) delete p;
        aItems_m.clear();
    }
    TrieNode* root() const { return pRoot_m; }
    unsigned released() const { return uiReleased_m; }

private:
    int iDepth_m;
    void* (*pfnLink_m)(void*, void*);
    TrieNode* pRoot_m = nullptr;
    // Owns the items; the nodes only point at them.
    std::vector<Item*> aItems_m;
    unsigned uiReleased_m = 0;
};

// The node letters in tree order, with their depth, e.g. "0. 1w 2a".
std::string shape(const TrieNode* pNode, int iDepth = 0) {
    // Siblings are taken by the loop and children by recursion, so a node comes before its
    // subtree. The letter 0 of the root is printed as a dot.
    std::string sText;
    for (; pNode != nullptr; pNode = pNode->pSibling) {
        sText += " " + std::to_string(iDepth) + (pNode->cLetter ? pNode->cLetter : '.');
        sText += shape(pNode->pChildren, iDepth + 1);
    }
    return sText;
}

TEST(Trie, DepthThreeExample) {
    TestTrie trie(3);
    for (const char* pszKey : {"walked", "walk", "we", "w"}) trie.insert(pszKey);
    // At depth 3 "walked" and "walk" both stop at the l node and share its chain. "we" ends at e
    // and "w" at w, while the root and a hold no items.
    EXPECT_EQ(shape(trie.root()), " 0. 1w 2a 3l 2e");

    struct Case {
        const char* pszKey;
        const char* pszChain;
    };
    const Case aCases[] = {
        {"walking", "walked,walk"},  // beyond the depth: the chain at l
        {"walked", "walked,walk"},
        {"wal", "walked,walk"},
        {"wa", "(none)"},            // a holds nothing
        {"we", "we"},
        {"wet", "we"},               // e has no children: its chain
        {"w", "w"},
        {"x", "(none)"},
        {"wx", "(none)"},
        {"", "(none)"},              // the root holds nothing here
    };
    for (const Case& c : aCases) EXPECT_EQ(trie.find(c.pszKey), c.pszChain) << c.pszKey;
}

// With depth 2 all three keys meet at the a node, and each new item goes to the front, so the last
// one inserted comes first.
TEST(Trie, LinkFunctionDecidesTheChainOrder) {
    TestTrie trie(2, prependItem);
    for (const char* pszKey : {"cats", "cattle", "cat"}) trie.insert(pszKey);
    EXPECT_EQ(trie.find("ca"), "cat,cattle,cats");
}

// At depth 0 all keys go into the chain of the root, and any lookup returns it. The final comma in
// "one,two," comes from the empty key. In the deeper trie the empty and the null key are treated
// alike.
TEST(Trie, DepthZeroAndEmptyKeysUseTheRoot) {
    TestTrie flat(0);
    for (const char* pszKey : {"one", "two", ""}) flat.insert(pszKey);
    EXPECT_EQ(shape(flat.root()), " 0.");
    EXPECT_EQ(flat.find("anything"), "one,two,");

    TestTrie deep(3);
    deep.insert("");
    deep.insert(nullptr);
    deep.insert("ab");
    EXPECT_EQ(deep.find(""), ",");
    EXPECT_EQ(deep.find(nullptr), ",");
    EXPECT_EQ(deep.find("ab"), "ab");
}

// A null root stands for an empty trie in all of these calls, and freeTrie then needs no callback
// either.
TEST(Trie, EmptyTrie) {
    EXPECT_EQ(findTrie(nullptr, "word"), nullptr);
    EXPECT_EQ(findTrie(nullptr, ""), nullptr);
    updateTrie(nullptr, "word", nullptr, appendItem);
    walkTrie(nullptr, [](void*) { FAIL() << "nothing to visit"; });
    freeTrie(nullptr, nullptr);
}

TEST(Trie, UpdateReplacesOnlyAnExistingNode) {
    TestTrie trie(3);
    trie.insert("dog");
    // These two items live on the stack and are not in aItems_m, so the trie's owner does not
    // delete them.
    Item extra{"dogs"};
    updateTrie(trie.root(), "dog", &extra, appendItem);
    EXPECT_EQ(trie.find("dog"), "dog,dogs");
    Item stray{"cat"};
    // The path for "cat" does not exist and updateTrie creates no nodes, so the lookup still finds
    // nothing.
    updateTrie(trie.root(), "cat", &stray, appendItem);
    EXPECT_EQ(trie.find("cat"), "(none)");
    // Take extra out of the chain again before the trie's items are freed.
    static_cast<Item*>(findTrie(trie.root(), "dog"))->pNext = nullptr;
}

// b comes before a because siblings keep the order of their first insertion and are not sorted.
// The second walk visits the same nodes and also reports how deep they are, with the root at 0.
TEST(Trie, WalkVisitsNodesInTreeOrder) {
    TestTrie trie(3);
    for (const char* pszKey : {"b", "", "ab", "a", "bc", "abc"}) trie.insert(pszKey);
    std::vector<std::string> asVisited;
    walkTrie(trie.root(), [&](void* pInfo) { asVisited.push_back(chainText(pInfo)); });
    EXPECT_EQ(asVisited, (std::vector<std::string>{"", "b", "bc", "a", "ab", "abc"}))
        << "root, then children in first-insertion order, depth first";
    std::vector<int> aiDepths;
    walkTrieDepth(trie.root(), [&](void*, int iDepth) { aiDepths.push_back(iDepth); });
    EXPECT_EQ(aiDepths, (std::vector<int>{0, 1, 2, 1, 2, 3}));
}

// A node at depth d is indented by 1 + 3d columns and its items by 4 + 3d, so at depth 1 the item
// a stands after 7 blanks. Control characters and bytes above 127 appear in octal: \xc3 is '\303'.
// The accented letter takes two levels because nodes hold bytes.
TEST(Trie, DumpListsEveryNodeWithItsItemsIndented) {
    TestTrie trie(3);
    for (const char* pszKey : {"ab", "a", "\x01z", "\xc3\xa9t"}) trie.insert(pszKey);
    FILE* pFile = std::tmpfile();
    dumpTrie(
        trie.root(),
        [](void* pInfo, int iIndent, FILE* pOut) {
            for (const Item* p = static_cast<const Item*>(pInfo); p != nullptr; p = p->pNext)
                std::fprintf(pOut, "\n%*s%s", iIndent, "", p->sKey.c_str());
        },
        pFile);
    std::rewind(pFile);
    std::string sText;
    // c is an int so that EOF stays distinct from a byte of value 255.
    for (int c; (c = std::fgetc(pFile)) != EOF;) sText += static_cast<char>(c);
    std::fclose(pFile);
    EXPECT_EQ(sText,
              "\n 0: '\\0'"
              "\n    1: 'a'"
              "\n       a"
              "\n       2: 'b'"
              "\n          ab"
              "\n    1: '\\1'"
              "\n       2: 'z'"
              "\n          \x01z"
              "\n    1: '\\303'"
              "\n       2: '\\251'"
              "\n          3: 't'"
              "\n             \xc3\xa9t"
              "\n");

    FILE* pEmpty = std::tmpfile();
    dumpTrie(nullptr, nullptr, pEmpty);
    EXPECT_EQ(std::ftell(pEmpty), 0L) << "nothing for an empty trie";
    std::fclose(pEmpty);
}

// Letters share nodes: the root, a, b, c, d, e, x, y and z make 9. The block size and the pool are
// global, so counts are taken relative to the start and the size is put back at the end.
TEST(Trie, FreeReleasesEveryItemAndGivesBlocksBack) {
    unsigned uiSavedSize = uiTrieArrayBlockSize_g;
    unsigned uiBlocksBefore = countTrieBlocks();
    uiTrieArrayBlockSize_g = 4;  // 9 nodes below: blocks of 4, 4 and 1 in use
    {
        TestTrie trie(3);
        for (const char* pszKey : {"abc", "abd", "abe", "xyz", "xy"}) trie.insert(pszKey);
        EXPECT_EQ(countTrieBlocks(), uiBlocksBefore + 3);
        TestTrie other(3);  // the pool is shared: 2 more nodes in the last block
        other.insert("m");
        EXPECT_EQ(countTrieBlocks(), uiBlocksBefore + 3);
        // The first two blocks held only nodes of this trie and go. The third also holds the two
        // nodes of other, so it remains.
        trie.clear();
        EXPECT_EQ(trie.released(), 5u);
        EXPECT_EQ(countTrieBlocks(), uiBlocksBefore + 1) << "the block shared with other stays";
        // The node for n takes the fourth place of that block, after one node of trie and two of
        // other, so no new block is needed.
        other.insert("n");  // allocation goes on in the remaining block
        EXPECT_EQ(other.find("n"), "n");
        EXPECT_EQ(countTrieBlocks(), uiBlocksBefore + 1);
        other.clear();
        EXPECT_EQ(countTrieBlocks(), uiBlocksBefore);
    }
    // Nodes allocated one by one do not show in the block count. The inner scope frees this trie
    // while the size is still 1.
    uiTrieArrayBlockSize_g = 1;  // one allocation per node
    {
        TestTrie trie(3);
        for (const char* pszKey : {"abc", "abd", "x"}) trie.insert(pszKey);
        EXPECT_EQ(countTrieBlocks(), uiBlocksBefore);
        EXPECT_EQ(trie.find("abd"), "abd");
    }
    uiTrieArrayBlockSize_g = uiSavedSize;
}

// Gives 26 * 26 * 4 = 2704 keys. The four tails of a stem begin after its third letter, so they
// share one node and stay in insertion order. The node for "qr" exists but holds nothing, and
// "qrp" has no node at all.
TEST(Trie, ManyKeysShareChainsBeyondTheDepth) {
    TestTrie trie(3);
    std::vector<std::string> asKeys;
    for (char a = 'a'; a <= 'z'; ++a)
        for (char b = 'a'; b <= 'z'; ++b)
            for (const char* pszTail : {"", "x", "xyz", "ing"}) asKeys.push_back(std::string{a, b, 'o'} + pszTail);
    for (const std::string& sKey : asKeys) trie.insert(sKey.c_str());
    EXPECT_EQ(trie.find("qro"), "qro,qrox,qroxyz,qroing");
    EXPECT_EQ(trie.find("qrozzz"), "qro,qrox,qroxyz,qroing");
    EXPECT_EQ(trie.find("qr"), "(none)");
    EXPECT_EQ(trie.find("qrp"), "(none)");
}

}  // namespace
}  // namespace trelvo
