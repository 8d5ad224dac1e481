// The sentence loop of the FILE commands, in this process or over forked
// worker processes.  A worker reads its own copy of the input from the start
// and parses only the sentences it is sent (in increasing order), with the
// console, standard output, the log and the output file sent into capture
// files; each reply carries what one sentence wrote, and the parent writes
// the replies in input order.  So a run over N workers writes the very bytes
// of a run in one process, apart from times.

#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "lexicon/lexicon_messages.h"
#include "lexicon/sentence.h"
#include "parser/chart.h"
#include "parser/results.h"
#include "shell/command_loop.h"
#include "shell/corpus.h"
#include "shell/session.h"
#include "support/interrupt.h"
#include "support/message.h"
#include "support/platform.h"
#include "support/settings.h"

namespace trelvo {

namespace {

// ---- one sentence ------------------------------------------------------------

// The limits of the options for the time of one sentence, also when an
// interrupt unwinds it.
class SentenceLimitScope {
public:
    explicit SentenceLimitScope(const CorpusOptions& options) {
        sentenceLimits_g.ulMaxEdges = options.ulSentenceEdges;
        if (options.dSentenceSeconds > 0)
            sentenceLimits_g.llDeadline =
                monotonicMicroseconds() + static_cast<long long>(options.dSentenceSeconds * 1e6);
    }
    ~SentenceLimitScope() { sentenceLimits_g = SentenceLimits{}; }
    SentenceLimitScope(const SentenceLimitScope&) = delete;
    SentenceLimitScope& operator=(const SentenceLimitScope&) = delete;
};

std::string limitText(const CorpusOptions& options, int eLimit) {
    if (eLimit == TREL_LIMIT_SECONDS) return options.pszSentenceSeconds + " seconds";
    return std::to_string(options.ulSentenceEdges) + " edges";
}

// Runs one parse that fills the record and times it; an interrupt leaves
// the record marked interrupted and propagates.
template <class Parse>
int timeSentence(SentenceResult& result, Parse&& parse) {
    const long long llStart = monotonicMicroseconds();
    auto stop = [&] { result.dMilliseconds = static_cast<double>(monotonicMicroseconds() - llStart) / 1000.0; };
    try {
        int iParses = parse();
        stop();
        return iParses;
    } catch (const CommandInterrupt&) {
        result.eStatus = SENTENCE_INTERRUPTED;
        result.iParses = 0;
        result.aTrees.clear();
        result.aFeatures.clear();
        stop();
        throw;
    }
}

// Parses sentence uiIndex of the command (read already) and reports a limit
// it passed: message 320, and the same text in an output file of text.
int parseOneSentence(Session& session, SentenceJob& job, unsigned uiIndex, const char* pszFile, FILE* pOutput,
                     SentenceResult& result, bool bRecordParses = true) {
    result = SentenceResult{};
    result.bRecordParses = bRecordParses;
    result.pszFile = pszFile;
    result.uiNumber = uiIndex + 1;
    int iParses = timeSentence(result, [&] {
        SentenceLimitScope limits(session.corpus);
        return job.parseSentence(uiIndex, pOutput, result);
    });
    if (result.eStatus == SENTENCE_LIMIT) {
        iParses = 0;
        std::string limit = limitText(session.corpus, result.eLimit);
        showMessage(kSentenceLimit320, session.bQuiet, session.bShowWarnings, session.pLogFile, nullptr, 0,
                    result.uiNumber, pszFile, limit.c_str());
        if (pOutput != nullptr && pOutput != stderr && job.outputTakesNotes())
            std::fprintf(pOutput, "    Sentence %u passed the limit of %s; it is counted as not parsed\n",
                         result.uiNumber, limit.c_str());
    }
    return iParses;
}

void writeRecordLine(Session& session, const std::string& body, const std::string& gold) {
    FILE* pResults = session.corpus.pResultsFile;
    if (pResults == nullptr) return;
    std::fputs(body.c_str(), pResults);
    std::fputs(gold.c_str(), pResults);
    std::fputs("}\n", pResults);
    std::fflush(pResults);
}

// What the parent does with a sentence once everything before it is
// written: its record (with the gold comparison) and its progress mark.
void finishSentence(Session& session, const SentenceResult& result, const std::string& body, int iParses,
                    FileParseStatistics& stats) {
    std::string gold = result.bSentenceKnown ? compareWithGold(session, result) : std::string();
    writeRecordLine(session, body, gold);
    countSentence(stats, iParses, session.bVerbose, stderr);
    checkLogFile(session);
}

void runSerially(Session& session, SentenceJob& job, const char* pszFile, FILE* pOutput,
                 FileParseStatistics& stats) {
    unsigned uiIndex = 0;
    SentenceResult result;
    // Without a results file no record is written: its parts are not made.
    const bool bRecords = session.corpus.pResultsFile != nullptr;
    while (job.readSentence()) {
        int iParses = 0;
        try {
            iParses = parseOneSentence(session, job, uiIndex, pszFile, pOutput, result, bRecords);
        } catch (const CommandInterrupt&) {
            writeRecordLine(session, bRecords ? formatResultRecordBody(result) : std::string(), std::string());
            throw;
        }
        finishSentence(session, result, bRecords ? formatResultRecordBody(result) : std::string(), iParses, stats);
        ++uiIndex;
    }
    job.finish(uiIndex);
}

// ---- worker processes -----------------------------------------------------------

enum : std::uint32_t { REPLY_END_OF_INPUT = 1 };

// Sentences sent to a worker ahead of its replies: enough that it never
// waits for the parent, few enough that the last ones spread evenly.
constexpr std::size_t uiWaitingPerWorker_m = 4;

// The parts of a reply, in the order they follow its header.
enum ReplyPart : int {
    PART_CONSOLE, PART_STDOUT, PART_OUTPUT, PART_LOG, PART_RECORD, PART_SENTENCE, PART_UNKNOWN, PART_COUNT
};

struct ReplyHeader {
    std::uint32_t uiIndex = 0;
    std::int32_t iParses = 0;
    std::int32_t eStatus = 0;
    std::uint32_t uiFlags = 0;
    std::uint32_t auiLength[PART_COUNT] = {};
};

struct Reply {
    ReplyHeader header;
    std::string asPart[PART_COUNT];
};

struct WorkerContext {
    Session* pSession;
    SentenceJob* pJob;
    const std::string* pInputText;
    const char* pszFile;
    FILE* pOutput;  // as the command has it: stderr, a file, or null
};

bool sendReply(int iFd, Reply& reply) {
    for (int i = 0; i < PART_COUNT; ++i) reply.header.auiLength[i] = static_cast<std::uint32_t>(reply.asPart[i].size());
    if (!writeAllBytes(iFd, &reply.header, sizeof reply.header)) return false;
    for (const std::string& part : reply.asPart)
        if (!part.empty() && !writeAllBytes(iFd, part.data(), part.size())) return false;
    return true;
}

bool receiveReply(int iFd, Reply& reply) {
    if (!readAllBytes(iFd, &reply.header, sizeof reply.header)) return false;
    for (int i = 0; i < PART_COUNT; ++i) {
        reply.asPart[i].assign(reply.header.auiLength[i], '\0');
        if (reply.header.auiLength[i] != 0 && !readAllBytes(iFd, reply.asPart[i].data(), reply.asPart[i].size()))
            return false;
    }
    return true;
}

int serveSentences(int iFromParent, int iToParent, void* pContextIn) {
    WorkerContext& context = *static_cast<WorkerContext*>(pContextIn);
    Session& session = *context.pSession;
    FILE* pConsole = openCaptureFile();
    FILE* pStdout = openCaptureFile();
    FILE* pOutputCapture = nullptr;
    FILE* pLogCapture = nullptr;
    FILE* pInput = openTextAsFile(*context.pInputText);
    if (pConsole == nullptr || pStdout == nullptr || pInput == nullptr) return 70;
    captureStandardStream(2, pConsole);
    captureStandardStream(1, pStdout);
    FILE* pOutput = context.pOutput;
    if (pOutput != nullptr && pOutput != stderr) {
        pOutputCapture = openCaptureFile();
        if (pOutputCapture == nullptr) return 70;
        pOutput = pOutputCapture;
    }
    if (session.pLogFile != nullptr) {
        pLogCapture = openCaptureFile();
        if (pLogCapture == nullptr) return 70;
        session.pLogFile = pLogCapture;
        session.trelSettings.pLogFile = pLogCapture;
    }
    auto take = [](FILE* pCapture) { return pCapture != nullptr ? takeCapturedText(pCapture) : std::string(); };
    auto discard = [&] {
        take(pConsole);
        take(pStdout);
        take(pOutputCapture);
        take(pLogCapture);
    };
    context.pJob->restart(pInput);

    std::uint32_t uiRead = 0;  // sentences read so far
    bool bEnded = false;
    std::uint32_t uiIndex = 0;
    SentenceResult result;
    while (readAllBytes(iFromParent, &uiIndex, sizeof uiIndex)) {
        // What reading the skipped sentences wrote belongs to the workers
        // that parse them.
        if (!bEnded && uiRead < uiIndex) {
            while (!bEnded && uiRead < uiIndex) {
                bEnded = !context.pJob->readSentence();
                if (!bEnded) ++uiRead;
            }
            discard();
        }
        Reply reply;
        reply.header.uiIndex = uiIndex;
        if (!bEnded) bEnded = !context.pJob->readSentence();
        if (bEnded) {
            // What the reader wrote at the end belongs after the last sentence.
            reply.header.uiFlags = REPLY_END_OF_INPUT;
        } else {
            ++uiRead;
            // The parent writes the record only to a results file; the gold
            // comparison needs just the count, status and unknown words.
            const bool bRecords = session.corpus.pResultsFile != nullptr;
            int iParses = parseOneSentence(session, *context.pJob, uiIndex, context.pszFile, pOutput, result,
                                           bRecords);
            reply.header.iParses = iParses;
            reply.header.eStatus = result.eStatus;
            if (bRecords) reply.asPart[PART_RECORD] = formatResultRecordBody(result);
            reply.asPart[PART_SENTENCE] = result.pszSentence;
            for (const std::string& word : result.aUnknownWords) reply.asPart[PART_UNKNOWN] += word + '\n';
        }
        reply.asPart[PART_CONSOLE] = take(pConsole);
        reply.asPart[PART_STDOUT] = take(pStdout);
        reply.asPart[PART_OUTPUT] = take(pOutputCapture);
        reply.asPart[PART_LOG] = take(pLogCapture);
        if (!sendReply(iToParent, reply)) return 71;
    }
    return 0;
}

// The worker's whole life: nothing may unwind out of it into the copy of
// the parent's stack it was forked on.
int runWorker(int iFromParent, int iToParent, void* pContext) {
    try {
        return serveSentences(iFromParent, iToParent, pContext);
    } catch (...) {
        return 72;
    }
}

// The parent's side: sends sentence numbers to the workers (at most two
// waiting at each, in increasing order per worker), and writes the replies
// in input order.
class ParallelRun {
public:
    ParallelRun(Session& session, SentenceJob& job, const std::string& inputText, const char* pszFile,
                FILE* pOutput, FileParseStatistics& stats)
        : session_(session), stats_(stats), pszFile_(pszFile), pOutput_(pOutput) {
        context_ = WorkerContext{&session, &job, &inputText, pszFile, pOutput};
    }
    ~ParallelRun() {
        for (Worker& worker : workers_) stopWorkerProcess(worker.process);
    }
    ParallelRun(const ParallelRun&) = delete;
    ParallelRun& operator=(const ParallelRun&) = delete;

