// SET, SHOW, STATUS and SAVE on a session of their own: what each SET form
// changes and reports, the STATUS listing, and SAVE STATUS read back.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "shell/command_line.h"
#include "shell/commands.h"
#include "shell/session.h"
#include "shell/settings_commands.h"
#include "shell/shell_test_util.h"
#include "support/memory.h"
#include "support/settings.h"

namespace trelvo {
namespace {

// Feeds single lines to the SET, SHOW and SAVE handlers and compares the console text, the
// session's fields and the STATUS listing with what is expected. Sessions sit in a SessionGuard,
// which gives back marker strings at scope end; file lists and names that a test adds are freed by
// the test itself. The last test closes the circle: one session is changed and saved, the saved
// text is carried out line by line on a second session, and both must then show the same status.
bool begins(const std::string& sText, std::string_view sPrefix) {
    return sText.compare(0, sPrefix.size(), sPrefix) == 0;
}

// The handler is chosen by the argument and not by the first word of sLine, so a caller has to
// keep the two in step.
std::string run(Session& session, const std::string& sLine, void (*pfnHandler)(Session&)) {
    return testing::runCommandLine(session, sLine, pfnHandler);
}

std::string set(Session& session, const std::string& sLine) { return run(session, sLine, doCmdSet); }

// Catches the listing on stderr, which lets it be compared directly with what SHOW prints there.
std::string status(const Session& session) {
    return testing::captureStderr([&] { writeStatus(session, stderr); });
}

// The temporary file has no name to collide with another test's, and it disappears when closed, so
// the text has to be read before fclose.
std::string savedStatus(const Session& session) {
    FILE* pFile = std::tmpfile();
    writeSavedStatus(session, pFile);
    std::string sText = testing::readWholeFile(pFile);
    std::fclose(pFile);
    return sText;
}

// SET MARKER may leave allocated strings in the settings. The destructor body runs while the
// session member still exists, and it runs on an early return from a failed assertion too. It
// releases the markers and nothing else.
struct SessionGuard {
    Session session;
    ~SessionGuard() { releaseSettingsMarkers(session.trelSettings); }
};

// Builds the whole console form of a numbered error. For example, error(106, "x") gives an empty
// line, "ERROR 106:", the text indented by four spaces, and a closing empty line. With a
// three-digit number the header is 16 characters long, well within the 32-byte buffer.
std::string error(unsigned uiNumber, const std::string& sText) {
    char szHeader[32];
    std::snprintf(szHeader, sizeof szHeader, "\nERROR %03u:\n    ", uiNumber);
    return szHeader + sText + "\n\n";
}

// The status, SHOW and garbage tests all compare with this text, so a changed default has to be
// entered here. The listing has no line for the cycle check, the top-down filter or the two ZANDOR
// switches of SET, so a comparison with it does not notice a change in those.
const std::string sFreshStatus =
    "Status of Trelvo:\n"
    "    Grammar file: (none)\n"
    "    Lexicon file: (none)\n"
    "    Log file:     (none)\n"
    "\n"
    "    Ambiguity limit is 10\n"
    "    Comment character is ;\n"
    "    Failures display is OFF\n"
    "    Feature display is TOP and FULL\n"
    "    Gloss display is ON\n"
    "    Record marker is   \\w\n"
    "    Word marker is     \\w\n"
    "    Category marker is \\c\n"
    "    Feature marker is  \\f\n"
    "    Gloss marker is    \\g\n"
    "    Timing is OFF\n"
    "    Tree display is FULL\n"
    "    Trim-empty-features display is ON\n"
    "    Unification is ON\n"
    "    Verbose output is OFF\n"
    "    Warning display is ON\n"
    "\n";

TEST(SettingsStatus, FreshSessionShowsTheDefaults) {
    SessionGuard g;
    EXPECT_EQ(status(g.session), sFreshStatus);
}

TEST(SettingsStatus, FileListsAndOffStates) {
    SessionGuard g;
    Session& s = g.session;
    // The list function returns the list to keep, so its result has to be stored back each time.
    s.pLexiconFiles = addStringToList(s.pLexiconFiles, "a.lex");
    s.pLexiconFiles = addStringToList(s.pLexiconFiles, "b.lex");
    s.pAnalysisFiles = addStringToList(s.pAnalysisFiles, "x.ana");
    // One field holds both the feature display and the trimming of empty features; clearing it
    // turns both lines of the listing to OFF.
    s.trelSettings.uFeatureDisplay = 0;
    s.trelSettings.cComment = 0;
    std::string sOut = status(s);
    // Two names turn the heading into the plural; the fresh status has "Lexicon file:".
    EXPECT_NE(sOut.find("    Lexicon files: a.lex b.lex\n"), std::string::npos) << sOut;
    // An analysis file is present, but it gets no line as long as lexicon files are loaded. The
    // line appears further down, once the lexicon list is gone.
    EXPECT_EQ(sOut.find("ZANDOR"), std::string::npos);
    EXPECT_NE(sOut.find("    Feature display is OFF\n"), std::string::npos);
    EXPECT_NE(sOut.find("    Comment character is (none)\n"), std::string::npos);
    EXPECT_NE(sOut.find("    Trim-empty-features display is OFF\n"), std::string::npos);

    freeStringList(s.pLexiconFiles);
    // The pointer must be cleared before the next status call, which would otherwise walk the
    // freed list.
    s.pLexiconFiles = nullptr;
    sOut = status(s);
    EXPECT_NE(sOut.find("    (ZANDOR) Lexicon file: x.ana\n"), std::string::npos) << sOut;
    // The guard releases only markers, so this list has to be given back here.
    freeStringList(s.pAnalysisFiles);
    s.pAnalysisFiles = nullptr;
}

// One SET line, the console output it gives, and a check of the session.
struct SetCase {
    const char* pszLine;
    std::string sExpected;
    // Empty when only the console output matters, as for the rows that fail before any setting is
    // chosen.
    std::function<bool(const Session&)> check;
};

// The rows are independent, so one may be added or moved freely. Where a row reports an error, its
// check also pins the value left behind: SET AMBIGUITIES with a bad number gives 106 and leaves 1,
// but without a number it gives 103 and leaves the default 10. A number too large to hold ends at
// 32767, and "5abc" counts as 5.
TEST(SettingsSet, EachFormChangesItsSwitchOrReports) {
    // Turns a check on the sentence settings into one on the session. The inner lambda takes f by
    // value, since the parameter is gone by the time the check runs.
    const auto ts = [](auto f) { return [f](const Session& s) { return f(s.trelSettings); }; };
    // The feature display values are sums of bits. The default 9 is 8 for trimming plus 1 for
    // display on; "all" adds 4 and gives 13, "flat" adds 2 and gives 11, "off" takes away 1 and
    // leaves 8, and "set trim off" takes away 8 and leaves 1.
    const SetCase aCases[] = {
        {"set tree on", "", ts([](const TrelSettings& t) { return t.eTreeDisplay == TREL_TREE_FULL; })},
        {"set tree FLAT", "", ts([](const TrelSettings& t) { return t.eTreeDisplay == TREL_TREE_FLAT; })},
        {"set tr i", error(105, "Ambiguous keyword in SET command: tr"),
         ts([](const TrelSettings& t) { return t.eTreeDisplay == TREL_TREE_FULL; })},
        {"set tree i", "", ts([](const TrelSettings& t) { return t.eTreeDisplay == TREL_TREE_INDENTED; })},
        {"set tree off", "", ts([](const TrelSettings& t) { return t.eTreeDisplay == TREL_TREE_OFF; })},
        {"set tree", error(103, "Missing keyword in SET TREE command"),
         ts([](const TrelSettings& t) { return t.eTreeDisplay == TREL_TREE_FULL; })},
        {"set ambiguities 0", error(106, "Invalid keyword in SET AMBIGUITIES command: 0"),
         ts([](const TrelSettings& t) { return t.iMaxAmbiguities == 1; })},
        {"set ambiguities -3", error(106, "Invalid keyword in SET AMBIGUITIES command: -3"),
         ts([](const TrelSettings& t) { return t.iMaxAmbiguities == 1; })},
        {"set ambiguities many", error(106, "Invalid keyword in SET AMBIGUITIES command: many"),
         ts([](const TrelSettings& t) { return t.iMaxAmbiguities == 1; })},
        {"set ambiguities 5abc", "", ts([](const TrelSettings& t) { return t.iMaxAmbiguities == 5; })},
        {"set ambiguities 123456789012345678901234567890", "",
         ts([](const TrelSettings& t) { return t.iMaxAmbiguities == 32767; })},
        {"set ambiguities", error(103, "Missing keyword in SET AMBIGUITIES command"),
         ts([](const TrelSettings& t) { return t.iMaxAmbiguities == 10; })},
        {"set ambiguities 3?", "The maximum number of parses to display when the parse is ambiguous\n",
         ts([](const TrelSettings& t) { return t.iMaxAmbiguities == 10; })},
        {"set features bad", error(107, "Invalid argument in SET FEATURES command: bad"),
         ts([](const TrelSettings& t) { return t.uFeatureDisplay == 9; })},
        {"set features", error(103, "Missing keyword in SET FEATURES command"),
         ts([](const TrelSettings& t) { return t.uFeatureDisplay == 9; })},
        {"set features all", "", ts([](const TrelSettings& t) { return t.uFeatureDisplay == 13; })},
        {"set features fl", "", ts([](const TrelSettings& t) { return t.uFeatureDisplay == 11; })},
        {"set features off", "", ts([](const TrelSettings& t) { return t.uFeatureDisplay == 8; })},
        {"set features f", error(105, "Ambiguous keyword in SET FEATURES command: f"),
         ts([](const TrelSettings& t) { return t.uFeatureDisplay == 9; })},
        {"set f all", error(105, "Ambiguous keyword in SET command: f"),
         ts([](const TrelSettings& t) { return t.uFeatureDisplay == 9; })},
        {"set failures bad", error(106, "Invalid keyword in SET FAILURES command: bad"),
         ts([](const TrelSettings& t) { return !t.bFailures; })},
        {"set failures o", error(105, "Ambiguous keyword in SET FAILURES command: o"),
         ts([](const TrelSettings& t) { return !t.bFailures; })},
        {"SET FAILURES ON", "", ts([](const TrelSettings& t) { return t.bFailures; })},
        {"set trim off", "", ts([](const TrelSettings& t) { return t.uFeatureDisplay == 1; })},
        {"set trim-empty-features", error(103, "Missing keyword in SET TRIM-EMPTY-FEATURES command"),
         ts([](const TrelSettings& t) { return t.uFeatureDisplay == 9; })},
        {"set check-cycles off", "", ts([](const TrelSettings& t) { return !t.bCheckCycles; })},
        {"set top off", "", ts([](const TrelSettings& t) { return !t.bTopDownFilter; })},
        {"set unification off", "", ts([](const TrelSettings& t) { return !t.bUnification; })},
        {"set gloss off", "", ts([](const TrelSettings& t) { return !t.bGloss; })},
        {"set zandor-dictionary unified", "", [](const Session& s) { return s.bZandorDictionaryUnified; }},
        {"set zandor-dictionary x", error(106, "Invalid keyword in SET ZANDOR-DICTIONARY command: x"),
         [](const Session& s) { return !s.bZandorDictionaryUnified; }},
        {"set write-zandor-parses on", "", [](const Session& s) { return s.bWriteZandorParses; }},
        {"set timing on", "", [](const Session& s) { return s.bTiming; }},
        {"set verbose on", "", [](const Session& s) { return s.bVerbose; }},
        {"set warnings off", "",
         [](const Session& s) { return !s.bShowWarnings && !s.trelSettings.bShowWarnings; }},
        {"set comment #x", "", ts([](const TrelSettings& t) { return t.cComment == '#'; })},
        {"set comment",
         "\nWARNING 197:\n    No comment character visible: comment handling is disabled\n",
         ts([](const TrelSettings& t) { return t.cComment == 0; })},
        {"set", error(103, "Missing keyword in SET command"), nullptr},
        {"set q", error(106, "Invalid keyword in SET command: q"), nullptr},
        {"set t", error(105, "Ambiguous keyword in SET command: t"), nullptr},
        {"set marker", error(103, "Missing keyword in SET MARKER command"), nullptr},
        {"set marker bogus", error(107, "Invalid argument in SET MARKER command: bogus"), nullptr},
        {"set marker word", error(104, "Missing argument in SET MARKER WORD command"), nullptr},
        {"set marker g", error(104, "Missing argument in SET MARKER GLOSS command"), nullptr},
        {"set marker word ?x",
         "The string that marks a word entry in a lexicon record.\nThe default is \\w\n",
         ts([](const TrelSettings& t) { return t.pszWordMarker == szDefaultWordMarker_g; })},
        {"set marker record ?",
         "The string that marks the beginning of a record in the lexicon.\nThe default is \\w\n", nullptr},
        {"set marker category ?", "The string that marks a category entry in a lexicon record.\n"
                                  "The default is \\c\n", nullptr},
        {"set marker features ?", "The string that marks a features entry in a lexicon record.\n"
                                  "The default is \\f\n", nullptr},
        {"set marker gloss ?", "The string that marks a gloss entry in a lexicon record.\n"
                               "The default is \\g\n", nullptr},
        {"set marker word \\lx", "",
         ts([](const TrelSettings& t) { return std::strcmp(t.pszWordMarker, "\\lx") == 0; })},
    };
    for (const SetCase& c : aCases) {
        // A fresh session for each row, so the checks can count on the defaults for whatever the
        // line does not touch.
        SessionGuard g;
        EXPECT_EQ(set(g.session, c.pszLine), c.sExpected) << c.pszLine;
        // Calling an empty std::function would throw, so rows without a check are passed over.
        if (c.check) {
            EXPECT_TRUE(c.check(g.session)) << c.pszLine;
        }
    }
}

TEST(SettingsSet, ListingsPointToHelpOnlyForTheSetTable) {
    SessionGuard g;
    std::string sOut = set(g.session, "set ?");
    EXPECT_TRUE(begins(sOut, "One of the following:\n")) << sOut;
    // 28 is the length of the closing line with its newline, so the hint must be the very last
    // thing printed.
    EXPECT_EQ(sOut.substr(sOut.size() - 28), "Type HELP SET for more help\n");
    sOut = set(g.session, "set tree ?");
    EXPECT_TRUE(begins(sOut, "One of the following:\n")) << sOut;
    EXPECT_EQ(sOut.find("Type HELP"), std::string::npos);
    // SET TREE ON is still accepted and gives the full display, as the table of cases above shows.
    EXPECT_EQ(sOut.find("on "), std::string::npos) << "the hidden synonym is not listed";
}

TEST(SettingsSet, WarningsFlagReachesTheSentenceSettingsEvenAfterAnError) {
    SessionGuard g;
    // The warning flag exists twice, in the session and in the sentence settings. Setting them
    // apart by hand makes the copying visible.
    g.session.bShowWarnings = false;  // as if the copies had drifted
    g.session.trelSettings.bShowWarnings = true;
    set(g.session, "set warnings maybe");
    // "maybe" is not a valid word, so the session keeps false, and that value must have been
    // copied over the true set above.
    EXPECT_FALSE(g.session.trelSettings.bShowWarnings);
}

TEST(SettingsSet, MarkersAreOwnedCopiesOrTheBuiltInDefaults) {
    SessionGuard g;
    TrelSettings& t = g.session.trelSettings;
    set(g.session, "set marker word \\lx");
    set(g.session, "set marker word \\lx2");  // the first copy is given back (ASan checks)
    // Compared as text, because the marker is now a private copy at an address of its own.
    EXPECT_STREQ(t.pszWordMarker, "\\lx2");
    set(g.session, "set marker word \\w");
    // On two char pointers EXPECT_EQ compares addresses: going back to the default text must
    // restore the built-in constant itself, not a copy that reads the same.
    EXPECT_EQ(t.pszWordMarker, szDefaultWordMarker_g);
    set(g.session, "set marker record \\w");
    // The record and word markers have the same default text but separate constants, and each must
    // return to its own.
    EXPECT_EQ(t.pszRecordMarker, szDefaultRecordMarker_g);
    // The word marker's default text is not the gloss marker's.
    set(g.session, "set marker gloss \\w");
    EXPECT_STREQ(t.pszGlossMarker, "\\w");
    // The gloss default is \g, so \w is an ordinary value here and gets a copy, even though it
    // reads like another marker's default.
    EXPECT_NE(t.pszGlossMarker, szDefaultWordMarker_g);
    std::string sLong(10000, 'm');
    set(g.session, "set marker features " + sLong);
    // Neither the listing nor the saved text may shorten a marker of 10000 characters.
    EXPECT_NE(status(g.session).find("    Feature marker is  " + sLong + "\n"), std::string::npos);
    // The saved line says "feature" where the user typed "features"; SET accepts the abbreviation
    // when the line is read back.
    EXPECT_NE(savedStatus(g.session).find("set marker feature " + sLong + "\n"), std::string::npos);
}

TEST(SettingsSet, GarbageArgumentsAreErrorsAndChangeNothing) {
    SessionGuard g;
    // Must outlive the array below, which keeps a pointer into it.
    std::string sLong(10000, 'z');
    const char* apszGarbage[] = {"\x01\x02\x7f", "\xff\xfe\x80", sLong.c_str()};
    for (const char* pszArg : apszGarbage) {
        // The last form puts the garbage in the place of the SET keyword itself, the others in the
        // place of an argument.
        for (const char* pszForm : {"set tree ", "set failures ", "set features ", "set marker ",
                                    "set zandor-dictionary ", "set ambiguities ", "set "}) {
            std::string sOut = set(g.session, std::string(pszForm) + pszArg);
            // The shortened number covers the errors from 100 to 109, since some forms report an
            // invalid keyword and others an invalid argument.
            EXPECT_NE(sOut.find("\nERROR 10"), std::string::npos) << pszForm;
        }
        g.session.trelSettings.iMaxAmbiguities = 10;  // SET AMBIGUITIES falls back to 1
        // One session serves all the forms, so a setting changed by any of them would still be
        // visible here.
        EXPECT_EQ(status(g.session), sFreshStatus);
    }
}

TEST(SettingsShow, KeywordsAndErrors) {
    SessionGuard g;
    // Without a keyword SHOW gives the same listing as SHOW STATUS, which the next line reaches by
    // an abbreviation.
    EXPECT_EQ(run(g.session, "show", doCmdShow), sFreshStatus);
    EXPECT_EQ(run(g.session, "show st", doCmdShow), sFreshStatus);
    EXPECT_EQ(run(g.session, "show x", doCmdShow), error(106, "Invalid keyword in SHOW command: x"));
    std::string sOut = run(g.session, "show ?", doCmdShow);
    // One more than the 28 of the SET hint, because SHOW has one letter more.
    EXPECT_EQ(sOut.substr(sOut.size() - 29), "Type HELP SHOW for more help\n");
    ::testing::internal::CaptureStdout();
    // Stdout is captured separately because the helper returns only what went to the console on
    // stderr; both streams must stay empty.
    EXPECT_EQ(run(g.session, "show lexicon", doCmdShow), "");
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "") << "no lexicon, no listing";
}

TEST(SettingsSave, KeywordsUsagesAndErrors) {
    SessionGuard g;
    EXPECT_EQ(run(g.session, "save", doCmdSave), error(103, "Missing keyword in SAVE command"));
    EXPECT_EQ(run(g.session, "save x", doCmdSave), error(106, "Invalid keyword in SAVE command: x"));
    // The question mark prints the usage with its default file name in place of saving.
    EXPECT_EQ(run(g.session, "save status ?", doCmdSave), "SAVE STATUS [<file>] (default is trelvo.tak)\n");
    EXPECT_EQ(run(g.session, "save lexicon ?", doCmdSave), "SAVE LEXICON [<file>] (default is trelvo.lex)\n");
    // The directory does not exist, so opening the file for writing fails whatever rights the test
    // runs with.
    EXPECT_EQ(run(g.session, "save status /nonexistent-dir/x.tak", doCmdSave),
              error(110, "Cannot open output file /nonexistent-dir/x.tak in SAVE STATUS command"));
    // Longer than a file name may be on the usual systems, so the open fails, and the message must
    // still hold the whole name.
    std::string sLong(10000, 'n');
    EXPECT_EQ(run(g.session, "save status " + sLong, doCmdSave),
              error(110, "Cannot open output file " + sLong + " in SAVE STATUS command"));
    // No lexicon: no file, no message, even for a name that could not be opened.
    EXPECT_EQ(run(g.session, "save lexicon /nonexistent-dir/x.lex", doCmdSave), "");
}

TEST(SettingsSave, FreshSessionSavesEverySwitch) {
    SessionGuard g;
    // The comment character takes two lines. While ; is in force, reading "set comment ;" would
    // cut the line before the character and lose it, so a bare "set comment" switches comment
    // handling off first. The feature display takes three lines, as its amount, its layout and its
    // on/off state are separate bits.
    EXPECT_EQ(savedStatus(g.session),
              "set ambiguities 10\n"
              "set comment\n"
              "set comment ;\n"
              "set failures OFF\n"
              "set features TOP\n"
              "set features FULL\n"
              "set features ON\n"
              "set gloss ON\n"
              "set marker record \\w\n"
              "set marker word \\w\n"
              "set marker category \\c\n"
              "set marker feature \\f\n"
              "set marker gloss \\g\n"
              "set timing OFF\n"
              "set tree FULL\n"
              "set trim-empty-features ON\n"
              "set unification ON\n"
              "set verbose OFF\n"
              "set warning ON\n");
}

TEST(SettingsSave, LoadedFilesComeFirst) {
    SessionGuard g;
    Session& s = g.session;
    // Strings put into the session here come from the program's own allocator and go back through
    // freeMemory below.
    s.trelSettings.pszGrammarFile = duplicateString("g.grm");
    s.pLexiconFiles = addStringToList(s.pLexiconFiles, "a.lex");
    s.pLexiconFiles = addStringToList(s.pLexiconFiles, "b.lex");
    s.pszLogName = duplicateString("run.log");
    std::string sSaved = savedStatus(s);
    // The load and log lines stand ahead of all the switches, and several lexicon files share one
    // line in the order they were added.
    EXPECT_TRUE(begins(sSaved, "load grammar g.grm\nload lexicon a.lex b.lex\nlog run.log\n"))
        << sSaved;
    freeMemory(s.trelSettings.pszGrammarFile);
    s.trelSettings.pszGrammarFile = nullptr;
    freeMemory(s.pszLogName);
    s.pszLogName = nullptr;
    freeStringList(s.pLexiconFiles);
    // Cleared like the other pointers, so that the session holds no freed memory when it is
    // destroyed.
    s.pLexiconFiles = nullptr;
}

TEST(SettingsSave, AnalysisFilesAreLoadedAgainInOrder) {
    SessionGuard g;
    Session& s = g.session;
    s.pAnalysisFiles = addStringToList(s.pAnalysisFiles, "x.ana");
    s.pAnalysisFiles = addStringToList(s.pAnalysisFiles, "y.ana");
    std::string sSaved = savedStatus(s);
    // Including the start of the first switch in the prefix also proves that no grammar, lexicon
    // or log line is written when there is nothing to name.
    EXPECT_TRUE(begins(sSaved, "load analysis x.ana y.ana\nset ambiguities ")) << sSaved;
    freeStringList(s.pAnalysisFiles);
    s.pAnalysisFiles = nullptr;
}

// Reads a saved file back the way TAKE does: each line cut at the comment
// character in force when it is read, then carried out.
void takeSavedLines(Session& session, const std::string& sSaved) {
    std::size_t uiStart = 0;
    while (uiStart < sSaved.size()) {
        std::size_t uiEnd = sSaved.find('\n', uiStart);
        std::string sLine = sSaved.substr(uiStart, uiEnd - uiStart);
        uiStart = uiEnd + 1;
        // Fetched again for each line, because a saved "set comment" line changes it for the lines
        // that follow.
        char cComment = session.trelSettings.cComment;
        // Zero means that comment handling is off, and then the line is kept whole.
        if (cComment != 0 && sLine.find(cComment) != std::string::npos)
            sLine.erase(sLine.find(cComment));
        // A line cut inside its first word ends in the failure branch: with 'e' in force, "set
        // timing ON" shrinks to "s". The failure is not fatal, so the remaining lines are still
        // carried out.
        if (sLine.rfind("set", 0) == 0)
            set(session, sLine);
        else
            ADD_FAILURE() << "line that does not begin with set: " << sLine;
    }
}

TEST(SettingsSave, TakingTheSavedFileRestoresEverySwitch) {
    // Comment characters that a later saved line holds as well ('e' is in
    // "set", '\' in the markers) must come back all the same.
    for (const char* pszComment : {";", "#", "e", "\\", "O", ""}) {
        // A new pair of sessions for each comment character, so nothing carries over from the
        // previous round.
        SessionGuard before;
        // The values are chosen away from the defaults, such as 3 ambiguities against 10 or timing
        // on against OFF. If the saved text lacked its timing line, the second session would still
        // show OFF and the comparison would fail.
        for (const char* pszLine : {"set ambiguities 3", "set failures on", "set features all",
                                    "set features flat", "set features off", "set gloss off",
                                    "set marker record \\rec", "set marker word \\lx",
                                    "set marker category \\ps", "set marker features \\fea",
                                    "set marker gloss \\ge", "set timing on", "set tree indented",
                                    "set trim off", "set unification off", "set verbose on",
                                    "set warnings off"})
            set(before.session, pszLine);
        set(before.session, std::string("set comment ") + pszComment);
        std::string sSaved = savedStatus(before.session);

        // This session starts with ; as its comment character, so the saved text is read under
        // that rule until its own comment lines take effect.
        SessionGuard after;
        takeSavedLines(after.session, sSaved);
        // Comparing the listings covers the markers by their text, so it does not matter that each
        // session owns its own copies.
        EXPECT_EQ(status(after.session), status(before.session))
            << "comment '" << pszComment << "', saved:\n" << sSaved;
    }
}

}  // namespace
}  // namespace trelvo
