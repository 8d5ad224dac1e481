// SET, SHOW, STATUS and SAVE: the switch table they share and the hooks
// through which STATUS and SAVE STATUS learn the files of the morphology
// components.  The handlers themselves are declared in shell/commands.h.
#pragma once

#include <cstdio>

namespace trelvo {

struct Session;
struct StringList;
struct TrelSettings;

// Files loaded into the two morphology components, as STATUS and SAVE STATUS
// show them.  Null (or empty) where nothing is loaded.  The names belong to
// the components; the record only views them.
struct MorphologyFileNames {
    const char* pszMavikRules = nullptr;          // LOAD MAVIK RULES
    const char* pszMavikLexicon = nullptr;        // LOAD MAVIK LEXICON
    const char* pszMavikGrammar = nullptr;        // LOAD MAVIK GRAMMAR, only while the
                                                  // word grammar is loaded
    const char* pszZandorAnalysisData = nullptr;  // LOAD ZANDOR CONTROL, first file
    const char* pszZandorCodeTable = nullptr;     // second file
    const char* pszZandorOrthoChanges = nullptr;  // optional third file
    const StringList* pZandorDictionaries = nullptr;  // LOAD ZANDOR DICTIONARY, in order
    const char* pszZandorTextControl = nullptr;   // LOAD ZANDOR TEXT-CONTROL
};

// Hooks that fill in the component's part of the record.  The defaults here
// are weak and leave it untouched; the two-level and analyzer commands define
// the strong versions.
void getMavikFileNames(const Session& session, MorphologyFileNames& names);
void getZandorFileNames(const Session& session, MorphologyFileNames& names);

// The STATUS listing, written to pOut (the console for the command).
void writeStatus(const Session& session, FILE* pOut);

// The command file of SAVE STATUS, written to pOut.
void writeSavedStatus(const Session& session, FILE* pOut);

// Gives back the marker texts that SET MARKER copied into the record and
// points the markers at the built-in defaults again.  For the end of the run.
void releaseSettingsMarkers(TrelSettings& settings);

}  // namespace trelvo
