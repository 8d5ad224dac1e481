// HELP: every word of every keyword table leads to a topic that prints, the
// texts cover exactly the reachable topics, and bad words give the numbered
// errors with the HELP command names.

#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "shell/command_line.h"
#include "shell/commands.h"
#include "shell/help_texts.h"
#include "shell/session.h"
#include "shell/shell_test_util.h"

namespace trelvo {
namespace {

// Runs HELP lines through the shared tokenizer on fresh sessions and compares the console text.
// The walk starts at the command table, goes down through the levels in aLevels and gathers the
// canonical topic paths; these are then matched in both directions against helpTexts(), so a table
// row without a text and a text without a row both fail. The other tests pin exact output: the
// summary's columns, the numbered errors, the question-mark listings and the echo of very long or
// non-ASCII words.
bool begins(const std::string& sText, std::string_view sPrefix) {
    return sText.compare(0, sPrefix.size(), sPrefix) == 0;
}

// Runs "help <args>" through the shared tokenizer and returns what it wrote to
// the console.
std::string runHelp(const std::string& sArgs) {
    // A new session for each call, so no HELP line can influence the next one.
    Session session;
    return testing::runCommandLine(session, "help " + sArgs, doCmdHelp);
}

std::string upper(std::string_view s) {
    std::string sOut(s);
    // The cast matters for bytes above 0x7f: where char is signed they are negative, and
    // std::toupper is undefined for negative values other than EOF.
    for (char& c : sOut) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return sOut;
}

// The commands whose HELP takes a further keyword, with that keyword's table.
struct Level {
    // Canonical path in lower case, words joined by one space, exactly as walk() builds it; ""
    // stands for the command table itself.
    std::string_view sTopic;
    KeywordTable table;
};
// The command table must stay first, because the walk starts from aLevels[0]. A command that is
// not listed here, such as SAVE, is treated as having a detailed text and no further keywords.
const Level aLevels[] = {
    {"", aCommandTable_g},          {"load", aLoadTable_g}, {"load mavik", aLoadMavikTable_g},
    {"load zandor", aLoadZandorTable_g}, {"set", aSetTable_g},   {"show", aShowTable_g},
    {"file", aFileTable_g},
};

// Null means that the topic has no next table, which walk() takes as the sign of a detailed text.
// The pointer refers to the constant array above and stays valid.
const Level* findLevel(std::string_view sTopic) {
    for (const Level& level : aLevels)
        if (level.sTopic == sTopic) return &level;
    return nullptr;
}

// Maps a hidden synonym to the name that help texts are filed under: the first row with the same
// code and no flags. Null means that a code has only hidden rows, which walk() reports as a
// failure.
const char* visibleName(KeywordTable table, int iCode) {
    for (const KeywordEntry& row : table)
        if (row.iCode == iCode && row.uiFlags == 0) return row.pszKeyword;
    return nullptr;
}

// Walks every row (hidden synonyms included) of every level, typed in
// capitals, and checks what each topic prints.  Collects the canonical topic
// paths reached.
void walk(const Level& level, const std::string& sTyped, const std::string& sCanonical,
          std::set<std::string>& reached) {
    for (const KeywordEntry& row : level.table) {
        std::string sWord = upper(row.pszKeyword);
        // Two paths are carried along: the typed one keeps synonyms as they are, the canonical one
        // replaces them by visible names for the lookup of tables and texts.
        std::string sArgs = sTyped.empty() ? sWord : sTyped + " " + sWord;
        const char* pszName = visibleName(level.table, row.iCode);
        // A fatal assertion returns from this call only, so the levels above go on with their next
        // row. It also requires a void function, hence the result in the reached parameter.
        ASSERT_NE(pszName, nullptr) << row.pszKeyword;
        std::string sTopic = sCanonical.empty() ? pszName : sCanonical + " " + pszName;
        // Synonyms fall together in the set. The topic is entered before its output is checked, so
        // a badly printed topic is not reported as unreachable too.
        reached.insert(sTopic);

        std::string sOut = runHelp(sArgs);
        SCOPED_TRACE("HELP " + sArgs);
        EXPECT_EQ(sOut.find("ERROR"), std::string::npos) << sOut;
        // With fewer than two characters the unsigned subtraction below would wrap around and
        // substr would throw.
        ASSERT_GE(sOut.size(), 2u);
        EXPECT_EQ(sOut.substr(sOut.size() - 2), "\n\n") << "a topic ends with an empty line";

        if (const Level* pSub = findLevel(sTopic)) {
            // A list: it names every visible keyword of the next table.
            for (const KeywordEntry& subRow : pSub->table) {
                if (subRow.uiFlags != 0) continue;
                EXPECT_NE(sOut.find(upper(subRow.pszKeyword)), std::string::npos)
                    << "list lacks " << subRow.pszKeyword << ":\n" << sOut;
            }
            // Passing the typed words on tries each synonym of this level with each word of the
            // next.
            walk(*pSub, sArgs, sTopic, reached);
        } else {
            // A detailed text begins with the form it describes.
            std::string sForm = upper(sTopic);
            EXPECT_EQ(sOut.compare(0, sForm.size(), sForm), 0) << sOut;
        }
    }
}

TEST(HelpTopics, EveryKeywordOfEveryTableSelectsAPrintableTopic) {
    std::set<std::string> reached;
    walk(aLevels[0], "", "", reached);
    // Every text belongs to a topic that some word reaches.
    for (const HelpText& text : helpTexts())
        EXPECT_EQ(reached.count(text.pszTopic), 1u) << "unreachable help text " << text.pszTopic;
    // List topics such as "load" are in the set as well, so they need a help text just like the
    // detailed ones.
    for (const std::string& sTopic : reached)
        EXPECT_NE(findHelpText(sTopic), nullptr) << "no help text for " << sTopic;
}

TEST(HelpTopics, TextsFitAnEightyColumnConsole) {
    for (const HelpText& text : helpTexts()) {
        std::string_view s = text.pszText;
        // Fatal, because back() on an empty view is undefined.
        ASSERT_FALSE(s.empty());
        EXPECT_EQ(s.back(), '\n') << text.pszTopic;
        std::size_t uiStart = 0;
        while (uiStart < s.size()) {
            std::size_t uiEnd = s.find('\n', uiStart);
            // The length is in bytes without the newline; 79 leaves the last of the 80 columns
            // free.
            EXPECT_LE(uiEnd - uiStart, 79u) << text.pszTopic << ": " << s.substr(uiStart, uiEnd - uiStart);
            uiStart = uiEnd + 1;
        }
    }
}

TEST(HelpTopics, SummaryListsEveryCommandInAnElevenCharacterColumn) {
    std::string sOut = runHelp("");
    // The name is padded to eleven characters: CD takes nine spaces, DIRECTORY two.
    EXPECT_TRUE(begins(sOut, "CD         change the current directory\n")) << sOut;
    EXPECT_NE(sOut.find("\nDIRECTORY  list the files in the current directory\n"), std::string::npos);
    EXPECT_NE(sOut.find("\nLOAD       load a grammar, lexicon, or other control information from a file\n"),
              std::string::npos);
    const std::string sEnd = "TAKE       take Trelvo commands from a file\n"
                             "\nFor more information, type HELP with a specific command name.\n\n";
    ASSERT_GE(sOut.size(), sEnd.size());
    EXPECT_EQ(sOut.substr(sOut.size() - sEnd.size()), sEnd);
    // Every visible command has its line.
    std::string sLines = "\n" + sOut;
    for (const KeywordEntry& row : aCommandTable_g) {
        if (row.uiFlags != 0) continue;
        // The newline put in front of the output gives the first command a line start like the
        // others. Searching for newline, name and space keeps a word inside a description, or a
        // longer name, from counting.
        EXPECT_NE(sLines.find("\n" + upper(row.pszKeyword) + " "), std::string::npos) << row.pszKeyword;
    }
}

// Used by the next two tests. The question-mark test does not read bPrefix and always compares
// pszExpected with the end of the output.
struct HelpCase {
    const char* pszArgs;
    const char* pszExpected;  // whole output, or its beginning when bPrefix
    bool bPrefix;
};

TEST(HelpTopics, WordsThatSelectNoTopic) {
    // The message echoes the bad word in lower case but spells the command path in full capitals,
    // so "l m x" complains about HELP LOAD MAVIK. An abbreviation is not refused merely for being
    // short: "lo" fits LOAD and LOG and gives 105, while "l" alone selects LOAD.
    const HelpCase aCases[] = {
        {"s", "\nERROR 105:\n    Ambiguous keyword in HELP command: s\n\n", false},
        {"lo", "\nERROR 105:\n    Ambiguous keyword in HELP command: lo\n\n", false},
        {"XYZ", "\nERROR 106:\n    Invalid keyword in HELP command: xyz\n\n", false},
        {"load q", "\nERROR 106:\n    Invalid keyword in HELP LOAD command: q\n\n", false},
        {"l m x", "\nERROR 106:\n    Invalid keyword in HELP LOAD MAVIK command: x\n\n", false},
        {"l z q", "\nERROR 106:\n    Invalid keyword in HELP LOAD ZANDOR command: q\n\n", false},
        {"set t", "\nERROR 105:\n    Ambiguous keyword in HELP SET command: t\n\n", false},
        {"set tr", "\nERROR 105:\n    Ambiguous keyword in HELP SET command: tr\n\n", false},
        {"show x", "\nERROR 106:\n    Invalid keyword in HELP SHOW command: x\n\n", false},
        {"file x", "\nERROR 106:\n    Invalid keyword in HELP FILE command: x\n\n", false},
        // "!" only names SYSTEM among the commands, not among sub-topics.
        {"set !x", "\nERROR 106:\n    Invalid keyword in HELP SET command: !x\n\n", false},
        {"!DIR", "SYSTEM [<command>]\n", true},
        {"!", "SYSTEM [<command>]\n", true},
        {"l g", "LOAD GRAMMAR [<file>]\n", true},
        {"l a", "LOAD ANALYSIS [<file> ...]\n", true},
        {"l x r", "LOAD MAVIK RULES [<file>]\n", true},
        {"se", "SET AMBIGUITIES <number>", true},
        {"save status", "SAVE STATUS [<file>]\n", true},  // SAVE has no sub-topics
    };
    for (const HelpCase& c : aCases) {
        std::string sOut = runHelp(c.pszArgs);
        if (c.bPrefix)
            EXPECT_EQ(sOut.compare(0, std::strlen(c.pszExpected), c.pszExpected), 0)
                << "HELP " << c.pszArgs << ":\n" << sOut;
        else
            EXPECT_EQ(sOut, c.pszExpected) << "HELP " << c.pszArgs;
    }
}

TEST(HelpTopics, QuestionMarkListsTheTableAndExplains) {
    // Only the closing explanation is given here; the listing before it is checked by its heading.
    // The row "file x?" shows that a question mark attached to the end of a word counts too.
    const HelpCase aCases[] = {
        {"?", "HELP without an argument displays a list of the commands\n\n", false},
        {"load ?", "HELP LOAD without an argument displays a list of the LOAD commands\n\n", false},
        {"l m ?", "HELP LOAD MAVIK without an argument displays a list of the LOAD MAVIK commands\n\n", false},
        {"l z ?", "HELP LOAD ZANDOR without an argument displays a list of the LOAD ZANDOR commands\n\n", false},
        {"set ?", "HELP SET without an argument displays a list of the SET commands\n\n", false},
        {"show ?", "HELP SHOW without an argument displays a list of the SHOW commands\n\n", false},
        {"file x?", "HELP FILE without an argument displays a list of the FILE commands\n\n", false},
    };
    for (const HelpCase& c : aCases) {
        std::string sOut = runHelp(c.pszArgs);
        SCOPED_TRACE(std::string("HELP ") + c.pszArgs);
        EXPECT_TRUE(begins(sOut, "One of the following:")) << sOut;
        std::string sEnd = c.pszExpected;
        ASSERT_GE(sOut.size(), sEnd.size());
        EXPECT_EQ(sOut.substr(sOut.size() - sEnd.size()), sEnd) << sOut;
    }
    // The SET listing shows its keywords, four to a line.
    std::string sSet = runHelp("set ?");
    // Each keyword but the last is padded to 20 characters: "ambiguities" is 11 long and gets 9
    // spaces, "timing" is 6 long and gets 14.
    EXPECT_NE(sSet.find(" ambiguities         failures            timing              unification\n"),
              std::string::npos)
        << sSet;
}

TEST(HelpTopics, GarbageAndOverlongWordsAreRejected) {
    // Long enough to show a fixed-size buffer: the message must repeat all 10000 letters.
    std::string sLong(10000, 'q');
    std::string sOut = runHelp(sLong);
    EXPECT_EQ(sOut, "\nERROR 106:\n    Invalid keyword in HELP command: " + sLong + "\n\n");
    sOut = runHelp("set " + sLong);
    EXPECT_EQ(sOut, "\nERROR 106:\n    Invalid keyword in HELP SET command: " + sLong + "\n\n");
    // Control characters and bytes above 0x7f must come back unchanged, although the words pass
    // through lower-casing.
    sOut = runHelp("\x01\x7f\xff\x80");
    EXPECT_EQ(sOut, "\nERROR 106:\n    Invalid keyword in HELP command: \x01\x7f\xff\x80\n\n");
    // A topic ignores what follows it.
    sOut = runHelp("cd \xfe\xfe " + sLong);
    EXPECT_TRUE(begins(sOut, "CD <pathname>"));
}

}  // namespace
}  // namespace trelvo
