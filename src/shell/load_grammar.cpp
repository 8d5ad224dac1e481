// LOAD GRAMMAR: replaces the sentence grammar with the one read from a file.
// The -g start-up option runs the same command line.

#include <cstdio>

#include "grammar/grammar.h"
#include "shell/command_line.h"
#include "shell/commands.h"
#include "shell/session.h"
#include "shell/timing.h"
#include "support/memory.h"

namespace trelvo {

namespace {

constexpr const char szLoadGrammarUsage_m[] =
    "LOAD GRAMMAR [<file>] (default name is grammar.grm, default type is .grm)";

}  // namespace

void doCmdLoadGrammar(Session& session) {
    TrelSettings& settings = session.trelSettings;
    char* pszWord = getNextWord();
    if (showUsageIfAsked(pszWord, szLoadGrammarUsage_m)) return;

    // The old grammar and its remembered name go first, whatever happens.
    freeGrammar(&settings);

    char* pszExtended = addDefaultExtension(pszWord, "grammar.grm", ".grm");
    char* pszFile = resolveCommandFileName(session, pszExtended, nullptr);
    freeMemory(pszExtended);

    if (session.bTiming) startTimer(session);
    std::fprintf(stderr, "Loading grammar from %s\n", pszFile);
    settings.iDebugLevel = static_cast<std::int16_t>(session.uiDebugLevel > 32767 ? 32767 : session.uiDebugLevel);
    loadGrammarFile(pszFile, &settings);
    freeMemory(pszFile);
    if (session.bTiming) {
        stopTimer(session);
        if (settings.pszGrammarFile != nullptr) showTiming(session);
    }
}

}  // namespace trelvo
