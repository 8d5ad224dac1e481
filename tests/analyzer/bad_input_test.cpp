// Readers fed with what they were not made for: random bytes, a very large
// dictionary.  Nothing may crash or hang, and counts stay right.
#include <gtest/gtest.h>

#include <random>

#include "zandor_test_util.h"

namespace trelvo::testing {
namespace {

using BadInput = ZandorFixture;

// Random bytes with markers, brackets and constraint tokens mixed in, so the
// readers get past their first field.
std::string noise(std::mt19937& rng, std::size_t uiLength) {
    static const char* apszPieces[] = {"\n\\ca ", "\n\\ccl ", "\n\\mcc ", "\n\\pt ", "\n\\maxp ", "\n\\scl ",
                                       "\n\\r ", "\n\\c ", "\n\\m ", "\n\\l ", "\n\\ch ", "\n\\prefix ",
                                       "\n\\root ", "[", "]", "{", "}", "+/", "./", "/", "_", "~", "#",
                                       "...", "(", ")", "^1", "\"", "\\", " ", "\n\n"};
    std::string text;
    while (text.size() < uiLength) {
        if (rng() % 3 == 0)
            text += apszPieces[rng() % std::size(apszPieces)];
        else
            text += static_cast<char>(rng() % 256);
    }
    return text;
}

TEST_F(BadInput, RandomBytesInEveryReader) {
    std::mt19937 rng(2026);
    for (int i = 0; i < 60; ++i) {
        resetZandorData(&data);
        std::string text = noise(rng, 200 + rng() % 4000);
        loadData(text);
        data.iMaxPrefixes = data.iMaxInfixes = 1;
        loadCodes(text);
        loadDictionaryChanges(file("ch.tab", text).c_str(), &data);
        loadCodes("\\prefix\n\\ch /\\r/ /A/\n\\ch /\\c/ /C/\n\\ch /\\m/ /M/\n\\ch /\\l/ /L/\n"
                  "\\infix\n\\ch /\\r/ /A/\n\\ch /\\c/ /C/\n\\ch /\\m/ /M/\n\\ch /\\l/ /L/\n"
                  "\\root\n\\ch /\\r/ /A/\n\\ch /\\c/ /C/\n\\ch /\\m/ /M/\n\\ch /\\z/ /Z/\n");
        for (int eType : {PREFIX, INFIX, ROOT}) loadDict(text, eType);
        messages();
    }
}

TEST_F(BadInput, TwoHundredThousandRecords) {
    ASSERT_EQ(loadData("\\ca N\n"), 0);
    ASSERT_EQ(loadCodes("\\root\n\\ch /\\r/ /A/\n\\ch /\\c/ /C/\n"), 0);
    std::string text;
    for (int i = 0; i < 200000; ++i) text += "\\r w" + std::to_string(i) + "\n\\c N\n\n";
    EXPECT_EQ(loadDict(text, ROOT), 200000);
    EXPECT_EQ(data.morphemeEntries.size(), 200000u);
    EXPECT_EQ(messages(), "");
    // All of them share the key "w1" .. "w9" chains; the newest is first.
    EXPECT_EQ(findAllomorphs(data, "w1")->pszAllomorph, "w199999");
}

}  // namespace
}  // namespace trelvo::testing
