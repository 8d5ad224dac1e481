// Word readings built from lexicon entries (templates, path equations,
// lexical rules, alternatives) and the sentence reader's word lookup.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

#include "feature/display.h"
#include "feature/feature.h"
#include "feature/pool.h"
#include "grammar/grammar.h"
#include "lexicon/lexicon.h"
#include "lexicon/sentence.h"
#include "parser/word.h"
#include "support/settings.h"
#include "lexicon_test_util.h"

namespace trelvo {
namespace {

using testing::ScratchFile;
using testing::textWrittenBy;

// The three rules accept a lone N, a lone V, or an N followed by a V, so a V before an N cannot
// parse whatever its features are. The templates N and V carry the names of categories, and
// entries get "per:3" or "vform:fin" from them without naming them after \f. Num holds two values,
// so an entry that names it gets two alternatives.
constexpr const char szGrammar_m[] =
    "Parameter Start symbol is S.\n"
    "Let sg be <num> = sg.\n"
    "Let Num be <num> = {sg pl}.\n"
    "Let V be <vform> = !fin.\n"
    "Let N be <per> = 3.\n"
    "Define Participle as <out vform> = part.\n"
    "Define Nominal as <out cat> = N <out num> = <in num>.\n"
    "Rule S -> N.\n"
    "Rule S -> V.\n"
    "Rule S -> N V.\n";

// The number and order of these records matter. "run" is an N before it is a V, and "twice"
// repeats one record on purpose. "New York" and "York" are both present so that SentenceTest can
// tell whether the longer form wins. A further record for one of these forms would add a reading
// and change the expected lists.
constexpr const char szLexicon_m[] =
    "\\w run\n\\c N\n\\f sg\n\n"
    "\\w run\n\\c V\n\n"
    "\\w twice\n\\c N\n\\f sg\n\n"
    "\\w twice\n\\c N\n\\f sg\n\n"
    "\\w sheep\n\\c N\n\\f Num\n\n"
    "\\w walking\n\\c V\n\\f Participle Nominal Num\n\n"
    "\\w same\n\\c N\n\\f Num Num sg\n\n"
    "\\w eq\n\\c N\n\\f <a b> = c <d> = <a>\n\n"
    "\\w clash\n\\c N\n\\f sg <num> = pl\n\n"
    "\\w glossy\n\\c N\n\\g shiny\n\n"
    "\\w bad\n\\c N\n\\f <a\n\n"
    "\\w New York\n\\c N\n\n"
    "\\w York\n\\c N\n\\f sg\n\n"
    "\\w sleeps\n\\c V\n";

// Loads grammar and lexicon from scratch files and turns entries into printed readings, so that a
// test can compare plain strings instead of feature structures.
struct ReadingsTest : ::testing::Test {
    TrelSettings settings;
    void SetUp() override {
        settings.bQuiet = true;
        settings.bShowWarnings = false;
        // The flat display puts a whole structure on one line, which lets an expected reading be a
        // single string.
        settings.uFeatureDisplay = TREL_FEAT_DISPLAY_ON | TREL_FEAT_DISPLAY_FLAT;
        ScratchFile g(szGrammar_m);
        ASSERT_EQ(1, loadGrammarFile(g.name.c_str(), &settings));
        ScratchFile l(szLexicon_m);
        ASSERT_EQ(1, loadLexiconFile(l.name.c_str(), settings));
        // The generation is opened after both loads, so what the test body builds belongs to it
        // and the grammar and lexicon do not. TearDown closes it with the matching
        // collectTrelGarbage(1).
        markTrelGarbage(1);
    }
    // The readings built by the test are collected first, while the lexicon and grammar they came
    // from still exist.
    void TearDown() override {
        collectTrelGarbage(1);
        eraseLexicon(settings);
        freeGrammar(&settings);
    }

