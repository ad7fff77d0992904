#pragma once

#include "host/EndingSignals.h"

namespace nimbra {

// Holds the ending signals back for as long as it lives and hands them over through a
// descriptor that becomes readable when one has come, so that a loop waiting on
// descriptors ends where it chooses, never in the middle of a step.
class EndingSignalQueue {
public:
    EndingSignalQueue();
    ~EndingSignalQueue();
    EndingSignalQueue(const EndingSignalQueue&) = delete;
    EndingSignalQueue& operator=(const EndingSignalQueue&) = delete;

    int descriptor() const { return descriptor_; }
    // Whether an ending signal has come, now or before; never waits.
    bool signalled();

private:
    sigset_t before_{};
    int descriptor_ = -1;
    bool signalled_ = false;
};

}  // namespace nimbra
