// Dictionary code tables, change files and dictionaries: sections by the
// limits, record markers, the U gate, entry fields with their messages,
// reduplication, and the allomorph index.
#include <gtest/gtest.h>

#include "analyzer/textin_use.h"
#include "zandor_test_util.h"

namespace trelvo::testing {
namespace {

// Gives each test loaded analysis data and code tables. The analysis data goes in first, because a
// code table section is kept or skipped by the maxima set there. Tests that need other tables call
// resetZandorData and load their own.
class Dictionary : public ZandorFixture {
protected:
    // Analysis data with prefixes and suffixes, and one code table per type.
    void SetUp() override {
        ZandorFixture::SetUp();
        // Fixes the numbers the tests compare with: N, V and Adj become categories 1, 2 and 3. The
        // classes and properties are referred to by dictionary entries below.
        ASSERT_EQ(loadData("\\ca N V Adj\n\\maxp 2\n\\maxi 1\n\\maxs 3\n\\ap long\n\\mp irr\n"
                           "\\mcl PL s es\n\\scl C b c d\n\\scl V a e i\n"),
                  0);
        ASSERT_EQ(loadCodes(kCodes), 0);
        messages();
    }
    static constexpr const char* kCodes =
        "\\prefix \\p\n\\ch \"\\p\" \"M\"\n\\ch \"\\a\" \"A\"\n\\ch \"\\c\" \"C\"\n\\ch \"\\x\" \"!\"\n"
        "\\infix \\i\n\\ch \"\\i\" \"M\"\n\\ch \"\\a\" \"A\"\n\\ch \"\\c\" \"C\"\n\\ch \"\\l\" \"L\"\n"
        "\\suffix \\s\n\\ch \"\\s\" \"M\"\n\\ch \"\\a\" \"A\"\n\\ch \"\\e\" \"E\"\n\\ch \"\\c\" \"C\"\n"
        "\\ch \"\\o\" \"O\"\n\\ch \"\\p\" \"P\"\n\\ch \"\\u\" \"U\"\n\\ch \"\\z\" \"Z\"\n\\ch \"\\f\" \"F\"\n"
        "\\root \\lx\n\\ch \"\\r\" \"A\"\n\\ch \"\\m\" \"M\"\n\\ch \"\\c\" \"C\"\n\\ch \"\\g\" \"G\"\n"
        "\\ch \"\\f\" \"F\"\n\\ch \"\\p\" \"P\"\n\\ch \"\\z\" \"Z\"\n"
        "\\unified \\w\n\\ch \"\\w\" \"A\"\n\\ch \"\\t\" \"T\"\n\\ch \"\\m\" \"M\"\n\\ch \"\\c\" \"C\"\n";