    // False when not one worker could be started (nothing has been done).
    bool start(int iJobs) {
        for (int i = 0; i < iJobs; ++i) {
            Worker worker;
            if (!startWorkerProcess(worker.process, runWorker, &context_)) break;
            workers_.push_back(std::move(worker));
        }
        return !workers_.empty();
    }

    // Returns the number of sentences.
    unsigned run() {
        for (;;) {
            assignWork();
            if (uiWritten_ == uiTotal_ && endReply_ != nullptr) break;
            if (!anyWaiting()) {
                // Only sentences that every worker has passed are left.
                Worker fresh;
                if (startWorkerProcess(fresh.process, runWorker, &context_)) {
                    workers_.push_back(std::move(fresh));
                    continue;
                }
                workers_.clear();
            }
            if (workers_.empty()) {
                std::fputs("\nNo worker process is left to parse the rest of the file.\n", stderr);
                break;
            }
            std::vector<int> aiFds;
            for (const Worker& worker : workers_) aiFds.push_back(worker.process.iFromWorker);
            int iReady = waitForReadable(aiFds.data(), aiFds.size(), 200);
            if (isInterruptPending()) interrupt();
            if (iReady < 0) continue;
            Worker& worker = workers_[static_cast<std::size_t>(iReady)];
            auto pReply = std::make_unique<Reply>();
            if (!receiveReply(worker.process.iFromWorker, *pReply)) {
                workerEnded(static_cast<std::size_t>(iReady));
                continue;
            }
            if (!worker.waiting.empty()) worker.waiting.erase(worker.waiting.begin());
            std::uint32_t uiIndex = pReply->header.uiIndex;
            if ((pReply->header.uiFlags & REPLY_END_OF_INPUT) != 0) {
                if (uiIndex <= uiTotal_) {
                    uiTotal_ = uiIndex;
                    endReply_ = std::move(pReply);
                }
            } else {
                replies_[uiIndex] = std::move(pReply);
            }
            writeReady();
        }
        if (endReply_ != nullptr) writeParts(*endReply_);
        // Whatever is still sent to them lies past the end of the input.
        for (Worker& worker : workers_) stopWorkerProcess(worker.process);
        workers_.clear();
        return uiWritten_;
    }

private:
    struct Worker {
        WorkerProcess process;
        std::set<std::uint32_t> waiting;  // sent, not answered
        long long llLastSent = -1;
    };

