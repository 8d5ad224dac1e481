// Evaluating tests for one morpheme: user tests of the test language and
// the built-in successor and final tests.
#include <string_view>

#include "analyzer/classes.h"
#include "analyzer/engine.h"
#include "analyzer/env_match.h"
#include "analyzer/test_language.h"
#include "support/memory.h"
#include "textin/string_class.h"

namespace trelvo {

namespace {

// The iteration variables LEFT and RIGHT are set while an iteration runs.
struct Evaluation {
    // The evaluation borrows the frame and the morpheme by reference, so it must not outlive them;
    // evaluateZandorTest builds one on its own stack for a single run.
    const TestFrame& frame;
    const MorphNode& current;
    // While no iteration of its direction is running, each variable is null, at() then returns
    // null for it, and a condition on LEFT or RIGHT comes out false before negation.
    const MorphNode* pLeftVar = nullptr;
    const MorphNode* pRightVar = nullptr;

    // Turns a position code into a morpheme. Null means there is no morpheme at that position, and
    // callers must check for it: current.pPrevious is null at the first morpheme, for instance.
    const MorphNode* at(std::uint8_t uPosition) const {
        switch (uPosition) {
        case TPOS_CURRENT: return &current;
        case TPOS_LEFT: return current.pPrevious;
        case TPOS_RIGHT: return current.pNext;
        case TPOS_LEFT_VAR: return pLeftVar;
        case TPOS_RIGHT_VAR: return pRightVar;
        case TPOS_INITIAL: return frame.pInitial;
        case TPOS_FINAL: return frame.pFinal;
        default: return nullptr;
        }
    }

    // Positions whose string runs from the form's start and whose matches
    // look at the end of the text.
    static bool endsAtMorpheme(std::uint8_t uPosition) {
        // The current morpheme is not in this list, so its string starts at the morpheme and runs
        // on to the form's end, and its matches look at the beginning of the text.
        return uPosition == TPOS_LEFT || uPosition == TPOS_LEFT_VAR || uPosition == TPOS_INITIAL;
    }

    // The string at a position: from the form's start through the morpheme
    // (left, LEFT, INITIAL), or from the morpheme's start to the form's end.
    // The string at right is the text after current, morpheme or not.
    bool stringAt(std::uint8_t uPosition, std::string_view* pText) const {
        // Take the form "abcde" with current at start 2, length 2, and a left neighbour at start
        // 0, length 2: the string at left is "ab", at current "cde" and at right "e".
        std::string_view form = frame.form;
        if (uPosition == TPOS_RIGHT) {
            // Clamped to the form's size, since substr throws when its start lies past the end.
            // With current last in the form the result is an empty text, which is still a valid
            // string to test.
            std::size_t uiEnd = std::min(current.uiStart + current.uiLength, form.size());
            *pText = form.substr(uiEnd);
            return true;
        }
        const MorphNode* pNode = at(uPosition);
        if (pNode == nullptr) return false;
        // The same clamp again, for a morpheme whose recorded extent reaches past the form; the
        // end is clamped separately below.
        std::size_t uiStart = std::min(pNode->uiStart, form.size());
        if (endsAtMorpheme(uPosition))
            *pText = form.substr(0, std::min(uiStart + pNode->uiLength, form.size()));
        else
            *pText = form.substr(uiStart);
        return true;
    }

    // Without bMatches the whole text must equal the value and bAtEnd is ignored. With it, the
    // value must be a suffix or a prefix: for the text "walked" and the value "ed", bAtEnd
    // compares the text from offset 4 and succeeds, while the prefix reading compares "wa" and
    // fails. An empty value matches any text.
    static bool compare(std::string_view text, std::string_view value, bool bMatches, bool bAtEnd) {
        if (!bMatches) return text == value;
        // This must come before the suffix comparison, where the unsigned subtraction would wrap
        // around for a value longer than the text.
        if (value.size() > text.size()) return false;
        return bAtEnd ? text.substr(text.size() - value.size()) == value : text.substr(0, value.size()) == value;
    }

    // One matching member is enough. A null class and a class without members both give false.
    static bool compareMember(std::string_view text, const StringClass* pClass, bool bMatches, bool bAtEnd) {
        if (pClass == nullptr) return false;
        for (const StringList* p = pClass->pMembers; p != nullptr; p = p->pNext)
            if (compare(text, p->pszString, bMatches, bAtEnd)) return true;
        return false;
    }

