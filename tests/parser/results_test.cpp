// The results model: trees as bracketed strings, top structures as JSON with
// shared nodes written once, and the record read back by an independent JSON
// parser.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "parser/results.h"
#include "parser_fixture.h"

namespace trelvo {
namespace {

using test::featureFromText;

// Runs the results model from three sides: the trees and top structures collectParseResults takes
// from a parse list, the JSON formatFeatureJson writes for one feature, and the record body of one
// sentence. The first needs a grammar and a real parse, so it uses the parser fixture; the other
// two work on features and a SentenceResult filled by hand. Exact strings are compared where order
// and sharing matter, and parsed JSON where only the fields count.
class ResultsTest : public test::ParserTest {};

TEST_F(ResultsTest, TreesAndStructuresOfEachParseUpToTheAmbiguityLimit) {
    // The subject's number reaches S through this equation and the one on NP -> N, so the "[num:
    // pl]" of "dogs" is what the loop at the end finds in each top structure.
    rule("S -> NP VP", {"<S num> = <NP num>"});
    rule("VP -> V NP");
    rule("VP -> VP PP");
    rule("NP -> NP PP");
    rule("NP -> N", {"<NP num> = <N num>"});
    rule("PP -> P NP");
    TrelEdgeList* pParses = parse(sentence({{"dogs", {{"N", "[num: pl]"}}},
                                            {"see", {{"V", nullptr}}},
                                            {"cats", {{"N", nullptr}}},
                                            {"in", {{"P", nullptr}}},
                                            {"(parks)", {{"N", nullptr}}}}));
    // Two parses because the PP can join the VP or the object NP.
    ASSERT_EQ(countList(pParses), 2);

    SentenceResult result;
    // The same result is filled twice. With limit 1 it holds one tree and with limit 10 exactly
    // two, not three, so a call has to replace what an earlier one left.
    settings_m.iMaxAmbiguities = 1;
    collectParseResults(pParses, settings_m, result);
    EXPECT_EQ(result.aTrees.size(), 1u);

    settings_m.iMaxAmbiguities = 10;
    collectParseResults(pParses, settings_m, result);
    ASSERT_EQ(result.aTrees.size(), 2u);
    std::vector<std::string> aTrees = result.aTrees;
    // Sorting frees the check from the order of the parses. "(VP (V see)" comes before "(VP (VP"
    // because a space sorts before "P".
    std::sort(aTrees.begin(), aTrees.end());
    // The parentheses of the word "(parks)" stand in the tree as they are, without escaping.
    EXPECT_EQ(aTrees[0], "(S (NP (N dogs)) (VP (V see) (NP (NP (N cats)) (PP (P in) (NP (N (parks)))))))");
    EXPECT_EQ(aTrees[1], "(S (NP (N dogs)) (VP (VP (V see) (NP (N cats))) (PP (P in) (NP (N (parks))))))");
    for (const std::string& features : result.aFeatures) {
        nlohmann::json top = nlohmann::json::parse(features);
        EXPECT_EQ(top["cat"], "S");
        EXPECT_EQ(top["num"], "pl");
    }
}

TEST(FeatureJson, ValuesAndSharedNodes) {
    markTrelGarbage(1);
    struct Case {
        const char* pszName;
        TrelFeature* pFeature;
        const char* pszJson;
    };
    // Sharing goes by node, not by equal content: the same pointer is filed under two labels, so
    // the second place becomes a "$ref".
    TrelFeature* pShared = featureFromText("[num: sg]");
    TrelFeature* pBoth = newEmptyFeature();
    addComplexEntry(pBoth, newComplexEntry("subj", pShared));
    addComplexEntry(pBoth, newComplexEntry("agr", pShared));
    TrelFeature* pAtom = newAtomFeature("x");
    TrelFeature* pAtoms = newEmptyFeature();
    addComplexEntry(pAtoms, newComplexEntry("a", pAtom));
    addComplexEntry(pAtoms, newComplexEntry("b", pAtom));
    TrelFeature* pCycle = featureFromText("[a: x]");
    // The structure contains itself, so a writer that followed every value would never end; the
    // "$ref" back to the outer node stops it.
    addComplexEntry(pCycle, newComplexEntry("self", pCycle));
    const Case aCases[] = {
        {"atom", featureFromText("sg"), R"("sg")"},
        {"default atom", featureFromText("!sg"), R"({"$default":"sg"})"},
        {"empty", newEmptyFeature(), "null"},
        {"none", nullptr, "null"},
        {"labels in order", featureFromText("[z: 1 a: [b: c]]"), R"({"z":"1","a":{"b":"c"}})"},
        {"shared structure", pBoth, R"({"subj":{"$id":1,"num":"sg"},"agr":{"$ref":1}})"},
        {"shared atom", pAtoms, R"({"a":{"$id":1,"$value":"x"},"b":{"$ref":1}})"},
        {"cycle", pCycle, R"({"$id":1,"a":"x","self":{"$ref":1}})"},
    };
    for (const Case& c : aCases) {
        std::string json = formatFeatureJson(c.pFeature);
        EXPECT_EQ(json, c.pszJson) << c.pszName;
        EXPECT_TRUE(nlohmann::json::accept(json)) << c.pszName;
    }
    // Matches the mark at the top. The loop uses EXPECT and not ASSERT, so a failing case cannot
    // return before this call.
    collectTrelGarbage(1);
}

TEST(ResultRecord, ReadsBackWithEveryField) {
    SentenceResult result;
    result.pszFile = "corpus \"one\".txt";
    result.uiNumber = 7;
    result.pszSentence = "the blorp sleeps";
    result.aWords = {"the", "blorp", "sleeps"};
    result.aUnknownWords = {"blorp"};
    result.eStatus = SENTENCE_UNKNOWN_WORD;
    result.dMilliseconds = 1.5;
    // The body comes without its closing brace, so it has to be added before the text parses as an
    // object.
    nlohmann::json record = nlohmann::json::parse(formatResultRecordBody(result) + "}");
    EXPECT_EQ(record["file"], "corpus \"one\".txt");
    EXPECT_EQ(record["number"], 7);
    EXPECT_EQ(record["status"], "unknown-word");
    EXPECT_EQ(record["unknown"], nlohmann::json::array({"blorp"}));
    EXPECT_FALSE(record.contains("limit"));
    EXPECT_DOUBLE_EQ(record["ms"].get<double>(), 1.5);

    // Starting from a fresh result drops the file and the unknown words set above, which is why
    // "file" reads back as null and "unknown" is absent.
    result = SentenceResult{};
    result.eStatus = SENTENCE_LIMIT;
    result.eLimit = TREL_LIMIT_SECONDS;
    result.bSentenceKnown = false;
    record = nlohmann::json::parse(formatResultRecordBody(result) + "}");
    EXPECT_TRUE(record["file"].is_null());
    EXPECT_TRUE(record["sentence"].is_null());
    EXPECT_EQ(record["limit"], "seconds");
    EXPECT_FALSE(record.contains("unknown"));
}

}  // namespace
}  // namespace trelvo