    // Gives the first entry with that name, or null. Names need not be unique: a unified record
    // with two types stores two entries under one name.
    const MorphemeEntry* morpheme(const std::string& name) {
        for (const MorphemeEntry& entry : data.morphemeEntries)
            if (entry.pszMorphname == name) return &entry;
        return nullptr;
    }
    // The allomorph strings of the chain under the index key of the text.
    std::string chain(const char* pszText) {
        // The index key is shorter than the text: do and dog are found in one chain, so the result
        // lists neighbours as well as exact matches. Each item is allomorph/morphname in chain
        // order, newest first; no chain gives an empty string.
        std::string text;
        for (const AllomorphEntry* p = findAllomorphs(data, pszText); p != nullptr; p = p->pNext)
            text += (text.empty() ? "" : " ") + p->pszAllomorph + "/" + p->pMorpheme->pszMorphname;
        return text;
    }
};

TEST_F(Dictionary, CodeTableSectionsMarkersAndCodes) {
    ASSERT_NE(data.pPrefixTable, nullptr);
    EXPECT_EQ(data.pPrefixTable->recordMarker, "\\p");
    EXPECT_TRUE(data.pPrefixTable->hasCode('!'));
    // A record marker that is not one of the markers is added with code r.
    EXPECT_EQ(data.pPrefixTable->uiCodeCount, 4u);
    // Seven \ch lines plus the added pair for \lx make 8. The prefix table stays at 4, since \p is
    // among its own markers.
    EXPECT_EQ(data.pRootTable->uiCodeCount, 8u);
    EXPECT_TRUE(data.pRootTable->hasCode('r'));

    // (The reset comment character is '|', so these tables use '#'.)
    // Sections whose maximum is 0 are skipped with their \ch lines; a
    // record marker not among the markers is added with code r; \ch lines
    // with too few delimiters, and outside sections, are ignored.
    resetZandorData(&data);
    ASSERT_EQ(loadData("\\maxs 0\n"), 0);
    // In the root section the \b line lacks its last delimiter and is dropped. In the \c line the
    // x between the second and third delimiters is passed over, and only the first letter of Cat
    // becomes the code.
    ASSERT_EQ(loadCodes("\\ch #\\x#  #X#\n"
                        "\\prefix \\p\n\\ch #\\a# #A#\n"
                        "\\suffix \\s\n\\ch #\\a# #A#\n"
                        "\\root \\rec\n\\ch #\\a# #A#\n\\ch #\\b# #B\n\\ch #\\c#x#Cat#\n"
                        "\\ch #\\rec# #R#\n"),
              0);
    // No \maxp was given, so the prefix maximum after a reset is 0 and this section is skipped as
    // well.
    EXPECT_EQ(data.pPrefixTable, nullptr);
    EXPECT_EQ(data.pSuffixTable, nullptr);
    ASSERT_NE(data.pRootTable, nullptr);
    EXPECT_EQ(data.pRootTable->uiCodeCount, 3u);  // \rec is a marker already: no r pair
    EXPECT_TRUE(data.pRootTable->hasMarker("\\rec"));
    EXPECT_FALSE(data.pRootTable->hasCode('r'));
    EXPECT_TRUE(data.pRootTable->hasCode('C'));
    EXPECT_FALSE(data.pRootTable->hasCode('B'));
    StreamCapture err(stderr);
    EXPECT_EQ(loadDict("\\a x\n", PREFIX), -1);
    EXPECT_EQ(loadDict("\\a x\n", SUFFIX), -1);
    EXPECT_EQ(err.text(),
              "PREFIX DICTIONARY: Empty code table, cannot load dictionary\n"
              "SUFFIX DICTIONARY: Empty code table, cannot load dictionary\n");
    EXPECT_EQ(messages(),
              "PREFIX DICTIONARY: Empty code table, cannot load dictionary\n"
              "SUFFIX DICTIONARY: Empty code table, cannot load dictionary\n");

    EXPECT_EQ(loadDictionaryCodeTable("/nonexistent.tab", &data), 2);
    EXPECT_EQ(loadCodes(""), 1);
}

// Once one of the prefix, suffix and root tables has a U code, each other loaded one of them is
// reported for lacking it, in that order. The unified table is left out, as the second case shows,
// and with no U anywhere nothing is reported. The load still returns 0.
TEST_F(Dictionary, UGateNamesTheRightTable) {
    struct Case {
        const char* pszCodes;
        const char* pszMessages;
    } aCases[] = {
        {"\\prefix\n\\ch /a/ /A/\n\\root\n\\ch /u/ /U/\n",
         "DICTIONARY CODE TABLE: missing \"U\" gate in prefix record\n"},
        {"\\unified\n\\ch /a/ /A/\n\\suffix\n\\ch /a/ /A/\n\\root\n\\ch /u/ /U/\n",
         "DICTIONARY CODE TABLE: missing \"U\" gate in suffix record\n"},
        {"\\prefix\n\\ch /u/ /U/\n\\suffix\n\\ch /a/ /A/\n\\root\n\\ch /a/ /A/\n",
         "DICTIONARY CODE TABLE: missing \"U\" gate in suffix record\n"
         "DICTIONARY CODE TABLE: missing \"U\" gate in root record\n"},
        {"\\prefix\n\\ch /u/ /U/\n\\root\n\\ch /u/ /U/\n", ""},
        {"\\prefix\n\\ch /a/ /A/\n\\root\n\\ch /a/ /A/\n", ""},
    };
    for (const Case& c : aCases) {
        resetZandorData(&data);
        ASSERT_EQ(loadData("\\maxp 1\n"), 0);
        ASSERT_EQ(loadCodes(c.pszCodes), 0);
        EXPECT_EQ(messages(), c.pszMessages) << c.pszCodes;
    }
}

TEST_F(Dictionary, RecordsCountsAndTheIndex) {
    // The star in *walk is not part of the stored name but sets MORPH_STARRED. The first of two \m
    // fields wins and the second is only reported.
    EXPECT_EQ(loadDict("\\lx dog\n\\r dog\n\\c N\n\n\\lx walk\n\\r walk\n\\m *walk\n\\c V\n\n"
                       "\\lx cat\n\\r cat\n\\m feline\n\\m cat\n\\c N\n",
                       ROOT),
              3);
    EXPECT_EQ(messages(), "ROOT DICTIONARY: Multiple morphnames in entry: cat\n\tfeline\n\tcat (ignored)\n");
    ASSERT_NE(morpheme("dog"), nullptr);  // named by its allomorph
    EXPECT_EQ(morpheme("walk")->uType, ROOT | MORPH_STARRED);
    EXPECT_EQ(*morpheme("feline")->pCategories, "\x01");
    // A second dictionary with an equal allomorph keeps both, newest first.
    EXPECT_EQ(loadDict("\\lx 1\n\\r dog\n\\m hound\n\\c N\n\\lx 2\n\\r do\n\\c V\n", ROOT, "e.dic"), 2);
    // Newest first across both loads: do, then the dog of hound, then the dog of the first
    // dictionary. The second load also shows that a record marker starts a new record without a
    // blank line before it.
    EXPECT_EQ(chain("dog"), "do/do dog/hound dog/dog");
    EXPECT_EQ(chain("dx"), "");
    EXPECT_EQ(chain("cat"), "cat/feline");
    ASSERT_NE(data.pDictionaryFiles, nullptr);
    EXPECT_NE(data.pDictionaryFiles->pNext, nullptr);
    // A record with a field coded '!' is not counted.
    EXPECT_EQ(loadDict("\\p A\n\\a a\n\\c N/V\n\\x\n\n\\p B\n\\a b\n\\c N/V\n", PREFIX), 1);
    EXPECT_EQ(morpheme("A"), nullptr);
    freeZandorDictionaries(&data);
    EXPECT_EQ(data.pAllomorphIndex, nullptr);
    EXPECT_EQ(data.pDictionaryFiles, nullptr);
    StreamCapture err(stderr);
    EXPECT_EQ(loadDictionary("/nonexistent.dic", ROOT, &data), -1);
    EXPECT_EQ(err.text(), "Cannot open root dictionary file /nonexistent.dic\n");
}

TEST_F(Dictionary, AffixEntriesAndTheirMessages) {
    // The result counts records read, not entries stored: X and Z are counted although neither is
    // kept.
    EXPECT_EQ(loadDict("\\s PL\n\\a s\n\\e es\n\\c N/N N / V\n\\o 40000\n\\o 2\n\\u S\n\\u T\n\\f pl\n  more\n"
                       "\\f third\n\\p irr\n\\z PL +/ _ #\n\\z OTHER +/ _ #\n\n"
                       "\\s X\n\\a x\n\\c N\n\n"
                       "\\s Y\n\\c N/N\n\n"
                       "\\s Z\n\\a z\n\\c N/Q V/V\n\\o -99999\n\n"
                       "\\s W\n\\a\n\\c\n\\p nope\n\\o 1 (x)\n",
                       SUFFIX),
              5);
    const MorphemeEntry* pPl = morpheme("PL");
    ASSERT_NE(pPl, nullptr);
    // 40000 is cut to 32767, and the later 2 is ignored because an order class is already set. The
    // lower bound is -32767, as the message for Z shows.
    EXPECT_EQ(pPl->iOrderClass, 32767);
    // The two strings run in parallel, one byte per pair: N/N and N / V give 1,1 on the from side
    // and 1,2 on the to side. Blanks around the slash do not matter.
    EXPECT_EQ(*pPl->pFromCategories, "\x01\x01");
    EXPECT_EQ(*pPl->pToCategories, "\x01\x02");
    EXPECT_EQ(pPl->pszUnderlyingForm, "S");
    EXPECT_EQ(pPl->pszFeatures, "pl   more third");
    // The constraint for OTHER is reported as not belonging here, yet it is kept.
    EXPECT_EQ(pPl->cooccurrences.size(), 2u);
    EXPECT_EQ(chain("es"), "es/PL");
    EXPECT_EQ(findAllomorphs(data, "es")->uFlags, ALLO_FROM_E);
    // irr was given for the morpheme, after the \a field, and still reaches the allomorph's own
    // set.
    EXPECT_TRUE(propertySetContains(data, findAllomorphs(data, "s")->pProperties, findProperty(data, "irr")));
    EXPECT_EQ(morpheme("X"), nullptr);
    EXPECT_EQ(morpheme("Z"), nullptr);  // the undefined category stops the field
    // Allomorph fields are handled after the other fields of a record: W has \a first, but its
    // empty allomorph is reported after the category and property messages. The checks for a
    // missing allomorph or category pair come last.
    EXPECT_EQ(messages(),
              "SUFFIX DICTIONARY: Invalid orderclass 40000, stored as 32767 in entry: PL\n"
              "SUFFIX DICTIONARY: Multiple orderclasses in entry: PL\n\t32767\n\t2 (ignored)\n"
              "SUFFIX DICTIONARY: Multiple underlying forms in entry: PL\n\tS\n\tT (ignored)\n"
              "SUFFIX DICTIONARY: MCC does not belong in entry: PL\nOTHER +/ _ #\n"
              "SUFFIX DICTIONARY: Invalid category pair in entry: X\n"
              "SUFFIX DICTIONARY: No category pair in entry: X\n"
              "SUFFIX DICTIONARY: No allomorph in entry: Y\n"
              "SUFFIX DICTIONARY: Undefined category Q in entry: Z\n"
              "SUFFIX DICTIONARY: Invalid orderclass -99999, stored as -32767 in entry: Z\n"
              "SUFFIX DICTIONARY: No category pair in entry: Z\n"
              "SUFFIX DICTIONARY: Empty category field in entry: W\n"
              "SUFFIX DICTIONARY: Undefined morpheme property nope in entry: W\n"
              "SUFFIX DICTIONARY: Empty allomorph field in entry: W\n"
              "SUFFIX DICTIONARY: No allomorph in entry: W\n"
              "SUFFIX DICTIONARY: No category pair in entry: W\n");
}

TEST_F(Dictionary, MorphnameLengths) {
    std::string sixteen(16, 'm'), seventy(70, 'n');
    // 16 letters are reported as too long but stored whole, while 70 are cut to 64. The entry name
    // printed in that second message is shorter still, 63 letters.
    EXPECT_EQ(loadDict("\\p " + sixteen + "\n\\a a\n\\c N/N\n\\p " + seventy + "\n\\a b\n\\c N/N\n", PREFIX), 2);
    EXPECT_NE(morpheme(sixteen), nullptr);
    EXPECT_NE(morpheme(std::string(64, 'n')), nullptr);
    EXPECT_EQ(messages(), "PREFIX DICTIONARY: Morphname  " + sixteen + " too long in entry: " + sixteen +
                              "\nPREFIX DICTIONARY: Morphname too long, truncated to  " + std::string(64, 'n') +
                              " in entry: " + std::string(63, 'n') + "\n");
}

TEST_F(Dictionary, InfixLocations) {
    EXPECT_EQ(loadDict("\\i IN\n\\a um\n\\c V/V\n\\l Root prefixes / # [C] _\n\\l suffix\n\n"
                       "\\i BAD\n\\a ag\n\\c V/V\n\\l wrong\n\n"
                       "\\i ENV\n\\a og\n\\c V/V\n\\l root / _ _\n\n"
                       "\\i NONE\n\\a eg\n\\c V/V\n\\l\n",
                       INFIX),
              4);
    const MorphemeEntry* pIn = morpheme("IN");
    ASSERT_NE(pIn, nullptr);
    // Root and prefix together make 3. The suffix of the second \l is not added, because only the
    // first location field counts.
    EXPECT_EQ(pIn->uLocations, 3);
    EXPECT_EQ(pIn->infixConstraints.size(), 1u);
    EXPECT_EQ(data.uiInfixLocations, 3);
    EXPECT_EQ(morpheme("BAD"), nullptr);
    EXPECT_EQ(morpheme("ENV"), nullptr);
    EXPECT_EQ(messages(),
              "INFIX DICTIONARY: Multiple infix locations in entry: IN\n\troot prefix / # [C] _\n\t suffix (ignored)\n"
              "INFIX DICTIONARY: Invalid morpheme type wrong in location field in entry: BAD\n"
              "INFIX DICTIONARY: No morpheme type in location field in entry: BAD\n"
              "INFIX DICTIONARY: No location field in entry: BAD\n"
              "INFIX ENVIRONMENT: Second '_' found\n        / _ _<<ERROR DETECTED HERE>>\n"
              "INFIX DICTIONARY: No location field in entry: ENV\n"
              "INFIX DICTIONARY: Empty location field in entry: NONE\n"
              "INFIX DICTIONARY: No location field in entry: NONE\n");
}

TEST_F(Dictionary, AllomorphFields) {
    StreamCapture err(stderr);
    // Equal indexes must take the same member of C, so record 1 gives bab, cac and dad; different
    // indexes vary freely, 3 x 3 = 9 forms in record 2. In record 4 the two faulty fields are
    // reported and only ok is kept. A lone 0 stands for an empty allomorph.
    EXPECT_EQ(loadDict("\\lx 1\n\\r [C^1]a[C^1]\n\\c N\n\\m REDUP\n\n"
                       "\\lx 2\n\\r [C^1]a[C^2]\n\\c N\n\\m TWO\n\n"
                       "\\lx 3\n\\r [V^1]x {id} long / _ [V^1]\n\\c N\n\\m SUB\n\n"
                       "\\lx 4\n\\r [C]o\n\\r [Q^1]o\n\\r ok\n\\c V\n\\m BADREF\n\n"
                       "\\lx 5\n\\r 0\n\\c N\n\\m NULL\n\n"
                       "\\lx 6\n\\r bad ./ _ ... x\n\\c N\n\\m PUNCT\n",
                       ROOT),
              6);
    // Every allomorph beginning "ba" shares one chain, the newest first.
    EXPECT_EQ(chain("ba"), "bad/TWO bac/TWO bab/TWO bab/REDUP");
    EXPECT_EQ(chain("ca"), "cad/TWO cac/TWO cab/TWO cac/REDUP");
    EXPECT_EQ(chain("ax"), "ax/SUB");
    const AllomorphEntry* pEx = findAllomorphs(data, "ex");
    ASSERT_NE(pEx, nullptr);
    ASSERT_NE(pEx->pConstraints, nullptr);
    ASSERT_EQ(pEx->pConstraints->stringConstraints.size(), 1u);
    // The index also ties the environment to the string: [V^1]x / _ [V^1] was expanded to ex with
    // e on its right, as literal text rather than a class.
    EXPECT_STREQ(pEx->pConstraints->stringConstraints[0].right[0].pszText, "e");
    EXPECT_TRUE(propertySetContains(data, pEx->pProperties, findProperty(data, "long")));
    EXPECT_EQ(chain("ok"), "ok/BADREF");
    EXPECT_EQ(chain(""), "/NULL");
    EXPECT_EQ(morpheme("PUNCT"), nullptr);
    // The progress lines go to stderr and the notes to messages(). The length counts only the
    // allomorph string: 3 for bab, 2 for ax.
    EXPECT_EQ(err.text(),
              "Generating 3 redup allomorphs (max length = 3)\n"
              "Generating 9 redup allomorphs (max length = 3)\n"
              "Generating 3 redup allomorphs (max length = 2)\n");
    EXPECT_EQ(messages(),
              "NOTE: \"[C^1]a[C^1]\" produces 3 allomorph entries\n"
              "NOTE: \"[C^1]a[C^2]\" produces 9 allomorph entries\n"
              "NOTE: \"[V^1]x {id} long / _ [V^1]\" produces 3 allomorph entries\n"
              "ROOT DICTIONARY: Invalid string class in allomorph string, in entry: 4\n\tC lacks the "
              "trailing index indicator (^1, ^2, ...)\n"
              "ROOT DICTIONARY: Invalid string class in allomorph string, in entry: 4\n\tQ is not defined\n"
              "ALLOMORPH ENVIRONMENT: Ellipsis '...' not allowed in a punctuation environment in entry: 6\n"
              "        ./ _ ...<<ERROR DETECTED HERE>> x\n");
}

TEST_F(Dictionary, ReduplicationIsBounded) {
    // Six references to classes of ten members would make a million allomorphs.
    resetZandorData(&data);
    ASSERT_EQ(loadCodes("\\root\n\\ch /\\r/ /A/\n\\ch /\\c/ /C/\n"), 0);
    ASSERT_EQ(loadData("\\ca N\n\\scl D 0 1 2 3 4 5 6 7 8 9\n"), 0);
    messages();
    EXPECT_EQ(loadDict("\\r [D^1][D^2][D^3][D^4][D^5][D^6]\n\\c N\n\n\\r x\n\\c N\n", ROOT), 2);
    // Ten to the sixth is 1000000, above the limit of 100000, so no form of the first record is
    // stored and x is the only entry. The refused record still counts in the result 2.
    EXPECT_EQ(data.allomorphEntries.size(), 1u);
    EXPECT_EQ(messages(),
              "ROOT DICTIONARY: Too many allomorphs generated (more than 100000), in entry: "
              "[D^1][D^2][D^3][D^4][D^5][D^6]\n\t[D^1][D^2][D^3][D^4][D^5][D^6]\n"
              "ROOT DICTIONARY: No allomorph in entry: [D^1][D^2][D^3][D^4][D^5][D^6]\n");
}

TEST_F(Dictionary, UnifiedRecords) {
    EXPECT_EQ(loadDict("\\w ab\n\\t prefix Root p\n\\m AB\n\\c N/N\n\n"
                       "\\w cd\n\\m CD\n\\c V\n\n"
                       "\\w ef\n\\t X suffix\n\\m EF\n\\c N/V\n",
                       UNIFIED),
              3);
    int iAb = 0, iAbCount = 0;
    for (const MorphemeEntry& entry : data.morphemeEntries)
        if (entry.pszMorphname == "AB") iAb |= entry.uType, ++iAbCount;
    EXPECT_EQ(iAb, PREFIX | ROOT);
    EXPECT_EQ(iAbCount, 2);  // "prefix" and "p" name one type: stored once
    // Without a \t field the record is a root. In EF the unknown type X is reported and skipped,
    // and suffix still counts.
    EXPECT_EQ(morpheme("CD")->uType, ROOT);
    EXPECT_EQ(morpheme("EF")->uType, SUFFIX);
    EXPECT_EQ(messages(), "UNIFIED DICTIONARY: Invalid type field in entry ef: \"X\"\n");
}

TEST_F(Dictionary, DecapitalizationChangesAndCheckSet) {
    resetZandorData(&data);
    ASSERT_EQ(loadData("\\ca N\n\\dicdecap\n\\strcheck abcdefghijklmnopqrstuvwxyz\n"), 0);
    ASSERT_EQ(loadCodes("\\root\n\\ch /\\r/ /A/\n\\ch /\\c/ /C/\n"), 0);
    ASSERT_EQ(loadDictionaryChanges(file("ch.tab", "\\scl V a o\n\\ch \"ph\" \"f\"\n").c_str(), &data), 0);
    EXPECT_NE(data.pDictionaryChanges, nullptr);
    EXPECT_NE(findZandorStringClass(data, "V"), nullptr);
    // The capital is lowered first, then the change applies: 1Phone, 1phone, 1fone. The check
    // looks at the changed form; the 1 is not in its set, which is reported, but the entry is
    // loaded all the same.
    EXPECT_EQ(loadDict("\\r 1Phone\n\\c N\n\\r bob\n\\c N\n", ROOT), 2);
    EXPECT_EQ(chain("1f"), "1fone/1fone");  // a root without morphname is named by its allomorph
    EXPECT_EQ(data.morphemeEntries[0].uType, ROOT | MORPH_DECAPITALIZED);
    EXPECT_EQ(data.morphemeEntries[1].uType, ROOT);
    EXPECT_EQ(messages(), "STRING_CHECK: Invalid character \"1\" in allomorph\n\t( 1Phone )   1fone\n");
    EXPECT_EQ(loadDictionaryChanges("/nonexistent.tab", &data), 2);
    EXPECT_EQ(loadDictionaryChanges(file("empty.tab", "").c_str(), &data), 1);
}

}  // namespace
}  // namespace trelvo::testing
