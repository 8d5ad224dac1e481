// Words from the two-level component: the entries the bridge makes from the
// word grammar's parses, and that the two-level component is asked before
// any other morphology component.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "feature/feature.h"
#include "grammar/grammar.h"
#include "lexicon/lexicon.h"
#include "lexicon/mavik_bridge.h"
#include "lexicon/sentence.h"
#include "lexicon_test_util.h"
#include "twolevel/mavik.h"

namespace trelvo {
namespace {

// Looks words up through a two-level language loaded from the sample English rules, lexicon and
// word grammar, and checks the entries left in the settings' lexicon. The fixture loads the
// language before a test, and the test then loads its own sentence grammar, whose MapMavikFeatures
// definition decides what an entry's structure holds. The language and the settings each keep a
// grammar of their own, so both are freed at the end.
const std::string sSamples_m = std::string(TRELVO_TEST_DATA) + "/../../../samples/mavik/";

class MavikBridgeTest : public ::testing::Test {
protected:
    void SetUp() override {
        testing::StreamCapture out(stdout);
        ASSERT_EQ(loadMavikRules((sSamples_m + "english.rul").c_str(), language), 0);
        ASSERT_EQ(loadMavikLexicon((sSamples_m + "english.lex").c_str(), language), 0);
        // loadGrammarFile reports success with 1, where the two loaders above report it with 0.
        ASSERT_EQ(loadGrammarFile((sSamples_m + "english_word.grm").c_str(), &language.sWordGrammar), 1);
        language.bUseWordGrammar = true;
    }
    void TearDown() override {
        // Clears both hooks first. A test may have handed over the address of this fixture's
        // language, which would dangle once the fixture is destroyed.
        setMavikWordSource(nullptr);
        setMorphologyLookup(nullptr);
        eraseLexicon(settings);
        freeGrammar(&settings);
        freeGrammar(&language.sWordGrammar);
    }
    void loadSentenceGrammar(const char* pszText) {
        // The file goes when this method returns, so the grammar has to be read completely here. A
        // failed assertion leaves just this helper, and the calling test goes on.
        testing::ScratchFile file(pszText);
        ASSERT_EQ(loadGrammarFile(file.name.c_str(), &settings), 1);
    }
    // The entries of the word, each as its structure's first label and category.
    std::vector<std::string> entriesOf(const char* pszWord) {
        std::vector<std::string> found;
        for (LexiconEntry* p = findLexiconEntries(settings.pLexicon, pszWord); p; p = p->pNext) {
            if (std::strcmp(p->pszForm, pszWord) != 0) continue;
            TrelFeature* pFeature = derefFeature(p->pFeature);
            // An entry without a complex structure is left out, so the size of the result counts
            // entries with a structure, not all those under the word.
            if (!pFeature || pFeature->eType != TREL_COMPLEX) continue;
            found.push_back(std::string(pFeature->u.pComplex->pszLabel) + " " +
                            getCategoryAtom(pFeature, settings.pGrammar));
        }
        return found;
    }

    MavikLanguage language;
    TrelSettings settings;
};

TEST_F(MavikBridgeTest, OneEntryPerParseWithTheFormInFront) {
    loadSentenceGrammar("Parameter Start symbol is S.\nDefine MapMavikFeatures as <out cat> = <in pos>.\n"
                        "Rule S -> V.\n");
    testing::StreamCapture err(stderr);
    LexiconEntry* pEntry = lookupWordByMavik("walked", language, settings);
    ASSERT_NE(pEntry, nullptr);
    EXPECT_STREQ(pEntry->pszForm, "walked");
    // Past tense and past participle; the form came in front of the mapped label.
    EXPECT_EQ(entriesOf("walked"), (std::vector<std::string>{"lex V", "lex V"}));
    EXPECT_EQ(err.text(), "");
    EXPECT_EQ(lookupWordByMavik("walkd", language, settings), nullptr);
}

TEST_F(MavikBridgeTest, WithoutTheMappingTheWordGrammarsFeaturesAreUsed) {
    loadSentenceGrammar("Parameter Start symbol is S.\nRule S -> Word.\n");
    testing::StreamCapture err(stderr);
    ASSERT_NE(lookupWordByMavik("dogs", language, settings), nullptr);
    EXPECT_EQ(err.text(), "\nERROR 330:\n    The MapMavikFeatures lexical rule is not defined\n\n");
    ASSERT_EQ(entriesOf("dogs").size(), 1u);
    // The text after the last blank is the category, "Word" for a text ending in " Word"; the
    // label in front of it is left unchecked.
    EXPECT_EQ(entriesOf("dogs")[0].substr(entriesOf("dogs")[0].rfind(' ') + 1), "Word");
}

TEST_F(MavikBridgeTest, AMappingWithoutACategoryGivesNoEntry) {
    // The mapping fills head and leaves cat unset, so even a word that parses, as the first test
    // shows for "walked", yields nothing.
    loadSentenceGrammar("Parameter Start symbol is S.\nDefine MapMavikFeatures as <out head> = <in head>.\n"
                        "Rule S -> V.\n");
    EXPECT_EQ(lookupWordByMavik("walked", language, settings), nullptr);
}

LexiconEntry* otherComponent(const char*, TrelSettings&) {
    ADD_FAILURE() << "the other morphology component was asked";
    return nullptr;
}

TEST_F(MavikBridgeTest, TheTwoLevelComponentIsAskedFirst) {
    loadSentenceGrammar("Parameter Start symbol is S.\nDefine MapMavikFeatures as <out cat> = <in pos>.\n"
                        "Rule S -> N.\n");
    setMorphologyLookup(otherComponent);
    setMavikWordSource(&language);
    language.bQuiet = true;
    EXPECT_NE(lookupWordByMorphology("foxes", settings), nullptr);
    EXPECT_FALSE(language.bQuiet);  // the lookup speaks with the sentence's settings
    // A miss is final: "foxs" gives null without falling through to otherComponent, which would
    // fail the test if it were called.
    EXPECT_EQ(lookupWordByMorphology("foxs", settings), nullptr);
}

}  // namespace
}  // namespace trelvo
