// LOAD ZANDOR CONTROL and LOAD ZANDOR DICTIONARY, and the analyzer's part of
// CLEAR, of the message settings and of STATUS / SAVE STATUS.
#include "shell/zandor_commands.h"

#include <cstdio>

#include "analyzer/dictionary.h"
#include "analyzer/zandor.h"
#include "lexicon/zandor_bridge.h"
#include "shell/command_line.h"
#include "shell/commands.h"
#include "shell/session.h"
#include "shell/settings_commands.h"
#include "shell/shell_messages.h"
#include "shell/timing.h"
#include "support/memory.h"

namespace trelvo {

// The two-level component's erasers (defined with that component's commands).
void clearMavikRules(Session& session);
void clearMavikLexicon(Session& session);
void clearMavikGrammar(Session& session);

namespace {

constexpr const char szControlCommand_m[] = "LOAD ZANDOR CONTROL";
constexpr const char szDictionaryCommand_m[] = "LOAD ZANDOR DICTIONARY";
constexpr const char szControlUsage_m[] =
    "LOAD ZANDOR CONTROL xxAD01.ctl xxANCD.TAB [xxORDC.TAB] (no defaults)";
constexpr const char szSplitUsage_m[] =
    "LOAD ZANDOR DICTIONARY [prefix.dic] [infix.dic] [suffix.dic] root01.dic ...";
constexpr const char szUnifiedUsage_m[] =
    "LOAD ZANDOR DICTIONARY file01.dic [file02.dic] [file03.dic] ...";

// A file word with its default extension, resolved beside the command file.
struct FileName {
    // The object owns this path and frees it when it goes out of scope; copying is deleted so that
    // two objects cannot free the same one.
    char* psz = nullptr;
    FileName(const Session& session, const char* pszWord, const char* pszExtension) {
        char* pszExtended = addDefaultExtension(pszWord, nullptr, pszExtension);
        psz = resolveCommandFileName(session, pszExtended, nullptr);
        freeMemory(pszExtended);
    }
    ~FileName() { freeMemory(psz); }
    FileName(const FileName&) = delete;
    FileName& operator=(const FileName&) = delete;
};

// The dictionary type of the next split-mode file after eType (0: the first).
int nextSplitType(const ZandorData& data, int eType) {
    // The order is prefix, infix, suffix, root. A kind whose maximum is 0 is skipped, and after
    // SUFFIX or ROOT the answer stays ROOT. With no prefixes but infixes and suffixes allowed,
    // four files load as infix, suffix, root, root.
    if (eType == 0 && data.iMaxPrefixes != 0) return PREFIX;
    if ((eType == 0 || eType == PREFIX) && data.iMaxInfixes != 0) return INFIX;
    if ((eType == 0 || eType == PREFIX || eType == INFIX) && data.iMaxSuffixes != 0) return SUFFIX;
    return ROOT;
}

}  // namespace

// Erases in the reverse of the load order that the shell's messages demand (rules, lexicon,
// grammar), so no part outlives one it was loaded after.
void eraseMavik(Session& session) {
    clearMavikGrammar(session);
    clearMavikLexicon(session);
    clearMavikRules(session);
}

// Makes the record on first use and returns the same one afterwards. Its address is registered as
// the word source here, which is why clearZandorData has to withdraw it before deleting.
ZandorData& ensureZandorData(Session& session) {
    if (session.pZandorData == nullptr) {
        session.pZandorData = new ZandorData;
        session.pZandorData->pMessageStream = session.pLogFile;
        session.pZandorData->cCommentChar = session.trelSettings.cComment;
        setZandorWordSource(session.pZandorData);
    }
    return *session.pZandorData;
}

// The record is made by the forms that load into it (CONTROL, TEXT-CONTROL),
// so a mistyped LOAD ZANDOR leaves no analyzer behind.
void doCmdLoadZandor(Session& session) {
    // An existing record holds its own copies of the comment character and the log stream; both
    // may have changed since it was made, so they are refreshed before a form runs.
    if (ZandorData* pData = session.pZandorData) {
        pData->cCommentChar = session.trelSettings.cComment;
        pData->pMessageStream = session.pLogFile;
    }
    switch (readCommandForm(session, aLoadZandorTable_g, "LOAD ZANDOR")) {
        case KEY_CONTROL: doCmdLoadZandorControl(session); break;
        case KEY_DICTIONARY: doCmdLoadZandorDictionary(session); break;
        case KEY_TEXT_CONTROL: doCmdLoadZandorTextControl(session); break;
        default: break;
    }
}

void doCmdLoadZandorControl(Session& session) {
    char* pszWord = getNextWord();
    // This test comes before the reset, so asking for the usage leaves the loaded control data and
    // the Mavik parts alone.
    if (showUsageIfAsked(pszWord, szControlUsage_m)) return;
    if (session.bTiming) startTimer(session);
    ZandorData& data = ensureZandorData(session);
    // From here on the old control data is gone, even if no file name was given or a load below
    // fails.
    resetZandorData(&data);
    data.pMessageStream = session.pLogFile;
    eraseMavik(session);

    bool bAnalysisData = false;
    bool bCodeTable = false;
    if (pszWord == nullptr) {
        showShellMessage(session, msg700MissingControlFiles, szControlCommand_m);
    } else {
        FileName file(session, pszWord, ".ctl");
        std::fprintf(stderr, "Loading ZANDOR control (\"analysis data\") file %s\n", file.psz);
        data.cCommentChar = session.trelSettings.cComment;
        bAnalysisData = loadAnalysisData(file.psz, &data) == 0;
        if (!bAnalysisData)
            showShellMessage(session, msg701InvalidAnalysisData, szControlCommand_m, pszWord);
    }
    pszWord = getNextWord();
    if (pszWord == nullptr) {
        showShellMessage(session, msg702MissingCodeFile, szControlCommand_m);
    } else {
        FileName file(session, pszWord, ".tab");
        std::fprintf(stderr, "Loading ZANDOR dictionary codes file %s\n", file.psz);
        bCodeTable = loadDictionaryCodeTable(file.psz, &data) == 0;
        if (!bCodeTable) showShellMessage(session, msg703InvalidCodeFile, szControlCommand_m, pszWord);
    }
    // The orthography change file is optional: no word here is no error, and a failed load is
    // reported without holding back the timing line below.
    pszWord = getNextWord();
    if (pszWord != nullptr) {
        FileName file(session, pszWord, ".tab");
        std::fprintf(stderr, "Loading ZANDOR dictionary orthography change file %s\n", file.psz);
        if (loadDictionaryChanges(file.psz, &data) != 0)
            showShellMessage(session, msg704InvalidOrthoChangeFile, szControlCommand_m, pszWord);
    }
    if (session.bTiming) {
        stopTimer(session);
        if (bAnalysisData && bCodeTable) showTiming(session);
    }
}

void doCmdLoadZandorDictionary(Session& session) {
    bool bUnified = session.bZandorDictionaryUnified;
    char* pszWord = getNextWord();
    if (showUsageIfAsked(pszWord, bUnified ? szUnifiedUsage_m : szSplitUsage_m)) return;
    if (pszWord == nullptr) {
        showShellMessage(session, msg710MissingDictionary, "", szDictionaryCommand_m);
        return;
    }
    // A record alone is not enough, since LOAD ZANDOR TEXT-CONTROL can create one without analysis
    // data, so the analysis data file name is tested too. nextSplitType depends on the record's
    // affix maxima.
    if (session.pZandorData == nullptr || session.pZandorData->pszAnalysisDataFile.empty()) {
        showShellMessage(session, msg712ZandorControlFirst);
        return;
    }
    ZandorData& data = *session.pZandorData;
    if (session.bTiming) startTimer(session);
    // Released only after the checks above, so a refused command keeps the dictionaries already
    // loaded. A load that gets this far replaces the old set and does not add to it.
    freeZandorDictionaries(&data);

    bool bRoot = false;
    int eType = bUnified ? UNIFIED : nextSplitType(data, 0);
    for (; pszWord != nullptr; pszWord = getNextWord()) {
        FileName file(session, pszWord, ".dic");
        int iCount = loadDictionary(file.psz, eType, &data);
        // A negative count means the file failed; 0 records still count as loaded, so an empty
        // root file is enough to set bRoot.
        if (iCount < 0) {
            showShellMessage(session, msg711InvalidDictionary, dictionaryTypeWord(eType, false),
                             szDictionaryCommand_m, pszWord);
        } else {
            if (!session.bQuiet)
                std::fprintf(stderr, "\t%s DICTIONARY: Loaded %d record%s\n",
                             dictionaryTypeWord(eType, true), iCount, iCount == 1 ? "" : "s");
            if (eType == ROOT || eType == UNIFIED) bRoot = true;
        }
        // The type goes by position on the command line and moves on even after a failed file, so
        // the files that follow keep their intended types.
        if (!bUnified) eType = nextSplitType(data, eType);
    }
    if (session.bTiming) {
        stopTimer(session);
        if (data.pDictionaryFiles != nullptr && bRoot) showTiming(session);
    }
    if (!bRoot) {
        // In split mode eType is now the kind expected next: after one prefix file, with no
        // infixes but suffixes allowed, that is SUFFIX. The added blank separates the word from
        // "dictionary" in the message format; unified mode passes an empty text.
        std::string next = bUnified ? "" : std::string(dictionaryTypeWord(eType, false)) + " ";
        showShellMessage(session, msg710MissingDictionary, next.c_str(), szDictionaryCommand_m);
        // Affix files that did load are dropped as well, so no set without a root or unified
        // dictionary stays behind.
        freeZandorDictionaries(&data);
    }
}

void clearZandorData(Session& session) {
    // Withdrawn before the delete so that the word source does not keep the address of a freed
    // record. Without a record the delete does nothing, so a repeated call is harmless.
    setZandorWordSource(nullptr);
    delete session.pZandorData;
    session.pZandorData = nullptr;
}

void syncZandorMessageSettings(Session& session) {
    // The record copies the stream pointer, so this has to follow a change of the session's log
    // file. With no record there is nothing to update, as ensureZandorData takes the current
    // stream when it makes one.
    if (session.pZandorData != nullptr) session.pZandorData->pMessageStream = session.pLogFile;
}

void getZandorFileNames(const Session& session, MorphologyFileNames& names) {
    const ZandorData* pData = session.pZandorData;
    if (pData == nullptr) return;
    // The parameter must stay a reference: the returned pointer goes into the record's own string,
    // and a copy would die on return. The names are therefore borrowed and must not be used after
    // the record is reset or cleared.
    auto given = [](const std::string& s) { return s.empty() ? nullptr : s.c_str(); };
    names.pszZandorAnalysisData = given(pData->pszAnalysisDataFile);
    names.pszZandorCodeTable = given(pData->pszCodeTableFile);
    names.pszZandorOrthoChanges = given(pData->pszOrthoChangeFile);
    names.pZandorDictionaries = pData->pDictionaryFiles;
    names.pszZandorTextControl = pData->textControl.pszFileName;
}

}  // namespace trelvo
