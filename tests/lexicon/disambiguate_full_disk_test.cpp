// FILE DISAMBIGUATE run by the real program with its output on a "disk" that
// fills up (a file size limit): the program ends with status 1 and the
// partial output file is gone.

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace trelvo {
namespace {

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void writeFile(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// Runs the program in pszDir with the commands on standard input and the
// file size limited to uiLimit bytes; returns the exit status (or -1).
int runLimited(const std::string& dir, std::size_t uiLimit) {
    pid_t pid = fork();
    if (pid == 0) {
        if (chdir(dir.c_str()) != 0)
            _exit(120);
        int iIn = open("commands", O_RDONLY);
        int iErr = open("stderr.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
        int iOut = open("stdout.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (iIn < 0 || iErr < 0 || iOut < 0)
            _exit(121);
        dup2(iIn, 0);
        dup2(iOut, 1);
        dup2(iErr, 2);
        // Set the limit only after the console files are open: they stay
        // below it, the output file does not.
        std::signal(SIGXFSZ, SIG_IGN);
        struct rlimit limit;
        limit.rlim_cur = limit.rlim_max = uiLimit;
        setrlimit(RLIMIT_FSIZE, &limit);
        execl(TRELVO_BINARY, TRELVO_BINARY, static_cast<char*>(nullptr));
        _exit(122);
    }
    int iStatus = 0;
    if (pid < 0 || waitpid(pid, &iStatus, 0) != pid || !WIFEXITED(iStatus))
        return -1;
    return WEXITSTATUS(iStatus);
}

TEST(DisambiguateFullDiskTest, OutputFileErrorEndsTheRunAndLeavesNoFile) {
    struct stat status;
    if (stat(TRELVO_BINARY, &status) != 0)
        GTEST_SKIP() << "the program is not built";
    char szDir[] = "/tmp/trelvo-full-disk.XXXXXX";
    ASSERT_NE(mkdtemp(szDir), nullptr);
    const std::string dir = szDir;
    const std::string data = std::string(TRELVO_TEST_DATA) + "/analysis/";
    writeFile(dir + "/a.grm", readFile(data + "a.grm"));
    std::string analyses = readFile(data + "a.ana");
    std::string many;
    for (int i = 0; i < 40; ++i)
        many += analyses;
    writeFile(dir + "/a.ana", many);
    writeFile(dir + "/commands", "load grammar a\nfile disambiguate a.ana out.ana\nquit\n");

    // Enough room for the console transcript, not for the output file.
    EXPECT_EQ(runLimited(dir, 4096), 1);
    std::string console = readFile(dir + "/stderr.txt");
    EXPECT_NE(console.find("?DTBOUT-F-Output file error (disk may be full) -- out.ana deleted\n"),
              std::string::npos)
        << console;
    EXPECT_EQ(console.find("File parsing statistics"), std::string::npos) << console;
    EXPECT_NE(stat((dir + "/out.ana").c_str(), &status), 0) << "partial output left behind";

    for (const char* pszName : {"a.grm", "a.ana", "commands", "stderr.txt", "stdout.txt"})
        std::remove((dir + "/" + pszName).c_str());
    rmdir(dir.c_str());
}

}  // namespace
}  // namespace trelvo
