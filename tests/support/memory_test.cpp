// The memory layer: counting, the trace file, the trap, exhaustion, the
// operator new routing, the text helpers and the string lists.
#include "support/memory.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <unistd.h>
#include <vector>

#include "support/capture.h"

namespace trelvo {
namespace {

using testing::readWholeFile;
using testing::StreamCapture;

// A fresh temporary file name, removed at the end of the scope.
class TempName {
public:
    // mkstemp overwrites the six X characters in place, so the template must sit in a writable
    // array; with its terminator it takes 23 of the 32 bytes. The call also creates the file, and
    // only the name is needed afterwards, so the descriptor is closed at once.
    TempName() {
        std::strcpy(szName_m, "/tmp/trelvo_mem_XXXXXX");
        int iFd = mkstemp(szName_m);
        if (iFd >= 0) close(iFd);
    }
    ~TempName() { std::remove(szName_m); }
    const char* name() const { return szName_m; }
    // Reads through a handle of its own, so the tests close the trace before calling this. A file
    // that can't be opened gives the same empty string as an empty file.
    std::string contents() const {
        FILE* pFile = std::fopen(szName_m, "rb");
        if (pFile == nullptr) return "";
        std::string sText = readWholeFile(pFile);
        std::fclose(pFile);
        return sText;
    }

private:
    char szName_m[32];
};

// Blocks stored here escape, so an optimiser may not drop a new/delete pair.
void* volatile pSink_m = nullptr;
template <typename T>
T* kept(T* p) {
    pSink_m = p;
    return p;
}

// Decimal, not the usual hexadecimal of %p, because the trace lines and the trap messages are
// matched against addresses in that form.
std::string addressText(const void* p) {
    return std::to_string(static_cast<unsigned long>(reinterpret_cast<std::uintptr_t>(p)));
}

// ---------------------------------------------------------------------------
// Blocks
// ---------------------------------------------------------------------------

TEST(AllocMemory, EachAllocationCountsItsSizePlusTwo) {
    const std::size_t auiSizes[] = {0, 1, 10, 4096};
    for (std::size_t uiSize : auiSizes) {
        SCOPED_TRACE(uiSize);
        // Reading resets the count, so this call discards whatever was allocated earlier, which
        // may include strings built by the test library. Size 10 must then count as exactly 12,
        // and size 0 as 2.
        takeAllocatedBytes();
        void* pBlock = allocMemory(uiSize);
        EXPECT_EQ(takeAllocatedBytes(), uiSize + 2);
        EXPECT_EQ(takeAllocatedBytes(), 0u) << "the count is reset when read";
        // Holds for size 0 as well: an empty request still gives a block that has to be released.
        ASSERT_NE(pBlock, nullptr);
        freeMemory(pBlock);
    }
}

TEST(AllocMemory, BlocksAreZeroFilledAndReallocKeepsContents) {
    // Dirty a block and give it back, so a reuse would show stale bytes.
    unsigned char* pDirty = static_cast<unsigned char*>(allocMemory(300));
    std::memset(pDirty, 0xAB, 300);
    freeMemory(pDirty);
    unsigned char* pBlock = static_cast<unsigned char*>(allocMemory(300));
    for (int i = 0; i < 300; ++i) ASSERT_EQ(pBlock[i], 0) << "byte " << i;
    // Five bytes, so the terminator is copied too and the text can be compared as a string after
    // the move.
    std::memcpy(pBlock, "kept", 5);
    // Growing from 300 to 100000 bytes may move the block, so the returned pointer has to replace
    // the old one.
    pBlock = static_cast<unsigned char*>(reallocMemory(pBlock, 100000));
    EXPECT_STREQ(reinterpret_cast<char*>(pBlock), "kept");
    freeMemory(pBlock);
    freeMemory(nullptr);  // allowed
    void* pNew = reallocMemory(nullptr, 16);  // null block: a new one
    EXPECT_NE(pNew, nullptr);
    freeMemory(pNew);
}

TEST(DuplicateString, NullEmptyAndOrdinaryTexts) {
    // Null stays null, whereas an empty text gets a block of its own. The copy must never be the
    // argument itself, since it is passed to freeMemory and the argument here is a literal.
    EXPECT_EQ(duplicateString(nullptr), nullptr);
    const char* apszTexts[] = {"", "word", "ünïcödé"};
    for (const char* pszText : apszTexts) {
        char* pszCopy = duplicateString(pszText);
        ASSERT_NE(pszCopy, nullptr);
        EXPECT_NE(pszCopy, pszText);
        EXPECT_STREQ(pszCopy, pszText);
        freeMemory(pszCopy);
    }
}

TEST(ShrinkString, KeepsTheText) {
    EXPECT_EQ(shrinkString(nullptr), nullptr);
    char* pszText = static_cast<char*>(allocMemory(500));
    std::strcpy(pszText, "short");
    // The result replaces the pointer because the block may move. Only the text is checked, not
    // how much of the 500 bytes was given back.
    pszText = shrinkString(pszText);
    EXPECT_STREQ(pszText, "short");
    freeMemory(pszText);
}

// ---------------------------------------------------------------------------
// The trace file
// ---------------------------------------------------------------------------

TEST(MemoryTrace, RecordsAllocationsReleasesAndLaterOpeningsAppend) {
    TempName trace;
    openMemoryTrace(trace.name());
    ASSERT_TRUE(isMemoryTraceOpen());
    void* pBlock = allocMemory(24);
    // The address is turned into text while the block is still live, because a pointer's value may
    // not be relied on after its release.
    std::string sBlock = addressText(pBlock);
    freeMemory(pBlock);
    int* piArray = kept(new int[10]);
    std::string sArray = addressText(piArray);
    delete[] piArray;
    traceMemory("gc %d nodes\n", 42);
    // Null closes the trace. This comes before the file is read, so that buffered lines have
    // reached it.
    openMemoryTrace(nullptr);
    EXPECT_FALSE(isMemoryTraceOpen());

    std::string sFirst = trace.contents();
    // The trace line carries the requested size, 24, not the 26 that takeAllocatedBytes would
    // report for the same block.
    EXPECT_NE(sFirst.find("m 24 " + sBlock + "\n"), std::string::npos) << sFirst;
    EXPECT_NE(sFirst.find("f " + sBlock + "\n"), std::string::npos) << sFirst;
    EXPECT_NE(sFirst.find("m " + std::to_string(10 * sizeof(int)) + " " + sArray + "\n"),
              std::string::npos)
        << "operator new[] is traced";
    EXPECT_NE(sFirst.find("f " + sArray + "\n"), std::string::npos);
    EXPECT_NE(sFirst.find("gc 42 nodes\n"), std::string::npos);

    void* pLater = allocMemory(7);  // not traced: the file is closed
    std::string sLater = addressText(pLater);
    openMemoryTrace(trace.name());
    freeMemory(pLater);
    openMemoryTrace(nullptr);
    std::string sSecond = trace.contents();
    EXPECT_EQ(sSecond.compare(0, sFirst.size(), sFirst), 0) << "second opening appends";
    // The search starts where the first session's text ended. The allocation of 7 bytes fell
    // between two openings, so its release appears without a matching "m" line; a reader of the
    // trace must expect such releases.
    EXPECT_EQ(sSecond.substr(sFirst.size()).find("m 7 "), std::string::npos);
    EXPECT_NE(sSecond.find("f " + sLater + "\n", sFirst.size()), std::string::npos);
}

TEST(MemoryTraceDeathTest, FirstOpeningOfTheRunReplacesTheFile) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");  // a fresh process: no opening yet
    TempName trace;
    FILE* pFile = std::fopen(trace.name(), "w");
    ASSERT_NE(pFile, nullptr);
    std::fputs("stale text\n", pFile);
    std::fclose(pFile);
    // The child reports through its exit status: 0 when the stale text is gone, 1 when it is still
    // there. The empty pattern accepts any output on standard error.
    EXPECT_EXIT(
        {
            openMemoryTrace(trace.name());
            openMemoryTrace(nullptr);
            std::exit(trace.contents().find("stale") == std::string::npos ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST(MemoryTrace, UnopenableFileLeavesTracingOff) {
    // Opening a file for writing does not create missing directories, so this fails whatever the
    // user's rights.
    openMemoryTrace("/nonexistent-dir/trace.txt");
    EXPECT_FALSE(isMemoryTraceOpen());
}

// ---------------------------------------------------------------------------
// The trap, invalid releases and exhaustion (each ends the program)
// ---------------------------------------------------------------------------

// The trap writes to standard output; the death tests read standard error.
void stdoutToStderr() { dup2(2, 1); }

TEST(MemoryTrapDeathTest, FiresOnFirstHitWithCountOne) {
    void* pBlock = allocMemory(40);
    // This is a regular expression, hence the escaped parentheses. It ends with one frame of eight
    // hex digits, so at least one frame must be printed, but the number of frames is left open.
    // The address is the parent's, which suits a forked child that shares the heap layout.
    std::string sExpected = "allocMemory: trapping on address " + addressText(pBlock) +
                            "\nCall frame traceback EIPs: \\(20 most recent function calls\\)\n"
                            "  0x[0-9a-f]{8}";
    EXPECT_DEATH(
        {
            stdoutToStderr();
            setMemoryTrap(pBlock, 1);
            freeMemory(pBlock);
        },
        sExpected);
    // The trap was set and sprung only in the child process. Here the block is still live and no
    // trap is set, so it is released normally.
    freeMemory(pBlock);
}

TEST(MemoryTrapDeathTest, CountThreeFiresOnTheThirdHit) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "needs the heap to hand the same address out again";
#endif
    // Allocations and releases of the address both count as hits. The first pass makes hits 1 and
    // 2, and the second allocation is hit 3. Each number is printed after its call returns, so the
    // trap message must follow "hit 2" directly and "hit 3" must not appear. The first release
    // comes before setMemoryTrap and is not counted.
    EXPECT_DEATH(
        {
            stdoutToStderr();
            void* pFirst = allocMemory(40);
            freeMemory(pFirst);
            setMemoryTrap(pFirst, 3);
            for (int i = 0; i < 4; ++i) {
                void* pBlock = allocMemory(40);  // the same address again
                std::fprintf(stderr, "hit %d\n", 2 * i + 1);
                freeMemory(pBlock);
                std::fprintf(stderr, "hit %d\n", 2 * i + 2);
            }
        },
        "hit 1\nhit 2\nallocMemory: trapping on address");
}

TEST(MemoryTrapDeathTest, ReleaseOutsideTheHandedOutRange) {
    int iOnStack = 0;
    // A local variable's address never came from allocMemory, so the release must be refused with
    // a message and a traceback instead of reaching the heap.
    EXPECT_DEATH(
        {
            stdoutToStderr();
            freeMemory(&iOnStack);
        },
        "freeMemory: invalid address " + addressText(&iOnStack) +
            "\nCall frame traceback EIPs: \\(20 most recent function calls\\)\n");
}

TEST(OutOfMemoryDeathTest, WithoutHandlerReportsAndEndsWithStatusTwo) {
    // The limit is set inside the child and so cannot affect later tests. The anchors require this
    // line to be the whole of standard error, including the letter l after the number.
    EXPECT_EXIT(
        {
            setAllocationLimit(100);
            allocMemory(1000);
        },
        ::testing::ExitedWithCode(2),
        "^ALLOCATE MEMORY: No space left \\[1000l bytes wanted\\]\n$");
}

[[noreturn]] void testHandler(std::size_t uiWanted) {
    // Ends with status 2, the same as the built-in report, so the printed text is what shows which
    // of the two ran.
    std::fprintf(stderr, "handler got %zu\n", uiWanted);
    std::exit(2);
}

TEST(OutOfMemoryDeathTest, HandlerIsCalledAlsoForOperatorNew) {
    EXPECT_EXIT(
        {
            setOutOfMemoryHandler(testHandler);
            setAllocationLimit(64);
            char* pText = kept(new (std::nothrow) char[500]);
            std::fprintf(stderr, "returned %p\n", static_cast<void*>(pText));
        },
        ::testing::ExitedWithCode(2), "^handler got 500\n$");
}

// ---------------------------------------------------------------------------
// operator new/delete
// ---------------------------------------------------------------------------

struct alignas(256) WideAligned {
    // The size is padded to the alignment, so one char makes a 256-byte object that counts as 258.
    // The alignment exceeds what plain operator new guarantees, which makes the compiler pick the
    // aligned forms of new and delete.
    char c;
};

TEST(OperatorNew, EveryFormGoesThroughTheLayer) {
    takeAllocatedBytes();
    int* piOne = kept(new int(5));
    EXPECT_EQ(takeAllocatedBytes(), sizeof(int) + 2);
    delete piOne;

    int* piMany = kept(new (std::nothrow) int[8]);
    ASSERT_NE(piMany, nullptr);
    EXPECT_EQ(takeAllocatedBytes(), 8 * sizeof(int) + 2);
    delete[] piMany;

    WideAligned* pWide = kept(new WideAligned);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(pWide) % 256, 0u);
    EXPECT_EQ(takeAllocatedBytes(), sizeof(WideAligned) + 2);
    delete pWide;

    WideAligned* pWides = kept(new WideAligned[3]);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(pWides) % 256, 0u);
    delete[] pWides;

    std::string sLong(1000, 'x');  // library allocations are counted too
    // A lower bound, because the string may reserve more than its 1000 characters and the bytes of
    // pWides have not been read off the count yet.
    EXPECT_GE(takeAllocatedBytes(), 1000u);
}

// ---------------------------------------------------------------------------
// Text helpers
// ---------------------------------------------------------------------------

struct AffixCase {
    const char* pszText;
    const char* pszAffix;
    bool bStarts;
    bool bEnds;
};

// The affix is judged first: null or empty matches everything, even a null text, while a null text
// fails any other affix. An affix longer than the text, as in "walk" and "walked", must give false
// without reading outside the text.
const AffixCase aAffixCases_m[] = {
    {"walked", "walk", true, false},
    {"walked", "ed", false, true},
    {"walked", "walked", true, true},
    {"walk", "walked", false, false},
    {"walked", "", true, true},
    {"walked", nullptr, true, true},
    {nullptr, "w", false, false},
    {nullptr, nullptr, true, true},
    {"", "", true, true},   // empty suffix matches anything
    {"", "a", false, false},
    {"a", "A", false, false},  // exact case
};

TEST(TextHelpers, StartsWithAndEndsWith) {
    for (const AffixCase& c : aAffixCases_m) {
        // Building a std::string from a null pointer is undefined, so null entries are shown as
        // "(none)".
        SCOPED_TRACE(std::string(c.pszText ? c.pszText : "(none)") + " / " +
                     (c.pszAffix ? c.pszAffix : "(none)"));
        EXPECT_EQ(startsWith(c.pszText, c.pszAffix), c.bStarts);
        EXPECT_EQ(endsWith(c.pszText, c.pszAffix), c.bEnds);
    }
    EXPECT_TRUE(endsWith("", nullptr)) << "a null suffix is true even for an empty text";
}

struct AppendCase {
    const char* pszStart;
    std::size_t uiCapacity;
    const char* pszAddition;
    const char* pszExpected;
    std::size_t uiExpectedCapacity;
};

const AppendCase aAppendCases_m[] = {
    {"abc", 10, "def", "abcdef", 10},       // fits
    {"abc", 7, "def", "abcdef", 7},         // combined 6 < 7: fits with its terminator
    {"abc", 6, "def", "abcdef", 70},        // combined reaches the capacity: grown to 6 + 64
    {"abc", 4, "", "abc", 4},               // empty addition: nothing
    {"", 1, "x", "x", 65},
};

TEST(TextHelpers, AppendTextGrowsWhenTheCombinedLengthReachesTheCapacity) {
    for (const AppendCase& c : aAppendCases_m) {
        SCOPED_TRACE(std::string(c.pszStart) + "+" + c.pszAddition);
        std::size_t uiCapacity = c.uiCapacity;
        // The block must come from allocMemory, since appendText may replace it with a larger one.
        // The capacity is a local copy because the call updates it; in the last row 0 + 1 reaches
        // 1, so it becomes 1 + 64 = 65.
        char* pszBlock = static_cast<char*>(allocMemory(uiCapacity));
        std::strcpy(pszBlock, c.pszStart);
        pszBlock = appendText(pszBlock, &uiCapacity, c.pszAddition);
        EXPECT_STREQ(pszBlock, c.pszExpected);
        EXPECT_EQ(uiCapacity, c.uiExpectedCapacity);
        freeMemory(pszBlock);
    }
    std::size_t uiCapacity = 4;
    EXPECT_EQ(appendText(nullptr, &uiCapacity, "x"), nullptr);
    // An array on the stack will do here: with a null addition or a null capacity the same pointer
    // must come back, with no attempt to grow it.
    char szFixed[4] = "ab";
    EXPECT_EQ(appendText(szFixed, &uiCapacity, nullptr), szFixed);
    EXPECT_EQ(appendText(szFixed, nullptr, "x"), szFixed);
}

TEST(TextHelpers, CopyToEndChains) {
    char szBuffer[32];
    // Each call returns the position of the terminator it wrote, and the next call overwrites that
    // terminator. The three pieces add 3, 0 and 4 characters, so the chain ends at offset 7. A
    // null source leaves the position unchanged.
    char* p = copyToEnd(szBuffer, "one");
    p = copyToEnd(p, "");
    p = copyToEnd(p, " two");
    EXPECT_STREQ(szBuffer, "one two");
    EXPECT_EQ(p, szBuffer + 7);
    EXPECT_EQ(copyToEnd(p, nullptr), p);
    EXPECT_EQ(copyToEnd(nullptr, "x"), nullptr);
}

// ---------------------------------------------------------------------------
// String lists
// ---------------------------------------------------------------------------

std::string listText(const StringList* pList, const char* pszSeparator) {
    FILE* pFile = std::tmpfile();
    writeStringList(pList, pszSeparator, pFile);
    std::string sText = readWholeFile(pFile);
    std::fclose(pFile);
    return sText;
}

TEST(StringList, AddAppendsOnceAndKeepsTheFirstCopy) {
    StringList* pList = nullptr;
    pList = addStringToList(pList, "b.lex");
    // Remembered to show that adding "b.lex" again neither replaces the stored copy nor moves its
    // node.
    char* pszFirst = pList->pszString;
    pList = addStringToList(pList, "a.lex");
    pList = addStringToList(pList, "b.lex");
    pList = addStringToList(pList, nullptr);
    EXPECT_EQ(pList->pszString, pszFirst);
    EXPECT_EQ(listText(pList, ","), "b.lex,a.lex");
    pList = prependStringToList(pList, "c.lex");
    // A text already in the list is not moved to the front, so "a.lex" stays last while the new
    // "c.lex" goes first.
    pList = prependStringToList(pList, "a.lex");
    EXPECT_EQ(listText(pList, ","), "c.lex,b.lex,a.lex");
    EXPECT_TRUE(isStringInList(pList, "a.lex"));
    EXPECT_FALSE(isStringInList(pList, "A.lex"));
    EXPECT_FALSE(isStringInList(pList, nullptr));
    EXPECT_FALSE(isStringInList(nullptr, "a.lex"));
    freeStringList(pList);
}

TEST(StringList, InternReturnsTheStoredCopy) {
    StringList* pList = nullptr;
    // The list is passed by address because a new text changes its head. Equal texts give the same
    // pointer, so interned strings can be compared by address.
    char* pszNoun = internString(&pList, "N");
    char* pszVerb = internString(&pList, "V");
    EXPECT_EQ(internString(&pList, "N"), pszNoun);
    EXPECT_EQ(pList->pszString, pszVerb) << "new copies go to the front";
    // Null adds no node, as the listing on the next line confirms with just the two texts.
    EXPECT_EQ(internString(&pList, nullptr), nullptr);
    EXPECT_EQ(listText(pList, " "), "V N");
    freeStringList(pList);
}

TEST(StringList, WriteSeparatesButDoesNotEnd) {
    struct Case {
        std::vector<const char*> apszItems;
        const char* pszSeparator;
        const char* pszExpected;
    };
    const Case aCases[] = {
        {{}, ", ", ""},
        {{"one"}, ", ", "one"},
        {{"one", "two", "three"}, ", ", "one, two, three"},
        {{"one", "two"}, "", "onetwo"},
    };
    for (const Case& c : aCases) {
        StringList* pList = nullptr;
        // The items within each row differ, so none is dropped as a duplicate, and appending keeps
        // their order. The empty row leaves the list null, which must write nothing.
        for (const char* psz : c.apszItems) pList = addStringToList(pList, psz);
        EXPECT_EQ(listText(pList, c.pszSeparator), c.pszExpected);
        freeStringList(pList);
    }
}

}  // namespace
}  // namespace trelvo