    // "number category features" of every reading of the word.
    std::vector<std::string> readings(const char* pszForm) {
        TrelWord word;
        word.pszText = pszForm;
        // The chain can also hold other forms that share the first letters, hence the comparison
        // with the exact form. Entries are handed over in chain order, and the same TrelWord
        // collects the readings of them all, so the numbering runs on from one homograph to the
        // next.
        for (LexiconEntry* p = findLexiconEntries(settings.pLexicon, pszForm); p; p = p->pNext)
            if (std::strcmp(p->pszForm, pszForm) == 0) buildEntryFeatures(*p, &word, settings, nullptr);
        std::vector<std::string> out;
        // uiNumber numbers the entry, not the reading: the two alternatives of "sheep" both print
        // as 1, while the two records of "run" print as 1 and 2.
        for (TrelWordCategory* r = word.pCategories; r; r = r->pNext) {
            out.push_back(std::to_string(r->uiNumber) + " " + r->pszCategory + " " +
                          textWrittenBy([&](FILE* f) { printFeatureFlat(r->pFeature, f, 1, settings); }));
        }
        return out;
    }
};

// "walking" shows how the counts come about. Num gives two finite V readings, pl and sg.
// Participle keeps neither num nor vform from its input, so both lead to the same V reading with
// vform part, kept once. Nominal then turns those three into N readings with num pl, num sg and no
// num, which makes 2 + 1 + 3 = 6. The N results lack "per:3" because the template N was not
// applied to them.
TEST_F(ReadingsTest, ReadingsOfEntries) {
    struct Case {
        const char* pszForm;
        std::vector<std::string> expected;
    } cases[] = {
        // homographs: one reading per entry, numbered in order
        {"run", {"1 N [ cat:N lex:run num:sg per:3 ] ", "2 V [ cat:V lex:run vform:fin ] "}},
        // two identical records: two readings
        {"twice", {"1 N [ cat:N lex:twice num:sg per:3 ] ", "2 N [ cat:N lex:twice num:sg per:3 ] "}},
        // a template with two alternatives: two readings with one number (in
        // the order the cross product of alternatives leaves them)
        {"sheep", {"1 N [ cat:N lex:sheep num:pl per:3 ] ", "1 N [ cat:N lex:sheep num:sg per:3 ] "}},
        // lexical rules add alternatives; Nominal also sees Participle's
        // result and changes the category; equal readings are dropped
        {"walking",
         {"1 V [ cat:V lex:walking num:pl vform:fin ] ", "1 V [ cat:V lex:walking num:sg vform:fin ] ",
          "1 V [ cat:V lex:walking vform:part ] ", "1 N [ cat:N lex:walking num:pl ] ",
          "1 N [ cat:N lex:walking num:sg ] ", "1 N [ cat:N lex:walking ] "}},
        // repeated template names apply once; sg then narrows the alternatives
        {"same", {"1 N [ cat:N lex:same num:sg per:3 ] "}},
        // path equations, one of them a coreference
        {"eq", {"1 N [ cat:N a:$1[ b:c ] d:$1 lex:eq per:3 ] "}},
        // an equation that clashes is left out (warning 511)
        {"clash", {"1 N [ cat:N lex:clash num:sg per:3 ] "}},
        {"glossy", {"1 N [ cat:N gloss:shiny lex:glossy per:3 ] "}},
        // a malformed equation is ignored (warning 541)
        {"bad", {"1 N [ cat:N lex:bad per:3 ] "}},
    };
    // The vectors are compared element by element, so a change in the order of readings fails here
    // as well as a change in their content.
    for (const Case& c : cases) EXPECT_EQ(c.expected, readings(c.pszForm)) << c.pszForm;
}

// Uses the same grammar and lexicon but parses whole sentences, and so needs the garbage
// generation in a different state.
struct SentenceTest : ReadingsTest {
    void SetUp() override {
        ReadingsTest::SetUp();
        // Closes the generation that the base SetUp opened, because parseSentenceLine opens and
        // closes one of its own.
        collectTrelGarbage(1);
    }
    // The base TearDown is not called: its collectTrelGarbage(1) has already been done in SetUp
    // and would have no open generation to match.
    void TearDown() override {
        eraseLexicon(settings);
        freeGrammar(&settings);
    }
    // Parses into a scratch output file; returns the count and the text.
    std::pair<int, std::string> parse(const char* pszText) {
        // The count is set inside the callback while the text is being captured, so it may be read
        // only after textWrittenBy has returned.
        int n = 0;
        std::string s = textWrittenBy([&](FILE* f) { n = parseSentenceLine(pszText, f, nullptr, settings); });
        return {n, s};
    }
};

// The cases fix how words are found: "New York" is taken as one two-word form, blanks and tabs
// around words do not count, and a comma stays part of its word, so "York," is unknown. Both
// unknown words of "Boston dances" are reported, not just the first. "sheep" parses twice because
// its num is sg or pl, and node numbers appear in that case although a single parse is printed
// without them.
TEST_F(SentenceTest, WordsAndOutcomes) {
    settings.eTreeDisplay = TREL_TREE_FLAT;
    settings.uFeatureDisplay = 0;
    settings.bGloss = false;
    struct Case {
        const char* pszText;
        int iParses;
        const char* pszOutput;
    } cases[] = {
        {"New York sleeps", 1, "\n1:\n(S (N  New York)(V  sleeps))\n1 parse found\n\n"},
        {"York sleeps", 1, "\n1:\n(S (N  York)(V  sleeps))\n1 parse found\n\n"},
        {"  York\t sleeps  ", 1, "\n1:\n(S (N  York)(V  sleeps))\n1 parse found\n\n"},
        {"York, sleeps", 0, "    \"York,\" is not in the lexicon\n"},
        {"Boston dances", 0, "    \"Boston\" is not in the lexicon\n    \"dances\" is not in the lexicon\n"},
        {"sleeps York", 0, "**** Cannot parse this sentence ****\n"},
        {"", 0, ""},
        {"sheep", 2, "\n1:\n(S_1 (N_2  sheep))\n\n2:\n(S_3 (N_4  sheep))\n2 parses found\n\n"},
    };
    for (const Case& c : cases) {
        auto [n, text] = parse(c.pszText);
        EXPECT_EQ(c.iParses, n) << c.pszText;
        EXPECT_EQ(c.pszOutput, text) << c.pszText;
    }
    EXPECT_EQ(settings.pGrammar->iGeneration, getTrelGarbageGeneration());  // the sentence generation is closed
}

// "sleeps York" has no rule for its word order, so giving up feature agreement cannot rescue it.
// That makes it fit to drive the retries, which switch settings off for a while and must put them
// back.
TEST_F(SentenceTest, FailureRetriesRestoreTheSwitches) {
    settings.eTreeDisplay = TREL_TREE_OFF;
    settings.uFeatureDisplay = 0;
    settings.bFailures = true;
    for (bool bFilter : {true, false}) {
        settings.bTopDownFilter = bFilter;
        auto [n, text] = parse("sleeps York");
        EXPECT_EQ(0, n);
        // Finding the text at position 0 means the output begins with it; what later retries print
        // is left open.
        EXPECT_EQ(0u, text.find("**** Cannot parse this sentence ****\n"
                                "**** Turning off unification ****\n"))
            << text;
        EXPECT_TRUE(settings.bFailures);
        EXPECT_TRUE(settings.bUnification);
        EXPECT_EQ(bFilter, settings.bTopDownFilter);
    }
    // With unification already off, that step is skipped and the retries begin with top-down
    // filtering. The loop above ended with bTopDownFilter false, so the filtering notice is
    // expected even when the filter was off beforehand.
    settings.bUnification = false;
    auto [n, text] = parse("sleeps York");
    EXPECT_EQ(0, n);
    EXPECT_EQ(0u, text.find("**** Cannot parse this sentence ****\n"
                            "**** Turning off top-down filtering ****\n"
                            "**** Building the largest parse \"bush\" ****\n"))
        << text;
    // Restoring means the value found on entry, so this switch has to stay false and not go back
    // to true.
    EXPECT_FALSE(settings.bUnification);
    EXPECT_TRUE(settings.bFailures);
}

// The six counts cover the kinds of mark: 0 prints "*", 1 prints ".", 2 to 9 print their digit,
// and 10 or more prints ">".
TEST(ProgressMarks, MarksAndBreaks) {
    unsigned long n = 0;
    int aiParses[] = {0, 1, 2, 9, 10, 25};
    std::string s = textWrittenBy([&](FILE* f) {
        // The running count goes in and comes back increased by one, and the breaks depend on it:
        // two blanks after ten marks, a new line after fifty.
        for (int i = 0; i < 100; ++i) n = showProgress(aiParses[i % 6], n, f);
    });
    EXPECT_EQ(100u, n);
    // Fifty marks of the repeating six in five groups. The line ends without a number, which is
    // printed at 100.
    std::string row = "*.29>>*.29  >>*.29>>*.  29>>*.29>>  *.29>>*.29  >>*.29>>*.\n";
    EXPECT_EQ(0u, s.find(row)) << s;
    EXPECT_EQ(s.size() - 6, s.rfind("  100\n"));
}

// The percentage is cut, not rounded: 2 of 3 is 66.66..., shown as 66.6. With no sentences it is
// 0.0. Rows for parse counts that did not occur are left out, and 10 and 12 fall into the same
// last row.
TEST(FileStatistics, TruncatedPercentage) {
    struct Case {
        std::vector<int> parses;
        const char* pszExpected;
    } cases[] = {
        {{}, "\nFile parsing statistics: 0 sentences read\n0 of 0 (0.0 %) parsed at least once\n"},
        {{0, 1, 12},
         "\nFile parsing statistics: 3 sentences read\n"
         "           1 sentences with 0 parses\n"
         "           1 sentences with 1 parses\n"
         "           1 sentences with 10 or more parses\n"
         "2 of 3 (66.6 %) parsed at least once\n"},
        {{2, 2, 10, 0, 0, 0},
         "\nFile parsing statistics: 6 sentences read\n"
         "           3 sentences with 0 parses\n"
         "           2 sentences with 2 parses\n"
         "           1 sentences with 10 or more parses\n"
         "3 of 6 (50.0 %) parsed at least once\n"},
    };
    for (const Case& c : cases) {
        FileParseStatistics stats;
        // countSentence gets a scratch file of its own, so that its output stays out of the
        // statistics text compared below.
        FILE* pMarks = std::tmpfile();
        for (int i : c.parses) countSentence(stats, i, false, pMarks);
        std::fclose(pMarks);
        EXPECT_EQ(c.pszExpected, textWrittenBy([&](FILE* f) { showFileStatistics(stats, f); }));
    }
}

}  // namespace
}  // namespace trelvo

