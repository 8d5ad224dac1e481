// The parse display, byte for byte: tree layouts, feature blocks, count line.
#include <gtest/gtest.h>

#include <string>

#include "parser/display.h"
#include "parser_fixture.h"

namespace trelvo::test {
namespace {

// Parses small sentences with grammars made from rule texts and compares what showParses() writes
// with the exact text expected. Rules come first in a test, because the fixture reports an error
// for a rule added after a sentence has been opened. Both the parse and the display read
// settings_m, so a setting changed after parse() affects only the display, and some tests show one
// parse list several times that way. The last test captures standard output instead, since the
// vertex trace is printed there.
class DisplayTest : public ParserTest {
protected:
    void dogBarksGrammar() {
        rule("S -> NP VP");
        rule("NP -> N");
        rule("VP -> V");
    }

    TrelEdgeList* dogBarks() { return parse(words({{"dog", "N"}, {"barks", "V"}})); }

    // The same sentence with glosses on the words.
    TrelEdgeList* glossedDogBarks() {
        // A gloss is an ordinary feature of the word, under the label that SetUp() registers as
        // the grammar's gloss feature.
        return parse(sentence({{"perro", {{"N", "[gloss: dog]"}}}, {"ladra", {{"V", "[gloss: barks]"}}}}));
    }

    // The sentence's number reaches S from the noun.
    void numberGrammar() {
        rule("S -> NP VP", {"<S num> = <NP num>"});
        rule("NP -> N", {"<NP num> = <N num>"});
        rule("VP -> V");
    }

    TrelEdgeList* singularDogBarks() {
        // The verb carries no number, so "sg" on the sentence can only have come from the noun,
        // through NP.
        return parse(sentence({{"dog", {{"N", "[num: sg]"}}}, {"barks", {{"V", nullptr}}}}));
    }

    // Zero also clears TREL_FEAT_DISPLAY_ON, so no feature block stands between the tree and the
    // count line.
    void featuresOff() { settings_m.uFeatureDisplay = 0; }

    // Three parses of "I saw men with hats", in this order: the PP inside a
    // three-constituent VP, attached to the VP, attached to the noun.
    void attachmentGrammar() {
        rule("S -> NP VP");
        rule("VP -> V NP");
        // This rule is what raises the count to three: the fixture's attachmentRules() lacks it
        // and gives two parses for the same sentence.
        rule("VP -> V NP PP");
        // The suffix tells two constituents of one category apart in a rule. The category is the
        // text before the underscore, so VP_1 accepts any VP.
        rule("VP -> VP_1 PP");
        rule("NP -> N");
        rule("NP -> NP_1 PP");
        rule("PP -> P NP");
    }

