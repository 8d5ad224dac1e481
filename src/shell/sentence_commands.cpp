// PARSE and FILE PARSE: sentences typed, given on the command line or read
// from a file, parsed one by one through the sentence reader.

#include <cctype>
#include <cstring>
#include <string>

#include "lexicon/lexicon.h"
#include "lexicon/sentence.h"
#include "lexicon/zandor_bridge.h"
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
#include "support/textfile.h"

#if defined(__GNUC__)
#define TRELVO_SENTENCE_WEAK __attribute__((weak))
#else
#define TRELVO_SENTENCE_WEAK
#endif

namespace trelvo {

// Whether a morphology component can supply words (the two-level word
// grammar, or the analyzer's dictionaries).  The components refine this with
// strong definitions; the default looks only at whether they exist.
bool isMorphologyWordSourceLoaded(const Session& session);
bool isMavikWordGrammarLoaded(const Session& session);  // mavik_commands.cpp
TRELVO_SENTENCE_WEAK bool isMorphologyWordSourceLoaded(const Session& session) {
    return isMavikWordGrammarLoaded(session) || isZandorWordSourceReady(session.pZandorData);
}

namespace {

constexpr const char szFileParseUsage_m[] =
    "FILE PARSE <infile> [<outfile>] (no default filename or type)";

bool isWordSourceLoaded(const Session& session) {
    return session.trelSettings.pLexicon != nullptr || isMorphologyWordSourceLoaded(session);
}

// Errors 199 and 198 for a sentence command; true when both are loaded.
bool checkPrerequisites(const Session& session, const char* pszShortName, bool bNeedWords) {
    if (bNeedWords && !isWordSourceLoaded(session)) {
        showShellMessage(session, msg199LexiconFirst, pszShortName);
        return false;
    }
    if (session.trelSettings.pGrammar == nullptr) {
        showShellMessage(session, msg198GrammarFirst, pszShortName);
        return false;
    }
    return true;
}

bool hasText(const char* psz) {
    if (!psz) return false;
    for (; *psz; ++psz)
        if (!std::isspace(static_cast<unsigned char>(*psz))) return true;
    return false;
}

// Closes a file however the command ends.
struct InputFileCloser {
    FILE* pFile;
    ~InputFileCloser() {
        if (pFile) std::fclose(pFile);
    }
};


// FILE PARSE's half of the sentence loop: non-empty lines, cut at the
// comment character and trimmed, each echoed (with SET VERBOSE), written to
// the output and parsed.
class FileParseJob : public SentenceJob {
public:
    FileParseJob(Session& session, FILE* pInput) : session_(session), pInput_(pInput) {}
    void restart(FILE* pInput) override { pInput_ = pInput; }
    bool readSentence() override {
        while (char* pszLine = readLine(pInput_, nullptr, session_.trelSettings.cComment)) {
            pollInterrupt();
            while (*pszLine && std::isspace(static_cast<unsigned char>(*pszLine))) ++pszLine;
            if (!*pszLine) continue;
            trimTrailingSpace(pszLine);
            sentence_.assign(pszLine);  // the line buffer is shared with other readers
            return true;
        }
        return false;
    }
    int parseSentence(unsigned, FILE* pOutput, SentenceResult& result) override {
        result.pszSentence = sentence_;
        if (session_.bVerbose) std::fprintf(stderr, "%s\n", sentence_.c_str());
        if (pOutput) std::fprintf(pOutput, "%s\n", sentence_.c_str());
        return parseSentenceLine(sentence_.c_str(), pOutput, lookupWordByMorphology, session_.trelSettings, &result);
    }
    bool outputTakesNotes() const override { return true; }

private:
    Session& session_;
    FILE* pInput_;
    std::string sentence_;
};

}  // namespace

void doCmdParse(Session& session) {
    if (!checkPrerequisites(session, "PARSE", true)) return;
    char* pszRest = getNextToken(nullptr, nullptr);
    if (hasText(pszRest)) {
        parsePromptSentence(session, pszRest);
        return;
    }
    // Sentences typed at the keyboard until an empty line; never cut at the
    // comment character.
    std::string sentence;
    for (;;) {
        std::fflush(stdout);
        if (readKeyboardLine("Sentence: ", sentence) == KEYBOARD_END) break;
        trimTrailingSpace(sentence.data());
        if (sentence[0] == '\0') break;
        parsePromptSentence(session, sentence.c_str());
        checkLogFile(session);
    }
}

void doCmdFileParse(Session& session) {
    char* pszInput = getNextWord();
    if (!pszInput) {
        showShellMessage(session, msg108MissingInputFile, "FILE PARSE");
        return;
    }
    if (showUsageIfAsked(pszInput, szFileParseUsage_m)) return;
    if (!checkPrerequisites(session, "PARSE", true)) return;

    char* pszResolved = resolveCommandFileName(session, pszInput, nullptr);
    InputFileCloser input{openInputFile(pszResolved)};
    freeMemory(pszResolved);
    if (!input.pFile) {
        showShellMessage(session, msg109CannotOpenInput, pszInput, "FILE PARSE");
        return;
    }

    OutputFileRegistration output(session);
    std::string outputName;
    FILE* pOutput = output.openFromNextWord(input.pFile, "FILE PARSE", outputName);

    if (session.bTiming) startTimer(session);
    FileParseStatistics stats;
    FileParseJob job(session, input.pFile);
    runSentenceFile(session, job, input.pFile, pszInput, pOutput, stats);
    showFileStatistics(stats, stderr);
    showGoldComparison(session);
    if (session.bTiming) stopTimer(session);
    std::fclose(input.pFile);
    input.pFile = nullptr;
    std::fputc('\n', stderr);
    if (output.file()) checkOutputFile(output.file(), session.pszProgramName, outputName.c_str());
    output.close();
    if (session.bTiming) showTiming(session);
}

}  // namespace trelvo
