// HELP: picks a topic by walking the same keyword tables that dispatch the
// commands, so every word the command loop accepts (abbreviations and hidden
// synonyms included) also selects its help topic.  The texts themselves are
// data in help_texts.cpp, keyed by the topic path spelled with the visible
// keywords ("load mavik rules").

#include <cstdio>
#include <string>
#include <string_view>

#include "shell/command_line.h"
#include "shell/commands.h"
#include "shell/help_texts.h"
#include "shell/session.h"
#include "shell/shell_messages.h"

namespace trelvo {

namespace {

// A topic that has sub-topics: the table its next word is matched against,
// the command name for errors 105 and 106, and the words of the "?" answer.
struct HelpLevel {
    std::string_view sTopic;   // "" for the top level
    KeywordTable table;
    const char* pszCommand;    // "HELP LOAD"
    const char* pszWhat;       // "LOAD commands"
};

constexpr HelpLevel aHelpLevels_m[] = {
    {"", aCommandTable_g, "HELP", "commands"},
    {"load", aLoadTable_g, "HELP LOAD", "LOAD commands"},
    {"load mavik", aLoadMavikTable_g, "HELP LOAD MAVIK", "LOAD MAVIK commands"},
    {"load zandor", aLoadZandorTable_g, "HELP LOAD ZANDOR", "LOAD ZANDOR commands"},
    {"set", aSetTable_g, "HELP SET", "SET commands"},
    {"show", aShowTable_g, "HELP SHOW", "SHOW commands"},
    {"file", aFileTable_g, "HELP FILE", "FILE commands"},
};

const HelpLevel* findLevel(std::string_view sTopic) {
    for (const HelpLevel& level : aHelpLevels_m)
        if (level.sTopic == sTopic) return &level;
    return nullptr;
}

// The visible spelling of a code in a table: hidden synonyms ("l", "a",
// "xmavik") lead to the topic of the row they stand for.
const char* visibleKeyword(KeywordTable table, int iCode) {
    for (const KeywordEntry& row : table)
        if (row.iCode == iCode && (row.uiFlags & (KEYWORD_HIDDEN | KEYWORD_DISABLED)) == 0)
            return row.pszKeyword;
    for (const KeywordEntry& row : table)
        if (row.iCode == iCode) return row.pszKeyword;
    return nullptr;
}

void printSummary() {
    for (const HelpSummaryLine& line : helpSummary())
        std::fprintf(stderr, "%-11s%s\n", line.pszName, line.pszLine);
    std::fputs(szHelpSummaryEnd_g, stderr);
}

// Prints a topic's text followed by the newline that closes every topic.
void printTopic(std::string_view sTopic) {
    if (const char* pszText = findHelpText(sTopic)) std::fputs(pszText, stderr);
    std::fputc('\n', stderr);
}

}  // namespace

void doCmdHelp(Session& session) {
    std::string sTopic;
    const HelpLevel* pLevel = &aHelpLevels_m[0];
    for (;;) {
        char* pszWord = getNextWord();
        int iResult = lookupKeyword(pszWord, pLevel->table, "");
        switch (iResult) {
        case KEYWORD_NO_WORD:
            if (sTopic.empty()) {
                printSummary();
                std::fputc('\n', stderr);
            } else {
                printTopic(sTopic);
            }
            return;
        case KEYWORD_LISTED:
            std::fprintf(stderr, "%s without an argument displays a list of the %s\n",
                         pLevel->pszCommand, pLevel->pszWhat);
            std::fputc('\n', stderr);
            return;
        case KEYWORD_AMBIGUOUS:
            showShellMessage(session, msg105AmbiguousKeyword, pLevel->pszCommand,
                             static_cast<const char*>(pszWord));
            return;
        case KEYWORD_NOT_FOUND:
            // "!" runs an operating-system command, so "HELP !ls" explains SYSTEM.
            if (sTopic.empty() && pszWord[0] == '!') {
                printTopic("system");
            } else {
                showShellMessage(session, msg106InvalidKeyword, pLevel->pszCommand,
                                 static_cast<const char*>(pszWord));
            }
            return;
        default:
            break;
        }
        const char* pszKeyword = visibleKeyword(pLevel->table, iResult);
        if (pszKeyword == nullptr) return;  // a code outside its own table cannot happen
        if (!sTopic.empty()) sTopic += ' ';
        sTopic += pszKeyword;
        pLevel = findLevel(sTopic);
        if (pLevel == nullptr) {
            // A leaf: any further words are ignored.
            printTopic(sTopic);
            return;
        }
    }
}

}  // namespace trelvo
