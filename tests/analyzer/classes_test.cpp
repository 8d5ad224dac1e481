// Categories, classes, properties and co-occurrence constraints as the
// analysis data file defines them.
#include <gtest/gtest.h>

#include "zandor_test_util.h"

namespace trelvo::testing {
namespace {

using Classes = ZandorFixture;

// Turns a class back into category names, joined by single spaces in stored order, so repeated
// members stay visible. pszMembers holds one category number per byte; the cast to unsigned char
// keeps numbers above 127 from turning negative where char is signed. The class must exist, since
// the pointer is dereferenced unchecked.
std::string categoryNames(const ZandorData& data, const CategoryClass* pClass) {
    std::string names;
    for (char c : pClass->pszMembers)
        names += (names.empty() ? "" : " ") + std::string(categoryName(data, static_cast<unsigned char>(c)));
    return names;
}

TEST_F(Classes, AtMost255Categories) {
    std::string text = "\\ca";
    for (int i = 1; i <= 256; ++i) text += " c" + std::to_string(i);
    // The trailing c1 is a duplicate, yet no "already defined" message is expected for it: once
    // c256 finds the table full, the rest of the field adds nothing. Neither the overflow nor the
    // empty \ca changes the result 0.
    ASSERT_EQ(loadData(text + " c1\n\\ca\n"), 0);
    EXPECT_EQ(data.categories.size(), 255u);
    // Numbers start at 1 in order of definition and 0 means not found, so the name of 0 is null
    // just as that of 256 is.
    EXPECT_EQ(findCategory(data, "c255"), 255u);
    EXPECT_EQ(findCategory(data, "c256"), 0u);
    EXPECT_STREQ(categoryName(data, 1), "c1");
    EXPECT_EQ(categoryName(data, 0), nullptr);
    EXPECT_EQ(categoryName(data, 256), nullptr);
    EXPECT_EQ(messages(), "CATEGORY: Too many categories - cannot define c256\nCATEGORY: Empty definition\n");
    resetZandorData(&data);
    ASSERT_EQ(loadData("\\ca N V N\n"), 0);
    EXPECT_EQ(messages(), "CATEGORY: N already defined\n");
}

TEST_F(Classes, CategoryClasses) {
    // Members are category names or [class] references, which are expanded into the members of
    // that class. An undefined name is skipped and the rest kept, so SKIP ends up as N alone,
    // while a bad reference or bracket drops the whole class, its valid N included. The result
    // stays 0; only the messages tell.
    ASSERT_EQ(loadData("\\ca N V A P\n"
                       "\\ccl NV N V\n"
                       "\\ccl TWICE N N\n"
                       "\\ccl INC [NV] V A\n"           // V is already a member of NV
                       "\\ccl SPACED [ NV ] P\n"
                       "\\ccl NV A\n"
                       "\\ccl EMPTY\n"
                       "\\ccl SKIP Q N\n"
                       "\\ccl ONLYBAD Q\n"
                       "\\ccl BADREF N [NONE]\n"
                       "\\ccl DANGLE N [\n"
                       "\\ccl MISS N [NV\n"
                       "\\ccl GLUE N [NV]x\n"
                       "\\ccl UNEXP N ]\n"),
              0);
    EXPECT_EQ(categoryNames(data, findCategoryClass(data, "NV")), "N V");
    EXPECT_EQ(categoryNames(data, findCategoryClass(data, "TWICE")), "N N");
    // NV still has its first definition here, and a member reached twice is stored twice: N and V
    // from [NV], then V and A.
    EXPECT_EQ(categoryNames(data, findCategoryClass(data, "INC")), "N V V A");
    EXPECT_EQ(categoryNames(data, findCategoryClass(data, "SPACED")), "N V P");
    EXPECT_EQ(categoryNames(data, findCategoryClass(data, "SKIP")), "N");
    for (const char* pszDropped : {"EMPTY", "ONLYBAD", "BADREF", "DANGLE", "MISS", "GLUE", "UNEXP"})
        EXPECT_EQ(findCategoryClass(data, pszDropped), nullptr) << pszDropped;
    EXPECT_TRUE(isCategoryClassMember(findCategoryClass(data, "NV"), findCategory(data, "V")));
    EXPECT_FALSE(isCategoryClassMember(findCategoryClass(data, "NV"), findCategory(data, "A")));
    EXPECT_EQ(messages(),
              "CATEGORY CLASS: NV already defined\n"
              "CATEGORY CLASS: No categories given in class EMPTY\n"
              "CATEGORY CLASS: Undefined category \"Q\" in class \"SKIP\"\n"
              "CATEGORY CLASS: Undefined category \"Q\" in class \"ONLYBAD\"\n"
              "CATEGORY CLASS: Unknown class \"NONE\" referenced in definition of \"BADREF\"\n"
              "CATEGORY CLASS: Dangling '[' in class definition of DANGLE\n"
              "CATEGORY CLASS: Missing ']' in class definition of MISS\n"
              "CATEGORY CLASS: No whitespace following ']' in class definition of GLUE\n"
              "CATEGORY CLASS: Unexpected ']' in class definition of UNEXP\n");
}

TEST_F(Classes, PropertiesAndTheirSets) {
    // Allomorph and morpheme properties share one numbering: a and b take 1 and 2, the repeated a
    // is refused without using up a number, and c becomes 3.
    ASSERT_EQ(loadData("\\ap a b\n\\mp c a\n\\mp\n"), 0);
    EXPECT_EQ(findProperty(data, "c"), 3u);
    EXPECT_STREQ(propertyName(data, 2), "b");
    EXPECT_EQ(messages(),
              "MORPHEME PROPERTY: a already defined as a property\n"
              "MORPHEME PROPERTY: Empty definition\n");
    // With the default table a set is one byte per index, closed by a zero byte. The length 3 is
    // spelled out because a plain C string would end before that zero.
    EXPECT_EQ(encodePropertySet(data, {1, 3}), std::string("\x01\x03\x00", 3));

    // Past 255 properties each index takes two bytes.
    resetZandorData(&data);
    std::string text = "\\maxprops 300\n\\ap";
    for (int i = 1; i <= 301; ++i) text += " p" + std::to_string(i);
    ASSERT_EQ(loadData(text + "\n"), 0);
    EXPECT_EQ(data.properties.size(), 300u);
    EXPECT_EQ(messages(), "ALLOMORPH PROPERTY: Too many properties - cannot define p301\n");
    std::string set = encodePropertySet(data, {2, 256, 300});
    // High byte first: 2 is 00 02, 256 is 01 00 and 300 is 01 2c, closed by a two-byte zero. A
    // zero byte inside a pair does not end the set, and the 01 in the high bytes must not count as
    // property 1, so a reader has to step by pairs.
    EXPECT_EQ(set, std::string("\x00\x02\x01\x00\x01\x2c\x00\x00", 8));
    EXPECT_TRUE(propertySetContains(data, &set, 256));
    EXPECT_FALSE(propertySetContains(data, &set, 1));
    EXPECT_EQ(decodePropertySet(data, set), (std::vector<unsigned>{2, 256, 300}));

    // The default table is full at 255.
    resetZandorData(&data);
    text = "\\ap";
    for (int i = 1; i <= 256; ++i) text += " p" + std::to_string(i);
    ASSERT_EQ(loadData(text + "\n"), 0);
    EXPECT_EQ(data.properties.size(), 255u);
}

TEST_F(Classes, MorphemeAndPunctuationClasses) {
    // Punctuation class messages are expected on stderr and morpheme class messages in messages(),
    // so the capture has to stand before the load.
    StreamCapture err(stderr);
    ASSERT_EQ(loadData("\\mcl A x y\n\\mcl B [A] z\n\\mcl A q\n\\mcl C\n\\mcl\n\\mcl D [Z]\n"
                       "\\pcl P . ,\n\\pcl Q [P] !\n\\pcl P ;\n\\pcl R\n\\pcl\n\\pcl S [Z]\n\\pcl T [P\n"),
              0);
    const MorphemeClass* pB = findMorphemeClass(data, "B");
    ASSERT_NE(pB, nullptr);
    // B written out is x y z, and the morpheme class keeps the reverse of that; the punctuation
    // class Q below keeps its written order.
    EXPECT_EQ(pB->members, (std::vector<std::string>{"z", "y", "x"}));
    EXPECT_TRUE(isMorphemeClassMember(pB, "x"));
    EXPECT_FALSE(isMorphemeClassMember(pB, "q"));
    EXPECT_EQ(findMorphemeClass(data, "D"), nullptr);
    const PunctuationClass* pQ = findPunctuationClass(data, "Q");
    ASSERT_NE(pQ, nullptr);
    EXPECT_EQ(pQ->members, (std::vector<std::string>{".", ",", "!"}));
    EXPECT_TRUE(isPunctuationClassMember(pQ, "!"));
    EXPECT_FALSE(isPunctuationClassMember(pQ, "!!"));
    EXPECT_EQ(findPunctuationClass(data, "T"), nullptr);
    EXPECT_EQ(messages(),
              "MORPHEME CLASS: A already defined\n"
              "MORPHEME CLASS: No morphnames given in class C\n"
              "MORPHEME CLASS: Empty definition\n"
              "MORPHEME CLASS: Unknown class \"Z\" referenced in definition of \"D\"\n");
    EXPECT_EQ(err.text(),
              "PUNCTUATION CLASS: P already defined\n"
              "PUNCTUATION CLASS: No punctuation marks given in class R\n"
              "PUNCTUATION CLASS: Empty definition\n"
              "PUNCTUATION CLASS: Unknown class Z referenced in definition of S\n"
              "PUNCTUATION CLASS: Missing ']' in class definition of T\n");
}

TEST_F(Classes, CooccurrenceConstraints) {
    ASSERT_EQ(loadData("\\mcl M a b\n"), 0);
    // bKept is the expected return value and pszErrors the exact stderr text, so an empty
    // pszErrors with bKept false means a silent drop.
    struct Case {
        const char* pszText;
        bool bKept;
        const char* pszErrors;
    } aCases[] = {
        {"a b +/ _ x", true, ""},
        {"{lab} a+b [M] / _ {root}", true, ""},
        {"[ M ] +/ _ #", true, ""},
        {"a b", false, ""},  // no environment: dropped without a message
        {"{} a +/ _ x", false, "MORPHEME CO-OCCURRENCE: Missing morpheme co-occurrence constraint label\n"},
        {"{lab a +/ _ x", false, "MORPHEME CO-OCCURRENCE: Missing } to terminate MCC label\n"},
        {"[] a +/ _ x", false, "MORPHEME CO-OCCURRENCE: Missing class name\n"},
        {"[M a +/ _ x", false, "MORPHEME CO-OCCURRENCE: Missing ]\n"},
        {"[Q] +/ _ x", false, "MORPHEME CO-OCCURRENCE: Undefined morpheme class Q\n"},
        {"+/ _ x", false, "MORPHEME CO-OCCURRENCE: Empty list of morphnames\n"},
    };
    for (const Case& c : aCases) {
        StreamCapture err(stderr);
        CooccurrenceConstraint constraint;
        EXPECT_EQ(parseCooccurrence(data, c.pszText, nullptr, &constraint), c.bKept) << c.pszText;
        EXPECT_EQ(err.text(), c.pszErrors) << c.pszText;
    }
    CooccurrenceConstraint constraint;
    ASSERT_TRUE(parseCooccurrence(data, "{lab} a+b [M] / _ {root}", nullptr, &constraint));
    EXPECT_EQ(constraint.pszLabel, "lab");
    ASSERT_EQ(constraint.items.size(), 2u);
    // The plus sign inside a+b is part of the name; the environment starts only at the separate
    // slash.
    EXPECT_EQ(constraint.items[0].pszMorphname, "a+b");
    EXPECT_NE(constraint.items[1].pClass, nullptr);
    ASSERT_EQ(constraint.environments.size(), 1u);
    EXPECT_EQ(constraint.environments[0].eEnvKind, ENV_MORPHEME);

    StreamCapture err(stderr);
    EXPECT_FALSE(parseCooccurrence(data, "[Q] +/ _ x", "dog", &constraint));
    EXPECT_EQ(err.text(), "MORPHEME CO-OCCURRENCE: Undefined morpheme class Q (in entry dog)\n");
    // Blank text is reported through messages() and without a line end, unlike the cases above,
    // whose errors are expected on stderr.
    EXPECT_FALSE(parseCooccurrence(data, "  ", nullptr, &constraint));
    EXPECT_EQ(messages(), "MORPHEME CO-OCCURRENCE: Empty morpheme co-occurrence constraint");

    // The file's constraints are kept newest first.
    resetZandorData(&data);
    ASSERT_EQ(loadData("\\mcc a +/ _ x\n\\mcc b +/ _ y\n\\mcc c\n"), 0);
    // The third constraint has no environment and is dropped, which leaves b at index 0 and a at
    // index 1.
    ASSERT_EQ(data.cooccurrences.size(), 2u);
    EXPECT_EQ(data.cooccurrences[0].items[0].pszMorphname, "b");
}

}  // namespace
}  // namespace trelvo::testing
