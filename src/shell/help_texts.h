// The texts HELP prints: the command summary, the lists of the commands that
// have sub-topics, and one detailed text per command and keyword.  Pure data;
// the topic selection that leads to them is in help.cpp.
#pragma once

#include <span>
#include <string_view>

namespace trelvo {

// One line of the command summary (HELP alone): the command name, printed in
// an 11-character column, and what it does.
struct HelpSummaryLine {
    const char* pszName;
    const char* pszLine;
};

// One help topic.  The key is the topic path in lower case, its words
// separated by single blanks, spelled as the keyword tables spell their
// visible rows: "cd", "load", "load mavik rules", "set trim-empty-features".
// The topics "load", "load mavik", "load zandor", "set", "show" and "file" are
// the lists shown when HELP stops at that command.
struct HelpText {
    const char* pszTopic;
    const char* pszText;
};

// The command summary in display order; the closing lines follow it.
std::span<const HelpSummaryLine> helpSummary();
inline constexpr const char szHelpSummaryEnd_g[] =
    "\nFor more information, type HELP with a specific command name.\n";

// Every topic, sorted by key.
std::span<const HelpText> helpTexts();

// The text of a topic, or nullptr when there is none.
const char* findHelpText(std::string_view sTopic);

}  // namespace trelvo
