// The word options: a table of names, each taking an argument or not.
#include "shell/long_options.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <strings.h>

#include "lexicon/sentence.h"
#include "shell/session.h"
#include "support/text_width.h"

namespace trelvo {

// Word options are matched against a table, and the handler found there stores its value in
// session.pictureOptions, which the later steps read. Reading checks one option at a time, so
// rules that span several options wait for finishLongOptions, which has to run after the last word
// is read. openPictureOutputs then hooks session.pictures into sentence processing, and
// closePictureOutputs undoes that hook.
const char szPictureUsageText_g[] =
    "\n"
    "Picture options (for every sentence of the run):\n"
    "    --html FILE             write one HTML page of the run: each sentence's trees\n"
    "                            and feature structures, and a table of contents\n"
    "    --trees-format dot --trees-dir DIR\n"
    "                            write one Graphviz file per tree, DIR/s0007-p2.dot\n"
    "    --utf8-columns          trees and feature structures count columns in\n"
    "                            characters (wide ones as two) rather than bytes\n";

namespace {

// What a word option does with its argument (null when it takes none);
// false when the argument is not one it takes.
using LongOptionHandler = bool (*)(Session& session, const char* pszArgument);

struct LongOption {
    const char* pszName;     // without the leading "--"
    bool bTakesArgument;
    LongOptionHandler pfnHandler;
};

bool setHtmlFile(Session& session, const char* pszArgument) {
    session.pictureOptions.sHtmlFile = pszArgument;
    return true;
}

// The format name is compared without regard to case, so "DOT" passes too. Only the fact that it
// was given is stored, since dot is the single format accepted.
bool setTreesFormat(Session& session, const char* pszArgument) {
    if (strcasecmp(pszArgument, "dot") != 0) {
        std::fprintf(stderr, "--trees-format takes dot, not %s\n", pszArgument);
        return false;
    }
    session.pictureOptions.bTreesFormatGiven = true;
    return true;
}

bool setTreesDir(Session& session, const char* pszArgument) {
    session.pictureOptions.sTreesDir = pszArgument;
    return true;
}

bool takeUtf8Columns(Session& session, const char*) {
    session.pictureOptions.bUtf8Columns = true;
    return true;
}

// Row order does not matter, because names must match in full. A row with true guarantees its
// handler a non-empty argument, so those handlers use the pointer unchecked; a row with false
// passes null.
constexpr LongOption aLongOptions_m[] = {
    {"html", true, setHtmlFile},
    {"trees-dir", true, setTreesDir},
    {"trees-format", true, setTreesFormat},
    {"utf8-columns", false, takeUtf8Columns},
};

}  // namespace

int readLongOption(Session& session, int argc, char** argv, int& i) {
    const char* pszWord = argv[i] + 2;
    const char* pszEquals = std::strchr(pszWord, '=');
    // For "--html=page.html" the name length is 4 and the argument starts after the sign; without
    // "=" the whole word is the name.
    const std::size_t uiNameLength = pszEquals ? static_cast<std::size_t>(pszEquals - pszWord) : std::strlen(pszWord);
    for (const LongOption& option : aLongOptions_m) {
        // Comparing lengths first keeps "--trees" from matching "trees-dir" as a prefix.
        if (std::strlen(option.pszName) != uiNameLength || std::strncmp(option.pszName, pszWord, uiNameLength) != 0)
            continue;
        const char* pszArgument = nullptr;
        if (option.bTakesArgument) {
            if (pszEquals != nullptr)
                pszArgument = pszEquals + 1;
            else if (i + 1 < argc)
                pszArgument = argv[++i];
            // Catches both "--html" as the last word and an empty value such as "--html=".
            if (pszArgument == nullptr || *pszArgument == '\0') {
                std::fprintf(stderr, "--%s needs an argument\n", option.pszName);
                return -1;
            }
        } else if (pszEquals != nullptr) {
            std::fprintf(stderr, "--%s takes no argument\n", option.pszName);
            return -1;
        }
        return option.pfnHandler(session, pszArgument) ? 1 : -1;
    }
    return 0;
}

bool finishLongOptions(Session& session) {
    // The reverse is allowed: --trees-dir without --trees-format passes.
    if (session.pictureOptions.bTreesFormatGiven && session.pictureOptions.sTreesDir.empty()) {
        std::fputs("--trees-format needs --trees-dir, the folder for the tree files\n", stderr);
        return false;
    }
    // Worker processes parse FILE PARSE's sentences out of reach of the page.
    const PictureOptions& options = session.pictureOptions;
    if (session.corpus.iJobs > 1 && (!options.sHtmlFile.empty() || !options.sTreesDir.empty())) {
        std::fputs("--html and --trees-dir draw the sentences this process parses: give them without --jobs\n",
                   stderr);
        return false;
    }
    // Reached only when the checks have passed, so a rejected command line leaves the column mode
    // untouched.
    setUtf8Columns(session.pictureOptions.bUtf8Columns);
    return true;
}

bool openPictureOutputs(Session& session) {
    const PictureOptions& options = session.pictureOptions;
    if (options.sHtmlFile.empty() && options.sTreesDir.empty()) return true;
    std::string sError;
    if (!session.pictures.open(options, sError)) {
        std::fprintf(stderr, "%s\n", sError.c_str());
        return false;
    }
    // Registered only after a successful open. The observer keeps a pointer into the session, so
    // the session must outlive it until closePictureOutputs.
    setSentenceObserver(observeSentenceForPictures, &session.pictures);
    return true;
}

void closePictureOutputs(Session& session) {
    // The observer is detached before closing, so no sentence can reach outputs that are already
    // closed.
    setSentenceObserver(nullptr, nullptr);
    session.pictures.close();
}

}  // namespace trelvo
