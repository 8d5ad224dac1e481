// The left-corner chart parser.
//
// The chart is built strictly from left to right, one word at a time.  Every
// complete edge is filtered by the categories allowed at its start vertex,
// starts the rules whose first constituent it matches (the grammar's
// left-corner table) and extends the incomplete edges that wait for it at its
// start vertex.  The walk is depth-first: adding an edge immediately extends
// and hypothesizes from it before the caller's loop goes on.
//
// Memory: edges, edge lists and the allowed lists are pooled nodes of the
// generation that is current when parseSentence runs (the sentence's).  Every
// extension unifies inside its own generation 2, collected at once when the
// extension fails, so failed attempts leave nothing behind.  No generation 2
// is open while an edge is added, which makes addPassiveEdge/addActiveEdge the
// safe points for the interrupt poll.
#include "parser/chart.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "feature/feature.h"
#include "feature/pool.h"
#include "feature/pool_state.h"
#include "feature/symbol.h"
#include "feature/unify.h"
#include "feature/walk_table.h"
#include "grammar/constraint.h"
#include "grammar/grammar.h"
#include "grammar/tables.h"
#include "parser/constraint_apply.h"
#include "parser/display.h"
#include "parser/parser_messages.h"
#include "parser/word.h"
#include "support/interrupt.h"
#include "support/memory.h"
#include "support/message.h"
#include "support/platform.h"
#include "support/settings.h"

