// LOAD ZANDOR TEXT-CONTROL: replaces the analyzer's text input control with
// the one read from a file.  The record and the string class list its \scl
// fields add to belong to the analyzer's data; the comment character and the
// message stream were set by the LOAD ZANDOR dispatcher before this runs.

#include <cstdio>

#include "analyzer/zandor.h"
#include "shell/command_line.h"
#include "shell/commands.h"
#include "shell/session.h"
#include "shell/shell_messages.h"
#include "shell/timing.h"
#include "shell/zandor_commands.h"
#include "support/memory.h"
#include "textin/text_control.h"
#include "textin/text_control_file.h"

namespace trelvo {

namespace {

constexpr const char szCommand_m[] = "LOAD ZANDOR TEXT-CONTROL";
constexpr const char szUsage_m[] = "LOAD ZANDOR TEXT-CONTROL xxINTX.CTL (no default)";

}  // namespace

void doCmdLoadZandorTextControl(Session& session) {
    char* pszWord = getNextWord();
    if (showUsageIfAsked(pszWord, szUsage_m)) return;
    if (session.bTiming) startTimer(session);

    // The old control goes first, and the two morphology components exclude
    // each other, whatever happens to the new file.
    ZandorData& data = ensureZandorData(session);
    resetTextControl(&data.textControl);
    eraseMavik(session);

    bool bRead = false;
    if (pszWord == nullptr) {
        showShellMessage(session, msg720MissingTextControl, szCommand_m);
    } else {
        char* pszExtended = addDefaultExtension(pszWord, nullptr, ".ctl");
        char* pszFile = resolveCommandFileName(session, pszExtended, nullptr);
        freeMemory(pszExtended);
        std::fprintf(stderr, "Loading ZANDOR text input control file %s\n", pszFile);
        bRead = loadTextControl(pszFile, session.trelSettings.cComment, &data.textControl,
                                &data.pStringClasses) == 0;
        freeMemory(pszFile);
        if (!bRead) showShellMessage(session, msg721InvalidTextControl, szCommand_m, pszWord);
    }
    if (session.bTiming) {
        stopTimer(session);
        if (bRead) showTiming(session);
    }
}

}  // namespace trelvo
