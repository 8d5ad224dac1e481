// The test-language scanner and parser (see test_language.h), and the
// analysis data file's test hook that stores parsed tests.
#include "analyzer/test_language.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <vector>

#include "analyzer/classes.h"
#include "analyzer/textin_use.h"

namespace trelvo {

namespace {

// ---- tokens -------------------------------------------------------------------

enum class Tok : std::uint8_t { End, LParen, RParen, RelOp, Value, Keyword, Other };

// Lower and upper case are different words: "left" is the neighbouring morpheme but "LEFT" the
// iteration variable, and "final" is a type but "FINAL" a position. The _TYPE and _VAR endings
// keep these pairs apart.
enum Kw : std::uint8_t {
    KW_NONE, KW_ALLOMORPH, KW_CAPITALIZED, KW_CURRENT, KW_FINAL_TYPE, KW_FROMCATEGORY, KW_INFIX,
    KW_INITIAL_TYPE, KW_IS, KW_LAST, KW_LEFT, KW_MATCHES, KW_MEMBER, KW_MORPHNAME, KW_NEXT,
    KW_ORDERCLASS, KW_PREFIX, KW_PROPERTY, KW_PUNCTUATION, KW_RIGHT, KW_ROOT, KW_STRING,
    KW_SUFFIX, KW_TOCATEGORY, KW_TYPE, KW_WORD, KW_AND, KW_OR, KW_XOR, KW_IFF, KW_IF, KW_THEN,
    KW_NOT, KW_LEFT_VAR, KW_RIGHT_VAR, KW_INITIAL, KW_FINAL, KW_FOR_ALL_LEFT, KW_FOR_ALL_RIGHT,
    KW_FOR_SOME_LEFT, KW_FOR_SOME_RIGHT
};

struct Keyword {
    const char* pszWord;
    Kw eKw;
};

// Spellings must match exactly, including case. Each iteration keyword has three spellings that
// lead to the same code.
constexpr Keyword aKeywords_m[] = {
    {"allomorph", KW_ALLOMORPH},       {"capitalized", KW_CAPITALIZED},
    {"current", KW_CURRENT},           {"final", KW_FINAL_TYPE},
    {"fromcategory", KW_FROMCATEGORY}, {"infix", KW_INFIX},
    {"initial", KW_INITIAL_TYPE},      {"is", KW_IS},
    {"last", KW_LAST},                 {"left", KW_LEFT},
    {"matches", KW_MATCHES},           {"member", KW_MEMBER},
    {"morphname", KW_MORPHNAME},       {"next", KW_NEXT},
    {"orderclass", KW_ORDERCLASS},     {"prefix", KW_PREFIX},
    {"property", KW_PROPERTY},         {"punctuation", KW_PUNCTUATION},
    {"right", KW_RIGHT},               {"root", KW_ROOT},
    {"string", KW_STRING},             {"suffix", KW_SUFFIX},
    {"tocategory", KW_TOCATEGORY},     {"type", KW_TYPE},
    {"word", KW_WORD},                 {"AND", KW_AND},
    {"OR", KW_OR},                     {"XOR", KW_XOR},
    {"IFF", KW_IFF},                   {"IF", KW_IF},
    {"THEN", KW_THEN},                 {"NOT", KW_NOT},
    {"LEFT", KW_LEFT_VAR},             {"RIGHT", KW_RIGHT_VAR},
    {"INITIAL", KW_INITIAL},           {"FINAL", KW_FINAL},
    {"FOR_ALL_LEFT", KW_FOR_ALL_LEFT}, {"FOR-ALL-LEFT", KW_FOR_ALL_LEFT},
    {"FORALLLEFT", KW_FOR_ALL_LEFT},   {"FOR_ALL_RIGHT", KW_FOR_ALL_RIGHT},
    {"FOR-ALL-RIGHT", KW_FOR_ALL_RIGHT}, {"FORALLRIGHT", KW_FOR_ALL_RIGHT},
    {"FOR_SOME_LEFT", KW_FOR_SOME_LEFT}, {"FOR-SOME-LEFT", KW_FOR_SOME_LEFT},
    {"FORSOMELEFT", KW_FOR_SOME_LEFT}, {"FOR_SOME_RIGHT", KW_FOR_SOME_RIGHT},
    {"FOR-SOME-RIGHT", KW_FOR_SOME_RIGHT}, {"FORSOMERIGHT", KW_FOR_SOME_RIGHT},
};

// KW_NONE tells the scanner that the word is a plain value.
Kw findKeyword(std::string_view word) {
    for (const Keyword& keyword : aKeywords_m)
        if (word == keyword.pszWord) return keyword.eKw;
    return KW_NONE;
}

// A fresh token is an End token, which is why scanTokens sets just the offset on the last one.
struct Token {
    Tok eTok = Tok::End;
    Kw eKw = KW_NONE;
    std::string text;          // a value's text (quotes removed), an operator's characters
    std::size_t uiEnd = 0;     // offset just after the token in the body
};

bool isTestSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
// The argument is unsigned so that bytes of 128 and up count as ordinary characters; as negative
// chars they would fall below 32 and break up words with non-ASCII letters.
bool isControl(unsigned char c) { return c < 32 || c == 127; }
// Quotation marks, the period and brackets are word characters, so a quoted value enters the
// scanner's word branch and is told apart there.
bool isWordChar(char c) {
    return !isTestSpace(c) && !isControl(static_cast<unsigned char>(c)) &&
           std::strchr("()<=>|~", c) == nullptr;
}

// Splits a text into tokens, the last one End.
std::vector<Token> scanTokens(std::string_view text) {
    // The closing End token gives the parser something to look at once the text is used up, so it
    // need not check the index against the size.
    std::vector<Token> tokens;
    std::size_t i = 0;
    for (;;) {
        while (i < text.size() && isTestSpace(text[i])) ++i;
        Token token;
        if (i >= text.size()) {
            token.uiEnd = text.size();
            tokens.push_back(token);
            return tokens;
        }
        char c = text[i];
        // Takes n characters as one token and moves the cursor past them.
        auto single = [&](Tok eTok, std::size_t n) {
            token.eTok = eTok;
            token.text.assign(text.substr(i, n));
            i += n;
        };
        if (c == '(') single(Tok::LParen, 1);
        else if (c == ')') single(Tok::RParen, 1);
        else if (c == '<' || c == '>') single(Tok::RelOp, i + 1 < text.size() && text[i + 1] == '=' ? 2 : 1);
        else if (c == '=') single(Tok::RelOp, 1);
        else if (c == '~') {
            // A tilde by itself becomes Other, which no rule of the parser accepts, so it leads to
            // a syntax error at that point.
            if (i + 1 < text.size() && text[i + 1] == '=') single(Tok::RelOp, 2);
            else single(Tok::Other, 1);
        } else if (!isWordChar(c)) {
            single(Tok::Other, 1);
        } else {
            // First reading: a plain word up to white space, a control character or one of the
            // operator characters.
            std::size_t uiWord = i;
            while (uiWord < text.size() && isWordChar(text[uiWord])) ++uiWord;
            // A quoted value: up to its closing mark with no white space
            // inside; the longer of the two readings wins.
            char cClose = c == '"' ? '"' : c == '\'' ? '\'' : c == '.' ? '.' : c == '[' ? ']' : 0;
            // Offset just past the closing mark, or 0 when there is none before the next white
            // space.
            std::size_t uiQuoted = 0;
            if (cClose != 0)
                for (std::size_t k = i + 1; k < text.size() && !isTestSpace(text[k]); ++k)
                    if (text[k] == cClose) {
                        uiQuoted = k + 1;
                        break;
                    }
            // For "a(b" in double quotes the plain word stops at offset 2 and the quoted reading
            // at 5, so the value is a(b. For .a.b the quoted reading ends at 3 but the word at 4,
            // so the value is .a.b with its periods kept. A tie goes to the quoted reading.
            if (uiQuoted != 0 && uiQuoted >= uiWord) {
                token.eTok = Tok::Value;
                // The length leaves out both marks: a two-letter value quoted at offset 0 ends at
                // 4, and 4 - 0 - 2 = 2. The keyword table is not consulted, so quoting is how a
                // keyword's spelling can be used as a value.
                token.text.assign(text.substr(i + 1, uiQuoted - i - 2));
                i = uiQuoted;
            } else {
                token.text.assign(text.substr(i, uiWord - i));
                token.eKw = findKeyword(token.text);
                token.eTok = token.eKw != KW_NONE ? Tok::Keyword : Tok::Value;
                i = uiWord;
            }
        }
        // Set after the cursor has moved, so for a quoted value the offset lies behind the closing
        // mark; error messages split the text there.
        token.uiEnd = i;
        tokens.push_back(std::move(token));
    }
}

// ---- the parser -----------------------------------------------------------------

struct SyntaxError {};

// A recursive-descent parser with one token of lookahead. Its cursor, flags and counters start at
// zero and are not reset, so an object is good for one call of parse(). It keeps views into the
// line, which must stay alive until parse() returns.
class TestParser {
public:
    TestParser(const ZandorData& data, const char* pszLabel, std::string_view line)
        : data_(data), pszLabel_(pszLabel) {
        while (!line.empty() && isTestSpace(line.back())) line.remove_suffix(1);
        while (!line.empty() && isTestSpace(line.front())) line.remove_prefix(1);
        line_ = line;
    }

