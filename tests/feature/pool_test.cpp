// Node pools and garbage generations: counts, reuse, nesting, the grammar
// generation swap, the statistics trace and the logic-error check.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

#include "feature/feature.h"
#include "feature/pool.h"
#include "feature/symbol.h"
#include "feature/unify.h"
#include "feature_test_util.h"
#include "support/memory.h"

namespace trelvo::test {
namespace {

// A pooled record of one of the upper layers' kinds, as they would declare it.
struct FakeEdge {
    int iStart;
    int iEnd;
    TrelFeature* pFeature;
    FakeEdge* pNext;
};

struct Counts {
    // The count covers all nodes a pool holds, in use or free, and aiFree is the part waiting for
    // reuse. In InnerCollectFeedsTheFreeLists there are 21 feature nodes after collecting
    // generation 2, and 20 of them are free.
    long aiCount[TREL_POOL_COUNT];
    long aiFree[TREL_POOL_COUNT];
    static Counts take() {
        Counts c{};
        for (int i = 0; i < TREL_POOL_COUNT; ++i) {
            c.aiCount[i] = getTrelPoolCount(static_cast<TrelPoolKind>(i));
            c.aiFree[i] = getTrelPoolFreeCount(static_cast<TrelPoolKind>(i));
        }
        return c;
    }
    bool operator==(const Counts& other) const {
        // Comparing bytes is enough because arrays of long have no padding between their elements.
        return std::memcmp(aiCount, other.aiCount, sizeof aiCount) == 0 &&
               std::memcmp(aiFree, other.aiFree, sizeof aiFree) == 0;
    }
};

long count(TrelPoolKind e) { return getTrelPoolCount(e); }
long freeCount(TrelPoolKind e) { return getTrelPoolFreeCount(e); }

// Allocates a few nodes of several kinds in the current generation.
void allocateSome() {
    // One call takes two feature nodes, this atom and the empty value of the entry below, and one
    // pooled string. The tests count on this: ten calls make 20 features and 10 strings. A change
    // here changes their numbers.
    newAtomFeature("x");
    newComplexEntry("a", newEmptyFeature());
    newDisjunctionNode(nullptr);
    newFeaturePathNode(internSymbol("a"));
    newNonterminalListNode("NP");
    newTrelPooled<FakeEdge>(TREL_POOL_EDGE);
    copyPooledText("some text");
}

class PoolTest : public ::testing::Test {
protected:
    // Generations are global state, so a test that left one open would shift the counts of those
    // after it. Each test therefore has to start and end at generation 0, and opens its own marks.
    void SetUp() override { ASSERT_EQ(getTrelGarbageGeneration(), 0); }
    void TearDown() override { EXPECT_EQ(getTrelGarbageGeneration(), 0); }
};

TEST_F(PoolTest, OutermostCollectGivesEverythingBack) {
    Counts before = Counts::take();
    markTrelGarbage(1);
    EXPECT_EQ(getTrelGarbageGeneration(), 1);
    allocateSome();
    EXPECT_EQ(count(TREL_POOL_FEATURE), before.aiCount[TREL_POOL_FEATURE] + 2);
    EXPECT_EQ(count(TREL_POOL_STRING), before.aiCount[TREL_POOL_STRING] + 1);
    EXPECT_EQ(count(TREL_POOL_EDGE), before.aiCount[TREL_POOL_EDGE] + 1);
    collectTrelGarbage(1);
    EXPECT_TRUE(Counts::take() == before);
    // The snapshot taken before the mark must itself be all zero: once the outermost generation is
    // collected, the pools keep no nodes, not even free ones.
    for (int i = 0; i < TREL_POOL_COUNT; ++i) EXPECT_EQ(before.aiCount[i], 0) << i;
}

TEST_F(PoolTest, NodesComeBackZeroed) {
    markTrelGarbage(1);
    // The second mark is needed. Collecting the outermost generation gives the storage back, while
    // collecting an inner one puts the records on the free list, where pEdge can still be looked
    // at and handed out again.
    markTrelGarbage(2);
    FakeEdge* pEdge = newTrelPooled<FakeEdge>(TREL_POOL_EDGE);
    pEdge->iStart = 7;
    pEdge->pNext = pEdge;
    collectTrelGarbage(2);
#ifndef NDEBUG
    // Debug builds poison collected records.
    EXPECT_EQ(pEdge->iStart, static_cast<int>(0xDBDBDBDB));
#endif
    FakeEdge* pAgain = newTrelPooled<FakeEdge>(TREL_POOL_EDGE);
    // The same address shows that the record was reused, and the zeros below show that it was
    // cleared on the way, whatever the old contents were.
    EXPECT_EQ(pAgain, pEdge);
    EXPECT_EQ(pAgain->iStart, 0);
    EXPECT_EQ(pAgain->pNext, nullptr);
    collectTrelGarbage(1);
}

TEST_F(PoolTest, InnerCollectFeedsTheFreeLists) {
    markTrelGarbage(1);
    // This node belongs to generation 1 and must outlast both collections of generation 2. It is
    // the one extra node in the count of 21 below.
    newAtomFeature("outer");
    markTrelGarbage(2);
    for (int i = 0; i < 10; ++i) allocateSome();
    Counts grown = Counts::take();
    collectTrelGarbage(2);
    EXPECT_EQ(getTrelGarbageGeneration(), 1);
    EXPECT_EQ(freeCount(TREL_POOL_FEATURE), 20);
    EXPECT_EQ(freeCount(TREL_POOL_STRING), 10);
    // The same work again takes every node from the free lists.
    markTrelGarbage(2);
    for (int i = 0; i < 10; ++i) allocateSome();
    // Totals equal to those of the first round mean that no new storage was taken.
    for (int i = 0; i < TREL_POOL_COUNT; ++i) EXPECT_EQ(count(static_cast<TrelPoolKind>(i)), grown.aiCount[i]) << i;
    EXPECT_EQ(freeCount(TREL_POOL_FEATURE), 0);
    collectTrelGarbage(2);
    // The outer generation's node was not touched.
    EXPECT_EQ(count(TREL_POOL_FEATURE), 21);
    collectTrelGarbage(1);
    EXPECT_EQ(count(TREL_POOL_FEATURE), 0);
}

TEST_F(PoolTest, UnmarkMergesIntoTheEnclosingGeneration) {
    markTrelGarbage(1);
    TrelFeature* pOuter = newAtomFeature("outer");
    markTrelGarbage(2);
    TrelFeature* pInner = newAtomFeature("inner");
    copyPooledText("kept");
    // Unmarking ends generation 2 without releasing anything: its nodes now belong to generation 1
    // and go when that is collected.
    unmarkTrelGarbage(2);
    EXPECT_EQ(getTrelGarbageGeneration(), 1);
    // A further inner generation does not take the merged nodes with it.
    markTrelGarbage(3);
    collectTrelGarbage(3);
    // Nothing was allocated in generation 3, so a free node here would mean that its collection
    // had reached into the merged ones.
    EXPECT_EQ(freeCount(TREL_POOL_FEATURE), 0);
    EXPECT_STREQ(pInner->u.pszAtom, "inner");
    EXPECT_STREQ(pOuter->u.pszAtom, "outer");
    collectTrelGarbage(1);
    EXPECT_EQ(count(TREL_POOL_FEATURE), 0);
    EXPECT_EQ(count(TREL_POOL_STRING), 0);
}

TEST_F(PoolTest, UnmarkWithNothingSavedContinuesTheGeneration) {
    markTrelGarbage(1);
    newEmptyFeature();
    // There is no enclosing generation to merge into, so the mark stays open with its node, and a
    // collect is still needed to return to 0.
    unmarkTrelGarbage(1);
    EXPECT_EQ(getTrelGarbageGeneration(), 1);
    EXPECT_EQ(count(TREL_POOL_FEATURE), 1);
    collectTrelGarbage(1);
    EXPECT_EQ(count(TREL_POOL_FEATURE), 0);
}

TEST_F(PoolTest, GrammarGenerationCollectedUnderAnInnerOne) {
    markTrelGarbage(4);  // first grammar
    for (int i = 0; i < 3; ++i) newAtomFeature("grammar");
    markTrelGarbage(5);  // word grammar
    TrelFeature* pWord = newAtomFeature("word");
    TrelFeature* pWord2 = newAtomFeature("word2");
    // Generation 4 is collected while 5 is the current one. The three grammar nodes go, the two
    // word nodes stay, and 5 remains open, now with nothing beneath it.
    collectTrelGarbage(4);
    EXPECT_EQ(getTrelGarbageGeneration(), 5);
    // Generation 4 was the outermost, yet its nodes go to the free list, because generation 5 is
    // still open.
    EXPECT_EQ(freeCount(TREL_POOL_FEATURE), 3);
    EXPECT_STREQ(pWord->u.pszAtom, "word");
    EXPECT_STREQ(pWord2->u.pszAtom, "word2");
    // A new sentence generation inside 5 works as usual.
    markTrelGarbage(1);
    newAtomFeature("sentence");
    // The sentence node took one of the three free nodes, which leaves two.
    EXPECT_EQ(freeCount(TREL_POOL_FEATURE), 2);
    collectTrelGarbage(1);
    EXPECT_EQ(getTrelGarbageGeneration(), 5);
    collectTrelGarbage(5);
    EXPECT_EQ(count(TREL_POOL_FEATURE), 0);
}

TEST_F(PoolTest, ReleasedPathNodeIsReused) {
    markTrelGarbage(1);
    StringList* p1 = newFeaturePathNode(internSymbol("a"));
    StringList* p2 = newFeaturePathNode(internSymbol("b"));
    StringList* p3 = newFeaturePathNode(internSymbol("c"));
    releasePathNode(p2);
    releasePathNode(p2);  // no longer in use: nothing happens
    // Had the second release put p2 on the list again, this would be 2, and the same node could
    // later be handed out to two owners. The total stays 3, since a released node remains in the
    // pool.
    EXPECT_EQ(freeCount(TREL_POOL_FEATURE_PATH), 1);
    EXPECT_EQ(count(TREL_POOL_FEATURE_PATH), 3);
    releasePathNode(p1);  // the oldest, at the tail of the in-use list
    StringList* pAgain = newFeaturePathNode(internSymbol("d"));
    // The node released last is reused first: p1 now, then p2. Its link has to be null again, or a
    // new path would start with a stale tail.
    EXPECT_EQ(pAgain, p1);
    EXPECT_EQ(pAgain->pNext, nullptr);
    StringList* pAgain2 = newFeaturePathNode(internSymbol("e"));
    EXPECT_EQ(pAgain2, p2);
    // p3 was never released, so taking its neighbours out of the in-use list must leave it as it
    // was.
    EXPECT_STREQ(p3->pszString, "c");
    collectTrelGarbage(1);
    EXPECT_EQ(count(TREL_POOL_FEATURE_PATH), 0);
}

TEST_F(PoolTest, PooledTextIsAPrivateCopy) {
    markTrelGarbage(1);
    std::string s = "m\xc3\xa4nner";
    char* pszCopy = copyPooledText(s.c_str());
    EXPECT_NE(pszCopy, s.c_str());
    EXPECT_STREQ(pszCopy, s.c_str());
    EXPECT_EQ(copyPooledText(nullptr), nullptr);
    collectTrelGarbage(1);
}

std::string readFile(const std::string& sName) {
    std::ifstream in(sName);
    std::stringstream ss;
    // A file that is missing or empty gives an empty string, so a failed write shows up in the
    // caller's comparison.
    ss << in.rdbuf();
    return ss.str();
}

// Taking the array by reference fixes its length, so one of another size does not compile. Counts
// and names are both indexed by pool kind, so the names must follow the order of TrelPoolKind.
std::string statisticsBlock(const long (&aiCounts)[TREL_POOL_COUNT]) {
    static const char* const apszNames[TREL_POOL_COUNT] = {
        "TrelFeature",  "TrelComplexFeature", "TrelFeatureDisjunction", "TrelRule",
        "TrelRuleList", "TrelNonterminal",    "StringList (nonterminal list)", "StringList (feature path)",
        "TrelHashList", "TrelEdge",           "TrelEdgeList",           "TrelWord",
        "TrelWordCategory", "TrelDisplayedFeature", "String"};
    std::string s;
    char szLine[80];
    for (int i = 0; i < TREL_POOL_COUNT; ++i) {
        // The count is padded to six places: two feature nodes give five spaces, then "2
        // TrelFeature nodes".
        std::snprintf(szLine, sizeof szLine, "%6ld %s nodes\n", aiCounts[i], apszNames[i]);
        s += szLine;
    }
    return s;
}

TEST_F(PoolTest, StatisticsGoToTheMemoryTrace) {
    char szName[] = "/tmp/trelvo-pool-trace-XXXXXX";
    int fd = mkstemp(szName);
    ASSERT_GE(fd, 0);
    // Only the unique name is wanted, which mkstemp wrote over the X characters in szName; the
    // trace opens the file again by that name.
    close(fd);
    openMemoryTrace(szName);
    ASSERT_TRUE(isMemoryTraceOpen());
    markTrelGarbage(1);
    newAtomFeature("x");
    newAtomFeature("y");
    copyPooledText("t");
    markTrelGarbage(2);
    unmarkTrelGarbage(2);
    collectTrelGarbage(1);
    // Null closes the trace. This has to come before the file is read, because the trace is
    // buffered.
    openMemoryTrace(nullptr);
    std::string sTrace = readFile(szName);
    std::remove(szName);

    // The zero block is expected twice: after the first mark, when nothing has been allocated, and
    // after the collect, whose statistics are written once the nodes are gone. The second mark
    // shows two features and one string.
    long aiZero[TREL_POOL_COUNT] = {};
    long aiAfter[TREL_POOL_COUNT] = {};
    aiAfter[TREL_POOL_FEATURE] = 2;
    aiAfter[TREL_POOL_STRING] = 1;
    EXPECT_NE(sTrace.find("markTrelGarbage(1)\n" + statisticsBlock(aiZero)), std::string::npos) << sTrace;
    EXPECT_NE(sTrace.find("markTrelGarbage(2)\n" + statisticsBlock(aiAfter)), std::string::npos) << sTrace;
    size_t uiUnmark = sTrace.find("unmarkTrelGarbage(2)\n");
    ASSERT_NE(uiUnmark, std::string::npos);
    EXPECT_NE(sTrace.compare(uiUnmark + 21, 6, "     "), 0);  // no statistics after an unmark
    EXPECT_NE(sTrace.find("collectTrelGarbage(1)\n" + statisticsBlock(aiZero)), std::string::npos) << sTrace;
}

using PoolDeathTest = PoolTest;

TEST_F(PoolDeathTest, MismatchedGenerationsStopTheProgram) {
    // The marks inside the death statements run in a child process, so this process stays at
    // generation 0 and passes the check in TearDown.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            markTrelGarbage(1);
            markTrelGarbage(2);
            unmarkTrelGarbage(3);
        },
        "Program logic error: unmarkTrelGarbage\\(3\\), but garbage\\.which = 2\n");
    // An outer generation cannot be collected past an inner one in general: 1 under 2 stops the
    // program, while 4 directly under 5 is allowed.
    EXPECT_DEATH(
        {
            markTrelGarbage(1);
            markTrelGarbage(2);
            collectTrelGarbage(1);
        },
        "Program logic error: collectTrelGarbage\\(1\\), but garbage\\.which = 2\n");
    // A grammar generation can only be swapped up from directly beneath.
    EXPECT_DEATH(
        {
            markTrelGarbage(4);
            markTrelGarbage(5);
            markTrelGarbage(1);
            collectTrelGarbage(4);
        },
        "Program logic error: collectTrelGarbage\\(4\\), but garbage\\.which = 1\n");
}