    TrelEdgeList* attachmentParses() {
        return parse(words({{"I", "N"}, {"saw", "V"}, {"men", "N"}, {"with", "P"}, {"hats", "N"}}));
    }
};

// The blank line at the end belongs to a full tree drawn without glosses, so tests append the next
// expected text directly to this constant.
const char kDogBarksFull[] =
    "      S \n"
    "   ___|____\n"
    "  NP     VP \n"
    "   |      |\n"
    "   N      V \n"
    "  dog   barks\n"
    "\n";

TEST_F(DisplayTest, FullTreeOfOneParse) {
    dogBarksGrammar();
    featuresOff();
    EXPECT_EQ(show(dogBarks()), std::string("\n1:\n") + kDogBarksFull + "1 parse found\n");
}

TEST_F(DisplayTest, FlatTreeOfOneParse) {
    dogBarksGrammar();
    featuresOff();
    settings_m.eTreeDisplay = TREL_TREE_FLAT;
    // Two blanks separate a category from its word, while sister constituents follow each other
    // with no blank between them.
    EXPECT_EQ(show(dogBarks()), "\n1:\n(S (NP (N  dog))(VP (V  barks)))\n1 parse found\n");
}

TEST_F(DisplayTest, IndentedTreeOfOneParse) {
    dogBarksGrammar();
    featuresOff();
    settings_m.eTreeDisplay = TREL_TREE_INDENTED;
    // Each level adds four blanks: N is two levels below S and starts after eight.
    EXPECT_EQ(show(dogBarks()),
              "\n1:\n"
              "S\n"
              "    NP\n"
              "        N  dog\n"
              "    VP\n"
              "        V  barks\n"
              "1 parse found\n");
}

TEST_F(DisplayTest, TopNodeFeaturesFollowTheFullTree) {
    numberGrammar();
    TrelEdgeList* pParses = singularDogBarks();
    // Runs on the default display settings, which draw the full tree and one block for the top
    // node, with a line for each label.
    EXPECT_EQ(show(pParses), std::string("\n1:\n") + kDogBarksFull +
                                 "S:\n"
                                 "[ cat:   S\n"
                                 "  num:   sg ]\n"
                                 "\n"
                                 "1 parse found\n");
}

TEST_F(DisplayTest, TreeOffWithFlatFeatures) {
    numberGrammar();
    settings_m.eTreeDisplay = TREL_TREE_OFF;
    settings_m.uFeatureDisplay = TREL_FEAT_DISPLAY_ON | TREL_FEAT_DISPLAY_FLAT | TREL_FEAT_DISPLAY_TRIM;
    TrelEdgeList* pParses = singularDogBarks();
    // Without a tree the "1:" heading is dropped too. The node name and its colon are padded to
    // eight columns before the block.
    EXPECT_EQ(show(pParses),
              "\n"
              "S:      [ cat:S num:sg ] \n"
              "\n"
              "1 parse found\n");
}

TEST_F(DisplayTest, AmbiguityLimitNumbersAndSharedMarks) {
    attachmentGrammar();
    featuresOff();
    settings_m.eTreeDisplay = TREL_TREE_FLAT;
    // One less than the number of parses, so that the limit takes effect and the count line has to
    // name both figures.
    settings_m.iMaxAmbiguities = 2;
    TrelEdgeList* pParses = attachmentParses();
    ASSERT_EQ(countList(pParses), 3);
    // Numbers run on from tree to tree. The first tree uses 1 to 11, so the second starts with
    // S_12, but a node already shown keeps its number: PP_8+ is the same edge in both. The plus
    // sign marks nodes that belong to more than one parse, which S and the verb phrases here do
    // not.
    EXPECT_EQ(show(pParses),
              "\n1:\n"
              "(S_1 (NP_2+ (N_3+  I))(VP_4 (V_5+  saw)(NP_6+ (N_7+  men))(PP_8+ \n"
              "        (P_9+  with)(NP_10+ (N_11+  hats)))))\n"
              "\n2:\n"
              "(S_12 (NP_2+ (N_3+  I))(VP_13 (VP_14 (V_5+  saw)(NP_6+ (N_7+  men)))\n"
              "        (PP_8+ (P_9+  with)(NP_10+ (N_11+  hats)))))\n"
              "3 parses found (2 printed)\n");
}

TEST_F(DisplayTest, NumberedFullTreeWidensItsLeaves) {
    attachmentGrammar();
    featuresOff();
    settings_m.iMaxAmbiguities = 1;
    TrelEdgeList* pParses = attachmentParses();
    // The plus signs count the parses found, not those printed: NP_2+ is marked although the other
    // two trees are left out. The longer names push the columns apart, and each word stays centred
    // under its own node.
    EXPECT_EQ(show(pParses),
              "\n1:\n"
              "         S_1 \n"
              "   _______|________\n"
              " NP_2+          VP_4 \n"
              "   |      ________|_________\n"
              " N_3+   V_5+   NP_6+     PP_8+ \n"
              "   I     saw     |      ___|____\n"
              "               N_7+   P_9+  NP_10+ \n"
              "                men   with     |\n"
              "                             N_11+ \n"
              "                             hats\n"
              "\n"
              "3 parses found (1 printed)\n");
}

TEST_F(DisplayTest, EmptyConstituentShowsZero) {
    rule("S -> NP VP");
    rule("NP -> Det N");
    rule("Det -> ");
    rule("VP -> V");
    featuresOff();
    // No rule makes an NP from N alone, so "dogs" needs the empty Det. It covers no word and shows
    // 0 where a word would stand.
    EXPECT_EQ(show(parse(words({{"dogs", "N"}, {"bark", "V"}}))),
              "\n1:\n"
              "           S \n"
              "      _____|______\n"
              "     NP         VP \n"
              "   ___|____      |\n"
              "  Det     N      V \n"
              "   0    dogs   bark\n"
              "\n"
              "1 parse found\n");
}

TEST_F(DisplayTest, EmptyEdgeAtTwoPlacesOfOneTreeIsDrawnAtBoth) {
    // One Adv edge serves the sentence and, one level down, the verb phrase.
    rule("S -> NP Adv VP");
    rule("VP -> Adv V");
    rule("NP -> N");
    rule("Adv -> ");
    featuresOff();
    settings_m.bTopDownFilter = false;  // with it on, VP is not yet allowed when Adv is entered
    // Adv covers nothing at the point between the two words, where both S and VP look for it.
    // Drawing it twice does not add a parse: the count stays at one.
    EXPECT_EQ(show(parse(words({{"dogs", "N"}, {"bark", "V"}}))),
              "\n1:\n"
              "           S \n"
              "   ________|_________\n"
              "  NP     Adv       VP \n"
              "   |      0      ___|____\n"
              "   N            Adv     V \n"
              " dogs            0    bark\n"
              "\n"
              "1 parse found\n");
}

TEST_F(DisplayTest, LongFlatTreeBreaksBeforeBrackets) {
    rule("S -> N");
    rule("S -> S_1 Conj N");
    featuresOff();
    settings_m.eTreeDisplay = TREL_TREE_FLAT;
    // The first line ends at 68 columns, as the next piece, "(Conj  and)", would bring it to 79.
    // The break falls before an opening bracket and the rest is indented by eight blanks.
    EXPECT_EQ(show(parse(words({{"wolves", "N"}, {"and", "Conj"}, {"foxes", "N"}, {"and", "Conj"},
                                {"bears", "N"}, {"and", "Conj"}, {"lynxes", "N"}}))),
              "\n1:\n"
              "(S (S (S (S (N  wolves))(Conj  and)(N  foxes))(Conj  and)(N  bears))\n"
              "        (Conj  and)(N  lynxes))\n"
              "1 parse found\n");
}

TEST_F(DisplayTest, BracketsInsideWordsAreText) {
    // Punctuation stays part of a word, so a word may hold brackets: they
    // neither break a flat line nor open a line of the indented tree.
    rule("S -> N");
    rule("S -> S_1 Conj N");
    featuresOff();
    settings_m.eTreeDisplay = TREL_TREE_FLAT;
    // The first line stops at 54 columns and the last leaf moves down whole. A break at the
    // bracket inside the word would have put "(N  bears" on the first line, at 63 columns.
    EXPECT_EQ(show(parse(words({{"wolves", "N"}, {"and", "Conj"}, {"foxes", "N"}, {"and", "Conj"},
                                {"bears(and-more-text)", "N"}}))),
              "\n1:\n"
              "(S (S (S (N  wolves))(Conj  and)(N  foxes))(Conj  and)\n"
              "        (N  bears(and-more-text)))\n"
              "1 parse found\n");
    settings_m.eTreeDisplay = TREL_TREE_INDENTED;
    // A second sentence in the same test is allowed; only new rules are not. Here the brackets
    // stand at the start and the end of words, and no word opens a level of its own.
    EXPECT_EQ(show(parse(words({{"(wolves)", "N"}, {"and", "Conj"}, {"foxes)", "N"}}))),
              "\n1:\n"
              "S\n"
              "    S\n"
              "        N  (wolves)\n"
              "    Conj  and\n"
              "    N  foxes)\n"
              "1 parse found\n");
}

TEST_F(DisplayTest, GlossesInTheTrees) {
    dogBarksGrammar();
    featuresOff();
    settings_m.bGlossesPresent = true;
    TrelEdgeList* pParses = glossedDogBarks();
    // The full tree puts the glosses in a second row under the words, and no blank line follows
    // that row.
    EXPECT_EQ(show(pParses),
              "\n1:\n"
              "      S \n"
              "   ___|____\n"
              "  NP     VP \n"
              "   |      |\n"
              "   N      V \n"
              " perro  ladra\n"
              "  dog   barks \n"
              "1 parse found\n");
    settings_m.eTreeDisplay = TREL_TREE_FLAT;
    EXPECT_EQ(show(pParses), "\n1:\n(S (NP (N  perro  'dog'))(VP (V  ladra  'barks')))\n1 parse found\n");
    // Hides the glosses while bGlossesPresent stays set, and works on parses made before the
    // change.
    settings_m.bGloss = false;
    EXPECT_EQ(show(pParses), "\n1:\n(S (NP (N  perro))(VP (V  ladra)))\n1 parse found\n");
}

TEST_F(DisplayTest, AllNodeFeaturesInNumberOrder) {
    dogBarksGrammar();
    settings_m.eTreeDisplay = TREL_TREE_OFF;
    settings_m.uFeatureDisplay =
        TREL_FEAT_DISPLAY_ON | TREL_FEAT_DISPLAY_FLAT | TREL_FEAT_DISPLAY_ALL | TREL_FEAT_DISPLAY_TRIM;
    // One parse would normally be shown without numbers, but with a block for every node the
    // numbers tell the blocks apart. They follow the tree from the top down and from left to
    // right, the whole NP before VP.
    EXPECT_EQ(show(dogBarks()),
              "\n"
              "S_1:    [ cat:S ] \n\n"
              "NP_2:   [ cat:NP ] \n\n"
              "N_3:    [ cat:N lex:dog ] \n\n"
              "VP_4:   [ cat:VP ] \n\n"
              "V_5:    [ cat:V lex:barks ] \n\n"
              "1 parse found\n");
    EXPECT_EQ(settings_m.iDisplayCounter, 5);  // restored to the count of numbered nodes
}

TEST_F(DisplayTest, BushRootIsAQuestionMark) {
    rule("S -> NP VP");
    rule("NP -> Det N");
    rule("VP -> V");
    featuresOff();
    settings_m.bTopDownFilter = false;
    settings_m.eTreeDisplay = TREL_TREE_FLAT;
    // The parse has to run first, because the bush is built from the chart it leaves behind. No
    // rule takes Adv, so no S covers all four words.
    EXPECT_EQ(parse(words({{"the", "Det"}, {"dog", "N"}, {"barks", "V"}, {"loudly", "Adv"}})), nullptr);
    // The root "?" joins the pieces that cover the sentence side by side, S over three words and
    // Adv over the last. The count line treats the bush as one parse.
    EXPECT_EQ(show(buildParseBush(&settings_m)),
              "\n1:\n(? (S (NP (Det  the)(N  dog))(VP (V  barks)))(Adv  loudly))\n1 parse found\n");
}

TEST_F(DisplayTest, OneWordParseShowsTheWordsFeatures) {
    // A lexical top node has no "0" value: its block shows its whole structure.
    rule("S -> N V");
    settings_m.eTreeDisplay = TREL_TREE_FLAT;
    settings_m.uFeatureDisplay = TREL_FEAT_DISPLAY_ON | TREL_FEAT_DISPLAY_FLAT | TREL_FEAT_DISPLAY_TRIM;
    // The rule is not used in this parse. It only makes S the start symbol, so a single word of
    // category S is a complete parse by itself.
    EXPECT_EQ(show(parse(words({{"hello", "S"}}))),
              "\n1:\n(S  hello)\n"
              "\n"
              "S:      [ cat:S lex:hello ] \n"
              "\n"
              "1 parse found\n");
}

TEST_F(DisplayTest, CountLineNamesThePrintedParsesOnlyWhenSomeAreLeftOut) {
    attachmentGrammar();
    featuresOff();
    settings_m.eTreeDisplay = TREL_TREE_OFF;
    TrelEdgeList* pParses = attachmentParses();
    ASSERT_EQ(countList(pParses), 3);
    // The limits lie below, at and above the three parses found. A limit equal to the count leaves
    // nothing out, so the shorter line is due there as well.
    for (const auto& [iLimit, pszExpected] : std::vector<std::pair<int, const char*>>{
             {2, "3 parses found (2 printed)\n"}, {3, "3 parses found\n"}, {10, "3 parses found\n"}}) {
        settings_m.iMaxAmbiguities = static_cast<std::int16_t>(iLimit);
        EXPECT_EQ(show(pParses), pszExpected) << iLimit;
    }
}

TEST_F(DisplayTest, BlankLineBeforeTheFeatureBlockExceptUnderAFullTreeWithoutGlosses) {
    dogBarksGrammar();
    settings_m.uFeatureDisplay = TREL_FEAT_DISPLAY_ON | TREL_FEAT_DISPLAY_FLAT | TREL_FEAT_DISPLAY_TRIM;
    // Stays on for every case, so that bGloss alone decides whether the gloss row is drawn.
    settings_m.bGlossesPresent = true;
    TrelEdgeList* pParses = glossedDogBarks();
    struct Case {
        int eTree;
        bool bGloss;
        const char* pszTreeEnd;  // the last line of the tree, then what follows
    };
    for (const Case& c : {Case{TREL_TREE_FULL, false, " perro  ladra\n\nS:"},
                          Case{TREL_TREE_FULL, true, "  dog   barks \n\nS:"},
                          Case{TREL_TREE_FLAT, false, "(V  ladra)))\n\nS:"},
                          Case{TREL_TREE_INDENTED, false, "V  ladra\n\nS:"}}) {
        settings_m.eTreeDisplay = static_cast<unsigned char>(c.eTree);
        settings_m.bGloss = c.bGloss;
        std::string sShown = show(pParses);
        EXPECT_NE(sShown.find(c.pszTreeEnd), std::string::npos) << c.eTree << " " << c.bGloss << "\n" << sShown;
        // A full tree without glosses already ends in a blank line; a second one from the feature
        // block would show up here.
        EXPECT_EQ(sShown.find("\n\n\nS:"), std::string::npos) << sShown;
    }
}

TEST_F(DisplayTest, NoParsesNoCountLine) {
    dogBarksGrammar();
    // A null list prints nothing at all, neither a heading nor a line that counts zero parses.
    EXPECT_EQ(show(nullptr), "");
}

// ---- trace forms ------------------------------------------------------------------------

TEST_F(DisplayTest, VertexTrace) {
    dogBarksGrammar();
    settings_m.iDebugLevel = 0;
    ASSERT_NE(dogBarks(), nullptr);
    // Capturing starts after the parse, so the text holds nothing but the output of printVertex().
    testing::internal::CaptureStdout();
    // Vertex 1 lies between the two words. The edges listed end there: N and NP are complete,
    // while S still waits for a VP, which is why VP and V may start here.
    printVertex(1, getVertex(1), &settings_m);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "Vertex[1].terminal = \"dog\"\n"
              "Vertex[1].pAllowedNonterms = VP V\n"
              "Vertex[1].pIncomingPassiveEdges =\n"
              "0 1 NP -> N . \n"
              "0 1 N (dog) \n"
              "Vertex[1].pIncomingActiveEdges =\n"
              "0 1 S -> NP . VP \n"
              "--------------------------------------------\n");
}

}  // namespace
}  // namespace trelvo::test
