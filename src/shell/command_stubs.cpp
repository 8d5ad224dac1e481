// Weak defaults for the command handlers.  Each does nothing; the engineer who
// owns a command defines the strong version in their own file, which replaces
// the default here at link time.  (The dispatchers over the LOAD, LOAD MAVIK,
// LOAD ZANDOR and FILE tables and the PARSE prerequisites have working weak
// defaults in dispatch_commands.cpp.)
#include "shell/commands.h"
#include "shell/session.h"

#define TRELVO_WEAK __attribute__((weak))

namespace trelvo {

TRELVO_WEAK void doCmdClear(Session&) {}
TRELVO_WEAK void doCmdHelp(Session&) {}

TRELVO_WEAK void doCmdLoadGrammar(Session&) {}
TRELVO_WEAK void doCmdLoadLexicon(Session&) {}
TRELVO_WEAK void doCmdLoadAnalysis(Session&) {}
TRELVO_WEAK void doCmdLoadMavikRules(Session&) {}
TRELVO_WEAK void doCmdLoadMavikLexicon(Session&) {}
TRELVO_WEAK void doCmdLoadMavikGrammar(Session&) {}
TRELVO_WEAK void doCmdLoadZandorControl(Session&) {}
TRELVO_WEAK void doCmdLoadZandorDictionary(Session&) {}
TRELVO_WEAK void doCmdLoadZandorTextControl(Session&) {}

TRELVO_WEAK void doCmdFileParse(Session&) {}
TRELVO_WEAK void doCmdFileDisambiguate(Session&) {}

TRELVO_WEAK void doCmdSet(Session&) {}
TRELVO_WEAK void doCmdShow(Session&) {}
TRELVO_WEAK void doCmdShowLexicon(Session&) {}
TRELVO_WEAK void doCmdStatus(Session&) {}
TRELVO_WEAK void doCmdSave(Session&) {}
TRELVO_WEAK void doCmdSaveStatus(Session&) {}
TRELVO_WEAK void doCmdSaveLexicon(Session&) {}

TRELVO_WEAK void doCmdSetAmbiguities(Session&) {}
TRELVO_WEAK void doCmdSetZandorDictionary(Session&) {}
TRELVO_WEAK void doCmdSetCheckCycles(Session&) {}
TRELVO_WEAK void doCmdSetComment(Session&) {}
TRELVO_WEAK void doCmdSetFailures(Session&) {}
TRELVO_WEAK void doCmdSetFeatures(Session&) {}
TRELVO_WEAK void doCmdSetGloss(Session&) {}
TRELVO_WEAK void doCmdSetMarker(Session&) {}
TRELVO_WEAK void doCmdSetTiming(Session&) {}
TRELVO_WEAK void doCmdSetTopDownFilter(Session&) {}
TRELVO_WEAK void doCmdSetTree(Session&) {}
TRELVO_WEAK void doCmdSetTrimEmptyFeatures(Session&) {}
TRELVO_WEAK void doCmdSetUnification(Session&) {}
TRELVO_WEAK void doCmdSetVerbose(Session&) {}
TRELVO_WEAK void doCmdSetWarnings(Session&) {}
TRELVO_WEAK void doCmdSetWriteZandorParses(Session&) {}

TRELVO_WEAK void syncMavikMessageSettings(Session&) {}
TRELVO_WEAK void syncZandorMessageSettings(Session&) {}

}  // namespace trelvo
