// The timer of SET TIMING: LOAD and FILE commands start it before their work
// and stop it after, then print the report line.
#pragma once

#include <string>

namespace trelvo {

struct Session;
struct TimerState;

// Read the wall clock and the process's user and system times into the
// session's timer (start fields, stop fields).
void startTimer(Session& session);
void stopTimer(Session& session);

// Prints "  Elapsed time = S.HH seconds  (CPU time = S.HHu + S.HHs)\n" to the
// console from the last start and stop.
void showTiming(const Session& session);

// The report line of showTiming for a timer state (pure; for tests).
std::string formatTiming(const TimerState& timer);

// One difference stop - start as seconds and hundredths: microseconds borrow
// from the seconds, hundredths round half up and carry into the seconds.
void computeTimeDifference(long iStartSec, long iStartUsec, long iStopSec,
                           long iStopUsec, long* piSeconds, long* piHundredths);

}  // namespace trelvo
