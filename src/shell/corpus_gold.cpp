// The gold run: the records of an earlier results file, the comparison of
// each sentence with them, the summary after a FILE command, and the files
// and exit status of a corpus run.

#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "parser/results.h"
#include "shell/corpus.h"
#include "shell/session.h"
#include "support/json.h"
#include "support/platform.h"

namespace trelvo {

// One sentence of the gold run.
struct GoldRecord {
    int iParses = 0;
    std::string pszStatus;
    std::vector<std::string> aUnknownWords;
};

// The changes one FILE command found (sentence numbers of this run).
struct GoldChanges {
    // A compared sentence goes into at most one of these lists, and into none when its parse count
    // is unchanged.
    std::vector<unsigned> auiLost, auiGained, auiMore, auiFewer;
    unsigned uiNotInGold = 0;
    std::vector<std::string> aNewUnknownWords;  // distinct, in order met
    // Holds the same words as aNewUnknownWords. The set decides whether a word is new, the vector
    // keeps the order, so both must grow together.
    std::set<std::string> newUnknownSeen;
    bool bAny = false;                          // any sentence compared
};

// bySentence is filled by loadGoldRun and only looked up afterwards, while occurrences and changes
// move on with each compared sentence. Both maps use the exact sentence text as key.
struct GoldRun {
    // Records by sentence text, in file order: the n-th occurrence of a
    // sentence in this run is compared with the n-th in the gold file.
    std::unordered_map<std::string, std::vector<GoldRecord>> bySentence;
    std::unordered_map<std::string, std::size_t> occurrences;  // met so far in this run
    GoldChanges changes;
};

namespace {

// Returns false when the value is no sentence record. The "sentence" and "parses" members are
// required; "status" and "unknown" are optional and leave their fields empty when absent or of
// another kind.
bool readRecord(const JsonValue& value, std::string& sentence, GoldRecord& record) {
    if (value.eKind != JsonValue::JSON_OBJECT) return false;
    const JsonValue* pSentence = value.member("sentence");
    const JsonValue* pParses = value.member("parses");
    const JsonValue* pStatus = value.member("status");
    if (pSentence == nullptr || pParses == nullptr || pParses->eKind != JsonValue::JSON_NUMBER) return false;
    // A parse count is a whole number an int holds (a larger one is no record
    // this program wrote, and would not convert).
    const double dParses = pParses->dNumber;
    // The range test is written as a negation so that a NaN fails it too. It must come before the
    // cast to int below, which is undefined for a value out of range.
    if (!(dParses >= 0 && dParses <= INT_MAX) || dParses != std::floor(dParses)) return false;
    if (pSentence->eKind == JsonValue::JSON_NULL) {
        // The empty text tells loadGoldRun to drop the record without treating the line as an
        // error.
        sentence.clear();
        return true;  // a sentence never read back: nothing to compare with
    }
    if (pSentence->eKind != JsonValue::JSON_STRING) return false;
    sentence = pSentence->sText;
    record.iParses = static_cast<int>(dParses);
    if (pStatus != nullptr && pStatus->eKind == JsonValue::JSON_STRING) record.pszStatus = pStatus->sText;
    if (const JsonValue* pUnknown = value.member("unknown"); pUnknown != nullptr && pUnknown->eKind == JsonValue::JSON_ARRAY)
        for (const JsonValue& word : pUnknown->aItems)
            if (word.eKind == JsonValue::JSON_STRING) record.aUnknownWords.push_back(word.sText);
    return true;
}

void appendNumbers(std::string& line, const std::vector<unsigned>& auiNumbers) {
    constexpr std::size_t uiShown = 20;
    for (std::size_t i = 0; i < auiNumbers.size() && i < uiShown; ++i) line += " " + std::to_string(auiNumbers[i]);
    // With exactly 20 numbers no dots follow; with 21 the first 20 are shown and then the dots.
    if (auiNumbers.size() > uiShown) line += " ...";
}

}  // namespace

// On success the caller owns *ppGold and releases it with freeGoldRun. On failure *ppGold is null
// and error holds the text to show.
bool loadGoldRun(const char* pszFileName, GoldRun** ppGold, std::string& error) {
    *ppGold = nullptr;
    FILE* pFile = openInputFile(pszFileName);
    if (pFile == nullptr) {
        error = std::string("cannot open ") + pszFileName + ": " + std::strerror(errno);
        return false;
    }
    auto* pGold = new GoldRun;
    std::string line;
    unsigned uiLine = 0;
    bool bOk = true;
    for (int c = 0; bOk;) {
        line.clear();
        while ((c = std::fgetc(pFile)) != EOF && c != '\n') line.push_back(static_cast<char>(c));
        // A last line without a newline also ends in EOF but is not empty, so it is still parsed;
        // the next round then reads EOF with nothing before it and stops.
        if (c == EOF && line.empty()) break;
        // Blank lines are counted before they are skipped, so the number in an error message is
        // the line's real place in the file.
        ++uiLine;
        if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
        JsonValue value;
        std::string why;
        std::string sentence;
        GoldRecord record;
        if (!parseJson(line, value, &why)) {
            error = std::string(pszFileName) + " line " + std::to_string(uiLine) + ": " + why;
            bOk = false;
        } else if (!readRecord(value, sentence, record)) {
            error = std::string(pszFileName) + " line " + std::to_string(uiLine) + ": not a sentence record";
            bOk = false;
        } else if (!sentence.empty()) {
            // Appending in file order is what lets compareWithGold use the occurrence number as an
            // index.
            pGold->bySentence[sentence].push_back(std::move(record));
        }
    }
    std::fclose(pFile);
    // One bad line rejects the whole file; the records read before it are discarded.
    if (!bOk) {
        delete pGold;
        return false;
    }
    *ppGold = pGold;
    return true;
}

void freeGoldRun(GoldRun* pGold) { delete pGold; }

// Returns a JSON fragment that starts with a comma, to be put between the record body and the
// closing brace writeRecordLine adds, or an empty string without a gold run. Calls must come in
// input order, since each one uses up an occurrence of its sentence.
std::string compareWithGold(Session& session, const SentenceResult& result) {
    GoldRun* pGold = session.corpus.pGold;
    if (pGold == nullptr) return std::string();
    GoldChanges& changes = pGold->changes;
    changes.bAny = true;
    // A first meeting creates the count as 0. The third occurrence gets index 2 here and so needs
    // at least three gold records; with only two it is reported as new.
    std::size_t uiOccurrence = pGold->occurrences[result.pszSentence]++;
    auto found = pGold->bySentence.find(result.pszSentence);
    if (found == pGold->bySentence.end() || uiOccurrence >= found->second.size()) {
        ++changes.uiNotInGold;
        // With no record to compare with, every unknown word of the sentence counts as new.
        for (const std::string& word : result.aUnknownWords)
            if (changes.newUnknownSeen.insert(word).second) changes.aNewUnknownWords.push_back(word);
        std::string out = ",\"gold\":{\"change\":\"new\"";
        if (!result.aUnknownWords.empty()) {
            out += ",\"new_unknown\":[";
            for (std::size_t i = 0; i < result.aUnknownWords.size(); ++i) {
                if (i != 0) out += ",";
                appendJsonString(out, result.aUnknownWords[i]);
            }
            out += "]";
        }
        return out + "}";
    }
    const GoldRecord& gold = found->second[uiOccurrence];
    const int iNow = result.iParses;
    const char* pszChange = "same";
    if (gold.iParses > 0 && iNow == 0) {
        pszChange = "lost";
        changes.auiLost.push_back(result.uiNumber);
        // Stays set for the rest of the run, unlike the changes, because corpusExitStatus reads it
        // at the end.
        session.corpus.bLostEveryParse = true;
    } else if (gold.iParses == 0 && iNow > 0) {
        pszChange = "gained";
        changes.auiGained.push_back(result.uiNumber);
    } else if (iNow > gold.iParses) {
        // Here both counts are zero or both are positive. For example, 2 before and 5 now is
        // "more", 5 and 2 is "fewer", but 2 and 0 was already taken as "lost".
        pszChange = "more";
        changes.auiMore.push_back(result.uiNumber);
    } else if (iNow < gold.iParses) {
        pszChange = "fewer";
        changes.auiFewer.push_back(result.uiNumber);
    }
    std::vector<std::string> aNewUnknown;
    // A word is new for this sentence if its own gold record lacks it, even if another record has
    // it. The summary list takes it just once per FILE command.
    for (const std::string& word : result.aUnknownWords) {
        bool bKnownBefore = false;
        for (const std::string& old : gold.aUnknownWords) bKnownBefore = bKnownBefore || old == word;
        if (!bKnownBefore) {
            aNewUnknown.push_back(word);
            if (changes.newUnknownSeen.insert(word).second) changes.aNewUnknownWords.push_back(word);
        }
    }
    std::string out = ",\"gold\":{\"change\":\"";
    out += pszChange;
    out += "\",\"parses\":" + std::to_string(gold.iParses) + ",\"status\":";
    appendJsonString(out, gold.pszStatus);
    if (!aNewUnknown.empty()) {
        out += ",\"new_unknown\":[";
        for (std::size_t i = 0; i < aNewUnknown.size(); ++i) {
            if (i != 0) out += ",";
            appendJsonString(out, aNewUnknown[i]);
        }
        out += "]";
    }
    return out + "}";
}

void showGoldComparison(Session& session) {
    GoldRun* pGold = session.corpus.pGold;
    if (pGold == nullptr) return;
    GoldChanges& changes = pGold->changes;
    std::fprintf(stderr, "Compared with %s: %zu lost every parse, %zu gained a parse, %zu more parses, "
                         "%zu fewer parses, %u not in it\n",
                 session.corpus.pszGoldName.c_str(), changes.auiLost.size(), changes.auiGained.size(),
                 changes.auiMore.size(), changes.auiFewer.size(), changes.uiNotInGold);
    auto list = [](const char* pszWhat, const std::vector<unsigned>& auiNumbers) {
        if (auiNumbers.empty()) return;
        std::string line = std::string("    ") + pszWhat + ":";
        appendNumbers(line, auiNumbers);
        std::fprintf(stderr, "%s\n", line.c_str());
    };
    list("lost every parse", changes.auiLost);
    list("gained a parse", changes.auiGained);
    list("more parses", changes.auiMore);
    list("fewer parses", changes.auiFewer);
    if (!changes.aNewUnknownWords.empty()) {
        std::string line = "    new unknown words:";
        for (const std::string& word : changes.aNewUnknownWords) line += " " + word;
        std::fprintf(stderr, "%s\n", line.c_str());
    }
    // Only the changes start afresh for the next FILE command. The occurrence counts run on, so a
    // sentence parsed by two commands is compared with its first record and then its second.
    changes = GoldChanges{};
}

bool openCorpusFiles(Session& session) {
    CorpusOptions& options = session.corpus;
    if (!options.pszGoldName.empty()) {
        std::string error;
        // The gold file is read completely before the results file is opened, because mode "w"
        // empties that file: with the same name for both, the old records are in memory by then.
        if (!loadGoldRun(options.pszGoldName.c_str(), &options.pGold, error)) {
            std::fprintf(stderr, "%s: --gold: %s\n", session.pszProgramName, error.c_str());
            return false;
        }
    }
    if (!options.pszResultsName.empty()) {
        options.pResultsFile = std::fopen(options.pszResultsName.c_str(), "w");
        if (options.pResultsFile == nullptr) {
            std::fprintf(stderr, "%s: --results: cannot open %s: %s\n", session.pszProgramName,
                         options.pszResultsName.c_str(), std::strerror(errno));
            return false;
        }
    }
    return true;
}

void closeCorpusFiles(Session& session) {
    CorpusOptions& options = session.corpus;
    if (options.pResultsFile != nullptr) {
        // Records are flushed one by one; an error shows in the stream's flag.
        bool bFailed = std::fflush(options.pResultsFile) != 0 || std::ferror(options.pResultsFile);
        // Closing can report a write error of its own, so its result counts as well as the flush
        // and the stream's flag.
        if (std::fclose(options.pResultsFile) != 0) bFailed = true;
        options.pResultsFile = nullptr;
        if (bFailed) {
            std::fprintf(stderr, "%s: --results: write error on %s (disk may be full)\n", session.pszProgramName,
                         options.pszResultsName.c_str());
            // This makes corpusExitStatus return 1, so the status must be asked for after this
            // function has run.
            options.bBatchFailed = true;
        }
    }
    freeGoldRun(options.pGold);
    // With both pointers null, a second call does nothing.
    options.pGold = nullptr;
}

// A failed batch takes precedence over lost parses: with both flags set the status is 1, not 3.
// Lost parses do not affect the status of a run that was ended at the keyboard.
int corpusExitStatus(const Session& session) {
    const CorpusOptions& options = session.corpus;
    if (options.bBatchFailed) return 1;
    if (options.bLostEveryParse && !options.bQuitAtKeyboard) return 3;
    return 0;
}

}  // namespace trelvo
