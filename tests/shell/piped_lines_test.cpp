// Command lines piped in are read whole, however long: memory is the only
// bound, and the next line is read as usual afterwards.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "shell/shell_test_util.h"

namespace trelvo {
namespace {

TEST(PipedLines, TenMegabyteLineThenTheNextCommand) {
    testing::ScratchDirectory dir;
    const std::string name(10 * 1024 * 1024, 'y');
    dir.write("in", "take " + name + "\ncd ?\nquit\n");
    const std::string command = "cd '" + dir.path() + "' && TRELVO_TRANSCRIPT=1 '" TRELVO_BINARY
                                "' <in >out 2>err";
    ASSERT_EQ(std::system(command.c_str()), 0);

    const std::string console = dir.read("err");
    // The echo and the file name of the message end where the line ends.
    EXPECT_NE(console.find("\nTrelvo>take " + name + "\n"), std::string::npos);
    EXPECT_NE(console.find("\n    Cannot open input file " + name + ".tak in TAKE command\n"),
              std::string::npos);
    const std::string end = "\nTrelvo>cd ?\nCD <pathname>   (no default)\n\nTrelvo>quit\n";
    ASSERT_GE(console.size(), end.size());
    EXPECT_EQ(console.substr(console.size() - end.size()), end);
}

}  // namespace
}  // namespace trelvo
