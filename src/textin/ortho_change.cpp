// Orthography changes and their string environment constraints: the change
// reader, the environment reader, the context matcher and the application of
// a change list to a word.

#include "textin/ortho_change.h"

#include <algorithm>
#include <cstring>
#include <unordered_set>
#include <vector>

#include "support/memory.h"
#include "support/message.h"
#include "textin/string_class.h"

namespace trelvo {

namespace {

constexpr const char szChangePrefix_m[] = "CHANGE: ";

void freeItems(StringEnvItem* pItem) {
    while (pItem != nullptr) {
        StringEnvItem* pNext = pItem->pNext;
        freeMemory(pItem->pszText);
        delete pItem;
        pItem = pNext;
    }
}

// ===========================================================================
// Environment tokens
// ===========================================================================

enum class EnvToken {
    End,
    Slash,          // "/" or "+/"
    Position,       // "_"
    NegPosition,    // "~_", blanks allowed between
    Boundary,       // "#"
    Not,            // "~"
    OpenBracket,
    CloseBracket,
    OpenParen,
    CloseParen,
    Ellipsis,       // "..."
    Literal,
};

bool endsLiteral(std::string_view sText, std::size_t uiPos) {
    char c = sText[uiPos];
    if (isDefinitionSpace(c) || std::strchr("/~_#[]()", c) != nullptr) return true;
    if (c == '{' || c == '}') return true;
    if (c == '+' && uiPos + 1 < sText.size() && sText[uiPos + 1] == '/') return true;
    return sText.compare(uiPos, 3, "...") == 0;
}

// Reads the tokens of one environment text.  Every token moves forward, so
// reading a text takes time linear in its length.
class EnvScanner {
public:
    explicit EnvScanner(std::string_view sText) : sText_m(sText) {}

    EnvToken next() {
        skipSpace();
        sLiteral_m.clear();
        uiTokenStart_m = uiPos_m;
        if (uiPos_m >= sText_m.size()) return EnvToken::End;
        char c = sText_m[uiPos_m];
        switch (c) {
            case '/': ++uiPos_m; return EnvToken::Slash;
            case '_': ++uiPos_m; return EnvToken::Position;
            case '#': ++uiPos_m; return EnvToken::Boundary;
            case '[': ++uiPos_m; return EnvToken::OpenBracket;
            case ']': ++uiPos_m; return EnvToken::CloseBracket;
            case '(': ++uiPos_m; return EnvToken::OpenParen;
            case ')': ++uiPos_m; return EnvToken::CloseParen;
            case '~': {
                ++uiPos_m;
                std::size_t uiAfter = uiPos_m;
                while (uiAfter < sText_m.size() && isDefinitionSpace(sText_m[uiAfter])) ++uiAfter;
                if (uiAfter < sText_m.size() && sText_m[uiAfter] == '_') {
                    uiPos_m = uiAfter + 1;
                    return EnvToken::NegPosition;
                }
                return EnvToken::Not;
            }
            case '{':
            case '}':
                ++uiPos_m;
                sLiteral_m.assign(1, c);
                return EnvToken::Literal;
            default: break;
        }
        if (c == '+' && uiPos_m + 1 < sText_m.size() && sText_m[uiPos_m + 1] == '/') {
            uiPos_m += 2;
            return EnvToken::Slash;
        }
        if (sText_m.compare(uiPos_m, 3, "...") == 0) {
            uiPos_m += 3;
            return EnvToken::Ellipsis;
        }
        // A literal; a backslash takes the next non-blank character as it is.
        while (uiPos_m < sText_m.size() && (sText_m[uiPos_m] == '\\' || !endsLiteral(sText_m, uiPos_m))) {
            char cTaken = sText_m[uiPos_m++];
            if (cTaken == '\\') {
                std::size_t uiAfter = uiPos_m;
                while (uiAfter < sText_m.size() && isDefinitionSpace(sText_m[uiAfter])) ++uiAfter;
                if (uiAfter < sText_m.size()) {
                    cTaken = sText_m[uiAfter];
                    uiPos_m = uiAfter + 1;
                }
            }
            if (sLiteral_m.size() < uiMaxEnvLiteral_g) sLiteral_m.push_back(cTaken);
        }
        return EnvToken::Literal;
    }

