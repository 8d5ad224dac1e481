// The corpus options of the command line and the batch run they can ask for.

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "shell/command_loop.h"
#include "shell/corpus.h"
#include "shell/long_options.h"
#include "shell/session.h"
#include "support/platform.h"

namespace trelvo {

// Turns the corpus words of the command line into fields of session.corpus and later runs the
// batch command they describe. parseCorpusOption handles one option per call and leaves i on the
// last word it used. A batch option only stores its file names and kind. runBatchCommand, called
// once the options are read, builds an ordinary FILE command line from them and sends it through
// the command loop's own executor.
const char szCorpusUsageText_g[] =
    "\n"
    "Corpus options (for every FILE PARSE and FILE DISAMBIGUATE of the run):\n"
    "    --results FILE          write one JSON line per sentence to FILE\n"
    "    --gold FILE             compare each sentence with a results FILE of an earlier\n"
    "                            run; exit status 3 when one lost every parse\n"
    "    --jobs N, -j N          parse over N worker processes (0: one per processor)\n"
    "    --sentence-seconds S    stop a sentence after S seconds (counted as not parsed)\n"
    "    --sentence-edges N      stop a sentence at N chart edges (counted as not parsed)\n"
    "    --parse INPUT [OUTPUT]  run FILE PARSE INPUT [OUTPUT], then end\n"
    "    --disambiguate INPUT OUTPUT\n"
    "                            run FILE DISAMBIGUATE INPUT OUTPUT, then end\n"
    "    --help                  show this text\n";

// Most worker processes a run may ask for.
inline constexpr int iMaxJobs_m = 256;

namespace {

// Accepts plain decimal digits only. The test of the first character also refuses an empty string
// and the leading blanks and signs that strtoull would take: "-1" would otherwise wrap to a huge
// value.
bool readWholeNumber(const char* psz, unsigned long long ullMax, unsigned long long& ullValue) {
    if (psz == nullptr || *psz < '0' || *psz > '9') return false;
    char* pszEnd = nullptr;
    // strtoull reports overflow through errno and never clears it, so an older error would make a
    // good number fail.
    errno = 0;
    ullValue = std::strtoull(psz, &pszEnd, 10);
    // The end pointer must reach the terminator, so "12x" is refused. ullValue may have been
    // changed even when the result is false.
    return errno == 0 && *pszEnd == '\0' && ullValue <= ullMax;
}

bool hasBlank(const char* psz) { return std::strpbrk(psz, " \t") != nullptr; }

}  // namespace

// The attached spellings are first split into word and value, so that "-j4", "-j 4", "--jobs=4"
// and "--jobs 4" all reach the same branch below.
int parseCorpusOption(Session& session, int argc, char** argv, int& i) {
    CorpusOptions& options = session.corpus;
    std::string word = argv[i];
    std::string value;
    bool bHasValue = false;
    if (word.rfind("-j", 0) == 0 && word.size() > 2) {  // -jN
        value = word.substr(2);
        word = "-j";
        bHasValue = true;
    } else if (std::size_t uiEqual = word.find('='); word.rfind("--", 0) == 0 && uiEqual != std::string::npos) {
        // The split is at the first equals sign, so "--results=a=b" names the file "a=b".
        value = word.substr(uiEqual + 1);
        word.resize(uiEqual);
        bHasValue = true;
    }
    // Leaves the argument in value, whether it was attached or is the next word, and moves i only
    // in the second case. An attached value may be empty and still gives true, so callers check
    // the content. psz is null for an attached value.
    auto argument = [&](const char*& psz) {
        if (bHasValue) {
            psz = nullptr;
            return true;
        }
        if (i + 1 >= argc) return false;
        psz = argv[++i];
        value = psz;
        return true;
    };
    const char* pszArg = nullptr;
    // Taken before i moves, so that a message names the option and not its argument.
    const char* pszWhat = argv[i];
    auto fail = [&](const char* pszWhy) {
        std::fprintf(stderr, "%s: %s: %s\n", session.pszProgramName, pszWhat, pszWhy);
        return -1;
    };

    if (word == "--help") {
        std::fputs(szUsageText_g, stderr);
        std::fputs(szCorpusUsageText_g, stderr);
        std::fputs(szPictureUsageText_g, stderr);
        return 2;
    }
    if (word == "--results" || word == "--gold") {
        if (!argument(pszArg) || value.empty()) return fail("needs a file name");
        (word == "--results" ? options.pszResultsName : options.pszGoldName) = value;
        return 1;
    }
    if (word == "--jobs" || word == "-j") {
        unsigned long long ullJobs = 0;
        if (!argument(pszArg)) return fail("needs a number of processes");
        if (!readWholeNumber(value.c_str(), iMaxJobs_m, ullJobs))
            return fail("the number of processes is a whole number from 0 to 256");
        // Zero asks for one process per processor. That count does not come from the user and may
        // exceed the limit, hence the cap on the next line: 384 processors give 256 jobs.
        options.iJobs = ullJobs == 0 ? processorCount() : static_cast<int>(ullJobs);
        if (options.iJobs > iMaxJobs_m) options.iJobs = iMaxJobs_m;
        return 1;
    }
    if (word == "--sentence-seconds") {
        if (!argument(pszArg)) return fail("needs a number of seconds");
        char* pszEnd = nullptr;
        errno = 0;
        // For an empty value strtod is not called and pszEnd stays null. The test below therefore
        // has to check for empty before it reads *pszEnd.
        double d = value.empty() ? 0 : std::strtod(value.c_str(), &pszEnd);
        // The first character must be a digit, which refuses "inf", "nan" and ".5", while "0.5"
        // and "1e3" pass.
        if (value.empty() || errno != 0 || *pszEnd != '\0' || !std::isfinite(d) || d <= 0 || d > 1e6 ||
            !(value[0] >= '0' && value[0] <= '9') )
            return fail("the limit is a number of seconds above 0 (at most 1000000)");
        // The text is kept as typed beside the number: "1.50" stays "1.50" while the number is
        // 1.5.
        options.pszSentenceSeconds = value;
        options.dSentenceSeconds = d;
        return 1;
    }
    if (word == "--sentence-edges") {
        unsigned long long ullEdges = 0;
        if (!argument(pszArg)) return fail("needs a number of edges");
        // The bound is the range of the field, so the cast below cannot cut the number off.
        if (!readWholeNumber(value.c_str(), ULONG_MAX, ullEdges) || ullEdges == 0)
            return fail("the limit is a whole number of edges above 0");
        options.ulSentenceEdges = static_cast<unsigned long>(ullEdges);
        return 1;
    }
    if (word == "--parse" || word == "--disambiguate") {
        if (options.eBatch != BATCH_NONE) return fail("only one batch command may be given");
        if (bHasValue) {
            options.pszBatchInput = value;
        } else {
            if (i + 1 >= argc) return fail("needs an input file");
            options.pszBatchInput = argv[++i];
        }
        // The next word is the output only if it does not begin with a dash. In "--parse in.txt
        // --jobs 4" the output stays empty and --jobs is left for the next call.
        if (i + 1 < argc && argv[i + 1][0] != '-') options.pszBatchOutput = argv[++i];
        if (word == "--disambiguate" && options.pszBatchOutput.empty()) return fail("needs an input and an output file");
        // The names are later joined with spaces into one command line, where a blank inside a
        // name would split it. A missing output passes here, since an empty string holds no blank.
        if (options.pszBatchInput.empty() || hasBlank(options.pszBatchInput.c_str()) ||
            hasBlank(options.pszBatchOutput.c_str()))
            return fail("file names may not be empty or hold blanks");
        // Set last, so eBatch stays BATCH_NONE when the names were refused.
        options.eBatch = word == "--parse" ? BATCH_PARSE : BATCH_DISAMBIGUATE;
        return 1;
    }
    return fail("unknown option");
}

// Expects eBatch to be set, as any value but BATCH_PARSE builds the disambiguate line. If a
// command in the command file ends the loop, such as QUIT, the batch command is not run and
// bBatchFailed is left as it was.
void runBatchCommand(Session& session) {
    // The command file of -t runs first, as it would before the keyboard.
    while (session.iCommandFileCount > 0)
        if (executeCommandCatchingInterrupt(session, nullptr) == 0) return;
    CorpusOptions& options = session.corpus;
    // For example, "--parse in.txt out.txt" becomes "file parse in.txt out.txt".
    std::string line = options.eBatch == BATCH_PARSE ? "file parse " : "file disambiguate ";
    line += options.pszBatchInput;
    if (!options.pszBatchOutput.empty()) line += " " + options.pszBatchOutput;
    // Read after the command file has run, so that FILE commands finished there do not count as
    // this one.
    unsigned uiBefore = options.uiFileCommandsDone;
    executeCommandCatchingInterrupt(session, line.c_str());
    // Not run to its end: missing files or grammar, or Ctrl-C.
    if (options.uiFileCommandsDone == uiBefore) options.bBatchFailed = true;
}

}  // namespace trelvo
