// LOAD ANALYSIS: analysis files into the lexicon store.  Like LOAD LEXICON it
// replaces the whole store (lexicon-file entries included); the files that
// added a word are kept for STATUS and SAVE STATUS.  The -a option of the
// command line comes here as an ordinary LOAD ANALYSIS line.

#include <memory>
#include <string>
#include <vector>

#include "lexicon/analysis_file.h"
#include "lexicon/disambiguate.h"
#include "lexicon/lexicon.h"
#include "shell/command_line.h"
#include "shell/commands.h"
#include "shell/session.h"
#include "shell/timing.h"
#include "support/memory.h"

namespace trelvo {

namespace {

constexpr const char szLoadAnalysisUsage_m[] =
    "LOAD ANALYSIS [<file> ...] (default name is zandor.ana, default type is .ana)";

struct TextFree {
    void operator()(char* psz) const { freeMemory(psz); }
};
using OwnedName = std::unique_ptr<char, TextFree>;

}  // namespace

void doCmdLoadAnalysis(Session& session) {
    TrelSettings& settings = session.trelSettings;
    char* pszFirst = getNextWord();
    if (showUsageIfAsked(pszFirst, szLoadAnalysisUsage_m))
        return;

    eraseLexicon(settings);
    freeStringList(session.pLexiconFiles);
    session.pLexiconFiles = nullptr;
    freeStringList(session.pAnalysisFiles);
    session.pAnalysisFiles = nullptr;

    // The first word is not compared with the others; a word repeated among
    // the further ones is taken once.
    std::vector<std::string> further;
    while (char* pszWord = getNextWord()) {
        bool bSeen = false;
        for (const std::string& s : further)
            bSeen = bSeen || s == pszWord;
        if (!bSeen)
            further.emplace_back(pszWord);
    }

    std::vector<OwnedName> files;
    auto addFile = [&](const char* pszWord, const char* pszDefault) {
        OwnedName extended(addDefaultExtension(pszWord, pszDefault, ".ana"));
        if (extended)
            files.emplace_back(resolveCommandFileName(session, extended.get(), nullptr));
    };
    addFile(pszFirst, "zandor.ana");
    for (const std::string& s : further)
        addFile(s.c_str(), nullptr);

    if (session.bTiming)
        startTimer(session);
    for (const OwnedName& name : files) {
        if (!name)
            continue;
        std::fprintf(stderr, "Loading ZANDOR analysis file %s into internal lexicon\n", name.get());
        if (loadAnalysisFile(name.get(), &analysisTextControl(), settings))
            session.pAnalysisFiles = addStringToList(session.pAnalysisFiles, name.get());
    }
    if (session.bTiming) {
        stopTimer(session);
        if (session.pAnalysisFiles != nullptr)
            showTiming(session);
    }
}

}  // namespace trelvo
