// Corpus runs: the sentence loop that FILE PARSE and FILE DISAMBIGUATE share,
// run in this process or spread over forked worker processes, with the
// per-sentence limits, the results file and the comparison with a gold run
// (corpus_options.h says which of these a run asked for).
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "parser/results.h"

namespace trelvo {

struct Session;
struct FileParseStatistics;
struct GoldRun;

// The command-specific half of a FILE command: how sentences are read and
// parsed.  The loop calls readSentence, then parseSentence for the sentence
// read, until readSentence is false.
class SentenceJob {
public:
    virtual ~SentenceJob() = default;
    // Reads from another stream from its start (a worker reads its own copy
    // of the input).
    virtual void restart(FILE* pInput) = 0;
    // Reads the next sentence; false at the end of the input.
    virtual bool readSentence() = 0;
    // Parses the sentence read last, uiIndex sentences after the first of
    // this command, writing its results to pOutput (the console, a file or
    // null); fills the record (the sentence first of all) and returns the
    // parse count of the statistics.
    virtual int parseSentence(unsigned uiIndex, FILE* pOutput, SentenceResult& result) = 0;
    // True when the output is text that a limit's line may go into (not an
    // analysis file).
    virtual bool outputTakesNotes() const = 0;
    // Called once the loop is over, with the number of sentences parsed.
    virtual void finish(unsigned /*uiSentences*/) {}
};

// Runs every sentence of the job, counting each in stats (progress marks
// as it goes); pszFile names the input in records and messages.  With
// --jobs the sentences are parsed by worker processes and everything they
// write reaches the console, the log, the output and the results file in
// input order.  An interrupt stops the run after writing, in order, every
// sentence before the first unfinished one; it then propagates.
void runSentenceFile(Session& session, SentenceJob& job, FILE* pInput, const char* pszFile, FILE* pOutput,
                     FileParseStatistics& stats);

// After a FILE command's statistics: the comparison with the gold run
// (when --gold was given), then forgets the command's changes.
void showGoldComparison(Session& session);

// PARSE's sentence, at the prompt or on the command line: parsed as
// without corpus options, and recorded when --results was given.
void parsePromptSentence(Session& session, const char* pszText);

// ---- gold run -------------------------------------------------------------------

// Reads a results file as the gold run; false with a reason when it cannot
// be opened or a line is not a record.
bool loadGoldRun(const char* pszFileName, GoldRun** ppGold, std::string& error);
void freeGoldRun(GoldRun* pGold);

// Compares a sentence with the gold run (matched by its text, the n-th time
// it occurs in this run with the n-th in the gold file): the ,"gold":{...}
// member of its record; counts the change for showGoldComparison.  A
// sentence that lost every parse sets the session's lost flag.
std::string compareWithGold(Session& session, const SentenceResult& result);

// ---- files of the run --------------------------------------------------------

// Opens the results file and reads the gold file named by the options;
// false after a message when either fails.
bool openCorpusFiles(Session& session);
void closeCorpusFiles(Session& session);

// ---- command line ---------------------------------------------------------------

// The corpus options' part of the usage text.
extern const char szCorpusUsageText_g[];

// Reads the corpus option at argv[i] (a word beginning "--", or "-j"),
// taking its arguments after it: 1 when read, 2 for --help (usage shown),
// -1 after a message saying what is wrong.
int parseCorpusOption(Session& session, int argc, char** argv, int& i);

// The run of --parse or --disambiguate: the command file of -t, then the
// FILE command as a command line.
void runBatchCommand(Session& session);

// Exit status of a run that ended: 3 when the gold comparison found a
// sentence that lost every parse (unless QUIT was typed at a terminal), 1
// when a batch command could not run, otherwise 0.
int corpusExitStatus(const Session& session);

}  // namespace trelvo
