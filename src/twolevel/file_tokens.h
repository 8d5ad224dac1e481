// The token reader of the two-level rules and lexicon files: tokens are
// separated by white space and run across lines; everything from the
// comment character on is cut off each line as it is read.  Some
// constructs look at the current line only, or take the rest of it.
#pragma once

#include <cstdio>
#include <string>

#include "support/textfile.h"

namespace trelvo {

class MavikFileTokens {
public:
    // pcComment is read at each new line, so a comment character that the
    // file itself changes holds from the next line on.
    MavikFileTokens(FILE* pFile, const char* pcComment) : pFile_m(pFile), pcComment_m(pcComment) {}

    static bool isSeparator(char c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
    }

    // Reads the next line; false at the end of the file.
    bool nextLine() {
        char* pszLine = readLine(pFile_m, &uiLine_m, *pcComment_m);
        if (pszLine == nullptr) {
            bEnd_m = true;
            line_m.clear();
            uiPos_m = 0;
            return false;
        }
        line_m.assign(pszLine);
        uiPos_m = 0;
        return true;
    }
    // The next token, across lines unless bThisLine; null at the end.  It
    // lives until the next call.
    const char* token(bool bThisLine = false) {
        for (;;) {
            while (uiPos_m < line_m.size() && isSeparator(line_m[uiPos_m])) ++uiPos_m;
            if (uiPos_m < line_m.size()) break;
            if (bThisLine || bEnd_m || !nextLine()) return nullptr;
        }
        std::size_t uiStart = uiPos_m;
        while (uiPos_m < line_m.size() && !isSeparator(line_m[uiPos_m])) ++uiPos_m;
        token_m.assign(line_m, uiStart, uiPos_m - uiStart);
        return token_m.c_str();
    }
    // The rest of the current line, consumed.
    std::string restOfLine() {
        std::string rest = uiPos_m < line_m.size() ? line_m.substr(uiPos_m) : std::string();
        uiPos_m = line_m.size();
        return rest;
    }
    // Makes the text the rest of the current line (read on from there).
    void setRestOfLine(std::string text) {
        line_m = std::move(text);
        uiPos_m = 0;
    }
    // The line counter: lines read so far, the end-of-file read included.
    const unsigned& lineRef() const { return uiLine_m; }

private:
    FILE* pFile_m;
    const char* pcComment_m;
    std::string line_m;
    std::size_t uiPos_m = 0;
    bool bEnd_m = false;
    unsigned uiLine_m = 0;
    std::string token_m;
};

}  // namespace trelvo
