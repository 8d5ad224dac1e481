// Program entry: everything lives in the shell's library.
#include "shell/shell.h"

int main(int argc, char** argv) { return trelvo::shellMain(argc, argv); }
