// Matching environment constraints: string and punctuation constraints
// against texts, morpheme constraints against a hand-made sequence.
#include <gtest/gtest.h>

#include <deque>

#include "analyzer/env_constraint.h"
#include "analyzer/env_match.h"
#include "zandor_test_util.h"

namespace trelvo::testing {
namespace {

// Parses constraint text and asks the matchers whether it holds at a given place. For strings and
// punctuation the place is a pair of texts, the left one read back from its end and the right one
// forward from its start. For morphemes it is a pair of neighbour nodes, from which the matcher
// follows the links outwards. An empty text or a null neighbour means the word boundary.
class EnvMatch : public ZandorFixture {
protected:
    void SetUp() override {
        ZandorFixture::SetUp();
        ASSERT_EQ(loadData("\\ca N V\n\\ccl nominal N\n\\ap hi\n\\mcl pl PL DU\n"
                           "\\scl vowel a e i o u\n\\pcl quote \" '\n"),
                  0);
        messages();
    }

    // A parse failure is recorded without ending the test, because ASSERT cannot be used in a
    // function that returns a value. The caller then matches against whatever was read.
    AllomorphConstraints parse(const char* pszText) {
        AllomorphConstraints constraints;
        EXPECT_TRUE(parseAllomorphConstraints(data, pszText, "e", &constraints)) << pszText << messages();
        return constraints;
    }
};

// / x ... _ on "xabc" steps back over c, b and a and then finds x. / _ # (x) holds on an empty
// right side because the optional item beyond the boundary can be left out, whereas / _ # x needs
// it and fails.
TEST_F(EnvMatch, StringConstraintsAgainstTheForm) {
    struct Case {
        const char* pszConstraint;
        const char* pszLeft;
        const char* pszRight;
        bool bHolds;
    } aCases[] = {
        // two alternatives: after a, or before b
        {"/ a _ / _ b", "xa", "", true},
        {"/ a _ / _ b", "x", "bx", true},
        {"/ a _ / _ b", "x", "x", false},
        {"/ # _", "", "tail", true},
        {"/ # _", "h", "tail", false},
        {"/ _ #", "head", "", true},
        {"/ _ #", "head", "t", false},
        {"/ ~ # _", "h", "", true},
        {"/ ~ # _", "", "", false},
        {"/ _ ... x", "", "abcx", true},
        {"/ _ ... x", "", "abc", false},
        {"/ x ... _", "xabc", "", true},
        {"/ x ... _", "abc", "", false},
        {"/ (a) b _", "b", "", true},
        {"/ (a) b _", "ab", "", true},
        {"/ (a) b _", "a", "", false},
        {"/ [vowel] _", "ho", "", true},
        {"/ [vowel] _", "h", "", false},
        {"/ ~[vowel] _", "h", "", true},
        {"/ ~[vowel] _", "ho", "", false},
        // a negated last item holds at the start of the form too
        {"/ ~[vowel] _", "", "", true},
        {"/ _ ~a", "", "", true},
        // adjacent plain literals are one literal
        {"/ a b _", "xab", "", true},
        {"/ a b _", "xba", "", false},
        {"/ ~_ a", "", "a", false},
        {"/ ~_ a", "", "b", true},
        // items beyond the word boundary are in the next word: unknown here
        {"/ _ # x", "", "", false},
        {"/ _ # (x)", "", "", true},
        {"/ _ ... #", "", "abc", true},
    };
    for (const Case& c : aCases) {
        AllomorphConstraints constraints = parse(c.pszConstraint);
        EXPECT_EQ(matchTextConstraints(data, constraints.stringConstraints, c.pszLeft, c.pszRight), c.bHolds)
            << c.pszConstraint << " [" << c.pszLeft << "_" << c.pszRight << "]";
    }
    EXPECT_TRUE(matchTextConstraints(data, {}, "x", "y"));
}

TEST_F(EnvMatch, ManyEllipsesStayFast) {
    std::string constraint = "/ _";
    // Forty items can be placed in 200 letters in a huge number of ways. The closing b fits none
    // of them, so a plain backtracking search would try them out before failing.
    for (int i = 0; i < 40; ++i) constraint += " ... a";
    constraint += " b";
    AllomorphConstraints constraints = parse(constraint.c_str());
    // No time is measured; a slow matcher shows up as a test that does not finish.
    EXPECT_FALSE(matchTextConstraints(data, constraints.stringConstraints, "", std::string(200, 'a')));
}

TEST_F(EnvMatch, PunctuationConstraints) {
    struct Case {
        const char* pszConstraint;
        const char* pszFormat;
        const char* pszNonAlpha;
        bool bHolds;
    } aCases[] = {
        {"./ [quote] _", "\"", "", true},
        {"./ [quote] _", "(", "", false},
        {"./ _ .", "", ".", true},
        {"./ _ # ", "", "", true},
        {"./ _ #", "", ",", false},
    };
    for (const Case& c : aCases) {
        AllomorphConstraints constraints = parse(c.pszConstraint);
        // The same matcher serves punctuation, with the marks before the word as the left text and
        // those after it as the right.
        EXPECT_EQ(matchTextConstraints(data, constraints.punctuationConstraints, c.pszFormat, c.pszNonAlpha),
                  c.bHolds)
            << c.pszConstraint;
    }
}

TEST_F(EnvMatch, MorphemeConstraintsAgainstNeighbours) {
    // RE (prefix) + walk (root, V) + PL (suffix, N/N with property hi)
    std::deque<MorphemeEntry> entries(3);
    // Nodes point into entries and allomorphs and to one another. The containers get their full
    // size at once and are not resized, so those addresses stay valid.
    std::deque<AllomorphEntry> allomorphs(3);
    std::deque<MorphNode> nodes(3);
    const char* apszNames[] = {"RE", "walk", "PL"};
    std::uint8_t auTypes[] = {PREFIX, ROOT, SUFFIX};
    for (int i = 0; i < 3; ++i) {
        entries[i].pszMorphname = apszNames[i];
        allomorphs[i].pMorpheme = &entries[i];
        nodes[i].pAllomorph = &allomorphs[i];
        nodes[i].morphname = apszNames[i];
        nodes[i].uType = auTypes[i];
        nodes[i].pPrevious = i > 0 ? &nodes[i - 1] : nullptr;
        nodes[i].pNext = i < 2 ? &nodes[i + 1] : nullptr;
    }
    // Categories are numbered from 1 in the order of \ca, so 1 is N and 2 is V.
    nodes[1].uFromCategory = nodes[1].uToCategory = 2;
    nodes[2].uFromCategory = 1;
    nodes[2].uToCategory = 1;
    nodes[2].pProperties = internZandorString(data, encodePropertySet(data, {1}));
    struct Case {
        const char* pszConstraint;
        int iAt;   // the morpheme whose neighbours are looked at
        bool bHolds;
    } aCases[] = {
        {"+/ {prefix} _", 1, true},
        {"+/ {prefix} _", 2, false},
        {"+/ _ [pl]", 1, true},
        {"+/ _ [pl]", 0, false},
        {"+/ _ {hi}", 1, true},
        {"+/ _ {nominal}", 1, true},
        {"+/ {V} _", 2, true},
        {"+/ RE walk _", 2, true},
        {"+/ # RE _", 1, true},
        {"+/ # _", 1, false},
        {"+/ _ ~{suffix}", 1, false},
        {"+/ _ ~{suffix}", 2, true},
        {"+/ RE ... _", 2, true},
    };
    for (const Case& c : aCases) {
        AllomorphConstraints constraints = parse(c.pszConstraint);
        const MorphNode& node = nodes[c.iAt];
        // Passes the neighbours and not the node itself. At 2 the nearest left neighbour is walk,
        // a root, so {prefix} _ fails there, while RE ... _ may skip over it. Nothing lies to the
        // right of 2, which is why ~{suffix} holds.
        EXPECT_EQ(matchMorphemeConstraints(data, constraints.morphemeConstraints, node.pPrevious, node.pNext),
                  c.bHolds)
            << c.pszConstraint << " at " << c.iAt;
    }
}

}  // namespace
}  // namespace trelvo::testing
