// Cross-check of the recognizer against an independent implementation of
// two-level morphology (the hfst tools): the English fragment of the samples,
// written once in Trelvo's formats and once in hfst's source formats, must
// give the same analyses for every word of a 3,000-word list (forms of the
// fragment, misspellings of them, and words outside it).
//
// An analysis is written as each morpheme's lexical form (without NULL
// characters and the doubling mark) followed by its sublexicon's name in
// brackets, e.g. "stop[V]+ing[VSUF]".  Skipped when hfst is not installed.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "grammar/grammar.h"
#include "twolevel/mavik.h"
#include "twolevel/recognizer.h"
#include "twolevel_test_util.h"

namespace trelvo {
namespace {

const std::string sSamples_m = std::string(TRELVO_TEST_DATA) + "/../../../samples/mavik/";
const std::string sHfst_m = std::string(TRELVO_TEST_DATA) + "/hfst/";

using Analyses = std::map<std::string, std::vector<std::string>>;

bool haveHfst() {
    return std::system("command -v hfst-lookup >/dev/null 2>&1 && command -v hfst-twolc >/dev/null 2>&1 && "
                       "command -v hfst-lexc >/dev/null 2>&1 && "
                       "command -v hfst-compose-intersect >/dev/null 2>&1") == 0;
}

std::vector<std::string> wordList() {
    std::ifstream in(sHfst_m + "words.txt");
    std::vector<std::string> words;
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) words.push_back(line);
    return words;
}

// hfst's analyses: the lexicon composed with the intersected rules, looked
// up from the surface side.
Analyses hfstAnalyses(const testing::FixtureFolder& folder) {
    std::string dir = folder.path() + "/";
    std::string script = "cd '" + dir + "' && hfst-lexc -q '" + sHfst_m + "english.lexc' -o lex.hfst 2>/dev/null && "
        "hfst-twolc -q -i '" + sHfst_m + "english.twolc' -o rules.hfst && "
        "hfst-compose-intersect -1 lex.hfst -2 rules.hfst -o generator.hfst && "
        "hfst-invert generator.hfst -o analyser.hfst && "
        "hfst-lookup -q analyser.hfst < '" + sHfst_m + "words.txt' > lookup.txt 2>/dev/null";
    EXPECT_EQ(std::system(script.c_str()), 0) << script;
    Analyses analyses;
    std::ifstream in(dir + "lookup.txt");
    for (std::string line; std::getline(in, line);) {
        std::istringstream fields(line);
        std::string word, analysis, weight;
        if (!std::getline(fields, word, '\t') || !std::getline(fields, analysis, '\t')) continue;
        std::getline(fields, weight, '\t');
        std::vector<std::string>& list = analyses[word];
        if (weight != "inf" && analysis.find("+?") == std::string::npos) list.push_back(analysis);
    }
    for (auto& [word, list] : analyses) std::sort(list.begin(), list.end());
    return analyses;
}

std::string canonical(const MavikResult& result) {
    std::string text;
    for (const MavikMorpheme* p = result.pMorphemes; p; p = p->pNext) {
        for (char c : p->pEntry->pszForm)
            if (c != '0' && c != '*') text += c;
        text += "[" + std::string(p->pszLexicon) + "]";
    }
    return text;
}

Analyses trelvoAnalyses(const char* pszRules, const std::vector<std::string>& words) {
    MavikLanguage language;
    testing::StreamCapture out(stdout);
    EXPECT_EQ(loadMavikRules((sSamples_m + pszRules).c_str(), language), 0);
    EXPECT_EQ(loadMavikLexicon((sSamples_m + "english.lex").c_str(), language), 0);
    EXPECT_EQ(loadGrammarFile((sSamples_m + "english_word.grm").c_str(), &language.sWordGrammar), 1);
    Analyses analyses;
    for (const std::string& word : words) {
        MavikResult* pResults = recognizeMavikWord(word.c_str(), language);
        std::vector<std::string>& list = analyses[word];
        for (const MavikResult* p = pResults; p; p = p->pNext) list.push_back(canonical(*p));
        std::sort(list.begin(), list.end());
        freeMavikResults(pResults);
    }
    freeGrammar(&language.sWordGrammar);
    return analyses;
}

TEST(MavikHfstCrossCheck, SameAnalysesForEveryWord) {
    if (!haveHfst()) GTEST_SKIP() << "hfst is not installed: the cross-check against hfst is skipped";
    std::vector<std::string> words = wordList();
    ASSERT_EQ(words.size(), 3000u);
    testing::FixtureFolder folder;
    Analyses expected = hfstAnalyses(folder);
    std::size_t uiAnalysed = 0;
    for (const char* pszRules : {"english.rul", "english_twolc.rul"}) {
        Analyses actual = trelvoAnalyses(pszRules, words);
        std::size_t uiDifferent = 0;
        for (const std::string& word : words) {
            const std::vector<std::string>& mine = actual[word];
            const std::vector<std::string>& theirs = expected[word];
            if (mine != theirs && ++uiDifferent <= 20) {
                std::string a, b;
                for (const auto& s : mine) a += " " + s;
                for (const auto& s : theirs) b += " " + s;
                ADD_FAILURE() << pszRules << ": " << word << ": Trelvo" << a << " | hfst" << b;
            }
            uiAnalysed += !mine.empty();
        }
        EXPECT_EQ(uiDifferent, 0u) << pszRules;
    }
    // The list holds words of the fragment, and others: both kinds occur.
    EXPECT_GT(uiAnalysed, 2 * 1500u);
    EXPECT_LT(uiAnalysed, 2 * 2900u);
}

}  // namespace
}  // namespace trelvo
