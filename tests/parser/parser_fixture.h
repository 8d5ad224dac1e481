// Test helpers for the parser: small grammars built as tables of rule texts,
// feature structures from a bracket notation, sentences from word tables,
// and captured output.
//
// Grammar rules are written "S -> NP VP" with path equations
// "<NP agr> = <VP agr>", "<NP num> = sg", "<N num> = !sg"; an equation on the
// left side of an empty rule goes under "0", as the grammar reader does it.
// The rules are compiled and indexed in a grammar generation, the sentence
// lives in generation 1; both are collected when the test ends.
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "feature/display.h"
#include "feature/feature.h"
#include "feature/pool.h"
#include "feature/symbol.h"
#include "feature/unify.h"
#include "grammar/constraint.h"
#include "grammar/grammar.h"
#include "grammar/tables.h"
#include "parser/chart.h"
#include "parser/display.h"
#include "parser/word.h"
#include "support/memory.h"
#include "support/settings.h"

namespace trelvo::test {

// ---- feature structures from text ----------------------------------------------

inline void skipBlanks(const char*& p) {
    while (*p != '\0' && std::isspace(static_cast<unsigned char>(*p))) ++p;
}

// Stops before a blank or one of the characters [ ] : < > and leaves that character for the
// caller. An empty result tells the loops in this file that nothing more can be read.
inline std::string readWord(const char*& p) {
    skipBlanks(p);
    std::string sWord;
    while (*p != '\0' && !std::isspace(static_cast<unsigned char>(*p)) && *p != '[' && *p != ']' && *p != ':' &&
           *p != '>' && *p != '<')
        sWord += *p++;
    return sWord;
}

// "[a: x b: [c: !y] d: []]"; a bare word is an atom, "!word" a default atom.
inline TrelFeature* readFeature(const char*& p) {
    skipBlanks(p);
    if (*p == '[') {
        ++p;
        TrelFeature* pNode = newEmptyFeature();
        for (;;) {
            skipBlanks(p);
            // The end of the text closes an open bracket as well, so the loop always has a way out
            // when the text runs short.
            if (*p == ']' || *p == '\0') {
                if (*p == ']') ++p;
                return pNode;
            }
            std::string sLabel = readWord(p);
            skipBlanks(p);
            if (*p == ':') ++p;
            // Nested brackets are read by recursion, which leaves p behind the value, at the next
            // label or the closing bracket. For "[a: x b: [c: !y]]" the second round reads the
            // label b and calls itself for "[c: !y]".
            TrelFeature* pValue = readFeature(p);
            addComplexEntry(pNode, newComplexEntry(sLabel.c_str(), pValue));
        }
    }
    std::string sWord = readWord(p);
    // The mark itself is dropped: "!sg" becomes a default atom with the text "sg".
    if (!sWord.empty() && sWord[0] == '!') return newDefaultAtomFeature(sWord.c_str() + 1);
    return newAtomFeature(sWord.c_str());
}

// Reads a single value; leading blanks are skipped and text after the value is ignored.
inline TrelFeature* featureFromText(const char* pszText) {
    const char* p = pszText;
    return readFeature(p);
}

// Everything a stream received, as a string.
class MemoryStream {
public:
    // The stream allocates and enlarges the buffer itself and keeps the addresses of both fields,
    // so the object must stay where it is.
    MemoryStream() { pFile_m = open_memstream(&pszBuffer_m, &uiSize_m); }
    // The stream has to be closed before the buffer is freed, since closing may still write to it.
    // Freeing the buffer is left to the user of open_memstream().
    ~MemoryStream() {
        if (pFile_m != nullptr) std::fclose(pFile_m);
        std::free(pszBuffer_m);
    }
    // A copy would close the same stream and free the same buffer a second time.
    MemoryStream(const MemoryStream&) = delete;
    MemoryStream& operator=(const MemoryStream&) = delete;
    FILE* file() { return pFile_m; }
    std::string text() {
        // Buffer pointer and size are only up to date after a flush or a close. Flushing allows
        // text() to be called while the stream remains open.
        std::fflush(pFile_m);
        return std::string(pszBuffer_m, uiSize_m);
    }

private:
    char* pszBuffer_m = nullptr;
    std::size_t uiSize_m = 0;
    FILE* pFile_m = nullptr;
};

// The untrimmed flat form, labels in display order.
inline std::string flat(TrelFeature* pFeature) {
    MemoryStream stream;
    // Fresh settings keep the result independent of what a test has put into settings_m.
    TrelSettings settings;
    settings.uFeatureDisplay = TREL_FEAT_DISPLAY_ON | TREL_FEAT_DISPLAY_FLAT;
    printFeatureFlat(pFeature, stream.file(), 0, settings);
    std::string sText = stream.text();
    while (!sText.empty() && sText.back() == ' ') sText.pop_back();
    return sText;
}

inline StringList* pathFromText(const std::string& sPath) {
    StringList* pFirst = nullptr;
    // Points at the link to be filled next, so labels keep their order and the first needs no
    // special case. "head agr" gives two nodes, and an empty text gives a null path.
    StringList** ppTail = &pFirst;
    const char* p = sPath.c_str();
    for (;;) {
        std::string sLabel = readWord(p);
        if (sLabel.empty()) break;
        *ppTail = newFeaturePathNode(internSymbol(sLabel.c_str()));
        ppTail = &(*ppTail)->pNext;
    }
    return pFirst;
}

// ---- the fixture ----------------------------------------------------------------------

struct WordReading {
    const char* pszCategory;
    const char* pszFeatures;  // extra features, bracket notation, or null
};

struct TestWord {
    const char* pszText;
    // Several readings make the word ambiguous; sentence() numbers them from 1 in this order.
    std::vector<WordReading> aReadings;
};

class ParserTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Opens the grammar generation before anything is built, so that TearDown() can collect
        // the rules and their structures in one step.
        markTrelGarbage(4);
        // The tables are shared between tests, and rule() adds to them, so each test has to start
        // with empty ones.
        clearWorkingTables();
        pGrammar_m = new TrelGrammar;
        // rule() and sentence() write "cat" and "lex" out in their texts, so these names must
        // match them.
        pGrammar_m->pszCategoryFeature = internSymbol("cat");
        pGrammar_m->pszLexicalFeature = internSymbol("lex");
        pGrammar_m->pszGlossFeature = internSymbol("gloss");
        settings_m.pGrammar = pGrammar_m;
        bGrammarOpen_m = true;
        bSentenceOpen_m = false;
        bFileGrammar_m = false;
    }

    void TearDown() override {
        // The sentence generation was opened inside the grammar generation and is collected first.
        if (bSentenceOpen_m) collectTrelGarbage(1);
        if (bFileGrammar_m)
            freeGrammar(&settings_m);
        else
            collectTrelGarbage(4);
        // Unions, expressions and constraints come from new and hold permanent copies of features,
        // which collecting a generation does not release.
        for (TrelPriorityUnion* pUnion : apUnions_m) {
            freeFeaturePermanent(pUnion->pInputAtom);
            delete pUnion;
        }
        // Nested expressions stand in this list themselves, so each entry deletes only itself and
        // does not follow its operands.
        for (TrelLogicalExpression* pExpression : apExpressions_m) {
            freeFeaturePermanent(pExpression->sLeft.pFeature);
            freeFeaturePermanent(pExpression->sRight.pFeature);
            delete pExpression;
        }
        for (TrelConstraint* pConstraint : apConstraints_m) delete pConstraint;
        apUnions_m.clear();
        apExpressions_m.clear();
        apConstraints_m.clear();
        // A grammar read from a file has gone through freeGrammar() above and must not be deleted
        // again.
        if (!bFileGrammar_m) delete pGrammar_m;
        settings_m.pGrammar = nullptr;
    }

    // Replaces the table-built grammar by one read from a grammar file with
    // this text.  Returns whether the grammar reader accepted it.
    bool grammarFile(const std::string& sText) {
        EXPECT_TRUE(bGrammarOpen_m && pGrammar_m->pRules == nullptr) << "a grammar file replaces table rules";
        // Takes back what SetUp() prepared, so that the reader starts without the fixture's
        // grammar and its generation.
        collectTrelGarbage(4);
        delete pGrammar_m;
        pGrammar_m = nullptr;
        settings_m.pGrammar = nullptr;
        bFileGrammar_m = true;
        // An array and not a pointer to a literal, because mkstemp() writes the unique name over
        // the X characters.
        char szName[] = "/tmp/trelvo_parser_grammar_XXXXXX";
        int iFile = mkstemp(szName);
        EXPECT_GE(iFile, 0);
        FILE* pFile = fdopen(iFile, "w");
        std::fputs(sText.c_str(), pFile);
        // Closing writes out the buffered text; the reader opens the file by name and would
        // otherwise find it incomplete.
        std::fclose(pFile);
        settings_m.bQuiet = true;
        int iLoaded = loadGrammarFile(szName, &settings_m);
        settings_m.bQuiet = false;
        std::remove(szName);
        pGrammar_m = settings_m.pGrammar;
        if (iLoaded == 0) {
            // Keep TearDown's bookkeeping simple: an empty grammar generation.
            markTrelGarbage(4);
            bFileGrammar_m = false;
            pGrammar_m = new TrelGrammar;
        }
        return iLoaded != 0;
    }

    // "S -> NP VP" with path equations; returns the compiled rule.
    TrelRule* rule(const char* pszText, const std::vector<const char*>& aEquations = {}) {
        EXPECT_TRUE(bGrammarOpen_m) << "rules must come before the first sentence";
        const char* p = pszText;
        std::string sLeft = readWord(p);
        skipBlanks(p);
        // The arrow is skipped by hand, since readWord() would stop in the middle of it, at the
        // ">".
        if (std::strncmp(p, "->", 2) == 0) p += 2;
        std::vector<std::string> aRight;
        // With nothing after the arrow the list stays empty and the result is an empty rule, as in
        // "Det -> ".
        for (std::string sWord = readWord(p); !sWord.empty(); sWord = readWord(p)) aRight.push_back(sWord);

        TrelRule* pRule = newTrelPooled<TrelRule>(TREL_POOL_RULE);
        pRule->pszLeftSymbol = internSymbol(sLeft.c_str());
        // Slot 0 is for the left side and slot i + 1 for constituent i. "VP -> VP_1 PP" fills the
        // slots with VP, VP and PP.
        pRule->apszCategories[0] = copyPooledText(categoryOf(sLeft).c_str());
        TrelNonterminal** ppTail = &pRule->pConstituents;
        for (std::size_t i = 0; i < aRight.size(); ++i) {
            TrelNonterminal* pNonterm = newTrelPooled<TrelNonterminal>(TREL_POOL_NONTERMINAL);
            pNonterm->pszSymbol = internSymbol(aRight[i].c_str());
            pNonterm->pszLeftSymbol = pRule->pszLeftSymbol;
            *ppTail = pNonterm;
            ppTail = &pNonterm->pNext;
            // Constituents beyond the size of the array are still linked into the rule but get no
            // slot.
            if (i + 1 < static_cast<std::size_t>(TREL_MAX_CATEGORIES))
                pRule->apszCategories[i + 1] = copyPooledText(categoryOf(aRight[i]).c_str());
        }
        pRule->iConstituentCount = static_cast<int>(aRight.size());
        pRule->iLine = ++iRuleLine_m;
        pRule->pFeature = newEmptyFeature();
        // X is the variable category: its value is left open for the equations, where any other
        // left side gets its category fixed under "0".
        if (categoryOf(sLeft) != "X") {
            TrelFeature* pCat = addPathStep(addPathStep(pRule->pFeature, "0"), "cat");
            EXPECT_NE(unifyFeatures(pCat, newAtomFeature(pRule->apszCategories[0]), false), nullptr);
        }
        for (const char* pszEquation : aEquations) applyEquation(pRule, pszEquation);
        // Comes after the equations, so the rule is indexed with its structure complete.
        indexRule(pRule);
        TrelRuleList* pCell = newTrelPooled<TrelRuleList>(TREL_POOL_RULE_LIST);
        pCell->pRule = pRule;
        // New rules go to the front, so the list runs from the last rule added to the first.
        pCell->pNext = pGrammar_m->pRules;
        pGrammar_m->pRules = pCell;
        // The first rule decides the start symbol unless startSymbol() has been called before.
        if (pGrammar_m->pszStartSymbol == nullptr) pGrammar_m->pszStartSymbol = internSymbol(pRule->apszCategories[0]);
        // Repeated after each rule, so the grammar is ready to parse whenever the test stops
        // adding rules.
        saveWorkingTables(pGrammar_m);
        return pRule;
    }

    // Works before or after the rules, because rule() fills in a start symbol only where none is
    // set.
    void startSymbol(const char* pszCategory) { pGrammar_m->pszStartSymbol = internSymbol(pszCategory); }

    // "<S case> <= nom" or "<S agr> <= <VP agr>".
    TrelPriorityUnion* makePriorityUnion(const char* pszOutput, const char* pszInput) {
        TrelPriorityUnion* pUnion = new TrelPriorityUnion{};
        pUnion->pOutputPath = pathFromText(pszOutput);
        if (pszInput[0] == '<') {
            std::string sInput(pszInput + 1);
            // Keeps the text between the brackets: "<VP agr>" becomes "VP agr". An input that
            // opens with "<" must also contain ">".
            sInput.resize(sInput.find('>'));
            pUnion->pInputPath = pathFromText(sInput);
        } else {
            // A permanent copy, because the atom just made belongs to the current generation while
            // the union is kept outside it. TearDown() frees the copy.
            pUnion->pInputAtom = copyFeaturePermanent(newAtomFeature(pszInput));
        }
        apUnions_m.push_back(pUnion);
        return pUnion;
    }

    // The same, appended to the rule's unions.
    void priorityUnionOn(TrelRule* pRule, const char* pszOutput, const char* pszInput) {
        // Finds the link at the end of the list, so the unions keep the order in which a test adds
        // them.
        TrelPriorityUnion** ppTail = &pRule->pPriorityUnions;
        while (*ppTail != nullptr) ppTail = &(*ppTail)->pNext;
        *ppTail = makePriorityUnion(pszOutput, pszInput);
    }

    // A null text leaves that operand without a feature, as for an operation that takes only one.
    TrelLogicalExpression* expression(int eOperation, const char* pszLeft, const char* pszRight = nullptr) {
        TrelLogicalExpression* pExpression = new TrelLogicalExpression{};
        pExpression->eOperation = eOperation;
        pExpression->sLeft.eKind = TREL_OPERAND_FEATURE;
        if (pszLeft != nullptr) pExpression->sLeft.pFeature = copyFeaturePermanent(featureFromText(pszLeft));
        pExpression->sRight.eKind = TREL_OPERAND_FEATURE;
        if (pszRight != nullptr) pExpression->sRight.pFeature = copyFeaturePermanent(featureFromText(pszRight));
        apExpressions_m.push_back(pExpression);
        return pExpression;
    }

    // The operands have to come from expression() or nested() in the same test, since they are
    // released through the fixture's list and not by this node.
    TrelLogicalExpression* nested(int eOperation, TrelLogicalExpression* pLeft, TrelLogicalExpression* pRight = nullptr) {
        TrelLogicalExpression* pExpression = new TrelLogicalExpression{};
        pExpression->eOperation = eOperation;
        pExpression->sLeft.eKind = TREL_OPERAND_EXPRESSION;
        pExpression->sLeft.pExpression = pLeft;
        pExpression->sRight.eKind = TREL_OPERAND_EXPRESSION;
        pExpression->sRight.pExpression = pRight;
        apExpressions_m.push_back(pExpression);
        return pExpression;
    }

    TrelConstraint* constraint(const char* pszPath, TrelLogicalExpression* pExpression) {
        TrelConstraint* pConstraint = new TrelConstraint{};
        pConstraint->pPath = pathFromText(pszPath);
        pConstraint->pExpression = pExpression;
        apConstraints_m.push_back(pConstraint);
        return pConstraint;
    }

    // The link is part of the constraint itself, so one constraint can stand in the list of one
    // rule only. Make a new one for each rule.
    void constraintOn(TrelRule* pRule, TrelConstraint* pConstraint) {
        TrelConstraint** ppTail = &pRule->pLogicalConstraints;
        while (*ppTail != nullptr) ppTail = &(*ppTail)->pNext;
        *ppTail = pConstraint;
    }

    // Opens the sentence generation (once) and builds the words: each reading
    // gets [cat: C lex: word] unified with its extra features.
    TrelWord* sentence(const std::vector<TestWord>& aWords) {
        // Has to come first: the words and their structures must fall into the sentence
        // generation.
        openSentence();
        TrelWord* pFirst = nullptr;
        TrelWord** ppTail = &pFirst;
        int iIndex = 0;
        for (const TestWord& word : aWords) {
            TrelWord* pWord = newTrelPooled<TrelWord>(TREL_POOL_WORD);
            // Words count from 0, whereas readings below count from 1.
            pWord->iIndex = iIndex++;
            pWord->pszText = copyPooledText(word.pszText);
            TrelWordCategory** ppReading = &pWord->pCategories;
            unsigned uiNumber = 0;
            for (const WordReading& reading : word.aReadings) {
                TrelWordCategory* pReading = newTrelPooled<TrelWordCategory>(TREL_POOL_WORD_CATEGORY);
                pReading->pszCategory = internSymbol(reading.pszCategory);
                pReading->uiNumber = ++uiNumber;
                // The reading {"N", "[num: sg]"} of "dog" starts as [cat: N lex: dog] and becomes
                // [cat: N lex: dog num: sg] by the unification below.
                std::string sFeatures = std::string("[cat: ") + reading.pszCategory + " lex: " + word.pszText + "]";
                TrelFeature* pFeature = featureFromText(sFeatures.c_str());
                if (reading.pszFeatures != nullptr) {
                    pFeature = unifyFeatures(pFeature, featureFromText(reading.pszFeatures), false);
                    // Reports extra features that contradict the category or the word and names
                    // the word concerned.
                    EXPECT_NE(pFeature, nullptr) << word.pszText;
                }
                pReading->pFeature = pFeature;
                *ppReading = pReading;
                ppReading = &pReading->pNext;
            }
            *ppTail = pWord;
            ppTail = &pWord->pNext;
        }
        return pFirst;
    }

    // One reading per word, categories only: {"dog", "N"}, ...
    TrelWord* words(std::initializer_list<std::pair<const char*, const char*>> aWords) {
        std::vector<TestWord> aTable;
        for (const auto& [pszText, pszCategory] : aWords) aTable.push_back(TestWord{pszText, {{pszCategory, nullptr}}});
        return sentence(aTable);
    }

    // Returns the list of parses, or null where the sentence has none. Settings and grammar both
    // reach the parser through settings_m.
    TrelEdgeList* parse(TrelWord* pWords) { return parseSentence(pWords, &settings_m); }

    // A grammar where a PP attaches to the verb phrase or to the noun
    // phrase before it, categories only.
    void attachmentRules() {
        rule("S -> NP VP");
        rule("VP -> V NP");
        rule("VP -> VP_1 PP");
        rule("NP -> N");
        rule("NP -> NP_1 PP");
        rule("PP -> P NP");
    }

    std::string show(TrelEdgeList* pParses) {
        MemoryStream stream;
        showParses(pParses, stream.file(), &settings_m);
        return stream.text();
    }

    static int countList(const TrelEdgeList* pList) {
        int iCount = 0;
        for (; pList != nullptr; pList = pList->pNext) ++iCount;
        return iCount;
    }

    // A one-line dump of a parse tree: "(S (NP (N dog)) (VP (V barks)))".
    static std::string bracketed(const TrelEdge* pEdge) {
        std::string sText = "(";
        sText += pEdge->pszCategory;
        if (pEdge->bLexical) {
            sText += ' ';
            sText += pEdge->pszTerminal;
        } else {
            std::vector<const TrelEdge*> aDaughters;
            // Daughters are linked from last to first, so each one goes in front of those
            // collected before. An empty constituent has none and gives just its category, as in
            // "(Det)".
            for (const TrelEdgeList* pList = pEdge->pDaughters; pList != nullptr; pList = pList->pNext)
                aDaughters.insert(aDaughters.begin(), pList->pEdge);
            for (const TrelEdge* pDaughter : aDaughters) sText += " " + bracketed(pDaughter);
        }
        return sText + ")";
    }

    // Keeps the order of the list; a null list gives an empty vector, which is how tests expect a
    // rejected sentence.
    static std::vector<std::string> bracketedAll(const TrelEdgeList* pParses) {
        std::vector<std::string> aTrees;
        for (; pParses != nullptr; pParses = pParses->pNext) aTrees.push_back(bracketed(pParses->pEdge));
        return aTrees;
    }

    void openSentence() {
        // Later sentences of a test share the generation opened by the first, so earlier words and
        // parses stay valid until TearDown().
        if (bSentenceOpen_m) return;
        markTrelGarbage(1);
        bSentenceOpen_m = true;
        // From here on rule() reports an error, because a rule built now would fall into the
        // sentence generation.
        bGrammarOpen_m = false;
    }

    TrelSettings settings_m;
    TrelGrammar* pGrammar_m = nullptr;

