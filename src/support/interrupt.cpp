/*
 * Turns the pending flag into an exception, clearing it first so one interrupt throws once.
 */
#include "support/interrupt.h"

namespace trelvo {

volatile std::sig_atomic_t bInterruptPending_g = 0;

void pollInterrupt() {
    if (bInterruptPending_g) {
        bInterruptPending_g = 0;
        throw CommandInterrupt{};
    }
}

}  // namespace trelvo
