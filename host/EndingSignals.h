#pragma once

#include <signal.h>

namespace nimbra {

// The signals that end a program of the package from outside: an interrupt, a request
// to terminate, a hang-up of its terminal, a quit.
inline constexpr int kEndingSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

// The ending signals as a set.
sigset_t endingSignalSet();

// Holds the ending signals while it lives, so that a step that must not be cut in the
// middle runs to its end; a signal that came meanwhile acts as soon as it goes.
class EndingSignalsHeld {
public:
    EndingSignalsHeld();
    ~EndingSignalsHeld();
    EndingSignalsHeld(const EndingSignalsHeld&) = delete;
    EndingSignalsHeld& operator=(const EndingSignalsHeld&) = delete;

private:
    sigset_t before_{};
};

}  // namespace nimbra