    // Returns null after writing a message when the text does not parse. The two output flags are
    // written on success and left as they were on failure.
    std::unique_ptr<ParsedTest> parse(std::uint8_t* pbPreviousWord, std::uint8_t* pbNextWord) {
        auto pTest = std::make_unique<ParsedTest>();
        // The name is scanned alone, so that the body's offsets count from
        // the text after it.
        std::vector<Token> head = scanTokens(line_);
        // The name has to be a value, so an unquoted keyword is refused here, as is an empty line.
        // The head tokens are installed first because reportSyntaxError reads tokens_ and body_.
        if (head.front().eTok != Tok::Value) {
            body_ = line_;
            tokens_ = std::move(head);
            reportSyntaxError();
            return nullptr;
        }
        name_ = head.front().text;
        // For "T1 left type is root" the name ends at offset 2, and the body becomes "left type is
        // root" once its leading space is dropped.
        body_ = line_.substr(head.front().uiEnd);
        while (!body_.empty() && isTestSpace(body_.front())) body_.remove_prefix(1);
        // Scanned a second time because the offsets in head count from the start of the line,
        // whereas the error report cuts body_.
        tokens_ = scanTokens(body_);
        try {
            pTest->pRoot = parseExpression();
            // An expression ends at the first token that cannot continue it; anything left, such
            // as a surplus closing parenthesis, makes the whole test invalid.
            if (current().eTok != Tok::End) throw SyntaxError{};
        } catch (const SyntaxError&) {
            // Overflow travels as the same exception as a syntax error, and the flag is what
            // selects the message.
            if (bOverflow_)
                writeZandorMessage(data_, "%s%s in %s\n", pszLabel_, "parser stack overflow",
                                   name_.c_str());
            else
                reportSyntaxError();
            return nullptr;
        }
        // The stored name is cut to 99 characters, while messages use the full name.
        pTest->pszName = name_.substr(0, 99);
        *pbPreviousWord = bPreviousWord_;
        *pbNextWord = bNextWord_;
        return pTest;
    }

private:
    const Token& current() const { return tokens_[uiAt_]; }
    // Stays put on End, so repeated calls at the end of the text are harmless. The returned
    // reference remains valid because the token list does not change while parsing.
    const Token& advance() {
        const Token& token = tokens_[uiAt_];
        if (token.eTok != Tok::End) ++uiAt_;
        return token;
    }
    bool atKeyword(Kw eKw) const { return current().eTok == Tok::Keyword && current().eKw == eKw; }
    void expect(Kw eKw) {
        if (!atKeyword(eKw)) throw SyntaxError{};
        advance();
    }
    // A bare keyword is not accepted as a value: a class named "left", for example, must be
    // written in quotes.
    std::string expectValue() {
        if (current().eTok != Tok::Value) throw SyntaxError{};
        return advance().text;
    }

