/*
 * Collects a stream of unknown length in one string that doubles when full and is cut to size at
 * the end.
 */
#include "host/WholeStream.h"

#include <unistd.h>

#include <cerrno>

namespace nimbra {

namespace {

constexpr std::size_t kFirstBlockBytes = 64 * 1024;

}  // namespace

std::optional<std::string> readWholeStream(int descriptor) {
    std::string bytes(kFirstBlockBytes, '\0');
    std::size_t filled = 0;
    for (;;) {
        // A full buffer would ask read for zero bytes, and its 0 would pass for the end.
        if (filled == bytes.size()) bytes.resize(bytes.size() * 2);
        ssize_t got = read(descriptor, bytes.data() + filled, bytes.size() - filled);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return std::nullopt;
        if (got == 0) break;
        filled += static_cast<std::size_t>(got);
    }
    bytes.resize(filled);
    return bytes;
}

}  // namespace nimbra
