// The analysis engine (see engine.h): a depth-first search over prefixes,
// roots, suffixes and infixes of each form, with the tests of each new
// morpheme and the final tests of each complete sequence.
#include "analyzer/engine.h"

#include <algorithm>
#include <map>
#include <unordered_set>

#include "analyzer/classes.h"
#include "analyzer/env_match.h"
#include "support/trie.h"

namespace trelvo {

namespace {

// One stored allomorph that matches the text at the current position. It points at the
// dictionary's entry, so the dictionary data must stay in place while a search runs.
struct Candidate {
    const AllomorphEntry* pAllomorph;
    std::size_t uiLength;
    std::size_t uiChainPosition;   // place in its index chain (newest first)
};

// Holds one partial sequence as a doubly linked list from pFirst_ to pLast_, which the search
// methods extend by link, explore by recursion and shrink by unlink. Every recursive call must
// hand back the list, text_ and uiDepth_ as it found them, because its caller goes on with the
// next candidate from that state.
class Engine {
public:
    Engine(const ZandorData& data, const ZandorWordInfo& info, std::vector<ZandorAnalysis>* pResults)
        : data_(data), info_(info), pResults_(pResults) {}

    unsigned analyze(std::string_view form) {
        form_ = form;
        text_.assign(form);
        pFirst_ = pLast_ = nullptr;
        // The recursion does all the work: prefixes lead to roots, roots to suffixes, and finish
        // stores a result each time the whole text is used up.
        searchPrefixes(0, 0, 0, 0);
        if (bTooManyMorphemes_) reportTooManyMorphemes();
        return uiAdded_;
    }

private:
    // ---- candidates ------------------------------------------------------------

    // Candidate lists are kept per search depth, so the search allocates
    // only while it goes deeper than before.
    struct CandidateBuffer {
        Engine& engine;
        std::vector<Candidate>& list;
        explicit CandidateBuffer(Engine& e) : engine(e), list(e.buffer()) {}
        // Releases the buffer of this depth on every way out, including the early returns of the
        // callers. Buffers are therefore released in the reverse order of their taking.
        ~CandidateBuffer() { --engine.uiDepth_; }
    };
    std::vector<Candidate>& buffer() {
        // Growing buffers_ may move the inner vectors, which keeps their elements in place but
        // leaves older list references dangling. A caller therefore has to fill its list and start
        // its loop before it goes deeper, and must not use the reference afterwards.
        if (uiDepth_ == buffers_.size()) buffers_.emplace_back();
        std::vector<Candidate>& list = buffers_[uiDepth_++];
        list.clear();
        return list;
    }

    // Every stored allomorph of the type that the text at uiPos begins
    // with: longer ones first, equal lengths in load order.
    void findCandidates(std::size_t uiPos, std::uint8_t uType, std::vector<Candidate>* pList) const {
        if (data_.pAllomorphIndex == nullptr) return;
        std::string_view rest = std::string_view(text_).substr(uiPos);
        const void* apChains[8];
        std::size_t uiChains = 0;
        char szKey[8];
        // Keys run from length 0 to at most 7, so there are at most eight of them, which is what
        // apChains holds, and szKey keeps room for the terminator.
        std::size_t uiKeys = std::min<std::size_t>({rest.size(), data_.uiIndexDepth, sizeof szKey - 1});
        // An allomorph shorter than the index depth is stored under its whole text, so the shorter
        // keys must be looked up too. With depth 2 and the rest "abc" the keys are "", "a" and
        // "ab"; the empty one finds the null allomorphs.
        for (std::size_t n = 0; n <= uiKeys; ++n) {
            rest.copy(szKey, n);
            szKey[n] = '\0';
            const void* pChain = findTrie(data_.pAllomorphIndex, szKey);
            // A chain already walked under a shorter key is skipped, or its allomorphs would be
            // listed twice.
            if (pChain == nullptr || std::find(apChains, apChains + uiChains, pChain) != apChains + uiChains)
                continue;
            apChains[uiChains++] = pChain;
            std::size_t uiPlace = 0;
            for (auto* p = static_cast<const AllomorphEntry*>(pChain); p != nullptr; p = p->pNext, ++uiPlace) {
                if ((p->pMorpheme->uType & 0x0F) != uType) continue;
                const std::string& allomorph = p->pszAllomorph;
                // The chain shares just the leading characters of the key, so the full allomorph
                // is compared with the text here.
                if (allomorph.size() > rest.size() || rest.compare(0, allomorph.size(), allomorph) != 0)
                    continue;
                pList->push_back(Candidate{p, allomorph.size(), uiPlace});
            }
        }
        // Two matches of equal length are the same text and so come from the same chain, which
        // makes their places comparable. The chain is newest first, so the higher place was loaded
        // earlier: of places 0 and 3, the one at 3 is tried first.
        std::sort(pList->begin(), pList->end(), [](const Candidate& a, const Candidate& b) {
            if (a.uiLength != b.uiLength) return a.uiLength > b.uiLength;
            return a.uiChainPosition > b.uiChainPosition;
        });
    }

