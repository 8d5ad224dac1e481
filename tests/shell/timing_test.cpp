// The timer's differences and the report line.
#include "shell/timing.h"

#include <gtest/gtest.h>

#include "shell/session.h"

namespace trelvo {
namespace {

TEST(ComputeTimeDifference, RoundsToHundredthsAndBorrows) {
    struct Case {
        long iStartSec, iStartUsec, iStopSec, iStopUsec;
        long iSeconds, iHundredths;
    } aCases[] = {
        {0, 0, 2, 996000, 3, 0},         // rounds up and carries into the seconds
        {0, 0, 1, 994000, 1, 99},        // rounds down
        {5, 900000, 7, 100000, 1, 20},   // borrows a second
        {0, 0, 0, 5000, 0, 1},           // half rounds up
        {0, 0, 0, 4999, 0, 0},
        {10, 500000, 10, 500000, 0, 0},  // no time at all
        {3, 999999, 4, 0, 0, 0},         // one microsecond
        {0, 0, 0, 995000, 1, 0},         // carry from below one second
    };
    for (const Case& c : aCases) {
        long iSeconds = -1, iHundredths = -1;
        computeTimeDifference(c.iStartSec, c.iStartUsec, c.iStopSec, c.iStopUsec, &iSeconds,
                              &iHundredths);
        EXPECT_EQ(iSeconds, c.iSeconds) << c.iStartSec << "." << c.iStartUsec << " to "
                                        << c.iStopSec << "." << c.iStopUsec;
        EXPECT_EQ(iHundredths, c.iHundredths) << c.iStartSec << "." << c.iStartUsec << " to "
                                              << c.iStopSec << "." << c.iStopUsec;
    }
}

TEST(FormatTiming, OneLineWithAllThreeClocks) {
    TimerState timer;
    timer.iStartWallSec = 5, timer.iStartWallUsec = 900000;
    timer.iStopWallSec = 7, timer.iStopWallUsec = 100000;
    timer.iStartUserSec = 0, timer.iStartUserUsec = 0;
    timer.iStopUserSec = 2, timer.iStopUserUsec = 996000;
    timer.iStartSystemSec = 1, timer.iStartSystemUsec = 0;
    timer.iStopSystemSec = 1, timer.iStopSystemUsec = 50000;
    EXPECT_EQ(formatTiming(timer),
              "  Elapsed time = 1.20 seconds  (CPU time = 3.00u + 0.05s)\n");
}

TEST(Timer, StopIsNeverBeforeStart) {
    Session session;
    startTimer(session);
    stopTimer(session);
    long iSeconds, iHundredths;
    computeTimeDifference(session.timer.iStartWallSec, session.timer.iStartWallUsec,
                          session.timer.iStopWallSec, session.timer.iStopWallUsec, &iSeconds,
                          &iHundredths);
    EXPECT_GE(iSeconds, 0);
    EXPECT_GE(iHundredths, 0);
}

}  // namespace
}  // namespace trelvo