    // The class name after "[": a run up to white space or "]".
    std::string_view readClassName() {
        skipSpace();
        std::size_t uiStart = uiPos_m;
        while (uiPos_m < sText_m.size() && !isDefinitionSpace(sText_m[uiPos_m]) && sText_m[uiPos_m] != ']')
            ++uiPos_m;
        return sText_m.substr(uiStart, uiPos_m - uiStart);
    }

    // Whether only white space is left, or the next token begins a new environment.
    bool atEnvironmentEnd() {
        skipSpace();
        if (uiPos_m >= sText_m.size() || sText_m[uiPos_m] == '/') return true;
        return sText_m[uiPos_m] == '+' && uiPos_m + 1 < sText_m.size() && sText_m[uiPos_m + 1] == '/';
    }

    const std::string& literal() const { return sLiteral_m; }
    std::string_view tokenText() const { return sText_m.substr(uiTokenStart_m, uiPos_m - uiTokenStart_m); }
    std::size_t position() const { return uiPos_m; }
    std::string_view text() const { return sText_m; }

private:
    void skipSpace() {
        while (uiPos_m < sText_m.size() && isDefinitionSpace(sText_m[uiPos_m])) ++uiPos_m;
    }

    std::string_view sText_m;
    std::size_t uiPos_m = 0;
    std::size_t uiTokenStart_m = 0;
    std::string sLiteral_m;
};

// ===========================================================================
// Environment reader
// ===========================================================================

void reportEnvironmentMessage(const std::string& sMessage) {
    reportError(MESSAGE_ERROR, "\nCHANGE ENVIRONMENT:\n    %s string environment constraint\n",
                sMessage.c_str());
}

// Reads one environment after its "/"; on a fault it reports the message and
// gives false, the caller then shows the marked text.
class EnvironmentReader {
public:
    EnvironmentReader(EnvScanner& scanner, const StringClass* pClasses)
        : scanner_m(scanner), pClasses_m(pClasses) {}

    // Fills env; the token that ended it (Slash or End) is left in *pEnd.
    bool read(StringEnvironment& env, EnvToken* pEnd) {
        if (scanner_m.atEnvironmentEnd()) return fail("Empty");
        if (!readLeft(env)) return false;
        if (!readRight(env, pEnd)) return false;
        if (env.pLeft == nullptr && env.pRight == nullptr) return fail("Empty");
        return true;
    }

private:
    bool fail(const std::string& sMessage) {
        reportEnvironmentMessage(sMessage);
        return false;
    }
    void warn(const char* pszMessage) { reportEnvironmentMessage(pszMessage); }

    StringEnvItem* makeItem(unsigned uFlags) {
        auto* pItem = new StringEnvItem;
        pItem->uFlags = uFlags;
        return pItem;
    }

    // A literal or a class after its first token; null after a message.
    StringEnvItem* readValueItem(EnvToken token, unsigned uFlags) {
        if (token == EnvToken::Literal) {
            StringEnvItem* pItem = makeItem(uFlags);
            pItem->pszText = copyTextView(scanner_m.literal());
            pItem->uiTextLength = scanner_m.literal().size();
            return pItem;
        }
        // token is OpenBracket
        std::string_view sName = scanner_m.readClassName();
        if (sName.empty()) {
            fail("Missing class name in");
            return nullptr;
        }
        if (scanner_m.next() != EnvToken::CloseBracket) {
            fail("Missing ']' in");
            return nullptr;
        }
        StringClass* pClass = findStringClass(sName, pClasses_m);
        if (pClass == nullptr) {
            fail("Undefined class " + std::string(sName));
            return nullptr;
        }
        StringEnvItem* pItem = makeItem(uFlags | ENV_CLASS);
        pItem->pClass = pClass;
        return pItem;
    }

