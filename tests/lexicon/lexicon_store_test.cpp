// The lexicon store and its file format: feature items, reading records,
// lookup, the analysis-entry duplicate rule, the listing and the writer.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <algorithm>
#include <functional>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

#include "lexicon/lexicon.h"
#include "lexicon/lexicon_messages.h"
#include "lexicon/lexicon_store.h"
#include "support/settings.h"
#include "lexicon_test_util.h"

namespace trelvo {
namespace {

using testing::ScratchFile;
using testing::textWrittenBy;

// Settings that keep the console quiet (messages are checked in transcripts).
struct LexiconTest : ::testing::Test {
    // Belongs to the fixture, so a test starts with no store and with the default markers.
    TrelSettings settings;
    void SetUp() override {
        settings.bQuiet = true;
    }
    void TearDown() override { eraseLexicon(settings); }

    // Loading adds to the store already there and does not replace it, so tests can call this
    // repeatedly. ASSERT_EQ needs a void function and on failure leaves just this helper; the
    // calling test goes on.
    void load(const std::string& text) {
        ScratchFile f(text);
        ASSERT_EQ(1, loadLexiconFile(f.name.c_str(), settings));
    }
    // Keeps the order of the chain, which for homographs is the order in which they were added.
    // The pointers lead into the store and end with eraseLexicon. Forms with the same first three
    // letters share a chain, so the exact form is compared.
    std::vector<const LexiconEntry*> entriesOf(const char* pszForm) {
        std::vector<const LexiconEntry*> out;
        for (LexiconEntry* p = findLexiconEntries(settings.pLexicon, pszForm); p; p = p->pNext)
            if (std::strcmp(p->pszForm, pszForm) == 0) out.push_back(p);
        return out;
    }
    std::string category(const LexiconEntry* p) { return lexiconCategoryName(*settings.pLexicon, *p); }
    std::vector<std::string> items(const LexiconEntry* p) {
        std::vector<std::string> out;
        // The list ends at 0, so 0 cannot stand for an item; a null pointer means that the entry
        // has no items.
        for (const std::int32_t* pi = p->aiFeatures; pi && *pi; ++pi)
            out.emplace_back(lexiconFeatureItemText(*settings.pLexicon, *pi));
        return out;
    }
    std::string saved() {
        return textWrittenBy([&](FILE* p) { saveLexicon(p, settings); });
    }
};

// A plain name ends at white space. An item that starts with "<" runs over its closing bracket,
// the equals sign and one value, which is a word or a second path in brackets, and keeps its inner
// blanks as written. So "<head agr num> = sg 3sg" gives the equation up to "sg" and then the name
// "3sg". If a part of the equation is missing, the item takes what is left of the field.
TEST(FeatureItems, SplitsNamesAndPathEquations) {
    struct Case {
        const char* pszField;
        std::vector<std::string> expected;
    } cases[] = {
        {"", {}},
        {"  \n", {}},
        {"3sg transitive", {"3sg", "transitive"}},
        {" 3sg\n  past \n", {"3sg", "past"}},
        {"<head agr num> = sg 3sg", {"<head agr num> = sg", "3sg"}},
        {"<head agr num>=sg", {"<head agr num>=sg"}},
        {"<a> = <b c> x", {"<a> = <b c>", "x"}},
        {"<a>   =   v", {"<a>   =   v"}},
        {"x <a b", {"x", "<a b"}},              // no closing bracket: the rest
        {"<a b> c d", {"<a b> c d"}},           // no equals sign: the rest
        {"<a> = <b c", {"<a> = <b c"}},         // unterminated second path: the rest
        {"<a> =", {"<a> ="}},                    // no value: the rest
        {"n1 <a> = <b>\n", {"n1", "<a> = <b>"}},
        {"caf\xc3\xa9 <l> = \xc3\xa9t\xc3\xa9", {"caf\xc3\xa9", "<l> = \xc3\xa9t\xc3\xa9"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> got;
        // The items come as views into the field, so they are copied into strings for the
        // comparison.
        for (std::string_view v : splitFeatureItems(c.pszField)) got.emplace_back(v);
        EXPECT_EQ(c.expected, got) << "field: " << c.pszField;
    }
}

// Equal neighbouring numbers are allowed, since the order is checked with "less or equal". A new
// message has to go in at its place by number and within the range of its table.
TEST(LexiconMessages, TablesSortedWithinTheirRanges) {
    unsigned uiLast = 0;
    for (const MessageEntry* p : aLexiconFileMessages_g) {
        EXPECT_LE(uiLast, p->uiNumber);
        EXPECT_GE(p->uiNumber, 300u);
        EXPECT_LE(p->uiNumber, 330u);
        uiLast = p->uiNumber;
    }
    uiLast = 0;
    for (const MessageEntry* p : aLexiconFeatureMessages_g) {
        EXPECT_LE(uiLast, p->uiNumber);
        EXPECT_GE(p->uiNumber, 500u);
        EXPECT_LE(p->uiNumber, 569u);
        uiLast = p->uiNumber;
    }
}

// The first record shows that lines before a word marker are dropped, that runs of blanks in a
// form shrink to one, and that unknown markers are passed over. The second repeats a feature name,
// which is stored once. The third cuts the text from the semicolon on.
TEST_F(LexiconTest, FieldsOfARecord) {
    load("head text ignored\n"
         "\\w  New \t  York \n\\c PN extra words\n\\c City\n\\g  the city  \n\\f <place> = yes\n"
         "\\x ignored field\n\n"
         "\\w walk\n\\c V\n\\g\n\\f 3sg 3sg present\n\n"
         "\\w walked\n\\c V\n\\f past ; comment cut\n");
    ASSERT_NE(nullptr, settings.pLexicon);
    // "New York" has two words, the largest number among the loaded forms.
    EXPECT_EQ(2u, settings.pLexicon->uiMaxFormWords);

    auto ny = entriesOf("New York");
    ASSERT_EQ(1u, ny.size());
    EXPECT_EQ("City", category(ny[0]));  // the last \c counts
    EXPECT_STREQ("the city", ny[0]->pszGloss);
    EXPECT_EQ(std::vector<std::string>{"<place> = yes"}, items(ny[0]));

    auto walk = entriesOf("walk");
    ASSERT_EQ(1u, walk.size());
    EXPECT_STREQ("walk", walk[0]->pszGloss);  // bare gloss marker: the form
    EXPECT_EQ((std::vector<std::string>{"3sg", "present"}), items(walk[0]));

    auto walked = entriesOf("walked");  // shares the chain of walk
    ASSERT_EQ(1u, walked.size());
    EXPECT_EQ(nullptr, walked[0]->pszGloss);
    EXPECT_EQ(std::vector<std::string>{"past"}, items(walked[0]));
    // "wal" and "walking" both lead to the chain of "walk" and "walked", but no entry there has
    // exactly that form.
    EXPECT_TRUE(entriesOf("wal").empty());
    EXPECT_TRUE(entriesOf("walking").empty());

    EXPECT_TRUE(settings.bGlossesPresent);
    EXPECT_TRUE(settings.bGloss);
}

// A load without glosses leaves both switches alone, and one gloss turns both on. Erasing the
// lexicon clears bGlossesPresent.
TEST_F(LexiconTest, GlossSwitchesGlossDisplayOn) {
    settings.bGloss = false;
    load("\\w a\n\\c X\n");
    EXPECT_FALSE(settings.bGloss);
    EXPECT_FALSE(settings.bGlossesPresent);
    load("\\w b\n\\c X\n\\g bee\n");
    EXPECT_TRUE(settings.bGloss);
    EXPECT_TRUE(settings.bGlossesPresent);
    eraseLexicon(settings);
    EXPECT_FALSE(settings.bGlossesPresent);
}

// The second and third records are equal and still give two entries: records from a file are not
// checked for duplicates, unlike those added in AnalysisEntriesDropDuplicates.
TEST_F(LexiconTest, IdenticalRecordsAndHomographsStayApart) {
    load("\\w saw\n\\c N\n\n\\w saw\n\\c V\n\\f past\n\n\\w saw\n\\c V\n\\f past\n");
    auto saw = entriesOf("saw");
    ASSERT_EQ(3u, saw.size());
    EXPECT_EQ("N", category(saw[0]));
    EXPECT_EQ("V", category(saw[1]));
    EXPECT_EQ("V", category(saw[2]));
    // categories and names are stored once
    EXPECT_EQ(2u, settings.pLexicon->categories.uiCount());
    EXPECT_EQ(1u, settings.pLexicon->names.uiCount());
    // Equal category texts have equal indices, so categories can be compared as numbers.
    EXPECT_EQ(saw[1]->uiCategory, saw[2]->uiCategory);
}

// The skipped records have an empty form, a blank form, no category field, and a category field
// with nothing but blanks. A skipped record does not count in uiEntryCount and does not stop the
// reading of later ones.
TEST_F(LexiconTest, RecordsWithoutFormOrCategoryAreSkipped) {
    settings.bQuiet = true;
    load("\\w\n\\c N\n\n\\w   \n\n\\w ok\n\n\\w good\n\\c  \n\n\\w fine\n\\c A\n");
    EXPECT_TRUE(entriesOf("ok").empty());
    EXPECT_TRUE(entriesOf("good").empty());
    EXPECT_EQ(1u, entriesOf("fine").size());
    EXPECT_EQ(1u, settings.pLexicon->uiEntryCount);
}

TEST_F(LexiconTest, RecordMarkerDifferentFromWordMarker) {
    settings.pszRecordMarker = "\\lx";
    // The first record has its category before its word. Both belong together because the record
    // starts at \lx, not at \w.
    load("\\lx 1\n\\c N\n\\w dog\n\n\\lx 2\n\\w cat\n\\c N\n\\g kitty\n");
    EXPECT_EQ(1u, entriesOf("dog").size());
    ASSERT_EQ(1u, entriesOf("cat").size());
    std::string text = saved();
    // The record marker is not written back. An entry without features still gets a bare \f line,
    // and "dog" precedes "cat" because its first letter came first.
    EXPECT_EQ("\\w dog\n\\c N\n\\f\n\n\\w cat\n\\c N\n\\g kitty\n\\f\n\n", text);  // trie order
    settings.pszRecordMarker = szDefaultRecordMarker_g;
}

// In the layout, names in a row share a line, while an equation starts a new one and so does what
// follows it. An equation that comes first stays on the marker's line. A gloss equal to the form
// is written as a bare \g, which reads back as the form.
TEST_F(LexiconTest, SavedFileReadsBackToTheSameFile) {
    load("\\w New York\n\\c PN\n\\g\n\n"
         "\\w saw\n\\c V\n\\g  cut \n\\f transitive <head tense> = past past <a> = <b c> Passive\n\n"
         "\\w saw\n\\c V\n\\f transitive <head tense> = past past <a> = <b c> Passive\n\n"
         "\\w sleep\n\\c V\n\\f <x> = y\n\n\\w fish\n\\c N\n\\f sgpl 3sg\n");
    std::string first = saved();
    EXPECT_NE(std::string::npos, first.find("\\w New York\n\\c PN\n\\g\n\\f\n\n"));
    EXPECT_NE(std::string::npos, first.find("\\w saw\n\\c V\n\\g cut\n\\f transitive\n"
                                            "   <head tense> = past\n   past\n   <a> = <b c>\n   Passive\n\n"));
    EXPECT_NE(std::string::npos, first.find("\\w sleep\n\\c V\n\\f <x> = y\n\n"));
    EXPECT_NE(std::string::npos, first.find("\\w fish\n\\c N\n\\f sgpl 3sg\n\n"));

    // Without this the second load would add to the first, and the saved file would hold the
    // entries twice.
    eraseLexicon(settings);
    load(first);
    EXPECT_EQ(first, saved());
}

// The markers in force when saving count, not those the file was read with. Continuation lines are
// indented by the length of the feature marker plus one: six blanks for \feat, three for \f.
TEST_F(LexiconTest, SavedFileUsesTheCurrentMarkers) {
    load("\\w a\n\\c X\n\\g b\n\\f n <p> = q\n");
    settings.pszWordMarker = "\\lex";
    settings.pszCategoryMarker = "\\ps";
    settings.pszGlossMarker = "\\ge";
    settings.pszFeatureMarker = "\\feat";
    EXPECT_EQ("\\lex a\n\\ps X\n\\ge b\n\\feat n\n      <p> = q\n\n", saved());
    settings.pszWordMarker = szDefaultWordMarker_g;
    settings.pszCategoryMarker = szDefaultCategoryMarker_g;
    settings.pszGlossMarker = szDefaultGlossMarker_g;
    settings.pszFeatureMarker = szDefaultFeatureMarker_g;
}

// Without a store the listing is empty. A node at level n is indented by 3n + 1 blanks and its
// entries by 3n + 8, so "ab" at level 2 has 14 and "b" at level 1 has 11. A missing gloss is shown
// as a pair of empty quotes.
TEST_F(LexiconTest, ListingFollowsTheTrie) {
    EXPECT_EQ("", textWrittenBy([&](FILE* p) { writeLexiconListing(p, settings); }));
    load("\\w ab\n\\c X\n\\g g\n\\f n <p> = q\n\n\\w b\n\\c Y\n");
    std::string s = textWrittenBy([&](FILE* p) { writeLexiconListing(p, settings); });
    EXPECT_EQ("\n 0: '\\0'"
              "\n    1: 'a'"
              "\n       2: 'b'"
              "\n              ab  'g'  X ;  n  <p> = q"
              "\n    1: 'b'"
              "\n           b  ''  Y ;"
              "\n",
              s);
}

// Form, gloss, category and feature names together decide what is a duplicate, and a dropped one
// returns null. In the names, "=" separates like a blank and repeats are ignored, so "sg=pl" and "
// sg pl sg " are equal and the second is refused. An empty form is refused too. That leaves four
// entries.
TEST_F(LexiconTest, AnalysisEntriesDropDuplicates) {
    EXPECT_NE(nullptr, addLexiconEntry("dog", nullptr, "N", "sg", nullptr, settings));
    EXPECT_EQ(nullptr, addLexiconEntry("dog", nullptr, "N", "sg", nullptr, settings));
    EXPECT_NE(nullptr, addLexiconEntry("dog", "hound", "N", "sg", nullptr, settings));
    EXPECT_NE(nullptr, addLexiconEntry("dog", nullptr, "V", "sg", nullptr, settings));
    EXPECT_NE(nullptr, addLexiconEntry("dog", nullptr, "N", "sg=pl", nullptr, settings));
    EXPECT_EQ(nullptr, addLexiconEntry("dog", nullptr, "N", " sg pl sg ", nullptr, settings));
    EXPECT_EQ(nullptr, addLexiconEntry("", nullptr, "N", nullptr, nullptr, settings));
    EXPECT_EQ(4u, entriesOf("dog").size());
    // analysis entries do not raise the multi-word count
    EXPECT_EQ(0u, settings.pLexicon->uiMaxFormWords);
}

// The fixed seed gives the same bytes on each run, so a failure can be repeated. What is checked
// in the rounds is that loading returns 1, not which entries come out.
TEST_F(LexiconTest, BadInputNeverBreaksTheReader) {
    // random bytes, with and without markers sprinkled in
    std::mt19937 rng(7);
    for (int round = 0; round < 20; ++round) {
        std::string text;
        for (int i = 0; i < 5000; ++i) {
            // Values below 256 are taken as a byte, zero bytes included. The other 44 of the 300
            // insert a marker at the start of a line, some with an equation left open.
            int r = static_cast<int>(rng() % 300);
            if (r < 256)
                text.push_back(static_cast<char>(r));
            else if (r < 270)
                text.append("\n\\w ");
            else if (r < 280)
                text.append("\n\\c ");
            else if (r < 290)
                text.append("\n\\f <");
            else
                text.append("\n\\g");
        }
        load(text);
    }
    // a one-megabyte field
    std::string big(1 << 20, 'x');
    // Loaded on top of the random rounds, which also shows that the store still works after them.
    // Neither field may be cut short.
    load("\\w big\n\\c N\n\\g " + big + "\n\\f " + big + "\n");
    auto e = entriesOf("big");
    ASSERT_EQ(1u, e.size());
    EXPECT_EQ(big.size(), std::strlen(e[0]->pszGloss));
    EXPECT_EQ(std::vector<std::string>{big}, items(e[0]));
}

// After a failed load the store pointer is still null, so no empty store is left behind.
TEST_F(LexiconTest, MissingFileReportsAndLoadsNothing) {
    // A directory opens for reading on this system but is no lexicon file.
    for (const char* pszName : {"/nonexistent/dir/none.lex", "/tmp", "/"}) {
        EXPECT_EQ(0, loadLexiconFile(pszName, settings)) << pszName;
        EXPECT_EQ(nullptr, settings.pLexicon) << pszName;
    }
}

// The forms share "abc", so the 3000 entries hang in one chain and a lookup has to tell them apart
// by the rest. The feature names repeat after seven: 2999 % 7 is 3, hence "n3".
TEST_F(LexiconTest, ManyEntriesInOneChain) {
    std::string text;
    for (int i = 0; i < 3000; ++i) text += "\\w abc" + std::to_string(i) + "\n\\c N\n\\f n" + std::to_string(i % 7) + "\n\n";
    load(text);
    EXPECT_EQ(3000u, settings.pLexicon->uiEntryCount);
    EXPECT_EQ(7u, settings.pLexicon->names.uiCount());
    auto e = entriesOf("abc2999");
    ASSERT_EQ(1u, e.size());
    EXPECT_EQ(std::vector<std::string>{"n3"}, items(e[0]));
}

// Texts of every length up to past two words, differing only in one byte
// at each place, each get their own index, and the same text the same one.
TEST_F(LexiconTest, TextTableKeepsEveryDistinctText) {
    LexiconStore& store = *ensureLexiconStore(settings);
    // The empty text counts as a text of its own and gets the first index, 1.
    std::vector<std::string> texts{""};
    for (std::size_t uiLength = 1; uiLength <= 20; ++uiLength)
        for (std::size_t uiPlace = 0; uiPlace < uiLength; ++uiPlace)
            for (char c : {'a', 'b', '\xff'}) {
                std::string text(uiLength, 'x');
                text[uiPlace] = c;
                texts.push_back(text);
            }
    std::vector<std::uint32_t> indices;
    for (const std::string& text : texts) indices.push_back(addLexiconTableText(store, store.names, text));
    ASSERT_EQ(texts.size(), store.names.uiCount());
    // The second adding comes after the table holds every text, so an early text has to be found
    // again among all the later ones. Indices start at 1 but apszTexts at 0, which is why
    // indices[i] belongs to apszTexts[i].
    for (std::size_t i = 0; i < texts.size(); ++i) {
        EXPECT_EQ(i + 1, indices[i]);
        EXPECT_EQ(indices[i], addLexiconTableText(store, store.names, texts[i])) << texts[i];
        EXPECT_EQ(texts[i], store.names.apszTexts[i]);
    }
    EXPECT_EQ(texts.size(), store.names.uiCount());
}

// Many keys and many distinct texts: every form is found with its own
// items, equal texts share one table index, and the store's order is the
// trie order a plain model of first-insertion order gives.
TEST_F(LexiconTest, ManyKeysKeepTheirEntriesTextsAndOrder) {
    // The forms number 26 * 9 * 2 + 26 = 494. Those of four letters share a node with their first
    // three, so "aab" and "aabx" are in one chain. Shuffling with a fixed seed keeps the order of
    // insertion from being alphabetical.
    std::mt19937 rng(11);
    std::vector<std::string> forms;
    for (char c0 = 'a'; c0 <= 'z'; ++c0)
        for (char c1 : {'a', 'q', 'z'})
            for (char c2 : {'b', 'm', 'y'}) {
                forms.push_back(std::string{c0, c1, c2} + "x");
                forms.push_back(std::string{c0, c1, c2});
            }
    for (char c0 = 'a'; c0 <= 'z'; ++c0) forms.push_back(std::string{c0});
    std::shuffle(forms.begin(), forms.end(), rng);
    std::string text;
    for (std::size_t i = 0; i < forms.size(); ++i)
        text += "\\w " + forms[i] + "\n\\c C" + std::to_string(i % 40) + "\n\\f t" + std::to_string(i % 9) +
                " <p " + forms[i] + "> = v\n\n";
    load(text);
    load(text);  // a second copy of every entry, and no new texts
    const LexiconStore& store = *settings.pLexicon;
    EXPECT_EQ(40u, store.categories.uiCount());
    EXPECT_EQ(9u, store.names.uiCount());
    EXPECT_EQ(forms.size(), store.pathEquations.uiCount());
    for (std::size_t i = 0; i < forms.size(); ++i) {
        auto e = entriesOf(forms[i].c_str());
        ASSERT_EQ(2u, e.size()) << forms[i];
        EXPECT_EQ("C" + std::to_string(i % 40), category(e[0]));
        EXPECT_EQ((std::vector<std::string>{"t" + std::to_string(i % 9), "<p " + forms[i] + "> = v"}), items(e[0]));
        // Item 1 is the path equation. Both copies hold the same index, so the second load reused
        // the stored text.
        EXPECT_EQ(e[0]->aiFeatures[1], e[1]->aiFeatures[1]);
    }

    // A third file: new keys under old nodes, new first letters, old keys.
    std::vector<std::string> more;
    // "m" and "a" are known first letters, "0" and the byte \xe9 are new. That byte is negative
    // where char is signed, so it also tries letters outside ASCII as keys.
    for (char c0 : {'m', '0', 'a', '\xe9'})
        for (char c1 : {'q', '1', '\xe9'}) more.push_back(std::string{c0, c1, 'c', 'k'});
    // The node for "az" exists from the first load but has no entries of its own until now. They
    // still have to come before those of its children, although they were added later. "zqb" is a
    // form already stored.
    more.push_back("az");
    more.push_back("zqb");
    std::shuffle(more.begin(), more.end(), rng);
    std::string third;
    for (const std::string& form : more) third += "\\w " + form + "\n\\c N\n\n";
    load(third);
    // Repeats the three loads in their order, with the forms twice because the first text was
    // loaded twice.
    std::vector<std::string> loaded = forms;
    loaded.insert(loaded.end(), forms.begin(), forms.end());
    loaded.insert(loaded.end(), more.begin(), more.end());

    // Model: children in the order their letters first came; a node's own
    // entries before its children's.
    struct Node {
        std::vector<std::pair<char, std::size_t>> children;
        std::vector<std::string> forms;
    };
    // Node 0 is the root and is nobody's child, so 0 can mean "no such child" in the search below.
    // Children are held as indices because the vector may move its nodes when it grows.
    std::vector<Node> nodes(1);
    for (const std::string& form : loaded) {
        std::size_t n = 0;
        // The trie goes three letters deep, and the rest of a longer form does not choose a node.
        for (std::size_t k = 0; k < form.size() && k < 3; ++k) {
            std::size_t next = 0;
            for (auto& [c, child] : nodes[n].children)
                if (c == form[k]) next = child;
            if (next == 0) {
                nodes.emplace_back();
                next = nodes.size() - 1;
                nodes[n].children.emplace_back(form[k], next);
            }
            n = next;
        }
        nodes[n].forms.push_back(form);
    }
    std::vector<std::string> expected;
    // Writes out a node's forms and then goes down into its children, which is the order expected
    // from forEachLexiconEntry. The std::function type lets the lambda call itself by name.
    std::function<void(std::size_t)> walk = [&](std::size_t n) {
        expected.insert(expected.end(), nodes[n].forms.begin(), nodes[n].forms.end());
        for (auto& [c, child] : nodes[n].children) walk(child);
    };
    walk(0);
    std::vector<std::string> actual;
    forEachLexiconEntry(store, [&](const LexiconEntry& entry) { actual.emplace_back(entry.pszForm); });
    EXPECT_EQ(expected, actual);
}

}  // namespace
}  // namespace trelvo
