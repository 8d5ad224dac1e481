// FILE DISAMBIGUATE: an analysis file parsed a sentence at a time and written
// back with only the analyses some parse used (optionally with the parses and
// their features), with the statistics of FILE PARSE.

#include <memory>
#include <string>

#include "lexicon/analysis_file.h"
#include "lexicon/disambiguate.h"
#include "lexicon/sentence.h"
#include "shell/command_line.h"
#include "shell/command_loop.h"
#include "shell/command_output.h"
#include "shell/commands.h"
#include "shell/corpus.h"
#include "shell/session.h"
#include "shell/shell_messages.h"
#include "shell/timing.h"
#include "support/interrupt.h"
#include "support/memory.h"
#include "support/message.h"
#include "support/platform.h"

namespace trelvo {

namespace {

// Runs one FILE DISAMBIGUATE command from its argument words to the final timing report. The
// command function checks the words and the grammar, opens both files, and gives a job object to
// runSentenceFile, which drives the loop through the SentenceJob overrides. Within the job,
// readSentence leaves the current words in a member that parseSentence then uses, so a read has to
// come before each parse. Sentence numbers are kept outside the job: it notes the starting value
// when it is built and moves the shared number on when it finishes.
constexpr const char szFileDisambiguateUsage_m[] =
    "FILE DISAMBIGUATE <anafile> [<outfile>] (no default filename or type)";
constexpr const char szCommand_m[] = "FILE DISAMBIGUATE";
constexpr const char szSentenceFinal_m[] = ".?!:;";

// Lets unique_ptr close a stdio stream. unique_ptr does not call its deleter on a null pointer, so
// a failed open never reaches fclose.
struct FileCloser {
    void operator()(FILE* pFile) const { std::fclose(pFile); }
};

// The name from resolveCommandFileName is released with freeMemory, so the default deleter of
// unique_ptr, which uses delete, would not match it.
struct TextFree {
    void operator()(char* psz) const { freeMemory(psz); }
};

// FILE DISAMBIGUATE's half of the sentence loop.  The run's sentence
// numbers go on from the last FILE DISAMBIGUATE; a worker process is told
// where each of its sentences stands.
class DisambiguateJob : public SentenceJob {
public:
    // Keeps the session reference and the name pointers without copying them, so the caller's
    // session and strings must outlive the job. The starting sentence number is read here once;
    // later numbers are worked out from that value, not from whatever the shared number has become
    // since.
    DisambiguateJob(Session& session, FILE* pInput, const char* pszInputName, FILE* pOutput,
                    const char* pszOutputName)
        : session_(session),
          pCommandOutput_(pOutput),
          pszInputName_(pszInputName),
          pszOutputName_(pszOutputName),
          uiFirstNumber_(getDisambiguateSentenceNumber()),
          reader_(std::make_unique<AnalysisSentenceReader>(pInput, pszInputName)) {}
    // Replaces the reader with a new one on the given stream, so nothing the old reader held
    // carries over. The starting number stays as it was, which keeps the numbering right because
    // parseSentence adds an index to it instead of counting calls.
    void restart(FILE* pInput) override {
        reader_ = std::make_unique<AnalysisSentenceReader>(pInput, pszInputName_);
    }
    // Stores the next sentence's words for parseSentence and returns false when the reader has no
    // more to give.
    bool readSentence() override {
        ppWords_ = readAnalysisSentence(reader_.get(), szSentenceFinal_m, &analysisTextControl(),
                                        session_.trelSettings.pLogFile);
        if (ppWords_ == nullptr) return false;
        // Polled once for each sentence obtained, so a long file can be interrupted between
        // sentences.
        pollInterrupt();
        return true;
    }
    // Rebuilds the sentence as plain text for the result, then sets its number and has
    // disambiguateSentence do the parsing and writing. It needs a successful readSentence first,
    // because the loop dereferences ppWords_ at once. The word array ends with a null pointer.
    int parseSentence(unsigned uiIndex, FILE* pOutput, SentenceResult& result) override {
        for (AnalyzedWord** pp = ppWords_; *pp != nullptr; ++pp) {
            const AnalyzedWord* pWord = *pp;
            const char* pszForm = pWord->pszWord;
            // A word without its own spelling is shown by the first of its forms, if it has a form
            // list.
            if (pszForm == nullptr && pWord->ppszForms != nullptr) pszForm = pWord->ppszForms[0];
            // The test looks at the text so far, not at the word's position: "the" and "dog" give
            // "the dog", and a first word with no form adds nothing, so "dog" after it gets no
            // leading blank.
            if (!result.pszSentence.empty()) result.pszSentence += ' ';
            result.pszSentence += pszForm != nullptr ? pszForm : "";
        }
        // Sets an absolute number instead of adding one, so the result does not depend on which
        // sentences this process handled before. With a first number of 12, index 3 gives 15.
        setDisambiguateSentenceNumber(uiFirstNumber_ + uiIndex);
        // The output name belongs to the command's own stream. When a worker writes to another
        // stream, nullptr is passed so that the name is not tied to the wrong file.
        return disambiguateSentence(ppWords_, pOutput, pOutput == pCommandOutput_ ? pszOutputName_ : nullptr,
                                    session_.bVerbose, session_.bWriteZandorParses, &analysisTextControl(),
                                    session_.trelSettings, &result);
    }
    bool outputTakesNotes() const override { return false; }
    // Moves the shared number past the whole run, whichever process parsed the sentences: a start
    // of 12 and 30 sentences leave 42, which the next job picks up in its constructor.
    void finish(unsigned uiSentences) override { setDisambiguateSentenceNumber(uiFirstNumber_ + uiSentences); }

private:
    Session& session_;
    FILE* pCommandOutput_;        // the command's own output (a worker writes elsewhere)
    const char* pszInputName_;
    // Null when the output goes to the console.
    const char* pszOutputName_;
    unsigned uiFirstNumber_;
    std::unique_ptr<AnalysisSentenceReader> reader_;
    // Words of the current sentence, null until the first readSentence and replaced by each later
    // one.
    AnalyzedWord** ppWords_ = nullptr;
};

}  // namespace

// Takes the input name and then the optional output name from the command line, so the order of
// the calls that fetch words matters. Each failed check returns before the output is opened.
void doCmdFileDisambiguate(Session& session) {
    TrelSettings& settings = session.trelSettings;
    char* pszInput = getNextWord();
    if (pszInput == nullptr) {
        showShellMessage(session, msg108MissingInputFile, szCommand_m);
        return;
    }
    // Asked before the grammar check, so the usage line can be had with no grammar loaded.
    if (showUsageIfAsked(pszInput, szFileDisambiguateUsage_m))
        return;
    // Only the grammar is required; unlike PARSE, no lexicon or morphological parser is checked
    // for.
    if (settings.pGrammar == nullptr) {
        showShellMessage(session, msg198GrammarFirst, "DISAMBIGUATE");
        return;
    }

    // The resolved name is used for opening and by the job, while messages show pszInput as it was
    // typed.
    std::unique_ptr<char, TextFree> inputName(resolveCommandFileName(session, pszInput, nullptr));
    std::unique_ptr<FILE, FileCloser> pInput(openInputFile(inputName.get()));
    if (!pInput) {
        showShellMessage(session, msg109CannotOpenInput, pszInput, szCommand_m);
        return;
    }

    // Set up only once the input is open, so a wrong input name does not touch an output file.
    OutputFileRegistration output(session);
    std::string outputName;
    FILE* pOutput = output.openFromNextWord(pInput.get(), szCommand_m, outputName);
    // A write error deletes the output file; the console is never deleted.
    const char* pszOutputName = output.file() != nullptr ? outputName.c_str() : nullptr;

    // Started after the files are open, so the time covers the sentence run and its statistics but
    // not the checks above.
    if (session.bTiming)
        startTimer(session);
    FileParseStatistics stats;
    {
        // The block ends the job, and with it the reader that uses the input stream, before
        // pInput.reset() closes that stream.
        DisambiguateJob job(session, pInput.get(), inputName.get(), pOutput, pszOutputName);
        runSentenceFile(session, job, pInput.get(), pszInput, pOutput, stats);
    }
    showFileStatistics(stats, stderr);
    showGoldComparison(session);
    if (session.bTiming)
        stopTimer(session);
    pInput.reset();
    std::fputc('\n', stderr);
    // The flush pushes out buffered text so that a late failure, such as a full disk, shows up
    // while the stream is still open; ferror also catches a failure from an earlier write. Console
    // output is left out because output.file() is null then.
    if (output.file() != nullptr && (std::fflush(output.file()) != 0 || std::ferror(output.file())))
        checkOutputFile(output.file(), "DTBOUT", deletableOutputName(output.file(), pszOutputName));
    output.close();
    if (session.bTiming)
        showTiming(session);
}

}  // namespace trelvo