// The logic-error line also reaches the memory trace (written out before the
// program ends, although the trace is buffered) and the standard output when
// that is not a terminal.  The dying child writes both to files named
// alike in the parent and the child.
TEST_F(PoolDeathTest, LogicErrorLineReachesTheTraceAndTheOutput) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // In the working directory (the build's own test folder): a fixed name in
    // the shared temporary folder is also used by any other run of the suite
    // on the machine, which removes it under this one.
    const std::string sTrace = "trelvo-logic-error-trace";
    // The threadsafe style runs this test again from its start in the child, so a random name
    // would come out different there and the parent would look for the wrong file.
    const std::string sOutput = "trelvo-logic-error-stdout";
    // Files left by an earlier run must go first, or their contents could be taken for this run's
    // output.
    std::remove(sTrace.c_str());
    std::remove(sOutput.c_str());
    // If the redirection fails, the child aborts. That is a death too, but without the expected
    // line, so the test still fails.
    EXPECT_DEATH(
        {
            if (!std::freopen(sOutput.c_str(), "w", stdout)) std::abort();
            openMemoryTrace(sTrace.c_str());
            markTrelGarbage(1);
            markTrelGarbage(2);
            unmarkTrelGarbage(3);
        },
        "Program logic error: unmarkTrelGarbage\\(3\\), but garbage\\.which = 2\n");
    const std::string sLine = "Program logic error: unmarkTrelGarbage(3), but garbage.which = 2\n";
    std::string sTraceText = readFile(sTrace);
    EXPECT_NE(sTraceText.find("markTrelGarbage(2)\n"), std::string::npos) << sTraceText;
    // The error line must be the last thing in the trace. The size check keeps the subtraction
    // from wrapping around on a short text, which is then compared whole and shown in the failure
    // message.
    EXPECT_EQ(sTraceText.size() >= sLine.size() ? sTraceText.substr(sTraceText.size() - sLine.size()) : sTraceText,
              sLine);
    EXPECT_EQ(readFile(sOutput), sLine);
    std::remove(sTrace.c_str());
    std::remove(sOutput.c_str());
}