    void reportSyntaxError() {
        writeZandorMessage(data_, "%s%s in %s\n", pszLabel_, "syntax error", name_.c_str());
        // The cursor still stands on the token that was refused, since the rules throw before
        // consuming it.
        const Token& token = tokens_[uiAt_];
        // An owned copy, because the message function needs terminated text and a view gives no
        // such guarantee.
        std::string body(body_);
        if (token.eTok == Tok::End) {
            writeZandorMessage(data_, "%s <<ERROR DETECTED AT THE END; Possible missing parenthesis>>\n",
                               body.c_str());
            return;
        }
        // For the body "left type is ) root" the refused token ends at offset 14, so the marker is
        // printed between "left type is )" and "root".
        std::string_view rest = body_.substr(token.uiEnd);
        while (!rest.empty() && isTestSpace(rest.front())) rest.remove_prefix(1);
        writeZandorMessage(data_, "%s <<ERROR DETECTED HERE>> %s\n", body.substr(0, token.uiEnd).c_str(),
                           std::string(rest).c_str());
    }

    // Each construct still open holds entries on the parser's stack; a
    // text nested past the stack's size is refused.
    struct StackUse {
        // Counts entries for as long as the object is in scope, so they are given back on a normal
        // return and when an exception unwinds. This also bounds the recursion depth.
        TestParser& parser;
        unsigned uiEntries;
        StackUse(TestParser& p, unsigned n) : parser(p), uiEntries(n) {
            parser.uiStack_ += n;
            // If this throws, the destructor does not run and the count stays raised; that no
            // longer matters, as the exception ends the parse.
            if (parser.uiStack_ > uiMaxTestParserStack_g) {
                parser.bOverflow_ = true;
                throw SyntaxError{};
            }
        }
        ~StackUse() { parser.uiStack_ -= uiEntries; }
    };

