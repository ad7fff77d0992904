/*
 * Blocks the ending signals, takes them from a signalfd instead and remembers the first one read,
 * until the destructor drains the descriptor and puts the earlier mask back.
 */
#include "host/EndingSignalQueue.h"

#include <sys/signalfd.h>
#include <unistd.h>

#include <cerrno>

namespace nimbra {

EndingSignalQueue::EndingSignalQueue() {
    sigset_t ending = endingSignalSet();
    sigprocmask(SIG_BLOCK, &ending, &before_);
    descriptor_ = signalfd(-1, &ending, SFD_NONBLOCK | SFD_CLOEXEC);
    if (descriptor_ < 0) sigprocmask(SIG_SETMASK, &before_, nullptr);
}

// Signals that came after the first are taken too: the program is ending already.
EndingSignalQueue::~EndingSignalQueue() {
    if (descriptor_ < 0) return;
    // Drained before the mask is restored, because a signal still pending would act the moment it
    // is unblocked.
    for (signalfd_siginfo received; read(descriptor_, &received, sizeof received) > 0;) {
    }
    close(descriptor_);
    sigprocmask(SIG_SETMASK, &before_, nullptr);
}

bool EndingSignalQueue::signalled() {
    if (signalled_ || descriptor_ < 0) return signalled_;
    signalfd_siginfo received;
    ssize_t got;
    do got = read(descriptor_, &received, sizeof received);
    while (got < 0 && errno == EINTR);
    if (got == static_cast<ssize_t>(sizeof received)) signalled_ = true;
    return signalled_;
}

}  // namespace nimbra
