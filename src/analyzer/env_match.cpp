// Matching environment constraints (see env_match.h).
#include "analyzer/env_match.h"

#include <cstdint>
#include <vector>

#include "analyzer/classes.h"
#include "support/memory.h"
#include "textin/ortho_change.h"
#include "textin/string_class.h"

namespace trelvo {

namespace {

// A context read outward from "_": the text before it read from its end, or
// the text after it read from its start.  A unit is one character.
class TextContext {
public:
    // Holds a view, not a copy, so the text must outlive the context and every context dropped
    // from it.
    TextContext(std::string_view text, bool bLeft) : text_(text), bLeft_(bLeft) {}
    bool empty() const { return text_.empty(); }
    std::size_t size() const { return text_.size(); }
    // n must not exceed size(). The matcher keeps to this by dropping either the length of a match
    // or 1 from a context it has found not to be empty.
    TextContext drop(std::size_t n) const {
        return TextContext(bLeft_ ? text_.substr(0, text_.size() - n) : text_.substr(n), bLeft_);
    }
    // Calls fn(n) for every way the item stands next (n units long) until fn
    // returns true; true then.
    template <typename Fn>
    bool forEachMatch(const EnvironmentItem& item, Fn fn) const {
        switch (item.eValue) {
        case EnvValue::Literal: return at(item.pszText) && fn(std::string_view(item.pszText).size());
        case EnvValue::StringClass:
            if (item.pStringClass == nullptr) return false;
            // Members are offered one after another because the first that fits may leave the rest
            // of the side unmatched. With members "a" and "ab", a following item "c" and the text
            // "abc", "a" leaves "bc" and fails, then "ab" leaves "c" and passes.
            for (const StringList* p = item.pStringClass->pMembers; p != nullptr; p = p->pNext)
                if (at(p->pszString) && fn(std::string_view(p->pszString).size())) return true;
            return false;
        case EnvValue::PunctuationClass:
            if (item.pPunctuationClass == nullptr) return false;
            for (const std::string& member : item.pPunctuationClass->members)
                if (at(member) && fn(member.size())) return true;
            return false;
        default: return false;
        }
    }
    // Asks only whether the item could stand here, without moving; negated items need no more.
    bool standsNext(const EnvironmentItem& item) const {
        return forEachMatch(item, [](std::size_t) { return true; });
    }

private:
    // An empty member would match everywhere without moving: never taken.
    bool at(std::string_view s) const {
        // The size test must come before the subtraction below, which would wrap for a member
        // longer than the text.
        if (s.empty() || s.size() > text_.size()) return false;
        return bLeft_ ? text_.substr(text_.size() - s.size()) == s : text_.substr(0, s.size()) == s;
    }
    std::string_view text_;
    bool bLeft_;
};

// A context of morphemes: the nearest one first, then outward.
class MorphemeContext {
public:
    MorphemeContext(const ZandorData& data, const MorphNode* pNode, bool bLeft)
        : data_(&data), pNode_(pNode), bLeft_(bLeft) {}
    bool empty() const { return pNode_ == nullptr; }
    // Walks the chain on every call, unlike the size of a text context.
    std::size_t size() const {
        std::size_t n = 0;
        for (const MorphNode* p = pNode_; p != nullptr; p = bLeft_ ? p->pPrevious : p->pNext) ++n;
        return n;
    }
    // Stops at the end of the chain, so dropping too many gives an empty context.
    MorphemeContext drop(std::size_t n) const {
        const MorphNode* p = pNode_;
        while (n-- > 0 && p != nullptr) p = bLeft_ ? p->pPrevious : p->pNext;
        return MorphemeContext(*data_, p, bLeft_);
    }
    template <typename Fn>
    bool forEachMatch(const EnvironmentItem& item, Fn fn) const {
        // An item covers exactly one morpheme, so there is a single way to match it.
        return standsNext(item) && fn(1);
    }
    bool standsNext(const EnvironmentItem& item) const {
        return pNode_ != nullptr && morphemeItemMatches(*data_, item, *pNode_);
    }

private:
    const ZandorData* data_;
    const MorphNode* pNode_;
    bool bLeft_;
};

// One side against one context, with backtracking.  Sides with several
// optional or "..." items remember the (item, context size) states that
// failed, so that no side costs more than items times context units.
template <typename Context>
class SideMatcher {
public:
    // Keeps a reference, so the items must outlive the matcher.
    explicit SideMatcher(const std::vector<EnvironmentItem>& items) : items_(items) {}

    bool match(const Context& context) {
        unsigned uiBranching = 0;
        for (const EnvironmentItem& item : items_)
            if (item.uFlags & (ENV_OPTIONAL | ENV_ELLIPSIS)) ++uiBranching;
        // With fewer than two such items uiWidth_ stays 0, which turns the table off. Otherwise it
        // has a row for each item index and a column for each context size: 3 items and 5
        // characters give 4 rows of 6.
        if (uiBranching >= 2) {
            uiWidth_ = context.size() + 1;
            failed_.assign((items_.size() + 1) * uiWidth_, 0);
        }
        return matchFrom(0, context);
    }

private:
    bool matchFrom(std::size_t k, const Context& context) {
        if (k == items_.size()) return true;
        if (uiWidth_ == 0) return step(k, context);
        // The size alone identifies the place, because every context in one match is what remains
        // of the same starting context. With a width of 6, item 2 with 3 characters left uses slot
        // 15.
        std::size_t uiSlot = k * uiWidth_ + context.size();
        if (failed_[uiSlot]) return false;
        bool bMatched = step(k, context);
        if (!bMatched) failed_[uiSlot] = 1;
        return bMatched;
    }