    static std::unique_ptr<TestNode> binary(std::uint8_t uOp, std::unique_ptr<TestNode> pFirst,
                                            std::unique_ptr<TestNode> pSecond) {
        auto pNode = std::make_unique<TestNode>();
        pNode->uOp = uOp;
        pNode->pFirst = std::move(pFirst);
        pNode->pSecond = std::move(pSecond);
        return pNode;
    }

    // expression: IF factor THEN factor | iteration factor | factor, then
    // any number of operator factor, left to right.
    std::unique_ptr<TestNode> parseExpression() {
        // Operators have equal precedence and group from the left: "a OR b AND c" is read as (a OR
        // b) AND c. A plain condition costs 1 entry here and 6 in parseFactor, 7 in all.
        StackUse use(*this, 1);
        std::unique_ptr<TestNode> pLeft;
        if (atKeyword(KW_IF)) {
            advance();
            StackUse ifUse(*this, 2);
            auto pCondition = parseFactor();
            expect(KW_THEN);
            // THEN takes one factor, so "IF a THEN b AND c" is read as (IF a THEN b) AND c. The
            // order in which the arguments are evaluated does not matter, because parseFactor does
            // not touch pCondition.
            pLeft = binary(TOP_IF, std::move(pCondition), parseFactor());
        } else if (atKeyword(KW_FOR_ALL_LEFT) || atKeyword(KW_FOR_SOME_LEFT) ||
                   atKeyword(KW_FOR_ALL_RIGHT) || atKeyword(KW_FOR_SOME_RIGHT)) {
            Kw eKw = advance().eKw;
            StackUse iterationUse(*this, 1);
            // The iteration covers one factor too: in "FOR_ALL_LEFT a AND b" the second condition
            // lies outside it unless parentheses are used.
            pLeft = parseIteration(eKw);
        } else {
            pLeft = parseFactor();
        }
        for (;;) {
            std::uint8_t uOp = atKeyword(KW_AND) ? TOP_AND : atKeyword(KW_OR) ? TOP_OR
                             : atKeyword(KW_XOR) ? TOP_XOR : atKeyword(KW_IFF) ? TOP_IFF : 0;
            if (uOp == 0) return pLeft;
            advance();
            // Released at the end of each round, so a long flat chain of operators does not add
            // up; depth comes from nesting.
            StackUse operatorUse(*this, 2);
            pLeft = binary(uOp, std::move(pLeft), parseFactor());
        }
    }

    std::unique_ptr<TestNode> parseIteration(Kw eKw) {
        bool bLeftward = eKw == KW_FOR_ALL_LEFT || eKw == KW_FOR_SOME_LEFT;
        // The factor must be parsed before the checks below, since reading LEFT or RIGHT in it is
        // what sets the flag they test.
        auto pFactor = parseFactor();
        const char* pszWay = bLeftward ? "leftward" : "rightward";
        unsigned& uiIterations = bLeftward ? uiLeftIterations_ : uiRightIterations_;
        // Testing for exactly 2 gives one warning per direction, however many more iterations
        // follow. These messages are warnings, and the test is still built.
        if (++uiIterations == 2)
            writeZandorMessage(data_, "%s%s contains more than one %s iteration\n", pszLabel_,
                               name_.c_str(), pszWay);
        if (!(bLeftward ? bLeftSeen_ : bRightSeen_))
            writeZandorMessage(data_, "%s%s contains a %s iteration without a %s\n", pszLabel_,
                               name_.c_str(), pszWay, bLeftward ? "LEFT" : "RIGHT");
        std::uint8_t uOp = eKw == KW_FOR_ALL_LEFT ? TOP_FOR_ALL_LEFT
                         : eKw == KW_FOR_SOME_LEFT ? TOP_FOR_SOME_LEFT
                         : eKw == KW_FOR_ALL_RIGHT ? TOP_FOR_ALL_RIGHT : TOP_FOR_SOME_RIGHT;
        // The second operand stays null, and the evaluator relies on the operator to leave it
        // alone.
        return binary(uOp, std::move(pFactor), nullptr);
    }

