/*
 * Builds the set of ending signals and blocks it for a scope, then restores the earlier mask
 * rather than unblocking outright.
 */
#include "host/EndingSignals.h"

namespace nimbra {

sigset_t endingSignalSet() {
    sigset_t set;
    sigemptyset(&set);
    for (int signal : kEndingSignals) sigaddset(&set, signal);
    return set;
}

EndingSignalsHeld::EndingSignalsHeld() {
    sigset_t ending = endingSignalSet();
    sigprocmask(SIG_BLOCK, &ending, &before_);
}

EndingSignalsHeld::~EndingSignalsHeld() { sigprocmask(SIG_SETMASK, &before_, nullptr); }

}  // namespace nimbra