    // A root's name in the sequence: "*name" for a starred root.
    std::string_view morphnameOf(const MorphemeEntry& entry) {
        if (!(entry.uType & MORPH_STARRED)) return entry.pszMorphname;
        // The nodes keep views of these names. A std::map does not move its elements when it
        // grows, so a view handed out earlier stays valid for the life of the engine.
        auto found = starredNames_.find(&entry);
        if (found == starredNames_.end())
            found = starredNames_.emplace(&entry, "*" + entry.pszMorphname).first;
        return found->second;
    }

    // ---- one new morpheme --------------------------------------------------------

    const std::vector<TestEntry>& testsOf(std::uint8_t uType) const {
        switch (uType) {
        case PREFIX: return data_.prefixTests;
        case INFIX: return data_.infixTests;
        case ROOT: return data_.rootTests;
        default: return data_.suffixTests;
        }
    }
    const std::vector<AdHocPair>& adHocPairsOf(std::uint8_t uType) const {
        switch (uType) {
        case PREFIX: return data_.prefixAdHocPairs;
        case INFIX: return data_.infixAdHocPairs;
        case ROOT: return data_.rootAdHocPairs;
        default: return data_.suffixAdHocPairs;
        }
    }

    // The tests of the node's type.  A word-initial prefix, infix or root
    // runs only the string and punctuation environment tests.
    bool passesTests(const MorphNode& node) const {
        // The node is not linked yet, so for the first morpheme pFirst_ is still null and the node
        // itself stands as the start of the sequence. The last morpheme is not known at this point
        // and is passed as null.
        TestFrame frame{data_, text_, info_, pFirst_ != nullptr ? pFirst_ : &node, nullptr};
        bool bInitialOnly = node.pPrevious == nullptr && node.uType != SUFFIX;
        const std::vector<AdHocPair>& pairs = adHocPairsOf(node.uType);
        for (const TestEntry& entry : testsOf(node.uType)) {
            if (bInitialOnly && entry.eTestKind != SEC_ST && entry.eTestKind != PEC_ST) continue;
            if (!runTestEntry(entry, node, frame, &pairs, false)) return false;
        }
        return true;
    }

    // Whether the sequence may take one more morpheme (asked only when a
    // candidate is there); notes the cut for the form's message.
    bool roomForMorpheme() {
        if (uiMorphemes_ < uiMaxZandorMorphemes_g) return true;
        bTooManyMorphemes_ = true;
        return false;
    }

    void reportTooManyMorphemes() {
        // The flag is cleared here because the same engine goes on to the next form, which must
        // raise it anew.
        bTooManyMorphemes_ = false;
        constexpr std::size_t uiShown = 60;
        std::string shown(form_.substr(0, uiShown));
        if (form_.size() > uiShown) shown += "...";
        writeZandorMessage(data_, "ANALYSIS: %s needs more than %zu morphemes - longer analyses were not tried\n",
                           shown.c_str(), uiMaxZandorMorphemes_g);
    }

    // Appends a node that lives on the stack of forEachNode, so it has to be unlinked before that
    // call moves on or returns.
    void link(MorphNode* pNode) {
        ++uiMorphemes_;
        pNode->pPrevious = pLast_;
        if (pLast_ != nullptr) pLast_->pNext = pNode;
        else pFirst_ = pNode;
        pLast_ = pNode;
    }
    // Works for the last node alone, so nodes must leave in the reverse order in which they were
    // linked.
    void unlink(MorphNode* pNode) {
        --uiMorphemes_;
        pLast_ = pNode->pPrevious;
        if (pLast_ != nullptr) pLast_->pNext = nullptr;
        else pFirst_ = nullptr;
    }

