/*
 * Redirects descriptor 2 itself to /dev/null, so writes that bypass stdio vanish too.
 */
#include "displays/window/StandardErrorSilenced.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

namespace nimbra {

StandardErrorSilenced::StandardErrorSilenced() {
    std::fflush(stderr);
    int nowhere = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (nowhere < 0) return;
    // If this fails, nothing is redirected or restored.
    saved_ = fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0);
    if (saved_ >= 0) dup2(nowhere, STDERR_FILENO);
    close(nowhere);
}

StandardErrorSilenced::~StandardErrorSilenced() {
    if (saved_ < 0) return;
    // Noise still buffered must drain before the real descriptor returns.
    std::fflush(stderr);
    dup2(saved_, STDERR_FILENO);
    close(saved_);
}

}  // namespace nimbra
