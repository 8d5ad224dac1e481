// The picture outputs of a run, chosen on the command line: the HTML page
// (--html FILE) and one Graphviz file per tree (--trees-format dot
// --trees-dir DIR).  Installed as the sentence observer, so that every
// sentence PARSE and FILE PARSE read is numbered and drawn as the console
// showed it.  A write error is reported once on the console and ends that
// output only; parsing goes on.
#pragma once

#include <cstdio>
#include <string>

#include "lexicon/sentence.h"
#include "pictures/html_report.h"

namespace trelvo {

struct TrelSettings;

// The display options of the command line.
struct PictureOptions {
    std::string sHtmlFile;           // --html; empty: no page
    std::string sTreesDir;           // --trees-dir; empty: no tree files
    bool bTreesFormatGiven = false;  // --trees-format dot (the only format)
    bool bUtf8Columns = false;       // --utf8-columns (support/text_width.h)
};

class PictureOutputs {
public:
    PictureOutputs() = default;
    ~PictureOutputs() { close(); }
    PictureOutputs(const PictureOutputs&) = delete;
    PictureOutputs& operator=(const PictureOutputs&) = delete;

    // Creates the page and the folder for the tree files (with its parents).
    // False with a message for the console (one line, no newline) when one
    // cannot be made; nothing is left open then.
    bool open(const PictureOptions& options, std::string& sError);

    // Draws one sentence; reports write errors on pConsole.
    void addSentence(const SentenceOutcome& outcome, TrelSettings& settings, FILE* pConsole);

    void close();

    bool isActive() const { return html_.isOpen() || !sTreesDir_.empty(); }

    // The name of one tree's file in the folder: "s0007-p2.dot".
    static std::string treeFileName(unsigned uiSentence, std::size_t uiTree);

private:
    HtmlReport html_;
    std::string sHtmlFile_;
    std::string sTreesDir_;     // empty once its writing failed
    unsigned uiSentences_ = 0;  // sentences numbered so far
};

// A SentenceObserver for PictureOutputs (the context), reporting on stderr.
void observeSentenceForPictures(const SentenceOutcome& outcome, TrelSettings& settings, void* pContext);

}  // namespace trelvo
