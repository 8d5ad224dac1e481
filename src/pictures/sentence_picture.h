// What the pictures show of one sentence: a copy, made while the sentence's
// parses still exist, of its text, its parse count, and for each tree shown
// on the console the tree and the top node's structure.  The HTML page and
// the Graphviz files are written from it after the parses are gone.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "feature/display.h"
#include "lexicon/sentence.h"
#include "parser/display.h"

namespace trelvo {

struct TrelSettings;

struct ParsePicture {
    ParseTreeView tree;
    std::string sCategory;                   // the root's category (the block label)
    std::optional<FeatureLayout> features;   // the top node's structure, when shown
};

struct SentencePicture {
    unsigned uiNumber = 0;         // 1 for the run's first sentence
    std::string sText;
    std::string sFile;             // the FILE command's input it came from ("" at the prompt)
    unsigned uiNumberInFile = 0;   // its number there, from 1
    int iParses = 0;               // parses of the normal parse
    SentenceShown eShown = SentenceShown::kNoParse;
    int iTrees = 0;                // trees the console showed them from (parses or retry)
    std::vector<ParsePicture> aTrees;  // those within the ambiguity limit
    std::vector<std::string> unknownWords;
};

// The picture of one sentence as the console showed it.  Structures are
// taken when the feature display would print them at all (unification or
// failure display on).
SentencePicture pictureSentence(const SentenceOutcome& outcome, TrelSettings& settings, unsigned uiNumber);

// A phrase telling how the trees were found when they are not the sentence's
// parses ("unification off", ...); empty for kParses.
const char* shownByText(SentenceShown eShown);

}  // namespace trelvo