private:
    // Without an underscore find() returns npos and the whole symbol is kept: "VP_1" gives "VP",
    // "NP" stays "NP".
    static std::string categoryOf(const std::string& sSymbol) { return sSymbol.substr(0, sSymbol.find('_')); }

    TrelFeature* walkPath(TrelRule* pRule, const std::string& sPath) {
        const char* p = sPath.c_str();
        TrelFeature* pNode = pRule->pFeature;
        bool bFirst = true;
        for (std::string sLabel = readWord(p); !sLabel.empty(); sLabel = readWord(p)) {
            // Only the first label can name the left side. In the empty rule "Det -> ", the path
            // "<Det num>" therefore leads to num under "0".
            if (bFirst && pRule->iConstituentCount == 0 && sLabel == pRule->pszLeftSymbol) sLabel = "0";
            bFirst = false;
            // Steps that do not exist yet are created, so an equation may mention a path for the
            // first time.
            pNode = addPathStep(pNode, sLabel.c_str());
        }
        return pNode;
    }

    void applyEquation(TrelRule* pRule, const char* pszEquation) {
        std::string sText(pszEquation);
        std::size_t uiEqual = sText.find('=');
        // A failed ASSERT leaves only this function, and the macro requires one that returns void.
        ASSERT_NE(uiEqual, std::string::npos) << pszEquation;
        std::string sLeft = sText.substr(0, uiEqual);
        std::string sRight = sText.substr(uiEqual + 1);
        auto stripBrackets = [](std::string s) {
            std::size_t uiOpen = s.find('<');
            std::size_t uiClose = s.find('>');
            return s.substr(uiOpen + 1, uiClose - uiOpen - 1);
        };
        TrelFeature* pLeft = walkPath(pRule, stripBrackets(sLeft));
        TrelFeature* pRight = nullptr;
        // An angle bracket marks a path; anything else is read as a value, so " sg" gives an atom
        // and " !sg" a default atom.
        if (sRight.find('<') != std::string::npos)
            pRight = walkPath(pRule, stripBrackets(sRight));
        else
            pRight = featureFromText(sRight.c_str());
        // Unifying the two nodes makes both paths lead to the same value, so what a word later
        // adds at one end is seen at the other.
        EXPECT_NE(unifyFeatures(pLeft, pRight, false), nullptr) << pszEquation;
    }

    bool bSentenceOpen_m = false;
    bool bGrammarOpen_m = false;
    // Decides which way TearDown() releases the grammar.
    bool bFileGrammar_m = false;
    int iRuleLine_m = 0;
    std::vector<TrelPriorityUnion*> apUnions_m;
    std::vector<TrelLogicalExpression*> apExpressions_m;
    std::vector<TrelConstraint*> apConstraints_m;
};

}  // namespace trelvo::test
