// Test helpers of the two-level component: fixture files written to a
// temporary folder, loads with their messages caught, and compact dumps of
// what a load built.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "support/capture.h"
#include "twolevel/mavik.h"

namespace trelvo::testing {

// A temporary folder that holds the files of one test.
class FixtureFolder {
public:
    FixtureFolder() {
        char szTemplate[] = "/tmp/trelvo-twolevel.XXXXXX";
        path_m = mkdtemp(szTemplate);
    }
    ~FixtureFolder() { std::filesystem::remove_all(path_m); }
    std::string write(const std::string& name, const std::string& text) const {
        std::string file = path_m + "/" + name;
        FILE* pFile = std::fopen(file.c_str(), "wb");
        std::fwrite(text.data(), 1, text.size(), pFile);
        std::fclose(pFile);
        return file;
    }
    const std::string& path() const { return path_m; }

private:
    std::string path_m;
};

// The result of one load: its status and what it wrote to standard error
// and standard output.
struct LoadOutcome {
    int iStatus;
    std::string messages;
    std::string output;
};

inline LoadOutcome loadRulesText(MavikLanguage& language, const std::string& text) {
    FixtureFolder folder;
    std::string file = folder.write("test.rul", text);
    StreamCapture err(stderr), out(stdout);
    int iStatus = loadMavikRules(file.c_str(), language);
    return {iStatus, err.text(), out.text()};
}

// Rules and lexicon from texts; the lexicon's entry file is "entries.lex".
inline LoadOutcome loadLexiconText(MavikLanguage& language, const std::string& mainText,
                                   const std::string& entries) {
    FixtureFolder folder;
    folder.write("entries.lex", entries);
    std::string file = folder.write("main.lex", mainText);
    StreamCapture err(stderr), out(stdout);
    int iStatus = loadMavikLexicon(file.c_str(), language);
    return {iStatus, err.text(), out.text()};
}

// "a:b c:d ..." for the feasible pairs.
inline std::string feasiblePairs(const MavikLanguage& language) {
    std::string text;
    for (std::size_t i = 0; i < language.uiFeasiblePairCount(); ++i) {
        if (!text.empty()) text += ' ';
        text += symbolText(language, language.pFeasibleLexical[i]) + ":" +
                symbolText(language, language.pFeasibleSurface[i]);
    }
    return text;
}

// The pairs of one column as "a:b c:d".
inline std::string columnPairs(const MavikLanguage& language, const MavikColumn& column) {
    std::string text;
    for (std::size_t i = 0; i < column.pszLexicalCodes.size(); ++i) {
        if (!text.empty()) text += ' ';
        text += symbolText(language, static_cast<unsigned char>(column.pszLexicalCodes[i])) + ":" +
                symbolText(language, static_cast<unsigned char>(column.pszSurfaceCodes[i]));
    }
    return text;
}

// A small English-like rules text in the ordinary form, shared by tests.
inline constexpr const char szSmallRules_g[] =
    "ALPHABET a b c ch e h i s y +\n"
    "NULL 0\nANY @\nBOUNDARY #\n"
    "SUBSET C b c ch h s y\n"
    "RULE \"e insertion after s\" 3 4\n"
    " s + + @\n"
    " s e 0 @\n"
    "1: 2 0 1 1\n"
    "2: 2 3 0 1\n"
    "3. 0 0 0 0\n"
    "RULE \"y to i before +\" 2 3\n"
    " y y @\n"
    " i y @\n"
    "1: 1 0 1\n"
    "2: 0 0 0\n"
    "END\n";

}  // namespace trelvo::testing
