// Numbering sentences for the page and the tree files, and writing both.
#include "pictures/picture_outputs.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "pictures/dot_tree.h"
#include "pictures/sentence_picture.h"

namespace trelvo {

// Sends each sentence of a run to an HTML page and to a folder of Graphviz files, either of which
// may be absent. open() prepares both and restarts the numbering; addSentence() then makes one
// copy of the sentence and hands it first to the page, then to one file per tree. An empty
// sTreesDir_ is the sign that no tree files are wanted or that writing one has failed. The two
// outputs fail separately, so an error in one does not stop the other.
std::string PictureOutputs::treeFileName(unsigned uiSentence, std::size_t uiTree) {
    char sz[64];
    std::snprintf(sz, sizeof sz, "s%04u-p%zu.dot", uiSentence, uiTree);
    return sz;
}

bool PictureOutputs::open(const PictureOptions& options, std::string& sError) {
    close();
    if (!options.sTreesDir.empty()) {
        std::error_code ec;
        const std::filesystem::path dir(options.sTreesDir);
        std::filesystem::create_directories(dir, ec);
        // Success is judged by the folder being there, which also accepts one that existed before.
        // If ec holds no error, the path names something else and the fixed text gives the reason.
        if (!std::filesystem::is_directory(dir)) {
            sError = "Cannot make the tree folder " + options.sTreesDir + ": " +
                     (ec ? ec.message() : std::string("it is not a directory"));
            return false;
        }
    }
    if (!options.sHtmlFile.empty()) {
        std::string sReason;
        if (!html_.open(options.sHtmlFile, sReason)) {
            sError = "Cannot write the HTML page " + options.sHtmlFile + ": " + sReason;
            return false;
        }
    }
    // Members are set after both outputs are ready, so an early return above leaves no tree folder
    // recorded.
    sHtmlFile_ = options.sHtmlFile;
    // Kept absolute: the names were given before any CD of the run.
    std::error_code ec;
    sTreesDir_ = options.sTreesDir.empty() ? "" : std::filesystem::absolute(options.sTreesDir, ec).string();
    if (ec) sTreesDir_ = options.sTreesDir;
    uiSentences_ = 0;
    return true;
}

void PictureOutputs::addSentence(const SentenceOutcome& outcome, TrelSettings& settings, FILE* pConsole) {
    if (!isActive()) return;
    // Counted before use, so the first sentence is 1. Page and tree files share this number.
    const SentencePicture picture = pictureSentence(outcome, settings, ++uiSentences_);
    std::string sError;
    if (html_.isOpen() && !html_.add(picture, sError)) {
        std::fprintf(pConsole, "Cannot write the HTML page %s: %s; it ends before sentence %u\n", sHtmlFile_.c_str(),
                     sError.c_str(), picture.uiNumber);
    }
    if (sTreesDir_.empty()) return;
    const bool bPartial = picture.eShown != SentenceShown::kParses;
    for (std::size_t i = 0; i < picture.aTrees.size(); ++i) {
        const std::string sFile = treeFileName(picture.uiNumber, i + 1);
        const std::string sPath = (std::filesystem::path(sTreesDir_) / sFile).string();
        // For parse 1 of the run's third sentence, second in a.txt, this gives "Sentence 3 (a.txt,
        // sentence 2), parse 1: " and the text. Trees from a retry read "tree 1 with unification
        // turned off" instead.
        std::string sCaption = "Sentence " + std::to_string(picture.uiNumber) +
                               (picture.sFile.empty() ? std::string()
                                                      : " (" + picture.sFile + ", sentence " +
                                                            std::to_string(picture.uiNumberInFile) + ")") +
                               ", " +
                               (bPartial ? "tree " + std::to_string(i + 1) + " " + shownByText(picture.eShown)
                                         : "parse " + std::to_string(i + 1)) +
                               ": " + picture.sText;
        // Dropping the four characters of ".dot" leaves the graph's name, such as s0003-p1.
        const std::string sDot = dotTree(picture.aTrees[i].tree, sFile.substr(0, sFile.size() - 4), sCaption);
        // Cleared so that an old error is not reported; if a failure sets no errno, EIO stands in
        // below.
        errno = 0;
        FILE* pFile = std::fopen(sPath.c_str(), "w");
        bool bWritten = pFile != nullptr && std::fwrite(sDot.data(), 1, sDot.size(), pFile) == sDot.size();
        // Buffered text may reach the disk only at fclose, so its result counts as part of the
        // write.
        if (pFile != nullptr && std::fclose(pFile) != 0) bWritten = false;
        if (!bWritten) {
            std::fprintf(pConsole, "Cannot write the tree file %s: %s; no more tree files are written\n",
                         sPath.c_str(), std::strerror(errno != 0 ? errno : EIO));
            sTreesDir_.clear();
            return;
        }
    }
}

void PictureOutputs::close() {
    html_.close();
    sTreesDir_.clear();
}

// The cast is unchecked: pContext must point to a living PictureOutputs.
void observeSentenceForPictures(const SentenceOutcome& outcome, TrelSettings& settings, void* pContext) {
    static_cast<PictureOutputs*>(pContext)->addSentence(outcome, settings, stderr);
}

}  // namespace trelvo
