// Letter tries and their node pool.
#include "support/trie.h"

#include <cctype>
#include <cstring>
#include <vector>

#include "support/memory.h"

namespace trelvo {

unsigned uiTrieArrayBlockSize_g = 2000;

// ---------------------------------------------------------------------------
// Node pool
// ---------------------------------------------------------------------------
//
// Blocks of nodes shared by all tries.  Each block hands out its nodes from
// the last one downward and counts those in use; a node given back is not
// reused, but a block whose count drops to 0 is given back as a whole.  New
// nodes come from the newest block still held.

namespace {

struct TrieBlock {
    TrieNode* pNodes;     // uiSize nodes
    unsigned uiSize;
    unsigned uiNextFree;  // nodes [0, uiNextFree) not yet handed out
    unsigned uiInUse;
};

// Heap-held so that its own storage also comes from the memory layer; made
// on first use, so no static constructor order matters.
std::vector<TrieBlock>& trieBlocks() {
    static std::vector<TrieBlock>* pBlocks = new std::vector<TrieBlock>();
    return *pBlocks;
}

TrieNode* makeTrieNode(char cLetter) {
    TrieNode* pNode;
    if (uiTrieArrayBlockSize_g < 2) {
        pNode = static_cast<TrieNode*>(allocMemory(sizeof(TrieNode)));
    } else {
        std::vector<TrieBlock>& blocks = trieBlocks();
        if (blocks.empty() || blocks.back().uiNextFree == 0) {
            unsigned uiSize = uiTrieArrayBlockSize_g;
            TrieBlock block{static_cast<TrieNode*>(allocMemory(sizeof(TrieNode) * uiSize)),
                            uiSize, uiSize, 0};
            blocks.push_back(block);
        }
        TrieBlock& block = blocks.back();
        pNode = &block.pNodes[--block.uiNextFree];
        ++block.uiInUse;
        *pNode = TrieNode{};
    }
    pNode->cLetter = cLetter;
    return pNode;
}

// A node of a pool block gives back its place; a node made on its own (the
// block size was below 2 when it was made) is freed.
void releaseTrieNode(TrieNode* pNode) {
    std::vector<TrieBlock>& blocks = trieBlocks();
    std::less<const TrieNode*> before;
    for (std::size_t ui = blocks.size(); ui-- > 0;) {
        TrieBlock& block = blocks[ui];
        if (!before(pNode, block.pNodes) && before(pNode, block.pNodes + block.uiSize)) {
            if (--block.uiInUse == 0) {
                freeMemory(block.pNodes);
                blocks.erase(blocks.begin() + static_cast<std::ptrdiff_t>(ui));
            }
            return;
        }
    }
    freeMemory(pNode);
}

TrieNode* findChild(const TrieNode* pNode, char cLetter) {
    for (TrieNode* p = pNode->pChildren; p != nullptr; p = p->pSibling)
        if (p->cLetter == cLetter) return p;
    return nullptr;
}

// The node findTrie stops at, or null when a letter is missing.
TrieNode* findTrieNode(const TrieNode* pRoot, const char* pszKey) {
    if (pRoot == nullptr) return nullptr;
    const TrieNode* pNode = pRoot;
    for (const char* p = pszKey != nullptr ? pszKey : ""; *p != '\0' && pNode->pChildren != nullptr;
         ++p) {
        pNode = findChild(pNode, *p);
        if (pNode == nullptr) return nullptr;
    }
    return const_cast<TrieNode*>(pNode);
}

}  // namespace

unsigned countTrieBlocks() { return static_cast<unsigned>(trieBlocks().size()); }

// ---------------------------------------------------------------------------
// Tries
// ---------------------------------------------------------------------------

TrieNode* insertTrie(TrieNode* pRoot, const char* pszKey, void* pItem,
                     const TrieLinkFunction& link, int iDepth) {
    if (pRoot == nullptr) pRoot = makeTrieNode('\0');
    TrieNode* pNode = pRoot;
    const char* p = pszKey != nullptr ? pszKey : "";
    for (int i = 0; i < iDepth && p[i] != '\0'; ++i) {
        // One walk over the children finds the letter or the end of the list:
        // new letters go after the existing children (first-insertion order).
        TrieNode** ppLink = &pNode->pChildren;
        TrieNode* pChild = *ppLink;
        while (pChild != nullptr && pChild->cLetter != p[i]) {
            ppLink = &pChild->pSibling;
            pChild = *ppLink;
        }
        if (pChild == nullptr) {
            pChild = makeTrieNode(p[i]);
            *ppLink = pChild;
        }
        pNode = pChild;
    }
    pNode->pInfo = link ? link(pItem, pNode->pInfo) : pItem;
    return pRoot;
}

void* findTrie(const TrieNode* pRoot, const char* pszKey) {
    TrieNode* pNode = findTrieNode(pRoot, pszKey);
    return pNode != nullptr ? pNode->pInfo : nullptr;
}

void updateTrie(TrieNode* pRoot, const char* pszKey, void* pItem,
                const TrieLinkFunction& update) {
    TrieNode* pNode = findTrieNode(pRoot, pszKey);
    if (pNode != nullptr && update) pNode->pInfo = update(pItem, pNode->pInfo);
}

namespace {

// Depth-first in tree order; iterative over siblings so that long sibling
// chains cost no stack.
void walkNodes(const TrieNode* pNode, int iDepth,
               const std::function<void(const TrieNode*, int)>& visit) {
    for (; pNode != nullptr; pNode = pNode->pSibling) {
        visit(pNode, iDepth);
        walkNodes(pNode->pChildren, iDepth + 1, visit);
    }
}

}  // namespace

void walkTrie(const TrieNode* pRoot, const TrieInfoFunction& visit) {
    if (!visit) return;
    walkTrieDepth(pRoot, [&](void* pInfo, int) { visit(pInfo); });
}

void walkTrieDepth(const TrieNode* pRoot,
                   const std::function<void(void* pInfo, int iDepth)>& visit) {
    if (pRoot == nullptr || !visit) return;
    auto visitNode = [&](const TrieNode* pNode, int iDepth) {
        if (pNode->pInfo != nullptr) visit(pNode->pInfo, iDepth);
    };
    visitNode(pRoot, 0);
    walkNodes(pRoot->pChildren, 1, visitNode);
}

void dumpTrie(const TrieNode* pRoot, const TrieDumpFunction& dump, FILE* pFile) {
    if (pRoot == nullptr || pFile == nullptr) return;
    auto dumpNode = [&](const TrieNode* pNode, int iDepth) {
        std::fprintf(pFile, "\n%*s%2d: ", 3 * iDepth, "", iDepth);
        unsigned char c = static_cast<unsigned char>(pNode->cLetter);
        if (std::isprint(c))
            std::fprintf(pFile, "'%c'", c);
        else
            std::fprintf(pFile, "'\\%o'", c);
        if (pNode->pInfo != nullptr && dump) dump(pNode->pInfo, 3 * iDepth + 4, pFile);
    };
    dumpNode(pRoot, 0);
    walkNodes(pRoot->pChildren, 1, dumpNode);
    std::fputc('\n', pFile);
}

namespace {

void freeNodes(TrieNode* pNode, const TrieInfoFunction& release) {
    while (pNode != nullptr) {
        TrieNode* pSibling = pNode->pSibling;
        freeNodes(pNode->pChildren, release);
        if (pNode->pInfo != nullptr && release) release(pNode->pInfo);
        releaseTrieNode(pNode);
        pNode = pSibling;
    }
}

}  // namespace

void freeTrie(TrieNode* pRoot, const TrieInfoFunction& release) {
    freeNodes(pRoot, release);
}

}  // namespace trelvo