    // One item beginning with token, "~" already counted into uFlags; null
    // after a message.  Boundaries are handled by the callers.
    StringEnvItem* readItem(EnvToken token, unsigned uFlags) {
        switch (token) {
            case EnvToken::Literal:
            case EnvToken::OpenBracket:
                return readValueItem(token, uFlags);
            case EnvToken::OpenParen: {
                EnvToken inner = scanner_m.next();
                bool bWarned = false;
                while (inner == EnvToken::Not) {
                    if ((uFlags & ENV_NOT) != 0 && !bWarned) {
                        warn("Invalid '~' in");
                        bWarned = true;
                    }
                    uFlags |= ENV_NOT;
                    inner = scanner_m.next();
                }
                if (inner == EnvToken::Boundary) {
                    fail("Invalid '#' in");
                    return nullptr;
                }
                if (inner != EnvToken::Literal && inner != EnvToken::OpenBracket) {
                    fail("Missing optional item in");
                    return nullptr;
                }
                StringEnvItem* pItem = readValueItem(inner, uFlags | ENV_OPTIONAL);
                if (pItem == nullptr) return nullptr;
                if (scanner_m.next() != EnvToken::CloseParen) {
                    freeItems(pItem);
                    fail("Missing ')' in");
                    return nullptr;
                }
                return pItem;
            }
            case EnvToken::CloseBracket:
                fail("Unexpected ']' found in");
                return nullptr;
            case EnvToken::CloseParen:
                fail("Unexpected ')' found in");
                return nullptr;
            default:
                fail("Invalid input '" + std::string(scanner_m.tokenText()) + "' in");
                return nullptr;
        }
    }

    // Items up to "_" or "~_", kept nearest first.
    bool readLeft(StringEnvironment& env) {
        bool bNot = false, bNotWarned = false;
        for (;;) {
            EnvToken token = scanner_m.next();
            switch (token) {
                case EnvToken::End:
                case EnvToken::Slash:
                    return fail("Missing '_' in");
                case EnvToken::Position:
                case EnvToken::NegPosition:
                    if (bNot) warn("Invalid '~' in");
                    env.bNegated = token == EnvToken::NegPosition;
                    return true;
                case EnvToken::Not:
                    if (bNot && !bNotWarned) {
                        warn("Invalid '~' in");
                        bNotWarned = true;
                    }
                    bNot = true;
                    continue;
                case EnvToken::Ellipsis:
                    // Marks the item written before it (farther from "_").
                    if (env.pLeft == nullptr) warn("Invalid '...' in");
                    else env.pLeft->uFlags |= ENV_ELLIPSIS;
                    continue;
                case EnvToken::Boundary: {
                    if (env.pLeft != nullptr) return fail("Invalid '#' in");
                    env.pLeft = makeItem(bNot ? ENV_NOT : 0);
                    break;
                }
                default: {
                    StringEnvItem* pItem = readItem(token, bNot ? ENV_NOT : 0);
                    if (pItem == nullptr) return false;
                    pItem->pNext = env.pLeft;
                    env.pLeft = pItem;
                    break;
                }
            }
            bNot = bNotWarned = false;
        }
    }

