#pragma once

#include <sys/types.h>

#include <memory>
#include <optional>
#include <string>

namespace nimbra::testing {

class TempDirectory;

// A virtual X server (Xvfb) of one test's own, on a display number the server finds
// free, named by DISPLAY while it lives, so that the programs the test starts show their
// windows there. No other test's windows share it: a window that another test's program
// makes or closes can neither take the focus nor end a program with an X error.
class PrivateXServer {
public:
    // Null when no server could be started; `why` says why.
    static std::unique_ptr<PrivateXServer> start(std::string& why);
    ~PrivateXServer();
    PrivateXServer(const PrivateXServer&) = delete;
    PrivateXServer& operator=(const PrivateXServer&) = delete;

    const std::string& displayName() const { return displayName_; }

private:
    PrivateXServer(pid_t pid, std::string displayName, std::unique_ptr<TempDirectory> log);

    pid_t pid_;
    std::string displayName_;
    std::unique_ptr<TempDirectory> log_;  // the server's own output
    std::optional<std::string> oldDisplay_;
};

}  // namespace nimbra::testing