    // factor: NOT factor | "(" expression ")" | condition
    std::unique_ptr<TestNode> parseFactor() {
        if (atKeyword(KW_NOT)) {
            advance();
            StackUse use(*this, 1);
            auto pFactor = parseFactor();
            // Toggling makes a double NOT cancel out. The flag goes on the factor's top node, so
            // "NOT (a OR b)" negates the OR node, while "NOT a AND b" negates a alone.
            pFactor->uOp ^= TOP_NEGATED;
            return pFactor;
        }
        if (current().eTok == Tok::LParen) {
            advance();
            StackUse use(*this, 2);
            auto pExpression = parseExpression();
            if (current().eTok != Tok::RParen) throw SyntaxError{};
            advance();
            // Parentheses leave no node of their own; the grouping lives in the shape of the tree.
            return pExpression;
        }
        // Every condition is charged the same 6 entries, whatever its form, and they are released
        // when it has been read.
        StackUse use(*this, 6);
        return parseCondition();
    }

    // A position keyword at the cursor, or -1.
    int positionCode() const {
        // Looks without consuming, so it can also be used to tell a position from a value. The
        // valid codes must be non-negative for -1 to stand out.
        if (current().eTok != Tok::Keyword) return -1;
        switch (current().eKw) {
        case KW_CURRENT: return TPOS_CURRENT;
        case KW_LEFT: return TPOS_LEFT;
        case KW_RIGHT: return TPOS_RIGHT;
        case KW_LEFT_VAR: return TPOS_LEFT_VAR;
        case KW_RIGHT_VAR: return TPOS_RIGHT_VAR;
        case KW_INITIAL: return TPOS_INITIAL;
        case KW_FINAL: return TPOS_FINAL;
        default: return -1;
        }
    }
    std::uint8_t readPosition() {
        int iCode = positionCode();
        if (iCode < 0) throw SyntaxError{};
        advance();
        // Noted for the missing-variable warning in parseIteration.
        if (iCode == TPOS_LEFT_VAR) bLeftSeen_ = true;
        if (iCode == TPOS_RIGHT_VAR) bRightSeen_ = true;
        return static_cast<std::uint8_t>(iCode);
    }

    std::unique_ptr<TestNode> condition(std::uint8_t uOp, std::uint8_t uPosition) {
        auto pNode = std::make_unique<TestNode>();
        pNode->uOp = uOp;
        pNode->uPosition = uPosition;
        return pNode;
    }

    // An unknown name is reported but does not stop the parse: the node is kept and the test is
    // stored. The evaluator has to cope with the null class pointer or zero index left behind.
    void undefined(TestNode* pNode, const char* pszKind, const std::string& name) {
        pNode->bUndefined = true;
        writeZandorMessage(data_, "%sUndefined %s %s in %s\n", pszLabel_, pszKind, name.c_str(),
                           name_.c_str());
    }

    // The three right-hand forms shared by morphname, allomorph and string:
    // "member V", "position <keyword>", or a value.
    std::unique_ptr<TestNode> valueMemberOrPosition(std::uint8_t uPosition, std::uint8_t uValueOp,
                                                    std::uint8_t uPositionOp, std::uint8_t uMemberOp,
                                                    Kw ePositionKeyword, bool bStringClass) {
        // The order of these checks matters little for values, because "member" and the position
        // words are keywords; a value spelled like one of them reaches the last branch when it is
        // quoted.
        if (atKeyword(KW_MEMBER)) {
            advance();
            auto pNode = condition(uMemberOp, uPosition);
            std::string name = expectValue();
            if (bStringClass) {
                pNode->pStringClass = findZandorStringClass(data_, name);
                if (pNode->pStringClass == nullptr) undefined(pNode.get(), "string class", name);
            } else {
                pNode->pMorphemeClass = findMorphemeClass(data_, name);
                if (pNode->pMorphemeClass == nullptr) undefined(pNode.get(), "morpheme class", name);
            }
            return pNode;
        }
        if (positionCode() >= 0) {
            auto pNode = condition(uPositionOp, uPosition);
            pNode->uPosition2 = readPosition();
            // The second position must be followed by its own keyword, as in "left morphname is
            // current morphname". For string conditions the keyword is "allomorph", as the callers
            // pass it.
            expect(ePositionKeyword);
            return pNode;
        }
        auto pNode = condition(uValueOp, uPosition);
        pNode->value = expectValue();
        return pNode;
    }

