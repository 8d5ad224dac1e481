// The two-level recognizer: a depth-first walk of the lexicon tries while
// the rule automata step over lexical:surface pairs.
//
// The walk keeps its own stack of frames instead of recursing, so a word of
// any length (and a lexicon of long chains of null morphemes) cannot run the
// program's stack out.  Each frame tries its four moves in their fixed
// order and hands down a fresh copy of its rule states to every move, so the
// results come out in the order a recursive walk would find them.
#include "twolevel/recognizer.h"

#include <cstdarg>
#include <cstring>

#include "support/interrupt.h"
#include "support/message.h"
#include "twolevel/mavik_messages.h"

namespace trelvo {

namespace {

MavikWalkStatistics walkStatistics_m;

void showRecognizerMessage(const MavikLanguage& language, const MessageEntry& entry, ...) {
    va_list args;
    va_start(args, entry);
    showMessageV(entry, language.bQuiet, language.bShowWarnings, language.pLogFile, nullptr, 0, args);
    va_end(args);
}

// The text of a code for message 801: an alphabet code beyond the
// alphabet cannot be named.
std::string pairSymbolText(const MavikLanguage& language, unsigned char cCode) {
    if (cCode >= 1 && cCode < NULL_CODE && cCode > language.uiAlphabetSize()) return "?BAD?";
    return symbolText(language, cCode);
}

// Steps every rule over feasible pair iPair (its column was found at load
// time).  0 when all accept, else the first rule that does not.
unsigned stepPair(std::size_t uiPair, std::uint16_t* puiStates, const MavikLanguage& language) {
    for (std::size_t r = 0; r < language.pRules.size(); ++r) {
        const MavikRule& rule = language.pRules[r];
        std::int32_t iColumn = rule.aiPairColumn[uiPair];
        if (iColumn < 0) {
            showRecognizerMessage(language, kMavikRuleInvalid801, static_cast<int>(r + 1),
                                  pairSymbolText(language, language.pFeasibleLexical[uiPair]).c_str(),
                                  pairSymbolText(language, language.pFeasibleSurface[uiPair]).c_str());
            return static_cast<unsigned>(r + 1);
        }
        std::uint16_t uiNext = rule.nextState(puiStates[r], static_cast<unsigned>(iColumn));
        if (uiNext == 0) return static_cast<unsigned>(r + 1);
        puiStates[r] = uiNext;
    }
    return 0;
}

// True when the column covers the pair, tested as the pair lists are laid
// out: a concrete side has one code throughout.
bool columnCovers(const MavikColumn& column, unsigned char cLexical, unsigned char cSurface) {
    const std::string& lexical = column.pszLexicalCodes;
    const std::string& surface = column.pszSurfaceCodes;
    if (lexical.empty()) return false;
    auto at = [](const std::string& s, std::size_t i) { return static_cast<unsigned char>(s[i]); };
    if (at(lexical, 0) == cLexical && at(surface, 0) == cSurface) return true;
    if (column.eLexicalKind & SYMBOL_CONCRETE)
        return at(lexical, 0) == cLexical && surface.find(static_cast<char>(cSurface)) != std::string::npos;
    if (column.eSurfaceKind & SYMBOL_CONCRETE)
        return at(surface, 0) == cSurface && lexical.find(static_cast<char>(cLexical)) != std::string::npos;
    for (std::size_t i = 0; i < lexical.size(); ++i)
        if (at(lexical, i) == cLexical && at(surface, i) == cSurface) return true;
    return false;
}

}  // namespace

const MavikWalkStatistics& getMavikWalkStatistics() { return walkStatistics_m; }

// ===========================================================================
// The parts
// ===========================================================================

bool wordToCodes(const char* pszWord, const MavikLanguage& language, std::string& codes) {
    std::size_t uiBad = 0;
    if (formToCodes(language, pszWord, codes, &uiBad)) return true;
    showRecognizerMessage(language, kMavikWordNotInAlphabet800, pszWord, pszWord + uiBad);
    // The log gets the text once more, without its header.
    if (language.pLogFile) {
        std::fprintf(language.pLogFile, "Form [ %s ] contains character not in alphabet: %s\n", pszWord,
                     pszWord + uiBad);
    }
    return false;
}

unsigned stepAutomata(unsigned char cLexical, unsigned char cSurface, std::uint16_t* puiStates,
                      const MavikLanguage& language) {
    int iPair = findFeasiblePair(language, cLexical, cSurface);
    if (iPair >= 0) return stepPair(static_cast<std::size_t>(iPair), puiStates, language);
    // A pair that is not feasible: search the columns themselves.
    for (std::size_t r = 0; r < language.pRules.size(); ++r) {
        const MavikRule& rule = language.pRules[r];
        std::size_t c = 0;
        while (c < rule.pColumns.size() && !columnCovers(rule.pColumns[c], cLexical, cSurface)) ++c;
        if (c == rule.pColumns.size()) {
            showRecognizerMessage(language, kMavikRuleInvalid801, static_cast<int>(r + 1),
                                  pairSymbolText(language, cLexical).c_str(),
                                  pairSymbolText(language, cSurface).c_str());
            return static_cast<unsigned>(r + 1);
        }
        std::uint16_t uiNext = rule.nextState(puiStates[r], static_cast<unsigned>(c));
        if (uiNext == 0) return static_cast<unsigned>(r + 1);
        puiStates[r] = uiNext;
    }
    return 0;
}

unsigned allStatesFinal(const std::uint16_t* puiStates, const MavikLanguage& language) {
    for (std::size_t r = 0; r < language.pRules.size(); ++r)
        if (!language.pRules[r].pbFinal[puiStates[r] - 1u]) return static_cast<unsigned>(r + 1);
    return 0;
}

bool isFeasibleLexical(unsigned char cCode, const MavikLanguage& language) {
    if (cCode == BOUNDARY_CODE) return language.bBoundaryLexical;
    for (unsigned char c : language.pFeasibleLexical)
        if (c == cCode) return true;
    return false;
}

// ===========================================================================
// The walk
// ===========================================================================

namespace {

// Moves of a frame, in their order.
enum WalkStage : unsigned char { STAGE_ENTRIES, STAGE_DELETIONS, STAGE_MATCHES, STAGE_NULL, STAGE_DONE };

struct WalkFrame {
    std::uint32_t uiLexicon;      // sublexicon walked
    std::uint32_t uiNode;         // node reached in its trie
    std::uint32_t uiPos;          // input codes used
    std::size_t uiStates;         // offset of the states received (in the states stack)
    bool bRoot;                   // entered at the sublexicon's root through a continuation
    bool bPushedLink;             // this frame's walk added a morpheme to the chain
    bool bContinued = false;      // an entry here continued into an alternation
    bool bEntriesStarted = false; // move 1 has begun
    WalkStage eStage = STAGE_ENTRIES;
    const MavikEntry* pEntry = nullptr;  // move 1: the entry being continued
    std::size_t uiMember = 0;            // move 1: the next alternation member
    std::size_t uiPair = 0;              // moves 2, 3: the next feasible pair
    unsigned long ulPathsAtStart = 0;    // complete paths found before this frame
};

class Walk {
public:
    Walk(MavikLanguage& language, const std::string& input) : language_m(language), input_m(input) {
        uiRules_m = language.pRules.size();
        frames_m.reserve(64);
        states_m.reserve(64 * uiRules_m);
    }

