// Grammar file tokens.  A GrammarTokenReader turns one grammar file into a
// stream of tokens: the operators of the formalism, one-character
// punctuation, statement keywords and words.  It also counts lines (every
// message of the grammar reader names one) and keeps the small mode that
// changes which characters are punctuation inside constraint expressions.
//
// One reader lives for one load; nothing here is a file static, so the
// sentence grammar and the two-level word grammar never share state.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>
#include <vector>

namespace trelvo {

// Token codes.  Punctuation tokens use their own character code.
enum : int {
    TREL_EOF_TOKEN = -1,
    BECOMES_TOKEN = 200,  // "->"
    CONDITIONAL_TOKEN = 200,
    KEYWORD_TOKEN = 201,  // let rule parameter constraint define lexicon end (word)
    SYMBOL_TOKEN = 202,   // any other word
    IMPLIES_TOKEN = 203,  // "=>"
    PRIORITY_UNION_TOKEN = 204,      // "<="
    LOGICAL_CONSTRAINT_TOKEN = 205,  // "=="
    BICONDITIONAL_TOKEN = 206,       // "<->"
};

// Longest token text kept; longer words are truncated.
inline constexpr std::size_t TREL_MAX_TOKEN_LENGTH = 80;
// Buffer size that holds any token with its terminating NUL.
inline constexpr std::size_t TREL_TOKEN_BUFFER_SIZE = TREL_MAX_TOKEN_LENGTH + 1;

// Tokenizer modes: which extra characters are tokens, and whether "word"
// is a keyword.
enum : int {
    TREL_MODE_NORMAL = 0,
    TREL_MODE_CONSTRAINT = 1,  // "&" and "~" are tokens of their own
    TREL_MODE_LEXICON = 2,     // "word" is a keyword
};

class GrammarTokenReader {
public:
    // The reader does not own the file.  Line counting starts at 1.
    GrammarTokenReader(FILE* pInputFile, char cComment, int iDebugLevel);

    // Reads the next token from the file into pszBuffer (at most
    // uiSize - 1 characters kept, NUL-terminated); returns its code.
    int readToken(char* pszBuffer, std::size_t uiSize);
    // The buffered lookahead token if there is one (consuming it), else
    // readToken.
    int getToken(char* pszBuffer, std::size_t uiSize);
    // Fills the lookahead if empty; returns it without consuming it.
    int peekToken(char* pszBuffer, std::size_t uiSize);
    // The token after the lookahead one, without consuming either.
    int peekSecondToken(char* pszBuffer, std::size_t uiSize);
    // Raw characters up to (not including) the next '}' or end of file;
    // keeps at most uiSize - 1 of them.  Newlines are counted.  Returns the
    // length kept; *pbClosed tells whether the '}' was found.
    std::size_t readRuleName(char* pszBuffer, std::size_t uiSize, bool* pbClosed = nullptr);
    // Discards characters through the next newline.
    void skipLine();

    // Rule and Constraint statements make '/' punctuation while they are read.
    void setSlashPunctuation(bool bOn) { bSlashIsPunctuation_m = bOn; }
    bool isSlashPunctuation() const { return bSlashIsPunctuation_m; }

    int getMode() const { return eMode_m; }
    void setMode(int eMode) { eMode_m = eMode; }
    unsigned getLineNumber() const { return uiLineNumber_m; }
    // Back to the state of a freshly opened file (mode is left as it is).
    void reset();

    // True when c is one of the punctuation characters of the current state.
    bool isPunctuation(int c) const;

private:
    int readChar();
    void unreadChar(int c);
    int peekChar();
    int peekSecondChar();
    bool endsWordBefore(int cNext);
    void skipRestOfLine();
    int scanToken(std::string& sText);
    int classify(const char* pszText) const;
    void updateMode(int iCode, const char* pszText);
    void traceToken(int iCode, const char* pszText) const;

    FILE* pInputFile_m;
    char cComment_m;
    int iDebugLevel_m;
    unsigned uiLineNumber_m = 1;
    int eMode_m = TREL_MODE_NORMAL;
    bool bSlashIsPunctuation_m = false;
    bool bPendingPeriod_m = false;
    // Up to two tokens read ahead, [0] first.
    struct Lookahead {
        int iCode;
        std::string sText;
    };
    std::vector<Lookahead> aLookahead_m;
    std::vector<int> acPushback_m;  // characters looked at and put back
};

// True when pszText is a statement keyword in the given mode (any letter
// case).
bool isGrammarKeyword(const char* pszText, int eMode);

}  // namespace trelvo
