// Shared pieces of the fuzzing harnesses: a private scratch directory that
// every harness works in, writing an input to a file there, and a sink for
// the output the engine writes while it runs.
//
// Each harness file defines LLVMFuzzerTestOneInput.  Built with libFuzzer it
// is driven by the fuzzer; built with replay_main.cpp it runs over every file
// of the corpus folders named on the command line (the check build does that).
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

namespace trelvo {
struct TrelSettings;
}

namespace trelvo::fuzz {

// Once per process: standard input from /dev/null (a command that asks at
// the keyboard sees the end of input), a fresh scratch directory made the
// current directory, and programs and directory changes confined (see
// support/platform.h), and the chart's edge and node bounds lowered (see
// parser/chart.h).  Later calls do nothing.
void initFuzzEnvironment();

// The scratch directory (absolute).
const std::string& scratchDirectory();

// Removes every file of the scratch directory (one level; subdirectories
// cannot arise because no harness can make one).
void clearScratchDirectory();

// Writes the bytes to a file of that name in the scratch directory; returns
// the name relative to it (the current directory).
const char* writeScratchFile(const char* pszName, const std::uint8_t* pData, std::size_t uiSize);
const char* writeScratchFile(const char* pszName, const std::string& text);

// Reads a file of the harness data folder (fuzz/data) whole.
std::string readDataFile(const char* pszName);

// A stream that swallows everything written to it (kept open for the run).
FILE* nullOutput();

// The settings of the sentence harnesses: the grammar and lexicon of the
// data folder (sentence.grm, sentence.lex), loaded once; ends the process
// when they do not load.
TrelSettings& sentenceSettings();

}  // namespace trelvo::fuzz