    void assignWork() {
        for (Worker& worker : workers_) {
            while (worker.waiting.size() < uiWaitingPerWorker_m) {
                // A worker reads forward only: a sentence sent again goes to
                // a worker that has not passed it.
                auto redo = worker.llLastSent < 0 ? redo_.begin()
                                                  : redo_.upper_bound(static_cast<std::uint32_t>(worker.llLastSent));
                std::uint32_t uiIndex;
                if (redo != redo_.end()) {
                    uiIndex = *redo;
                    redo_.erase(redo);
                } else if (uiNext_ <= uiTotal_) {
                    uiIndex = uiNext_++;
                } else {
                    break;
                }
                if (!writeAllBytes(worker.process.iToWorker, &uiIndex, sizeof uiIndex)) {
                    redo_.insert(uiIndex);
                    break;
                }
                worker.waiting.insert(uiIndex);
                worker.llLastSent = uiIndex;
            }
        }
    }

    bool anyWaiting() const {
        for (const Worker& worker : workers_)
            if (!worker.waiting.empty()) return true;
        return false;
    }

    // A worker whose replies ended: the sentence it was parsing is reported
    // and counted as not parsed, the others it was sent go to a new worker.
    void workerEnded(std::size_t uiWorker) {
        Worker worker = std::move(workers_[uiWorker]);
        workers_.erase(workers_.begin() + static_cast<std::ptrdiff_t>(uiWorker));
        std::string how = finishWorkerProcess(worker.process);
        if (!worker.waiting.empty()) {
            std::uint32_t uiLost = *worker.waiting.begin();
            worker.waiting.erase(worker.waiting.begin());
            for (std::uint32_t uiIndex : worker.waiting) redo_.insert(uiIndex);
            if (uiLost < uiTotal_) {
                auto pReply = std::make_unique<Reply>();
                pReply->header.uiIndex = uiLost;
                pReply->header.eStatus = SENTENCE_WORKER_DIED;
                pReply->asPart[PART_SENTENCE] = how.empty() ? "exit status 0" : how;
                replies_[uiLost] = std::move(pReply);
            }
        }
        Worker fresh;
        if (startWorkerProcess(fresh.process, runWorker, &context_)) workers_.push_back(std::move(fresh));
        writeReady();
    }