    // Items beyond a word boundary lie in the neighbouring word, which the
    // analyzer does not have: only optional ones can be done without.
    bool restIsOptional(std::size_t k) const {
        for (; k < items_.size(); ++k)
            if (!(items_[k].uFlags & ENV_OPTIONAL)) return false;
        return true;
    }

    bool step(std::size_t k, const Context& context) {
        const EnvironmentItem& item = items_[k];
        bool bOptional = item.uFlags & ENV_OPTIONAL;
        bool bNegated = item.uFlags & ENV_NOT;
        bool bEllipsis = item.uFlags & ENV_ELLIPSIS;
        // A boundary uses up no units. Plain, it needs the context to be at its end; negated, it
        // needs something left. After a gap it can always be reached by skipping the rest of the
        // word, so only the items beyond it decide.
        if (item.eValue == EnvValue::Boundary) {
            if (bEllipsis) return restIsOptional(k + 1);
            if (bNegated ? !context.empty() && matchFrom(k + 1, context)
                         : context.empty() && restIsOptional(k + 1))
                return true;
            return bOptional && matchFrom(k + 1, context);
        }
        // At the word's edge an optional item is passed over, and a negated one holds only as the
        // last of its side: at the end of a word "_ ~a" matches and "_ ~a b" does not.
        if (context.empty()) {
            if (bOptional) return matchFrom(k + 1, context);
            return bNegated && k + 1 == items_.size();
        }
        bool bMatched;
        // A negated item takes up one unit, one char or one morpheme, however long the item is: "_
        // ~a b" matches before "xb", with x standing for the negated item.
        if (bNegated)
            bMatched = !context.standsNext(item) && matchFrom(k + 1, context.drop(1));
        else
            bMatched = context.forEachMatch(
                item, [&](std::size_t n) { return matchFrom(k + 1, context.drop(n)); });
        if (!bMatched && bOptional) bMatched = matchFrom(k + 1, context);
        // The same item is tried again one unit further out. For "_ ... b" before "aab" it fails
        // at "aab" and "ab" and matches at "b".
        if (!bMatched && bEllipsis) bMatched = matchFrom(k, context.drop(1));
        return bMatched;
    }

    const std::vector<EnvironmentItem>& items_;
    std::size_t uiWidth_ = 0;
    std::vector<std::uint8_t> failed_;
};

template <typename Context>
bool matchConstraint(const EnvironmentConstraint& constraint, const Context& left,
                     const Context& right) {
    // A side without items matches any context. The negation covers both sides together, so a "~_"
    // constraint holds as soon as either side fails.
    bool bHolds = SideMatcher<Context>(constraint.left).match(left) &&
                  SideMatcher<Context>(constraint.right).match(right);
    return bHolds != constraint.bNegated;
}

// An affix counts as the category it produces: a suffix from N to V is matched as V.
unsigned categoryOf(const MorphNode& node) {
    return node.uType == ROOT ? node.uFromCategory : node.uToCategory;
}

}  // namespace

// Reads the flags set by the parser; a "#" that is the outermost item of its side does not count.
bool crossesWordBoundary(const ConstraintList& list) {
    for (const EnvironmentConstraint& constraint : list)
        if (constraint.bLeftCrossesWord || constraint.bRightCrossesWord) return true;
    return false;
}

bool matchTextConstraints(const ZandorData&, const ConstraintList& list, std::string_view left,
                          std::string_view right) {
    // No constraints means no restriction; the loop below would otherwise reject an empty list.
    if (list.empty()) return true;
    // The constraints are alternatives, negated ones included. With "/ _ a" and "/ ~_ b" before
    // "c", the first fails and the second holds, so the list is satisfied.
    for (const EnvironmentConstraint& constraint : list)
        if (matchConstraint(constraint, TextContext(left, true), TextContext(right, false)))
            return true;
    return false;
}

// pLeft and pRight are the nearest neighbours, from which the links are followed outward; null
// means that there is no morpheme on that side.
bool matchMorphemeConstraints(const ZandorData& data, const ConstraintList& list,
                              const MorphNode* pLeft, const MorphNode* pRight) {
    if (list.empty()) return true;
    for (const EnvironmentConstraint& constraint : list)
        if (matchConstraint(constraint, MorphemeContext(data, pLeft, true),
                            MorphemeContext(data, pRight, false)))
            return true;
    return false;
}

// Tests what the item names and nothing else: its optional, negation and gap flags are applied by
// SideMatcher::step.
bool morphemeItemMatches(const ZandorData& data, const EnvironmentItem& item, const MorphNode& node) {
    switch (item.eValue) {
    case EnvValue::Literal: return item.pszText != nullptr && node.morphname == item.pszText;
    case EnvValue::MorphemeClass:
        if (item.pMorphemeClass == nullptr) return false;
        for (const std::string& member : item.pMorphemeClass->members)
            if (node.morphname == member) return true;
        return false;
    // uiIndex holds a type, a property or a category number depending on eValue, so it means
    // nothing without it.
    case EnvValue::MorphemeType: return node.uType == item.uiIndex;
    case EnvValue::Property: return propertySetContains(data, node.pProperties, item.uiIndex);
    case EnvValue::Category: return categoryOf(node) == item.uiIndex;
    case EnvValue::CategoryClass: return isCategoryClassMember(item.pCategoryClass, categoryOf(node));
    default: return false;
    }
}

}  // namespace trelvo