namespace trelvo {

namespace {

constexpr const char szVariableCategory_m[] = "X";
constexpr const char szBushCategory_m[] = "?";

// An empty edge while addPassiveEdge starts the rules it is the left corner
// of: the left-corner list walked (0: its category's, 1: the rules that
// begin with X; 2: both walked) and the last rule of that list reached so
// far (none yet: null).
struct EnteringEdge {
    const TrelEdge* pEdge = nullptr;
    int iPhase = 0;
    const TrelRuleList* pReached = nullptr;
};

struct InternedLabel {
    const char* pszText = nullptr;
    const char* pszInterned = nullptr;
};

// Everything the parser keeps for one parse (and, for buildParseBush, until
// the next one).
struct ChartState {
    static constexpr std::size_t uiInternedSlots = 256;
    InternedLabel aInterned[uiInternedSlots];  // internedLabel's memory, emptied per parse
    TrelSettings* pSettings = nullptr;
    TrelGrammar* pGrammar = nullptr;
    std::vector<Vertex> aVertices;   // vertex 0 .. word count
    std::vector<TrelEdgeList*> apEmptyEdges;  // per vertex: its complete empty edges, newest first
    std::vector<TrelEdgeList*> apHeldEdges;   // per vertex: empty edges of rules with constituents, refused so far
    // Per vertex: the category texts addAllowed has been given there.  The
    // allowed list only grows, so giving one again would add nothing.
    std::vector<std::vector<const char*>> aapAllowedGiven;
    std::vector<EnteringEdge> aEntering;      // empty edges whose rules are being started, innermost last
    int iVertexCount = 0;            // vertices used: the last vertex's number
    unsigned uiWordCount = 0;
    const char* pszZeroLabel = nullptr;  // interned "0"
    const char* pszCategoryLabel = nullptr;  // the grammar's category feature, interned
    TrelRuleList* pEmptyRules = nullptr;
    std::vector<char> abEmptyRuleUsed;   // per empty rule, at the current vertex
    TrelChartStatistics sStatistics;
    bool bAborted = false;
    long lNodesAtStart = 0;          // pooled feature nodes in use when the parse began
    unsigned long ulFailedEdges = 0; // edges built marked failed (only some parse trees can hold one)
    int iNesting = 0;                // extensions running one inside another
};

ChartState chart_m;

int debugLevel() { return chart_m.pSettings->iDebugLevel; }

// Categories are rule and reading texts, not all interned, so they compare
// as text; the first letters settle almost every comparison without a call.
inline bool isVariable(const char* pszCategory) {
    return pszCategory != nullptr && pszCategory[0] == szVariableCategory_m[0] && pszCategory[1] == '\0';
}

inline bool sameText(const char* pszA, const char* pszB) {
    if (pszA == pszB) return true;
    if (pszA == nullptr || pszB == nullptr || pszA[0] != pszB[0]) return false;
    if (pszA[0] == '\0') return true;
    if (pszA[1] != pszB[1]) return false;
    return pszA[1] == '\0' || std::strcmp(pszA + 2, pszB + 2) == 0;
}

// ---- out of memory ------------------------------------------------------------

[[noreturn]] void chartOutOfMemory(std::size_t) {
    const TrelSettings* pSettings = chart_m.pSettings;
    showMessage(kChartOutOfMemory900, pSettings != nullptr && pSettings->bQuiet,
                pSettings == nullptr || pSettings->bShowWarnings,
                pSettings != nullptr ? pSettings->pLogFile : nullptr, nullptr, 0,
                static_cast<unsigned>(chart_m.iVertexCount), chart_m.uiWordCount);
    if (pSettings != nullptr && pSettings->pLogFile != nullptr) std::fflush(pSettings->pLogFile);
    std::fflush(stdout);
    std::exit(1);
}

// Installs the chart's out-of-memory handler for the time of one parse and
// puts the previous one back, also when an interrupt unwinds the parse.
class ChartMemoryGuard {
public:
    ChartMemoryGuard() {
        pfnPrevious_m = getOutOfMemoryHandler();
        setOutOfMemoryHandler(chartOutOfMemory);
    }
    ~ChartMemoryGuard() { setOutOfMemoryHandler(pfnPrevious_m); }
    ChartMemoryGuard(const ChartMemoryGuard&) = delete;
    ChartMemoryGuard& operator=(const ChartMemoryGuard&) = delete;

private:
    OutOfMemoryHandler pfnPrevious_m = nullptr;
};

// ---- edges ------------------------------------------------------------------

TrelEdge* newEdge() { return pool_detail::newPooledFast<TrelEdge>(TREL_POOL_EDGE); }

TrelEdgeList* newEdgeList(TrelEdge* pEdge, TrelEdgeList* pNext) {
    TrelEdgeList* pList = pool_detail::newPooledFast<TrelEdgeList>(TREL_POOL_EDGE_LIST);
    pList->pEdge = pEdge;
    pList->pNext = pNext;
    return pList;
}

bool isComplete(const TrelEdge* pEdge) {
    if (pEdge->bLexical || pEdge->pRule == nullptr) return true;
    return pEdge->iNextConstituent > pEdge->pRule->iConstituentCount;
}

// The iNextConstituent-th constituent of the edge's rule (need_nonterm).
TrelNonterminal* needNonterminal(const TrelEdge* pEdge) {
    if (pEdge->pRule == nullptr || pEdge->iNextConstituent < 1) return nullptr;
    TrelNonterminal* pNonterm = pEdge->pRule->pConstituents;
    for (int i = 1; pNonterm != nullptr && i < pEdge->iNextConstituent; ++i) pNonterm = pNonterm->pNext;
    return pNonterm;
}

// Category of the rule's i-th constituent (1-based).  Constituents past the
// category table have their symbol cut at the first '_' (kept as a text of
// the current generation).
const char* constituentCategory(const TrelRule* pRule, int iIndex, const TrelNonterminal* pNonterm) {
    if (iIndex >= 1 && iIndex < TREL_MAX_CATEGORIES && pRule->apszCategories[iIndex] != nullptr)
        return pRule->apszCategories[iIndex];
    if (pNonterm == nullptr || pNonterm->pszSymbol == nullptr) return "";
    std::string sCategory(pNonterm->pszSymbol);
    std::size_t uiCut = sCategory.find('_');
    if (uiCut != std::string::npos) sCategory.resize(uiCut);
    return copyPooledText(sCategory.c_str());
}

// The category of the constituent the edge needs next, from the rule's
// category table (the constituent list is walked only past its end).
const char* neededCategory(const TrelEdge* pEdge) {
    const TrelRule* pRule = pEdge->pRule;
    const int iNext = pEdge->iNextConstituent;
    if (pRule == nullptr || iNext < 1 || iNext > pRule->iConstituentCount) return nullptr;
    if (iNext < TREL_MAX_CATEGORIES && pRule->apszCategories[iNext] != nullptr) return pRule->apszCategories[iNext];
    TrelNonterminal* pNonterm = needNonterminal(pEdge);
    if (pNonterm == nullptr) return nullptr;
    return constituentCategory(pRule, iNext, pNonterm);
}

// ---- allowed categories (top-down filter) ------------------------------------

// Whether the first uiCount entries of an allowed list let the category start.
bool allowedAmong(const char* pszCategory, const StringList* pList, std::size_t uiCount) {
    for (; pList != nullptr && uiCount > 0; pList = pList->pNext, --uiCount)
        if (sameText(pList->pszString, pszCategory) || isVariable(pList->pszString)) return true;
    return false;
}

void offerEmptyEdges(int iVertex, std::size_t uiIndex, const char* pszCategory);

// The entry pAdded has just been appended to the vertex's allowed list.
// Edges already at the vertex were weighed against the shorter list.
void widenAllowed(int iVertex, const StringList* pAdded) {
    const StringList* pList = chart_m.aVertices[iVertex].pAllowedNonterms;
    std::size_t uiIndex = 0;
    for (; pList != pAdded; pList = pList->pNext, ++uiIndex)
        if (isVariable(pList->pszString)) return;  // everything was allowed already
    offerEmptyEdges(iVertex, uiIndex, pAdded->pszString);
}

// Appends the category when absent; returns the new entry, else null.
StringList* appendAllowed(StringList*& pList, const char* pszCategory) {
    StringList** ppTail = &pList;
    for (; *ppTail != nullptr; ppTail = &(*ppTail)->pNext)
        if (sameText((*ppTail)->pszString, pszCategory)) return nullptr;
    *ppTail = newNonterminalListNode(internSymbol(pszCategory));
    return *ppTail;
}

void addAllowed(int iVertex, const char* pszCategory) {
    if (pszCategory == nullptr) return;
    std::vector<const char*>& apGiven = chart_m.aapAllowedGiven[iVertex];
    if (std::find(apGiven.begin(), apGiven.end(), pszCategory) != apGiven.end()) return;
    apGiven.push_back(pszCategory);
    Vertex& vertex = chart_m.aVertices[iVertex];
    if (vertex.pAllowedNonterms != nullptr && isVariable(vertex.pAllowedNonterms->pszString)) return;
    // Only widening offers edges to the vertex; without any there, none comes.
    const bool bOffer = chart_m.pSettings->bTopDownFilter &&
                        (chart_m.apEmptyEdges[iVertex] != nullptr || chart_m.apHeldEdges[iVertex] != nullptr);
    StringList* pAdded = appendAllowed(vertex.pAllowedNonterms, pszCategory);
    if (bOffer && pAdded != nullptr) widenAllowed(iVertex, pAdded);
    for (StringList* pFirst = firstsOf(pszCategory); pFirst != nullptr; pFirst = pFirst->pNext) {
        pAdded = appendAllowed(vertex.pAllowedNonterms, pFirst->pszString);
        if (bOffer && pAdded != nullptr) widenAllowed(iVertex, pAdded);
    }
}

bool isAllowed(const char* pszCategory, int iVertex) {
    if (!chart_m.pSettings->bTopDownFilter || isVariable(pszCategory)) return true;
    const StringList* pList = chart_m.aVertices[iVertex].pAllowedNonterms;
    for (; pList != nullptr; pList = pList->pNext)
        if (sameText(pList->pszString, pszCategory) || isVariable(pList->pszString)) return true;
    if (debugLevel() > 1) std::printf("\t%s filtered from vertex %d\n", pszCategory, iVertex);
    return false;
}

// ---- cycle check and runaway guard ---------------------------------------------

// Whether some non-lexical descendant of pNode spans the same vertices as
// pEdge, comes from the same rule and has an equal structure.  Only daughters
// over the same span can hold such a descendant, so the walk stays there.
bool repeatsDescendant(const TrelEdge* pEdge, const TrelEdge* pNode) {
    for (TrelEdgeList* pList = pNode->pDaughters; pList != nullptr; pList = pList->pNext) {
        const TrelEdge* pDaughter = pList->pEdge;
        if (pDaughter->bLexical) continue;
        if (pDaughter->iStart != pEdge->iStart || pDaughter->iEnd != pEdge->iEnd) continue;
        if (pDaughter->pRule == pEdge->pRule && featuresEqual(pDaughter->pFeature, pEdge->pFeature))
            return true;
        if (repeatsDescendant(pEdge, pDaughter)) return true;
    }
    return false;
}

void printRuleCategories(const TrelEdge* pEdge) {
    const TrelRule* pRule = pEdge->pRule;
    if (pRule == nullptr) return;
    int iFound = pEdge->iNextConstituent - 1;
    std::printf("%s ", pRule->apszCategories[0] != nullptr ? pRule->apszCategories[0] : "");
    std::printf("-> ");
    const TrelNonterminal* pNonterm = pRule->pConstituents;
    for (int i = 1; i <= pRule->iConstituentCount; ++i) {
        if (i - 1 == iFound) std::printf(". ");
        std::printf("%s ", constituentCategory(pRule, i, pNonterm));
        if (pNonterm != nullptr) pNonterm = pNonterm->pNext;
    }
    if (iFound >= pRule->iConstituentCount) std::printf(". ");
}

int sameSpanDepth(const TrelEdge* pEdge) {
    int iDepth = 0;
    for (TrelEdgeList* pList = pEdge->pDaughters; pList != nullptr; pList = pList->pNext) {
        const TrelEdge* pDaughter = pList->pEdge;
        if (pDaughter->iStart == pEdge->iStart && pDaughter->iEnd == pEdge->iEnd)
            iDepth = std::max(iDepth, pDaughter->iSpanDepth + 1);
    }
    return iDepth;
}

void abandonChart() {
    if (chart_m.bAborted) return;
    chart_m.bAborted = true;
    chart_m.sStatistics.bAborted = true;
    const TrelSettings* pSettings = chart_m.pSettings;
    showMessage(kRunawayRuleChain529, pSettings->bQuiet, pSettings->bShowWarnings, pSettings->pLogFile,
                nullptr, 0, iMaxSameSpanDepth_g, static_cast<unsigned>(chart_m.iVertexCount),
                chart_m.uiWordCount);
}

// Stops the chart with one of the bound messages (the bound, then the word
// number and the word count).
template <class Bound>
void abandonChartWith(const MessageEntry& entry, Bound bound) {
    if (chart_m.bAborted) return;
    chart_m.bAborted = true;
    chart_m.sStatistics.bAborted = true;
    const TrelSettings* pSettings = chart_m.pSettings;
    showMessage(entry, pSettings->bQuiet, pSettings->bShowWarnings, pSettings->pLogFile, nullptr, 0, bound,
                static_cast<unsigned>(chart_m.iVertexCount), chart_m.uiWordCount);
}

// A walk stopped at the nesting bound: what it answered cannot be trusted.
void abandonDeepChart() { abandonChartWith(kFeatureTooDeep546, iMaxFeatureDepth_g); }

long featureNodesInUse() {
    return getTrelPoolCount(TREL_POOL_FEATURE) - getTrelPoolFreeCount(TREL_POOL_FEATURE) +
           getTrelPoolCount(TREL_POOL_COMPLEX_FEATURE) - getTrelPoolFreeCount(TREL_POOL_COMPLEX_FEATURE);
}

// The corpus run's sentence limits (chart.h); the clock is read at every
// 64th check only, which keeps the test off the profile.
int sentenceLimitReached() {
    static unsigned uiChecks = 0;
    const SentenceLimits& limits = sentenceLimits_g;
    if (limits.ulMaxEdges != 0 &&
        chart_m.sStatistics.ulPassiveEdges + chart_m.sStatistics.ulActiveEdges >= limits.ulMaxEdges)
        return TREL_LIMIT_EDGES;
    if (limits.llDeadline != 0 && (++uiChecks & 63) == 0 && monotonicMicroseconds() >= limits.llDeadline)
        return TREL_LIMIT_SECONDS;
    return TREL_LIMIT_NONE;
}

// The sentence's bounds (chart.h), checked where an edge is entered; false
// once the chart is abandoned.
bool chartWithinBounds() {
    if (chart_m.bAborted) return false;
    if (featureDepthExceeded()) {
        abandonDeepChart();
    } else if (chart_m.iNesting > iMaxChartNesting_g) {
        abandonChartWith(kChartNestedTooDeep520, iMaxChartNesting_g);
    } else if (chart_m.sStatistics.ulPassiveEdges + chart_m.sStatistics.ulActiveEdges >= ulMaxChartEdges_g) {
        abandonChartWith(kTooManyEdges528, ulMaxChartEdges_g);
    } else if (featureNodesInUse() - chart_m.lNodesAtStart > lMaxChartFeatureNodes_g) {
        abandonChartWith(kTooManyFeatureNodes549, lMaxChartFeatureNodes_g);
    } else if ((sentenceLimits_g.ulMaxEdges | static_cast<unsigned long>(sentenceLimits_g.llDeadline)) != 0) {
        if (int eLimit = sentenceLimitReached(); eLimit != TREL_LIMIT_NONE) {
            chart_m.bAborted = true;
            chart_m.sStatistics.bAborted = true;
            chart_m.sStatistics.eLimitReached = eLimit;
        }
    }
    return !chart_m.bAborted;
}

// One extension running, for the time of extendEdge.
struct ExtensionLevel {
    ExtensionLevel() { ++chart_m.iNesting; }
    ~ExtensionLevel() { --chart_m.iNesting; }
    ExtensionLevel(const ExtensionLevel&) = delete;
    ExtensionLevel& operator=(const ExtensionLevel&) = delete;
};

// getCategoryAtom with the grammar's category label looked up once per parse.
const char* categoryAtom(TrelFeature* pFeature) {
    TrelFeature* pValue = getLabelValue(pFeature, chart_m.pszCategoryLabel);
    if (pValue != nullptr && (pValue->eType == TREL_ATOM || pValue->eType == TREL_DEFAULT_ATOM)) return pValue->u.pszAtom;
    return nullptr;
}

// The interned form of a rule's label text (the grammar reader interns them,
// a rule built elsewhere need not), remembered for the parse: the texts of
// the rules and the symbol table both outlive it.
const char* internedLabel(const char* pszText) {
    if (pszText == nullptr) return nullptr;
    const std::uint64_t u = reinterpret_cast<std::uintptr_t>(pszText) * 0x9E3779B97F4A7C15ull;
    InternedLabel& slot = chart_m.aInterned[(u >> 40) % ChartState::uiInternedSlots];
    if (slot.pszText != pszText) {
        slot.pszText = pszText;
        slot.pszInterned = internSymbol(pszText);
    }
    return slot.pszInterned;
}

// The value under an interned label, made when missing.  The lookup by
// identity spares the symbol table the common case of a label that is there.
TrelFeature* labelValue(TrelFeature* pFeature, const char* pszLabel) {
    TrelFeature* pValue = getLabelValue(pFeature, pszLabel);
    return pValue != nullptr ? pValue : addLabelStep(pFeature, internedLabel(pszLabel));
}

// ---- failure structures ------------------------------------------------------

struct Clash {
    std::vector<const char*> aPath;  // labels from the compared tops to the clash
    TrelFeature* pFirst = nullptr;
    TrelFeature* pSecond = nullptr;
};

// First clash between two structures (findClash); false when they agree.
bool findClash(TrelFeature* pA, TrelFeature* pB, Clash& clash) {
    pA = derefFeature(pA);
    pB = derefFeature(pB);
    if (pA == pB) return false;
    if (pA == nullptr || pB == nullptr) return false;
    if (pA->eType == TREL_FAILURE || pB->eType == TREL_FAILURE) {
        clash.pFirst = pA;
        clash.pSecond = pB;
        return true;
    }
    if (pA->eType == TREL_EMPTY || pB->eType == TREL_EMPTY || pA->eType == TREL_DEFAULT_ATOM ||
        pB->eType == TREL_DEFAULT_ATOM)
        return false;
    if (pA->eType == TREL_COMPLEX && pB->eType == TREL_COMPLEX) {
        FeatureDepthStep step;
        if (step.tooDeep()) return false;
        for (TrelComplexFeature* pEntry = pA->u.pComplex; pEntry != nullptr; pEntry = pEntry->pNext) {
            TrelFeature* pOther = getLabelValue(pB, pEntry->pszLabel);
            if (pOther == nullptr) continue;
            clash.aPath.push_back(pEntry->pszLabel);
            if (findClash(pEntry->pValue, pOther, clash)) return true;
            clash.aPath.pop_back();
        }
        return false;
    }
    if (pA->eType == TREL_ATOM && pB->eType == TREL_ATOM && pA->u.pszAtom == pB->u.pszAtom) return false;
    clash.pFirst = pA;
    clash.pSecond = pB;
    return true;
}

void appendClashValue(std::string& sText, TrelFeature* pValue) {
    if (pValue != nullptr && pValue->eType == TREL_DEFAULT_ATOM) sText += '!';
    if (pValue == nullptr) {
        sText += "????";
        return;
    }
    switch (pValue->eType) {
        case TREL_ATOM:
        case TREL_DEFAULT_ATOM: sText += pValue->u.pszAtom != nullptr ? pValue->u.pszAtom : ""; break;
        case TREL_COMPLEX: sText += "[...]"; break;
        case TREL_FORWARD: sText += "*-->"; break;
        case TREL_EMPTY: sText += "[]"; break;
        case TREL_FAILURE: sText += "FAIL"; break;
        default: sText += "????"; break;
    }
}

// With unification off and failure display on: a copy of the active edge's
// structure in which the first clash between slot and top becomes a failure
// node naming the two values.
TrelFeature* buildFailureStructure(const TrelEdge* pActive, const TrelNonterminal* pNonterm,
                                   TrelFeature* pSlot, TrelFeature* pTop) {
    TrelFeature* pFeature = copyFeature(pActive->pFeature);
    unifyFeatures(labelValue(pFeature, pActive->pRule->pszLeftSymbol), labelValue(pFeature, chart_m.pszZeroLabel),
                  false);
    Clash clash;
    if (!findClash(pSlot, pTop, clash)) return pFeature;
    std::string sText;
    appendClashValue(sText, clash.pFirst);
    sText += " / ";
    appendClashValue(sText, clash.pSecond);
    TrelFeature* pNode = addPathStep(pFeature, pNonterm->pszSymbol);
    for (const char* pszLabel : clash.aPath) pNode = addPathStep(pNode, pszLabel);
    pNode = derefFeature(pNode);
    if (pNode != nullptr) {
        pNode->eType = TREL_FAILURE;
        pNode->u.pszFailure = copyPooledText(sText.c_str());
    }
    return pFeature;
}

// ---- the chart walk ----------------------------------------------------------

bool addPassiveEdge(TrelEdge* pEdge);
void addActiveEdge(TrelEdge* pEdge);

// Follows the most recent daughter down to an edge without daughters.
const TrelEdge* firstAncestor(const TrelEdge* pEdge) {
    while (pEdge->pDaughters != nullptr) pEdge = pEdge->pDaughters->pEdge;
    return pEdge;
}

bool isEmptyEdgeAt(const TrelEdge* pEdge, int iVertex) {
    return !pEdge->bLexical && pEdge->iStart == iVertex && pEdge->iEnd == iVertex;
}

// The value a complete edge offers its mother: a lexical edge its whole
// structure, a rule edge its structure under "0".  The label is added when
// missing, except to a structure that belongs to the grammar (an empty edge
// carries its rule's own structure), which must never receive sentence nodes.
TrelFeature* offeredFeature(TrelEdge* pEdge) {
    if (pEdge->bLexical) return pEdge->pFeature;
    TrelFeature* pTop = getLabelValue(pEdge->pFeature, chart_m.pszZeroLabel);
    if (pTop != nullptr) return pTop;
    if (pEdge->pFeature == nullptr) return nullptr;
    if (pEdge->pRule != nullptr && pEdge->pFeature == pEdge->pRule->pFeature) return newEmptyFeature();
    return addLabelStep(pEdge->pFeature, chart_m.pszZeroLabel);
}

// The constituent an edge found last (the one its newest daughter fills).
TrelNonterminal* lastFoundNonterminal(const TrelEdge* pEdge) {
    TrelNonterminal* pNonterm = pEdge->pRule != nullptr ? pEdge->pRule->pConstituents : nullptr;
    for (int i = 2; pNonterm != nullptr && i < pEdge->iNextConstituent; ++i) pNonterm = pNonterm->pNext;
    return pNonterm;
}

// Makes the structure of an incomplete edge whose making was put off (see
// extendEdge): the same steps the extension would have taken, on the same
// structures, which nothing has changed since.  Runs in the sentence's
// generation, outside any scratch generation.
TrelFeature* makeDeferredFeature(TrelEdge* pEdge) {
    if (pEdge->pFeature != nullptr || pEdge->pDeferredFrom == nullptr) return pEdge->pFeature;
    TrelFeature* pBase = pEdge->pDeferredFrom;
    const TrelNonterminal* pNonterm = lastFoundNonterminal(pEdge);
    TrelFeature* pTop = offeredFeature(pEdge->pDaughters->pEdge);
    TrelFeature* pFeature = nullptr;
    if (TrelFeature* pSlot = getLabelValue(pBase, pNonterm->pszSymbol)) {
        TentativeUnification tentative;
        tentative.unify(pSlot, pTop);
        pFeature = copyFeatureSharingAtoms(pBase);
    } else {
        pFeature = copyFeatureSharingAtoms(pBase);
        unifyFeatures(labelValue(pFeature, pNonterm->pszSymbol), copyFeatureSharingAtoms(pTop), false);
    }
    unifyFeatures(labelValue(pFeature, pEdge->pRule->pszLeftSymbol), labelValue(pFeature, chart_m.pszZeroLabel),
                  false);
    pEdge->pFeature = pFeature;
    pEdge->pDeferredFrom = nullptr;
    return pFeature;
}

// Extends the incomplete edge or hypothesis pActive with the complete edge
// pPassive (extendEdge).
void extendEdge(TrelEdge* pActive, TrelEdge* pPassive) {
    ExtensionLevel level;
    const TrelSettings& settings = *chart_m.pSettings;
    ++chart_m.sStatistics.ulExtensions;
    makeDeferredFeature(pActive);
    TrelNonterminal* pNonterm = needNonterminal(pActive);
    if (pNonterm == nullptr) {
        showMessage(kNeedNonterminal523, settings.bQuiet, settings.bShowWarnings, settings.pLogFile,
                    nullptr, 0);
        return;
    }
    const int iEnd = pPassive->iEnd;
    TrelRule* pRule = pActive->pRule;
    const bool bWillBeComplete = pActive->iNextConstituent >= pRule->iConstituentCount;

    TrelFeature* pFeature = nullptr;
    bool bGood = true;
    bool bDeferred = false;                     // the new edge's structure is made later
    const char* pszDeferredCategory = nullptr;  // its category atom, read in the merge
    if (pActive->bFailed) {
        bGood = false;
        pFeature = pActive->pFeature;
    } else if (!settings.bUnification && !settings.bFailures) {
        pFeature = pActive->pFeature;
    } else {
        // Computed before the scratch generation opens: a "0" label added
        // here belongs to the daughter and must survive a failed attempt.
        TrelFeature* pTop = offeredFeature(pPassive);
        markTrelGarbage(2);
        TrelFeature* pSlot = getLabelValue(pActive->pFeature, pNonterm->pszSymbol);
        TrelFeature* pUnified = nullptr;
        bool bDone = false;      // the daughter's value is unified into a copy already
        bool bAddSlot = false;   // or is to be put under a new label of the copy
        if (pTop != nullptr && getUnifyMergedHook() == nullptr) {
            // Merge the daughter's value into the slot in place and copy the
            // whole structure while the merge stands: the copy is the one
            // the plain way ends with, made once.  Without a slot nothing
            // merges: the daughter's value goes under a new label of the copy.
            TentativeUnification tentative;
            TrelFeature* pMerged = pSlot != nullptr ? tentative.unify(pSlot, pTop) : pTop;
            if (pMerged == nullptr) {
                bDone = true;
            } else if (!tentative.irregular()) {
                // Most incomplete edges are never extended, and nothing but
                // an extension reads their structure: when the left side's
                // unification can be tried in the same merge, the edge is
                // entered with its structure still to be made.
                if (!bWillBeComplete && settings.bUnification && debugLevel() == 0) {
                    // A label the copy lacks is added there as an empty value,
                    // which takes the other side's value (or, both missing,
                    // stays empty).
                    TrelFeature* pLeft = getLabelValue(pActive->pFeature, pRule->pszLeftSymbol);
                    if (pLeft == nullptr) pLeft = getLabelValue(pActive->pFeature, internedLabel(pRule->pszLeftSymbol));
                    TrelFeature* pZero = getLabelValue(pActive->pFeature, chart_m.pszZeroLabel);
                    TrelFeature* pOne = pLeft != nullptr ? pLeft : pZero;
                    bool bLeftUnified = pOne == nullptr || pOne->eType != TREL_FAILURE;
                    if (pLeft != nullptr && pZero != nullptr) {
                        bLeftUnified = tentative.unify(pLeft, pZero) != nullptr;
                        pOne = getLabelValue(pActive->pFeature, chart_m.pszZeroLabel);
                    }
                    // Otherwise the plain way, once the scope has undone the merges.
                    if (!tentative.irregular()) {
                        bDeferred = true;
                        bGood = bLeftUnified;
                        pszDeferredCategory = categoryAtom(pOne);
                        bDone = true;
                    }
                }
                if (!bDone && !tentative.irregular()) {
                    pFeature = copyFeatureSharingAtoms(pActive->pFeature);
                    pUnified = pSlot != nullptr ? pFeature : copyFeatureSharingAtoms(pTop);
                    bAddSlot = pSlot == nullptr;
                    bDone = true;
                }
            }
        }
        if (!bDone && pTop != nullptr)
            pUnified = pSlot != nullptr ? unifyFeatures(pSlot, pTop, true) : copyFeature(pTop);
        if (bDeferred) {
            // bGood is known; the structure is made when the edge is extended.
        } else if (pUnified != nullptr) {
            if (pFeature == nullptr) {
                pFeature = copyFeature(pActive->pFeature);
                unifyFeatures(labelValue(pFeature, pNonterm->pszSymbol), pUnified, false);
            } else if (bAddSlot) {
                unifyFeatures(labelValue(pFeature, pNonterm->pszSymbol), pUnified, false);
            }
            bGood = unifyFeatures(labelValue(pFeature, pRule->pszLeftSymbol),
                                  labelValue(pFeature, chart_m.pszZeroLabel), false) != nullptr;
            if (bGood && bWillBeComplete) {
                for (const TrelPriorityUnion* pUnion = pRule->pPriorityUnions; pUnion != nullptr;
                     pUnion = pUnion->pNext) {
                    applyTrelPriorityUnion(pFeature, pUnion, chart_m.pSettings);
                    if (featureHasCycle(pFeature)) {
                        bGood = false;
                        break;
                    }
                }
                for (const TrelConstraint* pConstraint = pRule->pLogicalConstraints;
                     bGood && pConstraint != nullptr; pConstraint = pConstraint->pNext)
                    if (!applyTrelConstraint(pFeature, pConstraint, chart_m.pSettings)) bGood = false;
            }
        } else {
            bGood = false;
            pFeature = nullptr;
            if (!settings.bUnification && settings.bFailures && pTop != nullptr)
                pFeature = buildFailureStructure(pActive, pNonterm, pSlot, pTop);
        }
        if (!bGood && settings.bUnification) {
            collectTrelGarbage(2);
            return;
        }
        unmarkTrelGarbage(2);
    }

    // An empty edge is not combined with itself.
    if (isEmptyEdgeAt(pActive, iEnd) && isEmptyEdgeAt(pPassive, iEnd) &&
        firstAncestor(pActive) == firstAncestor(pPassive))
        return;

    TrelEdge* pEdge = newEdge();
    pEdge->iStart = pActive->iStart;
    pEdge->iEnd = iEnd;
    const char* pszCategory = bDeferred ? pszDeferredCategory
                                        : categoryAtom(getLabelValue(pFeature, chart_m.pszZeroLabel));
    pEdge->pszCategory = pszCategory != nullptr ? pszCategory : pActive->pszCategory;
    pEdge->pFeature = pFeature;
    if (bDeferred) pEdge->pDeferredFrom = pActive->pFeature;
    pEdge->pRule = pRule;
    pEdge->iNextConstituent = pActive->iNextConstituent + 1;
    pEdge->pDaughters = newEdgeList(pPassive, pActive->pDaughters);
    pEdge->bFailed = !bGood;
    if (pEdge->bFailed) ++chart_m.ulFailedEdges;
    if (isComplete(pEdge))
        addPassiveEdge(pEdge);
    else
        addActiveEdge(pEdge);
}

inline void hypothesizeRule(TrelRule* pRule, TrelEdge* pPassive, const char* pszFor) {
    TrelEdge hypothesis;
    hypothesis.iStart = pPassive->iStart;
    hypothesis.iEnd = pPassive->iStart;
    hypothesis.pszCategory = pRule->apszCategories[0];
    hypothesis.pFeature = pRule->pFeature;
    hypothesis.pRule = pRule;
    hypothesis.iNextConstituent = 1;
    if (debugLevel() > 1) {
        std::printf("Hypothesizing (for %s) ", pszFor);
        printEdge(&hypothesis, chart_m.pSettings);
    }
    extendEdge(&hypothesis, pPassive);
}

// Starts the allowed rules of the list on the complete edge.  For an empty
// edge, uiEntering is its place in aEntering, where the walk leaves the rule
// it has reached (the allowed list can still grow meanwhile).
void hypothesize(TrelRuleList* pRules, TrelEdge* pPassive, const char* pszFor, std::size_t uiEntering) {
    const int iStart = pPassive->iStart;
    for (; pRules != nullptr && !chart_m.bAborted; pRules = pRules->pNext) {
        if (uiEntering != SIZE_MAX) chart_m.aEntering[uiEntering].pReached = pRules;
        TrelRule* pRule = pRules->pRule;
        if (!isAllowed(pRule->apszCategories[0], iStart)) continue;
        hypothesizeRule(pRule, pPassive, pszFor);
    }
}

// The rules of the list up to pLast (all when pLast is null) that entry
// uiIndex of the vertex's allowed list has just let start there: the edge
// passed them by while they were refused.
void hypothesizeNewlyAllowed(TrelRuleList* pRules, const TrelRuleList* pLast, TrelEdge* pEmpty, const char* pszFor,
                             std::size_t uiIndex, const char* pszAdded) {
    const int iVertex = pEmpty->iStart;
    const bool bAll = isVariable(pszAdded);
    for (; pRules != nullptr && !chart_m.bAborted; pRules = pRules->pNext) {
        const char* pszLeft = pRules->pRule->apszCategories[0];
        if (!isVariable(pszLeft) &&
            (bAll ? !allowedAmong(pszLeft, chart_m.aVertices[iVertex].pAllowedNonterms, uiIndex)
                  : sameText(pszLeft, pszAdded)))
            hypothesizeRule(pRules->pRule, pEmpty, pszFor);
        if (pRules == pLast) break;
    }
}

// Entry uiIndex (pszAdded) has just been appended to the vertex's allowed
// list and lets new categories start there.  The empty edges already at the
// vertex were entered against the shorter list: each starts the rules it
// passed by and that may start now (an edge still walking its rules reaches
// the rest itself), and the held-back empty edges whose category is allowed
// now are entered.  So the filter never keeps out what a parse needs.
void offerEmptyEdges(int iVertex, std::size_t uiIndex, const char* pszAdded) {
    for (TrelEdgeList* pList = chart_m.apEmptyEdges[iVertex]; pList != nullptr && !chart_m.bAborted;
         pList = pList->pNext) {
        TrelEdge* pEmpty = pList->pEdge;
        // An edge that has finished walking its rules counts as past both lists.
        EnteringEdge entering{pEmpty, 2, nullptr};
        for (auto it = chart_m.aEntering.rbegin(); it != chart_m.aEntering.rend(); ++it)
            if (it->pEdge == pEmpty) {
                entering = *it;
                break;
            }
        const char* pszCategory = pEmpty->pszCategory;
        if (!isVariable(pszCategory) && (entering.iPhase > 0 || entering.pReached != nullptr))
            hypothesizeNewlyAllowed(rulesWithLeftCorner(pszCategory), entering.iPhase == 0 ? entering.pReached : nullptr,
                                    pEmpty, pszCategory, uiIndex, pszAdded);
        if (entering.iPhase == 2 || (entering.iPhase == 1 && entering.pReached != nullptr))
            hypothesizeNewlyAllowed(rulesWithLeftCorner(szVariableCategory_m),
                                    entering.iPhase == 1 ? entering.pReached : nullptr, pEmpty, szVariableCategory_m,
                                    uiIndex, pszAdded);
    }
    TrelEdgeList* pHeld = chart_m.apHeldEdges[iVertex];
    chart_m.apHeldEdges[iVertex] = nullptr;
    while (pHeld != nullptr && !chart_m.bAborted) {
        TrelEdgeList* pNode = pHeld;
        pHeld = pHeld->pNext;
        if (allowedAmong(pNode->pEdge->pszCategory, chart_m.aVertices[iVertex].pAllowedNonterms, SIZE_MAX)) {
            --chart_m.sStatistics.ulFilteredEdges;
            addPassiveEdge(pNode->pEdge);
        } else {
            pNode->pNext = chart_m.apHeldEdges[iVertex];
            chart_m.apHeldEdges[iVertex] = pNode;
        }
    }
}

bool addPassiveEdge(TrelEdge* pEdge) {
    if (!chartWithinBounds()) return false;
    pollInterrupt();
    const int iStart = pEdge->iStart;
    const int iEnd = pEdge->iEnd;
    const bool bRefused = !isAllowed(pEdge->pszCategory, iStart);
    bool bDrop = bRefused;
    if (!bDrop && chart_m.pSettings->bCheckCycles && !pEdge->bLexical && repeatsDescendant(pEdge, pEdge)) {
        bDrop = true;
        if (debugLevel() > 1) {
            std::printf("Warning: cycle was ignored for edge: %d ", iStart);
            printRuleCategories(pEdge);
            std::printf("%d\n", iEnd);
        }
    }
    if (bDrop) {
        ++chart_m.sStatistics.ulFilteredEdges;
        if (debugLevel() > 1) {
            std::printf("\tEdge filtered out from vertex %d: ", iStart);
            printEdge(pEdge, chart_m.pSettings);
        }
        // An empty edge built by a rule can have another category than the
        // one its rule was allowed for (a rule for X); refused now, it may be
        // allowed later while the vertex's incomplete edges are still being
        // made, and is held back till then.  Empty rules are simply tried
        // again (addEmptyEdges).
        if (bRefused && iStart == iEnd && !pEdge->bLexical && pEdge->pRule != nullptr &&
            pEdge->pRule->iConstituentCount > 0)
            chart_m.apHeldEdges[iStart] = newEdgeList(pEdge, chart_m.apHeldEdges[iStart]);
        return false;
    }
    if (!pEdge->bLexical) {
        pEdge->iSpanDepth = sameSpanDepth(pEdge);
        if (pEdge->iSpanDepth > iMaxSameSpanDepth_g) {
            abandonChart();
            return false;
        }
    }
    if (debugLevel() != 0) printEdge(pEdge, chart_m.pSettings);
    Vertex& endVertex = chart_m.aVertices[iEnd];
    endVertex.pIncomingPassiveEdges = newEdgeList(pEdge, endVertex.pIncomingPassiveEdges);
    if (iStart == iEnd) chart_m.apEmptyEdges[iEnd] = newEdgeList(pEdge, chart_m.apEmptyEdges[iEnd]);
    ++chart_m.sStatistics.ulPassiveEdges;
    // The incomplete edges this edge extends are those at its start vertex
    // now.  An empty edge is already among the vertex's empty edges, so every
    // incomplete edge that ends there from here on (also one that the
    // hypotheses below give rise to) takes it in addActiveEdge; meeting it
    // here as well would build each of those extensions twice.
    TrelEdgeList* const pWaiting = chart_m.aVertices[iStart].pIncomingActiveEdges;

    // Only an empty edge's start vertex can still allow more while its rules
    // are started (see offerEmptyEdges).
    std::size_t uiEntering = SIZE_MAX;
    if (iStart == iEnd) {
        uiEntering = chart_m.aEntering.size();
        chart_m.aEntering.push_back(EnteringEdge{pEdge, 0, nullptr});
    }
    if (!isVariable(pEdge->pszCategory))
        hypothesize(rulesWithLeftCorner(pEdge->pszCategory), pEdge, pEdge->pszCategory, uiEntering);
    if (!chart_m.bAborted) {
        if (uiEntering != SIZE_MAX) chart_m.aEntering[uiEntering] = EnteringEdge{pEdge, 1, nullptr};
        hypothesize(rulesWithLeftCorner(szVariableCategory_m), pEdge, szVariableCategory_m, uiEntering);
    }
    if (uiEntering != SIZE_MAX) chart_m.aEntering.pop_back();
    if (chart_m.bAborted) return true;

    for (TrelEdgeList* pList = pWaiting; pList != nullptr && !chart_m.bAborted; pList = pList->pNext) {
        TrelEdge* pActive = pList->pEdge;
        const char* pszNeeded = neededCategory(pActive);
        if (pszNeeded == nullptr) continue;
        if (!isVariable(pszNeeded) && !sameText(pszNeeded, pEdge->pszCategory)) continue;
        if (debugLevel() > 1) {
            std::printf("Extending edge (for %s) ", pszNeeded);
            printEdge(pActive, chart_m.pSettings);
        }
        extendEdge(pActive, pEdge);
    }
    return true;
}

void addActiveEdge(TrelEdge* pEdge) {
    if (!chartWithinBounds()) return;
    pollInterrupt();
    if (debugLevel() != 0) printEdge(pEdge, chart_m.pSettings);
    const int iEnd = pEdge->iEnd;
    Vertex& endVertex = chart_m.aVertices[iEnd];
    endVertex.pIncomingActiveEdges = newEdgeList(pEdge, endVertex.pIncomingActiveEdges);
    ++chart_m.sStatistics.ulActiveEdges;
    // The empty edges already entered at this vertex never see this edge
    // (they extended the incomplete edges that existed when they came), so
    // it takes them below; otherwise which empty constituents are found would
    // depend on the order of the empty rules.  Each pair meets once: an empty
    // edge entered later, also one that the wider allowed list gives rise
    // to, extends this edge itself.
    TrelEdgeList* const pEmptyBefore = chart_m.apEmptyEdges[iEnd];
    const char* pszNeeded = neededCategory(pEdge);
    addAllowed(iEnd, pszNeeded);
    if (pszNeeded == nullptr) return;
    for (TrelEdgeList* pList = pEmptyBefore; pList != nullptr && !chart_m.bAborted;
         pList = pList->pNext) {
        TrelEdge* pEmpty = pList->pEdge;
        if (!isVariable(pszNeeded) && !sameText(pszNeeded, pEmpty->pszCategory)) continue;
        if (debugLevel() > 1) {
            std::printf("Extending edge (for %s) ", pszNeeded);
            printEdge(pEdge, chart_m.pSettings);
        }
        extendEdge(pEdge, pEmpty);
    }
}

// One complete edge per empty rule at the vertex, in passes until a pass adds
// nothing (a rule refused by the filter is retried once other empty edges
// have widened the allowed list).
void addEmptyEdges(int iVertex, const char* pszWord) {
    if (debugLevel() > 1) {
        std::printf("ADDING EMPTY EDGES AFTER %s\n", pszWord);
        printVertex(iVertex, &chart_m.aVertices[iVertex], chart_m.pSettings);
    }
    std::fill(chart_m.abEmptyRuleUsed.begin(), chart_m.abEmptyRuleUsed.end(), 0);
    bool bAdded = true;
    while (bAdded && !chart_m.bAborted) {
        bAdded = false;
        std::size_t uiIndex = 0;
        for (TrelRuleList* pRules = chart_m.pEmptyRules; pRules != nullptr && !chart_m.bAborted;
             pRules = pRules->pNext, ++uiIndex) {
            if (chart_m.abEmptyRuleUsed[uiIndex]) continue;
            TrelRule* pRule = pRules->pRule;
            TrelEdge* pEdge = newEdge();
            pEdge->iStart = iVertex;
            pEdge->iEnd = iVertex;
            pEdge->pszCategory = pRule->apszCategories[0];
            pEdge->pFeature = pRule->pFeature;
            pEdge->pRule = pRule;
            pEdge->iNextConstituent = 1;
            if (addPassiveEdge(pEdge)) {
                chart_m.abEmptyRuleUsed[uiIndex] = 1;
                bAdded = true;
            }
        }
    }
    if (debugLevel() > 1) {
        std::printf("EMPTY EDGES ADDED AFTER %s\n", pszWord);
        printVertex(iVertex, &chart_m.aVertices[iVertex], chart_m.pSettings);
    }
}

void addWord(int iVertex, const TrelWord* pWord) {
    chart_m.iVertexCount = iVertex;
    Vertex& vertex = chart_m.aVertices[iVertex];
    vertex = Vertex{};
    chart_m.aapAllowedGiven[iVertex].clear();
    vertex.pszTerminal = pWord->pszText;
    for (TrelWordCategory* pReading = pWord->pCategories; pReading != nullptr && !chart_m.bAborted;
         pReading = pReading->pNext) {
        TrelEdge* pEdge = newEdge();
        pEdge->iStart = iVertex - 1;
        pEdge->iEnd = iVertex;
        pEdge->pszCategory = pReading->pszCategory;
        pEdge->pFeature = copyFeature(pReading->pFeature);
        pEdge->bLexical = true;
        pEdge->pszTerminal = pWord->pszText;
        pEdge->pWordCategory = pReading;
        addPassiveEdge(pEdge);
    }
    if (!chart_m.bAborted) addEmptyEdges(iVertex, pWord->pszText != nullptr ? pWord->pszText : "");
}

// ---- results -------------------------------------------------------------------

bool treeHasFailedEdge(const TrelEdge* pEdge) {
    if (pEdge->bFailed) return true;
    if (pEdge->bLexical) return false;
    for (TrelEdgeList* pList = pEdge->pDaughters; pList != nullptr; pList = pList->pNext)
        if (treeHasFailedEdge(pList->pEdge)) return true;
    return false;
}

// Edges whose subtree clearParseCounts has cleared in the running
// finishParses: edges are shared between parses, and each is cleared once.
WalkTable clearedSubtrees_m;

void clearParseCounts(TrelEdge* pEdge) {
    if (clearedSubtrees_m.contains(pEdge)) return;
    clearedSubtrees_m.insert(pEdge, pEdge);
    pEdge->iParsesContaining = 0;
    if (pEdge->bLexical) return;
    for (TrelEdgeList* pList = pEdge->pDaughters; pList != nullptr; pList = pList->pNext)
        clearParseCounts(pList->pEdge);
}

// Counts the parse once for every edge of its tree.  An empty edge can stand
// at two places of one tree (two empty constituents at the same vertex, one
// of them inside a daughter), so the first walk marks each edge it counts
// (the count made negative) and passes over marked ones; the second takes
// the marks off.
void markParseEdges(TrelEdge* pEdge) {
    if (pEdge->iParsesContaining < 0) return;
    pEdge->iParsesContaining = -(pEdge->iParsesContaining + 1);
    if (pEdge->bLexical) return;
    for (TrelEdgeList* pList = pEdge->pDaughters; pList != nullptr; pList = pList->pNext)
        markParseEdges(pList->pEdge);
}

void unmarkParseEdges(TrelEdge* pEdge) {
    if (pEdge->iParsesContaining >= 0) return;
    pEdge->iParsesContaining = -pEdge->iParsesContaining;
    if (pEdge->bLexical) return;
    for (TrelEdgeList* pList = pEdge->pDaughters; pList != nullptr; pList = pList->pNext)
        unmarkParseEdges(pList->pEdge);
}

void countParse(TrelEdge* pRoot) {
    markParseEdges(pRoot);
    unmarkParseEdges(pRoot);
}

// The failed-edge test, numbering and counting shared by parseSentence and
// buildParseBush.
TrelEdgeList* finishParses(TrelEdgeList* pParses) {
    TrelSettings* pSettings = chart_m.pSettings;
    bool bRejected = pParses == nullptr;
    if (!bRejected && pSettings->bUnification && !pSettings->bFailures && chart_m.ulFailedEdges != 0)
        for (TrelEdgeList* pList = pParses; pList != nullptr; pList = pList->pNext)
            if (treeHasFailedEdge(pList->pEdge)) bRejected = true;
    // Edges are not measured one by one as they are made; a parse's
    // structure is, before it is numbered, shown or copied out.
    for (TrelEdgeList* pList = pParses; !bRejected && pList != nullptr; pList = pList->pNext)
        if (featureTooDeep(pList->pEdge->pFeature)) {
            abandonDeepChart();
            bRejected = true;
        }
    if (bRejected) {
        pSettings->iParseCount = 0;
        return nullptr;
    }
    int iCount = 0;
    clearedSubtrees_m.clear();
    for (TrelEdgeList* pList = pParses; pList != nullptr; pList = pList->pNext) {
        clearParseCounts(pList->pEdge);
        ++iCount;
    }
    clearedSubtrees_m.clear();
    numberParseNodes(pParses, (pSettings->uFeatureDisplay & TREL_FEAT_DISPLAY_ALL) != 0, pSettings);
    for (TrelEdgeList* pList = pParses; pList != nullptr; pList = pList->pNext) countParse(pList->pEdge);
    pSettings->iParseCount = iCount;
    return pParses;
}

}  // namespace

// ---- public ------------------------------------------------------------------------

TrelEdgeList* parseSentence(TrelWord* pWords, TrelSettings* pSettings) {
    if (pSettings == nullptr) return nullptr;
    if (pSettings->pGrammar == nullptr) {
        pSettings->iParseCount = 0;
        return nullptr;
    }
    ChartMemoryGuard memoryGuard;
    chart_m.pSettings = pSettings;
    chart_m.pGrammar = pSettings->pGrammar;
    chart_m.sStatistics = TrelChartStatistics{};
    chart_m.bAborted = false;
    chart_m.iNesting = 0;
    chart_m.ulFailedEdges = 0;
    std::fill(std::begin(chart_m.aInterned), std::end(chart_m.aInterned), InternedLabel{});
    chart_m.lNodesAtStart = featureNodesInUse();
    clearFeatureDepthExceeded();
    chart_m.pszZeroLabel = internSymbol("0");
    chart_m.pszCategoryLabel = getGrammarCategoryFeature(chart_m.pGrammar);
    chart_m.iVertexCount = 0;
    unsigned uiWords = 0;
    for (const TrelWord* pWord = pWords; pWord != nullptr; pWord = pWord->pNext) ++uiWords;
    chart_m.uiWordCount = uiWords;
    loadWorkingTables(chart_m.pGrammar);
    chart_m.aVertices.assign(uiWords + 1, Vertex{});
    chart_m.apEmptyEdges.assign(uiWords + 1, nullptr);
    chart_m.apHeldEdges.assign(uiWords + 1, nullptr);
    // Cleared rather than made anew: the lists keep their storage.
    if (chart_m.aapAllowedGiven.size() < uiWords + 1) chart_m.aapAllowedGiven.resize(uiWords + 1);
    for (std::vector<const char*>& apGiven : chart_m.aapAllowedGiven) apGiven.clear();
    chart_m.aEntering.clear();
    chart_m.pEmptyRules = rulesWithLeftCorner("");
    std::size_t uiEmptyRules = 0;
    for (TrelRuleList* pRules = chart_m.pEmptyRules; pRules != nullptr; pRules = pRules->pNext) ++uiEmptyRules;
    chart_m.abEmptyRuleUsed.assign(uiEmptyRules, 0);

    addAllowed(0, chart_m.pGrammar->pszStartSymbol);
    addEmptyEdges(0, "");
    int iVertex = 0;
    for (const TrelWord* pWord = pWords; pWord != nullptr && !chart_m.bAborted; pWord = pWord->pNext) {
        if (debugLevel() != 0) std::printf("Adding %s to chart\n", pWord->pszText != nullptr ? pWord->pszText : "");
        addWord(++iVertex, pWord);
    }
    if (debugLevel() != 0) std::printf("\nDone building chart\n");
    if (featureDepthExceeded()) abandonDeepChart();
    if (chart_m.bAborted) {
        pSettings->iParseCount = 0;
        return nullptr;
    }

    TrelEdgeList* pParses = nullptr;
    for (TrelEdgeList* pList = chart_m.aVertices[chart_m.iVertexCount].pIncomingPassiveEdges; pList != nullptr;
         pList = pList->pNext) {
        TrelEdge* pEdge = pList->pEdge;
        if (pEdge->iStart == 0 && sameText(pEdge->pszCategory, chart_m.pGrammar->pszStartSymbol))
            pParses = newEdgeList(pEdge, pParses);
    }
    return finishParses(pParses);
}

TrelEdgeList* buildParseBush(TrelSettings* pSettings) {
    if (pSettings == nullptr || chart_m.aVertices.empty()) return nullptr;
    chart_m.pSettings = pSettings;
    const int iLast = chart_m.iVertexCount;
    TrelEdgeList* pChosen = nullptr;
    int iCurrent = 0;
    // Only edges that move on count: an empty edge would keep the walk in place.
    while (iCurrent < iLast) {
        TrelEdge* pFound = nullptr;
        for (int iEnd = iLast; iEnd > iCurrent && pFound == nullptr; --iEnd)
            for (TrelEdgeList* pList = chart_m.aVertices[iEnd].pIncomingPassiveEdges; pList != nullptr;
                 pList = pList->pNext)
                if (pList->pEdge->iStart == iCurrent) {
                    pFound = pList->pEdge;
                    break;
                }
        if (pFound == nullptr) {
            pSettings->iParseCount = 0;
            return nullptr;
        }
        pChosen = newEdgeList(pFound, pChosen);
        iCurrent = pFound->iEnd;
    }
    TrelEdge* pRoot = newEdge();
    pRoot->iStart = 0;
    pRoot->iEnd = iLast;
    pRoot->pszCategory = szBushCategory_m;
    pRoot->pDaughters = pChosen;
    int iDaughters = 0;
    for (TrelEdgeList* pList = pChosen; pList != nullptr; pList = pList->pNext) ++iDaughters;
    pRoot->iNextConstituent = iDaughters + 1;
    return finishParses(newEdgeList(pRoot, nullptr));
}

TrelFeature* getEdgeFeature(TrelEdge* pEdge) { return pEdge != nullptr ? makeDeferredFeature(pEdge) : nullptr; }

int getVertexCount() { return chart_m.iVertexCount; }

Vertex* getVertex(int iVertex) {
    if (iVertex < 0 || static_cast<std::size_t>(iVertex) >= chart_m.aVertices.size()) return nullptr;
    return &chart_m.aVertices[iVertex];
}

const TrelChartStatistics& getChartStatistics() { return chart_m.sStatistics; }

// ---- permanent copies ---------------------------------------------------------------
//
// A deep copy out of the pools into ordinary memory, for results that must
// outlive the sentence's generation (the two-level word grammar keeps its
// parses with each word analysis).  Every record and text of a copy belongs
// to it and is freed by freeParsesPermanent; nothing is shared with the
// chart, the grammar or another copy (each parse tree is copied on its own,
// so an edge shared by two parses becomes two edges).  Feature labels and
// atoms stay interned symbols, which are never freed one by one.


namespace {

template <class T>
T* allocRecord() {
    return static_cast<T*>(allocMemory(sizeof(T)));
}

TrelNonterminal* copyConstituents(const TrelNonterminal* pNonterm) {
    TrelNonterminal* pFirst = nullptr;
    TrelNonterminal** ppTail = &pFirst;
    for (; pNonterm != nullptr; pNonterm = pNonterm->pNext) {
        TrelNonterminal* pCopy = allocRecord<TrelNonterminal>();
        pCopy->pszSymbol = duplicateString(pNonterm->pszSymbol);
        pCopy->pszLeftSymbol = duplicateString(pNonterm->pszLeftSymbol);
        *ppTail = pCopy;
        ppTail = &pCopy->pNext;
    }
    return pFirst;
}

TrelRule* copyRulePermanent(const TrelRule* pRule) {
    if (pRule == nullptr) return nullptr;
    TrelRule* pCopy = allocRecord<TrelRule>();
    pCopy->pszLeftSymbol = duplicateString(pRule->pszLeftSymbol);
    pCopy->pConstituents = copyConstituents(pRule->pConstituents);
    pCopy->pFeature = copyFeaturePermanent(pRule->pFeature);
    pCopy->pszName = duplicateString(pRule->pszName);
    pCopy->iLine = pRule->iLine;
    pCopy->iConstituentCount = pRule->iConstituentCount;
    for (int i = 0; i < TREL_MAX_CATEGORIES; ++i) pCopy->apszCategories[i] = duplicateString(pRule->apszCategories[i]);
    pCopy->pPriorityUnions = nullptr;
    pCopy->pLogicalConstraints = nullptr;
    return pCopy;
}

void freeRulePermanent(TrelRule* pRule) {
    if (pRule == nullptr) return;
    freeMemory(const_cast<char*>(pRule->pszLeftSymbol));
    for (TrelNonterminal* pNonterm = pRule->pConstituents; pNonterm != nullptr;) {
        TrelNonterminal* pNext = pNonterm->pNext;
        freeMemory(const_cast<char*>(pNonterm->pszSymbol));
        freeMemory(const_cast<char*>(pNonterm->pszLeftSymbol));
        freeMemory(pNonterm);
        pNonterm = pNext;
    }
    freeFeaturePermanent(pRule->pFeature);
    freeMemory(const_cast<char*>(pRule->pszName));
    for (int i = 0; i < TREL_MAX_CATEGORIES; ++i) freeMemory(const_cast<char*>(pRule->apszCategories[i]));
    freeMemory(pRule);
}

TrelEdgeList* copyEdgeListPermanent(const TrelEdgeList* pList);

TrelEdge* copyEdgePermanent(const TrelEdge* pEdge) {
    TrelEdge* pCopy = allocRecord<TrelEdge>();
    *pCopy = *pEdge;
    pCopy->pszCategory = duplicateString(pEdge->pszCategory);
    pCopy->pFeature = copyFeaturePermanent(pEdge->pFeature);
    pCopy->pszTerminal = duplicateString(pEdge->pszTerminal);
    pCopy->pDeferredFrom = nullptr;
    pCopy->pRule = nullptr;
    pCopy->pDaughters = nullptr;
    pCopy->pWordCategory = nullptr;
    if (pEdge->bLexical) {
        if (pEdge->pWordCategory != nullptr) {
            TrelWordCategory* pReading = allocRecord<TrelWordCategory>();
            pReading->pszCategory = duplicateString(pEdge->pWordCategory->pszCategory);
            pReading->pFeature = copyFeaturePermanent(pEdge->pWordCategory->pFeature);
            pReading->bUsed = pEdge->pWordCategory->bUsed;
            pReading->uiNumber = pEdge->pWordCategory->uiNumber;
            pReading->pNext = nullptr;
            pCopy->pWordCategory = pReading;
        }
    } else {
        pCopy->pRule = copyRulePermanent(pEdge->pRule);
        pCopy->pDaughters = copyEdgeListPermanent(pEdge->pDaughters);
    }
    return pCopy;
}

TrelEdgeList* copyEdgeListPermanent(const TrelEdgeList* pList) {
    TrelEdgeList* pFirst = nullptr;
    TrelEdgeList** ppTail = &pFirst;
    for (; pList != nullptr; pList = pList->pNext) {
        TrelEdgeList* pCopy = allocRecord<TrelEdgeList>();
        pCopy->pEdge = copyEdgePermanent(pList->pEdge);
        *ppTail = pCopy;
        ppTail = &pCopy->pNext;
    }
    return pFirst;
}

void freeEdgePermanent(TrelEdge* pEdge) {
    if (pEdge == nullptr) return;
    freeMemory(const_cast<char*>(pEdge->pszCategory));
    freeFeaturePermanent(pEdge->pFeature);
    freeMemory(const_cast<char*>(pEdge->pszTerminal));
    if (pEdge->pWordCategory != nullptr) {
        freeMemory(const_cast<char*>(pEdge->pWordCategory->pszCategory));
        freeFeaturePermanent(pEdge->pWordCategory->pFeature);
        freeMemory(pEdge->pWordCategory);
    }
    freeRulePermanent(pEdge->pRule);
    freeParsesPermanent(pEdge->pDaughters);
    freeMemory(pEdge);
}

}  // namespace

TrelEdgeList* copyParsesPermanent(TrelEdgeList* pParses) { return copyEdgeListPermanent(pParses); }

void freeParsesPermanent(TrelEdgeList* pParses) {
    while (pParses != nullptr) {
        TrelEdgeList* pNext = pParses->pNext;
        freeEdgePermanent(pParses->pEdge);
        freeMemory(pParses);
        pParses = pNext;
    }
}

}  // namespace trelvo