    // Items after "_" to the end of the environment, kept in written order.
    bool readRight(StringEnvironment& env, EnvToken* pEnd) {
        bool bNot = false, bNotWarned = false, bEllipsis = false, bBoundary = false;
        StringEnvItem** ppTail = &env.pRight;
        for (;;) {
            EnvToken token = scanner_m.next();
            if (token == EnvToken::End || token == EnvToken::Slash) {
                if (bEllipsis) warn("Invalid '...' in");
                if (bNot) warn("Invalid '~' in");
                *pEnd = token;
                return true;
            }
            if (token == EnvToken::Position || token == EnvToken::NegPosition)
                return fail("Second '_' found in");
            if (bBoundary) return fail("Invalid '#' in");
            if (token == EnvToken::Not) {
                if (bNot && !bNotWarned) {
                    warn("Invalid '~' in");
                    bNotWarned = true;
                }
                bNot = true;
                continue;
            }
            if (token == EnvToken::Ellipsis) {
                bEllipsis = true;  // marks the item written after it
                continue;
            }
            unsigned uFlags = (bNot ? ENV_NOT : 0) | (bEllipsis ? ENV_ELLIPSIS : 0);
            StringEnvItem* pItem;
            if (token == EnvToken::Boundary) {
                pItem = makeItem(uFlags);
                bBoundary = true;
            } else {
                pItem = readItem(token, uFlags);
                if (pItem == nullptr) return false;
            }
            *ppTail = pItem;
            ppTail = &pItem->pNext;
            bNot = bNotWarned = bEllipsis = false;
        }
    }

    EnvScanner& scanner_m;
    const StringClass* pClasses_m;
};

void showErrorPosition(std::string_view sText, std::size_t uiPos) {
    std::string sShown = "\n        ";
    sShown.append(sText.substr(0, uiPos));
    sShown.append("<<ERROR DETECTED HERE>>");
    sShown.append(sText.substr(uiPos));
    sShown.push_back('\n');
    reportError(MESSAGE_ERROR, "%s", sShown.c_str());
}

// ===========================================================================
// Context matching
// ===========================================================================

// Matching a context is a search over states (item, length of text left),
// in the order the items are written to be tried: members in their order,
// then an optional item left out, then one more character skipped before an
// item with an ellipsis.  The first success ends the search.  A state that
// failed fails again, so each is tried at most once per search, and an
// explicit stack keeps long contexts off the call stack.
//
// One matcher serves one context of one environment while a change passes
// over its input.  The left text it is given is always a prefix of the
// output being written, which only grows, and the right text a suffix of
// the fixed input; a state thus names the same text at every position, and
// the states of a failed search stay failed for the whole pass.  Keeping
// them makes a pass over a text of n characters take time linear in n and
// the items, where testing each position afresh would take n squared with
// an ellipsis.
class ContextMatcher {
public:
    // Forgets what earlier texts taught (a new pass, or texts not related).
    void reset() {
        std::fill(aKnown_m.begin(), aKnown_m.end(), 0);
        pItemsOf_m = nullptr;
    }

    // bLeft: items are tested at the end of the text and characters removed
    // from its end; otherwise at its start.
    bool match(std::string_view sText, const StringEnvItem* pFirst, bool bLeft) {
        if (pFirst == nullptr) return true;
        if (pItemsOf_m != pFirst) {
            items_m.clear();
            for (const StringEnvItem* p = pFirst; p != nullptr; p = p->pNext) items_m.push_back(p);
            pItemsOf_m = pFirst;
            std::fill(aKnown_m.begin(), aKnown_m.end(), 0);
        }
        std::size_t uiItems = items_m.size();
        // Cells are length-major, so a longer text only adds cells.
        bKeep_m = sText.size() < uiMaxCells_m / uiItems;
        if (bKeep_m) {
            std::size_t uiCells = (sText.size() + 1) * uiItems;
            if (aKnown_m.size() < uiCells) aKnown_m.resize(uiCells, 0);
        } else {
            sparse_m.clear();
        }
        return search(sText, bLeft);
    }

private:
    struct State {
        std::size_t uiItem;  // index into items_m
        std::size_t uiLeft;  // length of the text still to match
    };
    // A state being tried, with its successors still to try
    // (aSuccessors_m[uiNext, uiEnd)).
    struct Frame {
        State state;
        std::size_t uiBegin;  // where its successors begin in aSuccessors_m
        std::size_t uiNext;
        std::size_t uiEnd;
    };

