// What the corpus options of the command line ask of every FILE PARSE and
// FILE DISAMBIGUATE of a run (results file, gold comparison, worker
// processes, per-sentence limits, batch run).  With none given every field
// keeps its default and the FILE commands behave as without them.
#pragma once

#include <cstdio>
#include <string>

namespace trelvo {

struct GoldRun;  // shell/corpus.h

enum BatchCommand : int { BATCH_NONE = 0, BATCH_PARSE, BATCH_DISAMBIGUATE };

struct CorpusOptions {
    std::string pszResultsName;      // --results FILE ("" when not given)
    FILE* pResultsFile = nullptr;    // open for the run; owned, closed by closeCorpusFiles
    std::string pszGoldName;         // --gold FILE
    GoldRun* pGold = nullptr;        // its records; owned (freeGoldRun)
    int iJobs = 1;                   // --jobs N: worker processes (1: none)
    std::string pszSentenceSeconds;  // --sentence-seconds S as given ("" none)
    double dSentenceSeconds = 0;     // its value
    unsigned long ulSentenceEdges = 0;  // --sentence-edges N (0 none)
    int eBatch = BATCH_NONE;         // --parse / --disambiguate
    std::string pszBatchInput;       // their input file
    std::string pszBatchOutput;      // and output file ("" none)
    bool bLostEveryParse = false;    // some sentence of the run lost every parse of the gold run
    bool bQuitAtKeyboard = false;    // the run ended by QUIT or EXIT typed at a terminal
    bool bBatchFailed = false;       // status 1: the batch command could not run, or the
                                     // results file could not be written
    unsigned uiPromptSentences = 0;  // sentences parsed at the prompt (their record numbers)
    unsigned uiFileCommandsDone = 0; // FILE commands whose sentence loop ran to the end
};

}  // namespace trelvo