    // Tries each candidate of the type at uiPos with each of its
    // categories; continue(node end, nulls) goes on behind an accepted one.
    template <typename Continue>
    void tryCandidates(std::size_t uiPos, std::uint8_t uType, int iNulls, Continue proceed) {
        CandidateBuffer candidates(*this);
        findCandidates(uiPos, uType, &candidates.list);
        if (!candidates.list.empty() && !roomForMorpheme()) return;
        for (const Candidate& candidate : candidates.list) {
            int iNullsAfter = iNulls;
            // The count goes up just for an empty allomorph. With iMaxNulls 1, the first null
            // brings it to 1 and is accepted, a second brings it to 2 and is skipped.
            if (candidate.uiLength == 0 && ++iNullsAfter > data_.iMaxNulls) continue;
            forEachNode(candidate, uiPos, uType, [&](MorphNode& node) {
                if (!passesTests(node)) return;
                link(&node);
                // Everything that can follow this morpheme is searched inside this call, while the
                // node is still linked.
                proceed(uiPos + candidate.uiLength, iNullsAfter);
                unlink(&node);
            });
        }
    }

    // The node of a candidate once per category pair (affix) or category (root).
    template <typename Fn>
    void forEachNode(const Candidate& candidate, std::size_t uiPos, std::uint8_t uType, Fn fn) {
        const MorphemeEntry& entry = *candidate.pAllomorph->pMorpheme;
        // One node object serves all categories of the candidate, so fn must be done with it and
        // have unlinked it before it returns.
        MorphNode node;
        node.pAllomorph = candidate.pAllomorph;
        node.pProperties = candidate.pAllomorph->pProperties;
        node.uType = uType;
        node.uiStart = uiPos;
        node.uiLength = candidate.uiLength;
        // Set ahead of link, because passesTests looks at the left neighbour before the node joins
        // the sequence.
        node.pPrevious = pLast_;
        if (uType == ROOT) {
            node.morphname = morphnameOf(entry);
            if (entry.pCategories == nullptr) return;
            for (char c : *entry.pCategories) {
                node.uFromCategory = node.uToCategory = static_cast<std::uint8_t>(c);
                node.pNext = nullptr;
                fn(node);
            }
            return;
        }
        node.morphname = entry.pszMorphname;
        node.iOrderClass = entry.iOrderClass;
        if (entry.pFromCategories == nullptr || entry.pToCategories == nullptr) return;
        // The two lists are paired by position, and a surplus in the longer one is ignored: three
        // from categories and two to categories give two nodes.
        std::size_t uiPairs = std::min(entry.pFromCategories->size(), entry.pToCategories->size());
        for (std::size_t k = 0; k < uiPairs; ++k) {
            node.uFromCategory = static_cast<std::uint8_t>((*entry.pFromCategories)[k]);
            node.uToCategory = static_cast<std::uint8_t>((*entry.pToCategories)[k]);
            node.pNext = nullptr;
            fn(node);
        }
    }

    // ---- the searches ---------------------------------------------------------------

    void searchPrefixes(std::size_t uiPos, int p, int i, int iNulls) {
        if (p < data_.iMaxPrefixes) {
            tryCandidates(uiPos, PREFIX, iNulls,
                          [&](std::size_t uiNext, int n) { searchPrefixes(uiNext, p + 1, i, n); });
            if (i < data_.iMaxInfixes && (data_.uiInfixLocations & PREFIX))
                searchInfixes(uiPos, PREFIX, p, i, iNulls);
        }
        // Reached whatever came of the prefixes above, so each prefix is optional and the same
        // text is also tried as the start of a root.
        searchRoots(uiPos, 0, i, iNulls);
    }

    void searchRoots(std::size_t uiPos, int r, int i, int iNulls) {
        if (r < data_.iMaxRoots)
            tryCandidates(uiPos, ROOT, iNulls,
                          [&](std::size_t uiNext, int n) { searchRoots(uiNext, r + 1, i, n); });
        // An infix of a root is looked for before the first root is taken, so r is 0 here. Its
        // host follows as root number one, with the infix count raised by one.
        if (r == 0 && i < data_.iMaxInfixes && (data_.uiInfixLocations & ROOT))
            searchInfixes(uiPos, ROOT, 0, i, iNulls);
        // At least one root is required before suffixes or the end of the word are considered.
        if (r >= 1) searchSuffixes(uiPos, 0, i, iNulls);
    }

