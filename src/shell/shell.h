// Program entry of Trelvo: the banner, the memory reserve, the command-line
// options and the command loop.  src/main.cpp only calls shellMain.
#pragma once

namespace trelvo {

// Runs the whole program and returns its exit status (0 after QUIT or EXIT;
// a bad option or memory exhaustion ends the process from inside).
int shellMain(int argc, char** argv);

}  // namespace trelvo
