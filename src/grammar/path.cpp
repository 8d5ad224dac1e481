// Feature notation of grammar files: paths, path equations, bracketed
// structures with $N tags, and value disjunctions.
#include <cstdlib>
#include <cstring>
#include <string>

#include "feature/feature.h"
#include "support/memory.h"
#include "feature/pool.h"
#include "feature/symbol.h"
#include "feature/unify.h"
#include "grammar/grammar_messages.h"
#include "grammar/reader.h"
#include "grammar/template.h"

namespace trelvo {

namespace {

// Atom or default atom for a written word ("!x" is a default atom of "x").
TrelFeature* atomFromWord(const char* pszWord) {
    // Only the first '!' is cut off, so "!sg" gives a default atom "sg" while "sg" gives a plain
    // atom.
    if (pszWord[0] == '!') return newDefaultAtomFeature(pszWord + 1);
    return newAtomFeature(pszWord);
}

// Each label is followed by a space, the last one too: head and agr give "head agr ". Message 538
// counts on that final space.
std::string joinLabels(const std::vector<const char*>& apszLabels) {
    std::string s;
    for (const char* psz : apszLabels) {
        s += psz;
        s += ' ';
    }
    return s;
}

// An alternative that is a bare atom comes from a disjunction of atoms
// written straight inside brackets ("[ {sg pl} ]"), where a label was
// probably meant.
bool isAtomAlternative(TrelFeature* pFeature) {
    // The node may have been forwarded to another by unification, so the type is read only after
    // following it to the real node.
    TrelFeature* p = derefFeature(pFeature);
    return p != nullptr && (p->eType == TREL_ATOM || p->eType == TREL_DEFAULT_ATOM);
}

// Looks only at the leading '$'. Whether a usable number follows is left to resolveTag, so "$x"
// counts as a tag here and is refused there.
bool isTagWord(int iCode, const char* pszText) { return iCode == SYMBOL_TOKEN && pszText[0] == '$'; }

}  // namespace

// Works from the last label outwards, so the labels a, b and the end v give [a: [b: v]]. pEnd is
// linked in and not copied, and with no labels it is returned itself. The labels are stored as
// passed, so callers hand in interned ones.
TrelFeature* buildPathChain(const std::vector<const char*>& apszLabels, TrelFeature* pEnd) {
    TrelFeature* pValue = pEnd != nullptr ? pEnd : newEmptyFeature();
    for (auto it = apszLabels.rbegin(); it != apszLabels.rend(); ++it) {
        TrelFeature* pNode = newEmptyFeature();
        addComplexEntry(pNode, newComplexEntry(*it, pValue));
        pValue = pNode;
    }
    return pValue;
}

// Each alternative wrapped in the path, keeping their order.
TrelFeatureDisjunction* wrapEach(TrelFeatureDisjunction* pAlternatives, const std::vector<const char*>& apszPath) {
    TrelFeatureDisjunction* pHead = nullptr;
    // ppTail points at the link to be filled next, which appends in order without a special case
    // for the first cell. The cells are new and the given list is left as it was; a null list
    // gives null.
    TrelFeatureDisjunction** ppTail = &pHead;
    for (TrelFeatureDisjunction* p = pAlternatives; p != nullptr; p = p->pNext) {
        *ppTail = newDisjunctionNode(buildPathChain(apszPath, p->pFeature));
        ppTail = &(*ppTail)->pNext;
    }
    return pHead;
}

// Interns each label again, so the caller's texts need not be interned or outlive the call. No
// labels give a null path.
StringList* makeFeaturePath(const std::vector<const char*>& apszLabels) {
    StringList* pHead = nullptr;
    StringList* pLast = nullptr;
    for (const char* psz : apszLabels) {
        StringList* pNode = newFeaturePathNode(internSymbol(psz));
        if (pLast != nullptr)
            pLast->pNext = pNode;
        else
            pHead = pNode;
        pLast = pNode;
    }
    return pHead;
}

// Hands over the waiting alternatives and clears the member in one step, so the next construct
// read cannot mix its own alternatives with them.
TrelFeatureDisjunction* GrammarReader::takePending() {
    TrelFeatureDisjunction* p = pPending_m;
    pPending_m = nullptr;
    return p;
}

void GrammarReader::addPending(TrelFeatureDisjunction* pAlternatives, const char* pszFirstLabel) {
    // Null means that nothing is waiting, so the first set is taken as it stands. Each later set
    // is multiplied with it: two alternatives and then three give up to six. The alternatives must
    // start at the root of the structure being read, which is why callers wrap them in their path
    // first.
    if (pPending_m == nullptr) {
        pPending_m = pAlternatives;
        return;
    }
    TrelFeatureDisjunction* pCombined = unifyAlternatives(pPending_m, pAlternatives);
    if (pCombined == nullptr) report(kIncompatibleAlternatives522, pszFirstLabel ? pszFirstLabel : "");
    pPending_m = pCombined;
}

// Adds a label to a node being read; a label written twice is merged into
// the first entry rather than stored twice.
void GrammarReader::addLabel(TrelFeature* pNode, const char* pszLabel, TrelFeature* pValue) {
    const char* pszInterned = internSymbol(pszLabel);
    TrelFeature* pExisting = getLabelValue(pNode, pszInterned);
    if (pExisting != nullptr) {
        // For "[num: sg num: pl]" the second value is unified into the first entry, which fails
        // and is reported under num. No second entry for the label is made in either case.
        if (unifyFeatures(pExisting, pValue, false) == nullptr) report(kFailsToUnify527, pszLabel);
        return;
    }
    addComplexEntry(pNode, newComplexEntry(pszInterned, pValue));
}

// Collects labels only and touches no feature structure, unlike readPath. The '<' must already be
// consumed. Labels are appended to what the vector holds, and false means the input ended before
// '>'.
bool GrammarReader::readPathLabels(std::vector<const char*>& apszLabels) {
    for (;;) {
        int iCode = get();
        if (iCode == TREL_EOF_TOKEN) {
            reportEndOfFile(kEofBeforeAngle537);
            return false;
        }
        if (iCode == '>') {
            // A path of n labels stands for a structure n levels deep. Passing the bound only
            // raises the flag, so the rest of the statement can still be read; a path exactly at
            // the bound is accepted.
            if (apszLabels.size() > static_cast<std::size_t>(iMaxFeatureDepth_g)) bFeatureDepthExceeded_g = true;
            return true;
        }
        apszLabels.push_back(internSymbol(token()));
    }
}

// Follows the path from pRoot while reading it and returns the node at its end. The '<' must
// already be consumed. Null is kept for the end of the input. An empty path gives the root, so
// callers have to test apszLabels as well.
TrelFeature* GrammarReader::readPath(TrelFeature* pRoot, std::vector<const char*>& apszLabels) {
    TrelFeature* pNode = pRoot;
    for (;;) {
        int iCode = get();
        if (iCode == TREL_EOF_TOKEN) {
            reportEndOfFile(kEofBeforeAngle537);
            return nullptr;
        }
        if (iCode == '>') break;
        apszLabels.push_back(internSymbol(token()));
        // If a step cannot be made, pNode stays null and the remaining labels are still read up to
        // '>', which keeps the token stream in step. The function then returns pRoot, since null
        // would be taken for the end of the input.
        if (pNode != nullptr) pNode = addPathStep(pNode, token());
    }
    if (apszLabels.size() > static_cast<std::size_t>(iMaxFeatureDepth_g)) bFeatureDepthExceeded_g = true;
    return pNode != nullptr ? derefFeature(pNode) : pRoot;
}

// Reads one "<path> = value" after its '<' and builds it in a fresh root. A value with several
// alternatives is not put into the structure but returned in pPending, wrapped in the path. After
// a syntax error the reader skips to the next keyword and returns an empty structure, so that the
// statement can go on; at the end of the input pStructure is not set.
PathEquation GrammarReader::readPathEquation(bool bInRule) {
    PathEquation eq;
    TrelFeature* pRoot = newEmptyFeature();
    TrelFeature* pEnd = readPath(pRoot, eq.apszPath);
    if (pEnd == nullptr) return eq;
    if (eq.apszPath.empty()) {
        report(kEmptyPath524, "");
        skipToKeyword();
        eq.pStructure = newEmptyFeature();
        return eq;
    }
    int iCode = peek();
    // The operator is consumed but its right side is left for the caller to read, so only the path
    // and iOperator are filled in. Outside a rule the same tokens fall through to the missing '='
    // report.
    if (bInRule && (iCode == PRIORITY_UNION_TOKEN || iCode == LOGICAL_CONSTRAINT_TOKEN)) {
        get();
        eq.iOperator = iCode;
        return eq;
    }
    if (iCode != '=') {
        report(kPathNotFollowedByEqual525);
        skipToKeyword();
        eq.pStructure = newEmptyFeature();
        return eq;
    }
    get();
    // Reading a bracketed value clears pPending_m, so alternatives collected earlier are set aside
    // here and put back once the equation is complete.
    TrelFeatureDisjunction* pSavedPending = takePending();
    iCode = peek();
    if (iCode == '<') {
        get();
        std::vector<const char*> apszSecond;
        // The second path is followed from the same root as the first, so unifying the two end
        // nodes makes both paths lead to one shared value.
        TrelFeature* pOther = readPath(pRoot, apszSecond);
        if (pOther == nullptr) return eq;
        if (apszSecond.empty()) {
            report(kEmptyPath524, "");
            skipToKeyword();
            eq.pStructure = newEmptyFeature();
            return eq;
        }
        if (unifyFeatures(pEnd, pOther, false) == nullptr)
            report(kFailureToUnify538, joinLabels(eq.apszPath).c_str());
        else if (featureHasCycle(pRoot))
            report(kUnificationCycle567);
    } else if (iCode == SYMBOL_TOKEN) {
        get();
        if (unifyFeatures(pEnd, atomFromWord(token()), false) == nullptr)
            report(kFailureToUnify538, joinLabels(eq.apszPath).c_str());
    } else if (iCode == '[') {
        get();
        TrelFeature* pValue = readBracketedFeature();
        // Taken at once, because these alternatives start at the root of the inner structure and
        // must be wrapped in this path before they can join the equation's own.
        TrelFeatureDisjunction* pInner = takePending();
        if (pValue == nullptr) return eq;
        if (unifyFeatures(pEnd, pValue, false) == nullptr)
            report(kFailureToUnify538, joinLabels(eq.apszPath).c_str());
        else if (featureHasCycle(pRoot))
            report(kUnificationCycle567);
        // The structure's own alternatives sit below the path.
        TrelFeatureDisjunction* pWrapped = wrapEach(pInner, eq.apszPath);
        if (pWrapped != nullptr) addPending(pWrapped, eq.apszPath[0]);
    } else if (iCode == '{') {
        get();
        bool bEof = false;
        TrelFeatureDisjunction* pAlternatives = readDisjunction(&bEof);
        if (bEof) return eq;
        if (pAlternatives == nullptr) {
            report(kInvalidDisjunction526);
            skipToKeyword();
            pPending_m = pSavedPending;
            eq.pStructure = newEmptyFeature();
            return eq;
        }
        // One alternative is no choice, so it is unified in directly. Two or more have to wait:
        // for "<agr num> = {sg pl}" they become [agr: [num: ...]], once for each atom.
        if (pAlternatives->pNext == nullptr) {
            if (unifyFeatures(pEnd, pAlternatives->pFeature, false) == nullptr)
                report(kFailureToUnify538, joinLabels(eq.apszPath).c_str());
        } else {
            addPending(wrapEach(pAlternatives, eq.apszPath), eq.apszPath[0]);
        }
    }
    // Any other token is no value: the path stands with an empty value and
    // the token is left to the statement reader.
    eq.pStructure = pRoot;
    eq.pPending = takePending();
    pPending_m = pSavedPending;
    return eq;
}

// Opens a new scope after a consumed '[': the root, the tag slots, the current path and the
// waiting alternatives all start afresh, so "$1" here is unrelated to a "$1" outside. A caller
// that still needs the outer state must save it first, as readDisjunction does, and must collect
// the new alternatives with takePending. Null means that the input ended.
TrelFeature* GrammarReader::readBracketedFeature() {
    TrelFeature* pRoot = newEmptyFeature();
    pRoot_m = pRoot;
    for (TrelFeature*& p : apSlots_m) p = nullptr;
    apszCurrentPath_m.clear();
    pPending_m = nullptr;
    return readBracketLevel(pRoot);
}

// Slot number of a "$N" tag, or 0 after warning 530.
TrelFeature* GrammarReader::resolveTag(const char* pszTag, int* piSlot) {
    const char* pszDigits = pszTag + 1;
    bool bDigits = *pszDigits != '\0' && std::strspn(pszDigits, "0123456789") == std::strlen(pszDigits);
    // The limit of five digits keeps strtol far from overflow. "$7" and "$007" both give slot 7,
    // while "$0", "$100" and "$x" give a number outside 1 to 99 and are refused.
    long lNumber = bDigits && std::strlen(pszDigits) < 6 ? std::strtol(pszDigits, nullptr, 10) : 0;
    if (lNumber < 1 || lNumber > 99) {
        std::string sText = std::string(pszTag) + " (should be > 0 and < 100)";
        report(kInvalidReference530, sText.c_str());
        *piSlot = 0;
        return nullptr;
    }
    *piSlot = static_cast<int>(lNumber);
    // Null together with a slot number above 0 means that the tag has not been given a value yet;
    // a bad tag is told apart by slot 0.
    return apSlots_m[lNumber];
}

bool GrammarReader::skipBracketGroup() {
    // The opening '[' is already consumed and counts as 1. For the remaining tokens "x [ y ] ]"
    // the count goes 2, 1, 0 and reading stops just after the matching bracket.
    int iOpen = 1;
    while (iOpen > 0) {
        int iCode = get();
        if (iCode == TREL_EOF_TOKEN) return false;
        if (iCode == '[') ++iOpen;
        if (iCode == ']') --iOpen;
    }
    return true;
}

TrelFeature* GrammarReader::readBracketLevel(TrelFeature* pNode) {
    // Nesting past the walks' bound is skipped unread, which keeps this
    // reader's own recursion bounded; the statement then fails with 545.
    struct Level {
        // The destructor lowers the count on each way out, early returns included. Structures
        // inside braces add to the same count, since readBracketedFeature does not reset it.
        int& iDepth;
        explicit Level(int& i) : iDepth(i) { ++iDepth; }
        ~Level() { --iDepth; }
    } level(iBracketDepth_m);
    if (iBracketDepth_m > iMaxFeatureDepth_g) {
        bFeatureDepthExceeded_g = true;
        if (!skipBracketGroup()) {
            reportEndOfFile(kEofBeforeBracket536);
            return nullptr;
        }
        return pNode;
    }
    for (;;) {
        int iCode = peek();
        if (iCode == TREL_EOF_TOKEN) {
            reportEndOfFile(kEofBeforeBracket536);
            return nullptr;
        }
        if (iCode == ']') {
            get();
            return pNode;
        }
        if (iCode == SYMBOL_TOKEN || iCode == KEYWORD_TOKEN) {
            get();
            // Copied because token() stands for the latest token read, and the word is still
            // needed after the ':' has been consumed.
            std::string sWord = token();
            if (peek() == ':') {
                get();
                // apszCurrentPath_m has to name the way from pRoot_m to the value being read,
                // since alternatives found there are wrapped in it. It is popped before the abort
                // test so that it stays balanced.
                apszCurrentPath_m.push_back(internSymbol(sWord.c_str()));
                bool bAbort = false;
                readLabelValue(sWord.c_str(), pNode, &bAbort);
                apszCurrentPath_m.pop_back();
                if (bAbort) return nullptr;
                continue;
            }
            TrelDefinition* pDef = findTrelDefinition(grammar(), sWord.c_str());
            if (pDef != nullptr && pDef->eKind == TREL_DEF_TEMPLATE) {
                // Unification changes structures in place, so a copy is used and the definition
                // stays intact for its next use.
                TrelFeatureDisjunction* pAlternatives = copyDisjunctionList(pDef->pAlternatives);
                if (pAlternatives != nullptr && pAlternatives->pNext == nullptr) {
                    if (unifyFeatures(pNode, pAlternatives->pFeature, false) == nullptr)
                        report(kFailsToUnify527, sWord.c_str());
                    else if (featureHasCycle(pRoot_m))
                        report(kUnificationCycle567);
                } else if (pAlternatives != nullptr) {
                    addPending(wrapEach(pAlternatives, apszCurrentPath_m), apszCurrentPath_m.empty() ? "" : apszCurrentPath_m[0]);
                }
                continue;
            }
            report(kNotDefinedSkipping535, sWord.c_str());
            if (!skipThrough(']')) {
                reportEndOfFile(kEofBeforeBracket536);
                return nullptr;
            }
            // The items already read into this node are dropped as well, and the node is left
            // empty. It is returned and not null, so the enclosing level carries on.
            pNode->eType = TREL_EMPTY;
            pNode->u.pAny = nullptr;
            return pNode;
        }
        if (iCode == '{') {
            get();
            bool bEof = false;
            TrelFeatureDisjunction* pAlternatives = readDisjunction(&bEof);
            if (bEof) return nullptr;
            if (pAlternatives != nullptr && pAlternatives->pNext == nullptr) {
                if (unifyFeatures(pNode, pAlternatives->pFeature, false) == nullptr)
                    report(kFailsToUnify527, token());
                else if (featureHasCycle(pRoot_m))
                    report(kUnificationCycle567);
            } else if (pAlternatives != nullptr) {
                addPending(wrapEach(pAlternatives, apszCurrentPath_m), apszCurrentPath_m.empty() ? "" : apszCurrentPath_m[0]);
            }
            continue;
        }
        // Punctuation or an operator where an item belongs.
        get();
        std::string sBad = token();
        peek();
        // Only the first character of the bad token is shown, followed by the token after it, for
        // example "= before num". The peek above is what makes peeked() refer to that token.
        std::string sText = std::string(1, sBad.empty() ? ' ' : sBad[0]) + " before " + peeked();
        report(kUnexpectedSkipping534, sText.c_str());
        if (!skipThrough(']')) {
            reportEndOfFile(kEofBeforeBracket536);
            return nullptr;
        }
        pNode->eType = TREL_EMPTY;
        pNode->u.pAny = nullptr;
        return pNode;
    }
}

// Reads what follows "label:" and adds it to pNode; apszCurrentPath_m must already end with this
// label. A null result has two meanings: the input ended, with *pbAbort set, or the value is a
// disjunction that now waits in pPending_m. The caller therefore tests *pbAbort and not the
// result.
TrelFeature* GrammarReader::readLabelValue(const char* pszLabel, TrelFeature* pNode, bool* pbAbort) {
    std::string sSecond;
    int iCode = peek();
    // No value: "]" or the next "label:".
    if (iCode == ']' ||
        ((iCode == SYMBOL_TOKEN || iCode == KEYWORD_TOKEN) && !isTagWord(iCode, peeked()) &&
         peekSecond(sSecond) == ':')) {
        TrelFeature* pEmpty = newEmptyFeature();
        addLabel(pNode, pszLabel, pEmpty);
        return pEmpty;
    }
    int iSlot = 0;
    if (isTagWord(iCode, peeked())) {
        get();
        std::string sTag = token();
        TrelFeature* pStored = resolveTag(sTag.c_str(), &iSlot);
        iCode = peek();
        // A tag with no value after it refers back to its node. In "[subj: $1 [num: sg] obj: $1]"
        // the first "$1" is followed by '[' and names that structure, and the second is followed
        // by ']' and puts the same node under obj.
        bool bBackReference = iCode == ']' || iCode == TREL_EOF_TOKEN ||
                              ((iCode == SYMBOL_TOKEN || iCode == KEYWORD_TOKEN) && peekSecond(sSecond) == ':');
        if (iSlot != 0 && bBackReference) {
            if (pStored == nullptr) {
                // Later references to the same tag share this node.
                report(kReferenceUndefined532, sTag.c_str() + 1);
                pStored = newEmptyFeature();
                apSlots_m[iSlot] = pStored;
            }
            addLabel(pNode, pszLabel, pStored);
            return pStored;
        }
        // The tag number was refused, so there is no node to share and the label gets an empty
        // value. A refused tag in front of a real value is simply passed over.
        if (bBackReference) {
            TrelFeature* pEmpty = newEmptyFeature();
            addLabel(pNode, pszLabel, pEmpty);
            return pEmpty;
        }
    }
    TrelFeature* pValue = nullptr;
    if (iCode == '[') {
        get();
        pValue = newEmptyFeature();
        // The node is attached and stored in its slot before its contents are read, so that paths
        // and cycle checks starting at pRoot_m can reach it while it is being filled.
        addLabel(pNode, pszLabel, pValue);
        if (iSlot != 0) apSlots_m[iSlot] = pValue;
        if (readBracketLevel(pValue) == nullptr) {
            *pbAbort = true;
            return nullptr;
        }
        return pValue;
    }
    if (iCode == '{') {
        get();
        bool bEof = false;
        TrelFeatureDisjunction* pAlternatives = readDisjunction(&bEof);
        if (bEof) {
            *pbAbort = true;
            return nullptr;
        }
        if (pAlternatives == nullptr) {
            pValue = newEmptyFeature();
        } else if (pAlternatives->pNext == nullptr) {
            pValue = pAlternatives->pFeature;
        } else {
            // The label is not added to pNode here. It exists only inside the waiting
            // alternatives, which carry the full path from the root. The path is never empty at
            // this point, because the caller has just pushed the label.
            addPending(wrapEach(pAlternatives, apszCurrentPath_m), apszCurrentPath_m[0]);
            return nullptr;
        }
        addLabel(pNode, pszLabel, pValue);
        if (iSlot != 0) apSlots_m[iSlot] = pValue;
        return pValue;
    }
    if (iCode == '<') {
        get();
        std::vector<const char*> apszLabels;
        // The path starts at the root of the whole bracketed structure and not at this node, so in
        // "[subj: [num: sg] agr: <subj num>]" agr shares the value of num.
        pValue = readPath(pRoot_m, apszLabels);
        if (pValue == nullptr) {
            *pbAbort = true;
            return nullptr;
        }
        if (apszLabels.empty()) {
            report(kLabelEmptyPath531, pszLabel);
            // An empty path would give the root itself, and storing that under one of its own
            // labels would make a cycle.
            pValue = newEmptyFeature();
        }
        addLabel(pNode, pszLabel, pValue);
        if (iSlot != 0) apSlots_m[iSlot] = pValue;
        return pValue;
    }
    if (iCode == SYMBOL_TOKEN) {
        get();
        // The atom is still stored but the slot stays unset, so a later "$1" is reported as
        // undefined.
        if (iSlot != 0) report(kReferenceBeforeAtom533);
        pValue = atomFromWord(token());
        addLabel(pNode, pszLabel, pValue);
        return pValue;
    }
    // Anything else: the label gets an empty value; the item loop deals
    // with the token.
    pValue = newEmptyFeature();
    addLabel(pNode, pszLabel, pValue);
    if (iSlot != 0) apSlots_m[iSlot] = pValue;
    return pValue;
}

// Reads the alternatives after a consumed '{' and returns them newest first, so "{sg pl}" gives pl
// and then sg. Null with *pbEof unset means that no alternative was usable. *pbEof is only ever
// set to true, so the caller must clear it beforehand.
TrelFeatureDisjunction* GrammarReader::readDisjunction(bool* pbEof) {
    TrelFeature* pSavedRoot = pRoot_m;
    TrelFeature* apSavedSlots[100];
    // Each bracketed alternative resets the slots, so the outer tags are saved as pointers and put
    // back on every way out. The local array must stay the same size as apSlots_m, whose size
    // governs both copies.
    std::memcpy(apSavedSlots, apSlots_m, sizeof apSlots_m);
    std::vector<const char*> apszSavedPath = apszCurrentPath_m;
    TrelFeatureDisjunction* pSavedPending = takePending();
    auto restore = [&]() {
        pRoot_m = pSavedRoot;
        std::memcpy(apSlots_m, apSavedSlots, sizeof apSlots_m);
        apszCurrentPath_m = apszSavedPath;
        pPending_m = pSavedPending;
    };

    TrelFeatureDisjunction* pResult = nullptr;
    auto push = [&](TrelFeature* pFeature) {
        TrelFeatureDisjunction* pCell = newDisjunctionNode(pFeature);
        pCell->pNext = pResult;
        pResult = pCell;
    };
    for (;;) {
        int iCode = get();
        if (iCode == '}') break;
        if (iCode == TREL_EOF_TOKEN) {
            reportEndOfFile(kEofBeforeBrace540);
            restore();
            *pbEof = true;
            return nullptr;
        }
        if (iCode == '[') {
            TrelFeature* pFeature = readBracketedFeature();
            TrelFeatureDisjunction* pInner = takePending();
            if (pFeature == nullptr) {
                restore();
                *pbEof = true;
                return nullptr;
            }
            if (pInner == nullptr) {
                push(pFeature);
                continue;
            }
            bool bAllAtoms = true;
            for (TrelFeatureDisjunction* p = pInner; p != nullptr; p = p->pNext)
                if (!isAtomAlternative(p->pFeature)) bAllAtoms = false;
            // Choices inside an alternative are multiplied out, which keeps the result a flat
            // list: "{[a: {x y}] [b: z]}" gives three alternatives. If nothing unifies, only this
            // alternative is dropped and the others stand.
            TrelFeatureDisjunction* pCombined = unifyAlternatives(newDisjunctionNode(pFeature), pInner);
            if (pCombined == nullptr) {
                report(kEmbeddedDisjunctions555, bAllAtoms ? " (possibly missing brackets)" : "");
                continue;
            }
            for (TrelFeatureDisjunction* p = pCombined; p != nullptr; p = p->pNext) push(p->pFeature);
            continue;
        }
        // Keywords count as plain words inside braces, whereas the value of a path equation takes
        // only a symbol as an atom.
        if (iCode == SYMBOL_TOKEN || iCode == KEYWORD_TOKEN) {
            push(atomFromWord(token()));
            continue;
        }
        std::string sBad = token();
        peek();
        report(kUnexpectedBefore521, sBad.empty() ? ' ' : sBad[0], peeked());
    }
    restore();
    return pResult;
}

}  // namespace trelvo