    void searchSuffixes(std::size_t uiPos, int s, int i, int iNulls) {
        if (s < data_.iMaxSuffixes) {
            tryCandidates(uiPos, SUFFIX, iNulls,
                          [&](std::size_t uiNext, int n) { searchSuffixes(uiNext, s + 1, i, n); });
            if (i < data_.iMaxInfixes && (data_.uiInfixLocations & SUFFIX))
                searchInfixes(uiPos, SUFFIX, s, i, iNulls);
        }
        // A sequence counts as complete when no text is left over. Null suffixes have been tried
        // above by then, so the longer sequences are stored before this one.
        if (uiPos == text_.size()) finish();
    }

    // An infix anywhere in the rest of the text is moved in front of it, and
    // the host is searched for with the infix taken out.
    void searchInfixes(std::size_t uiPos, std::uint8_t uHost, int h, int i, int iNulls) {
        // Example: in "kumain" with uiPos 0, the infix "um" is found at uiAt 1. The text becomes
        // "umkain", and the search goes on at position 2 with "kain" as the host.
        for (std::size_t uiAt = uiPos; uiAt < text_.size(); ++uiAt) {
            CandidateBuffer candidates(*this);
            findCandidates(uiAt, INFIX, &candidates.list);
            // Leaves the whole loop, since the number of linked morphemes is the same at every
            // later position and no infix there could be taken either.
            if (!candidates.list.empty() && !roomForMorpheme()) return;
            for (const Candidate& candidate : candidates.list) {
                const MorphemeEntry& entry = *candidate.pAllomorph->pMorpheme;
                // The type of the host doubles as a bit mask: the infix must list this host among
                // its locations.
                if (!(entry.uLocations & uHost)) continue;
                int iNullsAfter = iNulls;
                if (candidate.uiLength == 0 && ++iNullsAfter > data_.iMaxNulls) continue;
                std::string_view text = text_;
                // The constraints see the host's text on both sides of the infix, which for "um"
                // in "kumain" is "k" and "ain". They must be checked before the text is rotated.
                if (!matchTextConstraints(data_, entry.infixConstraints,
                                          text.substr(uiPos, uiAt - uiPos),
                                          text.substr(uiAt + candidate.uiLength)))
                    continue;
                forEachNode(candidate, uiAt, INFIX, [&](MorphNode& node) {
                    if (!passesTests(node)) return;
                    auto begin = text_.begin();
                    std::size_t uiEnd = uiAt + candidate.uiLength;
                    std::rotate(begin + uiPos, begin + uiAt, begin + uiEnd);
                    node.uiStart = uiPos;
                    link(&node);
                    std::size_t uiNext = uiPos + candidate.uiLength;
                    // The host's own count h is passed on unchanged, because an infix counts
                    // against iMaxInfixes and not against the limit of its host.
                    switch (uHost) {
                    case PREFIX: searchPrefixes(uiNext, h, i + 1, iNullsAfter); break;
                    case ROOT: searchRoots(uiNext, h, i + 1, iNullsAfter); break;
                    default: searchSuffixes(uiNext, h, i + 1, iNullsAfter); break;
                    }
                    unlink(&node);
                    begin = text_.begin();
                    // Puts the infix back, "umkain" to "kumain" in the example, after the deeper
                    // calls have undone their own moves. Without this the next category, candidate
                    // or position would read a rearranged text.
                    std::rotate(begin + uiPos, begin + uiPos + candidate.uiLength, begin + uiEnd);
                });
            }
        }
    }

    // ---- a complete sequence ---------------------------------------------------------

    void finish() {
        TestFrame frame{data_, text_, info_, pFirst_, pLast_};
        // Each final test runs over the whole sequence from the last morpheme back to the first
        // before the next test starts, and the first failure drops the sequence.
        for (const TestEntry& entry : data_.finalTests)
            for (const MorphNode* p = pLast_; p != nullptr; p = p->pPrevious)
                if (!runTestEntry(entry, *p, frame, nullptr, true)) return;

        ZandorAnalysis result;
        buildAnalysis(&result.analysis);
        bool bFeatures = (data_.uiOutputFlags & 0x08) != 0;
        if (bFeatures)
            for (const MorphNode* p = pFirst_; p != nullptr; p = p->pNext) {
                // The separator is written even when a morpheme has no features, so positions
                // still match the morphemes: three morphemes with "x" on the middle one give
                // "=x=".
                if (p != pFirst_) result.features += '=';
                const MorphemeEntry& entry = *p->pAllomorph->pMorpheme;
                if (entry.bHasFeatures) result.features += entry.pszFeatures;
            }
        if (data_.eCategoryMode != 0) result.category = categoryText(wordCategory());

        // The key joins the parts that make two results equal, with a null character between them
        // so that text cannot slide from one part into the next. The surface form is left out, so
        // a repeat from another form is dropped and the first form's result stays.
        std::string key = result.analysis;
        key += '\0';
        if (bFeatures) key += result.features;
        key += '\0';
        if (data_.eCategoryMode != 0) key += result.category;
        if (!seen_.insert(std::move(key)).second) return;
        result.surfaceForm.assign(form_);
        pResults_->push_back(std::move(result));
        ++uiAdded_;
    }

