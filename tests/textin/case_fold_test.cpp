// Classification by the case tables and case folding of words.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "textin/case_fold.h"
#include "textin_test_util.h"

namespace trelvo {
namespace {

using testing::LoadedTextControl;
using testing::StreamCapture;

std::string joined(const std::vector<std::string>& forms) {
    std::string s;
    for (const std::string& sForm : forms) s += (s.empty() ? "" : " ") + sForm;
    return s;
}

struct FoldCase {
    const char* pszControl;  // text control file; null: no record at all
    const char* pszWord;
    long iCode;
    const char* pszForms;    // the forms, blank-separated
};

TEST(CaseFoldTest, Words) {
    const char* const pszIY = "\\luwfc iIyI\n";
    const FoldCase aCases[] = {
        {nullptr, "123", 0, "123"},
        {nullptr, "", 0, ""},
        {"", "Dog", 1, "dog"},
        {nullptr, "A", 1, "a"},
        {nullptr, "DOG", 2, "dog"},
        {nullptr, "dOg", 8, "dog"},
        {"\\noincap\n", "dOg", 0, "dog"},
        // Two capitals, not all: their bits, or the first one alone.
        {nullptr, "DoG", 4 | 16, "dog"},
        {"\\noincap\n", "DoG", 1, "dog"},
        {"\\noincap\n", "DOG", 2, "dog"},
        {"\\noincap\n", "dOG", 0, "dog"},
        // One capital inside after a small letter: its bit alone.
        {nullptr, "mcDonald", 1 << 4, "mcdonald"},
        {nullptr, "1A", 1, "1a"},  // the first cased unit counts
        {nullptr, "1aA", 16, "1aa"},  // a digit is a unit too
        {"\\nocap\n", "DOG", 0, "DOG"},
        {"\\nocap\n\\ch \"O\" \"0\"\n", "DOG", 0, "D0G"},
        // (i, I) and (y, I): i then y; with only (y, I) the default comes first.
        {pszIY, "I", 1, "i y"},
        {"\\luwfc yI\n", "I", 1, "i y"},
        {pszIY, "IbI", 4 | 16, "ibi ybi iby yby"},
        {"\\luwfc iIyI\n\\maxdecap 1\n", "IbI", 4 | 16, "ibi"},
        {"\\luwfc iIyI\n\\maxdecap 3\n", "IbI", 4 | 16, "ibi ybi iby"},
        {"\\luwfc iIyI\n\\maxdecap 0\n", "IbI", 4 | 16, "ibi"},
        {"\\luwfc iIyI\n\\maxdecap -1\n", "IbI", 4 | 16, "ibi ybi iby yby"},
        // A capital with one equivalent does not move the radix.
        {pszIY, "IBI", 2, "ibi ybi iby yby"},
        // Changes run on every form.
        {"\\luwfc iIyI\n\\ch \"y\" \"j\"\n", "I", 1, "i j"},
        {"\\ch \"a\" \"b\" / # _\n", "Aa", 1, "ba"},
        // Caseless units are neither cased nor lowered, but take a position.
        {"\\wfc '\n", "d'O", 16, "d'o"},
        {"\\wfc '\n", "'A", 1, "'a"},
        {"\\wfc '\n", "'a'B", 32, "'a'b"},
        // Multi-character units count once.
        {"\\luwfcs ch CH\n", "CHa", 1, "cha"},
        {"\\luwfcs ch CH\n", "aCH", 8, "ach"},
        {"\\luwfcs ch CH\n", "aCHA", 8 | 16, "acha"},
        {"\\luwfcs ch CH\n", "CHCH", 2, "chch"},
        {"\\luwfcs ch CH ch Ch\n", "Cha", 1, "cha"},
        // Bytes above 127 only by declaration.
        {"\\luwfc \xE9\xC9\n", "\xC9t\xC9", 4 | 16, "\xE9t\xE9"},
        {nullptr, "\xC9t", 0, "\xC9t"},
    };
    for (const FoldCase& c : aCases) {
        SCOPED_TRACE(c.pszControl != nullptr ? c.pszControl : "(no record)");
        SCOPED_TRACE(c.pszWord);
        std::unique_ptr<LoadedTextControl> loaded;
        if (c.pszControl != nullptr) loaded = std::make_unique<LoadedTextControl>(c.pszControl);
        const TextControl* pControl = loaded != nullptr ? &loaded->control() : nullptr;
        std::vector<std::string> forms;
        EXPECT_EQ(caseFoldForms(c.pszWord, pControl, forms), c.iCode);
        EXPECT_EQ(joined(forms), c.pszForms);
    }
    // Units after the 29th set no bit; the capital is lowered all the same.
    std::vector<std::string> forms;
    EXPECT_EQ(caseFoldForms(std::string(28, 'a') + "B", nullptr, forms), 1L << 30);
    EXPECT_EQ(caseFoldForms(std::string(29, 'a') + "B", nullptr, forms), 0);
    EXPECT_EQ(joined(forms), std::string(29, 'a') + "b");
}

TEST(CaseFoldTest, FormsAsATextArray) {
    LoadedTextControl loaded("\\luwfc iIyI\n");
    char** ppszForms = nullptr;
    EXPECT_EQ(caseFoldWord("Ix", &loaded.control(), &ppszForms), 1);
    ASSERT_NE(ppszForms, nullptr);
    EXPECT_STREQ(ppszForms[0], "ix");
    EXPECT_STREQ(ppszForms[1], "yx");
    EXPECT_EQ(ppszForms[2], nullptr);
    for (char** pp = ppszForms; *pp != nullptr; ++pp) freeMemory(*pp);
    freeMemory(ppszForms);
}

// 32 capitals of two equivalents each: 2^32 combinations, past 32 bits.
TEST(CaseFoldTest, TooManyCombinations) {
    std::string sWord(32, 'I');
    for (const char* pszLimit : {"", "\\maxdecap -1\n"}) {
        SCOPED_TRACE(pszLimit);
        LoadedTextControl loaded(std::string("\\luwfc iIyI\n") + pszLimit);
        std::vector<std::string> forms;
        StreamCapture capture(stderr);
        EXPECT_EQ(caseFoldForms(sWord, &loaded.control(), forms), 2);
        capture.restore();
        ASSERT_EQ(forms.size(), 500u);
        EXPECT_EQ(forms[0], std::string(32, 'i'));
        EXPECT_EQ(forms[1], "y" + std::string(31, 'i'));
        EXPECT_EQ(forms[499].substr(0, 9), "yyiiyyyyy");  // 499 = binary 111110011, first capital lowest
        EXPECT_EQ(capture.text(), *pszLimit == '\0'
                                      ? ""
                                      : "4294967295 lowercase equivalents is too many: storing only 500\n");
    }
}

struct LookupCase {
    const char* pszText;
    std::size_t uiLower, uiUpper, uiCaseless, uiWordFormation;
    const char* pszFirstLower;   // null: none
    const char* pszEquivalents;  // blank-separated
};

TEST(CaseFoldTest, Lookups) {
    LoadedTextControl loaded("\\luwfcs ch CH ch Ch dz Dz\n\\luwfc yI\n\\wfcs ' ''\n\\luwfc \xE9\xC9\n");
    const LookupCase aCases[] = {
        {"cha", 2, 0, 0, 2, nullptr, ""},
        {"ca", 1, 0, 0, 1, nullptr, ""},
        {"CHa", 0, 2, 0, 2, "ch", "ch"},
        {"Cha", 0, 2, 0, 2, "ch", "ch"},
        {"Ca", 0, 1, 0, 1, "c", "c"},
        // The entry for a single ASCII capital gets its small letter first.
        {"I", 0, 1, 0, 1, "y", "i y"},
        {"Dza", 0, 2, 0, 2, "dz", "dz"},
        {"''x", 0, 0, 2, 2, nullptr, ""},
        {"\xC9", 0, 1, 0, 1, "\xE9", "\xE9"},
        {"\xE9", 1, 0, 0, 1, nullptr, ""},
        {"1", 0, 0, 0, 0, nullptr, ""},
        {"", 0, 0, 0, 0, nullptr, ""},
    };
    for (const LookupCase& c : aCases) {
        SCOPED_TRACE(c.pszText);
        const TextControl* pControl = &loaded.control();
        EXPECT_EQ(lowercaseLength(c.pszText, pControl), c.uiLower);
        EXPECT_EQ(uppercaseLength(c.pszText, pControl), c.uiUpper);
        EXPECT_EQ(caselessLength(c.pszText, pControl), c.uiCaseless);
        EXPECT_EQ(isWordFormation(c.pszText, pControl), c.uiWordFormation);
        const char* pszFirst = firstLowercaseOf(c.pszText, pControl);
        if (c.pszFirstLower == nullptr) EXPECT_EQ(pszFirst, nullptr);
        else EXPECT_STREQ(pszFirst, c.pszFirstLower);
        std::string sEquivalents;
        for (std::string_view s : lowercaseEquivalents(c.pszText, pControl))
            sEquivalents += (sEquivalents.empty() ? "" : " ") + std::string(s);
        EXPECT_EQ(sEquivalents, c.pszEquivalents);
    }
    // No record: the ASCII letters alone.
    EXPECT_EQ(isWordFormation("q", nullptr), 1u);
    EXPECT_EQ(isWordFormation("Q", nullptr), 1u);
    EXPECT_EQ(isWordFormation("'", nullptr), 0u);
    EXPECT_EQ(isWordFormation("\xE9", nullptr), 0u);
    EXPECT_STREQ(firstLowercaseOf("Q", nullptr), "q");
    EXPECT_EQ(firstLowercaseOf("q", nullptr), nullptr);
    EXPECT_EQ(caselessLength("'", nullptr), 0u);
}

}  // namespace
}  // namespace trelvo
