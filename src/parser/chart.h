// The left-corner chart parser.  One parse runs at a time; the chart (the
// vertex table and every edge) stays in place from one parseSentence to the
// next so that the failure retries and buildParseBush can look at it.  All
// edges and edge lists are pooled nodes of the generation that is current when
// parseSentence is called (the sentence generation); each edge extension runs
// in its own generation 2, kept when the extension succeeds.
#pragma once

#include <cstddef>

namespace trelvo {

struct TrelFeature;
struct TrelRule;
struct TrelSettings;
struct TrelWord;
struct TrelWordCategory;
struct StringList;
struct TrelEdgeList;

// One chart edge (pooled).
struct TrelEdge {
    int iStart = 0;                  // first vertex spanned
    int iEnd = 0;                    // last vertex spanned (iStart == iEnd: empty edge)
    const char* pszCategory = nullptr;  // the edge's category (interned or rule text)
    TrelFeature* pFeature = nullptr; // the edge's feature structure
    bool bLexical = false;           // made from a word reading
    TrelRule* pRule = nullptr;       // the rule of a rule edge; none for a lexical edge
    const char* pszTerminal = nullptr;  // the word's text, for a lexical edge
    int iNextConstituent = 0;        // 1-based constituent needed next; 0 for lexical edges
    TrelEdgeList* pDaughters = nullptr;  // rule edge: daughters found so far, newest first
    TrelWordCategory* pWordCategory = nullptr;  // lexical edge: the reading it was made from
    int iNodeNumber = 0;             // display number, 0 until numbered
    int iParsesContaining = 0;       // parses of the sentence that contain this edge
    bool bFailed = false;            // built although unification failed (failure display)
    int iSpanDepth = 0;              // chain of same-span complete daughters below (runaway guard)
    // An incomplete edge's structure is made when the edge is first extended
    // (most never are): until then pFeature is null and this is the structure
    // of the edge it extends (getEdgeFeature makes it).  Complete edges, and
    // every edge while the chart is traced, have theirs at once.
    TrelFeature* pDeferredFrom = nullptr;
};

// A list of edges (pooled): parses, daughters, a vertex's incoming edges.
struct TrelEdgeList {
    TrelEdge* pEdge = nullptr;
    TrelEdgeList* pNext = nullptr;
};

// One vertex of the chart; vertex k follows word k (vertex 0 precedes the
// first word).  The table is sized by the sentence.
struct Vertex {
    const char* pszTerminal = nullptr;           // text of the word ending here (none at 0)
    TrelEdgeList* pIncomingActiveEdges = nullptr;   // incomplete edges ending here, newest first
    TrelEdgeList* pIncomingPassiveEdges = nullptr;  // complete edges ending here, newest first
    StringList* pAllowedNonterms = nullptr;      // categories that may start here (top-down filter)
};

// Counters of the last parseSentence (for traces and the benchmark).
struct TrelChartStatistics {
    unsigned long ulPassiveEdges = 0;   // complete edges entered in the chart
    unsigned long ulActiveEdges = 0;    // incomplete edges entered in the chart
    unsigned long ulExtensions = 0;     // extendEdge attempts
    unsigned long ulFilteredEdges = 0;  // complete edges dropped by the filter or the cycle check
    bool bAborted = false;              // chart building stopped by the runaway guard
    int eLimitReached = 0;              // TREL_LIMIT_*: a sentence limit stopped the chart
};

// Limits a corpus run puts on each sentence (command-line options), checked
// where the bounds are; a sentence past one is abandoned without a message
// (the caller reports it).  Zero means no limit.
enum : int { TREL_LIMIT_NONE = 0, TREL_LIMIT_EDGES, TREL_LIMIT_SECONDS };
struct SentenceLimits {
    unsigned long ulMaxEdges = 0;  // edges entered in one parse
    long long llDeadline = 0;      // monotonicMicroseconds() at which to stop
};
inline SentenceLimits sentenceLimits_g;

// Longest chain of complete edges over one and the same span (unary rules,
// rules whose other constituents are empty) that the chart builds before it
// gives up with a message.  Only reachable with the cycle check off or with
// grammars whose unary chains grow new feature values at every step.
inline constexpr int iMaxSameSpanDepth_g = 200;

// Bounds on one sentence's chart, each reported with its own message and
// the sentence abandoned:
// - edges (complete and incomplete) entered in the chart: a grammar that is
//   simply very ambiguous over a long sentence;
// - pooled feature nodes and label entries made since the sentence began
//   (about 650 MB of them): few edges with ever-growing structures;
// - edges completed one inside the other: the chart is built depth first,
//   so a long right-branching chain completed by one word nests that deep
//   on the stack.
// Variables rather than constants so that tests can lower them.
inline unsigned long ulMaxChartEdges_g = 500000;
inline long lMaxChartFeatureNodes_g = 20000000;
inline int iMaxChartNesting_g = 2500;

// Builds the chart for the word list and returns the parses (complete edges
// from the first to the last vertex with the start symbol, the oldest first),
// or null when there is none or no grammar is loaded.  Sets iParseCount and,
// when nodes are numbered, iDisplayCounter in the settings.
TrelEdgeList* parseSentence(TrelWord* pWords, TrelSettings* pSettings);

// After a failed parse: the largest parse "bush" from the chart left by the
// last parseSentence, as a one-element list whose root has category "?".
// Null when some vertex starts no complete edge.
TrelEdgeList* buildParseBush(TrelSettings* pSettings);

// Deep copy of a parse list into ordinary memory (outlives every generation),
// and its release.  The copied rules keep name, line, left symbol, categories,
// constituents and structure, not their priority unions or logical constraints.
TrelEdgeList* copyParsesPermanent(TrelEdgeList* pParses);
void freeParsesPermanent(TrelEdgeList* pParses);

// The edge's structure, made first if it was put off (an incomplete edge
// that was never extended).  Call it while the sentence's generation is the
// current one.
TrelFeature* getEdgeFeature(TrelEdge* pEdge);

// The chart of the last parseSentence: number of vertices used (the last
// vertex is getVertexCount()), one vertex, and the counters.
int getVertexCount();
Vertex* getVertex(int iVertex);
const TrelChartStatistics& getChartStatistics();

}  // namespace trelvo