    // What is known of a state.  The graph of states has no cycles (every
    // step drops a character or passes an item), so a state met again in a
    // search has been searched to its end: it failed, or it is on the path
    // of a success.  Within a pass the same state names the same text, so
    // both outcomes hold for every later search of the pass.
    enum Known : unsigned char { UNKNOWN = 0, FAILED = 1, SUCCEEDS = 2 };

    // Marks a state tried and says what was known of it before.
    Known mark(const State& state) {
        std::size_t uiCell = state.uiLeft * items_m.size() + state.uiItem;
        if (!bKeep_m) return sparse_m.insert(uiCell).second ? UNKNOWN : FAILED;
        Known known = static_cast<Known>(aKnown_m[uiCell]);
        if (known == UNKNOWN) aKnown_m[uiCell] = FAILED;  // until a success says otherwise
        return known;
    }
    // A success: every state on the path to it succeeds.
    bool succeed() {
        if (bKeep_m)
            for (const Frame& frame : frames_m)
                aKnown_m[frame.state.uiLeft * items_m.size() + frame.state.uiItem] = SUCCEEDS;
        return true;
    }

    // Appends the successors of a state to aSuccessors_m in the order they
    // are to be tried; true when the state succeeds by itself.
    bool expand(std::string_view sText, bool bLeft, const State& state) {
        const StringEnvItem* pItem = items_m[state.uiItem];
        std::size_t n = state.uiLeft;
        unsigned uFlags = pItem->uFlags;
        bool bNot = (uFlags & ENV_NOT) != 0;
        bool bBoundary = pItem->pszText == nullptr && (uFlags & ENV_CLASS) == 0;
        std::size_t uiNext = state.uiItem + 1;
        if (n == 0) {
            if (bBoundary) {
                if (!bNot) aSuccessors_m.push_back({uiNext, 0});
            } else {
                if (bNot && pItem->pNext == nullptr) return true;
                if ((uFlags & ENV_OPTIONAL) != 0) aSuccessors_m.push_back({uiNext, 0});
            }
            return false;
        }
        if (bBoundary) return bNot || (uFlags & ENV_ELLIPSIS) != 0;  // away from the edge
        std::string_view sRest = bLeft ? sText.substr(0, n) : sText.substr(sText.size() - n);
        if ((uFlags & ENV_CLASS) != 0) {
            bool bAny = false;
            for (std::string_view sMember : pItem->pClass->memberViews) {
                if (sMember.empty() || !fits(sRest, sMember, bLeft)) continue;
                bAny = true;
                if (bNot) break;
                aSuccessors_m.push_back({uiNext, n - sMember.size()});
            }
            if (!bAny && bNot) aSuccessors_m.push_back({uiNext, n - 1});
        } else {
            std::string_view sLiteral(pItem->pszText, pItem->uiTextLength);
            bool bFits = fits(sRest, sLiteral, bLeft);
            if (bFits && !bNot) aSuccessors_m.push_back({uiNext, n - sLiteral.size()});
            if (!bFits && bNot) aSuccessors_m.push_back({uiNext, n - 1});
        }
        if ((uFlags & ENV_OPTIONAL) != 0) aSuccessors_m.push_back({uiNext, n});
        if ((uFlags & ENV_ELLIPSIS) != 0) aSuccessors_m.push_back({state.uiItem, n - 1});
        return false;
    }