    // A text condition (allomorph or string): the text at the position
    // against a value, a class member or another position's allomorph.
    bool textCondition(const TestNode& node, bool bString, bool bMatches, int iForm) const {
        // iForm chooses the right-hand side: 0 is the node's value, 1 another position's
        // allomorph, and anything else a string class. The left-hand text is found first, and if
        // it does not exist the condition fails whatever the form.
        std::string_view text;
        if (bString) {
            if (!stringAt(node.uPosition, &text)) return false;
        } else {
            const MorphNode* pNode = at(node.uPosition);
            if (pNode == nullptr) return false;
            text = pNode->allomorph();
        }
        bool bAtEnd = bMatches && endsAtMorpheme(node.uPosition);
        switch (iForm) {
        case 0: return compare(text, node.value, bMatches, bAtEnd);
        case 1: {
            // The right-hand side is the other morpheme's own allomorph even when bString is set,
            // in keeping with the parser, which demands the word "allomorph" after the second
            // position of a string condition.
            const MorphNode* pOther = at(node.uPosition2);
            return pOther != nullptr && compare(text, pOther->allomorph(), bMatches, bAtEnd);
        }
        default: return !node.bUndefined && compareMember(text, node.pStringClass, bMatches, bAtEnd);
        }
    }

    static unsigned fromCategory(const MorphNode& node) { return node.uFromCategory; }
    // A root answers with its from-category here, so uToCategory is not consulted for it and its
    // two categories compare as equal.
    static unsigned toCategory(const MorphNode& node) {
        return node.uType == ROOT ? node.uFromCategory : node.uToCategory;
    }

    // The numbers follow the order of aOperators in parseOrderclassCondition: = > >= <= < ~=.
    // Changing one order without the other would silently swap the relations.
    static bool relation(int iLeft, int iRight, unsigned uiRelation) {
        switch (uiRelation) {
        case 0: return iLeft == iRight;
        case 1: return iLeft > iRight;
        case 2: return iLeft >= iRight;
        case 3: return iLeft <= iRight;
        case 4: return iLeft < iRight;
        default: return iLeft != iRight;
        }
    }

