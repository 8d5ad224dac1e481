// The test language: what the parser accepts and reports, and what a parsed
// test says about a morpheme of a small hand-made sequence.
#include <gtest/gtest.h>

#include <cstring>
#include <deque>

#include "analyzer/engine.h"
#include "analyzer/test_language.h"
#include "zandor_test_util.h"

namespace trelvo::testing {
namespace {

// Covers the test language from text to verdict. holds() parses a test body and evaluates it at
// one of the three linked nodes that make up "undoing"; parseMessages() stops after parsing and
// hands back the report and the word flags. SetUp loads the names first and then builds the nodes,
// which point to entries inside data. The cases of a test share nodes_, so a change made for one
// case has to be undone before the next. The last test goes through the data file loader instead.
class TestLanguage : public ZandorFixture {
protected:
    void SetUp() override {
        ZandorFixture::SetUp();
        // Categories count from 1 in this order, which gives the numbers below their meaning: V is
        // 1, N is 2, Adj is 3. So UN runs from V to Adj, do from V to V and ING from V to N.
        ASSERT_EQ(loadData("\\ca V N Adj\n\\ccl verbal V\n\\ap prog\n\\mcl neg UN NOT\n"
                           "\\scl vowel a e i o u\n\\pcl stop . !\n"),
                  0);
        messages();
        // "undoing": UN (prefix, orderclass 1) + do (root, V) + ING (suffix,
        // orderclass 10, property prog, V/N).
        addMorpheme("UN", PREFIX, "un", 1, 1, 3);
        // The calls must follow the order of the word, since each morpheme starts where the last
        // ended: un at 0, do at 2, ing at 4.
        addMorpheme("do", ROOT, "do", 0, 1, 1);
        addMorpheme("ING", SUFFIX, "ing", 10, 1, 2);
        for (std::size_t i = 0; i < nodes_.size(); ++i) {
            // Links are set once the three nodes exist; the two ends stay null.
            nodes_[i].pPrevious = i > 0 ? &nodes_[i - 1] : nullptr;
            nodes_[i].pNext = i + 1 < nodes_.size() ? &nodes_[i + 1] : nullptr;
        }
        nodes_[2].pProperties = internZandorString(data, encodePropertySet(data, {1}));
    }

    // Adds a morpheme entry and its one allomorph to data, and a node that refers to them. Both
    // are reached by address from then on, so they must not move when the next one is added. Type
    // and order class are written to the entry and to the node and have to agree.
    void addMorpheme(const char* pszName, std::uint8_t uType, const char* pszAllomorph, int iOrder,
                     unsigned uiFrom, unsigned uiTo) {
        MorphemeEntry& entry = data.morphemeEntries.emplace_back();
        entry.pszMorphname = pszName;
        entry.uType = uType;
        entry.iOrderClass = static_cast<std::int16_t>(iOrder);
        AllomorphEntry& allomorph = data.allomorphEntries.emplace_back();
        allomorph.pszAllomorph = pszAllomorph;
        allomorph.pMorpheme = &entry;
        MorphNode& node = nodes_.emplace_back();
        node.pAllomorph = &allomorph;
        node.morphname = entry.pszMorphname;
        node.uType = uType;
        node.iOrderClass = entry.iOrderClass;
        node.uFromCategory = static_cast<std::uint8_t>(uiFrom);
        node.uToCategory = static_cast<std::uint8_t>(uiTo);
        node.uiStart = uiStart_;
        node.uiLength = std::strlen(pszAllomorph);
        uiStart_ += node.uiLength;
    }

    // Parses "T <body>" and evaluates it for node k; bSuccessor cuts the
    // sequence after k, as when k has just been added.
    bool holds(const std::string& body, std::size_t k, bool bSuccessor = false) {
        std::uint8_t bPrevious = 0, bNext = 0;
        auto pParsed = parseTestLine(("T " + body).c_str(), "SUFFIX TEST: ", data, &bPrevious, &bNext);
        // EXPECT lets the function go on to return a value. A case that expects false still fails
        // when its text does not parse, because the failure is recorded here.
        EXPECT_NE(pParsed, nullptr) << body << "\n" << messages();
        if (pParsed == nullptr) return false;
        ZandorTest test;
        // test only borrows the tree; the smart pointer pParsed keeps it, and the borrowed pointer
        // is cleared again before the normal return.
        test.pParsed = pParsed.get();
        MorphNode* pSaved = nodes_[k].pNext;
        if (bSuccessor) nodes_[k].pNext = nullptr;
        ZandorWordInfo info;
        // format holds the marks before the word and nonAlpha those after it: last punctuation
        // looks at the quote, next punctuation at the exclamation mark.
        info.format = "\"";
        info.nonAlpha = "!";
        // The frame keeps the full word even when the sequence is cut, so at do the condition
        // "right string is ing" still holds. The last node is null in that case, and "FINAL type
        // is suffix" fails.
        TestFrame frame{data, "undoing", info, &nodes_[0], bSuccessor ? nullptr : &nodes_.back()};
        bool bHolds = evaluateZandorTest(test, nodes_[k], frame);
        // Later cases use the same nodes, so the cut must be undone before returning.
        nodes_[k].pNext = pSaved;
        test.pParsed = nullptr;
        return bHolds;
    }

