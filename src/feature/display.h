// Printing feature structures.
//
// Two forms: the full form, one label per line in aligned columns, and the
// flat form, running on and wrapped before column 80 with a newline and ten
// blanks.  Nodes reached by more than one path carry $n tags (the second
// time only the tag is printed).  Labels of each node are sorted in place
// before printing: the grammar's attribute order first, then the category
// label, then byte order.  Settings bits (TrelSettings::uFeatureDisplay):
// TREL_FEAT_DISPLAY_FLAT picks the flat form, TREL_FEAT_DISPLAY_TRIM leaves
// out labels whose values hold no atom.
//
// Every entry point opens and collects garbage generation 3 around itself
// for its coreference table.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

namespace trelvo {

struct TrelFeature;
struct TrelSettings;

// One node seen by the coreference scan (pooled, generation 3).
struct TrelDisplayedFeature {
    TrelFeature* pFeature;
    bool bShared;
    bool bPrinted;
    TrelDisplayedFeature* pNext;
};

// The file showFeature writes to: the one the parse display made current, or
// the standard output when none (null) is set.  Returns the previous one.
FILE* setFeatureOutputFile(FILE* pOut);
FILE* getFeatureOutputFile();

// Whole-structure display to the current output file, in the settings' form,
// starting at column iMargin (flat) or with left margin iMargin (full), then a
// newline.  Nothing when pFeature is null or both unification and failure
// display are off.
void showFeature(TrelFeature* pFeature, int iMargin, const TrelSettings& settings);

// Trace display (debugging output, grammar dumps): never trimmed; to the
// settings' log file when one is open and to the standard output unless
// bScreenOff; each followed by a newline.
void traceFeature(TrelFeature* pFeature, int iMargin, bool bScreenOff, const TrelSettings& settings);

// Flat form to pOut starting at column iColumn, without a newline; returns
// the column reached.  Trimmed when the settings ask for it.
int printFeatureFlat(TrelFeature* pFeature, FILE* pOut, int iColumn, const TrelSettings& settings);

// Full form to pOut with left margin iMargin, without a newline.
void printFeatureFullTo(TrelFeature* pFeature, FILE* pOut, int iMargin, const TrelSettings& settings);

// A structure as the full form lays it out, for writers of other formats
// (an attribute-value matrix): the same labels in the same order, the same
// trimming, and the same $n tags (a shared node in full at its first place,
// kREPEAT with only the tag at every later one).
struct FeatureLayoutLabel;
struct FeatureLayout {
    enum Kind { kNULL, kATOM, kFAILURE, kEMPTY, kCOMPLEX, kREPEAT, kCUT };
    Kind eKind = kNULL;
    std::string sText;  // kATOM: the atom; kFAILURE: the clashing values
    int iTag = 0;       // kEMPTY, kCOMPLEX, kREPEAT: the node's tag number, or 0
    std::vector<FeatureLayoutLabel> aLabels;  // kCOMPLEX
};
struct FeatureLayoutLabel {
    std::string sLabel;
    FeatureLayout value;
};

// The layout of pFeature with the settings' trimming and the grammar's label
// order (labels are sorted in place, as printing does).  kCUT stands for a
// value beyond the nesting bound (printed "...").
FeatureLayout layoutFeature(TrelFeature* pFeature, const TrelSettings& settings);

// Coreference table queries, valid while an entry point is printing.
// The tag number of a shared node, 0 otherwise.
int getTrelFeatureCoreference(TrelFeature* pFeature);
// Whether the node was printed before (marking it printed).
int repeatedTrelFeatureCoreference(TrelFeature* pFeature);

}  // namespace trelvo
