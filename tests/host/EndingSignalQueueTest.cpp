/*
 * Raises each ending signal while a queue exists and checks that it is held, that it makes the
 * descriptor readable, and that the signals are no longer blocked once the queues are gone.
 */
#include <poll.h>
#include <signal.h>

#include <gtest/gtest.h>

#include "host/EndingSignalQueue.h"

namespace nimbra {
namespace {

TEST(EndingSignalQueue, AnEndingSignalIsHeldAndMakesTheDescriptorReadable) {
    for (int signal : kEndingSignals) {
        SCOPED_TRACE(signal);
        EndingSignalQueue queue;
        ASSERT_GE(queue.descriptor(), 0);
        EXPECT_FALSE(queue.signalled());
        raise(signal);  // held: the test goes on
        pollfd watched{queue.descriptor(), POLLIN, 0};
        EXPECT_EQ(poll(&watched, 1, 0), 1);
        EXPECT_TRUE(queue.signalled());
        EXPECT_TRUE(queue.signalled()) << "it stays signalled";
    }
    sigset_t blocked;
    // With a null set this changes nothing and only reads the current mask.
    sigprocmask(SIG_BLOCK, nullptr, &blocked);
    for (int signal : kEndingSignals) EXPECT_FALSE(sigismember(&blocked, signal)) << "let go with the queue";
}

}  // namespace
}  // namespace nimbra