namespace trelvo {
namespace {

using testing::textWrittenBy;

// Entries that carry a whole structure (the two-level bridge's kind).
TEST(StructureEntries, ListedSavedAndRead) {
    TrelSettings settings;
    settings.bQuiet = true;
    markTrelGarbage(1);
    // The head is a structure inside the word's structure, so its features have to be written as
    // two-step paths such as <head num>.
    TrelFeature* pHead = newEmptyFeature();
    addComplexEntry(pHead, newComplexEntry("num", newAtomFeature("sg")));
    addComplexEntry(pHead, newComplexEntry("per", newAtomFeature("3")));
    TrelFeature* pWord = newEmptyFeature();
    addComplexEntry(pWord, newComplexEntry("cat", newAtomFeature("V")));
    addComplexEntry(pWord, newComplexEntry("lex", newAtomFeature("walks")));
    addComplexEntry(pWord, newComplexEntry("gloss", newAtomFeature("goes")));
    addComplexEntry(pWord, newComplexEntry("head", pHead));
    ASSERT_NE(nullptr, addLexiconEntry("walks", nullptr, nullptr, nullptr, pWord, settings));
    // only a form and a structure: always appended
    ASSERT_NE(nullptr, addLexiconEntry("walks", nullptr, nullptr, nullptr, pWord, settings));
    TrelFeature* pBare = newEmptyFeature();
    addComplexEntry(pBare, newComplexEntry("cat", newAtomFeature("N")));
    // Here the structure supplies just the category and the feature name comes as text; the saved
    // record has to combine the two.
    ASSERT_NE(nullptr, addLexiconEntry("x", nullptr, nullptr, "3sg", pBare, settings));
    collectTrelGarbage(1);  // the store keeps its own copies

    // cat and gloss of the structure become the \c and \g fields, and what is nested becomes path
    // equations. lex is not written, since it repeats the form. The entry for "x" has no gloss and
    // so no \g line.
    EXPECT_EQ("\\w walks\n\\c V\n\\g goes\n\\f <head num> = sg\n   <head per> = 3\n\n"
              "\\w walks\n\\c V\n\\g goes\n\\f <head num> = sg\n   <head per> = 3\n\n"
              "\\w x\n\\c N\n\\f 3sg\n\n",
              textWrittenBy([&](FILE* f) { saveLexicon(f, settings); }));

    std::string listing = textWrittenBy([&](FILE* f) { writeLexiconListing(f, settings); });
    // The "..." stands after the items of an entry that holds a structure.
    EXPECT_NE(std::string::npos, listing.find("    walks  'goes'  V ; ...")) << listing;
    EXPECT_NE(std::string::npos, listing.find("    x  ''  N ;  3sg ...")) << listing;

    // readings from a structure entry: category from the structure
    markTrelGarbage(1);
    // Both entries add to this one word. They are equal, yet the second reading gets number 2, as
    // two identical file records would. No comparison of forms is needed, because "x" lies under
    // another first letter.
    TrelWord word;
    for (LexiconEntry* p = findLexiconEntries(settings.pLexicon, "walks"); p; p = p->pNext)
        buildEntryFeatures(*p, &word, settings, nullptr);
    ASSERT_NE(nullptr, word.pCategories);
    EXPECT_STREQ("V", word.pCategories->pszCategory);
    ASSERT_NE(nullptr, word.pCategories->pNext);
    EXPECT_EQ(2u, word.pCategories->pNext->uiNumber);
    collectTrelGarbage(1);
    eraseLexicon(settings);
}

}  // namespace
}  // namespace trelvo
