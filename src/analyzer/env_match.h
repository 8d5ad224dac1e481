// Matching the analyzer's environment constraints: string constraints
// against the characters of the form around an allomorph, morpheme
// constraints against the neighbouring morphemes, punctuation constraints
// against the texts before and after the word.
//
// A list holds alternatives: it is satisfied when one of its constraints
// is, and an empty list is satisfied.  A constraint is satisfied when its
// left side matches the left context (read outward from "_") and its right
// side the right context; a negated constraint inverts that.
#pragma once

#include <string_view>

#include "analyzer/engine.h"
#include "analyzer/zandor.h"

namespace trelvo {

struct MorphNode;

// Whether some constraint of the list reaches into the previous or next word.
bool crossesWordBoundary(const ConstraintList& list);

// String or punctuation constraints: left is the text before the "_"
// position, right the text after it.
bool matchTextConstraints(const ZandorData& data, const ConstraintList& list, std::string_view left,
                          std::string_view right);

// Morpheme constraints: pLeft is the nearest morpheme on the left (null:
// none), pRight the nearest on the right.
bool matchMorphemeConstraints(const ZandorData& data, const ConstraintList& list,
                              const MorphNode* pLeft, const MorphNode* pRight);

// Whether a morpheme is what a morpheme item names (literal, class, braces),
// without the item's negation.
bool morphemeItemMatches(const ZandorData& data, const EnvironmentItem& item, const MorphNode& node);

}  // namespace trelvo
