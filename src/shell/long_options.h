// Command-line options spelt as words ("--html page.html"), beside the
// single-letter ones: the output formats that go beyond the console.
#pragma once

namespace trelvo {

struct Session;

// Reads the option in argv[i] (it begins with "--" and more) and its
// argument, which follows as "--name=value" or as the next word (i then
// moves on to it).  1 when it was read; 0 when the word is not one of these
// options (i unchanged); -1 for a missing or bad argument, explained on the
// console (the caller prints the usage text).
int readLongOption(Session& session, int argc, char** argv, int& i);

// The lines of the usage text for these options, shown after a wrong one
// and by --help.
extern const char szPictureUsageText_g[];

// Checks the options read together (false with the reason printed) and
// applies the switches they set.
bool finishLongOptions(Session& session);

// Opens the outputs the options name, before the command loop; false with
// the reason printed when one cannot be made.  closePictureOutputs ends them.
bool openPictureOutputs(Session& session);
void closePictureOutputs(Session& session);

}  // namespace trelvo
