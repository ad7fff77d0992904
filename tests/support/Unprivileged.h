#pragma once

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <optional>

namespace nimbra::testing {

// Runs `body` as a user whom file modes bind: the running user when that is not root,
// otherwise a child process that has given up root for the user "nobody" (files the
// body touches must be open to it). The body's answer; none when no such user could
// be had.
inline std::optional<bool> runUnprivileged(const std::function<bool()>& body) {
    constexpr uid_t kNobody = 65534;
    if (geteuid() != 0) return body();
    pid_t child = fork();
    if (child < 0) return std::nullopt;
    if (child == 0) {
        if (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0) _exit(2);
        _exit(body() ? 0 : 1);
    }
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) == 2) return std::nullopt;
    return WEXITSTATUS(status) == 0;
}

}  // namespace nimbra::testing
