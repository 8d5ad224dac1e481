// String class definitions, their messages, and the two matchers.

#include <gtest/gtest.h>

#include <string>

#include "textin_test_util.h"

namespace trelvo {
namespace {

using testing::ClassList;
using testing::dumpClasses;
using testing::StreamCapture;

struct DefinitionCase {
    const char* pszDefinition;  // defined after V=a,e
    const char* pszClasses;     // the whole list afterwards
    const char* pszMessage;     // what stderr shows
};

TEST(StringClassTest, DefinitionsAndTheirMessages) {
    const DefinitionCase aCases[] = {
        {"C b d", "V=a,e C=b,d", ""},
        {"  C\tb\nd  ", "V=a,e C=b,d", ""},
        // Every way of writing a reference, and a member met twice.
        {"X [V] b", "V=a,e X=a,e,b", ""},
        {"X [ V ] b", "V=a,e X=a,e,b", ""},
        {"X [V ] b", "V=a,e X=a,e,b", ""},
        {"X [ V] b", "V=a,e X=a,e,b", ""},
        {"X e b [V] b", "V=a,e X=e,b,a", ""},
        // Only a leading bracket makes a reference.
        {"X a[b c]", "V=a,e X=a[b,c]", ""},
        {"", "V=a,e", "STRING CLASS: Empty definition\n"},
        {" \t ", "V=a,e", "STRING CLASS: Empty definition\n"},
        {"V x y", "V=a,e", "STRING CLASS: V already defined\n"},
        {"X", "V=a,e", "STRING CLASS: No strings given in class X\n"},
        {"X a ]b", "V=a,e", "STRING CLASS: Unexpected ']' in class definition of X\n"},
        {"X a ] b", "V=a,e", "STRING CLASS: Unexpected ']' in class definition of X\n"},
        {"X [ ]", "V=a,e", "STRING CLASS: Unexpected ']' in class definition of X\n"},
        {"X a [", "V=a,e", "STRING CLASS: Dangling '[' in class definition of X\n"},
        {"X [V a", "V=a,e", "STRING CLASS: Missing ']' in class definition of X\n"},
        {"X [V", "V=a,e", "STRING CLASS: Missing ']' in class definition of X\n"},
        {"X [V]a", "V=a,e", "STRING CLASS: No whitespace following ']' in class definition of X\n"},
        {"X [V ]a", "V=a,e", "STRING CLASS: No whitespace following ']' in class definition of X\n"},
        // An unknown class discards the definition, literals and all.
        {"X a b [Q]", "V=a,e", "STRING CLASS: Unknown class Q referenced in definition of X\n"},
        // A class cannot refer to itself: it is not defined yet.
        {"X a [X]", "V=a,e", "STRING CLASS: Unknown class X referenced in definition of X\n"},
    };
    for (const DefinitionCase& c : aCases) {
        SCOPED_TRACE(c.pszDefinition);
        ClassList classes{"V a e"};
        StreamCapture capture(stderr);
        classes.define(c.pszDefinition);
        capture.restore();
        EXPECT_EQ(dumpClasses(classes.head()), c.pszClasses);
        EXPECT_EQ(capture.text(), c.pszMessage);
    }
}

// Classes must be defined before use; the first of two definitions stays.
TEST(StringClassTest, DefinitionOrderCounts) {
    StreamCapture capture(stderr);
    ClassList classes{"X [Y] a", "Y b", "Y c", "Z [Y] d"};
    capture.restore();
    EXPECT_EQ(dumpClasses(classes.head()), "Y=b Z=b,d");
    EXPECT_EQ(capture.text(),
              "STRING CLASS: Unknown class Y referenced in definition of X\n"
              "STRING CLASS: Y already defined\n");
    EXPECT_EQ(findStringClass("Z", classes.head()), classes.head()->pNext);
    EXPECT_EQ(findStringClass("z", classes.head()), nullptr);  // names are exact
    EXPECT_EQ(findStringClass(static_cast<const char*>(nullptr), classes.head()), nullptr);
}

TEST(StringClassTest, MatchersTakeTheFirstMemberNotTheLongest) {
    ClassList classes{"P a ab", "S b ab"};
    const StringClass* pP = classes.head();
    const StringClass* pS = pP->pNext;
    EXPECT_EQ(matchStringClassPrefix("abc", pP), 1u);
    EXPECT_EQ(matchStringClassPrefix("bc", pP), 0u);
    EXPECT_EQ(matchStringClassPrefix("", pP), 0u);
    EXPECT_EQ(matchStringClassPrefix(static_cast<const char*>(nullptr), pP), 0u);
    EXPECT_EQ(matchStringClassSuffix("cab", pS), 1u);
    EXPECT_EQ(matchStringClassSuffix("ba", pS), 0u);
    EXPECT_EQ(matchStringClassSuffix("", pS), 0u);
    EXPECT_EQ(matchStringClassPrefix("abc", nullptr), 0u);
    // A view that is not the whole text: only its own characters count.
    EXPECT_EQ(matchStringClassSuffix(std::string_view("xaby", 3), pS), 1u);

    EXPECT_TRUE(isStringClassMember("ab", pP));
    EXPECT_FALSE(isStringClassMember("abc", pP));
    EXPECT_FALSE(isStringClassMember("", pP));
    EXPECT_FALSE(isStringClassMember("a", nullptr));
}

// A definition of 100,000 characters is read in linear time, with its
// repeated members taken once.
TEST(StringClassTest, LongDefinition) {
    std::string sDefinition = "L";
    for (int i = 0; i < 20000; ++i) sDefinition += " m" + std::to_string(i % 10000);
    ClassList classes{sDefinition.c_str()};
    ASSERT_NE(classes.head(), nullptr);
    int iCount = 0;
    for (const StringList* p = classes.head()->pMembers; p != nullptr; p = p->pNext) ++iCount;
    EXPECT_EQ(iCount, 10000);
}

}  // namespace
}  // namespace trelvo
