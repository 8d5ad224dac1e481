// The HTML page of a run: one self-contained page (inline CSS and SVG, no
// script, nothing fetched) with a section per sentence and a table of
// contents.  The page is complete whenever add() returns: the end of the
// page (the table of contents and the closing tags) is written after each
// sentence and written over by the next one, so a run stopped at any point
// leaves a page that opens.  On a stream that cannot seek (a pipe) the end
// is written once, by close().
#pragma once

#include <cstdio>
#include <string>

#include "pictures/sentence_picture.h"

namespace trelvo {

class HtmlReport {
public:
    HtmlReport() = default;
    ~HtmlReport() { close(); }
    HtmlReport(const HtmlReport&) = delete;
    HtmlReport& operator=(const HtmlReport&) = delete;

    // Creates (replaces) the page with no sentence in it.  False with the
    // reason in sError when it cannot be written.
    bool open(const std::string& sPath, std::string& sError);

    // Adds one sentence.  False with the reason when the page could not be
    // written; the page is then put back as it was before the call where
    // that is possible, and nothing more is written to it.
    bool add(const SentencePicture& picture, std::string& sError);

    // Finishes the page (a stream's end) and closes it.
    void close();

    bool isOpen() const { return pFile_ != nullptr; }

private:
    std::string tail() const;
    bool writeAt(long lAt, const std::string& sText, std::string& sError);

    FILE* pFile_ = nullptr;
    std::string sPath_;
    bool bSeekable_ = false;
    long lTailStart_ = 0;       // where the end of the page begins
    long lEnd_ = 0;             // length of the page on disk
    std::string sContents_;     // the table of contents' entries so far
    unsigned uiSentences_ = 0;
    unsigned uiParsed_ = 0;     // sentences with at least one parse
};

// The section of one sentence (for tests and other pages).
std::string htmlSentenceSection(const SentencePicture& picture);

}  // namespace trelvo