    std::string categoryText(unsigned uiCategory) const {
        // Category 0 and a number without a name both come out as "?".
        const char* pszName = uiCategory != 0 ? categoryName(data_, uiCategory) : nullptr;
        return pszName != nullptr ? pszName : "?";
    }

    // Writes the morphnames in order, with adjacent roots sharing one pair of brackets and each
    // preceded by its category. With "<" and ">" as brackets, a prefix, two roots and a suffix
    // give "pre < N a V b > suf". The text must be empty on entry, since that is how the first
    // morpheme is recognized.
    void buildAnalysis(std::string* pText) const {
        std::string& text = *pText;
        for (const MorphNode* p = pFirst_; p != nullptr; p = p->pNext) {
            if (!text.empty()) text += ' ';
            if (p->uType != ROOT) {
                text += p->morphname;
                continue;
            }
            text += data_.cRootOpen;
            for (;;) {
                text += ' ';
                text += categoryText(p->uFromCategory);
                text += ' ';
                text += p->morphname;
                if (p->pNext == nullptr || p->pNext->uType != ROOT) break;
                // Moves the outer loop's own pointer, so that after the closing bracket it goes on
                // behind the last root of the group.
                p = p->pNext;
            }
            text += ' ';
            text += data_.cRootClose;
        }
    }

    // Relies on a sequence that is not empty, which the required root ensures. In mode 2 a leading
    // prefix or infix decides; otherwise a final suffix comes first, then a leading prefix, then
    // the last morpheme. For a root the from and to categories are the same.
    unsigned wordCategory() const {
        const MorphNode* pFirst = pFirst_;
        const MorphNode* pLast = pLast_;
        if (data_.eCategoryMode == 2 && (pFirst->uType == PREFIX || pFirst->uType == INFIX))
            return pFirst->uToCategory;
        if (pLast->uType == SUFFIX) return pLast->uToCategory;
        if (pFirst->uType == PREFIX) return pFirst->uToCategory;
        return pLast->uFromCategory;
    }

    const ZandorData& data_;
    const ZandorWordInfo& info_;
    std::vector<ZandorAnalysis>* pResults_;
    // A view of the caller's text, which must outlive the call to analyze; text_ is the copy that
    // may be rearranged.
    std::string_view form_;
    std::string text_;               // the form with the infixes found so far moved
    MorphNode* pFirst_ = nullptr;
    MorphNode* pLast_ = nullptr;
    unsigned uiAdded_ = 0;
    std::vector<std::vector<Candidate>> buffers_;
    // Number of candidate buffers in use, which is also the index of the next one to hand out.
    std::size_t uiDepth_ = 0;
    std::size_t uiMorphemes_ = 0;    // morphemes linked into the sequence now
    bool bTooManyMorphemes_ = false; // the bound cut the search of this form
    std::map<const MorphemeEntry*, std::string> starredNames_;
    // Kept from one form to the next, unlike the sequence and text_, so duplicates are caught
    // across all forms of the word.
    std::unordered_set<std::string> seen_;
};

}  // namespace

unsigned analyzeZandorForms(const std::vector<std::string_view>& forms, const ZandorWordInfo& info,
                            const ZandorData& data, std::vector<ZandorAnalysis>* pResults) {
    // One engine for all forms: an analysis equal to one of an earlier form
    // is a duplicate too.
    Engine engine(data, info, pResults);
    unsigned uiAdded = 0;
    // The engine's counter runs on over the forms, so the last value returned is already the
    // total: forms adding 2 and 3 results return 2 and then 5.
    for (std::string_view form : forms) uiAdded = engine.analyze(form);
    return uiAdded;
}

}  // namespace trelvo
