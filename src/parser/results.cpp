// Filling and writing the per-sentence results records.
#include "parser/results.h"

#include <cstdio>
#include <unordered_map>

#include "feature/feature.h"
#include "feature/symbol.h"
#include "parser/chart.h"
#include "parser/word.h"
#include "support/json.h"
#include "support/settings.h"

namespace trelvo {

// Turns the outcome of one sentence into text for a results record: words, bracketed trees and
// feature structures are gathered into a SentenceResult, which is later written out as JSON.
// Collecting comes first, because formatResultRecordBody reads only the record and never touches
// the chart. Trees and structures are stored as finished strings, so the record keeps no pointers
// to edges or features. Each structure is rendered by a writer that marks nodes reached more than
// once, which lets shared and cyclic structures be written in finite text.
const char* sentenceStatusName(SentenceStatus eStatus) {
    switch (eStatus) {
        case SENTENCE_PARSED: return "parsed";
        case SENTENCE_NO_PARSE: return "no-parse";
        case SENTENCE_UNKNOWN_WORD: return "unknown-word";
        case SENTENCE_LIMIT: return "limit";
        case SENTENCE_INTERRUPTED: return "interrupted";
        case SENTENCE_WORKER_DIED: return "worker-died";
    }
    return "no-parse";
}

const char* sentenceLimitName(int eLimit) {
    switch (eLimit) {
        case TREL_LIMIT_EDGES: return "edges";
        case TREL_LIMIT_SECONDS: return "seconds";
        default: return "";
    }
}

void collectSentenceWords(const TrelWord* pWords, SentenceResult& result) {
    // Clearing first lets a record be filled again without keeping earlier words. A word without
    // text still adds an empty string, so positions in aWords match the word list.
    result.aWords.clear();
    for (const TrelWord* p = pWords; p != nullptr; p = p->pNext) result.aWords.emplace_back(p->pszText ? p->pszText : "");
}

namespace {

// Daughters are kept newest first.
void appendDaughters(const TrelEdgeList* pList, std::string& out, int iDepth);

// Writes one edge as "(category ...)" and recurses through appendDaughters. A rule edge S whose
// list holds VP then NP, each lexical, gives "(S (NP dogs) (VP bark))".
void appendTree(const TrelEdge* pEdge, std::string& out, int iDepth) {
    out.push_back('(');
    out += pEdge->pszCategory != nullptr ? pEdge->pszCategory : "";
    if (pEdge->bLexical) {
        if (pEdge->pszTerminal != nullptr) {
            out.push_back(' ');
            out += pEdge->pszTerminal;
        }
    } else if (iDepth < iMaxFeatureDepth_g) {
        appendDaughters(pEdge->pDaughters, out, iDepth + 1);
    }
    out.push_back(')');
}

// The list is singly linked, so its edges are gathered in a vector and visited backwards to
// restore left-to-right order. The space precedes each daughter, so an edge without daughters is
// just "(X)".
void appendDaughters(const TrelEdgeList* pList, std::string& out, int iDepth) {
    std::vector<const TrelEdge*> aDaughters;
    for (; pList != nullptr; pList = pList->pNext) aDaughters.push_back(pList->pEdge);
    for (auto it = aDaughters.rbegin(); it != aDaughters.rend(); ++it) {
        out.push_back(' ');
        appendTree(*it, out, iDepth);
    }
}

// Two walks: the first counts how often each node is reached (stopping at
// one already met, so cycles end), the second writes.
class FeatureJsonWriter {
public:
    // The counts must be complete before emit starts, since a node's first appearance already has
    // to carry an id if it recurs later. Neither map is cleared, so one writer serves one
    // structure.
    std::string write(TrelFeature* pFeature) {
        count(pFeature, 0);
        std::string out;
        emit(pFeature, out, 0);
        return out;
    }

private:
    void count(TrelFeature* pFeature, int iDepth) {
        // Both walks dereference before using the maps, so that they look up the same node.
        pFeature = derefFeature(pFeature);
        if (pFeature == nullptr) return;
        // The count is raised before the test, so a second arrival is recorded even though its
        // members are not walked again.
        if (++reached_[pFeature] > 1 || iDepth > iMaxFeatureDepth_g) return;
        if (pFeature->eType == TREL_COMPLEX)
            for (TrelComplexFeature* p = pFeature->u.pComplex; p != nullptr; p = p->pNext) count(p->pValue, iDepth + 1);
    }

    void emitValue(TrelFeature* pFeature, std::string& out) {
        switch (pFeature->eType) {
            case TREL_ATOM: appendJsonString(out, pFeature->u.pszAtom ? pFeature->u.pszAtom : ""); break;
            case TREL_DEFAULT_ATOM:
                out += "{\"$default\":";
                appendJsonString(out, pFeature->u.pszAtom ? pFeature->u.pszAtom : "");
                out += "}";
                break;
            case TREL_FAILURE:
                out += "{\"$failure\":";
                appendJsonString(out, pFeature->u.pszFailure ? pFeature->u.pszFailure : "");
                out += "}";
                break;
            default: out += "null"; break;
        }
    }

