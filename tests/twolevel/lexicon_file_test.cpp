// The lexicon file: declarations, entry records coded into the alphabet,
// homographs at one trie node, and the checks that decide whether it loads.
#include <gtest/gtest.h>

#include <string>

#include "twolevel/mavik.h"
#include "twolevel_test_util.h"

namespace trelvo {
namespace {

using testing::loadLexiconText;
using testing::loadRulesText;

constexpr const char szFieldCodes_m[] =
    "FIELDCODE u U\nFIELDCODE l L\nFIELDCODE a A\nFIELDCODE g G\nFIELDCODE f F\n";

// Each test starts with the small rules loaded and no lexicon. The rules come first because forms
// are coded into their alphabet. Several loads in one test go into the same language, each
// replacing the lexicon before it.
class MavikLexiconTest : public ::testing::Test {
protected:
    // A failed ASSERT in SetUp keeps the test body from running, so no test works on a language
    // without rules.
    void SetUp() override { ASSERT_EQ(loadRulesText(language, testing::szSmallRules_g).iStatus, 0); }

    // The entries stored under a form's code string in a sublexicon.
    std::vector<const MavikEntry*> entriesAt(const char* pszLexicon, const char* pszForm) {
        // An empty result can mean an unknown sublexicon, a form outside the alphabet, a
        // sublexicon without entries or a path that breaks off in the trie.
        std::vector<const MavikEntry*> found;
        int iLexicon = findSublexicon(language, pszLexicon);
        if (iLexicon < 0) return found;
        std::string codes;
        if (!formToCodes(language, pszForm, codes)) return found;
        const MavikSublexicon& sublexicon = language.pLexicons[static_cast<std::size_t>(iLexicon)];
        if (!sublexicon.hasEntries()) return found;
        // The walk starts at the root, node 0, and follows one child per code. The root is
        // nobody's child, so 0 can also mean "no such child". The cast keeps codes above 127 from
        // turning negative where char is signed.
        std::uint32_t uiNode = 0;
        for (char c : codes)
            if ((uiNode = sublexicon.child(uiNode, static_cast<unsigned char>(c))) == 0) return found;
        // The entries at one node are homographs, returned in list order. The pointers lead into
        // the language, so they must not be used after another load.
        for (const MavikEntry* p = sublexicon.aNodes[uiNode].pEntries; p; p = p->pNext) found.push_back(p);
        return found;
    }

