// The recognizer and its results: the walk's moves and their order, the
// re-entry guard, the result step with and without a word grammar, and the
// messages of the recognizer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "feature/feature.h"
#include "feature/pool.h"
#include "feature/symbol.h"
#include "grammar/grammar.h"
#include "parser/chart.h"
#include "parser/word.h"
#include "twolevel/mavik.h"
#include "twolevel/recognizer.h"
#include "twolevel_test_util.h"

namespace trelvo {
namespace {

using testing::FixtureFolder;
using testing::StreamCapture;

// Each test loads rules, a lexicon and perhaps a word grammar into the fixture's language through
// load(), then runs words through recognize(), which turns the linked results into strings that
// can be compared in one step. The strings keep the order of the list, so the expected lists also
// check the order in which the walk finds its paths. The walk statistics are read after a
// recognition where the results alone can't tell a path that was refused from one never found.
constexpr const char szFieldCodes_m[] =
    "FIELDCODE u U\nFIELDCODE l L\nFIELDCODE a A\nFIELDCODE g G\n";

// Every letter as itself; e, x and + may be deleted; a lexical NULL may be
// shown as e (an insertion).
constexpr const char szRules_m[] =
    "ALPHABET a b c e s t x +\nNULL 0\nANY @\nBOUNDARY #\n"
    "RULE \"pairs\" 1 13\n a b c e s t x + e x + 0 #\n a b c e s t x + 0 0 0 e #\n"
    "1: 1 1 1 1 1 1 1 1 1 1 1 1 1\nEND\n";

// Holds the language for one test. The helpers share it, so load() must run before recognize(),
// and a second load() in the same test replaces the rules, the lexicon and the grammar.
class MavikRecognizerTest : public ::testing::Test {
protected:
    // The rules go first because their load hands its comment character to the word grammar, which
    // the grammar file is read with. A failed ASSERT leaves only load(), not the test that called
    // it.
    void load(const std::string& main, const std::string& entries, const char* pszGrammar = nullptr,
              const char* pszRules = szRules_m) {
        // Drops the grammar of an earlier load(), so that a call without pszGrammar really runs
        // without one.
        freeGrammar(&language.sWordGrammar);
        ASSERT_EQ(testing::loadRulesText(language, pszRules).iStatus, 0);
        auto outcome = testing::loadLexiconText(language, std::string(szFieldCodes_m) + main, entries);
        ASSERT_EQ(outcome.iStatus, 0) << outcome.messages;
        if (pszGrammar) {
            std::string file = folder.write("word.grm", pszGrammar);
            StreamCapture err(stderr);
            ASSERT_EQ(loadGrammarFile(file.c_str(), &language.sWordGrammar), 1) << err.text();
        }
    }
    // Releases the grammar of the last load(), which no later load() will free.
    void TearDown() override { freeGrammar(&language.sWordGrammar); }

    // "lexical form|gloss|morphemes|parsed" per result, morphemes as form/sublexicon.
    std::vector<std::string> recognize(const char* pszWord, std::string* pMessages = nullptr) {
        StreamCapture err(stderr);
        MavikResult* pResults = recognizeMavikWord(pszWord, language);
        std::vector<std::string> found;
        for (const MavikResult* p = pResults; p; p = p->pNext) {
            std::string text = p->pszLexicalForm + "|" + p->pszGloss + "|";
            for (const MavikMorpheme* m = p->pMorphemes; m; m = m->pNext)
                text += m->pEntry->pszForm + "/" + m->pszLexicon + " ";
            text += p->pParses ? "|parsed" : "|-";
            found.push_back(text);
        }
        // The strings in found are copies, so the list can go before they are returned.
        freeMavikResults(pResults);
        if (pMessages) *pMessages = err.text();
        return found;
    }