TEST_F(PoolTest, ReleaseAllFeatureStorageLeavesAWorkingLayer) {
    markTrelGarbage(1);
    ASSERT_NE(unifyFeatures(F("[a:x]"), F("[b:y]"), true), nullptr);
    collectTrelGarbage(1);
    releaseAllFeatureStorage();
    // The symbols are gone along with the pools, so symbol pointers obtained before the release
    // must not be used any more.
    EXPECT_EQ(findSymbol("a"), nullptr);
    markTrelGarbage(1);
    // The same work as before must succeed again, which shows that symbols and pools are set up
    // anew on demand.
    TrelFeature* pResult = unifyFeatures(F("[a:x]"), F("[b:y]"), true);
    EXPECT_EQ(D(pResult), "[a:x b:y]");
    collectTrelGarbage(1);
}

TEST_F(PoolTest, SymbolTableListing) {
    // The listing shows the whole table, so symbols interned by earlier tests have to be cleared
    // out first.
    releaseAllFeatureStorage();
    const char* pszAb = internSymbol("ab");
    const char* pszAbcd = internSymbol("abcd");
    const char* pszAbce = internSymbol("abce");  // same trie node as abcd
    const char* pszB = internSymbol("b");
    FILE* pOut = std::tmpfile();
    dumpSymbolTable(pOut);
    // A stream open for both writing and reading has to be repositioned between the two, and the
    // read must start at the beginning.
    std::rewind(pOut);
    char szBuffer[512] = {};
    size_t uiRead = std::fread(szBuffer, 1, sizeof szBuffer - 1, pOut);
    std::fclose(pOut);
    char szExpected[512];
    // The indent is one space per level of the trie: b sits on level 1, ab on level 2, and abcd
    // and abce together on level 3, reached through their common letters abc.
    std::snprintf(szExpected, sizeof szExpected, "  ab\t\t%p\n   abcd\t\t%p\n   abce\t\t%p\n b\t\t%p\n",
                  static_cast<const void*>(pszAb), static_cast<const void*>(pszAbcd),
                  static_cast<const void*>(pszAbce), static_cast<const void*>(pszB));
    EXPECT_EQ(std::string(szBuffer, uiRead), szExpected);
}

}  // namespace
}  // namespace trelvo::test
