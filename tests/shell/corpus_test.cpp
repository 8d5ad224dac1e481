// Corpus runs end to end through the real binary: the results file read with
// an independent JSON parser (and checked against the schema in docs/ when
// python3-jsonschema is there), the gold comparison and exit status 3, runs
// over worker processes that write what a serial run writes, interrupts and
// dying workers, and the batch command line.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "shell/shell_test_util.h"

#if defined(__SANITIZE_ADDRESS__)
// Each test fills a scratch directory, runs the binary there as a child process and judges it by
// its exit status, console text, output files and result records. spawn starts the child with
// standard input and output as files and standard error as a pipe; readConsoleUntil drains that
// pipe and waitForExit collects the status. runTrelvo chains the three, while the interrupt test
// calls them itself to send a signal in between. The console is drained before waiting, because a
// child blocked on a full pipe would never exit.
#define TRELVO_TEST_UNDER_ASAN 1
#endif

namespace trelvo {
namespace {

// Ends in a slash, as the next path does, so file names are appended directly.
const std::string kData = std::string(TRELVO_TEST_DATA) + "/corpus/";
const std::string kAnalysisCases = std::string(TRELVO_TEST_DATA) + "/../../transcripts/analysis/";

// The constructor is not explicit, so a call can pass a nested braced list, {{arguments}, input},
// in place of an Invocation.
struct Invocation {
    Invocation(std::vector<std::string> argsIn, std::string inputIn, std::vector<std::string> envIn = {},
               rlim_t uiLimit = 0)
        : args(std::move(argsIn)), input(std::move(inputIn)), env(std::move(envIn)), uiAddressLimit(uiLimit) {}
    std::vector<std::string> args;
    std::string input;             // standard input
    // Applied after the setting spawn makes itself, so an entry here can override it.
    std::vector<std::string> env;  // NAME=VALUE
    // In bytes; 0 leaves the child without a limit of its own.
    rlim_t uiAddressLimit = 0;
};

struct RunResult {
    // Stays -1 until the child has been waited for; real values are an exit code, or 128 plus a
    // signal number.
    int iStatus = -1;
    std::string err, out;
};

// Starts the binary in dir; its console goes to a pipe the caller reads.
pid_t spawn(const testing::ScratchDirectory& dir, const Invocation& run, int* piConsole) {
    // Input comes from a file rather than a second pipe, so the parent has nothing to feed while
    // it reads the console.
    dir.write(".stdin", run.input);
    std::vector<std::string> argvText = {TRELVO_BINARY};
    argvText.insert(argvText.end(), run.args.begin(), run.args.end());
    std::vector<char*> argv;
    // These pointers refer to the strings in argvText, which therefore must not change between
    // here and execv.
    for (std::string& s : argvText) argv.push_back(s.data());
    // execv finds the end of the arguments by this null.
    argv.push_back(nullptr);
    int aiErr[2];
    // On this path the caller's console descriptor is left as it was.
    if (pipe(aiErr) != 0) return -1;
    pid_t pid = fork();
    if (pid == 0) {
        // Done before anything is opened, so relative names in commands and options resolve inside
        // the scratch directory. A relative TRELVO_BINARY would be resolved from there too.
        if (chdir(dir.path().c_str()) != 0) _exit(126);
        int iIn = open(".stdin", O_RDONLY);
        int iOut = open(".stdout", O_WRONLY | O_CREAT | O_TRUNC, 0644);
        // The child leaves with _exit, which skips the exit handlers and buffered output it
        // inherited from the test process. 126 marks a failed set-up and 127, below, a failed
        // execv.
        if (iIn < 0 || iOut < 0) _exit(126);
        dup2(iIn, 0);
        dup2(iOut, 1);
        dup2(aiErr[1], 2);
        // Descriptor 2 now holds the write end, so both original pipe descriptors can go before
        // the program starts.
        close(aiErr[0]);
        close(aiErr[1]);
        setenv("TRELVO_TRANSCRIPT", "1", 1);
        // putenv keeps the pointer it is given instead of copying, so the strings must live until
        // execv; run outlives that call.
        for (const std::string& e : run.env) putenv(const_cast<char*>(e.c_str()));
        // Set after the fork, so the test process itself is not limited. The limit survives execv
        // and is inherited by worker processes, where it counts for each process separately.
        if (run.uiAddressLimit != 0) {
            struct rlimit limit = {run.uiAddressLimit, run.uiAddressLimit};
            setrlimit(RLIMIT_AS, &limit);
        }
        execv(argv[0], argv.data());
        _exit(127);
    }
    // The parent must drop its copy of the write end, or reading the console would never reach the
    // end of the pipe.
    close(aiErr[1]);
    *piConsole = aiErr[0];
    return pid;
}

// Reads the console until it holds the text (or ends); true when found.
bool readConsoleUntil(int iConsole, std::string& text, const std::string& wanted) {
    char acBuffer[4096];
    // The search covers all the text gathered so far, so output that arrived with an earlier call
    // is found without another read. The text may also run on past what was wanted.
    while (text.find(wanted) == std::string::npos) {
        ssize_t n = read(iConsole, acBuffer, sizeof acBuffer);
        // A failed read is treated like the end of the pipe, so the loop cannot spin on an error.
        if (n <= 0) return false;
        text.append(acBuffer, static_cast<std::size_t>(n));
    }
    return true;
}

// Blocks until the child ends. A death by signal is folded into the same number range the way
// shells do it: signal 9 gives 137.
int waitForExit(pid_t pid) {
    int iStatus = 0;
    waitpid(pid, &iStatus, 0);
    return WIFEXITED(iStatus) ? WEXITSTATUS(iStatus) : 128 + WTERMSIG(iStatus);
}

RunResult runTrelvo(const testing::ScratchDirectory& dir, const Invocation& run) {
    int iConsole = -1;
    pid_t pid = spawn(dir, run, &iConsole);
    RunResult result;
    // The console is not expected to print a null character, so the search runs to the end of the
    // pipe. An empty string would not do: it is found at once, and nothing would be read.
    readConsoleUntil(iConsole, result.err, std::string(1, '\0'));  // to the end
    close(iConsole);
    result.iStatus = waitForExit(pid);
    // Read only after the child has exited, when its standard output file is complete.
    result.out = dir.read(".stdout");
    return result;
}

void copyData(const testing::ScratchDirectory& dir, const std::string& from, const std::string& name) {
    std::ifstream in(from, std::ios::binary);
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A file that cannot be opened also reads as empty, so this catches a wrong path. The
    // assertion leaves only copyData; the calling test carries on with the failure noted.
    ASSERT_FALSE(text.empty()) << from;
    dir.write(name, text);
}

void copyToy(const testing::ScratchDirectory& dir) {
    for (const char* pszName : {"toy.grm", "toy.lex", "changed.grm", "changed.lex", "every_status.txt", "changes.txt"})
        copyData(dir, kData + pszName, pszName);
}

// Reads one JSON value per line. For "{}\n{}\n" the lines start at 0 and 3, and the loop stops at
// 6, the length of the text.
std::vector<nlohmann::json> readRecords(const testing::ScratchDirectory& dir, const std::string& name) {
    std::vector<nlohmann::json> records;
    std::string text = dir.read(name);
    std::size_t uiStart = 0;
    while (uiStart < text.size()) {
        std::size_t uiEnd = text.find('\n', uiStart);
        EXPECT_NE(uiEnd, std::string::npos) << "a record without its newline";
        // A last line without its newline has been reported already; it is still parsed up to the
        // end of the text, so its content can be checked.
        if (uiEnd == std::string::npos) uiEnd = text.size();
        // Malformed JSON throws here, and gtest reports the exception as a failure of the running
        // test.
        records.push_back(nlohmann::json::parse(text.substr(uiStart, uiEnd - uiStart)));
        uiStart = uiEnd + 1;
    }
    return records;
}

// Every line against docs/results.schema.json, when the validator is there.
void expectValidRecords(const testing::ScratchDirectory& dir, const std::string& name) {
    // A missing python3 and a missing module both give a status other than 0, and either way the
    // check is skipped with a note instead of failing.
    if (std::system("python3 -c 'import jsonschema' 2>/dev/null") != 0) {
        std::printf("python3-jsonschema is not installed: the schema check of %s is skipped\n", name.c_str());
        return;
    }
    // The script prints each mismatch with its line number, counted from 1, and exits with 1 if
    // there was at least one. The assertion below needs only that status; the details appear in
    // the test output.
    std::string script =
        "import json, sys, jsonschema\n"
        "schema = json.load(open(sys.argv[1]))\n"
        "v = jsonschema.Draft202012Validator(schema)\n"
        "bad = 0\n"
        "for n, line in enumerate(open(sys.argv[2]), 1):\n"
        "    for e in v.iter_errors(json.loads(line)):\n"
        "        bad += 1; print('line', n, e.message)\n"
        "sys.exit(1 if bad else 0)\n";
    dir.write(".validate.py", script);
    // The order matters to the script: first the schema, then the records. The quotes keep a path
    // with spaces in one piece.
    std::string command = "python3 '" + dir.file(".validate.py") + "' '" + TRELVO_SOURCE_DIR +
                          "/docs/results.schema.json' '" + dir.file(name) + "'";
    EXPECT_EQ(std::system(command.c_str()), 0) << "records of " << name << " do not fit the schema";
}

std::string withoutTimes(std::string text) {
    text = std::regex_replace(text, std::regex("\"ms\":[0-9.]+"), "\"ms\":#");
    return std::regex_replace(text, std::regex("Elapsed time = .*"), "Elapsed time = #");
}

// ---- the results file ------------------------------------------------------------

TEST(CorpusResults, EveryStatusIsRecordedAndFitsTheSchema) {
    testing::ScratchDirectory dir;
    copyToy(dir);
    // Five sentences come from the file and a sixth from the prompt, all written to one results
    // file. The edge limit is there to stop sentence 4.
    RunResult run = runTrelvo(dir, {{"-g", "toy", "-l", "toy", "--results", "r.jsonl", "--sentence-edges", "5000"},
                                    "file parse every_status.txt out.txt\nparse the cats sleep\nquit\n"});
    EXPECT_EQ(run.iStatus, 0) << run.err;
    EXPECT_NE(run.err.find("ERROR 320:\n    Sentence 4 of every_status.txt passed the limit of 5000 edges; it is "
                           "counted as not parsed\n"),
              std::string::npos)
        << run.err;
    // The notice goes to the output file as well as the console, there without the error number
    // and the input file's name.
    EXPECT_NE(dir.read("out.txt").find("    Sentence 4 passed the limit of 5000 edges; it is counted as not parsed\n"),
              std::string::npos);

    std::vector<nlohmann::json> records = readRecords(dir, "r.jsonl");
    ASSERT_EQ(records.size(), 6u);
    const char* apszStatus[] = {"parsed", "no-parse", "unknown-word", "limit", "parsed", "parsed"};
    for (std::size_t i = 0; i < records.size(); ++i) {
        EXPECT_EQ(records[i]["status"], apszStatus[i]) << i;
        // Numbers count from 1 within the file, and the sentence typed at the prompt starts again
        // at 1.
        EXPECT_EQ(records[i]["number"], i < 5 ? i + 1 : 1) << i;
    }
    EXPECT_EQ(records[0]["file"], "every_status.txt");
    EXPECT_EQ(records[0]["trees"][0], "(S (NP (Det the) (N dog)) (VP (V sleeps)))");
    EXPECT_EQ(records[0]["features"][0]["cat"], "S");
    EXPECT_EQ(records[2]["unknown"], nlohmann::json::array({"blorp"}));
    EXPECT_EQ(records[3]["limit"], "edges");
    // The count is taken once the limit has been passed, so it may lie above 5000 but not below.
    EXPECT_GE(records[3]["edges"].get<unsigned long>(), 5000u);
    EXPECT_TRUE(records[5]["file"].is_null()) << "a sentence at the prompt";
    EXPECT_EQ(records[5]["sentence"], "the cats sleep");
    expectValidRecords(dir, "r.jsonl");
}

TEST(CorpusResults, SecondsLimitStopsABlowUpAndTheRunGoesOn) {
    testing::ScratchDirectory dir;
    copyToy(dir);
    RunResult run = runTrelvo(dir, {{"-g", "toy", "-l", "toy", "--results", "r.jsonl", "--sentence-seconds", "0.2"},
                                    "file parse every_status.txt\nquit\n",
                                    {"TRELVO_MAX_CHART_EDGES=1000000000"}});
    EXPECT_NE(run.err.find("Sentence 4 of every_status.txt passed the limit of 0.2 seconds"), std::string::npos)
        << run.err;
    std::vector<nlohmann::json> records = readRecords(dir, "r.jsonl");
    ASSERT_EQ(records.size(), 5u);
    EXPECT_EQ(records[3]["limit"], "seconds");
    // 0.2 seconds is 200 milliseconds, the least time a sentence stopped by this limit can have
    // used.
    EXPECT_GE(records[3]["ms"].get<double>(), 200.0);
    // The run went on (whether a loaded machine let the last short sentence
    // finish within 0.2 s is not this test's business).
    EXPECT_EQ(records[4]["number"], 5);
}

// Ctrl-C in the middle of a sentence that would run for hours: the
// sentences before it are kept, it is recorded as interrupted, the run
// returns to the prompt.
TEST(CorpusResults, InterruptedSentenceIsRecorded) {
    // One round parses in the process itself and the other in two workers; both must leave the
    // same records.
    for (const char* pszJobs : {"1", "2"}) {
        testing::ScratchDirectory dir;
        copyToy(dir);
        dir.write("in.txt", "the dog sleeps\nz z z z z z z z z z z z z z z z z z z z z z z z z z z z z z z z z z z z z z z\n"
                            "the cats sleep\n");
        Invocation run{{"-g", "toy", "-l", "toy", "--results", "r.jsonl", "-j", pszJobs},
                "set verbose on\nfile parse in.txt out.txt\nquit\n",
                {"TRELVO_MAX_CHART_EDGES=1000000000", "TRELVO_MAX_CHART_NODES=1000000000"}};
        int iConsole = -1;
        pid_t pid = spawn(dir, run, &iConsole);
        std::string console;
        // A serial run echoes the sentence as it starts on it; the parent of
        // workers writes a sentence's echo once the sentence is done, and
        // the next cannot finish.
        const std::string wanted = std::string(pszJobs) == "1" ? "z z z z z z z z z z\n" : "the dog sleeps\n";
        // The signal must not be sent earlier: before this text appears the program may still be
        // loading, and the first sentence might not be recorded yet.
        ASSERT_TRUE(readConsoleUntil(iConsole, console, wanted)) << console;
        // Goes to the one process that was started, not to a process group as Ctrl-C at a terminal
        // would. In the round with workers the parent alone receives it and has to end the parse.
        kill(pid, SIGINT);
        ASSERT_TRUE(readConsoleUntil(iConsole, console, "RETURNING TO Trelvo COMMAND PROCESSING")) << console;
        // The commands left in the input are now read: quit ends the program, which is why status
        // 0 is expected below.
        readConsoleUntil(iConsole, console, std::string(1, '\0'));
        close(iConsole);
        EXPECT_EQ(waitForExit(pid), 0);
        std::vector<nlohmann::json> records = readRecords(dir, "r.jsonl");
        // The third sentence gets no record at all, even though a second worker could have
        // finished it while the long one was running.
        ASSERT_EQ(records.size(), 2u) << pszJobs;
        EXPECT_EQ(records[0]["status"], "parsed");
        EXPECT_EQ(records[1]["status"], "interrupted");
        EXPECT_EQ(records[1]["number"], 2);
        // The same holds for the output file: a result that was ready but came after the
        // interrupted sentence is not written.
        EXPECT_EQ(dir.read("out.txt").find("the cats sleep"), std::string::npos) << "nothing after the interrupt";
        expectValidRecords(dir, "r.jsonl");
    }
}

// ---- gold comparison ----------------------------------------------------------------

TEST(CorpusGold, ComparesTwoGrammarsAndEndsWithStatus3) {
    testing::ScratchDirectory dir;
    copyToy(dir);
    // The first run makes the reference from the unchanged grammar. It has to succeed, as
    // everything after compares against its file.
    RunResult gold = runTrelvo(dir, {{"-g", "toy", "-l", "toy", "--results", "gold.jsonl"},
                                     "file parse changes.txt\nquit\n"});
    ASSERT_EQ(gold.iStatus, 0) << gold.err;
    // The commands sit in a command file and standard input is empty, so this also checks that
    // status 3 comes through when the run ends inside a command file.
    dir.write("run.tak", "load grammar changed\nload lexicon changed\nfile parse changes.txt\n"
                         "file parse more.txt\nquit\n");
    dir.write("more.txt", "the cats sleep\n");
    RunResult run = runTrelvo(dir, {{"--gold", "gold.jsonl", "--results", "new.jsonl", "-t", "run.tak"}, ""});
    // The second FILE PARSE loses nothing, yet the status is still 3: one loss anywhere in the run
    // is enough.
    EXPECT_EQ(run.iStatus, 3) << "a sentence lost every parse";
    // Of the seven sentences in changes.txt, 1 and 5 lost their parses, 2 has more, 3 has fewer
    // and 4 gained one. Sentences 6 and 7 are unchanged and so are not mentioned.
    EXPECT_NE(run.err.find("Compared with gold.jsonl: 2 lost every parse, 1 gained a parse, 1 more parses, "
                           "1 fewer parses, 0 not in it\n"
                           "    lost every parse: 1 5\n    gained a parse: 4\n    more parses: 2\n"
                           "    fewer parses: 3\n    new unknown words: zebra\n"),
              std::string::npos)
        << run.err;
    EXPECT_NE(run.err.find("Compared with gold.jsonl: 0 lost every parse, 0 gained a parse, 0 more parses, "
                           "0 fewer parses, 1 not in it\n"),
              std::string::npos)
        << "the second FILE PARSE counts only its own sentences";
    std::vector<nlohmann::json> records = readRecords(dir, "new.jsonl");
    // Seven records from changes.txt and one from more.txt, whose sentence the gold file does not
    // hold and which is therefore "new".
    ASSERT_EQ(records.size(), 8u);
    const char* apszChange[] = {"lost", "more", "fewer", "gained", "lost", "same", "same", "new"};
    for (std::size_t i = 0; i < records.size(); ++i) EXPECT_EQ(records[i]["gold"]["change"], apszChange[i]) << i;
    EXPECT_EQ(records[4]["gold"]["new_unknown"], nlohmann::json::array({"zebra"}));
    EXPECT_FALSE(records[6]["gold"].contains("new_unknown")) << "blorp was unknown in the gold run too";
    // This is the count from the gold run, not the new one: sentence 2 had one parse then and has
    // more now.
    EXPECT_EQ(records[1]["gold"]["parses"], 1);
    expectValidRecords(dir, "new.jsonl");

    // Standard input that ends, or QUIT piped in: status 3 as well; the
    // same grammar again: 0.
    RunResult piped = runTrelvo(dir, {{"--gold", "gold.jsonl", "-g", "changed", "-l", "changed"},
                                      "file parse changes.txt\n"});
    EXPECT_EQ(piped.iStatus, 3);
    // The control case: with the grammar and lexicon that made the gold file each count must be 0,
    // and so must the status.
    RunResult same = runTrelvo(dir, {{"--gold", "gold.jsonl", "-g", "toy", "-l", "toy"}, "file parse changes.txt\nquit\n"});
    EXPECT_EQ(same.iStatus, 0);
    EXPECT_NE(same.err.find("Compared with gold.jsonl: 0 lost every parse, 0 gained a parse, 0 more parses, "
                            "0 fewer parses, 0 not in it\n"),
              std::string::npos);
}

TEST(CorpusGold, UnreadableGoldFileEndsTheRunAtOnce) {
    testing::ScratchDirectory dir;
    dir.write("bad.jsonl", "{\"sentence\":\"a\",\"parses\":1}\n{\"sentence\": 5}\n");
    // Valid JSON, but far too large for an integer count; the next file has a count that is not
    // whole. Both must be refused, not rounded or cut.
    dir.write("huge.jsonl", "{\"sentence\":\"a\",\"parses\":1e62}\n");
    dir.write("half.jsonl", "{\"sentence\":\"a\",\"parses\":1.5}\n");
    for (const char* pszGold : {"bad.jsonl", "missing.jsonl", "huge.jsonl", "half.jsonl"}) {
        RunResult run = runTrelvo(dir, {{"--gold", pszGold}, "quit\n"});
        EXPECT_EQ(run.iStatus, 1) << pszGold;
        EXPECT_NE(run.err.find("--gold: "), std::string::npos) << run.err;
        // Without a prompt in the console the program must have stopped before reading the quit it
        // was given.
        EXPECT_EQ(run.err.find("Trelvo>"), std::string::npos) << "no command is read";
    }
    RunResult run = runTrelvo(dir, {{"--gold", "bad.jsonl"}, "quit\n"});
    EXPECT_NE(run.err.find("bad.jsonl line 2: not a sentence record"), std::string::npos) << run.err;
}

// ---- worker processes -----------------------------------------------------------------

// The same commands with and without workers: console, standard output,
// the log, every output file and the results agree byte for byte apart
// from times.
void expectSameAsSerial(const std::vector<std::pair<std::string, std::string>>& aFiles, const std::string& commands,
                        const std::vector<std::string>& outputs, const std::vector<std::string>& extraArgs) {
    // Filled by the first round, which is why "1" has to come first in the list below.
    std::map<std::string, std::string> serial;
    for (const char* pszJobs : {"1", "2", "5"}) {
        // A new directory for each round, so no file left by one run can be mistaken for the
        // output of the next.
        testing::ScratchDirectory dir;
        for (const auto& [from, name] : aFiles) copyData(dir, from, name);
        std::vector<std::string> args = {"--results", "r.jsonl", "--jobs", pszJobs};
        args.insert(args.end(), extraArgs.begin(), extraArgs.end());
        RunResult run = runTrelvo(dir, {args, commands});
        // The fixed keys share this map with the output file names, so an output must not be
        // called console, stdout, results or status.
        std::map<std::string, std::string> got = {{"console", withoutTimes(run.err)},
                                                  {"stdout", run.out},
                                                  {"results", withoutTimes(dir.read("r.jsonl"))},
                                                  {"status", std::to_string(run.iStatus)}};
        for (const std::string& name : outputs) got[name] = dir.read(name);
        // Empty only in the first round, since the four fixed entries are there afterwards. That
        // round becomes the reference and is not compared.
        if (serial.empty()) {
            serial = got;
            continue;
        }
        for (const auto& [name, text] : serial) EXPECT_EQ(got[name], text) << name << " with --jobs " << pszJobs;
    }
}

TEST(CorpusJobs, FileParseWritesWhatASerialRunWrites) {
    std::vector<std::pair<std::string, std::string>> aFiles;
    for (const char* pszName : {"toy.grm", "toy.lex", "every_status.txt", "changes.txt"}) aFiles.emplace_back(kData + pszName, pszName);
    // Settings change between the three FILE PARSE commands, so workers must follow the settings
    // in force at each one. Sentence 4 is cut off by a number of edges, which is the same in each
    // run; a limit in seconds would depend on the load of the machine.
    expectSameAsSerial(aFiles,
                       "load grammar toy\nload lexicon toy\nlog run.log\nset timing on\n"
                       "file parse changes.txt out.txt\nset failures on\nset verbose on\nfile parse every_status.txt\n"
                       "set verbose off\nset tree flat\nfile parse every_status.txt out2.txt\nquit\n",
                       {"run.log", "out.txt", "out2.txt"}, {"--sentence-edges", "5000"});
}

TEST(CorpusJobs, FileDisambiguateWritesWhatASerialRunWrites) {
    // An analysis file with reading warnings between its sentences, and one
    // whose sentences lack words; their numbers run on from one command to
    // the next.
    std::vector<std::pair<std::string, std::string>> aFiles = {
        {kAnalysisCases + "disambiguate_bad_input/a.ana", "a.ana"},
        {kAnalysisCases + "disambiguate_bad_input/a.grm", "a.grm"},
        {kAnalysisCases + "missing_word/m.ana", "m.ana"}};
    // a.ana is read twice, first with verbose off and then on, with m.ana in between, so numbering
    // and output are compared across a change of both setting and file.
    expectSameAsSerial(aFiles,
                       "load grammar a\nlog run.log\nfile disambiguate a.ana out.ana\nset verbose on\n"
                       "file disambiguate m.ana\nfile disambiguate a.ana out2.ana\nquit\n",
                       {"run.log", "out.ana", "out2.ana"}, {});
}

TEST(CorpusJobs, AWorkerThatDiesLosesOnlyItsSentence) {
#ifdef TRELVO_TEST_UNDER_ASAN
    // Without this the limit would stop an instrumented binary itself, before the sentence under
    // test could.
    GTEST_SKIP() << "the sanitizer's shadow memory does not fit under an address-space limit";
#else
    testing::ScratchDirectory dir;
    copyToy(dir);
    // The blow-up runs the worker out of memory (the chart's bounds are
    // lifted); the parent, which parses nothing, goes on.
    dir.write("in.txt", "the dog sleeps\nz z z z z z z z z z z z z z z z z z z z z z z z z z z z z z z z z z z z z z z\n"
                        "the cats sleep\nthe dogs sleep\n");
    // 400u << 20 is 419430400 bytes, or 400 MiB, for each process. Two workers are needed so that
    // there is a separate process to lose.
    RunResult run = runTrelvo(dir, {{"-g", "toy", "-l", "toy", "--results", "r.jsonl", "-j", "2"},
                                    "file parse in.txt out.txt\nquit\n",
                                    {"TRELVO_MAX_CHART_EDGES=1000000000", "TRELVO_MAX_CHART_NODES=1000000000"},
                                    400u << 20});
    EXPECT_EQ(run.iStatus, 0);
    // Running out of memory shows up as an ordinary exit with status 1, not as a death by signal.
    EXPECT_NE(run.err.find("ERROR 321:\n    Sentence 2 of in.txt: the worker process parsing it ended (exit status 1); "
                           "it is counted as not parsed\n"),
              std::string::npos)
        << run.err;
    // The progress marks end with a star for the lost sentence and a dot for each of the two after
    // it; all four sentences are counted as read.
    EXPECT_NE(run.err.find("*..\nFile parsing statistics: 4 sentences read"), std::string::npos) << run.err;
    std::vector<nlohmann::json> records = readRecords(dir, "r.jsonl");
    // The lost sentence still gets a record in its place, so the records keep the order of the
    // input.
    ASSERT_EQ(records.size(), 4u);
    EXPECT_EQ(records[1]["status"], "worker-died");
    // The last sentence shows that work continued after the loss, and its text must also have
    // reached the output file.
    EXPECT_EQ(records[3]["status"], "parsed");
    EXPECT_NE(dir.read("out.txt").find("the dogs sleep"), std::string::npos);
    expectValidRecords(dir, "r.jsonl");
#endif
}

// ---- the command line ---------------------------------------------------------------------

TEST(CorpusCommandLine, BatchRunsOneFileCommandAndEnds) {
    testing::ScratchDirectory dir;
    copyToy(dir);
    // Standard input holds a quit that must stay unread: the program ends by itself after the one
    // command.
    RunResult run = runTrelvo(dir, {{"-g", "toy", "-l", "toy", "--parse", "every_status.txt", "out.txt"}, "quit\n"});
    EXPECT_EQ(run.iStatus, 0);
    // The option is turned into the same command a user would type, and the console shows it as
    // such.
    EXPECT_NE(run.err.find("Trelvo>file parse every_status.txt out.txt\n"), std::string::npos) << run.err;
    // Sentences 1 and 5 parse, 2 of 5 or 40.0 %. Sentences without a parse do not make a batch run
    // fail: the status is still 0.
    EXPECT_NE(run.err.find("2 of 5 (40.0 %) parsed at least once"), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find("Trelvo>quit"), std::string::npos) << "standard input is not read";
    EXPECT_NE(dir.read("out.txt").find("the dog sleeps\n"), std::string::npos);

    struct Case {
        std::vector<std::string> args;
        int iStatus;
        const char* pszConsole;
    };
    // The first two rows fail while the command runs: an input file that is not there, and a parse
    // without a grammar. The rows down to --results with a bad path fail on the options
    // themselves. --disambiguate needs two file names, whereas --parse accepts one. --help is the
    // only row that ends with 0.
    const Case aCases[] = {
        {{"-g", "toy", "-l", "toy", "--parse", "missing.txt"}, 1, "ERROR 109"},
        {{"-l", "toy", "--parse", "every_status.txt"}, 1, "ERROR 198"},
        {{"-g", "toy", "--disambiguate", "a.ana"}, 1, "--disambiguate: needs an input and an output file"},
        {{"--jobs", "x"}, 1, "--jobs: the number of processes is a whole number from 0 to 256"},
        {{"--sentence-seconds", "-1"}, 1, "--sentence-seconds: the limit is a number of seconds above 0"},
        {{"--sentence-edges", "0"}, 1, "--sentence-edges: the limit is a whole number of edges above 0"},
        {{"--results"}, 1, "--results: needs a file name"},
        {{"--bogus"}, 1, "--bogus: unknown option"},
        {{"--results", "no/such/dir/r.jsonl"}, 1, "--results: cannot open no/such/dir/r.jsonl"},
        {{"--help"}, 0, "Corpus options"},
    };
    for (const Case& c : aCases) {
        // The rows share one directory, which still holds the toy files, so a failure comes from
        // the options given and not from missing test data.
        RunResult bad = runTrelvo(dir, {c.args, "quit\n"});
        EXPECT_EQ(bad.iStatus, c.iStatus) << c.args.back();
        EXPECT_NE(bad.err.find(c.pszConsole), std::string::npos) << bad.err;
    }
    // A wrong corpus option shows the whole usage text; a wrong letter
    // option only the classic part, as before.
    EXPECT_NE(runTrelvo(dir, {{"--bogus"}, ""}).err.find("--sentence-edges N"), std::string::npos);
    EXPECT_EQ(runTrelvo(dir, {{"-q"}, ""}).err.find("Corpus options"), std::string::npos);
}

}  // namespace
}  // namespace trelvo
