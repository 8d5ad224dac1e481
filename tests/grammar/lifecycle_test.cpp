// Installation and release: a failed load leaves nothing behind, grammars
// live in their own generations, and the token trace of the highest
// debugging level.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <thread>

#include "feature/pool.h"
#include "grammar/grammar.h"
#include "grammar_test_util.h"

namespace trelvo {
namespace {

using testing::LoadedGrammar;
using testing::TempFile;

// These tests load small grammars and check what a load and a release do to process-wide state:
// the feature node count, the garbage generation, the number of loaded grammars, and the text sent
// to the standard streams. Text goes through a temporary file or a pipe into loadGrammarFile,
// which fills a TrelSettings, and freeGrammar empties it again. The expected counts and generation
// numbers are absolute, so each test has to release what it loaded before the next one runs.
TEST(GrammarLifecycle, FailedLoadReturnsEveryNode) {
    long lBefore = getTrelPoolCount(TREL_POOL_FEATURE);
    int iGeneration = getTrelGarbageGeneration();
    {
        // The template and the first rule are sound, so nodes already exist when X -> X makes the
        // load fail.
        LoadedGrammar g("Let A be [a: b].\nRule S -> NP VP <NP a> = b.\nRule X -> X.");
        EXPECT_EQ(g.iResult, 0);
        EXPECT_EQ(g.settings.pGrammar, nullptr);
        EXPECT_EQ(g.settings.pszGrammarFile, nullptr);
        EXPECT_EQ(uiGrammarsLoaded_g, 0u);
    }
    // Compared after the inner scope, when g is gone, so nodes it still held would show up in the
    // count.
    EXPECT_EQ(getTrelGarbageGeneration(), iGeneration);
    EXPECT_EQ(getTrelPoolCount(TREL_POOL_FEATURE), lBefore);
}

TEST(GrammarLifecycle, GrammarsFreedOutOfOrderKeepTheirOwnGenerations) {
    TempFile a("Rule S -> NP VP.");
    TempFile b("Rule W -> Root Suffix.");
    TrelSettings sentence, word, again;
    sentence.bQuiet = word.bQuiet = again.bQuiet = true;
    ASSERT_EQ(loadGrammarFile(a.sPath.c_str(), &sentence), 1);
    ASSERT_EQ(loadGrammarFile(b.sPath.c_str(), &word), 1);
    // With no other grammar loaded the first one gets generation 4, and the next gets 5 while 4 is
    // still in use.
    EXPECT_EQ(sentence.pGrammar->iGeneration, 4);
    EXPECT_EQ(word.pGrammar->iGeneration, 5);
    EXPECT_EQ(uiGrammarsLoaded_g, 2u);
    EXPECT_STREQ(sentence.pszGrammarFile, a.sPath.c_str());
    // Replacing the sentence grammar must not take the word grammar's number.
    freeGrammar(&sentence);
    // Word still holds generation 5 here. If this load were given 5 too, releasing word would take
    // this grammar's nodes with it.
    ASSERT_EQ(loadGrammarFile(a.sPath.c_str(), &again), 1);
    EXPECT_NE(again.pGrammar->iGeneration, word.pGrammar->iGeneration);
    freeGrammar(&word);
    // The sentence grammar survives the word grammar's release.
    ASSERT_NE(again.pGrammar, nullptr);
    EXPECT_STREQ(again.pGrammar->pRules->pRule->apszCategories[0], "S");
    EXPECT_STREQ(again.pGrammar->pszStartSymbol, "S");
    freeGrammar(&again);
    EXPECT_EQ(uiGrammarsLoaded_g, 0u);
    // The generation returns to 0 once the last grammar is released, which lets later tests expect
    // 4 again.
    EXPECT_EQ(getTrelGarbageGeneration(), 0);
}

// A grammar read from a pipe cannot be rewound: the look at its first
// token must not lose that token.
TEST(GrammarLifecycle, GrammarFromAPipe) {
    // A writable array, because mkdtemp puts the chosen name over the X characters.
    char szDir[] = "/tmp/trelvo-pipe-XXXXXX";
    ASSERT_NE(mkdtemp(szDir), nullptr);
    std::string sPipe = std::string(szDir) + "/g.grm";
    ASSERT_EQ(mkfifo(sPipe.c_str(), 0600), 0);
    struct Case {
        const char* pszText;
        int iResult;
        unsigned uiRules;
    };
    const Case aCases[] = {
        {"Rule S -> NP VP.\nRule NP -> N.\n", 1, 2},
        {"Let A be <a> = b.\nRule S -> NP.\n", 1, 1},
        {"  ; nothing but a comment\n", 0, 0},
    };
    for (const Case& c : aCases) {
        // Opening a pipe blocks until the other end is opened too, so the writer needs its own
        // thread while loadGrammarFile opens the reading end. The lambda holds c and sPipe by
        // reference, and the join below comes before either goes away.
        std::thread writer([&] {
            FILE* p = std::fopen(sPipe.c_str(), "w");
            if (p == nullptr) return;
            std::fputs(c.pszText, p);
            std::fclose(p);
        });
        TrelSettings settings;
        FILE* pLog = std::tmpfile();
        settings.bQuiet = true;
        settings.pLogFile = pLog;
        int iResult = loadGrammarFile(sPipe.c_str(), &settings);
        writer.join();
        std::string sMessages = testing::readWholeFile(pLog);
        std::fclose(pLog);
        // The log is closed, and settings is still passed to freeGrammar below, so the dangling
        // pointer is cleared first.
        settings.pLogFile = nullptr;
        EXPECT_EQ(iResult, c.iResult) << c.pszText << sMessages;
        unsigned uiRules = 0;
        // A failed load leaves pGrammar null, which counts as zero rules. A Let statement adds no
        // rule, so the second case counts one.
        for (const TrelRuleList* p = settings.pGrammar ? settings.pGrammar->pRules : nullptr; p; p = p->pNext)
            ++uiRules;
        EXPECT_EQ(uiRules, c.uiRules) << c.pszText;
        if (c.iResult == 0) EXPECT_NE(sMessages.find("ERROR 501"), std::string::npos) << sMessages;
        else EXPECT_EQ(sMessages, "") << c.pszText;
        freeGrammar(&settings);
    }
    // The pipe has to go first, because rmdir removes only an empty directory.
    std::remove(sPipe.c_str());
    rmdir(szDir);
}

TEST(GrammarLifecycle, TokenTraceAtLevelEight) {
    TempFile file("Rule S -> NP.");
    TrelSettings settings;
    settings.bQuiet = true;
    settings.iDebugLevel = 8;
    testing::StreamCapture trace(stderr);
    testing::StreamCapture dumps(stdout);  // the level's dumps are not looked at
    int iResult = loadGrammarFile(file.sPath.c_str(), &settings);
    // Both streams are restored before the first check, so that a failure report reaches the real
    // output and not the capture.
    dumps.restore();
    trace.restore();
    EXPECT_EQ(iResult, 1);
    std::string sTrace = trace.text();
    // The whole text is compared, so the end of the file must not add a line after the period's.
    EXPECT_EQ(sTrace,
              "DEBUG readToken() => KEYWORD_TOKEN\t\"Rule\"\n"
              "DEBUG readToken() => SYMBOL_TOKEN\t\"S\"\n"
              "DEBUG readToken() => BECOMES_TOKEN (aka CONDITIONAL_TOKEN)\t\"->\"\n"
              "DEBUG readToken() => SYMBOL_TOKEN\t\"NP\"\n"
              "DEBUG readToken() => '.'\t\t\".\"\n");
    freeGrammar(&settings);
}

}  // namespace
}  // namespace trelvo

