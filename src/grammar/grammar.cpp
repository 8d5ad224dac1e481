// Loading a grammar file: the statement loop, Parameter statements, the
// start symbol, all-or-nothing installation, freeing, and the debugging
// dumps of definitions and rules.
#include "grammar/grammar.h"

#include <algorithm>
#include <cstdarg>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <strings.h>

#include "feature/display.h"
#include "feature/feature.h"
#include "feature/pool.h"
#include "feature/symbol.h"
#include "grammar/constraint.h"
#include "feature/unify.h"
#include "grammar/grammar_messages.h"
#include "grammar/reader.h"
#include "grammar/tables.h"
#include "grammar/template.h"
#include "support/memory.h"
#include "support/platform.h"

namespace trelvo {

// Reads a grammar file statement by statement into a TrelGrammar held by the reader, and attaches
// it to the settings only when no error was counted. loadGrammarFile picks a generation number,
// marks it, clears the working tables and runs readGrammar; it then checks rules and start symbol
// and either installs the record or discards it and collects the generation. Statement readers
// return 0 on failure, and the loop counts that and goes on at the next keyword, so one load can
// report several errors. freeGrammar undoes an installation. This counter holds the installed
// grammars and helps to choose the next generation.
unsigned uiGrammarsLoaded_g = 0;

namespace {

// Generations of the grammars currently loaded.  A new grammar takes
// 4 + (number loaded), unless a live grammar already holds that number (a
// grammar loaded earlier was freed out of order): then the lowest free
// number from 4 up, so that two live grammars never share a generation.
std::vector<int> aiLiveGenerations_m;

int chooseGeneration() {
    // With two grammars loaded as 4 and 5, freeing the first leaves a count of 1, so 5 is wanted
    // but still in use, and the search below returns 4. That search ends because the list of live
    // numbers is finite.
    int iWanted = static_cast<int>(uiGrammarsLoaded_g) + 4;
    auto inUse = [](int n) {
        return std::find(aiLiveGenerations_m.begin(), aiLiveGenerations_m.end(), n) != aiLiveGenerations_m.end();
    };
    if (!inUse(iWanted)) return iWanted;
    for (int n = 4;; ++n)
        if (!inUse(n)) return n;
}

}  // namespace

// The grammar parameters that the feature layer reads.
const char* getGrammarCategoryFeature(const TrelGrammar* pGrammar) {
    if (pGrammar != nullptr && pGrammar->pszCategoryFeature != nullptr) return pGrammar->pszCategoryFeature;
    return internSymbol("cat");
}

unsigned long debugIdentity(const void* p) {
    // Addresses differ from run to run; with the variable set, dumps show 0 instead and can be
    // compared. The environment is read at the first call only, so a later change has no effect.
    static const bool bStable = std::getenv("TRELVO_TRANSCRIPT") != nullptr;
    return bStable ? 0UL : static_cast<unsigned long>(reinterpret_cast<std::uintptr_t>(p));
}

const StringList* getGrammarAttributeOrder(const TrelGrammar* pGrammar) {
    return pGrammar != nullptr ? pGrammar->pAttributeOrder : nullptr;
}

TrelDefinition* findTrelDefinition(const TrelGrammar* pGrammar, const char* pszName) {
    if (pGrammar == nullptr || pszName == nullptr) return nullptr;
    // Names are compared as text, with case, so a token that was never interned can be looked up.
    // If a name occurs twice, the first in the list is found.
    for (TrelDefinition* p = pGrammar->pDefinitions; p != nullptr; p = p->pNext)
        if (std::strcmp(p->pszName, pszName) == 0) return p;
    return nullptr;
}

// ---------------------------------------------------------------------------
// Reader basics
// ---------------------------------------------------------------------------

GrammarReader::GrammarReader(FILE* pFile, const char* pszFileName, TrelSettings* pSettings)
    : tokens_m(pFile, pSettings->cComment, pSettings->iDebugLevel),
      pszFileName_m(pszFileName),
      pSettings_m(pSettings),
      pGrammar_m(new TrelGrammar) {}

void GrammarReader::report(const MessageEntry& entry, ...) {
    va_list args;
    va_start(args, entry);
    showMessageV(entry, pSettings_m->bQuiet, pSettings_m->bShowWarnings, pSettings_m->pLogFile, pszFileName_m,
                 tokens_m.getLineNumber(), args);
    va_end(args);
}

int GrammarReader::peekSecond(std::string& sText) {
    char sz[TREL_TOKEN_BUFFER_SIZE];
    int iCode = tokens_m.peekSecondToken(sz, sizeof sz);
    sText = sz;
    return iCode;
}

void GrammarReader::skipToKeyword() {
    for (;;) {
        // The keyword stays unread, so the statement loop takes it as the start of the next
        // statement.
        int iCode = peek();
        if (iCode == KEYWORD_TOKEN || iCode == TREL_EOF_TOKEN) return;
        get();
    }
}

bool GrammarReader::nextStatementToken(int* piCode) {
    // A period is consumed but a keyword or the end of the file is left for the statement loop.
    // *piCode is set only when true is returned.
    int iCode = peek();
    if (iCode == KEYWORD_TOKEN || iCode == TREL_EOF_TOKEN) return false;
    get();
    if (iCode == '.') return false;
    *piCode = iCode;
    return true;
}

void GrammarReader::skipStatement() {
    int iCode;
    while (nextStatementToken(&iCode)) {
    }
}

bool GrammarReader::skipThrough(int iWanted) {
    for (;;) {
        // Keywords do not stop the search: without the wanted token everything up to the end of
        // the file is consumed, and false tells the caller so.
        int iCode = get();
        if (iCode == iWanted) return true;
        if (iCode == TREL_EOF_TOKEN) return false;
    }
}

const char* GrammarReader::categoryFeature() {
    // The default is stored at first use, so everything read through this function gets one name.
    // getGrammarCategoryFeature falls back to the same label but stores nothing.
    if (grammar()->pszCategoryFeature == nullptr) grammar()->pszCategoryFeature = internSymbol("cat");
    return grammar()->pszCategoryFeature;
}

// ---------------------------------------------------------------------------
// Parameter statements
// ---------------------------------------------------------------------------

int GrammarReader::readParameterStatement() {
    if (peek() == ':') get();
    get();
    // The words are copied into strings because token() moves on with the next get(), while the
    // error message may still need both.
    std::string sFirst = token();
    get();
    std::string sSecond = token();
    auto is = [](const std::string& s, const char* psz) { return strcasecmp(s.c_str(), psz) == 0; };
    auto invalid = [&]() {
        get();
        // Two more tokens are read for the message, the last only as lookahead. The 0 returned
        // makes readGrammar count the error and skip to the next keyword.
        std::string sThird = token();
        peek();
        report(kInvalidParameter543, sFirst.c_str(), sSecond.c_str(), sThird.c_str(), peeked());
        return 0;
    };
    // "... is value [.]" for the single-label parameters.
    auto readValue = [&](const char** ppszTarget) {
        if (peek() != SYMBOL_TOKEN || strcasecmp(peeked(), "is") != 0) return invalid();
        get();
        if (peek() != SYMBOL_TOKEN) {
            // The third token is the "is"; the one after it is no value.
            std::string sIs = token();
            report(kInvalidParameter543, sFirst.c_str(), sSecond.c_str(), sIs.c_str(), peeked());
            return 0;
        }
        get();
        *ppszTarget = internSymbol(token());
        if (peek() == '.') get();
        return 1;
    };
    if (is(sFirst, "start") && is(sSecond, "symbol")) return readValue(&grammar()->pszStartSymbol);
    if (is(sFirst, "category") && is(sSecond, "feature")) return readValue(&grammar()->pszCategoryFeature);
    if (is(sFirst, "lexical") && is(sSecond, "feature")) return readValue(&grammar()->pszLexicalFeature);
    if (is(sFirst, "gloss") && is(sSecond, "feature")) return readValue(&grammar()->pszGlossFeature);
    if (is(sFirst, "restrictor") && is(sSecond, "is")) {
        // "restrictor is" has already used up the "is", so the paths follow directly. An empty
        // path is reported and skipped without failing the statement.
        while (peek() == '<') {
            get();
            std::vector<const char*> apszLabels;
            if (!readPathLabels(apszLabels)) return 0;
            if (apszLabels.empty()) {
                report(kEmptyPath524, "Parameter:Restrictoris...");
                continue;
            }
            grammar()->apRestrictor.push_back(makeFeaturePath(apszLabels));
        }
        if (peek() == '.') get();
        return 1;
    }
    if (is(sFirst, "attribute") && is(sSecond, "order")) {
        if (peek() != SYMBOL_TOKEN || strcasecmp(peeked(), "is") != 0) return invalid();
        get();
        // Labels are added behind those of an earlier "attribute order" statement, so several such
        // statements make one list.
        StringList** ppTail = &grammar()->pAttributeOrder;
        while (*ppTail != nullptr) ppTail = &(*ppTail)->pNext;
        int iCode;
        // nextStatementToken takes the closing period itself, so none is looked for afterwards,
        // unlike in the other parameters.
        while (nextStatementToken(&iCode)) {
            *ppTail = newFeaturePathNode(internSymbol(token()));
            ppTail = &(*ppTail)->pNext;
        }
        return 1;
    }
    if (is(sFirst, "translation") && is(sSecond, "at")) {
        skipThrough('.');  // a statement may end at the end of the file
        return 1;
    }
    return invalid();
}

// ---------------------------------------------------------------------------
// The statement loop
// ---------------------------------------------------------------------------

std::unique_ptr<TrelGrammar> GrammarReader::readGrammar() {
    // The token reader is fresh for this file (line 1); a token may already
    // wait in its lookahead.
    internSymbol("0");
    for (;;) {
        int iCode = get();
        if (iCode == TREL_EOF_TOKEN) break;
        if (iCode == KEYWORD_TOKEN && strcasecmp(token(), "end") == 0) break;
        int iResult = 1;
        // Both flags are cleared before the statement is read, so that a limit met in one
        // statement is not charged to the next.
        clearFeatureDepthExceeded();
        clearAlternativesExceeded();
        if (iCode == KEYWORD_TOKEN && strcasecmp(token(), "let") == 0) {
            iResult = readLetStatement();
        } else if (iCode == KEYWORD_TOKEN && strcasecmp(token(), "parameter") == 0) {
            iResult = readParameterStatement();
            if (iResult == 0) skipToKeyword();
        } else if (iCode == KEYWORD_TOKEN && strcasecmp(token(), "define") == 0) {
            iResult = readDefineStatement();
        } else if (iCode == KEYWORD_TOKEN && strcasecmp(token(), "constraint") == 0) {
            iResult = readConstraintStatement();
        } else if (iCode == KEYWORD_TOKEN && strcasecmp(token(), "rule") == 0) {
            iResult = readRuleStatement();
        } else if (iCode == KEYWORD_TOKEN) {
            // Lexicon and Word statements are not for this reader; they may
            // end at the end of the file.
            skipThrough('.');
        } else {
            // A stray token outside a statement costs one error and the rest of its line. iResult
            // stays 1, as the line has been skipped already.
            report(kInvalidDeclaration508, token());
            countError();
            tokens_m.skipLine();
        }
        // The limit flags are tested even when the statement reader returned 1, since a structure
        // may have met a limit without making the reader fail. One statement can then count more
        // than once, which does no harm: the load only asks whether the count is zero.
        if (featureDepthExceeded()) {
            report(kFeatureTooDeep545, iMaxFeatureDepth_g);
            countError();
            clearFeatureDepthExceeded();
        }
        if (alternativesExceeded()) {
            report(kTooManyAlternatives507, static_cast<unsigned>(uiMaxAlternatives_g));
            countError();
            clearAlternativesExceeded();
        }
        if (iResult == 0) {
            countError();
            if (peek() != KEYWORD_TOKEN) skipToKeyword();
        }
    }
    // A file that ends inside a structure, path or disjunction is cut
    // short, even where the construct itself would only have been dropped
    // (an operand of a logical constraint): nothing of it is installed.
    if (eofErrorSeen()) countError();
    // The grammar leaves the reader here, so this can be called once per reader. The error count,
    // line number and first rule category stay in the reader, and loadGrammarFile asks for them
    // afterwards.
    return std::move(pGrammar_m);
}

unsigned GrammarReader::errorCount() const { return uiErrorCount_m; }

const char* GrammarReader::firstRuleCategory() const { return pszFirstRuleCategory_m; }

// ---------------------------------------------------------------------------
// Dumps
// ---------------------------------------------------------------------------

namespace {

// Dumps show every label: trimming is off whatever the setting.
TrelSettings untrimmed(const TrelSettings* pSettings) {
    // The change is made in a copy, so the caller's display setting keeps its trim bit.
    TrelSettings settings = *pSettings;
    settings.uFeatureDisplay = static_cast<unsigned char>(settings.uFeatureDisplay & ~TREL_FEAT_DISPLAY_TRIM);
    return settings;
}

}  // namespace

void dumpFeature(TrelFeature* pFeature, FILE* pOut, int iMargin, const TrelSettings& settings) {
    TrelSettings shown = untrimmed(&settings);
    if ((shown.uFeatureDisplay & TREL_FEAT_DISPLAY_FLAT) != 0)
        printFeatureFlat(pFeature, pOut, iMargin, shown);
    else
        printFeatureFullTo(pFeature, pOut, iMargin, shown);
    std::fputs("\n", pOut);
}

void dumpTrelDefinitions(const TrelGrammar* pGrammar, const TrelSettings* pTrelSettings, FILE* pOut) {
    TrelSettings settings = untrimmed(pTrelSettings);
    const TrelSettings* pSettings = &settings;
    std::fputs("TrelDefinition list:\n", pOut);
    for (const TrelDefinition* pDef = pGrammar->pDefinitions; pDef != nullptr; pDef = pDef->pNext) {
        std::fprintf(pOut, "%s\n", pDef->pszName);
        if (pDef->eKind == TREL_DEF_TEMPLATE) {
            std::fputs("    (Template)\n", pOut);
            for (TrelFeatureDisjunction* p = pDef->pAlternatives; p != nullptr; p = p->pNext) {
                std::fputs("    feat = ", pOut);
                // The margin of 11 is the width of "    feat = ", so further lines of the
                // structure align with its first.
                dumpFeature(p->pFeature, pOut, 11, *pSettings);
            }
        } else if (pDef->eKind == TREL_DEF_LEXICAL_RULE) {
            std::fputs("    (Lexical Rule)\n", pOut);
            for (const TrelLexicalMapping* p = pDef->pMappings; p != nullptr; p = p->pNext)
                printLexicalMapping(p, pOut);
        } else if (pDef->eKind == TREL_DEF_CONSTRAINT) {
            std::fputs("    (Constraint)\n", pOut);
            // The printed form has no newline of its own; the next name
            // must not run on after it.
            dumpLogicalExpression(pDef->pExpression, pSettings, pOut);
            std::fputs("\n", pOut);
        } else {
            std::fputs("    BOGUS!!!\n\n", pOut);
        }
    }
}

void dumpTrelRules(const TrelGrammar* pGrammar, const TrelSettings* pTrelSettings, FILE* pOut) {
    TrelSettings settings = untrimmed(pTrelSettings);
    const TrelSettings* pSettings = &settings;
    std::fputs("\nRule list:\n", pOut);
    for (const TrelRuleList* pCell = pGrammar->pRules; pCell != nullptr; pCell = pCell->pNext) {
        const TrelRule* pRule = pCell->pRule;
        std::fprintf(pOut, "Rule {%s} (line %d) has %d nonterms\n", pRule->pszName ? pRule->pszName : "",
                     pRule->iLine, pRule->iConstituentCount);
        // Entry 0 is the left side, hence the "<=": a rule with 2 constituents prints entries 0 to
        // 2. The second test keeps the index inside the array.
        for (int i = 0; i <= pRule->iConstituentCount && i < TREL_MAX_CATEGORIES; ++i)
            std::fprintf(pOut, "  %s", pRule->apszCategories[i]);
        std::fprintf(pOut, "\n%s ->", pRule->pszLeftSymbol);
        for (const TrelNonterminal* p = pRule->pConstituents; p != nullptr; p = p->pNext)
            std::fprintf(pOut, "  %s(%s)", p->pszSymbol, p->pszLeftSymbol);
        std::fprintf(pOut, "\nUnifications feature:   (0x%lx)\n",
                     debugIdentity(pRule->pFeature));
        dumpFeature(pRule->pFeature, pOut, 0, *pSettings);
        std::fputs("Priority union operations:\n", pOut);
        // A printed union has no newline of its own: one goes between two,
        // so that each stands on its line.
        for (const TrelPriorityUnion* p = pRule->pPriorityUnions; p != nullptr; p = p->pNext) {
            if (p != pRule->pPriorityUnions) std::fputs("\n", pOut);
            dumpPriorityUnion(p, pOut);
        }
        std::fputs("\n\nLogical constraint expressions:\n", pOut);
        for (const TrelConstraint* p = pRule->pLogicalConstraints; p != nullptr; p = p->pNext)
            dumpConstraint(p, pSettings, pOut);
        std::fputs("\n\n", pOut);
    }
}

// ---------------------------------------------------------------------------
// Loading and freeing
// ---------------------------------------------------------------------------

namespace {

// Owns a FILE* for the length of one load.
struct FileCloser {
    FILE* pFile;
    ~FileCloser() {
        // loadGrammarFile closes the file early and sets pFile to null, so this covers the early
        // returns without closing a file twice.
        if (pFile != nullptr) std::fclose(pFile);
    }
};

void discardGrammarRecord(TrelGrammar* pGrammar) {
    freeTrelDefinitions(pGrammar->pDefinitions);
    // The lists are freed from the grammar's own vectors and not through its rules, because rules
    // compiled from one statement share them and would free them more than once. The rules
    // themselves are not released here; collecting the generation follows in both callers.
    for (TrelPriorityUnion* p : pGrammar->apPriorityUnions) freePriorityUnions(p);
    for (TrelConstraint* p : pGrammar->apLogicalConstraints) freeConstraints(p);
    delete pGrammar;
}

bool isRuleCategory(const TrelGrammar* pGrammar, const char* pszCategory) {
    // Only categories that stand on the left side of a rule count, since entry 0 is compared.
    for (const TrelRuleList* p = pGrammar->pRules; p != nullptr; p = p->pNext)
        if (std::strcmp(p->pRule->apszCategories[0], pszCategory) == 0) return true;
    return false;
}

}  // namespace

int loadGrammarFile(const char* pszFileName, TrelSettings* pSettings) {
    if (pszFileName == nullptr || pSettings == nullptr) return 0;
    FileCloser file{openInputFile(pszFileName)};
    auto show = [&](const MessageEntry& entry, unsigned uiLine, auto... args) {
        showMessage(entry, pSettings->bQuiet, pSettings->bShowWarnings, pSettings->pLogFile, pszFileName, uiLine,
                    args...);
    };
    if (file.pFile == nullptr) {
        show(kGrammarFileNotFound500, 0, pszFileName);
        return 0;
    }
    // The first token is looked at by the reader itself and stays in its
    // lookahead: a file that cannot be rewound (a pipe) loses nothing.
    GrammarReader reader(file.pFile, pszFileName, pSettings);
    // Tested before the installed grammar is freed: a missing or empty file leaves the old grammar
    // in place, whereas an error found later leaves none.
    if (reader.peek() == TREL_EOF_TOKEN) {
        show(kGrammarFileEmpty501, reader.lineNumber(), pszFileName);
        return 0;
    }

    // A grammar still installed would be lost: free it as LOAD GRAMMAR does.
    if (pSettings->pGrammar != nullptr) freeGrammar(pSettings);
    // Chosen after the old grammar is freed, so its number is available again: reloading the only
    // grammar gives 4 both times. It has to precede the reading, as the mark below uses it.
    int iGeneration = chooseGeneration();
    markTrelGarbage(iGeneration);
    clearWorkingTables();
    freeMemory(pSettings->pszGrammarFile);
    pSettings->pszGrammarFile = nullptr;

    std::unique_ptr<TrelGrammar> pGrammar = reader.readGrammar();
    unsigned uiLine = reader.lineNumber();
    std::fclose(file.pFile);
    // Setting it to null keeps the destructor of file from closing it again.
    file.pFile = nullptr;
    unsigned uiErrors = reader.errorCount();

    // The dumps come before the final checks, so a grammar that is about to be refused can still
    // be inspected.
    if (pSettings->iDebugLevel > 3) {
        dumpTrelDefinitions(pGrammar.get(), pSettings, stdout);
        dumpTrelRules(pGrammar.get(), pSettings, stdout);
    }
    if (pSettings->iDebugLevel > 4) dumpSymbolTable(stdout);

    if (pGrammar->pRules == nullptr) {
        show(kNoRules503, uiLine);
        ++uiErrors;
    }
    // A named start symbol must be the left side of a rule. Without a Parameter statement, the
    // category of the first rule serves.
    if (pGrammar->pszStartSymbol != nullptr) {
        if (!isRuleCategory(pGrammar.get(), pGrammar->pszStartSymbol)) {
            show(kBadStartSymbol504, uiLine, pGrammar->pszStartSymbol);
            ++uiErrors;
        }
    } else if (reader.firstRuleCategory() != nullptr) {
        pGrammar->pszStartSymbol = internSymbol(reader.firstRuleCategory());
    }
    if (uiErrors != 0) {
        // release() hands the record over, as discardGrammarRecord deletes it. The record goes
        // first and its generation last, so nothing it points to is collected while its lists are
        // still being walked.
        discardGrammarRecord(pGrammar.release());
        clearWorkingTables();
        collectTrelGarbage(iGeneration);
        return 0;
    }
    // Defaults fill only what the file left unset, so a Parameter statement wins.
    if (pGrammar->pszLexicalFeature == nullptr) pGrammar->pszLexicalFeature = internSymbol("lex");
    if (pGrammar->pszGlossFeature == nullptr) pGrammar->pszGlossFeature = internSymbol("gloss");
    if (pGrammar->pszCategoryFeature == nullptr) pGrammar->pszCategoryFeature = internSymbol("cat");
    saveWorkingTables(pGrammar.get());
    if (pSettings->iDebugLevel > 3) dumpGrammarTables(pGrammar.get(), stdout);
    // The generation is kept in the record, as freeGrammar needs it to collect the right one. From
    // here on no step reports an error, so the settings receive either a complete grammar or none.
    pGrammar->iGeneration = iGeneration;
    aiLiveGenerations_m.push_back(iGeneration);
    pSettings->pGrammar = pGrammar.release();
    pSettings->pszGrammarFile = duplicateString(pszFileName);
    ++uiGrammarsLoaded_g;
    return 1;
}

void freeGrammar(TrelSettings* pSettings) {
    if (pSettings == nullptr) return;
    freeMemory(pSettings->pszGrammarFile);
    pSettings->pszGrammarFile = nullptr;
    TrelGrammar* pGrammar = pSettings->pGrammar;
    if (pGrammar == nullptr) return;
    pSettings->pGrammar = nullptr;
    // Read before the record is deleted, since the collection below still needs it. The settings
    // were cleared first and no longer point to a grammar being released.
    int iGeneration = pGrammar->iGeneration;
    discardGrammarRecord(pGrammar);
    auto it = std::find(aiLiveGenerations_m.begin(), aiLiveGenerations_m.end(), iGeneration);
    if (it != aiLiveGenerations_m.end()) aiLiveGenerations_m.erase(it);
    collectTrelGarbage(iGeneration);
    // The test keeps the unsigned counter from wrapping below zero.
    if (uiGrammarsLoaded_g > 0) --uiGrammarsLoaded_g;
}

}  // namespace trelvo
