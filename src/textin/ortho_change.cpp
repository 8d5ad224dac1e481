// Orthography changes and their string environment constraints: the change
// reader, the environment reader, the context matcher and the application of
// a change list to a word.

#include "textin/ortho_change.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "support/memory.h"
#include "support/message.h"
#include "textin/string_class.h"

namespace trelvo {

namespace {

constexpr const char szChangePrefix_m[] = "CHANGE: ";

char* copyView(std::string_view sText) {
    auto* pszCopy = static_cast<char*>(allocMemory(sText.size() + 1));
    if (!sText.empty()) std::memcpy(pszCopy, sText.data(), sText.size());
    return pszCopy;
}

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
            pItem->pszText = copyView(scanner_m.literal());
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

// Matching a context is a search over (item, length of text left) pairs.
// Instead of backtracking, which is exponential in the optional and
// ellipsis items, the set of lengths still possible is carried from item to
// item; the result is the same, since only whether a match exists counts.
class ContextMatcher {
public:
    // bLeft: items are tested at the end of the text and characters removed
    // from its end; otherwise at its start.
    bool match(std::string_view sText, const StringEnvItem* pItem, bool bLeft) {
        if (pItem == nullptr) return true;
        std::size_t uiSize = sText.size();
        if (aStamp_m.size() < uiSize + 1) aStamp_m.resize(uiSize + 1, 0);
        current_m.clear();
        current_m.push_back(uiSize);
        for (; pItem != nullptr; pItem = pItem->pNext) {
            unsigned uFlags = pItem->uFlags;
            bool bNot = (uFlags & ENV_NOT) != 0;
            if ((uFlags & ENV_ELLIPSIS) != 0) {
                // Any characters may be skipped before the item: every
                // shorter text is possible as well, nearest first.
                std::size_t uiLongest = *std::max_element(current_m.begin(), current_m.end());
                current_m.clear();
                for (std::size_t n = uiLongest + 1; n-- > 0;) current_m.push_back(n);
            }
            newStep();
            // After the last item any length left will do: the first one
            // found ends the test.
            bool bLastItem = pItem->pNext == nullptr;
            for (std::size_t n : current_m) {
                std::string_view sRest = bLeft ? sText.substr(0, n) : sText.substr(uiSize - n);
                if (n == 0) {
                    if (pItem->pszText == nullptr && (uFlags & ENV_CLASS) == 0) {
                        if (!bNot) add(0);
                    } else {
                        if ((uFlags & ENV_OPTIONAL) != 0) add(0);
                        if (bNot && pItem->pNext == nullptr) return true;
                    }
                    continue;
                }
                if ((uFlags & ENV_CLASS) != 0) {
                    bool bAny = false;
                    for (std::string_view sMember : pItem->pClass->memberViews) {
                        if (sMember.empty() || !fits(sRest, sMember, bLeft)) continue;
                        bAny = true;
                        if (bNot) break;
                        add(n - sMember.size());
                        if (bLastItem) return true;
                    }
                    if (!bAny && bNot) add(n - 1);
                } else if (pItem->pszText != nullptr) {
                    std::string_view sLiteral(pItem->pszText, pItem->uiTextLength);
                    bool bFits = fits(sRest, sLiteral, bLeft);
                    if (bFits && !bNot) add(n - sLiteral.size());
                    if (!bFits && bNot) add(n - 1);
                } else if (bNot || (uFlags & ENV_ELLIPSIS) != 0) {
                    return true;  // a boundary away from the word's edge
                }
                if ((uFlags & ENV_OPTIONAL) != 0) add(n);
                if (bLastItem && !next_m.empty()) return true;
            }
            if (next_m.empty()) return false;
            current_m.swap(next_m);
        }
        return true;
    }

private:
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
    void newStep() {
        next_m.clear();
        if (++uiStamp_m == 0) {  // wrapped: forget every old mark
            std::fill(aStamp_m.begin(), aStamp_m.end(), 0);
            uiStamp_m = 1;
        }
    }
    void add(std::size_t n) {
        if (aStamp_m[n] == uiStamp_m) return;
        aStamp_m[n] = uiStamp_m;
        next_m.push_back(n);
    }

    std::vector<std::size_t> current_m, next_m;
    std::vector<unsigned> aStamp_m;
    unsigned uiStamp_m = 0;
};

bool satisfied(ContextMatcher& matcher, std::string_view sLeft, std::string_view sRight,
               const StringEnvironment* pEnvironments) {
    if (pEnvironments == nullptr) return true;
    for (const StringEnvironment* pEnv = pEnvironments; pEnv != nullptr; pEnv = pEnv->pNext) {
        bool bMatch = matcher.match(sLeft, pEnv->pLeft, true) && matcher.match(sRight, pEnv->pRight, false);
        if (bMatch != pEnv->bNegated) return true;
    }
    return false;
}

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
    ContextMatcher matcher;
    return satisfied(matcher, sLeft, sRight, pEnvironments);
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
    pChange->pszMatch = copyView(sDefinition.substr(uiMatchStart, uiMatchEnd - uiMatchStart));
    pChange->pszReplacement =
        copyView(sDefinition.substr(uiReplacementOpen + 1, uiReplacementEnd - uiReplacementOpen - 1));
    pChange->pEnvironments = pEnvironments;
    if (bComment) pChange->pszComment = copyView(sComment);
    return pChange;
}

bool applyChangesTo(std::string_view sText, const OrthoChange* pList, std::string& sResult) {
    sResult.assign(sText);
    if (pList == nullptr) return true;
    ContextMatcher matcher;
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
                if (satisfied(matcher, sOutput, sAfter, pChange->pEnvironments) &&
                    fitsBound(sAfter.size())) {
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
                if (satisfied(matcher, sOutput, sAfter, pChange->pEnvironments) && fitsBound(sAfter.size()))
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
    return copyView(sResult);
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
