// Page layout: the sentences in <main>, the table of contents after them in
// the file (it is the part rewritten after every sentence) and first on the
// screen, as a column beside them that scrolls on its own.
#include "pictures/html_report.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "pictures/avm_html.h"
#include "pictures/markup.h"
#include "pictures/svg_tree.h"
#include "support/platform.h"

namespace trelvo {

namespace {

// The text stops just inside the open main element, so sentence sections can follow it directly;
// tail() closes what is left open here. Its length in bytes is where the first tail starts, and
// open() takes that from the string itself, so the styles can be edited without adjusting any
// offset.
constexpr const char szPageHead_m[] = R"(<!DOCTYPE html>
<html lang="en">
<head>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<meta name="generator" content="Trelvo">
<title>Trelvo parses</title>
<style>
body{margin:0;font:15px/1.45 sans-serif;color:#1b1b1b;background:#fff}
header{padding:10px 20px;border-bottom:1px solid #c8c8c8}
h1{font-size:19px;margin:0}
.run{display:flex;align-items:flex-start}
main{flex:1;min-width:0;padding:0 22px 40px}
nav.toc{order:-1;position:sticky;top:0;flex:0 0 18em;box-sizing:border-box;max-height:100vh;overflow:auto;padding:10px 12px;border-right:1px solid #c8c8c8;background:#f6f6f3;font-size:13px}
nav.toc h2{font-size:14px;margin:0 0 4px}
nav.toc p{margin:0 0 8px;color:#555}
nav.toc ol{list-style:none;margin:0;padding:0}
nav.toc li{display:flex;gap:6px;align-items:baseline;white-space:nowrap}
nav.toc a{flex:1;min-width:0;overflow:hidden;text-overflow:ellipsis;color:inherit;text-decoration:none}
nav.toc a:hover{text-decoration:underline}
nav.toc .num{color:#777;display:inline-block;min-width:2.6em;text-align:right;margin-right:4px}
.badge{display:inline-block;min-width:1.7em;padding:0 3px;text-align:center;border-radius:3px;background:#dfe9f5;font-size:12px}
.badge.none{background:#f5d6d6;color:#8a0000}
section.sentence{padding:14px 0 10px;border-bottom:1px solid #ddd}
section.sentence h2{font-size:16px;font-weight:normal;margin:0}
section.sentence h2 .num{color:#777;margin-right:8px}
p.source{margin:0;color:#777;font-size:12px}
p.count{margin:2px 0 6px;color:#444;font-size:13px}
p.count.none,p.unknown{color:#8a0000}
p.retry{margin:4px 0;padding:3px 8px;background:#fff4d6;border-left:4px solid #d9a400;font-size:13px}
figure.parse{margin:8px 0 14px;display:flex;flex-wrap:wrap;gap:10px 24px;align-items:flex-start}
figure.partial{border-left:4px solid #d9a400;padding-left:10px}
figcaption{flex-basis:100%;font-size:13px;color:#555}
.tree-box{max-width:100%;overflow-x:auto}
svg.tree .node{font-weight:bold}
svg.tree .gloss{fill:#555;font-style:italic}
svg.tree .empty{fill:#777}
svg.tree .failed{fill:#b00000}
svg.tree line{stroke:#666;stroke-width:1}
.fs{display:flex;align-items:center;gap:6px;font-size:14px}
.fs-label{font-weight:bold}
table.avm{display:inline-table;vertical-align:middle;border-collapse:collapse;margin:1px 0;border-left:1.5px solid #222;border-right:1.5px solid #222;background:linear-gradient(#222,#222) left top/6px 1.5px no-repeat,linear-gradient(#222,#222) left bottom/6px 1.5px no-repeat,linear-gradient(#222,#222) right top/6px 1.5px no-repeat,linear-gradient(#222,#222) right bottom/6px 1.5px no-repeat}
table.avm td{padding:1px 7px;vertical-align:middle}
td.attr{font-variant:small-caps;letter-spacing:.02em;color:#333}
.atom{font-style:italic}
.tag{display:inline-block;border:1px solid #222;font-size:11px;line-height:1.1;padding:1px 4px;margin-right:4px;vertical-align:middle;font-style:normal}
.fail{background:#fde0e0;color:#8a0000;border:1px solid #e4a0a0;border-radius:2px;padding:0 4px;font-weight:bold}
.avm-empty,.cut{color:#777}
@media (max-width:760px){.run{display:block}nav.toc{position:static;max-height:none;border-right:0;border-bottom:1px solid #c8c8c8}}
@media print{nav.toc{display:none}}
</style>
</head>
<body>
<header><h1>Trelvo parses</h1></header>
<div class="run">
<main>
)";

// Only exactly 1 takes the singular, so zero reads "0 parses".
std::string parsesText(int iCount, const char* pszOne, const char* pszMany) {
    return std::to_string(iCount) + " " + (iCount == 1 ? pszOne : pszMany);
}

// "2 parses", "12 parses (10 shown)".
std::string countText(int iCount, int iShown, const char* pszOne, const char* pszMany) {
    std::string s = parsesText(iCount, pszOne, pszMany);
    if (iShown < iCount) s += " (" + std::to_string(iShown) + " shown)";
    return s;
}

// uiIndex counts from 0 but the id and the caption count from 1: index 1 of sentence 3 gives the
// id s3-p2. A partial figure is a tree from a retry, and its caption says how the tree was
// obtained. A parse without features gets the tree alone.
void appendFigure(std::string& sOut, const SentencePicture& picture, std::size_t uiIndex, bool bPartial) {
    const ParsePicture& parse = picture.aTrees[uiIndex];
    const std::string sNumber = std::to_string(uiIndex + 1);
    const std::string sId = "s" + std::to_string(picture.uiNumber) + "-p" + sNumber;
    sOut += "<figure class=\"parse";
    if (bPartial) sOut += " partial";
    sOut += "\" id=\"" + sId + "\">\n<figcaption>";
    std::string sCaption = bPartial ? "Tree " + sNumber + ", " + shownByText(picture.eShown) : "Parse " + sNumber;
    appendHtml(sOut, sCaption);
    sOut += "</figcaption>\n<div class=\"tree-box\">";
    sOut += svgTree(parse.tree, "Sentence " + std::to_string(picture.uiNumber) + ", " + sCaption);
    sOut += "</div>\n";
    if (parse.features) {
        sOut += "<div class=\"fs\"><span class=\"fs-label\">";
        appendHtml(sOut, parse.sCategory);
        sOut += ":</span>";
        sOut += avmHtml(*parse.features);
        sOut += "</div>\n";
    }
    sOut += "</figure>\n";
}

}  // namespace

// Writes one sentence as a self-contained piece that add() can place between the earlier sections
// and the tail. The section's id is built from uiNumber, exactly as add() builds the link in the
// contents, so the two must change together.
std::string htmlSentenceSection(const SentencePicture& picture) {
    const std::string sId = "s" + std::to_string(picture.uiNumber);
    std::string sOut = "<section class=\"sentence\" id=\"" + sId + "\">\n<h2><span class=\"num\">" +
                       std::to_string(picture.uiNumber) + "</span>";
    appendHtml(sOut, picture.sText);
    sOut += "</h2>\n";
    if (!picture.sFile.empty()) {
        sOut += "<p class=\"source\">";
        appendHtml(sOut, picture.sFile + ", sentence " + std::to_string(picture.uiNumberInFile));
        sOut += "</p>\n";
    }
    const int iShown = static_cast<int>(picture.aTrees.size());
    // The branches are tried in this order so that a sentence gets one status line: unknown words
    // come first, whatever eShown says, and "No parse" is left for the states in which only a
    // retry could have given trees.
    if (!picture.unknownWords.empty()) {
        sOut += "<p class=\"unknown\">Not parsed: ";
        for (std::size_t i = 0; i < picture.unknownWords.size(); ++i) {
            if (i > 0) sOut += ", ";
            sOut += "&#8220;";
            appendHtml(sOut, picture.unknownWords[i]);
            sOut += "&#8221;";
        }
        sOut += picture.unknownWords.size() == 1 ? " is not in the lexicon</p>\n" : " are not in the lexicon</p>\n";
    } else if (picture.eShown == SentenceShown::kNotParsed) {
        sOut += "<p class=\"count none\">Not parsed</p>\n";
    } else if (picture.eShown == SentenceShown::kParses) {
        sOut += "<p class=\"count\">";
        appendHtml(sOut, countText(picture.iParses, iShown, "parse", "parses"));
        sOut += "</p>\n";
    } else {
        sOut += "<p class=\"count none\">No parse</p>\n";
    }
    // True for every state but normal parses, yet the retry line appears only if there are trees
    // to show. Such a sentence has both "No parse" and the retry line, and the latter counts
    // iTrees, not iParses.
    const bool bPartial = picture.eShown != SentenceShown::kParses;
    if (bPartial && !picture.aTrees.empty()) {
        sOut += "<p class=\"retry\">";
        appendHtml(sOut, "Retried " + std::string(shownByText(picture.eShown)) + ": " +
                             countText(picture.iTrees, iShown, "tree", "trees"));
        sOut += "</p>\n";
    }
    for (std::size_t i = 0; i < picture.aTrees.size(); ++i) appendFigure(sOut, picture, i, bPartial);
    sOut += "</section>\n";
    return sOut;
}

// ---- the page ------------------------------------------------------------------

std::string HtmlReport::tail() const {
    // Everything after the last section, built anew from the contents and the two counts. It
    // changes no state, so add() can call it once before and once after counting a sentence to get
    // the old and the new ending.
    std::string sOut = "</main>\n<nav class=\"toc\" aria-label=\"Sentences\">\n<h2>Sentences</h2>\n<p>";
    sOut += parsesText(static_cast<int>(uiSentences_), "sentence", "sentences") + ", " +
            std::to_string(uiParsed_) + " parsed at least once</p>\n<ol>\n";
    sOut += sContents_;
    sOut += "</ol>\n</nav>\n</div>\n</body>\n</html>\n";
    return sOut;
}

// On output that cannot seek, lAt is ignored and the text simply follows what was written before.
// A false return can leave part of the text in the file, which add() has to repair.
bool HtmlReport::writeAt(long lAt, const std::string& sText, std::string& sError) {
    // Cleared so that an older error is not reported as this one; if the failing call sets no
    // code, EIO stands in.
    errno = 0;
    if (bSeekable_ && std::fseek(pFile_, lAt, SEEK_SET) != 0) {
        sError = std::strerror(errno != 0 ? errno : EIO);
        return false;
    }
    if (std::fwrite(sText.data(), 1, sText.size(), pFile_) != sText.size() || std::fflush(pFile_) != 0) {
        sError = std::strerror(errno != 0 ? errno : EIO);
        return false;
    }
    return true;
}

// Any page still open is finished first. On an ordinary file the page is complete as soon as this
// returns, with an empty contents list; on other output only the head is written, and the tail
// waits for close(). A failure after the file was opened closes it again, so add() then refuses to
// work.
bool HtmlReport::open(const std::string& sPath, std::string& sError) {
    close();
    errno = 0;
    pFile_ = std::fopen(sPath.c_str(), "w");
    if (pFile_ == nullptr) {
        sError = std::strerror(errno != 0 ? errno : EIO);
        return false;
    }
    // Unbuffered: every write is one whole piece, and a failed one leaves
    // nothing behind in a buffer to come out later.
    std::setvbuf(pFile_, nullptr, _IONBF, 0);
    // Kept absolute: a CD during the run must not move the page.
    std::error_code ec;
    sPath_ = std::filesystem::absolute(sPath, ec).string();
    if (ec) sPath_ = sPath;
    // Decides how the whole run writes: an ordinary file has its tail overwritten after every
    // sentence, while anything else, such as a pipe, can only be appended to.
    bSeekable_ = isOrdinaryFile(pFile_);
    sContents_.clear();
    // The reset has to come before tail() is called below, or the new page would start with the
    // contents of the previous one.
    uiSentences_ = uiParsed_ = 0;
    const std::string sHead = szPageHead_m;
    if (!writeAt(0, sHead, sError)) {
        close();
        return false;
    }
    // From here on, lTailStart_ is the offset at which the next section goes and lEnd_ the end of
    // the page, both in bytes.
    lTailStart_ = static_cast<long>(sHead.size());
    lEnd_ = lTailStart_;
    if (!bSeekable_) return true;
    const std::string sTail = tail();
    if (!writeAt(lTailStart_, sTail, sError)) {
        close();
        return false;
    }
    lEnd_ = lTailStart_ + static_cast<long>(sTail.size());
    return true;
}

// Returns false at once, leaving sError as it is, when no page is open. That is also the state
// after a failed add, so one write error ends the report for the rest of the run.
bool HtmlReport::add(const SentencePicture& picture, std::string& sError) {
    if (pFile_ == nullptr) return false;
    const std::string sSection = htmlSentenceSection(picture);
    // Must be taken before the contents and counts change, since it is what gets written back if
    // the new section fails.
    const std::string sOldTail = bSeekable_ ? tail() : std::string();

    const std::string sId = "s" + std::to_string(picture.uiNumber);
    std::string sEntry = "<li><a href=\"#" + sId + "\"><span class=\"num\">" + std::to_string(picture.uiNumber) +
                         "</span>";
    appendHtml(sEntry, picture.sText);
    sEntry += "</a><span class=\"badge";
    // The badge depends on the normal parses alone, so a sentence with only retry trees shows 0 in
    // the "none" style.
    if (picture.iParses == 0) sEntry += " none";
    sEntry += "\">" + std::to_string(picture.iParses) + "</span></li>\n";
    const std::string sSavedContents = sContents_;
    sContents_ += sEntry;
    ++uiSentences_;
    if (picture.iParses > 0) ++uiParsed_;

    // Section and new tail go out in one call, starting on top of the old tail, so an ordinary
    // file is a finished page again after each sentence. Other output gets the section alone.
    const std::string sNew = bSeekable_ ? sSection + tail() : sSection;
    if (writeAt(lTailStart_, sNew, sError)) {
        lTailStart_ += static_cast<long>(sSection.size());
        // The size difference is the length of the new tail. With the tail at 5000, a section of
        // 800 bytes and a new tail of 300, lTailStart_ becomes 5800 and the end 6100.
        const long lNewEnd = bSeekable_ ? lTailStart_ + static_cast<long>(sNew.size() - sSection.size()) : lTailStart_;
        // The page only grows; a shorter end would leave old bytes behind.
        if (lNewEnd < lEnd_) {
            std::error_code ec;
            std::filesystem::resize_file(sPath_, static_cast<std::uintmax_t>(lNewEnd), ec);
        }
        lEnd_ = lNewEnd;
        return true;
    }
    // Put the previous end back over whatever part of the section was
    // written, so that the page is the one of the sentences before.
    sContents_ = sSavedContents;
    --uiSentences_;
    if (picture.iParses > 0) --uiParsed_;
    // lTailStart_ and lEnd_ move only after a successful write, so they still describe the
    // previous page: its tail goes back to the same place and the file is cut at its old end. The
    // cut is made only if the tail was restored.
    if (bSeekable_) {
        std::clearerr(pFile_);
        // A second failure is kept apart so that the caller sees the error that stopped the
        // section.
        std::string sIgnored;
        if (writeAt(lTailStart_, sOldTail, sIgnored)) {
            std::error_code ec;
            std::filesystem::resize_file(sPath_, static_cast<std::uintmax_t>(lEnd_), ec);
        }
    }
    // Closed directly and not through close(), which would try to write a tail to output that has
    // just failed.
    std::fclose(pFile_);
    pFile_ = nullptr;
    return false;
}

// Can be called repeatedly, and with no page open it does nothing. An ordinary file already ends
// with its tail, so only other output still needs one here, with the contents of all sentences
// added.
void HtmlReport::close() {
    if (pFile_ == nullptr) return;
    if (!bSeekable_) {
        const std::string sTail = tail();
        std::fwrite(sTail.data(), 1, sTail.size(), pFile_);
    }
    std::fclose(pFile_);
    pFile_ = nullptr;
}

}  // namespace trelvo