    std::unique_ptr<TestNode> parseCondition() {
        if (current().eTok != Tok::Keyword) throw SyntaxError{};
        Kw eKw = current().eKw;
        if (eKw == KW_WORD) {
            advance();
            expect(KW_IS);
            expect(KW_CAPITALIZED);
            return condition(TOP_WORD_CAPITALIZED, 0);
        }
        // These words start a condition about the neighbouring words or the punctuation and are
        // not morpheme positions, so they must be caught before readPosition, which would refuse
        // them.
        if (eKw == KW_LAST || eKw == KW_NEXT) return parseWordCondition();
        std::uint8_t uPosition = readPosition();
        // Remembered before the cursor moves on; a token that is not a keyword becomes KW_NONE and
        // falls to the default case.
        Kw eWhat = current().eTok == Tok::Keyword ? current().eKw : KW_NONE;
        advance();
        switch (eWhat) {
        case KW_PROPERTY: {
            expect(KW_IS);
            auto pNode = condition(TOP_PROPERTY, uPosition);
            std::string name = expectValue();
            // An index of 0 means not found, and the evaluator treats it as a false condition.
            pNode->uiIndex = findProperty(data_, name);
            if (pNode->uiIndex == 0) undefined(pNode.get(), "property", name);
            return pNode;
        }
        case KW_MORPHNAME:
            expect(KW_IS);
            return valueMemberOrPosition(uPosition, TOP_MORPHNAME_IS, TOP_MORPHNAME_IS_POS,
                                         TOP_MORPHNAME_MEMBER, KW_MORPHNAME, false);
        case KW_ALLOMORPH:
            if (atKeyword(KW_IS)) {
                advance();
                if (atKeyword(KW_CAPITALIZED)) {
                    advance();
                    return condition(TOP_ALLO_CAPITALIZED, uPosition);
                }
                auto pNode = valueMemberOrPosition(uPosition, TOP_ALLO_IS, TOP_ALLO_IS_POS,
                                                   TOP_ALLO_MEMBER, KW_ALLOMORPH, true);
                // In "allomorph is 0" the 0 means the empty allomorph, so the value is cleared to
                // compare equal to an empty text. This applies to the plain value form, not to
                // "matches", to class members or to strings.
                if (pNode->op() == TOP_ALLO_IS && pNode->value == "0") pNode->value.clear();
                return pNode;
            }
            expect(KW_MATCHES);
            return valueMemberOrPosition(uPosition, TOP_ALLO_MATCHES, TOP_ALLO_MATCHES_POS,
                                         TOP_ALLO_MATCHES_MEMBER, KW_ALLOMORPH, true);
        case KW_STRING:
            if (atKeyword(KW_IS)) {
                advance();
                return valueMemberOrPosition(uPosition, TOP_STRING_IS, TOP_STRING_IS_POS,
                                             TOP_STRING_MEMBER, KW_ALLOMORPH, true);
            }
            expect(KW_MATCHES);
            return valueMemberOrPosition(uPosition, TOP_STRING_MATCHES, TOP_STRING_MATCHES_POS,
                                         TOP_STRING_MATCHES_MEMBER, KW_ALLOMORPH, true);
        case KW_TYPE: {
            expect(KW_IS);
            // The masks go into uiIndex, where the evaluator tests them against the type bits;
            // initial and final are mask values it handles apart.
            static constexpr struct {
                Kw eKw;
                unsigned uiMask;
            } aTypes[] = {{KW_PREFIX, PREFIX},         {KW_INFIX, INFIX},
                          {KW_ROOT, ROOT},             {KW_SUFFIX, SUFFIX},
                          {KW_INITIAL_TYPE, TYPE_INITIAL}, {KW_FINAL_TYPE, TYPE_FINAL}};
            for (const auto& type : aTypes)
                if (atKeyword(type.eKw)) {
                    advance();
                    auto pNode = condition(TOP_TYPE_IS, uPosition);
                    pNode->uiIndex = type.uiMask;
                    return pNode;
                }
            throw SyntaxError{};
        }
        case KW_FROMCATEGORY:
        case KW_TOCATEGORY: return parseCategoryCondition(uPosition, eWhat == KW_TOCATEGORY);
        case KW_ORDERCLASS: return parseOrderclassCondition(uPosition);
        default: {
            // The cursor moved past the offending token: point back at it.
            --uiAt_;
            if (tokens_[uiAt_].eTok == Tok::End) ++uiAt_;
            throw SyntaxError{};
        }
        }
    }