    std::string parseMessages(const std::string& line, bool* pbParsed = nullptr,
                              std::uint8_t* pbPrevious = nullptr, std::uint8_t* pbNext = nullptr) {
        // The flags start at 0 here, so a 0 handed back can also mean that the parser did not
        // touch them.
        std::uint8_t bPrevious = 0, bNext = 0;
        auto pParsed = parseTestLine(line.c_str(), "PREFIX TEST: ", data, &bPrevious, &bNext);
        if (pbParsed) *pbParsed = pParsed != nullptr;
        if (pbPrevious) *pbPrevious = bPrevious;
        if (pbNext) *pbNext = bNext;
        return messages();
    }

    std::deque<MorphNode> nodes_;
    std::size_t uiStart_ = 0;
};

// FOR_ALL_LEFT holds on the first morpheme, having nothing to check; at ING it compares 1 < 10 and
// 0 < 10. A match works from the end nearest the current morpheme: un on the left matches n but
// not u, while the current ing matches in. At do, root OR prefix AND suffix is (true OR false) AND
// false, so false; with the parentheses it is true OR false, so true.
TEST_F(TestLanguage, ConditionsOnTheSequence) {
    struct Case {
        const char* pszBody;
        std::size_t k;
        bool bSuccessor;
        bool bHolds;
    } aCases[] = {
        // a left condition has nothing to look at on the first morpheme
        {"left morphname is UN", 1, false, true},
        {"left morphname is UN", 0, false, false},
        {"left morphname is member neg", 1, false, true},
        {"current morphname is left morphname", 1, false, false},
        // nothing lies to the right of a morpheme just added
        {"NOT right type is suffix", 1, true, true},
        {"NOT right type is suffix", 1, false, false},
        {"FOR_ALL_LEFT LEFT orderclass < current orderclass", 0, false, true},
        {"FOR_ALL_LEFT LEFT orderclass < current orderclass", 2, false, true},
        {"FOR_ALL_LEFT LEFT orderclass > current orderclass", 2, false, false},
        {"FOR_SOME_LEFT LEFT orderclass = 1", 2, false, true},
        {"FOR_SOME_RIGHT RIGHT property is prog", 0, false, true},
        {"FOR-ALL-RIGHT RIGHT type is suffix", 0, false, false},
        {"current allomorph is 0", 1, false, false},
        {"left allomorph matches n", 1, false, true},
        {"left allomorph matches u", 1, false, false},
        {"current string matches in", 2, false, true},
        {"left string is undo", 2, false, true},
        {"INITIAL string matches un", 2, false, true},
        {"right string is ing", 1, true, true},
        {"current allomorph matches member vowel", 1, false, false},
        {"current allomorph matches member vowel", 2, false, true},
        {"current allomorph is right allomorph", 0, false, false},
        {"current type is initial", 0, false, true},
        {"current type is final", 2, false, true},
        {"FINAL type is suffix", 2, false, true},
        {"FINAL type is suffix", 1, true, false},
        {"current fromcategory is left tocategory", 2, false, true},
        {"current tocategory is N", 2, false, true},
        {"current fromcategory is member verbal", 1, false, true},
        {"left tocategory is current fromcategory", 1, false, false},
        {"current orderclass ~= 10", 2, false, false},
        {"current orderclass >= -3", 1, false, true},
        {"current property is prog", 2, false, true},
        {"current allomorph is capitalized", 1, false, false},
        {"word is capitalized", 1, false, false},
        // an unclosed quote is a plain word
        {"last punctuation is \"", 0, false, true},
        {"last punctuation is !", 0, false, false},
        {"last punctuation is '\"'", 0, false, true},
        {"next punctuation is member stop", 0, false, true},
        // one precedence level, left to right; NOT twice is no change
        {"current type is root OR current type is prefix AND current type is suffix", 1, false, false},
        {"current type is root OR (current type is prefix AND current type is suffix)", 1, false, true},
        {"NOT NOT current type is root", 1, false, true},
        {"current type is root XOR current type is root", 1, false, false},
        {"current type is prefix IFF current type is suffix", 1, false, true},
        {"IF current type is prefix THEN current morphname is nothing", 1, false, true},
        {"IF current type is root THEN current morphname is nothing", 1, false, false},
        {"current morphname is \"do\"", 1, false, true},
    };
    for (const Case& c : aCases)
        EXPECT_EQ(holds(c.pszBody, c.k, c.bSuccessor), c.bHolds) << c.pszBody << " at " << c.k;
}

TEST_F(TestLanguage, UndefinedNamesAreReportedAndNeverHold) {
    struct Case {
        const char* pszBody;
        const char* pszMessage;
    } aCases[] = {
        {"current property is fast", "SUFFIX TEST: Undefined property fast in T\n"},
        {"current morphname is member pos", "SUFFIX TEST: Undefined morpheme class pos in T\n"},
        {"current allomorph is member cons", "SUFFIX TEST: Undefined string class cons in T\n"},
        {"current fromcategory is member nominal", "SUFFIX TEST: Undefined category class nominal in T\n"},
        {"current tocategory is Prep", "SUFFIX TEST: Undefined category Prep in T\n"},
        {"next punctuation is member quote", "SUFFIX TEST: Undefined punctuation class quote in T\n"},
    };
    for (const Case& c : aCases) {
        EXPECT_FALSE(holds(c.pszBody, 2)) << c.pszBody;
        EXPECT_EQ(messages(), c.pszMessage) << c.pszBody;
        // An undefined name makes the condition false but leaves the test usable, so NOT in front
        // makes it hold.
        EXPECT_TRUE(holds(std::string("NOT ") + c.pszBody, 2)) << c.pszBody;
        // The second parse reports the same name again; the text is dropped here so that it does
        // not end up in the next comparison.
        messages();
    }
}

// The mark comes right after the word that did not fit. FOR_ALL_LEFT may open a test but needs
// parentheses after AND, and so does a compound condition between IF and THEN. In the line that
// begins with AND, the keyword is not taken as the test's name, so the message ends with an empty
// one.
TEST_F(TestLanguage, SyntaxErrorsAndWhereTheyAreShown) {
    struct Case {
        const char* pszLine;
        // A syntax error yields no test. A missing LEFT, a second iteration or a bad number is
        // reported but the test is kept, with the leading digits as the number: 1x2 becomes 1, and
        // a lone - becomes 0.
        bool bParsed;
        const char* pszMessages;
    } aCases[] = {
        {"T1 current morphname is a AND FOR_ALL_LEFT LEFT type is root", false,
         "PREFIX TEST: syntax error in T1\n"
         "current morphname is a AND FOR_ALL_LEFT <<ERROR DETECTED HERE>> LEFT type is root\n"},
        {"T1 current morphname is a AND (FOR_ALL_LEFT LEFT type is root)", true, ""},
        {"T1 IF current morphname is a AND left morphname is b THEN right type is root", false,
         "PREFIX TEST: syntax error in T1\n"
         "IF current morphname is a AND <<ERROR DETECTED HERE>> left morphname is b THEN right type is root\n"},
        {"T1 IF (current morphname is a AND left morphname is b) THEN right type is root", true, ""},
        {"T1 (current morphname is a", false,
         "PREFIX TEST: syntax error in T1\n"
         "(current morphname is a <<ERROR DETECTED AT THE END; Possible missing parenthesis>>\n"},
        {"T1 current morphname is a (", false,
         "PREFIX TEST: syntax error in T1\n"
         "current morphname is a ( <<ERROR DETECTED HERE>> \n"},
        {"T1 current morphname", false,
         "PREFIX TEST: syntax error in T1\n"
         "current morphname <<ERROR DETECTED AT THE END; Possible missing parenthesis>>\n"},
        {"T1 current colour is red", false,
         "PREFIX TEST: syntax error in T1\ncurrent colour <<ERROR DETECTED HERE>> is red\n"},
        {"T1 current morphname is AND", false,
         "PREFIX TEST: syntax error in T1\ncurrent morphname is AND <<ERROR DETECTED HERE>> \n"},
        {"T1 current morphname is \"AND\"", true, ""},
        {"T1 current morphname is a | left morphname is b", false,
         "PREFIX TEST: syntax error in T1\ncurrent morphname is a | <<ERROR DETECTED HERE>> left morphname is b\n"},
        {"AND current morphname is a", false,
         "PREFIX TEST: syntax error in \nAND <<ERROR DETECTED HERE>> current morphname is a\n"},
        {"T1 FOR_ALL_LEFT current orderclass < 3", true,
         "PREFIX TEST: T1 contains a leftward iteration without a LEFT\n"},
        {"T1 FOR_ALL_RIGHT (FOR_SOME_RIGHT RIGHT type is root)", true,
         "PREFIX TEST: T1 contains more than one rightward iteration\n"},
        {"T1 current orderclass < 1x2", true,
         "PREFIX TEST: T1 constant 1x2 in orderclass expression is not a number.\n"
         "                   Will use the value 1 for it\n"},
        {"T1 current orderclass = -", true,
         "PREFIX TEST: T1 constant - in orderclass expression is not a number.\n"
         "                   Will use the value 0 for it\n"},
    };
    for (const Case& c : aCases) {
        bool bParsed = false;
        EXPECT_EQ(parseMessages(c.pszLine, &bParsed), c.pszMessages) << c.pszLine;
        // parseMessages fills bParsed, so this check must come after the comparison above.
        EXPECT_EQ(bParsed, c.bParsed) << c.pszLine;
    }
}

TEST_F(TestLanguage, DeepNestingOverflowsTheParserStack) {
    bool bParsed = true;
    // 300 open parentheses are too many and 100 fit; the limit lies somewhere between and is not
    // pinned here. Overflow gives its own message, without the echoed line and mark of a syntax
    // error.
    std::string line = "T1 " + std::string(300, '(') + "current type is root" + std::string(300, ')');
    EXPECT_EQ(parseMessages(line, &bParsed), "PREFIX TEST: parser stack overflow in T1\n");
    EXPECT_FALSE(bParsed);
    line = "T1 " + std::string(100, '(') + "current type is root" + std::string(100, ')');
    EXPECT_EQ(parseMessages(line, &bParsed), "");
    EXPECT_TRUE(bParsed);
}

// Brackets, periods and single quotes are stripped as a pair around the value, so the first three
// cases compare as plain do.
TEST_F(TestLanguage, QuotedValuesAndWordMarks) {
    struct Case {
        const char* pszBody;
        bool bHolds;
    } aCases[] = {
        {"current morphname is [do]", true},
        {"current morphname is .do.", true},
        {"current morphname is 'do'", true},
        // the plain word is longer than the quoted form: it is read whole
        {"current morphname is 'do'x", false},
    };
    for (const Case& c : aCases) EXPECT_EQ(holds(c.pszBody, 1), c.bHolds) << c.pszBody;

    // 9 is neither of the expected flag values, so an output that parseMessages fails to write is
    // noticed.
    std::uint8_t bPrevious = 9, bNext = 9;
    bool bParsed = false;
    parseMessages("T1 next word is the OR last punctuation is x", &bParsed, &bPrevious, &bNext);
    EXPECT_TRUE(bParsed);
    // The condition on last punctuation does not count as looking at the previous word, while
    // "last word" in the next line does.
    EXPECT_EQ(bPrevious, 0);
    EXPECT_EQ(bNext, 1);
    parseMessages("T1 last word matches member vowel", &bParsed, &bPrevious, &bNext);
    EXPECT_EQ(bPrevious, 1);
    EXPECT_EQ(bNext, 0);
}

TEST_F(TestLanguage, TestLinesOfTheAnalysisDataFile) {
    // From here on nodes_ must be left alone: its nodes point to entries of the data that is being
    // replaced.
    resetZandorData(&data);
    // The load returns 0 although P2 has a syntax error: a bad test line is reported and left out
    // without failing the file.
    ASSERT_EQ(loadData("\\maxp 1\n"
                       "\\pt P1 current morphname is a\n"
                       "\\pt P2 current morphname is (\n"
                       "\\st P1\n"),
              0);
    // SEC_ST and PEC_ST do not occur in the loaded text, yet they follow the named test in both
    // lists.
    EXPECT_EQ(testNames(data.prefixTests), "P1 SEC_ST PEC_ST");
    EXPECT_EQ(testNames(data.suffixTests), "P1 SEC_ST PEC_ST");
    ASSERT_NE(data.prefixTests[0].pTest, nullptr);
    const ParsedTest* pParsed = parsedTestOf(*data.prefixTests[0].pTest);
    ASSERT_NE(pParsed, nullptr);
    EXPECT_EQ(pParsed->pszName, "P1");
    // A test made of one condition has that condition itself as the root.
    EXPECT_EQ(pParsed->pRoot->op(), TOP_MORPHNAME_IS);
    // This is the whole output of the load, so the \st line that gives a name without a body
    // passes without a message.
    EXPECT_EQ(messages(),
              "PREFIX TEST: syntax error in P2\n"
              "current morphname is ( <<ERROR DETECTED HERE>> \n");
}

}  // namespace
}  // namespace trelvo::testing