    void emit(TrelFeature* pFeature, std::string& out, int iDepth) {
        pFeature = derefFeature(pFeature);
        if (pFeature == nullptr) {
            out += "null";
            return;
        }
        // Zero means the node is reached once and needs no id; real ids start at 1 in order of
        // first writing.
        int iId = 0;
        if (reached_[pFeature] > 1) {
            auto found = ids_.find(pFeature);
            if (found != ids_.end()) {
                out += "{\"$ref\":" + std::to_string(found->second) + "}";
                return;
            }
            iId = static_cast<int>(ids_.size()) + 1;
            // The id is stored before the members are written. A node whose member f leads back to
            // itself therefore gives {"$id":1,"f":{"$ref":1}} instead of recursing forever.
            ids_[pFeature] = iId;
        }
        if (pFeature->eType != TREL_COMPLEX) {
            if (iId == 0) {
                emitValue(pFeature, out);
            } else {
                // A plain value has no braces to hold an id, so a shared atom sg is wrapped as
                // {"$id":1,"$value":"sg"} and later written as {"$ref":1}.
                out += "{\"$id\":" + std::to_string(iId) + ",\"$value\":";
                emitValue(pFeature, out);
                out += "}";
            }
            return;
        }
        out.push_back('{');
        bool bFirst = true;
        if (iId != 0) {
            out += "\"$id\":" + std::to_string(iId);
            bFirst = false;
        }
        // Past the bound a complex node keeps its braces and any id but loses its members,
        // matching where count stops descending.
        if (iDepth <= iMaxFeatureDepth_g) {
            for (TrelComplexFeature* p = pFeature->u.pComplex; p != nullptr; p = p->pNext) {
                if (!bFirst) out.push_back(',');
                bFirst = false;
                appendJsonString(out, p->pszLabel ? p->pszLabel : "");
                out.push_back(':');
                emit(p->pValue, out, iDepth + 1);
            }
        }
        out.push_back('}');
    }

    std::unordered_map<const TrelFeature*, int> reached_;
    std::unordered_map<const TrelFeature*, int> ids_;
};

// The structure the display shows for a parse: a lexical edge's own, a rule
// edge's under the mother's label "0".
TrelFeature* topFeature(const TrelEdge* pEdge) {
    // A null result is acceptable here, because the JSON writer turns it into "null".
    if (pEdge->bLexical || pEdge->pFeature == nullptr) return pEdge->pFeature;
    return getLabelValue(pEdge->pFeature, internSymbol("0"));
}

void appendStringArray(std::string& out, const std::vector<std::string>& aTexts) {
    out.push_back('[');
    for (std::size_t i = 0; i < aTexts.size(); ++i) {
        if (i != 0) out.push_back(',');
        appendJsonString(out, aTexts[i]);
    }
    out.push_back(']');
}

}  // namespace

std::string formatBracketedTree(const TrelEdge* pRoot) {
    std::string out;
    if (pRoot != nullptr) appendTree(pRoot, out, 0);
    return out;
}

// A fresh writer per call restarts the ids at 1, so a "$ref" only points within its own structure.
std::string formatFeatureJson(TrelFeature* pFeature) { return FeatureJsonWriter().write(pFeature); }

void collectParseResults(TrelEdgeList* pParses, const TrelSettings& settings, SentenceResult& result) {
    // Both lists are emptied before the recording test, so a reused record holds no earlier parses
    // when recording is off.
    result.aTrees.clear();
    result.aFeatures.clear();
    if (!result.bRecordParses) return;
    int iShown = 0;
    for (TrelEdgeList* p = pParses; p != nullptr && iShown < settings.iMaxAmbiguities; p = p->pNext, ++iShown) {
        // The two lists grow together: entry i of aFeatures belongs to entry i of aTrees.
        result.aTrees.push_back(formatBracketedTree(p->pEdge));
        result.aFeatures.push_back(formatFeatureJson(topFeature(p->pEdge)));
    }
}

// The text opens a JSON object and ends after the features array without the closing brace, which
// the caller has to supply.
std::string formatResultRecordBody(const SentenceResult& result) {
    std::string out = "{\"file\":";
    if (result.pszFile.empty())
        out += "null";
    else
        appendJsonString(out, result.pszFile);
    out += ",\"number\":" + std::to_string(result.uiNumber) + ",\"sentence\":";
    if (result.bSentenceKnown)
        appendJsonString(out, result.pszSentence);
    else
        out += "null";
    out += ",\"words\":";
    appendStringArray(out, result.aWords);
    out += ",\"parses\":" + std::to_string(result.iParses) + ",\"status\":";
    appendJsonString(out, sentenceStatusName(result.eStatus));
    if (result.eStatus == SENTENCE_UNKNOWN_WORD) {
        out += ",\"unknown\":";
        appendStringArray(out, result.aUnknownWords);
    }
    if (result.eStatus == SENTENCE_LIMIT) {
        out += ",\"limit\":";
        appendJsonString(out, sentenceLimitName(result.eLimit));
    }
    char szMs[32];
    // Three decimals are kept, so 12.3456 is written as 12.346.
    std::snprintf(szMs, sizeof szMs, "%.3f", result.dMilliseconds);
    out += ",\"ms\":";
    out += szMs;
    out += ",\"edges\":" + std::to_string(result.ulEdges) + ",\"trees\":";
    appendStringArray(out, result.aTrees);
    out += ",\"features\":[";
    for (std::size_t i = 0; i < result.aFeatures.size(); ++i) {
        if (i != 0) out.push_back(',');
        // These entries are already JSON and go in unquoted; appendStringArray would turn them
        // into string literals.
        out += result.aFeatures[i];
    }
    out += "]";
    return out;
}

}  // namespace trelvo