    // Evaluates a leaf of the tree, ignoring its negation. Word, punctuation and string conditions
    // are settled before the morpheme lookup, because the first two do not use uPosition as a
    // morpheme position and a string can exist at right without a morpheme there.
    bool condition(const TestNode& node) const {
        std::uint8_t uOp = node.op();
        if (uOp >= TOP_WORD_IS && uOp <= TOP_WORD_MATCHES_MEMBER) return true;  // never run: the test is passed over
        if (uOp == TOP_WORD_CAPITALIZED) return frame.info.iCapitalization != 0;
        if (uOp == TOP_PUNCT_IS || uOp == TOP_PUNCT_MEMBER) {
            // For punctuation, uPosition is 0 for the text before the word ("last") and 1 for the
            // text after it ("next"), as parseWordCondition stores it; it is not a TPOS code.
            std::string_view text = node.uPosition == 0 ? frame.info.format : frame.info.nonAlpha;
            if (uOp == TOP_PUNCT_IS) return text == node.value;
            if (node.pPunctuationClass == nullptr) return false;
            for (const std::string& member : node.pPunctuationClass->members)
                if (text == member) return true;
            return false;
        }
        // The arithmetic needs the six string operators to be consecutive in the order value,
        // position, member, then the same three for matches. TOP_STRING_MATCHES_POS, at offset 4,
        // gives bMatches true and form 4 % 3 = 1.
        if (uOp >= TOP_STRING_IS && uOp <= TOP_STRING_MATCHES_MEMBER)
            return textCondition(node, true, uOp >= TOP_STRING_MATCHES, (uOp - TOP_STRING_IS) % 3);
        const MorphNode* pNode = at(node.uPosition);
        // A missing morpheme makes the condition false rather than the whole test, so NOT over
        // such a condition comes out true.
        if (pNode == nullptr) return false;
        switch (uOp) {
        case TOP_PROPERTY:
            // Index 0 is what the parser leaves for an undefined property, so it is refused before
            // the set is searched.
            return node.uiIndex != 0 && propertySetContains(frame.data, pNode->pProperties, node.uiIndex);
        case TOP_MORPHNAME_IS: return pNode->morphname == node.value;
        case TOP_MORPHNAME_IS_POS: {
            const MorphNode* pOther = at(node.uPosition2);
            return pOther != nullptr && pNode->morphname == pOther->morphname;
        }
        case TOP_MORPHNAME_MEMBER:
            if (node.pMorphemeClass == nullptr) return false;
            for (const std::string& member : node.pMorphemeClass->members)
                if (pNode->morphname == member) return true;
            return false;
        case TOP_ALLO_IS:
        case TOP_ALLO_IS_POS:
        case TOP_ALLO_MEMBER:
        case TOP_ALLO_MATCHES:
        case TOP_ALLO_MATCHES_POS:
        case TOP_ALLO_MATCHES_MEMBER:
            // Same offset scheme as for the string operators: three forms for "is" followed by
            // three for "matches".
            return textCondition(node, false, uOp >= TOP_ALLO_MATCHES, (uOp - TOP_ALLO_IS) % 3);
        case TOP_TYPE_IS:
            // Initial and final are decided by the lack of a neighbour, not by the morpheme's type
            // bits; the other types are masks tested against uType.
            if (node.uiIndex == TYPE_INITIAL) return pNode->pPrevious == nullptr;
            if (node.uiIndex == TYPE_FINAL) return pNode->pNext == nullptr;
            return (pNode->uType & node.uiIndex) != 0;
        case TOP_FROM_IS_FROM:
        case TOP_FROM_IS_TO:
        case TOP_TO_IS_FROM:
        case TOP_TO_IS_TO: {
            const MorphNode* pOther = at(node.uPosition2);
            if (pOther == nullptr) return false;
            // The comparison with TOP_FROM_IS_TO relies on both from-operators being numbered
            // below both to-operators, an order the parser's own arithmetic also depends on.
            unsigned uiMine = uOp <= TOP_FROM_IS_TO ? fromCategory(*pNode) : toCategory(*pNode);
            unsigned uiTheirs = (uOp == TOP_FROM_IS_TO || uOp == TOP_TO_IS_TO) ? toCategory(*pOther)
                                                                                : fromCategory(*pOther);
            return uiMine == uiTheirs;
        }
        case TOP_FROM_MEMBER: return isCategoryClassMember(node.pCategoryClass, fromCategory(*pNode));
        case TOP_TO_MEMBER: return isCategoryClassMember(node.pCategoryClass, toCategory(*pNode));
        // A category index of 0 marks an undefined name, so it must not be allowed to equal a
        // morpheme whose category is 0.
        case TOP_FROM_IS: return node.uiIndex != 0 && fromCategory(*pNode) == node.uiIndex;
        case TOP_TO_IS: return node.uiIndex != 0 && toCategory(*pNode) == node.uiIndex;
        case TOP_ALLO_CAPITALIZED:
            return (pNode->pAllomorph->pMorpheme->uType & MORPH_DECAPITALIZED) != 0;
        default: break;
        }
        // Two blocks of six operators, the one comparing two positions directly before the one
        // comparing with a number. The offset into a block is the relation number.
        if (uOp >= TOP_ORDER_POS_EQ && uOp < TOP_ORDER_NUM_EQ) {
            const MorphNode* pOther = at(node.uPosition2);
            return pOther != nullptr &&
                   relation(pNode->iOrderClass, pOther->iOrderClass, uOp - TOP_ORDER_POS_EQ);
        }
        if (uOp >= TOP_ORDER_NUM_EQ && uOp < TOP_ORDER_NUM_EQ + 6)
            return relation(pNode->iOrderClass, node.iNumber, uOp - TOP_ORDER_NUM_EQ);
        return false;
    }

    // Comparing with the negation flag flips the result exactly when the node is negated. All
    // subtrees go through here, so a NOT on an inner node is honoured as well as one on the root.
    bool evaluate(const TestNode& node) {
        return evaluateUnnegated(node) != node.negated();
    }

