// The HTML page on disk: complete after every sentence, also on a stream
// that cannot seek, and put back as it was when a sentence cannot be written.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <unistd.h>

#include "pictures/html_report.h"
#include "pictures/picture_outputs.h"

namespace trelvo {
namespace {

// Drives HtmlReport and PictureOutputs through real files and reads the results back. Each report
// test opens a page, adds small made-up sentences and checks the bytes on disk, mostly while the
// report is still open, because the page has to be whole between calls. A pipe stands for output
// that cannot seek, and a lowered file size limit forces a write to fail partway. The last tests
// cover the errors from opening outputs and the names of tree files.
std::string readFile(const std::string& sPath) {
    std::ifstream in(sPath, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

int count(const std::string& sText, const std::string& sPart) {
    int n = 0;
    for (std::size_t i = sText.find(sPart); i != std::string::npos; i = sText.find(sPart, i + 1)) ++n;
    return n;
}

// Builds the smallest picture that the page can show: each parse is a single empty S node, and
// eShown follows from whether there are any parses.
SentencePicture sentence(unsigned uiNumber, const std::string& sText, int iParses) {
    SentencePicture picture;
    picture.uiNumber = uiNumber;
    picture.sText = sText;
    picture.iParses = iParses;
    picture.eShown = iParses > 0 ? SentenceShown::kParses : SentenceShown::kNoParse;
    for (int i = 0; i < iParses; ++i) {
        ParsePicture& parse = picture.aTrees.emplace_back();
        parse.tree.sLabel = "S";
        parse.tree.bEmpty = true;
        parse.sCategory = "S";
    }
    picture.iTrees = iParses;
    return picture;
}

class HtmlReportTest : public ::testing::Test {
protected:
    void SetUp() override {
        // An array and not a pointer to a literal, because mkstemp writes the final name into it.
        // The descriptor is closed at once, since the report opens the file by its path.
        char szTemplate[] = "/tmp/trelvo-page-XXXXXX";
        int fd = mkstemp(szTemplate);
        ASSERT_GE(fd, 0);
        close(fd);
        sPath_ = szTemplate;
    }
    void TearDown() override { std::remove(sPath_.c_str()); }
    std::string sPath_;
};

void expectCompletePage(const std::string& sPage, int iSentences) {
    EXPECT_EQ(sPage.rfind("<!DOCTYPE html>\n", 0), 0u);
    // Guards the substr below: on a shorter page, size() - 8 would wrap around. The 8 is the
    // length of "</html>" and its newline.
    ASSERT_GE(sPage.size(), 8u);
    EXPECT_EQ(sPage.substr(sPage.size() - 8), "</html>\n");
    // Exactly one end tag shows that each added sentence overwrote the old end of the page instead
    // of following it.
    EXPECT_EQ(count(sPage, "</html>"), 1);
    EXPECT_EQ(count(sPage, "<section class=\"sentence\""), iSentences);
    EXPECT_EQ(count(sPage, "<li><a href=\"#s"), iSentences);
}

TEST_F(HtmlReportTest, CompleteAfterEverySentence) {
    HtmlReport report;
    std::string sError;
    ASSERT_TRUE(report.open(sPath_, sError)) << sError;
    expectCompletePage(readFile(sPath_), 0);
    // One, zero and two parses make the totals checked below: three figures, two sentences parsed
    // at least once and a single "0" badge.
    SentencePicture aSentences[] = {sentence(1, "the dog sleeps", 1), sentence(2, "dog the", 0),
                                    sentence(3, "the man saw the dog with the telescope", 2)};
    aSentences[1].sFile = "corpus.txt";  // from a FILE command
    aSentences[1].uiNumberInFile = 2;
    int iAdded = 0;
    for (const SentencePicture& picture : aSentences) {
        ASSERT_TRUE(report.add(picture, sError)) << sError;
        const std::string sPage = readFile(sPath_);
        expectCompletePage(sPage, ++iAdded);
        // Without a final "s" the text matches both "1 sentence" and "2 sentences".
        EXPECT_NE(sPage.find(std::to_string(iAdded) + " sentence"), std::string::npos);
    }
    const std::string sPage = readFile(sPath_);
    EXPECT_NE(sPage.find("3 sentences, 2 parsed at least once"), std::string::npos);
    EXPECT_EQ(count(sPage, "<figure class=\"parse\""), 3);
    EXPECT_EQ(count(sPage, "<span class=\"badge none\">0</span>"), 1);
    EXPECT_NE(sPage.find("<p class=\"source\">corpus.txt, sentence 2</p>"), std::string::npos);
    // The sentences come before the contents in the file, in their order.
    EXPECT_LT(sPage.find("id=\"s3\""), sPage.find("<nav"));
    EXPECT_LT(sPage.find("id=\"s1\""), sPage.find("id=\"s2\""));
    report.close();
    // Closing adds nothing here, as the page was already complete after the last sentence.
    EXPECT_EQ(readFile(sPath_), sPage);
}

TEST_F(HtmlReportTest, AStreamGetsItsEndWhenClosed) {
    int aiPipe[2];
    ASSERT_EQ(pipe(aiPipe), 0);
    {
        // The block ends the report's life before the pipe is read, so its destructor has to write
        // the end of the page. Nothing reads until then, so the page must fit into the pipe's
        // buffer or the write would block; one short sentence keeps it small.
        HtmlReport report;
        std::string sError;
        ASSERT_TRUE(report.open("/dev/fd/" + std::to_string(aiPipe[1]), sError)) << sError;
        ASSERT_TRUE(report.add(sentence(1, "fish swim", 1), sError)) << sError;
    }
    // The read loop ends only when no write end is left open, so this one has to be closed first.
    close(aiPipe[1]);
    std::string sPage;
    char acBuffer[4096];
    for (ssize_t n; (n = read(aiPipe[0], acBuffer, sizeof acBuffer)) > 0;) sPage.append(acBuffer, n);
    close(aiPipe[0]);
    expectCompletePage(sPage, 1);
}

TEST_F(HtmlReportTest, AFailedSentenceLeavesThePageBefore) {
    HtmlReport report;
    std::string sError;
    ASSERT_TRUE(report.open(sPath_, sError)) << sError;
    ASSERT_TRUE(report.add(sentence(1, "the dog sleeps", 1), sError)) << sError;
    const std::string sBefore = readFile(sPath_);

    // A file size limit a little above the page: the next, long sentence
    // cannot be written whole.
    struct rlimit saved;
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    struct rlimit tight = saved;
    // 200 bytes leave room for the start of the new section but not for its 4000 letters, so the
    // write fails after part of it may be in the file.
    tight.rlim_cur = sBefore.size() + 200;
    // Going over the limit raises SIGXFSZ, which ends the process by default. When it is ignored,
    // the write fails with an error that the report can handle.
    auto pfnSaved = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &tight), 0);
    const bool bAdded = report.add(sentence(2, std::string(4000, 'w'), 1), sError);
    // Limit and signal are restored before any check, so that a failure message or a later test
    // does not run under the tight limit.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, pfnSaved);

    EXPECT_FALSE(bAdded);
    EXPECT_FALSE(sError.empty());
    EXPECT_FALSE(report.isOpen());
    // Byte for byte the earlier page: the partial section is gone and the old end is back. The
    // report has closed itself, so the next add is refused.
    EXPECT_EQ(readFile(sPath_), sBefore);
    EXPECT_FALSE(report.add(sentence(3, "fish swim", 1), sError));
}

TEST(PictureOutputs, OpeningErrorsAreReported) {
    // /dev/full can be opened but fails on writing, so open must notice a failed write and not
    // only a failed open. /dev/null exists without being a folder, so it cannot serve as one.
    struct {
        const char* pszName;
        PictureOptions options;
        const char* pszStart;
    } aCases[] = {
        {"page that cannot be written", {"/dev/full", "", false, false}, "Cannot write the HTML page /dev/full: "},
        {"page in a missing folder", {"/nonexistent-folder/page.html", "", false, false},
         "Cannot write the HTML page /nonexistent-folder/page.html: No such file"},
        {"tree folder that is a file", {"", "/dev/null", true, false}, "Cannot make the tree folder /dev/null: "},
    };
    for (const auto& c : aCases) {
        SCOPED_TRACE(c.pszName);
        PictureOutputs outputs;
        std::string sError;
        EXPECT_FALSE(outputs.open(c.options, sError));
        // Only the start is compared, as the system's own reason follows it.
        EXPECT_EQ(sError.rfind(c.pszStart, 0), 0u) << sError;
        EXPECT_FALSE(outputs.isActive());
    }
}

TEST(PictureOutputs, TreeFileNames) {
    // The sentence number is padded to at least four digits and never cut: 7 becomes 0007 and
    // 12345 stays whole. The parse number is not padded.
    EXPECT_EQ(PictureOutputs::treeFileName(7, 2), "s0007-p2.dot");
    EXPECT_EQ(PictureOutputs::treeFileName(12345, 10), "s12345-p10.dot");
}

}  // namespace
}  // namespace trelvo