    void writeParts(const Reply& reply) {
        const std::string* asPart = reply.asPart;
        if (!asPart[PART_STDOUT].empty()) std::fwrite(asPart[PART_STDOUT].data(), 1, asPart[PART_STDOUT].size(), stdout);
        std::fflush(stdout);
        if (!asPart[PART_CONSOLE].empty())
            std::fwrite(asPart[PART_CONSOLE].data(), 1, asPart[PART_CONSOLE].size(), stderr);
        if (!asPart[PART_OUTPUT].empty() && pOutput_ != nullptr && pOutput_ != stderr)
            std::fwrite(asPart[PART_OUTPUT].data(), 1, asPart[PART_OUTPUT].size(), pOutput_);
        if (!asPart[PART_LOG].empty() && session_.pLogFile != nullptr)
            std::fwrite(asPart[PART_LOG].data(), 1, asPart[PART_LOG].size(), session_.pLogFile);
    }

    void writeReady() {
        for (auto found = replies_.find(uiWritten_); found != replies_.end() && uiWritten_ < uiTotal_;
             found = replies_.find(uiWritten_)) {
            Reply& reply = *found->second;
            SentenceResult result;
            result.pszFile = pszFile_;
            result.uiNumber = uiWritten_ + 1;
            result.eStatus = static_cast<SentenceStatus>(reply.header.eStatus);
            result.iParses = reply.header.iParses;
            std::string body;
            if (result.eStatus == SENTENCE_WORKER_DIED) {
                showMessage(kWorkerEnded321, session_.bQuiet, session_.bShowWarnings, session_.pLogFile, nullptr, 0,
                            result.uiNumber, pszFile_, reply.asPart[PART_SENTENCE].c_str());
                result.bSentenceKnown = false;
                body = formatResultRecordBody(result);
            } else {
                writeParts(reply);
                result.pszSentence = reply.asPart[PART_SENTENCE];
                const std::string& unknown = reply.asPart[PART_UNKNOWN];
                for (std::size_t uiStart = 0; uiStart < unknown.size();) {
                    std::size_t uiEnd = unknown.find('\n', uiStart);
                    result.aUnknownWords.push_back(unknown.substr(uiStart, uiEnd - uiStart));
                    uiStart = uiEnd + 1;
                }
                body = std::move(reply.asPart[PART_RECORD]);
            }
            finishSentence(session_, result, body, result.iParses, stats_);
            replies_.erase(found);
            ++uiWritten_;
        }
    }

