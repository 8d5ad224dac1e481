// Keyword matching with abbreviations, the "?" listing, the shared tokenizer
// and the file-name helpers of the command language.
#include "shell/command_line.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <vector>

#include "shell/session.h"
#include "shell/shell_messages.h"
#include "support/memory.h"

namespace trelvo {

namespace {

// The shared tokenizer's cursor into the current command line: the command
// loop starts it with the command word and each handler goes on from where the
// previous call stopped.  Null when the line is used up.
char* pszTokenCursor_m = nullptr;

// A hidden row still matches; being hidden matters only to the listing.
bool isRowMatched(const KeywordEntry& row) { return (row.uiFlags & KEYWORD_DISABLED) == 0; }
bool isRowListed(const KeywordEntry& row) {
    return (row.uiFlags & (KEYWORD_HIDDEN | KEYWORD_DISABLED)) == 0;
}

// The keyword begins with the first n characters of the word (n = its length).
bool beginsWith(const char* pszKeyword, const char* pszWord, std::size_t n) {
    return std::strncmp(pszKeyword, pszWord, n) == 0;
}

}  // namespace

// ---------------------------------------------------------------------------
// Keywords
// ---------------------------------------------------------------------------

void showKeywordListing(KeywordTable table, const char* pszLabel) {
    if (pszLabel != nullptr && *pszLabel != '\0')
        std::fprintf(stderr, "%s, one of the following:\n", pszLabel);
    else
        std::fputs("One of the following:\n", stderr);

    constexpr std::size_t uiColumns = 4;
    constexpr std::size_t uiWidth = 20;
    std::vector<const KeywordEntry*> apVisible;
    for (const KeywordEntry& row : table)
        if (isRowListed(row)) apVisible.push_back(&row);
    std::size_t uiVisible = apVisible.size();
    if (uiVisible == 0) return;
    // Rounded up so that a partly filled line is counted: the 18 visible commands need (18 + 3) /
    // 4 = 5 lines.
    std::size_t uiLines = (uiVisible + uiColumns - 1) / uiColumns;

    for (std::size_t uiLine = 0; uiLine < uiLines; ++uiLine) {
        char szBuffer[uiColumns * uiWidth + 1];
        std::size_t uiLength = 0;
        for (std::size_t uiColumn = 0; uiColumn < uiColumns; ++uiColumn) {
            // Reading runs down the columns. With 18 commands in 5 lines, the first line takes
            // entries 0, 5, 10 and 15 (cd, exit, parse, status); the fourth takes 3, 8 and 13, and
            // stops at 18, which is past the end.
            std::size_t k = uiColumn * uiLines + uiLine;
            if (k >= uiVisible) break;
            const char* pszKeyword = apVisible[k]->pszKeyword;
            std::size_t uiKeyword = std::strlen(pszKeyword);
            std::size_t uiStart = uiLength;
            // A keyword of exactly 20 characters is cut as well, since it would leave no space
            // before the next column. One of 19 fits. No column exceeds 20 characters, which is
            // what keeps szBuffer large enough.
            if (uiKeyword >= uiWidth) {
                // Cut to the column; the last place shows that it was cut.
                std::memcpy(szBuffer + uiLength, pszKeyword, uiWidth - 1);
                uiLength += uiWidth - 1;
                szBuffer[uiLength++] = '+';
            } else {
                std::memcpy(szBuffer + uiLength, pszKeyword, uiKeyword);
                uiLength += uiKeyword;
            }
            if (uiColumn + 1 < uiColumns)
                while (uiLength < uiStart + uiWidth) szBuffer[uiLength++] = ' ';
        }
        szBuffer[uiLength] = '\0';
        if (uiLength != 0) std::fprintf(stderr, " %s\n", szBuffer);
    }
}

int lookupKeyword(char* pszWord, KeywordTable table, const char* pszLabel) {
    // The empty-table test also protects table.back() below.
    if (pszWord == nullptr || *pszWord == '\0' || table.empty()) return KEYWORD_NO_WORD;
    // The caller's buffer is changed, so later messages quote the word in lower case. The cast is
    // needed because tolower is undefined for negative values other than EOF, which bytes above
    // 0x7F can be where char is signed.
    for (char* p = pszWord; *p != '\0'; ++p)
        *p = static_cast<char>(std::tolower(static_cast<unsigned char>(*p)));
    std::size_t n = std::strlen(pszWord);

    // Tested before any matching, so "lo?" lists the whole table and not just the rows beginning
    // with "lo".
    if (std::strchr(pszWord, '?') != nullptr) {
        if (pszLabel != nullptr) showKeywordListing(table, pszLabel);
        return KEYWORD_LISTED;
    }
    // Rows up to the last but one: an exact match wins; an abbreviation is
    // ambiguous only when the next row also begins with it.
    for (std::size_t i = 0; i + 1 < table.size(); ++i) {
        const KeywordEntry& row = table[i];
        if (!isRowMatched(row)) continue;
        // Must come before the abbreviation test: "l" is a row of the command table and returns
        // KEY_LOAD, although the next row, "ls", also begins with it.
        if (std::strcmp(row.pszKeyword, pszWord) == 0) return row.iCode;
        if (beginsWith(row.pszKeyword, pszWord, n)) {
            // In the command table "lo" first fits "load" and also fits its neighbour "log", so it
            // is ambiguous; "loa" fits only "load" and returns its code.
            if (beginsWith(table[i + 1].pszKeyword, pszWord, n)) return KEYWORD_AMBIGUOUS;
            return row.iCode;
        }
    }
    // The last row has no neighbour to be confused with, so one prefix test serves for exact words
    // and abbreviations alike.
    const KeywordEntry& last = table.back();
    if (isRowMatched(last) && beginsWith(last.pszKeyword, pszWord, n)) return last.iCode;
    return KEYWORD_NOT_FOUND;
}

// pszWord may be null when the result is KEYWORD_NO_WORD, as that message does not use it.
bool reportKeywordResult(const Session& session, int iResult, const char* pszWord,
                         const char* pszCommand) {
    switch (iResult) {
        case KEYWORD_NO_WORD:
            showShellMessage(session, msg103MissingKeyword, pszCommand);
            return false;
        case KEYWORD_AMBIGUOUS:
            showShellMessage(session, msg105AmbiguousKeyword, pszCommand, pszWord);
            return false;
        case KEYWORD_NOT_FOUND:
            showShellMessage(session, msg106InvalidKeyword, pszCommand, pszWord);
            return false;
        case KEYWORD_LISTED:
            std::fprintf(stderr, "Type HELP %s for more help\n", pszCommand);
            return false;
        default:
            return true;
    }
}

int readCommandForm(const Session& session, KeywordTable table, const char* pszCommand) {
    char* pszWord = getNextWord();
    // The empty label makes a "?" print the listing under "One of the following:"; a null label
    // would suppress it.
    int iCode = lookupKeyword(pszWord, table, "");
    // 0 cannot be mistaken for a row, because keyword codes start at 1.
    return reportKeywordResult(session, iCode, pszWord, pszCommand) ? iCode : 0;
}

// ---------------------------------------------------------------------------
// Tokenizer
// ---------------------------------------------------------------------------

char* getNextToken(char* pszLine, const char* pszSeparators) {
    // A null line goes on from the last stop. The cursor and the returned words point into the
    // line itself, so its buffer must stay alive and unchanged while they are in use.
    if (pszLine != nullptr) pszTokenCursor_m = pszLine;
    char* p = pszTokenCursor_m;
    if (p == nullptr) return nullptr;
    // The rest is returned as it stands, with any leading separators still on it.
    if (pszSeparators == nullptr) {
        pszTokenCursor_m = nullptr;
        return p;
    }
    p += std::strspn(p, pszSeparators);
    if (*p == '\0') {
        pszTokenCursor_m = nullptr;
        return nullptr;
    }
    char* pszWord = p;
    p += std::strcspn(p, pszSeparators);
    // The last word uses up the line at once, but a separator after it leaves an empty rest. After
    // "cd" the next call returns null in either mode; after "cd " a call without separators
    // returns an empty string, and a call for a word returns null.
    if (*p == '\0') {
        pszTokenCursor_m = nullptr;
    } else {
        *p = '\0';
        // Steps over the one separator just overwritten; further ones are skipped by the next
        // call, so "cd  dir" gives "cd" and then "dir".
        pszTokenCursor_m = p + 1;
    }
    return pszWord;
}

bool showUsageIfAsked(const char* pszWord, const char* pszUsage) {
    // Accepts a null word, so the result of getNextWord() can be passed straight in.
    if (pszWord == nullptr || std::strcmp(pszWord, "?") != 0) return false;
    std::fprintf(stderr, "%s\n", pszUsage);
    return true;
}

// ---------------------------------------------------------------------------
// File names
// ---------------------------------------------------------------------------

char* addDefaultExtension(const char* pszName, const char* pszDefault, const char* pszExtension) {
    if (pszName == nullptr) return duplicateString(pszDefault);
    // Looks for the extension's first character in the base name alone, so a period in a folder
    // does not count: "dir.d/words" with ".txt" becomes "dir.d/words.txt", while "words.old" is
    // copied unchanged.
    if (pszExtension == nullptr || *pszExtension == '\0' ||
        std::strchr(baseNameOf(pszName), pszExtension[0]) != nullptr)
        return duplicateString(pszName);
    std::size_t uiName = std::strlen(pszName);
    std::size_t uiExtension = std::strlen(pszExtension);
    char* pszResult = static_cast<char*>(allocMemory(uiName + uiExtension + 1));
    std::memcpy(pszResult, pszName, uiName);
    // The extra byte copies the extension's terminator, which ends the joined name.
    std::memcpy(pszResult + uiName, pszExtension, uiExtension + 1);
    return pszResult;
}

char* resolveCommandFileName(const Session& session, const char* pszName,
                             const char* pszExtension) {
    // From the keyboard there is no file to resolve against, and pszExtension has no effect.
    if (currentCommandFileName(session) == nullptr) return duplicateString(pszName);
    return resolveIncludedPath(pszName, currentCommandFilePath(session).c_str(), pszExtension);
}

}  // namespace trelvo
