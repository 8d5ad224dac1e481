// Orthography changes: reading changes and environments, their messages,
// context matching and the application of change lists.

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "textin_test_util.h"

namespace trelvo {
namespace {

using testing::ClassList;
using testing::dumpEnvironments;
using testing::StreamCapture;

// A change list owned for the length of a test, parsed in order.
class ChangeList {
public:
    // Parses the definitions one by one and links each accepted change at the tail, so list order
    // is definition order, which matters because a later change works on the result of an earlier
    // one. A refused definition is left out and clears bAllRead_m, while the rest are still read.
    // If none is accepted the head stays null, and apply then returns the word unchanged.
    ChangeList(const std::vector<const char*>& definitions, const StringClass* pClasses) {
        OrthoChange** ppTail = &pHead_m;
        for (const char* pszDefinition : definitions) {
            OrthoChange* pChange = parseChange(pszDefinition, pClasses);
            if (pChange == nullptr) {
                bAllRead_m = false;
                continue;
            }
            *ppTail = pChange;
            // The tail moves to the link inside the change just added, so appending needs no walk
            // and the first change sets pHead_m itself.
            ppTail = &pChange->pNext;
        }
    }
    ~ChangeList() { freeChanges(pHead_m); }
    // The object owns its list and frees it in the destructor. A copy would hold the same pointer
    // and free the list twice.
    ChangeList(const ChangeList&) = delete;
    ChangeList& operator=(const ChangeList&) = delete;