namespace trelvo {
namespace {

// Runs a load at the given level with the standard output captured.
std::string stdoutOfLoad(const std::string& sGrammar, int iLevel) {
    // The result of the load is not checked here; callers judge the output alone.
    TempFile file(sGrammar);
    TrelSettings settings;
    settings.bQuiet = true;
    settings.iDebugLevel = static_cast<std::int16_t>(iLevel);
    testing::StreamCapture capture(stdout);
    loadGrammarFile(file.sPath.c_str(), &settings);
    // Restored before the release, so the text covers the load and nothing printed by freeGrammar.
    capture.restore();
    freeGrammar(&settings);
    return capture.text();
}

TEST(GrammarLifecycle, FormulaTraceAtLevelFive) {
    std::string s = stdoutOfLoad("Rule NP -> (Det) N.", 5);
    // Compiling wraps the contents of the parentheses in a brace group of their own: ( Det )
    // becomes ( { Det } ).
    EXPECT_NE(s.find("debug (before compile):\n  {  (  Det  )  N  }\n"
                     "debug (after compile):\n  {  (  {  Det  }  )  N  }\n"),
              std::string::npos)
        << s;
    // The optional Det gives two expansions, and the one without it is printed first.
    EXPECT_NE(s.find("\n  N/NP\n  Det/NP  N/NP\n"), std::string::npos) << s;
    EXPECT_NE(s.find("NP -> N Feature structure\n"), std::string::npos) << s;
    // Level 4 dumps the rules but not the formulas.
    std::string s4 = stdoutOfLoad("Rule NP -> (Det) N.", 4);
    EXPECT_EQ(s4.find("debug (before compile)"), std::string::npos);
    EXPECT_NE(s4.find("\nRule list:\n"), std::string::npos);
    EXPECT_NE(s4.find("\nLC hash table:\n"), std::string::npos);
    // One level below the rule dumps, a quiet load prints nothing to the standard output.
    EXPECT_TRUE(stdoutOfLoad("Rule NP -> (Det) N.", 3).empty());
}

}  // namespace
}  // namespace trelvo
