// The memory layer, the small text helpers, the string lists and the
// replacement global operator new/delete.
//
// All state below is constant-initialised (no constructors run), so the
// layer works for allocations made by static constructors of any file before
// main, and nothing here allocates through operator new itself: the trace
// file's buffer is a static array, and stdio allocates with malloc.
#include "support/memory.h"

#include <cstdarg>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <execinfo.h>
#include <new>

#include "support/message.h"

namespace trelvo {

namespace {

// Null means that outOfMemory goes straight to its own report.
OutOfMemoryHandler pfnOutOfMemory_m = nullptr;
FILE* pTraceFile_m = nullptr;
// Counts successful openings only; while it is 0 the next opening truncates the file.
unsigned uiTraceOpenCount_m = 0;
void* pTrapAddress_m = nullptr;
// Hits left before the trap fires; counted down in hitTrap.
int iTrapCount_m = 0;
std::uintptr_t uiLowestBlock_m = UINTPTR_MAX;  // lowest block address ever handed out
std::uintptr_t uiHighestBlock_m = 0;           // highest block address ever handed out
std::size_t uiAllocatedBytes_m = 0;
std::size_t uiAllocationLimit_m = 0;  // 0: no limit
// Bytes asked for since the limit was set, refused requests included; releases give nothing back.
std::size_t uiLimitUsed_m = 0;

// The trace file is fully buffered through this array, never through the
// heap, so tracing cannot recurse into the layer.
char acTraceBuffer_m[1 << 16];

constexpr int TRACEBACK_DEPTH = 20;

std::uintptr_t addressOf(const void* p) { return reinterpret_cast<std::uintptr_t>(p); }

// Both the trap and an address outside the known range end here; comparing with pTrapAddress_m
// picks the message.
[[noreturn]] void fireTrap(const void* pAddress) {
    if (pAddress == pTrapAddress_m)
        std::printf("allocMemory: trapping on address %lu\n",
                    static_cast<unsigned long>(addressOf(pAddress)));
    else
        std::printf("freeMemory: invalid address %lu\n",
                    static_cast<unsigned long>(addressOf(pAddress)));
    std::printf("Call frame traceback EIPs: (%d most recent function calls)\n", TRACEBACK_DEPTH);
    // Flushed here and after each frame, since abort need not write out buffered output; the lines
    // printed so far stay visible even if a later step crashes.
    std::fflush(stdout);
    void* apFrames[TRACEBACK_DEPTH];
    int iFrames = backtrace(apFrames, TRACEBACK_DEPTH);
    for (int i = 0; i < iFrames; ++i) {
        std::printf("  0x%08lx\n", static_cast<unsigned long>(addressOf(apFrames[i])));
        std::fflush(stdout);
    }
    // Keep what the trace holds so far: it shows the way to this point.
    if (pTraceFile_m != nullptr) std::fflush(pTraceFile_m);
    std::abort();
}

// One hit on the trap address: count down, fire below 1.
void hitTrap(const void* pAddress) {
    // With a count of 3 the hits leave 2, 1 and 0, and the third one fires. A count of 1 or less
    // fires on the first.
    if (--iTrapCount_m < 1) fireTrap(pAddress);
}

bool isTrapAddress(const void* p) { return pTrapAddress_m != nullptr && p == pTrapAddress_m; }

[[noreturn]] void outOfMemory(std::size_t uiWanted) {
    // A handler that returns falls through to the report and exit, so callers can rely on not
    // getting control back.
    if (pfnOutOfMemory_m != nullptr) pfnOutOfMemory_m(uiWanted);
    // No handler (or one that came back): report and end.  The trailing 'l'
    // is part of the message text.
    reportError(MESSAGE_ERROR, "ALLOCATE MEMORY: No space left%s%s [%zul bytes wanted]\n", "", "",
                uiWanted);
    std::exit(2);
}

void traceTake(std::size_t uiSize, const void* pBlock) {
    // A refused or failed request is traced too, with address 0, because takeBlock and
    // reallocMemory trace before they test for null.
    if (pTraceFile_m != nullptr)
        std::fprintf(pTraceFile_m, "m %lu %lu\n", static_cast<unsigned long>(uiSize),
                     static_cast<unsigned long>(addressOf(pBlock)));
}

void traceGive(const void* pBlock) {
    if (pTraceFile_m != nullptr)
        std::fprintf(pTraceFile_m, "f %lu\n", static_cast<unsigned long>(addressOf(pBlock)));
}

void widenRange(const void* pBlock) {
    std::uintptr_t ui = addressOf(pBlock);
    // Before the first block the range is empty (lowest at UINTPTR_MAX, highest at 0), so the
    // first address sets both ends. The range only grows; releases do not narrow it.
    if (ui < uiLowestBlock_m) uiLowestBlock_m = ui;
    if (ui > uiHighestBlock_m) uiHighestBlock_m = ui;
}

bool isOutsideRange(const void* pBlock) {
    std::uintptr_t ui = addressOf(pBlock);
    return ui < uiLowestBlock_m || ui > uiHighestBlock_m;
}

// The test budget: true when this request would pass it.
bool overLimit(std::size_t uiSize) {
    if (uiAllocationLimit_m == 0) return false;
    // With a limit of 100, requests of 60 and 40 pass because 100 is not above 100. One more byte
    // makes 101 and fails, and so do later requests until the limit is set anew, as the sum is not
    // lowered.
    uiLimitUsed_m += uiSize;
    return uiLimitUsed_m > uiAllocationLimit_m;
}

// The one allocation path.  uiAlign 0 means the default alignment.
void* takeBlock(std::size_t uiSize, std::size_t uiAlign, bool bZeroFill) {
    // A zero-sized request still gets a block of its own.
    std::size_t uiAsk = uiSize != 0 ? uiSize : 1;
    void* pBlock = nullptr;
    if (!overLimit(uiSize)) {
        if (uiAlign > alignof(std::max_align_t)) {
            // The pointer's value after a failed posix_memalign is not something to rely on, so it
            // is set to null for the test below.
            if (posix_memalign(&pBlock, uiAlign, uiAsk) != 0) pBlock = nullptr;
        } else {
            pBlock = std::malloc(uiAsk);
        }
    }
    traceTake(uiSize, pBlock);
    if (pBlock == nullptr) outOfMemory(uiSize);
    if (isTrapAddress(pBlock)) hitTrap(pBlock);
    // Clears uiAsk bytes, so the single byte of a zero-sized block is zeroed too.
    if (bZeroFill) std::memset(pBlock, 0, uiAsk);
    uiAllocatedBytes_m += uiSize + 2;
    // Needed before the block leaves: reallocMemory and freeMemory stop the program for an address
    // outside the range.
    widenRange(pBlock);
    return pBlock;
}

}  // namespace

// ---------------------------------------------------------------------------
// Blocks
// ---------------------------------------------------------------------------

void* allocMemory(std::size_t uiSize) { return takeBlock(uiSize, 0, true); }

// The trace shows a resize as a release of the old address followed by an allocation, whether or
// not realloc moves the block.
void* reallocMemory(void* pBlock, std::size_t uiSize) {
    if (pBlock == nullptr) return takeBlock(uiSize, 0, false);
    // An address outside the range must be caught before realloc works on it.
    if (isOutsideRange(pBlock)) fireTrap(pBlock);
    traceGive(pBlock);
    void* pNew = nullptr;
    // Size 0 is raised to 1, since realloc with 0 may free the block and return null, which would
    // look like exhaustion here.
    if (!overLimit(uiSize)) pNew = std::realloc(pBlock, uiSize != 0 ? uiSize : 1);
    traceTake(uiSize, pNew);
    if (pNew == nullptr) outOfMemory(uiSize);
    // One call counts as one hit, even when the block stays in place and both addresses match.
    if (isTrapAddress(pNew) || isTrapAddress(pBlock)) hitTrap(isTrapAddress(pNew) ? pNew : pBlock);
    widenRange(pNew);
    return pNew;
}

void freeMemory(void* pBlock) {
    if (pBlock == nullptr) return;
    // Traced before the checks, so that the trace flushed by fireTrap ends with this release.
    traceGive(pBlock);
    if (isTrapAddress(pBlock)) hitTrap(pBlock);
    if (isOutsideRange(pBlock)) fireTrap(pBlock);
    std::free(pBlock);
}

char* duplicateString(const char* pszText) {
    if (pszText == nullptr) return nullptr;
    std::size_t uiLength = std::strlen(pszText);
    char* pszCopy = static_cast<char*>(allocMemory(uiLength + 1));
    std::memcpy(pszCopy, pszText, uiLength + 1);
    return pszCopy;
}

char* shrinkString(char* pszText) {
    if (pszText == nullptr) return nullptr;
    // The text survives because strlen + 1 covers it with its terminator. The old pointer must not
    // be used afterwards, as the block may have moved.
    return static_cast<char*>(reallocMemory(pszText, std::strlen(pszText) + 1));
}

void setOutOfMemoryHandler(OutOfMemoryHandler pfnHandler) { pfnOutOfMemory_m = pfnHandler; }

OutOfMemoryHandler getOutOfMemoryHandler() { return pfnOutOfMemory_m; }

void openMemoryTrace(const char* pszFileName) {
    if (pszFileName == nullptr) {
        if (pTraceFile_m != nullptr) {
            FILE* pFile = pTraceFile_m;
            pTraceFile_m = nullptr;  // no tracing of fclose's own work
            std::fclose(pFile);
        }
        return;
    }
    // One trace at a time, because the files share acTraceBuffer_m. A second name is ignored until
    // the first file is closed.
    if (pTraceFile_m != nullptr) return;
    FILE* pFile = std::fopen(pszFileName, uiTraceOpenCount_m == 0 ? "w" : "a");
    if (pFile == nullptr) return;
    ++uiTraceOpenCount_m;
    // setvbuf has to come before any output on the stream, so the file is stored in pTraceFile_m,
    // where the trace functions see it, only after this call.
    std::setvbuf(pFile, acTraceBuffer_m, _IOFBF, sizeof acTraceBuffer_m);
    pTraceFile_m = pFile;
}

bool isMemoryTraceOpen() { return pTraceFile_m != nullptr; }

void setMemoryTrap(void* pAddress, int iCount) {
    pTrapAddress_m = pAddress;
    iTrapCount_m = iCount;
}

void traceMemory(const char* pszFormat, ...) {
    if (pTraceFile_m == nullptr) return;
    va_list args;
    va_start(args, pszFormat);
    std::vfprintf(pTraceFile_m, pszFormat, args);
    va_end(args);
}

std::size_t takeAllocatedBytes() {
    // Requests of 10 and 20 bytes give 12 + 22 = 34 here, and 0 on a second call with nothing in
    // between.
    std::size_t uiBytes = uiAllocatedBytes_m;
    uiAllocatedBytes_m = 0;
    return uiBytes;
}

void setAllocationLimit(std::size_t uiBytes) {
    uiAllocationLimit_m = uiBytes;
    uiLimitUsed_m = 0;
}

// ---------------------------------------------------------------------------
// Small text helpers
// ---------------------------------------------------------------------------

bool startsWith(const char* pszText, const char* pszPrefix) {
    if (pszPrefix == nullptr) return true;
    if (pszText == nullptr) return false;
    return std::strncmp(pszText, pszPrefix, std::strlen(pszPrefix)) == 0;
}

bool endsWith(const char* pszText, const char* pszSuffix) {
    if (pszSuffix == nullptr || *pszSuffix == '\0') return true;
    if (pszText == nullptr || *pszText == '\0') return false;
    std::size_t uiText = std::strlen(pszText);
    std::size_t uiSuffix = std::strlen(pszSuffix);
    // The length test comes first: without it a suffix longer than the text would put the offset
    // before the start of the text.
    return uiSuffix <= uiText && std::memcmp(pszText + uiText - uiSuffix, pszSuffix, uiSuffix) == 0;
}

// pszAddition must not point into pszBlock: growing may move the block and leave it dangling.
char* appendText(char* pszBlock, std::size_t* puiCapacity, const char* pszAddition) {
    if (pszBlock == nullptr || puiCapacity == nullptr || pszAddition == nullptr ||
        *pszAddition == '\0')
        return pszBlock;
    std::size_t uiLength = std::strlen(pszBlock);
    std::size_t uiAddition = std::strlen(pszAddition);
    std::size_t uiCombined = uiLength + uiAddition;
    // Equality grows too, because of the terminator: 10 + 6 characters need 17 bytes, so a
    // capacity of 16 becomes 16 + 64 = 80.
    if (uiCombined >= *puiCapacity) {
        *puiCapacity = uiCombined + 64;
        pszBlock = static_cast<char*>(reallocMemory(pszBlock, *puiCapacity));
    }
    // Starts on the old terminator and brings the addition's own along.
    std::memcpy(pszBlock + uiLength, pszAddition, uiAddition + 1);
    return pszBlock;
}

char* copyToEnd(char* pszDest, const char* pszSource) {
    if (pszDest == nullptr || pszSource == nullptr) return pszDest;
    std::size_t uiLength = std::strlen(pszSource);
    std::memcpy(pszDest, pszSource, uiLength + 1);
    return pszDest + uiLength;
}

// ---------------------------------------------------------------------------
// String lists
// ---------------------------------------------------------------------------

namespace {

StringList* findString(StringList* pList, const char* pszText) {
    for (; pList != nullptr; pList = pList->pNext)
        if (std::strcmp(pList->pszString, pszText) == 0) return pList;
    return nullptr;
}

// pszText must not be null, or the node would hold a null string that the strcmp in findString
// cannot take.
StringList* makeStringNode(const char* pszText, StringList* pNext) {
    StringList* pNode = static_cast<StringList*>(allocMemory(sizeof(StringList)));
    pNode->pszString = duplicateString(pszText);
    pNode->pNext = pNext;
    return pNode;
}

}  // namespace

StringList* addStringToList(StringList* pList, const char* pszText) {
    if (pszText == nullptr) return pList;
    if (pList == nullptr) return makeStringNode(pszText, nullptr);
    StringList* pLast = pList;
    // One walk does both jobs: it looks for an equal string and leaves pLast on the tail for the
    // append.
    for (StringList* p = pList; p != nullptr; p = p->pNext) {
        if (std::strcmp(p->pszString, pszText) == 0) return pList;
        pLast = p;
    }
    pLast->pNext = makeStringNode(pszText, nullptr);
    return pList;
}

StringList* prependStringToList(StringList* pList, const char* pszText) {
    if (pszText == nullptr || findString(pList, pszText) != nullptr) return pList;
    return makeStringNode(pszText, pList);
}

// The result belongs to the list and must not be freed by the caller; it lasts until the list is
// freed. Asking the same list for equal text again gives the same pointer.
char* internString(StringList** ppList, const char* pszText) {
    if (ppList == nullptr || pszText == nullptr) return nullptr;
    if (StringList* pFound = findString(*ppList, pszText)) return pFound->pszString;
    *ppList = makeStringNode(pszText, *ppList);
    return (*ppList)->pszString;
}

bool isStringInList(const StringList* pList, const char* pszText) {
    if (pszText == nullptr) return false;
    return findString(const_cast<StringList*>(pList), pszText) != nullptr;
}

void writeStringList(const StringList* pList, const char* pszSeparator, FILE* pFile) {
    if (pFile == nullptr) return;
    for (const StringList* p = pList; p != nullptr; p = p->pNext) {
        std::fputs(p->pszString, pFile);
        // A null separator runs the strings together.
        if (p->pNext != nullptr && pszSeparator != nullptr) std::fputs(pszSeparator, pFile);
    }
}

void freeStringList(StringList* pList) {
    while (pList != nullptr) {
        // Read before the node is freed, since its fields are gone afterwards.
        StringList* pNext = pList->pNext;
        freeMemory(pList->pszString);
        freeMemory(pList);
        pList = pNext;
    }
}

}  // namespace trelvo