    // An interrupt that unwinds through the walk leaves no results behind.
    ~Walk() { freeMavikResults(pResults_m); }
    Walk(const Walk&) = delete;
    Walk& operator=(const Walk&) = delete;

    // Walks from INITIAL with the start states; the results in order.
    MavikResult* run(const std::vector<std::uint16_t>& start) {
        states_m = start;
        auto uiInitial = static_cast<std::uint32_t>(language_m.pInitialLexicon - language_m.pLexicons.data());
        enterRoot(uiInitial, 0, 0, false);
        while (!frames_m.empty()) {
            if ((++ulSteps_m & 0xFFF) == 0) pollInterrupt();
            advance();
        }
        MavikResult* pResults = pResults_m;
        pResults_m = nullptr;
        return pResults;
    }

private:
    std::uint16_t* statesOf(const WalkFrame& frame) { return states_m.data() + frame.uiStates; }

    // A fresh copy of the frame's states on top of the states stack.
    std::size_t copyStates(std::size_t uiFrom) {
        std::size_t uiAt = states_m.size();
        states_m.resize(uiAt + uiRules_m);
        std::memcpy(states_m.data() + uiAt, states_m.data() + uiFrom, uiRules_m * sizeof(std::uint16_t));
        return uiAt;
    }

    void pushFrame(std::uint32_t uiLexicon, std::uint32_t uiNode, std::uint32_t uiPos, std::size_t uiStates,
                   bool bRoot, bool bPushedLink) {
        WalkFrame frame{uiLexicon, uiNode, uiPos, uiStates, bRoot, bPushedLink};
        frame.ulPathsAtStart = walkStatistics_m.ulPaths;
        frames_m.push_back(frame);
    }

