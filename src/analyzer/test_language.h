// The test language of the analysis data file: a user test is a name and a
// logical expression over the morphemes of the word ("left morphname is a",
// "FOR_ALL_LEFT LEFT orderclass < current orderclass", ...).  This file
// holds the parsed form and the parser; test_eval.cpp evaluates it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "analyzer/zandor.h"

namespace trelvo {

// Operation codes of TestNode::uOp (the high bit negates the result).
enum : std::uint8_t {
    TOP_AND = 1, TOP_OR, TOP_XOR, TOP_IFF, TOP_IF,
    TOP_FOR_ALL_LEFT, TOP_FOR_SOME_LEFT, TOP_FOR_ALL_RIGHT, TOP_FOR_SOME_RIGHT,
    TOP_PROPERTY = 10,
    TOP_MORPHNAME_IS = 11, TOP_MORPHNAME_IS_POS, TOP_MORPHNAME_MEMBER,
    TOP_ALLO_IS = 14, TOP_ALLO_IS_POS, TOP_ALLO_MEMBER,
    TOP_ALLO_MATCHES = 17, TOP_ALLO_MATCHES_POS, TOP_ALLO_MATCHES_MEMBER,
    TOP_STRING_IS = 20, TOP_STRING_IS_POS, TOP_STRING_MEMBER,
    TOP_STRING_MATCHES = 23, TOP_STRING_MATCHES_POS, TOP_STRING_MATCHES_MEMBER,
    TOP_WORD_IS = 26, TOP_WORD_MEMBER, TOP_WORD_MATCHES, TOP_WORD_MATCHES_MEMBER,
    TOP_TYPE_IS = 34,
    TOP_FROM_IS_FROM = 35, TOP_FROM_IS_TO, TOP_TO_IS_FROM, TOP_TO_IS_TO,
    TOP_FROM_MEMBER = 39, TOP_TO_MEMBER,
    TOP_FROM_IS = 41, TOP_TO_IS,
    TOP_ORDER_POS_EQ = 43,   // 43..48: =, >, >=, <=, <, ~= against a position
    TOP_ORDER_NUM_EQ = 49,   // 49..54: the same against a number
    TOP_ALLO_CAPITALIZED = 60, TOP_WORD_CAPITALIZED,
    TOP_PUNCT_IS = 62, TOP_PUNCT_MEMBER,
    TOP_NEGATED = 0x80,
};

// Position codes (for word and punctuation conditions 0 is last, 1 next).
enum : std::uint8_t {
    TPOS_CURRENT = 0, TPOS_LEFT, TPOS_RIGHT, TPOS_LEFT_VAR, TPOS_RIGHT_VAR, TPOS_INITIAL, TPOS_FINAL
};

// Type masks of "type is".
inline constexpr unsigned TYPE_INITIAL = 16;
inline constexpr unsigned TYPE_FINAL = 32;

struct StringClass;

struct TestNode {
    std::uint8_t uOp = 0;
    std::uint8_t uPosition = 0;
    std::uint8_t uPosition2 = 0;        // conditions comparing two positions
    bool bUndefined = false;            // names an undefined class, property or category
    std::unique_ptr<TestNode> pFirst;   // operators and iterations
    std::unique_ptr<TestNode> pSecond;  // binary operators
    std::string value;                  // text values
    unsigned uiIndex = 0;               // property, category or type mask
    int iNumber = 0;                    // orderclass constant
    const MorphemeClass* pMorphemeClass = nullptr;
    const StringClass* pStringClass = nullptr;
    const CategoryClass* pCategoryClass = nullptr;
    const PunctuationClass* pPunctuationClass = nullptr;

    std::uint8_t op() const { return uOp & 0x7F; }
    bool negated() const { return (uOp & TOP_NEGATED) != 0; }
};

struct ParsedTest {
    std::string pszName;                // at most 99 characters kept
    std::unique_ptr<TestNode> pRoot;
};

// Most entries the parser's state stack may hold.
inline constexpr unsigned uiMaxTestParserStack_g = 500;

// Parses a test line (name and body).  Messages go to the data's message
// stream with the label.  Null after a syntax error; the adjacent-word marks
// are set from its word conditions.
std::unique_ptr<ParsedTest> parseTestLine(const char* pszLine, const char* pszLabel,
                                          const ZandorData& data, std::uint8_t* pbPreviousWord,
                                          std::uint8_t* pbNextWord);

// The parsed test of a ZandorTest, or null.
inline const ParsedTest* parsedTestOf(const ZandorTest& test) {
    return static_cast<const ParsedTest*>(test.pParsed);
}

}  // namespace trelvo