// ---------------------------------------------------------------------------
// Global operator new/delete: the same path without the zero fill, so the
// trace, the trap and the out-of-memory handling see every allocation.  The
// nothrow forms never return null either: exhaustion ends the program.
// ---------------------------------------------------------------------------

namespace {

inline void* newBlock(std::size_t uiSize, std::size_t uiAlign = 0) {
    // takeBlock sits in an unnamed namespace inside trelvo, which the trelvo:: qualifier still
    // reaches within this source file.
    return trelvo::takeBlock(uiSize, uiAlign, false);
}

}  // namespace

void* operator new(std::size_t uiSize) { return newBlock(uiSize); }
void* operator new[](std::size_t uiSize) { return newBlock(uiSize); }
// Being noexcept, this form ends the program through std::terminate if the out-of-memory handler
// throws, instead of passing the exception on.
void* operator new(std::size_t uiSize, const std::nothrow_t&) noexcept { return newBlock(uiSize); }
void* operator new[](std::size_t uiSize, const std::nothrow_t&) noexcept {
    return newBlock(uiSize);
}
void* operator new(std::size_t uiSize, std::align_val_t eAlign) {
    return newBlock(uiSize, static_cast<std::size_t>(eAlign));
}
void* operator new[](std::size_t uiSize, std::align_val_t eAlign) {
    return newBlock(uiSize, static_cast<std::size_t>(eAlign));
}
void* operator new(std::size_t uiSize, std::align_val_t eAlign, const std::nothrow_t&) noexcept {
    return newBlock(uiSize, static_cast<std::size_t>(eAlign));
}
void* operator new[](std::size_t uiSize, std::align_val_t eAlign, const std::nothrow_t&) noexcept {
    return newBlock(uiSize, static_cast<std::size_t>(eAlign));
}