    // True when the current path entered this sublexicon at this position
    // with these states already: going on would only go round again.
    bool isReentry(std::uint32_t uiLexicon, std::uint32_t uiPos, const std::uint16_t* puiStates) const {
        for (std::size_t i = frames_m.size(); i-- > 0;) {
            const WalkFrame& frame = frames_m[i];
            if (frame.uiPos != uiPos) break;  // positions never decrease along a path
            if (frame.bRoot && frame.uiLexicon == uiLexicon &&
                std::memcmp(states_m.data() + frame.uiStates, puiStates, uiRules_m * sizeof(std::uint16_t)) == 0)
                return true;
        }
        return false;
    }

    // Starts a walk at a sublexicon's root with the states on top of the
    // states stack (which the new frame takes over).
    void enterRoot(std::uint32_t uiLexicon, std::uint32_t uiPos, std::size_t uiStates, bool bPushedLink) {
        const MavikSublexicon& sublexicon = language_m.pLexicons[uiLexicon];
        if (!sublexicon.hasEntries()) {
            if (!language_m.bQuiet) showRecognizerMessage(language_m, kMavikEmptySection803, sublexicon.pszName.c_str());
            dropStates(uiStates, bPushedLink);
            return;
        }
        if (isReentry(uiLexicon, uiPos, states_m.data() + uiStates)) {
            ++walkStatistics_m.ulReentriesCut;
            dropStates(uiStates, bPushedLink);
            return;
        }
        pushFrame(uiLexicon, 0, uiPos, uiStates, true, bPushedLink);
    }

    // Undoes what a move prepared when its walk does not start.
    void dropStates(std::size_t uiStates, bool bPushedLink) {
        states_m.resize(uiStates);
        if (bPushedLink) chain_m.pop_back();
    }

    void pushLink(const MavikEntry* pEntry, std::uint32_t uiLexicon) {
        chain_m.push_back({pEntry, language_m.pLexicons[uiLexicon].pszName.c_str()});
    }

    void completePath() {
        ++walkStatistics_m.ulPaths;
        // The chain as a linked list of morphemes, for the result step.
        std::vector<MavikMorpheme> links(chain_m.size());
        for (std::size_t i = 0; i < chain_m.size(); ++i) {
            links[i].pEntry = chain_m[i].pEntry;
            links[i].pszLexicon = chain_m[i].pszLexicon;
            links[i].pPrevious = i > 0 ? &links[i - 1] : nullptr;
            links[i].pNext = i + 1 < links.size() ? &links[i + 1] : nullptr;
        }
        pResults_m = acceptMavikPath(links.empty() ? nullptr : &links.back(), pResults_m, language_m);
    }