    std::unique_ptr<TestNode> parseCategoryCondition(std::uint8_t uPosition, bool bTo) {
        expect(KW_IS);
        if (atKeyword(KW_MEMBER)) {
            advance();
            auto pNode = condition(bTo ? TOP_TO_MEMBER : TOP_FROM_MEMBER, uPosition);
            std::string name = expectValue();
            pNode->pCategoryClass = findCategoryClass(data_, name);
            if (pNode->pCategoryClass == nullptr) undefined(pNode.get(), "category class", name);
            return pNode;
        }
        if (positionCode() >= 0) {
            // The operator is not known until the word after the second position is read, so the
            // position is held back until the node can be made.
            std::uint8_t uPosition2 = readPosition();
            bool bSecondTo;
            if (atKeyword(KW_FROMCATEGORY)) bSecondTo = false;
            else if (atKeyword(KW_TOCATEGORY)) bSecondTo = true;
            else throw SyntaxError{};
            advance();
            // The offsets need the operators in the order from-from, from-to, to-from, to-to:
            // "tocategory is left fromcategory" gives 2 + 0, and with "tocategory" at the end 2 +
            // 1 = 3.
            auto pNode = condition(static_cast<std::uint8_t>(TOP_FROM_IS_FROM + (bTo ? 2 : 0) + (bSecondTo ? 1 : 0)),
                                   uPosition);
            pNode->uPosition2 = uPosition2;
            return pNode;
        }
        auto pNode = condition(bTo ? TOP_TO_IS : TOP_FROM_IS, uPosition);
        std::string name = expectValue();
        pNode->uiIndex = findCategory(data_, name);
        // An unknown category keeps index 0, which the evaluator refuses to match.
        if (pNode->uiIndex == 0) undefined(pNode.get(), "category", name);
        return pNode;
    }

    std::unique_ptr<TestNode> parseOrderclassCondition(std::uint8_t uPosition) {
        if (current().eTok != Tok::RelOp) throw SyntaxError{};
        // The index is the relation number used by the evaluator, so ">=" becomes 2 and is added
        // to the first operator of either block. The scanner's relational tokens are exactly these
        // six texts, so the loop finds a match for each of them.
        static constexpr const char* aOperators[] = {"=", ">", ">=", "<=", "<", "~="};
        std::uint8_t uRelation = 0;
        for (std::uint8_t k = 0; k < 6; ++k)
            if (current().text == aOperators[k]) uRelation = k;
        advance();
        if (positionCode() >= 0) {
            auto pNode = condition(static_cast<std::uint8_t>(TOP_ORDER_POS_EQ + uRelation), uPosition);
            pNode->uPosition2 = readPosition();
            expect(KW_ORDERCLASS);
            return pNode;
        }
        auto pNode = condition(static_cast<std::uint8_t>(TOP_ORDER_NUM_EQ + uRelation), uPosition);
        std::string text = expectValue();
        // An optional minus sign and then at least one digit make a number; a lone "-" and "+5" do
        // not count as one.
        std::size_t k = !text.empty() && text[0] == '-' ? 1 : 0;
        bool bNumber = k < text.size();
        for (std::size_t j = k; j < text.size(); ++j)
            if (text[j] < '0' || text[j] > '9') bNumber = false;
        errno = 0;
        // Conversion goes ahead even for a bad constant, stopping at the first character that does
        // not fit: "12ab" gives 12 and "abc" gives 0.
        long lValue = std::strtol(text.c_str(), nullptr, 10);
        // Where long is wider than int, an oversized constant is pinned to the nearest int limit
        // instead of being cut to its low bits by the cast.
        if (lValue > INT_MAX) lValue = INT_MAX;
        if (lValue < INT_MIN) lValue = INT_MIN;
        pNode->iNumber = static_cast<int>(lValue);
        // A bad constant gets a message with the value used in its place, and the condition is
        // kept.
        if (!bNumber) {
            writeZandorMessage(data_, "%s%s constant %s in orderclass expression is not a number.\n",
                               pszLabel_, name_.c_str(), text.c_str());
            writeZandorMessage(data_, "%19sWill use the value %d for it\n", " ", pNode->iNumber);
        }
        return pNode;
    }

