// Grammar file tokenizer.
#include "grammar/token.h"

#include <cctype>
#include <cstring>
#include <strings.h>

namespace trelvo {

namespace {

// Turns the characters of one grammar file into tokens on demand. Characters come through
// readChar, which counts lines and first gives back what unreadChar stored; scanToken groups them,
// classify gives the code, and updateMode then sets the mode under which the next characters are
// split. getToken empties the lookahead before it reads on, while readToken goes straight to the
// characters, so a caller that has peeked must go on with getToken to keep the tokens in order.
constexpr const char szPunctuation_m[] = "(){}[]<>=:";

// ASCII white space only: bytes from 128 up are word characters.
bool isAsciiSpace(int c) {
    return c >= 0 && c < 128 && std::isspace(static_cast<unsigned char>(c)) != 0;
}

constexpr const char* apszKeywords_m[] = {"let", "rule", "parameter", "constraint", "define", "lexicon", "end"};

}  // namespace

// The fixed list holds in every mode. "word" counts only in lexicon mode, so elsewhere it stays an
// ordinary symbol.
bool isGrammarKeyword(const char* pszText, int eMode) {
    for (const char* pszKeyword : apszKeywords_m) {
        if (strcasecmp(pszText, pszKeyword) == 0) return true;
    }
    return eMode == TREL_MODE_LEXICON && strcasecmp(pszText, "word") == 0;
}

GrammarTokenReader::GrammarTokenReader(FILE* pInputFile, char cComment, int iDebugLevel)
    : pInputFile_m(pInputFile), cComment_m(cComment), iDebugLevel_m(iDebugLevel) {}

// Drops everything read ahead, but does not move the position of the file itself. The slash
// setting is left as it is, like the mode.
void GrammarTokenReader::reset() {
    uiLineNumber_m = 1;
    bPendingPeriod_m = false;
    aLookahead_m.clear();
    acPushback_m.clear();
}

int GrammarTokenReader::readChar() {
    int c;
    if (!acPushback_m.empty()) {
        c = acPushback_m.back();
        acPushback_m.pop_back();
    } else {
        c = pInputFile_m ? std::getc(pInputFile_m) : EOF;
    }
    if (c == '\n') ++uiLineNumber_m;
    return c;
}

// Taking back a newline lowers the count that readChar raised, so a peek leaves the line number
// unchanged. EOF is not stored; the next readChar asks the file again.
void GrammarTokenReader::unreadChar(int c) {
    if (c == EOF) return;
    if (c == '\n') --uiLineNumber_m;
    acPushback_m.push_back(c);
}

int GrammarTokenReader::peekChar() {
    int c = readChar();
    unreadChar(c);
    return c;
}

int GrammarTokenReader::peekSecondChar() {
    int c1 = readChar();
    int c2 = readChar();
    // The last character pushed comes back first, so c2 has to go in before c1.
    unreadChar(c2);
    unreadChar(c1);
    return c2;
}

bool GrammarTokenReader::isPunctuation(int c) const {
    // Zero must be ruled out before strchr, which would find the terminating NUL of the set and
    // report a match.
    if (c <= 0 || c > 127) return false;
    if (std::strchr(szPunctuation_m, c) != nullptr) return true;
    if (c == '/' && bSlashIsPunctuation_m) return true;
    if ((c == '&' || c == '~') && eMode_m == TREL_MODE_CONSTRAINT) return true;
    return false;
}

// A word ends before punctuation and before the operator "->".
bool GrammarTokenReader::endsWordBefore(int cNext) {
    if (isPunctuation(cNext)) return true;
    // Needs cNext to be still unread, since peekSecondChar looks at the character after it. In
    // "a->b" the word "a" ends here; in "a-b" the hyphen belongs to the word.
    return cNext == '-' && peekSecondChar() == '>';
}

void GrammarTokenReader::skipRestOfLine() {
    int c;
    do {
        c = readChar();
    } while (c != EOF && c != '\n');
}

// A period held back from the dropped line must go with it. Tokens already in the lookahead stay,
// as this works on characters alone.
void GrammarTokenReader::skipLine() {
    bPendingPeriod_m = false;
    skipRestOfLine();
}

std::size_t GrammarTokenReader::readRuleName(char* pszBuffer, std::size_t uiSize, bool* pbClosed) {
    std::size_t uiLength = 0;
    for (;;) {
        int c = readChar();
        if (pbClosed != nullptr) *pbClosed = c == '}';
        if (c == EOF || c == '}') break;
        if (uiLength + 1 < uiSize) pszBuffer[uiLength++] = static_cast<char>(c);
    }
    if (uiSize > 0) pszBuffer[uiLength] = '\0';
    return uiLength;
}

// The answer depends on the current state: '&' is its own code in constraint mode and a
// SYMBOL_TOKEN in the others, and '/' follows the slash setting.
int GrammarTokenReader::classify(const char* pszText) const {
    std::size_t uiLength = std::strlen(pszText);
    if (uiLength == 1 && (isPunctuation(static_cast<unsigned char>(pszText[0])) || pszText[0] == '.'))
        return static_cast<unsigned char>(pszText[0]);
    if (std::strcmp(pszText, "->") == 0) return BECOMES_TOKEN;
    if (std::strcmp(pszText, "=>") == 0) return IMPLIES_TOKEN;
    if (std::strcmp(pszText, "<=") == 0) return PRIORITY_UNION_TOKEN;
    if (std::strcmp(pszText, "==") == 0) return LOGICAL_CONSTRAINT_TOKEN;
    if (std::strcmp(pszText, "<->") == 0) return BICONDITIONAL_TOKEN;
    if (isGrammarKeyword(pszText, eMode_m)) return KEYWORD_TOKEN;
    return SYMBOL_TOKEN;
}

// Symbols and other punctuation leave the mode alone, so it lasts until the next keyword, "==" or
// call of setMode.
void GrammarTokenReader::updateMode(int iCode, const char* pszText) {
    if (iCode == LOGICAL_CONSTRAINT_TOKEN) {
        eMode_m = TREL_MODE_CONSTRAINT;
    } else if (iCode == KEYWORD_TOKEN) {
        if (strcasecmp(pszText, "constraint") == 0)
            eMode_m = TREL_MODE_CONSTRAINT;
        else if (strcasecmp(pszText, "lexicon") == 0 || strcasecmp(pszText, "word") == 0)
            eMode_m = TREL_MODE_LEXICON;
        else
            eMode_m = TREL_MODE_NORMAL;
    }
}

void GrammarTokenReader::traceToken(int iCode, const char* pszText) const {
    if (iCode == TREL_EOF_TOKEN) {
        std::fputs("DEBUG readToken() => EOF\t\t\"\"\n", stdout);
        return;
    }
    std::fputs("DEBUG readToken() => ", stderr);
    if (iCode == BECOMES_TOKEN)
        std::fputs("BECOMES_TOKEN (aka CONDITIONAL_TOKEN)", stderr);
    else if (iCode == KEYWORD_TOKEN)
        std::fputs("KEYWORD_TOKEN", stderr);
    else if (iCode == SYMBOL_TOKEN)
        std::fputs("SYMBOL_TOKEN", stderr);
    else
        std::fprintf(stderr, "'%c'\t", iCode);
    std::fprintf(stderr, "\t\"%s\"\n", pszText);
}

int GrammarTokenReader::readToken(char* pszBuffer, std::size_t uiSize) {
    std::string sText;
    int iCode = scanToken(sText);
    if (uiSize > 0) {
        std::size_t uiKeep = sText.size() < uiSize - 1 ? sText.size() : uiSize - 1;
        std::memcpy(pszBuffer, sText.data(), uiKeep);
        pszBuffer[uiKeep] = '\0';
        if (iCode == SYMBOL_TOKEN || iCode == KEYWORD_TOKEN) iCode = classify(pszBuffer);
    }
    return iCode;
}

int GrammarTokenReader::scanToken(std::string& sText) {
    sText.clear();
    if (bPendingPeriod_m) {
        bPendingPeriod_m = false;
        sText = ".";
        if (iDebugLevel_m > 7) traceToken('.', ".");
        return '.';
    }
    int c;
    for (;;) {
        c = readChar();
        if (c == EOF) {
            if (iDebugLevel_m > 7) traceToken(TREL_EOF_TOKEN, "");
            return TREL_EOF_TOKEN;
        }
        if (cComment_m != '\0' && c == static_cast<unsigned char>(cComment_m)) {
            skipRestOfLine();
            continue;
        }
        if (!isAsciiSpace(c)) break;
    }
    int n = peekChar();
    sText.push_back(static_cast<char>(c));
    // Two-character operators are tried before single characters, because '<' and '=' are
    // punctuation too and would end the token after one character. For "<->" the third character
    // needs one more look.
    if (c == '-' && n == '>') {
        sText.push_back(static_cast<char>(readChar()));
    } else if (c == '=' && n == '>') {
        sText.push_back(static_cast<char>(readChar()));
    } else if (eMode_m == TREL_MODE_CONSTRAINT && (c == '&' || c == '~')) {
        // one character alone
    } else if (c == '<' && n == '=') {
        sText.push_back(static_cast<char>(readChar()));
    } else if (c == '=' && n == '=') {
        sText.push_back(static_cast<char>(readChar()));
    } else if (c == '<' && n == '-') {
        sText.push_back(static_cast<char>(readChar()));
        if (peekChar() == '>') sText.push_back(static_cast<char>(readChar()));
    } else if (isPunctuation(c) || c == '.' || endsWordBefore(n)) {
        // one character alone
    } else {
        // A word.  Characters past the longest token are read and dropped.
        for (;;) {
            int ch = readChar();
            if (ch == EOF || isAsciiSpace(ch)) {
                // White space goes back, so a newline is counted only when the next token is read
                // and the line number still names the line of this word.
                unreadChar(ch);
                break;
            }
            if (cComment_m != '\0' && ch == static_cast<unsigned char>(cComment_m)) {
                skipRestOfLine();
                break;
            }
            if (ch == '.') {
                int cAfter = peekChar();
                // A period at the end of the file, or before a comment, ends
                // the statement too.
                bool bComment = cComment_m != '\0' && cAfter == static_cast<unsigned char>(cComment_m);
                // "cat. " gives "cat" now and "." on the next call. In "3.5" a digit follows the
                // period, which therefore stays inside the word.
                if (cAfter == EOF || isAsciiSpace(cAfter) || bComment) {
                    bPendingPeriod_m = true;
                    break;
                }
            }
            if (sText.size() < TREL_MAX_TOKEN_LENGTH) sText.push_back(static_cast<char>(ch));
            if (endsWordBefore(peekChar())) break;
        }
    }
    int iCode = classify(sText.c_str());
    // Comes after classify, so a token is judged by the mode before it: "Lexicon" switches the
    // mode, and a "Word" after it is then a keyword.
    updateMode(iCode, sText.c_str());
    if (iDebugLevel_m > 7) traceToken(iCode, sText.c_str());
    return iCode;
}

namespace {

int copyOut(const std::string& sText, int iCode, char* pszBuffer, std::size_t uiSize) {
    if (uiSize > 0) {
        std::size_t uiKeep = sText.size() < uiSize - 1 ? sText.size() : uiSize - 1;
        std::memcpy(pszBuffer, sText.data(), uiKeep);
        pszBuffer[uiKeep] = '\0';
    }
    return iCode;
}

}  // namespace

int GrammarTokenReader::getToken(char* pszBuffer, std::size_t uiSize) {
    if (!aLookahead_m.empty()) {
        Lookahead sFirst = std::move(aLookahead_m.front());
        aLookahead_m.erase(aLookahead_m.begin());
        return copyOut(sFirst.sText, sFirst.iCode, pszBuffer, uiSize);
    }
    return readToken(pszBuffer, uiSize);
}

// Scanning ahead already moves the line counter and may switch the mode. The buffered token keeps
// the code it got then, even if setMode is called before getToken takes it.
int GrammarTokenReader::peekToken(char* pszBuffer, std::size_t uiSize) {
    if (aLookahead_m.empty()) {
        Lookahead sNext;
        sNext.iCode = scanToken(sNext.sText);
        aLookahead_m.push_back(std::move(sNext));
    }
    return copyOut(aLookahead_m[0].sText, aLookahead_m[0].iCode, pszBuffer, uiSize);
}

int GrammarTokenReader::peekSecondToken(char* pszBuffer, std::size_t uiSize) {
    // Two bytes are enough, since the call is only there to fill the lookahead; copyOut cuts the
    // copy, not the stored token.
    char szIgnored[2];
    peekToken(szIgnored, sizeof szIgnored);
    if (aLookahead_m.size() < 2) {
        Lookahead sNext;
        sNext.iCode = scanToken(sNext.sText);
        aLookahead_m.push_back(std::move(sNext));
    }
    return copyOut(aLookahead_m[1].sText, aLookahead_m[1].iCode, pszBuffer, uiSize);
}

}  // namespace trelvo
