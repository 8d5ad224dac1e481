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
#include "shell/session.h"
#include "shell/shell_messages.h"
#include "shell/timing.h"
#include "support/interrupt.h"
#include "support/memory.h"
#include "support/message.h"
#include "support/platform.h"

namespace trelvo {

namespace {

constexpr const char szFileDisambiguateUsage_m[] =
    "FILE DISAMBIGUATE <anafile> [<outfile>] (no default filename or type)";
constexpr const char szCommand_m[] = "FILE DISAMBIGUATE";
constexpr const char szSentenceFinal_m[] = ".?!:;";

struct FileCloser {
    void operator()(FILE* pFile) const { std::fclose(pFile); }
};

struct TextFree {
    void operator()(char* psz) const { freeMemory(psz); }
};

}  // namespace

void doCmdFileDisambiguate(Session& session) {
    TrelSettings& settings = session.trelSettings;
    char* pszInput = getNextWord();
    if (pszInput == nullptr) {
        showShellMessage(session, msg108MissingInputFile, szCommand_m);
        return;
    }
    if (showUsageIfAsked(pszInput, szFileDisambiguateUsage_m))
        return;
    if (settings.pGrammar == nullptr) {
        showShellMessage(session, msg198GrammarFirst, "DISAMBIGUATE");
        return;
    }

    std::unique_ptr<char, TextFree> inputName(resolveCommandFileName(session, pszInput, nullptr));
    std::unique_ptr<FILE, FileCloser> pInput(openInputFile(inputName.get()));
    if (!pInput) {
        showShellMessage(session, msg109CannotOpenInput, pszInput, szCommand_m);
        return;
    }

    OutputFileRegistration output(session);
    std::string outputName;
    FILE* pOutput = output.openFromNextWord(pInput.get(), szCommand_m, outputName);
    // A write error deletes the output file; the console is never deleted.
    const char* pszOutputName = output.file() != nullptr ? outputName.c_str() : nullptr;

    if (session.bTiming)
        startTimer(session);
    const TextControl& textControl = analysisTextControl();
    FileParseStatistics stats;
    {
        AnalysisSentenceReader reader(pInput.get(), inputName.get());
        while (AnalyzedWord** ppWords =
                   readAnalysisSentence(&reader, szSentenceFinal_m, &textControl, settings.pLogFile)) {
            pollInterrupt();
            int iParses = disambiguateSentence(ppWords, pOutput, pszOutputName, session.bVerbose,
                                               session.bWriteZandorParses, &textControl, settings);
            countSentence(stats, iParses, session.bVerbose, stderr);
            checkLogFile(session);
        }
    }
    showFileStatistics(stats, stderr);
    if (session.bTiming)
        stopTimer(session);
    pInput.reset();
    std::fputc('\n', stderr);
    if (output.file() != nullptr && (std::fflush(output.file()) != 0 || std::ferror(output.file())))
        checkOutputFile(output.file(), "DTBOUT", deletableOutputName(output.file(), pszOutputName));
    output.close();
    if (session.bTiming)
        showTiming(session);
}

}  // namespace trelvo