    // last/next word ... and last/next punctuation ...
    std::unique_ptr<TestNode> parseWordCondition() {
        bool bNext = advance().eKw == KW_NEXT;
        // Stored in uPosition as 0 for last and 1 for next, the numbering the evaluator expects
        // for punctuation.
        std::uint8_t uWhere = bNext ? 1 : 0;
        if (atKeyword(KW_PUNCTUATION)) {
            advance();
            expect(KW_IS);
            if (atKeyword(KW_MEMBER)) {
                advance();
                auto pNode = condition(TOP_PUNCT_MEMBER, uWhere);
                std::string name = expectValue();
                pNode->pPunctuationClass = findPunctuationClass(data_, name);
                if (pNode->pPunctuationClass == nullptr) undefined(pNode.get(), "punctuation class", name);
                return pNode;
            }
            auto pNode = condition(TOP_PUNCT_IS, uWhere);
            pNode->value = expectValue();
            return pNode;
        }
        // Once the word form is certain, the flag for that side is raised; parse() hands both
        // flags to the caller, since such a test cannot be judged from the current word alone.
        // Punctuation conditions leave them untouched.
        expect(KW_WORD);
        (bNext ? bNextWord_ : bPreviousWord_) = 1;
        bool bMatches;
        if (atKeyword(KW_IS)) bMatches = false;
        else if (atKeyword(KW_MATCHES)) bMatches = true;
        else throw SyntaxError{};
        advance();
        bool bMember = atKeyword(KW_MEMBER);
        if (bMember) advance();
        // Needs the order is, is member, matches, matches member: "next word matches member X" has
        // the offset 2 + 1 = 3.
        auto pNode = condition(static_cast<std::uint8_t>(TOP_WORD_IS + (bMatches ? 2 : 0) + (bMember ? 1 : 0)),
                               uWhere);
        std::string name = expectValue();
        if (bMember) {
            pNode->pStringClass = findZandorStringClass(data_, name);
            if (pNode->pStringClass == nullptr) undefined(pNode.get(), "string class", name);
        } else {
            pNode->value = name;
        }
        return pNode;
    }

    const ZandorData& data_;
    const char* pszLabel_;
    // Both views point into the caller's text and own nothing; body_ is the part of line_ after
    // the name.
    std::string_view line_;
    std::string_view body_;
    std::string name_;
    std::vector<Token> tokens_;
    // Index of the token being looked at; it stays on the End token once it gets there.
    std::size_t uiAt_ = 0;
    // Entries held by the constructs now open, changed through StackUse alone.
    unsigned uiStack_ = 0;
    bool bOverflow_ = false;
    bool bLeftSeen_ = false;
    bool bRightSeen_ = false;
    unsigned uiLeftIterations_ = 0;
    unsigned uiRightIterations_ = 0;
    std::uint8_t bPreviousWord_ = 0;
    std::uint8_t bNextWord_ = 0;
};

// The counterpart of the release() in parseZandorTest. The cast back is needed for the tree's
// destructor to run, because the owner holds an untyped pointer.
void freeParsedTest(void* pParsed) { delete static_cast<ParsedTest*>(pParsed); }

}  // namespace

std::unique_ptr<ParsedTest> parseTestLine(const char* pszLine, const char* pszLabel,
                                          const ZandorData& data, std::uint8_t* pbPreviousWord,
                                          std::uint8_t* pbNextWord) {
    // A null line is replaced by an empty one, because a string_view cannot be built from a null
    // pointer; it then fails as a syntax error with an empty name.
    TestParser parser(data, pszLabel, pszLine != nullptr ? pszLine : "");
    return parser.parse(pbPreviousWord, pbNextWord);
}

// The analysis data file's test hook: a test is stored only when it parses.
bool parseZandorTest(const char* pszLine, const char* pszLabel, ZandorData& data, ZandorTest* pTest,
                     std::uint8_t* pbPreviousWord, std::uint8_t* pbNextWord) {
    // Parsed into a local owner first, so a failed parse leaves *pTest as it was.
    std::unique_ptr<ParsedTest> pParsed = parseTestLine(pszLine, pszLabel, data, pbPreviousWord, pbNextWord);
    if (pParsed == nullptr) return false;
    // Copied before ownership is released, so the tree is still freed if this step throws.
    pTest->pszSource = trimText(pszLine);
    // From here the test owns the tree through an untyped pointer, and pfnFree must be set along
    // with it so that the tree can be deleted as the right type.
    pTest->pParsed = pParsed.release();
    pTest->pfnFree = freeParsedTest;
    return true;
}

}  // namespace trelvo