    // Ctrl-C: every worker stops; what is written stays, the first sentence
    // not written is recorded as interrupted.
    [[noreturn]] void interrupt() {
        for (Worker& worker : workers_) stopWorkerProcess(worker.process);
        workers_.clear();
        if (uiWritten_ < uiTotal_) {
            SentenceResult result;
            result.pszFile = pszFile_;
            result.uiNumber = uiWritten_ + 1;
            result.bSentenceKnown = false;
            result.eStatus = SENTENCE_INTERRUPTED;
            writeRecordLine(session_, formatResultRecordBody(result), std::string());
        }
        pollInterrupt();
        throw CommandInterrupt{};  // the flag was taken meanwhile: stop all the same
    }

    Session& session_;
    FileParseStatistics& stats_;
    const char* pszFile_;
    FILE* pOutput_;
    WorkerContext context_{};
    std::vector<Worker> workers_;
    std::set<std::uint32_t> redo_;  // sentences to send again (their worker ended)
    std::uint32_t uiNext_ = 0;      // next sentence never sent
    std::uint32_t uiTotal_ = UINT32_MAX;  // sentences in the input, once known
    std::uint32_t uiWritten_ = 0;         // sentences written in order
    std::map<std::uint32_t, std::unique_ptr<Reply>> replies_;
    std::unique_ptr<Reply> endReply_;
};

bool readWholeFile(FILE* pInput, std::string& text) {
    char acBuffer[65536];
    std::size_t n;
    while ((n = std::fread(acBuffer, 1, sizeof acBuffer, pInput)) > 0) text.append(acBuffer, n);
    return !std::ferror(pInput);
}

}  // namespace

void runSentenceFile(Session& session, SentenceJob& job, FILE* pInput, const char* pszFile, FILE* pOutput,
                     FileParseStatistics& stats) {
    if (session.corpus.iJobs > 1) {
        std::string inputText;
        bool bRead = readWholeFile(pInput, inputText);
        if (bRead) {
            ParallelRun run(session, job, inputText, pszFile, pOutput, stats);
            if (run.start(session.corpus.iJobs)) {
                job.finish(run.run());
                ++session.corpus.uiFileCommandsDone;
                return;
            }
        }
        // No process could be made (or the input not be read whole): parse
        // here, from the start.
        std::unique_ptr<FILE, int (*)(FILE*)> copy(bRead ? openTextAsFile(inputText) : nullptr, std::fclose);
        if (copy != nullptr) {
            job.restart(copy.get());
            runSerially(session, job, pszFile, pOutput, stats);
            ++session.corpus.uiFileCommandsDone;
            return;
        }
        std::rewind(pInput);
        job.restart(pInput);
    }
    runSerially(session, job, pszFile, pOutput, stats);
    ++session.corpus.uiFileCommandsDone;
}

void parsePromptSentence(Session& session, const char* pszText) {
    if (session.corpus.pResultsFile == nullptr) {
        parseSentenceLine(pszText, stderr, lookupWordByMorphology, session.trelSettings);
        return;
    }
    SentenceResult result;
    result.uiNumber = ++session.corpus.uiPromptSentences;
    result.pszSentence = pszText;
    try {
        timeSentence(result, [&] {
            return parseSentenceLine(pszText, stderr, lookupWordByMorphology, session.trelSettings, &result);
        });
    } catch (const CommandInterrupt&) {
        writeRecordLine(session, formatResultRecordBody(result), std::string());
        throw;
    }
    writeRecordLine(session, formatResultRecordBody(result), std::string());
}

}  // namespace trelvo