    // Depth first from the whole text at the first item.
    bool search(std::string_view sText, bool bLeft) {
        frames_m.clear();
        aSuccessors_m.clear();
        State root{0, sText.size()};
        Known known = mark(root);
        if (known != UNKNOWN) return known == SUCCEEDS;
        if (expand(sText, bLeft, root)) {
            frames_m.push_back({root, 0, 0, 0});
            return succeed();
        }
        frames_m.push_back({root, 0, 0, aSuccessors_m.size()});
        while (!frames_m.empty()) {
            Frame& frame = frames_m.back();
            if (frame.uiNext == frame.uiEnd) {
                // Every way on from this state failed: it stays marked failed.
                aSuccessors_m.resize(frame.uiBegin);
                frames_m.pop_back();
                continue;
            }
            State state = aSuccessors_m[frame.uiNext++];
            if (state.uiItem == items_m.size()) return succeed();
            Known known = mark(state);
            if (known == SUCCEEDS) return succeed();
            if (known == FAILED) continue;
            std::size_t uiBegin = aSuccessors_m.size();
            if (expand(sText, bLeft, state)) {
                frames_m.push_back({state, uiBegin, uiBegin, uiBegin});
                return succeed();
            }
            frames_m.push_back({state, uiBegin, uiBegin, aSuccessors_m.size()});
        }
        return false;
    }

    // Members and literals are short: compare byte by byte from the end
    // nearest to the change position, which rejects most candidates at once.
    static bool fits(std::string_view sRest, std::string_view sPart, bool bLeft) {
        std::size_t uiLength = sPart.size();
        if (uiLength > sRest.size()) return false;
        const char* pRest = bLeft ? sRest.data() + sRest.size() - uiLength : sRest.data();
        if (bLeft) {
            for (std::size_t i = uiLength; i-- > 0;)
                if (pRest[i] != sPart[i]) return false;
        } else {
            for (std::size_t i = 0; i < uiLength; ++i)
                if (pRest[i] != sPart[i]) return false;
        }
        return true;
    }

    // Failed states are kept while items times lengths stays below this;
    // past it each search marks its states in a set of its own.
    static constexpr std::size_t uiMaxCells_m = 1u << 22;

