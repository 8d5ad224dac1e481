// Letter tries with a depth limit chosen by the caller.
//
// A key longer than the depth is stored at the node of its first letters, so
// the information at a node is a chain of the owner's items that share that
// prefix: the owner decides how items are chained (the link function) and
// compares full keys itself.  The trie never looks inside an item.
//
// Nodes come from one pool shared by all tries: blocks of
// uiTrieArrayBlockSize_g nodes, each handed out from its last node downward;
// a block is given back when none of its nodes is in use any more.
#pragma once

#include <cstdio>
#include <functional>

namespace trelvo {

struct TrieNode {
    char cLetter;          // the letter of this node; 0 in the root
    TrieNode* pChildren;   // the first child
    TrieNode* pSibling;    // the next child of the same parent
    void* pInfo;           // the owner's chain, or null
};

// Nodes per pool block (default 2000); below 2 means one allocation per node.
extern unsigned uiTrieArrayBlockSize_g;

// link(item, old chain) returns the new chain head.
using TrieLinkFunction = std::function<void*(void* pItem, void* pOldInfo)>;
// Called with a node's non-null pInfo.
using TrieInfoFunction = std::function<void(void* pInfo)>;
// Prints one node's items, each on a new line indented by iIndent blanks.
using TrieDumpFunction = std::function<void(void* pInfo, int iIndent, FILE* pFile)>;

// Makes the root when pRoot is null; walks or makes one node per key letter,
// for at most iDepth letters; at the last node reached sets pInfo to
// link(pItem, pInfo).  Children keep the order their letters were first
// inserted.  Returns the root.  Null key is the empty key.
TrieNode* insertTrie(TrieNode* pRoot, const char* pszKey, void* pItem,
                     const TrieLinkFunction& link, int iDepth);

// Follows the key's letters while the current node has children; a node
// with children but none for the letter gives null; otherwise the pInfo of
// the node where the key or the children end.  Null root gives null.
void* findTrie(const TrieNode* pRoot, const char* pszKey);

// Finds the node as findTrie does and replaces its pInfo by
// update(pItem, pInfo); nothing happens when the key is not there.
void updateTrie(TrieNode* pRoot, const char* pszKey, void* pItem,
                const TrieLinkFunction& update);

// Calls visit on the pInfo of every node that has one, in tree order: the
// node, then its children in their order, depth first.
void walkTrie(const TrieNode* pRoot, const TrieInfoFunction& visit);

// The same walk, also handing each visit the node's depth (the root is 0).
void walkTrieDepth(const TrieNode* pRoot,
                   const std::function<void(void* pInfo, int iDepth)>& visit);

// Diagnostic listing in tree order: for every node, a new line indented by
// 3 blanks per level, "%2d: " with the level and the letter as "'%c'" (or
// "'\%o'" when not printable); then dump(pInfo, 3 * level + 4, pFile) when the
// node holds items.  A newline ends the listing; nothing for a null root.
void dumpTrie(const TrieNode* pRoot, const TrieDumpFunction& dump, FILE* pFile);

// Frees every node (children and siblings first), calling release on each
// non-null pInfo (release may be empty).  Blocks left without nodes in use
// are given back.
void freeTrie(TrieNode* pRoot, const TrieInfoFunction& release);

// Number of pool blocks held (for tests and diagnostics).
unsigned countTrieBlocks();

}  // namespace trelvo