    // AND, OR and IF skip the second operand once the first decides, while XOR and IFF need both.
    // Iteration nodes have a null pSecond and use pFirst alone.
    bool evaluateUnnegated(const TestNode& node) {
        switch (node.op()) {
        case TOP_AND: return evaluate(*node.pFirst) && evaluate(*node.pSecond);
        case TOP_OR: return evaluate(*node.pFirst) || evaluate(*node.pSecond);
        case TOP_XOR: return evaluate(*node.pFirst) != evaluate(*node.pSecond);
        case TOP_IFF: return evaluate(*node.pFirst) == evaluate(*node.pSecond);
        case TOP_IF: return !evaluate(*node.pFirst) || evaluate(*node.pSecond);
        case TOP_FOR_ALL_LEFT:
        case TOP_FOR_SOME_LEFT:
        case TOP_FOR_ALL_RIGHT:
        case TOP_FOR_SOME_RIGHT: {
            bool bLeftward = node.op() == TOP_FOR_ALL_LEFT || node.op() == TOP_FOR_SOME_LEFT;
            bool bAll = node.op() == TOP_FOR_ALL_LEFT || node.op() == TOP_FOR_ALL_RIGHT;
            // A reference to the member itself, so that assigning it below changes what at()
            // returns for LEFT or RIGHT within the iteration's body. The old value is kept for an
            // enclosing iteration of the same direction.
            const MorphNode*& pVariable = bLeftward ? pLeftVar : pRightVar;
            const MorphNode* pSaved = pVariable;
            // This is the answer when no morpheme lies in that direction: true for "all", false
            // for "some".
            bool bResult = bAll;
            for (const MorphNode* p = bLeftward ? current.pPrevious : current.pNext; p != nullptr;
                 p = bLeftward ? p->pPrevious : p->pNext) {
                pVariable = p;
                // One comparison serves both kinds: "all" stops at the first false body with the
                // result false, "some" at the first true body with the result true.
                if (evaluate(*node.pFirst) != bAll) {
                    bResult = !bAll;
                    break;
                }
            }
            // Reached after a break as well as after a full pass, so the variable does not keep
            // pointing at the last morpheme visited.
            pVariable = pSaved;
            return bResult;
        }
        default: return condition(node);
        }
    }
};

// A pair forbids its second morphname directly after its first. The first morpheme of a word
// passes, as does a run without a list.
bool adHocPasses(const MorphNode& current, const std::vector<AdHocPair>* pPairs) {
    if (current.pPrevious == nullptr || pPairs == nullptr) return true;
    for (const AdHocPair& pair : *pPairs)
        if (current.pPrevious->morphname == pair.pszFirst && current.morphname == pair.pszSecond)
            return false;
    return true;
}

// After a root, the two from-categories must appear as a listed pair. An empty list therefore
// rejects every morpheme that follows a root. The current morpheme's own type is not looked at
// here.
bool compoundRootsPass(const MorphNode& current, const ZandorData& data) {
    const MorphNode* pPrevious = current.pPrevious;
    if (pPrevious == nullptr || pPrevious->uType != ROOT) return true;
    // Categories are stored two bytes to a pair: bytes 3 and 5 allow a root of category 3 before a
    // current category 5, but not the reverse. The casts below keep values above 127 from turning
    // negative where char is signed.
    const std::string& pairs = data.pszCompoundRootPairs;
    for (std::size_t i = 0; i + 1 < pairs.size(); i += 2)
        if (static_cast<std::uint8_t>(pairs[i]) == pPrevious->uFromCategory &&
            static_cast<std::uint8_t>(pairs[i + 1]) == current.uFromCategory)
            return true;
    return false;
}

// Splits the form around the allomorph and leaves both sides to matchTextConstraints. A list that
// reaches into a neighbouring word passes here, since the form holds no text of that word.
bool stringEnvironmentPasses(const MorphNode& current, const TestFrame& frame) {
    const AllomorphConstraints* pConstraints = current.pAllomorph->pConstraints.get();
    if (pConstraints == nullptr || pConstraints->stringConstraints.empty()) return true;
    const ConstraintList& list = pConstraints->stringConstraints;
    if (crossesWordBoundary(list)) return true;
    // With the form "abcde", start 2 and length 2, the left context is "ab" and the right context
    // "e". The clamps keep substr within the form.
    std::size_t uiStart = std::min(current.uiStart, frame.form.size());
    std::size_t uiEnd = std::min(uiStart + current.uiLength, frame.form.size());
    return matchTextConstraints(frame.data, list, frame.form.substr(0, uiStart), frame.form.substr(uiEnd));
}

// The contexts are the texts around the whole word rather than parts of the form, so the result
// does not depend on where in the word current stands.
bool punctuationEnvironmentPasses(const MorphNode& current, const TestFrame& frame) {
    const AllomorphConstraints* pConstraints = current.pAllomorph->pConstraints.get();
    if (pConstraints == nullptr || pConstraints->punctuationConstraints.empty()) return true;
    return matchTextConstraints(frame.data, pConstraints->punctuationConstraints, frame.info.format,
                                frame.info.nonAlpha);
}

// Reads current.pNext as the right context, so the morphemes after current must already be linked;
// this is why runTestEntry reaches it as a final test.
bool morphemeEnvironmentPasses(const MorphNode& current, const TestFrame& frame) {
    const AllomorphConstraints* pConstraints = current.pAllomorph->pConstraints.get();
    if (pConstraints == nullptr || pConstraints->morphemeConstraints.empty()) return true;
    const ConstraintList& list = pConstraints->morphemeConstraints;
    if (crossesWordBoundary(list)) return true;
    return matchMorphemeConstraints(frame.data, list, current.pPrevious, current.pNext);
}

// One co-occurrence constraint at the current morpheme: it applies when its
// items match current and the morphemes after it; its environment must
// then hold around them.
bool cooccurrencePasses(const CooccurrenceConstraint& constraint, const MorphNode& current,
                        const TestFrame& frame) {
    // Walks rightward in step with the items; after the loop it stands on the first morpheme
    // behind the matched sequence.
    const MorphNode* pNode = &current;
    for (const CooccurrenceItem& item : constraint.items) {
        // Running out of morphemes means that the sequence is not present, so the constraint does
        // not apply and the morpheme passes.
        if (pNode == nullptr) return true;
        bool bMatches;
        if (item.pClass != nullptr) {
            bMatches = false;
            for (const std::string& member : item.pClass->members)
                if (pNode->morphname == member) bMatches = true;
        } else {
            bMatches = pNode->morphname == item.pszMorphname;
        }
        if (!bMatches) return true;
        pNode = pNode->pNext;
    }
    if (crossesWordBoundary(constraint.environments)) return true;
    // With the items A B and the word X A B Y, tested at A, the environment sees X on the left and
    // Y on the right; the matched morphemes are not part of it.
    return matchMorphemeConstraints(frame.data, constraint.environments, current.pPrevious, pNode);
}

// Both the general constraints and those of the current morpheme must pass, and the first failure
// ends the check.
bool cooccurrencesPass(const MorphNode& current, const TestFrame& frame) {
    for (const CooccurrenceConstraint& constraint : frame.data.cooccurrences)
        if (!cooccurrencePasses(constraint, current, frame)) return false;
    for (const CooccurrenceConstraint& constraint : current.pAllomorph->pMorpheme->cooccurrences)
        if (!cooccurrencePasses(constraint, current, frame)) return false;
    return true;
}

}  // namespace

// A test without a parsed tree restricts nothing and passes.
bool evaluateZandorTest(const ZandorTest& test, const MorphNode& current, const TestFrame& frame) {
    const ParsedTest* pParsed = parsedTestOf(test);
    if (pParsed == nullptr || pParsed->pRoot == nullptr) return true;
    Evaluation evaluation{frame, current};
    return evaluation.evaluate(*pParsed->pRoot);
}

// The kind of entry picks the check, and SP_TEST leaves the switch for the user test below. An
// unexpected kind fails as a final test but passes as a successor test, so a new kind must be
// added to the right switch.
bool runTestEntry(const TestEntry& entry, const MorphNode& current, const TestFrame& frame,
                  const std::vector<AdHocPair>* pAdHocPairs, bool bFinal) {
    if (bFinal) {
        switch (entry.eTestKind) {
        case MEC_FT: return morphemeEnvironmentPasses(current, frame);
        case MCC_FT: return cooccurrencesPass(current, frame);
        case SP_TEST: break;
        default: return false;
        }
    } else {
        switch (entry.eTestKind) {
        case SEC_ST: return stringEnvironmentPasses(current, frame);
        case PEC_ST: return punctuationEnvironmentPasses(current, frame);
        case ADHOC_ST: return adHocPasses(current, pAdHocPairs);
        case ROOTS_ST: return compoundRootsPass(current, frame.data);
        case SP_TEST: break;
        default: return true;
        }
    }
    // A user test that refers to the previous or next word is passed over here, as is an entry
    // without a test.
    if (entry.bPreviousWord || entry.bNextWord || entry.pTest == nullptr) return true;
    return evaluateZandorTest(*entry.pTest, current, frame);
}

}  // namespace trelvo