    FixtureFolder folder;
    MavikLanguage language;
};

using Results = std::vector<std::string>;

// Roots reached through a glossless null morpheme in INITIAL, and suffixes.
constexpr const char szMain_m[] = "ALTERNATION Start R\nALTERNATION Suffix S\nINCLUDE entries\n";
constexpr const char szEntries_m[] =
    "\\u 0\n\\l INITIAL\n\\a Start\n\n"
    "\\u cat\n\\l R\n\\a Suffix\n\\g cat\n\n"
    "\\u caet\n\\l R\n\\a Suffix\n\\g cat2\n\n"
    "\\u ct\n\\l R\n\\a Suffix\n\\g cut\n\n"
    "\\u +s\n\\l S\n\\a #\n\\g PL\n\n"
    "\\u 0\n\\l S\n\\a #\n\\g SG\n";
// Takes exactly two terminals, named after their sublexicons. The glossless null morpheme of
// INITIAL must therefore be gone before the parse, or no root with a suffix would fit.
constexpr const char szRootSuffix_m[] = "Parameter Start symbol is Word.\nRule Word -> R S.\n";

// For "cats" the first path pairs c:c a:a e:0 t:t +:0 s:s, giving "caet+s", and the second is the
// same without the e. "tab" fails since no root starts with t, and "ca" since the t of each root
// is still unmatched when the input ends.
TEST_F(MavikRecognizerTest, DeletionsMatchesAndInsertionsInTheirOrder) {
    load(szMain_m, szEntries_m, szRootSuffix_m);
    struct Case {
        const char* pszWord;
        Results results;
    } aCases[] = {
        // The deletion of caet's e is tried before the match of cat's t.
        {"cats", {"caet+s|cat2PL|caet/R +s/S |parsed", "cat+s|catPL|cat/R +s/S |parsed"}},
        // A glossed null morpheme stays; its NULL leaves the lexical form.
        {"cat", {"caet|cat2SG|caet/R 0/S |parsed", "cat|catSG|cat/R 0/S |parsed"}},
        // The e of "cets" has no lexical counterpart.
        {"cets", {"ct+s|cutPL|ct/R +s/S |parsed"}},
        {"tab", {}},
        {"ca", {}},
    };
    for (const Case& c : aCases) {
        std::string messages;
        EXPECT_EQ(recognize(c.pszWord, &messages), c.results) << c.pszWord;
        EXPECT_EQ(messages, "") << c.pszWord;
    }
}

TEST_F(MavikRecognizerTest, WithoutAWordGrammarOnlyNullMorphemePathsAreResults) {
    load("ALTERNATION More N\nINCLUDE entries\n", "\\u 0\n\\l INITIAL\n\\a More\n\n\\u 0\n\\l N\n\\a #\n");
    EXPECT_EQ(recognize(""), (Results{"|||-"}));  // no morphemes, no parses
    load(szMain_m, szEntries_m);
    EXPECT_EQ(recognize("cats"), Results{});
    // The two paths are caet+s and cat+s; the count shows that the walk did reach them and that
    // the result step turned them down.
    EXPECT_EQ(getMavikWalkStatistics().ulPaths, 2u);  // found, then refused
}

// Both paths end in a suffix, so their terminals are R S and the rule Word -> R can't cover them.
// With bFailures set on the same grammar, the word still gives a result, whose parse has the
// category "?".
TEST_F(MavikRecognizerTest, TheWordGrammarFiltersAndFailuresGiveTheBush) {
    load(szMain_m, szEntries_m, "Parameter Start symbol is Word.\nRule Word -> R.\n");
    EXPECT_EQ(recognize("cats"), Results{});
    language.sWordGrammar.bFailures = true;
    StreamCapture err(stderr);
    MavikResult* pResults = recognizeMavikWord("cats", language);
    ASSERT_NE(pResults, nullptr);
    ASSERT_NE(pResults->pParses, nullptr);
    EXPECT_STREQ(pResults->pParses->pEdge->pszCategory, "?");
    freeMavikResults(pResults);
}

TEST_F(MavikRecognizerTest, TerminalsTakeTheTemplateNamedLikeTheirSublexicon) {
    load(szMain_m, szEntries_m, "Parameter Start symbol is Word.\nLet S be <num> = pl.\nRule Word -> R S.\n");
    // The mark and the collect with the same number bracket the terminals built in the loop, which
    // aren't freed one by one. Nothing may use their features after the collect.
    markTrelGarbage(1);
    struct Case {
        const char* pszLexicon;
        bool bTemplate;
    } aCases[] = {{"S", true}, {"R", false}};
    for (const Case& c : aCases) {
        TrelWord* pWord = buildMorphemeTerminal("+s", "PL", c.pszLexicon, {}, {}, language.sWordGrammar);
        ASSERT_NE(pWord->pCategories, nullptr);
        TrelFeature* pFeature = pWord->pCategories->pFeature;
        EXPECT_EQ(getLabelValue(pFeature, internSymbol("num")) != nullptr, c.bTemplate) << c.pszLexicon;
        TrelFeature* pCategory = derefFeature(getLabelValue(pFeature, internSymbol("cat")));
        ASSERT_NE(pCategory, nullptr);
        EXPECT_STREQ(pCategory->u.pszAtom, c.pszLexicon);
        EXPECT_STREQ(derefFeature(getLabelValue(pFeature, internSymbol("gloss")))->u.pszAtom, "PL");
    }
    collectTrelGarbage(1);
}

// Null morphemes use up no input, so without the guard the walk would circle through INITIAL
// forever. The grammar takes a single INITIAL and would refuse "again" plus "a" anyway; the
// counter is what shows that the cut took place.
TEST_F(MavikRecognizerTest, NullMorphemeCyclesAreCut) {
    // INITIAL's null morphemes lead back to INITIAL directly and through N.
    load("ALTERNATION Loop INITIAL\nALTERNATION ToN N\nINCLUDE entries\n",
         "\\u 0\n\\l INITIAL\n\\a Loop\n\\g again\n\n"
         "\\u 0\n\\l INITIAL\n\\a ToN\n\\g n\n\n"
         "\\u 0\n\\l N\n\\a Loop\n\\g back\n\n"
         "\\u a\n\\l INITIAL\n\\a #\n\\g a\n",
         "Parameter Start symbol is Word.\nRule Word -> INITIAL.\n");
    EXPECT_EQ(recognize("a"), (Results{"a|a|a/INITIAL |parsed"}));
    EXPECT_GT(getMavikWalkStatistics().ulReentriesCut, 0u);
}

// The first 19999 letters take the entry that leads back to INITIAL and the last takes the one
// that ends the word, which makes one path. INITIAL is entered anew after each letter, so the
// re-entry guard must not cut when input was used up in between. Without a grammar the path is no
// result.
TEST_F(MavikRecognizerTest, AWordOfAnyLengthWalksWithoutRecursion) {
    load("ALTERNATION More INITIAL\nINCLUDE entries\n",
         "\\u a\n\\l INITIAL\n\\a More\n\\g a\n\n\\u a\n\\l INITIAL\n\\a #\n\\g a\n");
    std::string word(20000, 'a');
    EXPECT_EQ(recognize(word.c_str()), Results{});
    EXPECT_EQ(getMavikWalkStatistics().ulPaths, 1u);
}

TEST_F(MavikRecognizerTest, Messages) {
    load("ALTERNATION Empty E\nINCLUDE entries\n", "\\u a\n\\l INITIAL\n\\a Empty\n\\g a\n");
    FILE* pLog = std::tmpfile();
    language.pLogFile = pLog;
    std::string messages;
    // The a alone would lead into the empty sublexicon E, yet no message 803 appears: a character
    // outside the alphabet stops the word before the walk.
    EXPECT_EQ(recognize("abz", &messages), Results{});
    EXPECT_EQ(messages, "\nERROR 800:\n    Form [ abz ] contains character not in alphabet: z\n\n");
    EXPECT_EQ(testing::readWholeFile(pLog),
              messages + "Form [ abz ] contains character not in alphabet: z\n");  // again, without its header
    // Detached before the file is closed, as the recognitions below would otherwise still have it
    // as their log.
    language.pLogFile = nullptr;
    std::fclose(pLog);
    // Shown each time a path enters the empty sublexicon, unless quiet.
    recognize("a", &messages);
    EXPECT_EQ(messages, "\nERROR 803:\n    Lexicon section E is empty\n\n");
    language.bQuiet = true;
    recognize("a", &messages);
    EXPECT_EQ(messages, "");
    language.bQuiet = false;
    // A rule without a column for a feasible pair stops the move.
    load("INCLUDE entries\n", "\\u b\n\\l INITIAL\n\\a #\n\\g b\n", nullptr,
         "ALPHABET a b\nNULL 0\nBOUNDARY #\nRULE \"all\" 1 2\n a b\n a b\n1: 1 1\n"
         "RULE \"only a\" 1 1\n a\n a\n1: 1\nEND\n");
    // The pair b:b is feasible through the first rule, but the second has a column for a:a only.
    // Rules are numbered from 1 in the message.
    recognize("b", &messages);
    EXPECT_EQ(messages, "\nERROR 801:\n    RULE 2 is invalid - input b:b is not specified by any column\n\n");
}

}  // namespace
}  // namespace trelvo
