// Every call into the operating system that is not plain C file I/O lives
// here: terminal tests, the interrupt signal, running processes, clocks,
// directories and keyboard line editing.  The rest of the program is written
// against these few functions, so a port touches this file pair only.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>

namespace trelvo {

// ---- terminal ---------------------------------------------------------------

// True when the stream is connected to a terminal.
bool isTerminal(FILE* pStream);

// ---- the interrupt signal ---------------------------------------------------

// Installs the handler of the interrupt signal (Ctrl-C): it sets
// bInterruptPending_g (support/interrupt.h) and wakes the keyboard reader.
// Blocking reads are not restarted, so a read of a slow file returns at the
// interrupt.
void installInterruptHandler();

// ---- running programs ---------------------------------------------------------

// Result of runProgram when the program could not be started; errno then
// holds the reason.
inline constexpr int iProgramNotStarted_g = -1;

// Runs a program with its arguments (pArguments[0] is the program, looked up in
// PATH; the array ends with a null) and waits for it.  The program shares the
// console; while it runs the interrupt signal is ignored here (it reaches the
// program).  Returns its exit status (128 + signal when killed), or
// iProgramNotStarted_g with errno set when it could not be started.
int runProgram(const char* const* pArguments);

// Runs one command line through the command interpreter ("/bin/sh -c text").
int runCommandInterpreter(const char* pszCommandText);

// Confinement for the fuzzing harnesses, which feed the command loop arbitrary
// lines: while it is on, runProgram starts nothing (iProgramNotStarted_g with
// errno EPERM) and changeDirectory changes nothing (false, errno EPERM).  Off
// by default; the program itself never switches it on.
void setProgramsConfined(bool bConfined);

// The interactive command interpreter: $SHELL, else "/bin/sh".
const char* interactiveShellName();

// The editor for EDIT: $EDITOR, else "vi".
const char* editorName();

// ---- directories --------------------------------------------------------------

// The current directory ("" when it cannot be read).
std::string getCurrentDirectory();

// Changes the current directory; false (errno set) when that fails.
bool changeDirectory(const char* pszPath);

// True when pszPath names the very file that is open as pFile (the same
// file reached by another name counts too).
bool isSameFile(FILE* pFile, const char* pszPath);

// True when the open stream is an ordinary file (not a device, a pipe or a
// memory stream).
bool isOrdinaryFile(FILE* pFile);

// Opens a file for reading, as fopen(pszPath, "r") does, except that a null
// name or a directory (which fopen opens here, though it holds no lines)
// gives nullptr with errno EISDIR: every reader takes a directory for a file
// that cannot be opened.
FILE* openInputFile(const char* pszPath);

// ---- clocks -------------------------------------------------------------------

// Wall-clock time and the process's user and system processor times, each as
// seconds and microseconds.
struct ClockReading {
    long iWallSec, iWallUsec;
    long iUserSec, iUserUsec;
    long iSystemSec, iSystemUsec;
};
ClockReading readClocks();

// ---- keyboard lines -------------------------------------------------------------

// Result of readKeyboardLine.
enum KeyboardStatus { KEYBOARD_LINE, KEYBOARD_END };

// Prints the prompt on the console (stderr) and reads one line from standard
// input into line, whole however long it is, without its newline.  At a
// terminal the line is edited with libedit (with history) when the program was
// built with it, otherwise by a plain reader that echoes each key (backspace
// and delete erase the last character, escape the line).  An interrupt at any
// moment while the line is read ends it as an empty line: "^C" and a newline
// are echoed and the interrupt is spent.  When standard input is not a
// terminal the line read is echoed to the console followed by a newline; the
// same editing keys are applied and the other control characters dropped.
// KEYBOARD_END when standard input has ended (no character before the end,
// or Ctrl-D at an empty line).
KeyboardStatus readKeyboardLine(const char* pszPrompt, std::string& line);

// Releases the line editor, if one was started.
void shutdownLineEditor();


// ---- worker processes (FILE commands spread over processes) -------------------

// Microseconds of a clock that never goes back (for per-sentence limits and
// sentence times; not the time of day).
long long monotonicMicroseconds();

// The number of processors this process may run on (at least 1).
int processorCount();

// One forked worker and the two channels (socket pairs) to it.
struct WorkerProcess {
    int iPid = -1;
    int iToWorker = -1;    // the parent writes requests here
    int iFromWorker = -1;  // and reads replies here
};

// The body a worker runs: it reads requests from iFromParent and writes
// replies to iToParent; its return value is the worker's exit status.
using WorkerBody = int (*)(int iFromParent, int iToParent, void* pContext);

// Forks a worker sharing the parent's memory copy-on-write.  Every stdio
// stream is flushed first, so nothing buffered is written twice.  The child
// ignores the interrupt signal (the parent stops it) and ends with _exit
// after the body, without running exit handlers.  False (errno set) when no
// process or pipe could be made.
bool startWorkerProcess(WorkerProcess& worker, WorkerBody pfnBody, void* pContext);

// Kills a worker, waits for it and closes its pipes.
void stopWorkerProcess(WorkerProcess& worker);

// Closes the request pipe (the worker's end of input), waits for the worker
// and closes the reply pipe.  Returns how it ended: "" for exit status 0,
// otherwise "exit status N" or "signal N".
std::string finishWorkerProcess(WorkerProcess& worker);

// Whole reads and writes on a worker channel (or a pipe), restarted after a
// signal.  A write to a channel whose other end is closed fails instead of
// raising SIGPIPE.  readAllBytes is false at the end (or on an error) before
// uiSize bytes.
bool writeAllBytes(int iFd, const void* pData, std::size_t uiSize);
bool readAllBytes(int iFd, void* pData, std::size_t uiSize);

// Waits up to iTimeoutMs for one of the descriptors to be readable (or
// closed); its index, or -1 after the timeout or a signal.
int waitForReadable(const int* aiFds, std::size_t uiCount, int iTimeoutMs);

// A stream over a copy of the text, for reading as a file.
FILE* openTextAsFile(const std::string& text);

// A nameless temporary file that collects what is written to it; and
// standard output or the console (iStandardFd 1 or 2) sent into one.
FILE* openCaptureFile();
void captureStandardStream(int iStandardFd, FILE* pCapture);

// Everything written to the capture file since the last call, which is
// then emptied.  Flushes stdout and stderr first.
std::string takeCapturedText(FILE* pCapture);

}  // namespace trelvo
