// Let templates, Define lexical rules, and their use on word structures.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "feature/feature.h"
#include "feature/symbol.h"
#include "grammar/grammar.h"
#include "grammar/template.h"
#include "grammar_test_util.h"

namespace trelvo {
namespace {

using testing::flat;
using testing::LoadedGrammar;
using V = std::vector<std::string>;

// Let templates and Define lexical rules are loaded from strings, then looked up by name and
// applied to feature structures. A template is a list of alternatives, each printed on one line by
// flat; a lexical rule is a list of mappings that build an output structure from an input. Faults
// inside a template's value are mostly warnings that leave the grammar usable, while clashing or
// cyclic templates fail the load. Messages from applying a definition later go to the log in the
// settings, so those tests set a log before the call and clear it once the file is closed.
V alternatives(const TrelFeatureDisjunction* p) {
    V a;
    for (; p != nullptr; p = p->pNext) a.push_back(flat(p->pFeature));
    return a;
}

V templateOf(const LoadedGrammar& g, const char* pszName) {
    const TrelDefinition* pDef = findTrelDefinition(g.grammar(), pszName);
    // Let and Define share one set of names, so the kind is checked too. The word "missing" tells
    // an absent template from one that is defined but empty, which prints as [].
    if (pDef == nullptr || pDef->eKind != TREL_DEF_TEMPLATE) return {"missing"};
    return alternatives(pDef->pAlternatives);
}

// One Let statement, with the alternatives T ends up with and the message numbers it causes; no
// numbers means a silent load.
struct TemplateCase {
    const char* pszName;
    const char* pszLet;  // the statement defining T
    V aAlternatives;
    std::vector<unsigned> aNumbers;
};

TEST(GrammarTemplate, LetStatements) {
    // Where a value cannot be used, T is still defined, often as the empty structure []. {x y}
    // against {z w} gives four pairs that all clash, hence 522 and []. A stray = between x and y
    // brings 521 but is stepped over, so both alternatives survive. A $1 with no value anywhere
    // becomes one shared empty node, with 532. Printed labels are sorted, so num comes before per
    // although per was written first.
    const TemplateCase aCases[] = {
        {"paths", "Let T be <head agr per> = 3 <head agr num> = sg .", {"[ head:[ agr:[ num:sg per:3 ] ] ]"}, {}},
        {"value disjunction, order kept", "Let T be <num> = {sg pl} .", {"[ num:sg ]", "[ num:pl ]"}, {}},
        {"shared tag", "Let T be [a: $1 [b: c] d: $1] .", {"[ a:$1[ b:c ] d:$1 ]"}, {}},
        {"undefined tag", "Let T be [a: $1 b: $1] .", {"[ a:$1[] b:$1 ]"}, {532}},
        {"path value", "Let T be [a: [b: x] c: <a b>] .", {"[ a:[ b:x ] c:x ]"}, {}},
        {"bad reference number", "Let T be [a: $0 x] .", {"[ a:x ]"}, {530}},
        {"tag before atom", "Let T be [a: $1 x] .", {"[ a:x ]"}, {533}},
        {"default atom", "Let T be <num> = !sg .", {"[ num:sg ]"}, {}},
        {"coreference", "Let T be <a> = <b> .", {"[ a:$1[] b:$1 ]"}, {}},
        {"template inside a structure", "Let T be [a: b Sg] .", {"[ a:b num:sg ]"}, {}},
        {"empty label value", "Let T be [a: b: c] .", {"[ a:[] b:c ]"}, {}},
        {"disjunction of structures", "Let T be {[a: b] [a: c]} .", {"[ a:b ]", "[ a:c ]"}, {}},
        {"disjunction below a label", "Let T be [x: {a b}] .", {"[ x:a ]", "[ x:b ]"}, {}},
        {"unknown word in structure", "Let T be [a: b junk] .", {"[]"}, {535}},
        {"punctuation in structure", "Let T be [a: b = c] .", {"[]"}, {534}},
        {"unknown template name", "Let T be Nope .", {"[]"}, {505}},
        {"empty path", "Let T be <> = x .", {"[]"}, {524}},
        {"path without equal", "Let T be <a> b .", {"[]"}, {525}},
        {"empty disjunction", "Let T be <a> = {} .", {"[]"}, {526}},
        {"incompatible alternatives", "Let T be [a: {x y} a: {z w}] .", {"[]"}, {522}},
        {"unexpected in disjunction", "Let T be <a> = {x = y} .", {"[ a:x ]", "[ a:y ]"}, {521}},
    };
    for (const TemplateCase& c : aCases) {
        // Sg comes first so that a structure can use it by name. The rule at the end is needed
        // because a file of templates alone fails to load.
        LoadedGrammar g(std::string("Let Sg be <num> = sg .\n") + c.pszLet + "\nRule S -> NP.");
        EXPECT_EQ(g.iResult, 1) << c.pszName << g.sMessages;
        EXPECT_EQ(templateOf(g, "T"), c.aAlternatives) << c.pszName;
        EXPECT_EQ(g.numbers(), c.aNumbers) << c.pszName << g.sMessages;
    }
}

// 522 names the first label of the path the alternatives stand under;
// alternatives at the top of a structure have none.
TEST(GrammarTemplate, IncompatibleAlternativesNameTheFirstLabel) {
    struct Case {
        const char* pszLet;
        const char* pszText;
    };
    const Case aCases[] = {
        {"Let T be [N1 N2] .", "    Incompatible alternatives on path <>\n"},
        {"Let T be [a: [N1 N2]] .", "    Incompatible alternatives on path <a>\n"},
        {"Let T be [{[n: sg] [n: pl]} {[n: du] [n: tr]}] .", "    Incompatible alternatives on path <>\n"},
        // The path inside the brackets counts, not the equation's.
        {"Let T be <b c> = [N1 N2] .", "    Incompatible alternatives on path <>\n"},
    };
    for (const Case& c : aCases) {
        // N1 allows sg or pl and N2 du or tr, so none of the four pairs agree and 522 must follow.
        LoadedGrammar g(std::string("Let N1 be <n> = {sg pl} .\nLet N2 be <n> = {du tr} .\n") + c.pszLet +
                        "\nRule S -> NP.");
        EXPECT_EQ(g.numbers(), std::vector<unsigned>{522}) << c.pszLet << g.sMessages;
        EXPECT_NE(g.sMessages.find(c.pszText), std::string::npos) << c.pszLet << g.sMessages;
    }
}

TEST(GrammarTemplate, SharedTagIsOneNode) {
    LoadedGrammar g("Let A be [a: $1 [b: c] d: $1] .\nRule S -> NP.");
    ASSERT_EQ(g.iResult, 1);
    TrelFeature* p = findTrelDefinition(g.grammar(), "A")->pAlternatives->pFeature;
    // Compares addresses: two separate copies of [b: c] would fail here.
    EXPECT_EQ(getLabelValue(p, internSymbol("a")), getLabelValue(p, internSymbol("d")));
}

TEST(GrammarTemplate, PathValueSharesTheNode) {
    LoadedGrammar g("Let A be [a: [b: [x: y]] c: <a b>] .\nRule S -> NP.");
    ASSERT_EQ(g.iResult, 1);
    TrelFeature* p = findTrelDefinition(g.grammar(), "A")->pAlternatives->pFeature;
    // The path <a b> is followed inside the same brackets and yields the node itself, so c and a b
    // are one node.
    EXPECT_EQ(getLabelValue(getLabelValue(p, internSymbol("a")), internSymbol("b")),
              getLabelValue(p, internSymbol("c")));
}

TEST(GrammarTemplate, CyclicEquationFailsTheTemplate) {
    LoadedGrammar g("Let T be <a> = <a b> .\nRule S -> NP.");
    EXPECT_EQ(g.iResult, 0);
    // The equation would place a inside itself. 567 reports the cycle and 506 the template it
    // spoils, and here the load fails.
    EXPECT_EQ(g.numbers(), (std::vector<unsigned>{567, 506}));
}

TEST(GrammarTemplate, IncompatibleTemplatesFailWith506) {
    // X asks for num:sg and num:pl at once. Both are single values with no alternative to fall
    // back on, so this is an error and not a warning.
    LoadedGrammar g("Let Sg be <num> = sg .\nLet Pl be <num> = pl .\nLet X be Sg Pl .\nRule S -> NP.");
    EXPECT_EQ(g.iResult, 0);
    EXPECT_EQ(g.numbers(), std::vector<unsigned>{506});
    EXPECT_NE(g.sMessages.find("Let X be ... has incompatible paths"), std::string::npos);
}

TEST(GrammarTemplate, RedefinitionKeepsTheFirst) {
    LoadedGrammar g("Let A be <a> = x .\nLet A be <a> = y .\nDefine A as <out a> = <in a> .\nRule S -> NP.");
    ASSERT_EQ(g.iResult, 1) << g.sMessages;
    // The Define counts as a redefinition of the Let, so both later statements are reported. They
    // are warnings, and the load succeeds.
    EXPECT_EQ(g.numbers(), (std::vector<unsigned>{539, 539}));
    EXPECT_NE(g.sMessages.find("Let A be redefined (previous Let A be"), std::string::npos);
    EXPECT_NE(g.sMessages.find("Define A as redefined (previous Let A be"), std::string::npos);
    EXPECT_EQ(templateOf(g, "A"), V{"[ a:x ]"});
}

TEST(GrammarTemplate, StatementsWithoutJoiningWord) {
    // Without the joining word, or without a name as in the second grammar, the statement is an
    // error and the load fails.
    LoadedGrammar g("Let A <a> = x .\nRule S -> NP.");
    EXPECT_EQ(g.iResult, 0);
    EXPECT_NE(g.sMessages.find("    Let A ... has no be\n"), std::string::npos) << g.sMessages;
    LoadedGrammar h("Define . \nRule S -> NP.");
    EXPECT_EQ(h.iResult, 0);
    EXPECT_NE(h.sMessages.find("    Define ... has no identifier\n"), std::string::npos) << h.sMessages;
}

TEST(GrammarTemplate, DefineAppliedToAStructure) {
    // Three kinds of mapping: cat is taken from the input, voice is set to a fixed value, and the
    // last reads a path the input does not have.
    LoadedGrammar g("Let W be [cat: V voice: active] .\n"
                    "Define Passive as <out cat> = <in cat> <out voice> => passive <out x y> = <in missing> .\n"
                    "Rule S -> NP.");
    ASSERT_EQ(g.iResult, 1) << g.sMessages;
    const TrelDefinition* pRule = findTrelDefinition(g.grammar(), "Passive");
    ASSERT_NE(pRule, nullptr);
    ASSERT_EQ(pRule->eKind, TREL_DEF_LEXICAL_RULE);
    // A copy, so that nothing done to the input can reach the template stored in the grammar.
    TrelFeature* pInput = copyFeature(findTrelDefinition(g.grammar(), "W")->pAlternatives->pFeature);
    TrelFeature* pOutput = applyTrelLexicalRule(pRule, newEmptyFeature(), pInput, &g.settings);
    // Labels are prepended: the display sorts, so check the stored order too.
    TrelFeature* p = derefFeature(pOutput);
    ASSERT_EQ(p->eType, TREL_COMPLEX);
    // voice was mapped after cat and therefore stands in front of it.
    EXPECT_STREQ(p->u.pComplex->pszLabel, "voice");
    EXPECT_STREQ(p->u.pComplex->pNext->pszLabel, "cat");
    // The mapping from <in missing> is skipped without leaving an empty x behind.
    EXPECT_EQ(p->u.pComplex->pNext->pNext, nullptr);
    EXPECT_EQ(flat(pOutput), "[ cat:V voice:passive ]");
}

TEST(GrammarTemplate, DefineErrors) {
    // 554 stops the statement at the offending token; the tokens after it
    // are read as statements of their own.
    struct Case {
        const char* pszDefine;
        int iResult;
        std::vector<unsigned> aNumbers;
        const char* pszToken;
    };
    // 554 by itself is a warning. In the first case the tokens after "[" are read as a statement,
    // which brings 508 and fails the load; in the second, x is followed directly by Rule, so the
    // result stays 1. For <in c> the token named is "in", because "<" was accepted as the start of
    // another mapping, which must begin with out. An empty Define is allowed.
    const Case aCases[] = {
        {"Define D as <out a> = <in b> [x] .", 0, {554, 508}, "["},
        {"Define D as <out a> = <in b> x", 1, {554}, "x"},
        {"Define D as <out a> = <in b> <in c> = x", 0, {554, 508}, "in"},
        {"Define D as <out a> <in b> .", 0, {554, 508}, "<"},
        {"Define D as <out a> = <out b> .", 0, {554, 508}, "out"},
        {"Define D as <out a> = [b] .", 0, {554, 508}, "["},
        {"Define D as . Rule T -> U.", 1, {}, nullptr},
    };
    for (const Case& c : aCases) {
        LoadedGrammar g(std::string(c.pszDefine) + "\nRule S -> NP.");
        EXPECT_EQ(g.iResult, c.iResult) << c.pszDefine << g.sMessages;
        EXPECT_EQ(g.numbers(), c.aNumbers) << c.pszDefine << g.sMessages;
        // A case without an offending token has no message to look for.
        if (c.pszToken == nullptr) continue;
        EXPECT_NE(g.sMessages.find(std::string("    Invalid symbol in \"Define D as ...\": ") + c.pszToken + "\n"),
                  std::string::npos)
            << c.pszDefine << g.sMessages;
    }
    // The mappings before the offending token stay in the definition.
    {
        // Two complete mappings come before x, and both must be kept.
        LoadedGrammar g("Define D as <out a> = <in b> <out c> = d x\nRule S -> NP.");
        ASSERT_EQ(g.iResult, 1) << g.sMessages;
        unsigned uiCount = 0;
        for (const TrelLexicalMapping* p = findTrelDefinition(g.grammar(), "D")->pMappings; p; p = p->pNext) ++uiCount;
        EXPECT_EQ(uiCount, 2u);
    }
    // Two mappings write to the same output path. The first puts the atom v from the input under
    // a.
    LoadedGrammar h("Define D as <out a> = <in b> <out a> = c .\nRule S -> NP.");
    ASSERT_EQ(h.iResult, 1);
    FILE* pLog = std::tmpfile();
    // The load is over; this log is for the warnings raised while the rule is applied.
    h.settings.pLogFile = pLog;
    TrelFeature* pInput = newEmptyFeature();
    addComplexEntry(pInput, newComplexEntry("b", newAtomFeature("v")));
    TrelFeature* pOut = applyTrelLexicalRule(findTrelDefinition(h.grammar(), "D"), newEmptyFeature(), pInput,
                                             &h.settings);
    // The second mapping finds an atom already at a, reports 329 and leaves it alone, so the first
    // value stands.
    EXPECT_EQ(flat(pOut), "[ a:v ]");
    EXPECT_NE(testing::readWholeFile(pLog).find("WARNING 329:\n    \"a\" is not a complex feature"), std::string::npos);
    std::fclose(pLog);
    h.settings.pLogFile = nullptr;
}

TEST(GrammarTemplate, LexiconTemplates) {
    LoadedGrammar g("Let 3sg be <agr per> = 3 <agr num> = sg .\nLet Pl be <agr num> = pl .\n"
                    "Let Num be <n> = {x y} .\nDefine L as <out a> = <in a> .\nRule S -> NP.");
    ASSERT_EQ(g.iResult, 1) << g.sMessages;
    FILE* pLog = std::tmpfile();
    FILE* pOut = std::tmpfile();
    g.settings.pLogFile = pLog;
    // Names are separated by spaces or by "=". Num has two alternatives, so the result doubles,
    // with the later one, y, in front. L is defined and brings no warning, but adds nothing here.
    TrelFeatureDisjunction* p = applyLexiconTemplates("3sg unknownName L=Num", nullptr, true, pOut, &g.settings);
    EXPECT_EQ(alternatives(p), (V{"[ agr:[ num:sg per:3 ] n:y ]", "[ agr:[ num:sg per:3 ] n:x ]"}));
    std::string sWarning = "\nWARNING 512:\n    Feature \"unknownName\" not defined by Let or Define in grammar\n";
    EXPECT_EQ(testing::readWholeFile(pLog), sWarning);
    // The same warning goes to the log and to the output file passed in.
    EXPECT_EQ(testing::readWholeFile(pOut), sWarning);
    // An incompatible template stops, keeping what was built before it.
    std::fclose(pLog);
    // A fresh file, so that the next comparison does not see the earlier warning.
    pLog = std::tmpfile();
    g.settings.pLogFile = pLog;
    p = applyLexiconTemplates("3sg Pl", nullptr, false, nullptr, &g.settings);
    // 3sg is applied first. Pl then clashes on num and is given up, leaving the structure as 3sg
    // made it; the message quotes the whole string of names.
    EXPECT_EQ(alternatives(p), V{"[ agr:[ num:sg per:3 ] ]"});
    EXPECT_EQ(testing::readWholeFile(pLog), "\nWARNING 511:\n    Incompatible features 3sg Pl\n");
    // Without reporting, unknown names pass silently.
    p = applyLexiconTemplates("nothing", nullptr, false, nullptr, &g.settings);
    EXPECT_EQ(alternatives(p), V{"[]"});
    std::fclose(pLog);
    std::fclose(pOut);
    // The log is closed, and g still owns these settings when it is destroyed.
    g.settings.pLogFile = nullptr;
}

}  // namespace
}  // namespace trelvo