    const StringEnvItem* pItemsOf_m = nullptr;  // the context items_m holds
    std::vector<const StringEnvItem*> items_m;
    std::vector<Frame> frames_m;                // the path of the running search
    std::vector<State> aSuccessors_m;           // successors of the frames, frame by frame
    std::vector<unsigned char> aKnown_m;        // Known of each state in this pass
    std::unordered_set<std::size_t> sparse_m;   // tried states when aKnown_m would be too big
    bool bKeep_m = true;                        // aKnown_m is in use for this search
};

// The matchers of one change's environments, two for each.
class EnvironmentTester {
public:
    void start(const StringEnvironment* pEnvironments) {
        pEnvironments_m = pEnvironments;
        std::size_t uiCount = 0;
        for (const StringEnvironment* p = pEnvironments; p != nullptr; p = p->pNext) ++uiCount;
        if (matchers_m.size() < 2 * uiCount) matchers_m.resize(2 * uiCount);
        for (ContextMatcher& matcher : matchers_m) matcher.reset();
    }
    // The left text must extend the one of the previous test, the right
    // text be a suffix of the same input (see ContextMatcher).
    bool satisfied(std::string_view sLeft, std::string_view sRight) {
        if (pEnvironments_m == nullptr) return true;
        std::size_t i = 0;
        for (const StringEnvironment* pEnv = pEnvironments_m; pEnv != nullptr; pEnv = pEnv->pNext, i += 2) {
            bool bMatch = matchers_m[i].match(sLeft, pEnv->pLeft, true) &&
                          matchers_m[i + 1].match(sRight, pEnv->pRight, false);
            if (bMatch != pEnv->bNegated) return true;
        }
        return false;
    }

private:
    const StringEnvironment* pEnvironments_m = nullptr;
    std::vector<ContextMatcher> matchers_m;
};

}  // namespace

// ===========================================================================
// Public interface
// ===========================================================================

StringEnvironment* parseEnvironments(const char* pszText, const StringClass* pClasses) {
    if (pszText == nullptr) return nullptr;
    EnvScanner scanner(pszText);
    StringEnvironment* pHead = nullptr;
    StringEnvironment** ppTail = &pHead;
    EnvToken token = scanner.next();
    if (token == EnvToken::End) return nullptr;
    if (token != EnvToken::Slash) {
        reportEnvironmentMessage("Invalid input '" + std::string(scanner.tokenText()) + "' in");
        showErrorPosition(scanner.text(), scanner.position());
        return nullptr;
    }
    EnvironmentReader reader(scanner, pClasses);
    while (token == EnvToken::Slash) {
        auto* pEnv = new StringEnvironment;
        if (!reader.read(*pEnv, &token)) {
            freeEnvironments(pEnv);
            showErrorPosition(scanner.text(), scanner.position());
            break;
        }
        *ppTail = pEnv;
        ppTail = &pEnv->pNext;
    }
    return pHead;
}

bool environmentSatisfied(std::string_view sLeft, std::string_view sRight,
                          const StringEnvironment* pEnvironments) {
    EnvironmentTester tester;
    tester.start(pEnvironments);
    return tester.satisfied(sLeft, sRight);
}

OrthoChange* parseChange(const char* pszDefinition, const StringClass* pClasses) {
    if (pszDefinition == nullptr) return nullptr;
    std::string_view sDefinition(pszDefinition);

    // The comment is split off first, also from inside quoted strings.
    std::string_view sComment;
    bool bComment = false;
    std::size_t uiComment = sDefinition.find(" // ");
    if (uiComment != std::string_view::npos) {
        sComment = sDefinition.substr(uiComment + 4);
        while (!sComment.empty() && isDefinitionSpace(sComment.front())) sComment.remove_prefix(1);
        bComment = !sComment.empty();
        sDefinition = sDefinition.substr(0, uiComment);
    }

    auto invalid = [&]() -> OrthoChange* {
        reportError(MESSAGE_ERROR, "%sInvalid change definition: %s\n", szChangePrefix_m, pszDefinition);
        return nullptr;
    };

    std::size_t uiPos = 0;
    while (uiPos < sDefinition.size() && isDefinitionSpace(sDefinition[uiPos])) ++uiPos;
    if (uiPos >= sDefinition.size()) return invalid();
    char cQuote = sDefinition[uiPos];
    std::size_t uiMatchStart = uiPos + 1;
    std::size_t uiMatchEnd = sDefinition.find(cQuote, uiMatchStart);
    if (uiMatchEnd == std::string_view::npos) return invalid();
    std::size_t uiReplacementOpen = sDefinition.find(cQuote, uiMatchEnd + 1);
    if (uiReplacementOpen == std::string_view::npos) return invalid();
    std::size_t uiReplacementEnd = sDefinition.find(cQuote, uiReplacementOpen + 1);
    if (uiReplacementEnd == std::string_view::npos) return invalid();

    std::string_view sRest = sDefinition.substr(uiReplacementEnd + 1);
    while (!sRest.empty() && isDefinitionSpace(sRest.front())) sRest.remove_prefix(1);
    StringEnvironment* pEnvironments = nullptr;
    if (!sRest.empty()) {
        if (!sRest.starts_with('/') && !sRest.starts_with("+/")) return invalid();
        std::string sEnvironmentText(sRest);
        pEnvironments = parseEnvironments(sEnvironmentText.c_str(), pClasses);
        if (pEnvironments == nullptr) {
            reportError(MESSAGE_ERROR, "%sInvalid environment in change: %s\n", szChangePrefix_m,
                        pszDefinition);
            return nullptr;
        }
    }

    auto* pChange = new OrthoChange;
    pChange->pszMatch = copyTextView(sDefinition.substr(uiMatchStart, uiMatchEnd - uiMatchStart));
    pChange->pszReplacement =
        copyTextView(sDefinition.substr(uiReplacementOpen + 1, uiReplacementEnd - uiReplacementOpen - 1));
    pChange->pEnvironments = pEnvironments;
    if (bComment) pChange->pszComment = copyTextView(sComment);
    return pChange;
}

bool applyChangesTo(std::string_view sText, const OrthoChange* pList, std::string& sResult) {
    sResult.assign(sText);
    if (pList == nullptr) return true;
    EnvironmentTester tester;
    std::string sOutput;
    sOutput.reserve(128);
    sResult.reserve(128);
    bool bWithinBound = true;
    for (const OrthoChange* pChange = pList; pChange != nullptr; pChange = pChange->pNext) {
        const std::string& sInput = sResult;
        std::string_view sMatch(pChange->pszMatch != nullptr ? pChange->pszMatch : "");
        std::string_view sReplacement(pChange->pszReplacement != nullptr ? pChange->pszReplacement : "");
        std::size_t uiLimit = std::max(uiMaxChangedLength_g, sInput.size());
        // Whether a replacement keeps the finished text within the bound,
        // with uiLeft input characters still to be copied after it.
        auto fitsBound = [&](std::size_t uiLeft) {
            if (sReplacement.size() <= sMatch.size()) return true;
            if (sOutput.size() + sReplacement.size() + uiLeft <= uiLimit) return true;
            bWithinBound = false;
            return false;
        };
        std::string_view sIn(sInput);
        sOutput.clear();
        tester.start(pChange->pEnvironments);
        if (!sMatch.empty()) {
            std::size_t uiPos = 0;
            for (;;) {
                std::size_t uiFound = sIn.find(sMatch, uiPos);
                if (uiFound == std::string_view::npos) {
                    sOutput.append(sIn.substr(uiPos));
                    break;
                }
                sOutput.append(sIn.substr(uiPos, uiFound - uiPos));
                std::string_view sAfter = sIn.substr(uiFound + sMatch.size());
                if (tester.satisfied(sOutput, sAfter) && fitsBound(sAfter.size())) {
                    sOutput.append(sReplacement);
                    uiPos = uiFound + sMatch.size();
                } else {
                    // Occurrences may overlap: search again one character on.
                    sOutput.push_back(sIn[uiFound]);
                    uiPos = uiFound + 1;
                }
            }
        } else {
            for (std::size_t uiPos = 0; uiPos <= sIn.size(); ++uiPos) {
                std::string_view sAfter = sIn.substr(uiPos);
                if (tester.satisfied(sOutput, sAfter) && fitsBound(sAfter.size()))
                    sOutput.append(sReplacement);
                if (uiPos < sIn.size()) sOutput.push_back(sIn[uiPos]);
            }
        }
        sResult.swap(sOutput);
    }
    return bWithinBound;
}

void reportChangedLengthBound(std::string_view sWord) {
    std::string sShown(sWord.substr(0, 64));
    reportError(MESSAGE_WARNING,
                "%sChanges would make \"%s%s\" longer than %zu characters: stopped lengthening it\n",
                szChangePrefix_m, sShown.c_str(), sWord.size() > 64 ? "..." : "", uiMaxChangedLength_g);
}

char* applyChanges(const char* pszText, const OrthoChange* pList) {
    if (pszText == nullptr) return nullptr;
    std::string sResult;
    if (!applyChangesTo(pszText, pList, sResult)) reportChangedLengthBound(pszText);
    return copyTextView(sResult);
}

void freeEnvironments(StringEnvironment* pList) {
    while (pList != nullptr) {
        StringEnvironment* pNext = pList->pNext;
        freeItems(pList->pLeft);
        freeItems(pList->pRight);
        delete pList;
        pList = pNext;
    }
}

void freeChanges(OrthoChange* pList) {
    while (pList != nullptr) {
        OrthoChange* pNext = pList->pNext;
        freeMemory(pList->pszMatch);
        freeMemory(pList->pszReplacement);
        freeMemory(pList->pszComment);
        freeEnvironments(pList->pEnvironments);
        delete pList;
        pList = pNext;
    }
}

}  // namespace trelvo
