// SET, SHOW, STATUS and SAVE.
//
// One constexpr switch table, in the order of the SET keyword table, drives
// all three of SET (how each keyword reads its argument), STATUS (which line
// it shows) and SAVE STATUS (which command line brings it back).  STATUS and
// SAVE STATUS happen to list the switches in the SET table's order, which is
// why one table serves them all; a switch with no status or save text is
// set-only (check-cycles, top-down-filter, zandor-dictionary,
// write-zandor-parses).

#include "shell/settings_commands.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "lexicon/lexicon.h"
#include "shell/command_line.h"
#include "shell/commands.h"
#include "shell/session.h"
#include "shell/shell_messages.h"
#include "support/memory.h"
#include "support/message.h"
#include "support/settings.h"

#define TRELVO_WEAK __attribute__((weak))

namespace trelvo {

namespace {

// ============================================================================
// The switch table
// ============================================================================

enum class SwitchKind : unsigned char {
    Number,    // SET AMBIGUITIES
    Comment,   // SET COMMENT
    Flag,      // a two-valued switch read through an argument table
    Features,  // SET FEATURES: one bit per argument
    Marker,    // SET MARKER: the marker table, then a text
    Tree,      // SET TREE
};

struct SwitchEntry {
    int iCode;                          // the row's code in the SET table
    const char* pszCommand;             // full name for messages, "SET FAILURES"
    SwitchKind eKind;
    KeywordTable argTable;              // Flag, Features, Tree: the argument keywords
    int iTrueCode;                      // Flag: the argument that switches it on
    bool (*pfnGet)(const Session&);     // Flag: current value
    void (*pfnSet)(Session&, bool);     // Flag: new value
    bool bSyncMessageFlags;             // copy the message flags to the components
                                        // afterwards, whatever the argument was
    const char* pszStatusFormat;        // STATUS line (null: not shown)
    const char* pszSaveFormat;          // SAVE STATUS line (null: not saved)
};

constexpr const char* onOff(bool b) { return b ? "ON" : "OFF"; }

constexpr SwitchEntry aSwitches_m[] = {
    {KEY_AMBIGUITIES, "SET AMBIGUITIES", SwitchKind::Number, {}, 0, nullptr, nullptr, false,
     "    Ambiguity limit is %d\n", "set ambiguities %d\n"},
    {KEY_ZANDOR_DICTIONARY, "SET ZANDOR-DICTIONARY", SwitchKind::Flag, aZandorDictionaryTable_g,
     KEY_UNIFIED, [](const Session& s) { return s.bZandorDictionaryUnified; },
     [](Session& s, bool b) { s.bZandorDictionaryUnified = b; }, false, nullptr, nullptr},
    {KEY_CHECK_CYCLES, "SET CHECK-CYCLES", SwitchKind::Flag, aOnOffTable_g, KEY_ON,
     [](const Session& s) { return s.trelSettings.bCheckCycles; },
     [](Session& s, bool b) { s.trelSettings.bCheckCycles = b; }, false, nullptr, nullptr},
    {KEY_COMMENT, "SET COMMENT", SwitchKind::Comment, {}, 0, nullptr, nullptr, false,
     "    Comment character is %c\n", nullptr},
    {KEY_FAILURES, "SET FAILURES", SwitchKind::Flag, aOnOffTable_g, KEY_ON,
     [](const Session& s) { return s.trelSettings.bFailures; },
     [](Session& s, bool b) { s.trelSettings.bFailures = b; }, false,
     "    Failures display is %s\n", "set failures %s\n"},
    {KEY_FEATURES, "SET FEATURES", SwitchKind::Features, aSetFeaturesTable_g, 0, nullptr, nullptr,
     false, nullptr, nullptr},
    {KEY_GLOSS, "SET GLOSS", SwitchKind::Flag, aOnOffTable_g, KEY_ON,
     [](const Session& s) { return s.trelSettings.bGloss; },
     [](Session& s, bool b) { s.trelSettings.bGloss = b; }, false,
     "    Gloss display is %s\n", "set gloss %s\n"},
    {KEY_MARKER, "SET MARKER", SwitchKind::Marker, aSetMarkerTable_g, 0, nullptr, nullptr, false,
     nullptr, nullptr},
    {KEY_TIMING, "SET TIMING", SwitchKind::Flag, aOnOffTable_g, KEY_ON,
     [](const Session& s) { return s.bTiming; }, [](Session& s, bool b) { s.bTiming = b; }, false,
     "    Timing is %s\n", "set timing %s\n"},
    {KEY_TOP_DOWN_FILTER, "SET TOP-DOWN-FILTER", SwitchKind::Flag, aOnOffTable_g, KEY_ON,
     [](const Session& s) { return s.trelSettings.bTopDownFilter; },
     [](Session& s, bool b) { s.trelSettings.bTopDownFilter = b; }, false, nullptr, nullptr},
    {KEY_TREE, "SET TREE", SwitchKind::Tree, aSetTreeTable_g, 0, nullptr, nullptr, false,
     "    Tree display is %s\n", "set tree %s\n"},
    {KEY_TRIM_EMPTY_FEATURES, "SET TRIM-EMPTY-FEATURES", SwitchKind::Flag, aOnOffTable_g, KEY_ON,
     [](const Session& s) { return (s.trelSettings.uFeatureDisplay & TREL_FEAT_DISPLAY_TRIM) != 0; },
     [](Session& s, bool b) {
         if (b)
             s.trelSettings.uFeatureDisplay |= TREL_FEAT_DISPLAY_TRIM;
         else
             s.trelSettings.uFeatureDisplay &= static_cast<unsigned char>(~TREL_FEAT_DISPLAY_TRIM);
     },
     false, "    Trim-empty-features display is %s\n", "set trim-empty-features %s\n"},
    {KEY_UNIFICATION, "SET UNIFICATION", SwitchKind::Flag, aOnOffTable_g, KEY_ON,
     [](const Session& s) { return s.trelSettings.bUnification; },
     [](Session& s, bool b) { s.trelSettings.bUnification = b; }, false,
     "    Unification is %s\n", "set unification %s\n"},
    {KEY_VERBOSE, "SET VERBOSE", SwitchKind::Flag, aOnOffTable_g, KEY_ON,
     [](const Session& s) { return s.bVerbose; }, [](Session& s, bool b) { s.bVerbose = b; }, false,
     "    Verbose output is %s\n", "set verbose %s\n"},
    // "warning" is an abbreviation of the keyword; the saved files have always used it.
    {KEY_WARNINGS, "SET WARNINGS", SwitchKind::Flag, aOnOffTable_g, KEY_ON,
     [](const Session& s) { return s.bShowWarnings; },
     [](Session& s, bool b) { s.bShowWarnings = b; }, true,
     "    Warning display is %s\n", "set warning %s\n"},
    {KEY_WRITE_ZANDOR_PARSES, "SET WRITE-ZANDOR-PARSES", SwitchKind::Flag, aOnOffTable_g, KEY_ON,
     [](const Session& s) { return s.bWriteZandorParses; },
     [](Session& s, bool b) { s.bWriteZandorParses = b; }, false, nullptr, nullptr},
};

// Every row of the SET table has its switch, in the same order.
constexpr bool switchesFollowSetTable() {
    if (std::size(aSwitches_m) != std::size(aSetTable_g)) return false;
    for (std::size_t i = 0; i < std::size(aSwitches_m); ++i)
        if (aSwitches_m[i].iCode != aSetTable_g[i].iCode) return false;
    return true;
}
static_assert(switchesFollowSetTable(), "one switch per SET keyword, in the SET table's order");

const SwitchEntry* findSwitch(int iCode) {
    for (const SwitchEntry& entry : aSwitches_m)
        if (entry.iCode == iCode) return &entry;
    return nullptr;
}

// ---- the lexicon markers, in the order STATUS and SAVE STATUS list them ----

struct MarkerEntry {
    int iCode;                          // code in the SET MARKER table
    const char* pszCommand;             // "SET MARKER WORD" (error 104)
    const char* TrelSettings::*pMarker; // the field of the settings record
    const char* pszDefault;             // the built-in text it starts with
    const char* pszExplanation;         // printed for a text beginning with "?"
    const char* pszStatusFormat;
    const char* pszSavePrefix;          // the SAVE STATUS line up to the text; "feature"
                                        // abbreviates the keyword, as saved files do
};

constexpr MarkerEntry aMarkers_m[] = {
    {KEY_RECORD, "SET MARKER RECORD", &TrelSettings::pszRecordMarker, szDefaultRecordMarker_g,
     "The string that marks the beginning of a record in the lexicon.\n",
     "    Record marker is   %s\n", "set marker record "},
    {KEY_WORD, "SET MARKER WORD", &TrelSettings::pszWordMarker, szDefaultWordMarker_g,
     "The string that marks a word entry in a lexicon record.\n",
     "    Word marker is     %s\n", "set marker word "},
    {KEY_CATEGORY, "SET MARKER CATEGORY", &TrelSettings::pszCategoryMarker,
     szDefaultCategoryMarker_g, "The string that marks a category entry in a lexicon record.\n",
     "    Category marker is %s\n", "set marker category "},
    {KEY_FEATURES, "SET MARKER FEATURES", &TrelSettings::pszFeatureMarker, szDefaultFeatureMarker_g,
     "The string that marks a features entry in a lexicon record.\n",
     "    Feature marker is  %s\n", "set marker feature "},
    {KEY_GLOSS, "SET MARKER GLOSS", &TrelSettings::pszGlossMarker, szDefaultGlossMarker_g,
     "The string that marks a gloss entry in a lexicon record.\n",
     "    Gloss marker is    %s\n", "set marker gloss "},
};

bool isBuiltInMarker(const char* pszMarker) {
    for (const MarkerEntry& marker : aMarkers_m)
        if (pszMarker == marker.pszDefault) return true;
    return false;
}

// Points a marker at pszText: the built-in default when the text equals it,
// else a private copy.  A copy held before is given back.
void replaceMarker(TrelSettings& settings, const MarkerEntry& marker, const char* pszText) {
    const char*& pszField = settings.*(marker.pMarker);
    if (pszField != nullptr && !isBuiltInMarker(pszField)) freeMemory(const_cast<char*>(pszField));
    pszField = std::strcmp(pszText, marker.pszDefault) == 0 ? marker.pszDefault
                                                            : duplicateString(pszText);
}

// ---- display names of the multi-valued switches ----------------------------

const char* treeName(unsigned char eTree) {
    switch (eTree) {
    case TREL_TREE_OFF: return "OFF";
    case TREL_TREE_FLAT: return "FLAT";
    case TREL_TREE_FULL: return "FULL";
    case TREL_TREE_INDENTED: return "INDENTED";
    default: return "FULL";  // the record never holds another value
    }
}

// ============================================================================
// SET
// ============================================================================

// Matches the argument word of a keyword switch.  Reports a missing word
// (103), an ambiguous one (105) and an unknown one (pNotFound, 106 or 107)
// with the switch's full name; a "?" listing needs nothing further.  Returns
// the row's code, or 0 when there is none to act on.
int matchArgument(const Session& session, const char* pszCommand, KeywordTable table,
                  const MessageEntry& notFound) {
    char* pszWord = getNextWord();
    int iResult = lookupKeyword(pszWord, table, "");
    switch (iResult) {
    case KEYWORD_NO_WORD: showShellMessage(session, msg103MissingKeyword, pszCommand); return 0;
    case KEYWORD_AMBIGUOUS:
        showShellMessage(session, msg105AmbiguousKeyword, pszCommand,
                         static_cast<const char*>(pszWord));
        return 0;
    case KEYWORD_NOT_FOUND:
        showShellMessage(session, notFound, pszCommand, static_cast<const char*>(pszWord));
        return 0;
    case KEYWORD_LISTED: return 0;
    default: return iResult;
    }
}

// The leading decimal number of a text (an optional sign, then digits; 0 when
// there are none), held within the range of the 16-bit limit.
int readLeadingNumber(const char* pszText) {
    const char* p = pszText;
    while (*p == ' ' || *p == '\t') ++p;
    bool bNegative = false;
    if (*p == '+' || *p == '-') bNegative = *p++ == '-';
    long iValue = 0;
    for (; *p >= '0' && *p <= '9'; ++p) {
        iValue = iValue * 10 + (*p - '0');
        if (iValue > INT16_MAX) iValue = INT16_MAX;  // saturate: no wrap into a negative limit
    }
    return static_cast<int>(bNegative ? -iValue : iValue);
}

void setAmbiguities(Session& session, const SwitchEntry& entry) {
    const char* pszArg = getNextWord();
    if (pszArg == nullptr) {
        showShellMessage(session, msg103MissingKeyword, entry.pszCommand);
        return;
    }
    if (std::strchr(pszArg, '?') != nullptr) {
        std::fputs("The maximum number of parses to display when the parse is ambiguous\n", stderr);
        return;
    }
    int iLimit = readLeadingNumber(pszArg);
    if (iLimit <= 0) {
        showShellMessage(session, msg106InvalidKeyword, entry.pszCommand, pszArg);
        iLimit = 1;
    }
    session.trelSettings.iMaxAmbiguities = static_cast<std::int16_t>(iLimit);
}

void setComment(Session& session) {
    const char* pszArg = getNextWord();
    if (pszArg == nullptr) {
        showShellMessage(session, msg197NoCommentCharacter);
        session.trelSettings.cComment = 0;
        return;
    }
    session.trelSettings.cComment = pszArg[0];
}

void setFeatures(Session& session, const SwitchEntry& entry) {
    int iCode = matchArgument(session, entry.pszCommand, entry.argTable, msg107InvalidArgument);
    unsigned char& uBits = session.trelSettings.uFeatureDisplay;
    auto setBit = [&uBits](unsigned char uBit, bool bOn) {
        uBits = bOn ? static_cast<unsigned char>(uBits | uBit)
                    : static_cast<unsigned char>(uBits & ~uBit);
    };
    switch (iCode) {
    case KEY_ALL: setBit(TREL_FEAT_DISPLAY_ALL, true); break;
    case KEY_TOP: setBit(TREL_FEAT_DISPLAY_ALL, false); break;
    case KEY_FLAT: setBit(TREL_FEAT_DISPLAY_FLAT, true); break;
    case KEY_FULL: setBit(TREL_FEAT_DISPLAY_FLAT, false); break;
    case KEY_ON: setBit(TREL_FEAT_DISPLAY_ON, true); break;
    case KEY_OFF: setBit(TREL_FEAT_DISPLAY_ON, false); break;
    default: break;
    }
}

void setTree(Session& session, const SwitchEntry& entry) {
    int iCode = matchArgument(session, entry.pszCommand, entry.argTable, msg106InvalidKeyword);
    unsigned char& eTree = session.trelSettings.eTreeDisplay;
    switch (iCode) {
    case KEY_FLAT: eTree = TREL_TREE_FLAT; break;
    case KEY_FULL: eTree = TREL_TREE_FULL; break;  // also "on"
    case KEY_INDENTED: eTree = TREL_TREE_INDENTED; break;
    case KEY_OFF: eTree = TREL_TREE_OFF; break;
    default: break;
    }
}

void setMarker(Session& session, const SwitchEntry& entry) {
    int iCode = matchArgument(session, entry.pszCommand, entry.argTable, msg107InvalidArgument);
    const MarkerEntry* pMarker = nullptr;
    for (const MarkerEntry& marker : aMarkers_m)
        if (marker.iCode == iCode) pMarker = &marker;
    if (pMarker == nullptr) return;

    const char* pszText = getNextWord();
    if (pszText == nullptr) {
        showShellMessage(session, msg104MissingArgument, pMarker->pszCommand);
        return;
    }
    if (pszText[0] == '?') {
        std::fputs(pMarker->pszExplanation, stderr);
        std::fprintf(stderr, "The default is %s\n", pMarker->pszDefault);
        return;
    }
    replaceMarker(session.trelSettings, *pMarker, pszText);
}

void setFlag(Session& session, const SwitchEntry& entry) {
    int iCode = matchArgument(session, entry.pszCommand, entry.argTable, msg106InvalidKeyword);
    if (iCode != 0) entry.pfnSet(session, iCode == entry.iTrueCode);
}

void runSwitch(Session& session, const SwitchEntry& entry) {
    switch (entry.eKind) {
    case SwitchKind::Number: setAmbiguities(session, entry); break;
    case SwitchKind::Comment: setComment(session); break;
    case SwitchKind::Flag: setFlag(session, entry); break;
    case SwitchKind::Features: setFeatures(session, entry); break;
    case SwitchKind::Marker: setMarker(session, entry); break;
    case SwitchKind::Tree: setTree(session, entry); break;
    }
    if (entry.bSyncMessageFlags) syncComponentMessageSettings(session);
}

void runSwitchByCode(Session& session, int iCode) {
    if (const SwitchEntry* pEntry = findSwitch(iCode)) runSwitch(session, *pEntry);
}

// ============================================================================
// STATUS and SAVE STATUS
// ============================================================================

// Each file of the list after a blank, then the end of the line.
void writeFileNames(FILE* pOut, const StringList* pList) {
    for (; pList != nullptr; pList = pList->pNext) std::fprintf(pOut, " %s", pList->pszString);
    std::fputc('\n', pOut);
}

// "    Lexicon file: a.lex", or "files" for more than one.
void writeFileList(FILE* pOut, const char* pszLabel, const StringList* pList) {
    bool bMore = pList != nullptr && pList->pNext != nullptr;
    std::fprintf(pOut, "    %s%s:", pszLabel, bMore ? "s" : "");
    writeFileNames(pOut, pList);
}

MorphologyFileNames morphologyFiles(const Session& session) {
    MorphologyFileNames names;
    getMavikFileNames(session, names);
    getZandorFileNames(session, names);
    return names;
}

bool isGiven(const char* pszText) { return pszText != nullptr && pszText[0] != '\0'; }

// The Mavik files in the order STATUS shows them and SAVE STATUS loads them.
struct MavikFile {
    const char* MorphologyFileNames::*pszName;
    const char* pszStatusFormat;  // STATUS line
    const char* pszLoadFormat;    // SAVE STATUS line
};

constexpr MavikFile aMavikFiles_m[] = {
    {&MorphologyFileNames::pszMavikRules, "    Mavik rules file: %s\n", "load mavik rules %s\n"},
    {&MorphologyFileNames::pszMavikLexicon, "    Mavik lexicon file: %s\n", "load mavik lexicon %s\n"},
    {&MorphologyFileNames::pszMavikGrammar, "    Mavik grammar file: %s\n", "load mavik grammar %s\n"},
};

// The settings part of SAVE STATUS, from "set failures" on (the lines after
// the comment pair).
std::string savedSwitchLines(const Session& session) {
    const TrelSettings& settings = session.trelSettings;
    std::string sLines;
    char szLine[64];
    auto add = [&sLines](const char* pszText) { sLines += pszText; };
    for (const SwitchEntry& entry : aSwitches_m) {
        switch (entry.eKind) {
        case SwitchKind::Number:
        case SwitchKind::Comment:
            break;  // written before these lines
        case SwitchKind::Flag:
            if (entry.pszSaveFormat == nullptr) break;
            std::snprintf(szLine, sizeof szLine, entry.pszSaveFormat, onOff(entry.pfnGet(session)));
            add(szLine);
            break;
        case SwitchKind::Features:
            add((settings.uFeatureDisplay & TREL_FEAT_DISPLAY_ALL) ? "set features ALL\n"
                                                                  : "set features TOP\n");
            add((settings.uFeatureDisplay & TREL_FEAT_DISPLAY_FLAT) ? "set features FLAT\n"
                                                                   : "set features FULL\n");
            add((settings.uFeatureDisplay & TREL_FEAT_DISPLAY_ON) ? "set features ON\n"
                                                                 : "set features OFF\n");
            break;
        case SwitchKind::Marker:
            // A marker may be any length: no fixed buffer here.
            for (const MarkerEntry& marker : aMarkers_m)
                sLines.append(marker.pszSavePrefix).append(settings.*(marker.pMarker)).append("\n");
            break;
        case SwitchKind::Tree:
            std::snprintf(szLine, sizeof szLine, entry.pszSaveFormat, treeName(settings.eTreeDisplay));
            add(szLine);
            break;
        }
    }
    return sLines;
}

}  // namespace

// ---- weak defaults of the morphology hooks ----------------------------------

TRELVO_WEAK void getMavikFileNames(const Session&, MorphologyFileNames&) {}
TRELVO_WEAK void getZandorFileNames(const Session&, MorphologyFileNames&) {}

void writeStatus(const Session& session, FILE* pOut) {
    const TrelSettings& settings = session.trelSettings;
    std::fputs("Status of Trelvo:\n", pOut);
    std::fprintf(pOut, "    Grammar file: %s\n",
                 settings.pszGrammarFile != nullptr ? settings.pszGrammarFile : "(none)");
    if (session.pLexiconFiles != nullptr)
        writeFileList(pOut, "Lexicon file", session.pLexiconFiles);
    else if (session.pAnalysisFiles != nullptr)
        writeFileList(pOut, "(ZANDOR) Lexicon file", session.pAnalysisFiles);
    else
        std::fputs("    Lexicon file: (none)\n", pOut);
    MorphologyFileNames names = morphologyFiles(session);
    for (const MavikFile& file : aMavikFiles_m)
        if (isGiven(names.*file.pszName)) std::fprintf(pOut, file.pszStatusFormat, names.*file.pszName);
    std::fprintf(pOut, "    Log file:     %s\n",
                 session.pszLogName != nullptr ? session.pszLogName : "(none)");
    std::fputc('\n', pOut);

    for (const SwitchEntry& entry : aSwitches_m) {
        switch (entry.eKind) {
        case SwitchKind::Number:
            std::fprintf(pOut, entry.pszStatusFormat, static_cast<int>(settings.iMaxAmbiguities));
            break;
        case SwitchKind::Comment:
            if (settings.cComment != 0)
                std::fprintf(pOut, entry.pszStatusFormat, settings.cComment);
            else
                std::fputs("    Comment character is (none)\n", pOut);
            break;
        case SwitchKind::Flag:
            if (entry.pszStatusFormat != nullptr)
                std::fprintf(pOut, entry.pszStatusFormat, onOff(entry.pfnGet(session)));
            break;
        case SwitchKind::Features:
            if (settings.uFeatureDisplay & TREL_FEAT_DISPLAY_ON)
                std::fprintf(pOut, "    Feature display is %s and %s\n",
                             (settings.uFeatureDisplay & TREL_FEAT_DISPLAY_ALL) ? "ALL" : "TOP",
                             (settings.uFeatureDisplay & TREL_FEAT_DISPLAY_FLAT) ? "FLAT" : "FULL");
            else
                std::fputs("    Feature display is OFF\n", pOut);
            break;
        case SwitchKind::Marker:
            for (const MarkerEntry& marker : aMarkers_m)
                std::fprintf(pOut, marker.pszStatusFormat, settings.*(marker.pMarker));
            break;
        case SwitchKind::Tree:
            std::fprintf(pOut, entry.pszStatusFormat, treeName(settings.eTreeDisplay));
            break;
        }
    }
    std::fputc('\n', pOut);
}

void writeSavedStatus(const Session& session, FILE* pOut) {
    const TrelSettings& settings = session.trelSettings;
    if (settings.pszGrammarFile != nullptr) std::fprintf(pOut, "load grammar %s\n", settings.pszGrammarFile);
    if (session.pLexiconFiles != nullptr) {
        std::fputs("load lexicon", pOut);
        writeFileNames(pOut, session.pLexiconFiles);
    }
    if (session.pAnalysisFiles != nullptr) {
        std::fputs("load analysis", pOut);
        writeFileNames(pOut, session.pAnalysisFiles);
    }
    MorphologyFileNames names = morphologyFiles(session);
    for (const MavikFile& file : aMavikFiles_m)
        if (isGiven(names.*file.pszName)) std::fprintf(pOut, file.pszLoadFormat, names.*file.pszName);
    if (isGiven(names.pszZandorAnalysisData) && isGiven(names.pszZandorCodeTable))
        std::fprintf(pOut, "load zandor control %s %s %s\n", names.pszZandorAnalysisData,
                     names.pszZandorCodeTable,
                     names.pszZandorOrthoChanges != nullptr ? names.pszZandorOrthoChanges : "");
    if (names.pZandorDictionaries != nullptr) {
        std::fputs("load zandor dictionary ", pOut);
        for (const StringList* p = names.pZandorDictionaries; p != nullptr; p = p->pNext)
            std::fprintf(pOut, p == names.pZandorDictionaries ? "%s" : " %s", p->pszString);
        std::fputc('\n', pOut);
    }
    if (isGiven(names.pszZandorTextControl))
        std::fprintf(pOut, "load zandor text-control %s\n", names.pszZandorTextControl);
    if (session.pszLogName != nullptr) std::fprintf(pOut, "log %s\n", session.pszLogName);
    std::fprintf(pOut, "set ambiguities %d\n", static_cast<int>(settings.iMaxAmbiguities));

    // "set comment" alone switches comments off while the file is read back,
    // so that the next line is not cut at its own comment character.  The
    // character goes back on right after it, unless some later line holds it
    // (a marker, or a letter of the commands themselves): then it goes on
    // only after the last line, or those lines would be cut short.
    std::string sSwitches = savedSwitchLines(session);
    char cComment = settings.cComment;
    bool bCommentLast = cComment != 0 && sSwitches.find(cComment) != std::string::npos;
    std::fputs("set comment\n", pOut);
    if (cComment != 0 && !bCommentLast) std::fprintf(pOut, "set comment %c\n", cComment);
    std::fputs(sSwitches.c_str(), pOut);
    if (bCommentLast) std::fprintf(pOut, "set comment %c\n", cComment);
}

void releaseSettingsMarkers(TrelSettings& settings) {
    for (const MarkerEntry& marker : aMarkers_m) {
        const char*& pszField = settings.*(marker.pMarker);
        if (pszField != nullptr && !isBuiltInMarker(pszField)) freeMemory(const_cast<char*>(pszField));
        pszField = marker.pszDefault;
    }
}

// ============================================================================
// The commands
// ============================================================================

void doCmdSet(Session& session) {
    int iCode = readCommandForm(session, aSetTable_g, "SET");
    if (iCode != 0) runSwitchByCode(session, iCode);
}

void doCmdSetAmbiguities(Session& session) { runSwitchByCode(session, KEY_AMBIGUITIES); }
void doCmdSetZandorDictionary(Session& session) { runSwitchByCode(session, KEY_ZANDOR_DICTIONARY); }
void doCmdSetCheckCycles(Session& session) { runSwitchByCode(session, KEY_CHECK_CYCLES); }
void doCmdSetComment(Session& session) { runSwitchByCode(session, KEY_COMMENT); }
void doCmdSetFailures(Session& session) { runSwitchByCode(session, KEY_FAILURES); }
void doCmdSetFeatures(Session& session) { runSwitchByCode(session, KEY_FEATURES); }
void doCmdSetGloss(Session& session) { runSwitchByCode(session, KEY_GLOSS); }
void doCmdSetMarker(Session& session) { runSwitchByCode(session, KEY_MARKER); }
void doCmdSetTiming(Session& session) { runSwitchByCode(session, KEY_TIMING); }
void doCmdSetTopDownFilter(Session& session) { runSwitchByCode(session, KEY_TOP_DOWN_FILTER); }
void doCmdSetTree(Session& session) { runSwitchByCode(session, KEY_TREE); }
void doCmdSetTrimEmptyFeatures(Session& session) { runSwitchByCode(session, KEY_TRIM_EMPTY_FEATURES); }
void doCmdSetUnification(Session& session) { runSwitchByCode(session, KEY_UNIFICATION); }
void doCmdSetVerbose(Session& session) { runSwitchByCode(session, KEY_VERBOSE); }
void doCmdSetWarnings(Session& session) { runSwitchByCode(session, KEY_WARNINGS); }
void doCmdSetWriteZandorParses(Session& session) { runSwitchByCode(session, KEY_WRITE_ZANDOR_PARSES); }

void doCmdStatus(Session& session) { writeStatus(session, stderr); }

void doCmdShowLexicon(Session& session) { showLexicon(session.trelSettings); }

void doCmdShow(Session& session) {
    char* pszWord = getNextWord();
    int iCode = lookupKeyword(pszWord, aShowTable_g, "");
    if (iCode == KEYWORD_NO_WORD) {
        doCmdStatus(session);
        return;
    }
    if (!reportKeywordResult(session, iCode, pszWord, "SHOW")) return;
    if (iCode == KEY_LEXICON)
        doCmdShowLexicon(session);
    else if (iCode == KEY_STATUS)
        doCmdStatus(session);
}

void doCmdSave(Session& session) {
    int iCode = readCommandForm(session, aSaveTable_g, "SAVE");
    if (iCode == KEY_STATUS)
        doCmdSaveStatus(session);
    else if (iCode == KEY_LEXICON)
        doCmdSaveLexicon(session);
}

namespace {

// The usage text of a SAVE form with the program's short name filled in.
std::string saveUsage(const Session& session, const char* pszForm, const char* pszExtension) {
    std::string sUsage = pszForm;
    sUsage += " [<file>] (default is ";
    sUsage += session.pszProgramName != nullptr ? session.pszProgramName : "trelvo";
    sUsage += pszExtension;
    sUsage += ')';
    return sUsage;
}

std::string defaultSaveName(const Session& session, const char* pszExtension) {
    std::string sName = session.pszProgramName != nullptr ? session.pszProgramName : "trelvo";
    return sName + pszExtension;
}

}  // namespace

void doCmdSaveStatus(Session& session) {
    const char* pszWord = getNextWord();
    if (showUsageIfAsked(pszWord, saveUsage(session, "SAVE STATUS", ".tak").c_str())) return;
    std::string sName = pszWord != nullptr ? pszWord : defaultSaveName(session, ".tak");
    FILE* pOut = std::fopen(sName.c_str(), "w");
    if (pOut == nullptr) {
        showShellMessage(session, msg110CannotOpenOutput, sName.c_str(), "SAVE STATUS");
        return;
    }
    writeSavedStatus(session, pOut);
    checkOutputFile(pOut, session.pszProgramName, sName.c_str());
    std::fclose(pOut);
}

void doCmdSaveLexicon(Session& session) {
    const char* pszWord = getNextWord();
    if (showUsageIfAsked(pszWord, saveUsage(session, "SAVE LEXICON", ".lex").c_str())) return;
    if (session.trelSettings.pLexicon == nullptr) return;  // nothing to save, and nothing said
    std::string sName = pszWord != nullptr ? pszWord : defaultSaveName(session, ".lex");
    FILE* pOut = std::fopen(sName.c_str(), "w");
    if (pOut == nullptr) {
        showShellMessage(session, msg110CannotOpenOutput, sName.c_str(), "SAVE LEXICON");
        return;
    }
    saveLexicon(pOut, session.trelSettings);
    checkOutputFile(pOut, session.pszProgramName, sName.c_str());
    std::fclose(pOut);
}

}  // namespace trelvo
