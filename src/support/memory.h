// The memory layer: every dynamic allocation of the program goes through here,
// the global operator new/delete included.
//
// Contracts relied on everywhere:
//   - allocMemory returns a zero-filled block and never returns null;
//     exhaustion goes to the out-of-memory handler (or a report) and ends the
//     program.  operator new shares the path but skips the zero fill.
//   - freeMemory(nullptr) is allowed; a block outside the range of addresses
//     ever handed out stops the program with a call trace.
//   - Debugging aids: a trace file of every allocation ("m size address") and
//     release ("f address"), and a trap on the n-th hit of one address.
//
// The layer's state is plain constant-initialised data, so allocations made
// by static constructors before main are covered as well.
#pragma once

#include <cstddef>
#include <cstdio>

namespace trelvo {

// ---------------------------------------------------------------------------
// Blocks
// ---------------------------------------------------------------------------

// Called with the wanted size when the heap is exhausted; must not return.
using OutOfMemoryHandler = void (*)(std::size_t uiWanted);

// A zero-filled block of at least uiSize bytes (0 is a valid size).
void* allocMemory(std::size_t uiSize);
// Resizes pBlock (null: a new block); contents kept, new bytes NOT zeroed.
void* reallocMemory(void* pBlock, std::size_t uiSize);
// Gives a block back; null is ignored.
void freeMemory(void* pBlock);

// A private copy of the text; null gives null, "" gives a new "".
char* duplicateString(const char* pszText);
// The same text moved into a block of exactly strlen + 1 bytes (pszText is
// given back); null gives null.
char* shrinkString(char* pszText);

// Registered once at start-up, before any allocation that matters.  A layer
// that installs its own handler for a while (the chart) puts the previous one
// back afterwards.
void setOutOfMemoryHandler(OutOfMemoryHandler pfnHandler);
OutOfMemoryHandler getOutOfMemoryHandler();

// With a name: opens the trace file when none is open (the first opening of
// the run truncates the file, later ones append).  With null: closes it.
// A file that cannot be opened leaves tracing off, silently.
void openMemoryTrace(const char* pszFileName);
// True while a trace file is open.
bool isMemoryTraceOpen();

// Trap on pAddress: on the iCount-th time that address is handed out or
// given back, print a call trace to standard output and abort.  A null
// address switches the trap off.
void setMemoryTrap(void* pAddress, int iCount);

// Writes formatted text to the trace file when one is open.
void traceMemory(const char* pszFormat, ...) __attribute__((format(printf, 1, 2)));

// Sum of (size + 2) over all allocations since the last call; resets it.
std::size_t takeAllocatedBytes();

// Test aid: once more than uiBytes have been asked for after this call, every
// allocation takes the out-of-memory path.  0 removes the limit.
void setAllocationLimit(std::size_t uiBytes);

// ---------------------------------------------------------------------------
// Small text helpers
// ---------------------------------------------------------------------------

// True when pszPrefix is null; false when pszText is null.
bool startsWith(const char* pszText, const char* pszPrefix);
// True when pszSuffix is null or empty; false when pszText is null or empty.
bool endsWith(const char* pszText, const char* pszSuffix);
// Appends pszAddition to the text in pszBlock (capacity *puiCapacity bytes,
// allocated through this layer).  When the combined length reaches the
// capacity the block is grown first to combined length + 64 and
// *puiCapacity updated.  Returns the (possibly moved) block; does nothing when
// any argument is null or the addition is empty.
char* appendText(char* pszBlock, std::size_t* puiCapacity, const char* pszAddition);
// Copies pszSource with its terminator to pszDest and returns the position of
// that terminator, so copies chain.  A null argument returns pszDest as is.
char* copyToEnd(char* pszDest, const char* pszSource);

// ---------------------------------------------------------------------------
// String lists
// ---------------------------------------------------------------------------

// A singly linked list of owned strings; an empty list is a null head.
struct StringList {
    char* pszString;    // private copy, owned by the node
    StringList* pNext;
};

// Appends a copy at the end unless an equal string is present (the first copy
// is kept).  A null text is ignored.  Returns the head.
StringList* addStringToList(StringList* pList, const char* pszText);
// Puts a copy at the front unless an equal string is present.
StringList* prependStringToList(StringList* pList, const char* pszText);
// The stored copy equal to pszText; a new copy is put at the front of
// *ppList when none is present.  Null text gives null.
char* internString(StringList** ppList, const char* pszText);
// Exact, case-sensitive; a null text is never in a list.
bool isStringInList(const StringList* pList, const char* pszText);
// The strings with pszSeparator between them, nothing after the last.
void writeStringList(const StringList* pList, const char* pszSeparator, FILE* pFile);
// Frees the nodes and their strings.
void freeStringList(StringList* pList);

}  // namespace trelvo