    MavikLanguage language;
};

TEST_F(MavikLexiconTest, EntriesKeepTheirFieldsAndHomographsTheirOrder) {
    // The four records cover two homographs that differ in continuation, gloss and features, a
    // suffix with an empty gloss field, and a null form with no gloss field at all.
    auto outcome = loadLexiconText(language,
        std::string(szFieldCodes_m) + "ALTERNATION Suffixes PLURAL\nFEATURES pl sg\nINCLUDE entries\nEND\n",
        "\\u chy\n\\l INITIAL\n\\a Suffixes\n\\g first\n\\f sg sg\n\n"
        "\\u chy\n\\l INITIAL\n\\a #\n\\g second\n  line\n\\f pl\n\n"
        "\\u +s\n\\l PLURAL\n\\a #\n\\g\n\n"
        "\\u 0\n\\l PLURAL\n\\a #\n");
    ASSERT_EQ(outcome.iStatus, 0) << outcome.messages;
    EXPECT_EQ(outcome.messages, "");
    // Homographs count one by one: two for chy, one for +s and one for 0 make 4.
    EXPECT_NE(outcome.output.find(" 4 entries\n"), std::string::npos) << outcome.output;
    auto homographs = entriesAt("INITIAL", "chy");
    ASSERT_EQ(homographs.size(), 2u);
    EXPECT_EQ(homographs[0]->pszGloss, "first");
    // The record continues with Suffixes, the only alternation declared, which has number 0; the #
    // of the second record is stored as BOUNDARY_CONTINUATION instead.
    EXPECT_EQ(homographs[0]->uiContinuation, 0u);
    // sg is the second name in FEATURES and is stored as 2. The field names it twice, yet it is
    // kept once.
    EXPECT_EQ(homographs[0]->puiFeatures, (std::vector<std::uint32_t>{2}));
    // The continuation line's own two blanks are kept as well, which makes three between the
    // words.
    EXPECT_EQ(homographs[1]->pszGloss, "second   line");  // the newline became a blank
    EXPECT_EQ(homographs[1]->uiContinuation, BOUNDARY_CONTINUATION);
    auto plural = entriesAt("PLURAL", "+s");
    ASSERT_EQ(plural.size(), 1u);
    EXPECT_EQ(plural[0]->pszGloss, "+s");  // an empty gloss takes the form
    auto null = entriesAt("PLURAL", "0");
    ASSERT_EQ(null.size(), 1u);
    EXPECT_EQ(null[0]->pszGloss, "");      // the null form needs no gloss
    ASSERT_NE(language.pInitialLexicon, nullptr);
    EXPECT_EQ(language.pInitialLexicon->pszName, "INITIAL");
}

TEST_F(MavikLexiconTest, RecordsThatAreDroppedOrWarned) {
    // The rows separate two outcomes. An unknown continuation, a character outside the alphabet or
    // a missing sublexicon drops the record; a missing gloss or an unknown feature is only
    // reported and the entry is stored. The load returns 0 in all five.
    struct Case {
        const char* pszRecord;
        const char* pszMessage;
        bool bStored;
    } aCases[] = {
        {"\\u chy\n\\l INITIAL\n\\a Nowhere\n\\g x\n", "WARNING 309 in", false},
        {"\\u chz\n\\l INITIAL\n\\a #\n\\g x\n", "Form contains character not in alphabet: z (chz)", false},
        {"\\u chy\n\\a #\n\\g x\n", "WARNING 306", false},
        {"\\u chy\n\\l INITIAL\n\\a #\n", "Expected gloss element for chy", true},
        {"\\u chy\n\\l INITIAL\n\\a #\n\\g x\n\\f du\n", "Feature name du not found", true},
    };
    for (const Case& c : aCases) {
        auto outcome = loadLexiconText(language,
            std::string(szFieldCodes_m) + "ALTERNATION Start INITIAL\nFEATURES pl\nINCLUDE entries\nEND\n",
            c.pszRecord);
        EXPECT_EQ(outcome.iStatus, 0) << c.pszRecord;
        EXPECT_NE(outcome.messages.find(c.pszMessage), std::string::npos) << outcome.messages;
        // The count of 1 also shows that a load starts afresh: had the entry of the row before
        // survived, the last row would find 2.
        EXPECT_EQ(entriesAt("INITIAL", "chy").size(), c.bStored ? 1u : 0u) << c.pszRecord;
    }
}

TEST_F(MavikLexiconTest, MainFileForms) {
    struct Case {
        const char* pszMain;
        int iStatus;
        const char* pszMessage;  // also the output when it begins with " "
    } aCases[] = {
        // No FIELDCODE: no record is found.
        {"ALTERNATION A INITIAL\nINCLUDE entries\nEND\n", 0, "  0 entries\n"},
        // INITIAL named only in an alternation: 317, and it loads with INITIAL empty.
        {"ALTERNATION A INITIAL\nEND\n", 0, "ERROR 317"},
        // FEATURES directly followed by INCLUDE: 325, and the file is still read.
        {"FIELDCODE u U\nFIELDCODE l L\nFIELDCODE a A\nFEATURES\nINCLUDE entries\nEND\n", 0, "WARNING 325"},
        // A declaration after the INCLUDE lines is not read.
        {"FIELDCODE u U\nFIELDCODE l L\nFIELDCODE a A\nINCLUDE entries\nEND\nALTERNATION\n", 0, "  1 entries\n"},
        {"FIELDCODE u U\nFIELDCODE l L\nFIELDCODE a A\nINCLUDE entries\nALTERNATION\n", 0, "  1 entries\n"},
        {"ALTERNATION A NOUN\nEND\n", -1, "ERROR 313"},
        {"INCLUDE entries\n", -1, "No data in lexicon file"},
    };
    for (const Case& c : aCases) {
        auto outcome = loadLexiconText(language, c.pszMain, "\\u chy\n\\l INITIAL\n\\a #\n\\g x\n");
        EXPECT_EQ(outcome.iStatus, c.iStatus) << c.pszMain << outcome.messages;
        // The leading blanks select the output and also make the count exact, since "  1 entries"
        // cannot match inside "11 entries".
        const std::string& where = c.pszMessage[0] == ' ' ? outcome.output : outcome.messages;
        EXPECT_NE(where.find(c.pszMessage), std::string::npos) << c.pszMain << where;
        // A load that succeeds sets the initial sublexicon even when it holds no entries. The
        // failing rows come after successful ones, so their null pointer and empty file name show
        // that the earlier values were cleared.
        EXPECT_EQ(language.pInitialLexicon != nullptr, c.iStatus == 0);
        EXPECT_EQ(language.pszLexiconFile.empty(), c.iStatus != 0);
    }
}

TEST_F(MavikLexiconTest, AFailedLoadErasesTheLexiconLoadedBefore) {
    // This load has to succeed, or the checks at the end would hold without anything having been
    // erased.
    ASSERT_EQ(loadLexiconText(language, std::string(szFieldCodes_m) + "INCLUDE entries\n",
                              "\\u chy\n\\l INITIAL\n\\a #\n\\g x\n").iStatus, 0);
    // The only difference from the first load is the empty \a field. It fails the whole load with
    // ERROR 308, whereas an unknown name in that field merely drops its record with WARNING 309.
    auto outcome = loadLexiconText(language, std::string(szFieldCodes_m) + "INCLUDE entries\n",
                                   "\\u chy\n\\l INITIAL\n\\a\n\\g x\n");
    EXPECT_EQ(outcome.iStatus, -1);
    EXPECT_NE(outcome.messages.find("ERROR 308"), std::string::npos);
    // The sublexicons, the pointer to the initial one and the entries have to go together, because
    // the trie nodes and that pointer refer to the others.
    EXPECT_TRUE(language.pLexicons.empty());
    EXPECT_EQ(language.pInitialLexicon, nullptr);
    EXPECT_TRUE(language.entries.empty());
}

}  // namespace
}  // namespace trelvo
