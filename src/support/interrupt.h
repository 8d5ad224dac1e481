// The interrupt (Ctrl-C): the signal handler only sets a flag; long loops poll
// it at safe points and unwind to the command loop, the one place that
// catches CommandInterrupt.  Files opened on the way are closed by RAII.
#pragma once

#include <csignal>

namespace trelvo {

extern volatile std::sig_atomic_t bInterruptPending_g;

// Thrown by pollInterrupt; caught only by the command loop.
struct CommandInterrupt {};

// Throws CommandInterrupt (clearing the flag) when an interrupt is pending.
void pollInterrupt();

// True when an interrupt is pending; does not clear the flag.
inline bool isInterruptPending() { return bInterruptPending_g != 0; }

}  // namespace trelvo
