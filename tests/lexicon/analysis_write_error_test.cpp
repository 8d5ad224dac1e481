// A write error on an analysis output file ends the program with status 1,
// removing the partial file; a device is reported but never removed.

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <string>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "lexicon/analysis_file.h"

namespace trelvo {
namespace {

// Writes the same small word until the file refuses more.
void writeUntilFull(FILE* pFile, const char* pszName) {
    AnalyzedWord word;
    char szWord[] = "word";
    word.pszWord = szWord;
    word.uiFieldsPresent = ANALYSIS_FIELD_WORD;
    for (int i = 0; i < 100000; ++i)
        writeAnalyzedWord(pFile, pszName, &word, nullptr);
    word.pszWord = nullptr;
}

// A file size limit stands in for a full disk: writes past it fail.
void writeToLimitedFile(const std::string& path) {
    std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit limit;
    limit.rlim_cur = limit.rlim_max = 300;
    setrlimit(RLIMIT_FSIZE, &limit);
    FILE* pFile = std::fopen(path.c_str(), "w");
    if (pFile == nullptr)
        std::_Exit(3);
    writeUntilFull(pFile, path.c_str());
    std::_Exit(0);
}

void writeToDevice() {
    FILE* pFile = std::fopen("/dev/full", "w");
    if (pFile == nullptr)
        std::_Exit(3);
    writeUntilFull(pFile, "/dev/full");
    std::_Exit(0);
}

TEST(AnalysisWriteErrorDeathTest, FullFileIsDeletedAndTheProgramEnds) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // In the working directory (the build's own test folder), not in the
    // temporary folder that every other run of the suite on the machine shares.
    const std::string path = "analysis_write_error.ana";
    std::remove(path.c_str());
    EXPECT_EXIT(writeToLimitedFile(path), testing::ExitedWithCode(1),
        "\\?DTBOUT-F-Output file error \\(disk may be full\\) -- .*analysis_write_error\\.ana deleted\n");
    struct stat status;
    EXPECT_NE(stat(path.c_str(), &status), 0) << "the partial output file is still there";
}

TEST(AnalysisWriteErrorDeathTest, DeviceIsReportedButKept) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    struct stat before;
    if (stat("/dev/full", &before) != 0)
        GTEST_SKIP() << "no /dev/full here";
    EXPECT_EXIT(writeToDevice(), testing::ExitedWithCode(1), "\\?DTBOUT-F-Output file error \\(disk may be full\\)\n$");
    struct stat after;
    EXPECT_EQ(stat("/dev/full", &after), 0);
}

}  // namespace
}  // namespace trelvo