    // One step of the top frame: starts its next move, or ends it.
    void advance() {
        WalkFrame& frame = frames_m.back();
        const MavikSublexicon& sublexicon = language_m.pLexicons[frame.uiLexicon];
        const MavikTrieNode& node = sublexicon.aNodes[frame.uiNode];
        switch (frame.eStage) {
        case STAGE_ENTRIES:
            if (!frame.bEntriesStarted) {
                frame.bEntriesStarted = true;
                frame.pEntry = node.pEntries;
                frame.uiMember = 0;
            }
            while (frame.pEntry != nullptr) {
                const MavikEntry& entry = *frame.pEntry;
                if (entry.uiContinuation != BOUNDARY_CONTINUATION) {
                    const auto& members = language_m.pAlternations[entry.uiContinuation].piLexicons;
                    if (!members.empty()) frame.bContinued = true;
                    if (frame.uiMember < members.size()) {
                        // Back here after the walk, for the entry's next member.
                        auto uiNext = static_cast<std::uint32_t>(members[frame.uiMember++]);
                        std::uint32_t uiPos = frame.uiPos;
                        std::size_t uiStates = copyStates(frame.uiStates);
                        pushLink(&entry, frame.uiLexicon);
                        enterRoot(uiNext, uiPos, uiStates, true);
                        return;
                    }
                } else if (frame.uiPos == input_m.size()) {
                    std::size_t uiStates = copyStates(frame.uiStates);
                    bool bBlocked = language_m.bBoundaryLexical &&
                                    stepAutomata(BOUNDARY_CODE, BOUNDARY_CODE, states_m.data() + uiStates, language_m) != 0;
                    if (!bBlocked && allStatesFinal(states_m.data() + uiStates, language_m) == 0) {
                        pushLink(&entry, frame.uiLexicon);
                        completePath();
                        chain_m.pop_back();
                    }
                    states_m.resize(uiStates);
                }
                frame.pEntry = entry.pNext;
                frame.uiMember = 0;
            }
            frame.eStage = STAGE_DELETIONS;
            frame.uiPair = 0;
            return;
        case STAGE_DELETIONS:
            while (frame.uiPair < language_m.aDeletionPairs.size()) {
                std::size_t p = language_m.aDeletionPairs[frame.uiPair++];
                std::uint32_t uiChild = sublexicon.child(frame.uiNode, language_m.pFeasibleLexical[p]);
                if (uiChild == 0) continue;
                if (tryPair(frame, p, uiChild, frame.uiPos)) return;
            }
            frame.eStage = STAGE_MATCHES;
            frame.uiPair = 0;
            return;
        case STAGE_MATCHES:
            if (frame.uiPos < input_m.size()) {
                const auto& matches = language_m.aPairsBySurface[static_cast<unsigned char>(input_m[frame.uiPos])];
                while (frame.uiPair < matches.size()) {
                    std::size_t p = matches[frame.uiPair++];
                    unsigned char cLexical = language_m.pFeasibleLexical[p];
                    std::uint32_t uiChild = sublexicon.child(frame.uiNode, cLexical);
                    if (uiChild != 0) {
                        if (tryPair(frame, p, uiChild, frame.uiPos + 1)) return;
                    } else if (cLexical == NULL_CODE) {
                        // An insertion stays at this node; it is not tried once an
                        // entry here continued and a path was found in this step.
                        bool bSuppressed = frame.bContinued && walkStatistics_m.ulPaths > frame.ulPathsAtStart;
                        if (!bSuppressed && tryPair(frame, p, frame.uiNode, frame.uiPos + 1)) return;
                    }
                }
            }
            frame.eStage = STAGE_NULL;
            return;
        case STAGE_NULL: {
            frame.eStage = STAGE_DONE;
            std::uint32_t uiChild = sublexicon.child(frame.uiNode, NULL_CODE);
            if (uiChild != 0) {
                std::size_t uiStates = copyStates(frame.uiStates);
                pushFrame(frame.uiLexicon, uiChild, frame.uiPos, uiStates, false, false);
            }
            return;
        }
        case STAGE_DONE: {
            bool bPushedLink = frame.bPushedLink;
            states_m.resize(frame.uiStates);
            frames_m.pop_back();
            if (bPushedLink) chain_m.pop_back();
            return;
        }
        }
    }

    // Steps a copy of the frame's states over pair p and walks on from the
    // node when no rule blocks.  True when a frame was pushed.
    bool tryPair(WalkFrame& frame, std::size_t p, std::uint32_t uiNode, std::uint32_t uiPos) {
        std::size_t uiStates = copyStates(frame.uiStates);
        if (stepPair(p, states_m.data() + uiStates, language_m) != 0) {
            states_m.resize(uiStates);
            return false;
        }
        pushFrame(frame.uiLexicon, uiNode, uiPos, uiStates, false, false);
        return true;
    }

    struct Link {
        const MavikEntry* pEntry;
        const char* pszLexicon;
    };

    MavikLanguage& language_m;
    const std::string& input_m;
    std::size_t uiRules_m;
    std::vector<WalkFrame> frames_m;
    std::vector<std::uint16_t> states_m;  // the frames' states, one block of uiRules_m each
    std::vector<Link> chain_m;            // the morphemes of the current path
    MavikResult* pResults_m = nullptr;
    unsigned long ulSteps_m = 0;
};

}  // namespace

MavikResult* recognizeMavikWord(const char* pszWord, MavikLanguage& language) {
    walkStatistics_m = {};
    if (language.ppszAlphabet.empty() || language.pInitialLexicon == nullptr) return nullptr;
    std::string input;
    if (!wordToCodes(pszWord, language, input)) return nullptr;

    // The word grammar's settings as they are now hold for the whole call;
    // only its two counters are kept afterwards.
    TrelSettings saved = language.sWordGrammar;
    std::vector<std::uint16_t> states(language.pRules.size(), 1);
    MavikResult* pResults = nullptr;
    if (!isFeasibleLexical(BOUNDARY_CODE, language) ||
        stepAutomata(BOUNDARY_CODE, BOUNDARY_CODE, states.data(), language) == 0) {
        Walk walk(language, input);
        pResults = walk.run(states);
    }
    finishMavikResults(pResults, language);
    int iDisplayCounter = language.sWordGrammar.iDisplayCounter;
    int iParseCount = language.sWordGrammar.iParseCount;
    language.sWordGrammar = saved;
    language.sWordGrammar.iDisplayCounter = iDisplayCounter;
    language.sWordGrammar.iParseCount = iParseCount;
    return pResults;
}

}  // namespace trelvo