// The delete forms lead to freeMemory because the new forms above take their blocks from malloc or
// posix_memalign, and free accepts both.
void operator delete(void* pBlock) noexcept { trelvo::freeMemory(pBlock); }
void operator delete[](void* pBlock) noexcept { trelvo::freeMemory(pBlock); }
// The size is not needed, nor is the alignment in the forms below: free works from the address
// alone.
void operator delete(void* pBlock, std::size_t) noexcept { trelvo::freeMemory(pBlock); }
void operator delete[](void* pBlock, std::size_t) noexcept { trelvo::freeMemory(pBlock); }
void operator delete(void* pBlock, std::align_val_t) noexcept { trelvo::freeMemory(pBlock); }
void operator delete[](void* pBlock, std::align_val_t) noexcept { trelvo::freeMemory(pBlock); }
void operator delete(void* pBlock, std::size_t, std::align_val_t) noexcept {
    trelvo::freeMemory(pBlock);
}
void operator delete[](void* pBlock, std::size_t, std::align_val_t) noexcept {
    trelvo::freeMemory(pBlock);
}
void operator delete(void* pBlock, const std::nothrow_t&) noexcept { trelvo::freeMemory(pBlock); }
void operator delete[](void* pBlock, const std::nothrow_t&) noexcept {
    trelvo::freeMemory(pBlock);
}
void operator delete(void* pBlock, std::align_val_t, const std::nothrow_t&) noexcept {
    trelvo::freeMemory(pBlock);
}
void operator delete[](void* pBlock, std::align_val_t, const std::nothrow_t&) noexcept {
    trelvo::freeMemory(pBlock);
}