    const OrthoChange* head() const { return pHead_m; }
    bool allRead() const { return bAllRead_m; }
    // applyChanges hands back memory that the caller must release, so the text is copied into a
    // string before freeMemory. The word must not be null: applyChanges would answer null, and a
    // std::string cannot be built from that.
    std::string apply(const char* pszWord) const {
        char* pszResult = applyChanges(pszWord, pHead_m);
        std::string sResult(pszResult);
        freeMemory(pszResult);
        return sResult;
    }

private:
    OrthoChange* pHead_m = nullptr;
    bool bAllRead_m = true;
};

// The order of members inside a class counts. VV lists aa before a, so on the left text "ab" the
// environment [VV] b takes b, fails with aa on the remaining "a", and then succeeds with a.
const char* const apszClasses_m[] = {"V a e i o u", "C b c d", "VV aa a"};

struct ApplyCase {
    std::vector<const char*> changes;
    const char* pszWord;
    const char* pszExpected;
};

// Each case runs a whole change list over one word. For example, "a" "b" / b ~_ on "abab": the
// first a has nothing to its left, so the negated environment holds and b is written; the second a
// follows "bb", the environment matches, and the a stays. The result is "bbab".
TEST(OrthoChangeTest, ApplyingChanges) {
    const ApplyCase aCases[] = {
        {{"\"a\" \"b\""}, "banana", "bbnbnb"},
        {{"\"a\" \"b\" / # _"}, "aaba", "baba"},
        {{"\"a\" \"b\" +/ # _"}, "aaba", "baba"},
        {{"\"a\" \"b\" / _ #"}, "aaba", "aabb"},
        // Insertions at every position, or only where the environment holds.
        {{"\"\" \"-\""}, "ab", "-a-b-"},
        {{"\"\" \"-\""}, "", "-"},
        {{"\"\" \"x\" / _ #"}, "abc", "abcx"},
        {{"\"\" \"x\" / # _"}, "abc", "xabc"},
        {{"\"\" \"x\" / b _ c"}, "abcbc", "abxcbxc"},
        // The left context sees what this change has written already.
        {{"\"a\" \"b\" / b _"}, "baa", "bbb"},
        // The right context sees the input.
        {{"\"a\" \"b\" / _ a"}, "aaa", "bba"},
        // Overlapping occurrences: a failed one moves on by one character.
        {{"\"aa\" \"x\" / a _"}, "aaa", "ax"},
        {{"\"aa\" \"x\""}, "aaa", "xa"},
        {{"\"a\" \"\""}, "banana", "bnn"},
        // Negated environments apply everywhere except where they match.
        {{"\"a\" \"b\" / b ~_"}, "abab", "bbab"},
        {{"\"a\" \"b\" / ~ _ #"}, "aaa", "bba"},
        // Negated items.
        {{"\"a\" \"b\" / ~c _"}, "cada", "cadb"},
        {{"\"a\" \"b\" / ~c _"}, "ab", "bb"},
        {{"\"a\" \"b\" / ~# _"}, "aa", "ab"},
        {{"\"a\" \"b\" / _ ~#"}, "aa", "ba"},
        {{"\"a\" \"x\" / ~[C] _"}, "bada", "bada"},
        {{"\"a\" \"x\" / ~[C] _"}, "aiab", "xixb"},
        // Classes, and a class item followed by an ellipsis.
        {{"\"x\" \"y\" / [V] _"}, "axbx", "aybx"},
        {{"\"x\" \"y\" / [V] ... _"}, "axbx", "ayby"},
        {{"\"x\" \"y\" / [V] ... _"}, "bxbx", "bxbx"},
        {{"\"x\" \"y\" / _ ... [C]"}, "xaaxd", "yaayd"},
        {{"\"x\" \"y\" / # ... b _"}, "axbx", "axby"},
        // Class members are tried in order, each one counting.
        {{"\"x\" \"y\" / [VV] b _"}, "abx", "aby"},
        {{"\"x\" \"y\" / # [VV] _"}, "aax", "aay"},
        // Optional items.
        {{"\"x\" \"y\" / (a) b _"}, "bx", "by"},
        {{"\"x\" \"y\" / (a) b _"}, "abx", "aby"},
        {{"\"x\" \"y\" / # (a) b _"}, "cbx", "cbx"},
        {{"\"x\" \"y\" / _ ([C]) #"}, "xbx", "xby"},
        {{"\"x\" \"y\" / _ ([C]) #"}, "xb", "yb"},
        {{"\"x\" \"y\" / _ ([C]) #"}, "xa", "xa"},
        // Alternatives: one that holds is enough.
        {{"\"x\" \"y\" / a _ / _ b"}, "axcxbcx", "aycybcx"},
        // Changes run in order, each on the result of the one before.
        {{"\"a\" \"b\"", "\"b\" \"c\""}, "ab", "cc"},
        {{"\"b\" \"c\"", "\"a\" \"b\""}, "ab", "bc"},
        // Any character can be the quote, the slash and a letter included.
        {{"/a/ /b/ / # _"}, "aa", "ba"},
        {{"qaq>qbq"}, "banana", "bbnbnb"},
        {{"'a'  'b' // a comment"}, "banana", "bbnbnb"},
        // A backslash takes the next character into a literal.
        {{"\"a\" \"b\" / \\_ _"}, "_aa", "_ba"},
        {{"\"a\" \"b\" / x\\ #y _"}, "x#yaa", "x#yba"},
        // Bytes above 127 are ordinary characters.
        {{"\"\xE9\" \"e\" / [V] _ ~#"}, "a\xE9\xE9o\xE9", "aeeo\xE9"},
    };
    ClassList classes{apszClasses_m[0], apszClasses_m[1], apszClasses_m[2]};
    for (const ApplyCase& c : aCases) {
        SCOPED_TRACE(c.changes.front());
        SCOPED_TRACE(c.pszWord);
        // Messages are captured during parsing alone. These definitions must be read silently, so
        // a message fails the case even if the change still works.
        StreamCapture capture(stderr);
        ChangeList changes(c.changes, classes.head());
        capture.restore();
        EXPECT_EQ(capture.text(), "");
        EXPECT_TRUE(changes.allRead());
        EXPECT_EQ(changes.apply(c.pszWord), c.pszExpected);
    }
}

TEST(OrthoChangeTest, NoListCopiesAndNullGivesNull) {
    char* pszCopy = applyChanges("word", nullptr);
    EXPECT_STREQ(pszCopy, "word");
    freeMemory(pszCopy);
    EXPECT_EQ(applyChanges(nullptr, nullptr), nullptr);
    // A null environment list is satisfied by whatever surrounds it, which is why a change written
    // without a slash applies at each occurrence.
    EXPECT_TRUE(environmentSatisfied("a", "b", nullptr));
}

// Three outcomes are told apart: a null dump means the change was refused, an empty dump means it
// was kept without environments, and other text lists the environments kept. Messages are stored
// separately because a change can be kept and still be complained about.
struct ParseCase {
    const char* pszDefinition;
    const char* pszEnvironments;  // dump of what was kept; null: no change made
    std::string sMessages;
};

// Wraps the varying part of a message in its fixed text, so "Empty" becomes "Empty string
// environment constraint". Wordings such as "Missing '_' in" therefore carry their own
// preposition.
std::string envMessage(const char* pszText) {
    return std::string("\nCHANGE ENVIRONMENT:\n    ") + pszText + " string environment constraint\n";
}

// Rebuilds the line that shows how far reading got. The caller splits the environment text at that
// point: "/ [Q]" and " _" give "/ [Q]<<ERROR DETECTED HERE>> _".
std::string marked(const char* pszBefore, const char* pszAfter) {
    return std::string("\n        ") + pszBefore + "<<ERROR DETECTED HERE>>" + pszAfter + "\n";
}

// Kept environments are compared through a dump with uniform spacing, so "~[ C ]" and "~[C]" both
// appear as "~[C]". This checks what was understood, not how it was typed.
TEST(OrthoChangeTest, ReadingChangesAndEnvironments) {
    const std::string sInvalidEnv = "CHANGE: Invalid environment in change: ";
    const ParseCase aCases[] = {
        {"\"a\" \"b\"", "", ""},
        {"\"a\" \"b\" / # ... a _ [V] / ~b ~_ (c)", "/ # ... a _ [V] / ~b ~_ (c)", ""},
        {"\"a\" \"b\" /#a_[V]/~b~_(c)", "/ # a _ [V] / ~b ~_ (c)", ""},
        {"\"a\" \"b\" / a b _ ... ~[ C ] ~ #", "/ a b _ ... ~[C] ~#", ""},
        {"\"a\" \"b\" / ( ~ [V] ) _ ( x )", "/ (~[V]) _ (x)", ""},
        {"\"a\" \"b\" / { _ }", "/ { _ }", ""},
        {"\"a\" \"b\" / a...b _", "/ a ... b _", ""},
        {"\"a\" \"b\" / a+b _", "/ a+b _", ""},
        // A literal keeps its first 50 characters.
        {"\"a\" \"b\" / _ 123456789012345678901234567890123456789012345678901234567890",
         "/ _ 12345678901234567890123456789012345678901234567890", ""},
        // Faults of the change itself.
        {"", nullptr, "CHANGE: Invalid change definition: \n"},
        {"\"a", nullptr, "CHANGE: Invalid change definition: \"a\n"},
        {"\"a\" \"b", nullptr, "CHANGE: Invalid change definition: \"a\" \"b\n"},
        {"\"a\" b", nullptr, "CHANGE: Invalid change definition: \"a\" b\n"},
        {"\"a\" \"b\" x", nullptr, "CHANGE: Invalid change definition: \"a\" \"b\" x\n"},
        // The comment is cut off first, even inside the quotes.
        {"\"a // b\" \"c\"", nullptr, "CHANGE: Invalid change definition: \"a // b\" \"c\"\n"},
        // Reported and left out, the change stays.
        {"\"a\" \"b\" / ... a _", "/ a _", envMessage("Invalid '...' in")},
        {"\"a\" \"b\" / _ a ...", "/ _ a", envMessage("Invalid '...' in")},
        {"\"a\" \"b\" / _ a ~", "/ _ a", envMessage("Invalid '~' in")},
        {"\"a\" \"b\" / ~ ~ ~ a _", "/ ~a _", envMessage("Invalid '~' in")},
        // A faulty later environment: the ones before it are kept.
        {"\"a\" \"b\" / a _ / b", "/ a _",
         (envMessage("Missing '_' in") + marked("/ a _ / b", ""))},
    };
    ClassList classes{apszClasses_m[0], apszClasses_m[1], apszClasses_m[2]};
    for (const ParseCase& c : aCases) {
        SCOPED_TRACE(c.pszDefinition);
        StreamCapture capture(stderr);
        OrthoChange* pChange = parseChange(c.pszDefinition, classes.head());
        capture.restore();
        if (c.pszEnvironments == nullptr) {
            EXPECT_EQ(pChange, nullptr);
        } else {
            // This must be an assertion that ends the test, since the next line reads through the
            // pointer.
            ASSERT_NE(pChange, nullptr);
            EXPECT_EQ(dumpEnvironments(pChange->pEnvironments), c.pszEnvironments);
        }
        // Checked for refused and kept changes alike, because leaving out a stray "..." or "~"
        // produces a message although the change survives.
        EXPECT_EQ(capture.text(), c.sMessages);
        freeChanges(pChange);
    }
}

// uiStop counts the characters already read, the offending one included. In "/ # # _" the second #
// is the fifth character, so the stop is 5. When something is missing at the end of the text, the
// stop equals the text's length.
struct EnvErrorCase {
    const char* pszEnvironment;  // after "a" "b"
    const char* pszMessage;
    std::size_t uiStop;          // where the marker goes in the environment text
};

// Every fault that drops the change: its message, the text marked where
// reading stopped, and the invalid-environment line.
TEST(OrthoChangeTest, EnvironmentFaults) {
    const EnvErrorCase aCases[] = {
        {"/", "Empty", 1},
        {"/ _", "Empty", 3},
        {"/  ~_ ", "Empty", 6},
        {"/ / a _", "Empty", 2},
        {"/ a b", "Missing '_' in", 5},
        {"/ a # _", "Invalid '#' in", 5},
        {"/ # # _", "Invalid '#' in", 5},
        {"/ _ # a", "Invalid '#' in", 7},
        {"/ _ a _", "Second '_' found in", 7},
        {"/ _ a ~_", "Second '_' found in", 8},
        {"/ [ ] _", "Missing class name in", 4},
        {"/ [", "Missing class name in", 3},
        {"/ [V _", "Missing ']' in", 6},
        {"/ [Q] _", "Undefined class Q", 5},
        {"/ _ ([Q])", "Undefined class Q", 8},
        {"/ a ] _", "Unexpected ']' found in", 5},
        {"/ a ) _", "Unexpected ')' found in", 5},
        {"/ ( ) _", "Missing optional item in", 5},
        {"/ ( _", "Missing optional item in", 5},
        {"/ (#) _", "Invalid '#' in", 4},
        {"/ (a b) _", "Missing ')' in", 6},
        {"/ a +/ _ b", "Missing '_' in", 6},
    };
    ClassList classes{apszClasses_m[0], apszClasses_m[1], apszClasses_m[2]};
    for (const EnvErrorCase& c : aCases) {
        SCOPED_TRACE(c.pszEnvironment);
        // The environment is put behind a valid match and replacement, so the fault can come only
        // from the environment. The marker counts within the environment text, while the last
        // message line quotes the whole definition.
        std::string sDefinition = std::string("\"a\" \"b\" ") + c.pszEnvironment;
        std::string sEnv = c.pszEnvironment;
        std::string sExpected = envMessage(c.pszMessage) +
                                marked(sEnv.substr(0, c.uiStop).c_str(), sEnv.substr(c.uiStop).c_str()) +
                                "CHANGE: Invalid environment in change: " + sDefinition + "\n";
        StreamCapture capture(stderr);
        OrthoChange* pChange = parseChange(sDefinition.c_str(), classes.head());
        capture.restore();
        EXPECT_EQ(pChange, nullptr);
        EXPECT_EQ(capture.text(), sExpected);
        freeChanges(pChange);
    }
}

// Blanks before the comment text are dropped but those after it stay, hence "final b " with its
// last blank. A comment of blanks alone is stored as null, not as an empty string. The first
// definition also shows that > may stand between the two strings and that the replacement may be
// empty.
TEST(OrthoChangeTest, CommentAndStrings) {
    StreamCapture capture(stderr);
    OrthoChange* pChange = parseChange(" \"ab\" > \"\" / _ # //   final b ", nullptr);
    OrthoChange* pNoComment = parseChange("\"a\" \"b\" //  ", nullptr);
    capture.restore();
    EXPECT_EQ(capture.text(), "");
    ASSERT_NE(pChange, nullptr);
    EXPECT_STREQ(pChange->pszMatch, "ab");
    EXPECT_STREQ(pChange->pszReplacement, "");
    EXPECT_STREQ(pChange->pszComment, "final b ");
    EXPECT_EQ(dumpEnvironments(pChange->pEnvironments), "/ _ #");
    ASSERT_NE(pNoComment, nullptr);
    EXPECT_EQ(pNoComment->pszComment, nullptr);
    freeChanges(pChange);
    freeChanges(pNoComment);
}

// Hostile input: each of these is read and ends with a message, not a
// crash (a reader quadratic in these lengths would not finish in the test's
// time).
TEST(OrthoChangeTest, HostileDefinitions) {
    ClassList classes{apszClasses_m[0]};
    // Parses with both streams captured, so that long reports do not flood the test output. It
    // takes no time itself and does not compare the messages; a slow reader shows only in how long
    // the test runs. The caller owns the returned change.
    auto timed = [&](const std::string& sDefinition) {
        StreamCapture capture(stderr);
        StreamCapture captureOut(stdout);  // the reports are copied there when it is no terminal
        return parseChange(sDefinition.c_str(), classes.head());
    };
    // 100,000 characters of items: one long environment.
    std::string sLong = "\"a\" \"b\" / ";
    while (sLong.size() < 100000) sLong += "(x) [V] ... ";
    // The position marker comes last, so the more than 8,000 groups of three items all lie in the
    // left context, and the right context holds just the word boundary.
    sLong += "_ #";
    OrthoChange* pChange = timed(sLong);
    ASSERT_NE(pChange, nullptr);
    // Applying it: the optional and ellipsis items do not backtrack
    // exponentially.
    std::string sWord(200, 'x');
    // The final a is the one place where the change could apply, and its right context holds. To
    // its left are 200 x and no vowel, so [V] cannot be met however far the ellipses reach, and
    // the word must come back unchanged.
    sWord += "a";
    char* pszResult = applyChanges(sWord.c_str(), pChange);
    EXPECT_EQ(std::string(pszResult), sWord);
    freeMemory(pszResult);
    freeChanges(pChange);

    EXPECT_EQ(timed("\"a\" \"b\" / " + std::string(50000, '(') + " _"), nullptr);
    // Surplus tildes are reported and left out, as with "~ ~ ~ a _", so this change is kept and
    // has to be freed. The unclosed parentheses above drop theirs.
    EXPECT_NE((pChange = timed("\"a\" \"b\" / " + std::string(50000, '~') + "x _")), nullptr);
    freeChanges(pChange);
    EXPECT_EQ(timed(std::string(100000, '"')), nullptr);
}

// A few insertion changes would double a word again and again; the bound
// stops the growth and says so.
TEST(OrthoChangeTest, GrowthIsBounded) {
    // Each change inserts two characters at every position, the end included, so a length n
    // becomes 3n + 2: 4, 14, 44, 134, 404, 1214, 3644, then 10934. The seventh change would pass
    // the 4096 named in the message, and the twelve listed go well beyond it.
    ChangeList changes({"\"\" \"ab\"", "\"\" \"ab\"", "\"\" \"ab\"", "\"\" \"ab\"", "\"\" \"ab\"",
                        "\"\" \"ab\"", "\"\" \"ab\"", "\"\" \"ab\"", "\"\" \"ab\"", "\"\" \"ab\"",
                        "\"\" \"ab\"", "\"\" \"ab\""},
                       nullptr);
    std::string sResult;
    // The false result reports the stop, yet sResult still holds usable text. The comparison below
    // shows that applyChanges returns that same text and adds the message.
    EXPECT_FALSE(applyChangesTo("word", changes.head(), sResult));
    EXPECT_LE(sResult.size(), uiMaxChangedLength_g);
    StreamCapture capture(stderr);
    std::string sApplied = changes.apply("word");
    capture.restore();
    EXPECT_EQ(sApplied, sResult);
    EXPECT_EQ(capture.text(),
              "CHANGE: Changes would make \"word\" longer than 4096 characters: stopped lengthening it\n");
    // Within the bound nothing is said.
    ChangeList one({"\"\" \"ab\""}, nullptr);
    EXPECT_TRUE(applyChangesTo("word", one.head(), sResult));
    // Four letters have five insertion points, so the result has 4 + 5 * 2 = 14 characters.
    EXPECT_EQ(sResult, "abwaboabrabdab");
}

// ---------------------------------------------------------------------------
// Cross-check: the matcher against the plain backtracking reading of the
// matching rules, on generated environments and words.
// ---------------------------------------------------------------------------

namespace reference {

// A context is read outward from the position of the change, so on the left a part must end the
// text, and on the right it must begin it.
bool fits(std::string_view sText, std::string_view sPart, bool bLeft) {
    return bLeft ? sText.ends_with(sPart) : sText.starts_with(sPart);
}
// Removes the uiCut characters nearest the position. uiCut must not exceed the length of the text;
// the callers ensure this by testing that a part fits, or that the text is not empty, beforehand.
std::string_view rest(std::string_view sText, std::size_t uiCut, bool bLeft) {
    return bLeft ? sText.substr(0, sText.size() - uiCut) : sText.substr(uiCut);
}

// Matches the items from the one next to the position outward, and recurses for the rest of the
// list each time an item is met. A choice that fails further out is thus undone and the next one
// tried. This can be exponential, which is acceptable for the short inputs generated below. A null
// item means the whole list was met.
bool matchContext(std::string_view sText, const StringEnvItem* pItem, bool bLeft) {
    if (pItem == nullptr) return true;
    bool bNot = (pItem->uFlags & ENV_NOT) != 0;
    bool bClass = (pItem->uFlags & ENV_CLASS) != 0;
    // An item with neither a class nor a text is the word boundary, so this must be known before
    // pszText is used.
    bool bBoundary = !bClass && pItem->pszText == nullptr;
    // Each round tries the same item at one place further out. Only an item with an ellipsis gets
    // a second round.
    for (;;) {
        if (sText.empty()) {
            if (bBoundary) return !bNot;
            // With no text left, an optional item may be skipped, and a negated item holds if it
            // is the last, since what it forbids is not there. So "a" "b" / ~c _ changes the first
            // letter of "ab". A negated item with others beyond it fails, as it has no character
            // to take.
            return ((pItem->uFlags & ENV_OPTIONAL) != 0 && matchContext(sText, pItem->pNext, bLeft)) ||
                   (bNot && pItem->pNext == nullptr);
        }
        if (bClass) {
            bool bAny = false;
            for (const StringList* p = pItem->pClass->pMembers; p != nullptr; p = p->pNext) {
                if (!fits(sText, p->pszString, bLeft)) continue;
                bAny = true;
                if (!bNot && matchContext(rest(sText, std::strlen(p->pszString), bLeft), pItem->pNext, bLeft))
                    return true;
            }
            // A negated class holds when no member fits at this place, and it then uses up exactly
            // one character, whatever the lengths of its members.
            if (!bAny && bNot && matchContext(rest(sText, 1, bLeft), pItem->pNext, bLeft)) return true;
        } else if (!bBoundary) {
            bool bFits = fits(sText, pItem->pszText, bLeft);
            if (bFits && !bNot && matchContext(rest(sText, std::strlen(pItem->pszText), bLeft), pItem->pNext, bLeft))
                return true;
            if (!bFits && bNot && matchContext(rest(sText, 1, bLeft), pItem->pNext, bLeft)) return true;
        } else if (bNot || (pItem->uFlags & ENV_ELLIPSIS) != 0) {
            // Text remains, so this is not the boundary. That satisfies a negated boundary, and
            // also one with an ellipsis, which can run on to the edge of the word. The items after
            // it need no look, because the parser refuses items beyond a boundary.
            return true;
        }
        // Skipping an optional item uses up no text. It is tried after the item itself, so both
        // readings get their chance.
        if ((pItem->uFlags & ENV_OPTIONAL) != 0 && matchContext(sText, pItem->pNext, bLeft)) return true;
        if ((pItem->uFlags & ENV_ELLIPSIS) == 0) return false;
        // The ellipsis gives up one character and tries again. For [V] ... _ with "ayb" on the
        // left, b and y are dropped before a matches.
        sText = rest(sText, 1, bLeft);
    }
}

// The environments are alternatives, so the first that holds decides. The null test comes first
// because falling out of the loop means that none held, whereas an absent list sets no condition.
bool satisfied(std::string_view sLeft, std::string_view sRight, const StringEnvironment* pEnv) {
    if (pEnv == nullptr) return true;
    for (; pEnv != nullptr; pEnv = pEnv->pNext) {
        bool bMatch = matchContext(sLeft, pEnv->pLeft, true) && matchContext(sRight, pEnv->pRight, false);
        // Negation applies to the two sides taken together: a negated environment holds as soon as
        // either side fails to match.
        if (bMatch != pEnv->bNegated) return true;
    }
    return false;
}

// Runs the changes one after another, building each result in sOut. The swap in the loop header
// makes it the input of the next change, so the final text is in sIn, and with no changes that is
// the word itself.
std::string apply(const std::string& sWord, const OrthoChange* pChange) {
    std::string sIn = sWord, sOut;
    for (; pChange != nullptr; pChange = pChange->pNext, sIn.swap(sOut)) {
        sOut.clear();
        std::string sMatch = pChange->pszMatch, sReplacement = pChange->pszReplacement;
        // The position runs up to and including the end, so that an empty match can also insert
        // after the last character and once into an empty word. A match that is not empty cannot
        // fit there, and the size checks keep the end from being read as a character.
        for (std::size_t uiPos = 0; uiPos <= sIn.size();) {
            if (sMatch.empty()) {
                // The left context is the output so far, and the right context is the untouched
                // input. The inserted text goes in front of the current character, which is then
                // copied.
                if (satisfied(sOut, std::string_view(sIn).substr(uiPos), pChange->pEnvironments)) sOut += sReplacement;
                if (uiPos < sIn.size()) sOut += sIn[uiPos];
                ++uiPos;
            } else if (sIn.compare(uiPos, sMatch.size(), sMatch) == 0 &&
                       satisfied(sOut, std::string_view(sIn).substr(uiPos + sMatch.size()), pChange->pEnvironments)) {
                sOut += sReplacement;
                // Steps over the whole match, so the replacement is not searched again: "aa" to
                // "x" turns "aaa" into "xa".
                uiPos += sMatch.size();
            } else {
                if (uiPos < sIn.size()) sOut += sIn[uiPos];
                // A failed occurrence advances by one character, not by its length. With "aa" "x"
                // / a _ on "aaa", the first try fails, a is copied, and the second try at the next
                // position gives "ax".
                ++uiPos;
            }
        }
    }
    return sIn;
}

}  // namespace reference

TEST(OrthoChangeTest, MatcherAgreesWithBacktracking) {
    // W has two members that both end "ab", so a wrong choice has to be undone to find some
    // matches.
    ClassList classes{"V a e", "W ab b"};
    const char* const apszLeft[] = {"a", "b", "[V]", "[W]", "~a", "~[V]", "(b)", "(~[W])", "e", "..."};
    const char* const apszRight[] = {"a", "b", "[V]", "[W]", "~b", "~[W]", "(a)", "(~e)", "...", "#", "~#"};
    const char* const apszMatch[] = {"\"a\" \"b\"", "\"\" \"e\"", "\"ab\" \"x\"", "\"e\" \"\"", "\"b\" \"ba\""};
    // The fixed seed repeats the same changes and words in every run, so a disagreement can be
    // reproduced. Reordering the draws or the tables changes all cases that follow.
    std::mt19937 rng(77);
    int iCompared = 0;
    for (int iCase = 0; iCase < 3000; ++iCase) {
        // The divisors here and in the item loops equal the table sizes of 5, 10 and 11, and have
        // to be changed along with the tables.
        std::string sDefinition = apszMatch[rng() % 5];
        int iEnvironments = 1 + static_cast<int>(rng() % 2);
        for (int e = 0; e < iEnvironments; ++e) {
            sDefinition += " /";
            // The boundary is put only at the outer end of the left side, because the parser
            // refuses it between items.
            if (rng() % 4 == 0) sDefinition += " #";
            for (int k = static_cast<int>(rng() % 3); k > 0; --k) sDefinition += std::string(" ") + apszLeft[rng() % 10];
            sDefinition += rng() % 5 == 0 ? " ~_" : " _";
            for (int k = static_cast<int>(rng() % 3); k > 0; --k) sDefinition += std::string(" ") + apszRight[rng() % 11];
        }
        // Some random environments are faulty, such as one without items or one that starts with
        // an ellipsis. Their reports are captured and deliberately not compared.
        StreamCapture capture(stderr);
        StreamCapture captureOut(stdout);
        ChangeList changes({sDefinition.c_str()}, classes.head());
        capture.restore();
        captureOut.restore();
        // A refused definition leaves an empty list, and comparing plain copies would prove
        // nothing.
        if (changes.head() == nullptr) continue;
        for (int w = 0; w < 4; ++w) {
            std::string sWord;
            for (int k = static_cast<int>(rng() % 9); k > 0; --k) sWord += "abe"[rng() % 3];
            SCOPED_TRACE(sDefinition + " on " + sWord);
            // Both sides work on the same parsed list, so this tests matching and application but
            // not parsing. If a later environment was dropped in reading, both lack it.
            ASSERT_EQ(changes.apply(sWord.c_str()), reference::apply(sWord, changes.head()));
            ++iCompared;
        }
    }
    // At four words per change, this needs more than 1,250 of the 3,000 definitions to be
    // accepted. Without it, a parser that refused nearly everything would let the test pass with
    // hardly a comparison made.
    EXPECT_GT(iCompared, 5000);  // the generator makes mostly valid changes
}

}  // namespace
}  // namespace trelvo
