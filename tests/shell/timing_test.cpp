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
    // Wall, user and system clocks, each as seconds and microseconds.
    timer.start = {5, 900000, 0, 0, 1, 0};
    timer.stop = {7, 100000, 2, 996000, 1, 50000};
    EXPECT_EQ(formatTiming(timer),
              "  Elapsed time = 1.20 seconds  (CPU time = 3.00u + 0.05s)\n");
}

TEST(Timer, StopIsNeverBeforeStart) {
    Session session;
    startTimer(session);
    stopTimer(session);
    long iSeconds, iHundredths;
    computeTimeDifference(session.timer.start.iWallSec, session.timer.start.iWallUsec,
                          session.timer.stop.iWallSec, session.timer.stop.iWallUsec, &iSeconds,
                          &iHundredths);
    EXPECT_GE(iSeconds, 0);
    EXPECT_GE(iHundredths, 0);
}

}  // namespace
}  // namespace trelvo
