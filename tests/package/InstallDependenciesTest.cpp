// scripts/install-dependencies.sh against stand-ins for the package tools, put first on
// PATH: nothing is installed, and what the script asks of apt-get is logged.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "Shell.h"
#include "support/TestSupport.h"

namespace nimbra {
namespace {

namespace fs = std::filesystem;
using testing::shellQuoted;

// The stand-ins: every package is missing, the user is root, and apt-get logs each call
// and answers `update` as the case says; `sleep` only logs.
class InstallDependencies : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directory(bin());
        tool("dpkg-query", "exit 1\n");
        tool("id", "echo 0\n");
        tool("sleep", "echo \"sleep $*\" >> \"$LOG\"\n");
    }
    fs::path bin() const { return directory.path() / "bin"; }
    fs::path log() const { return directory.path() / "log"; }
    void tool(const std::string& name, const std::string& body) {
        fs::path path = directory.write("bin/" + name, "#!/bin/sh\n" + body);
        fs::permissions(path, fs::perms::owner_all);
    }
    // apt-get whose `update` fails `failures` times with `message`, then succeeds.
    void aptGet(int failures, const std::string& message) {
        directory.write("failures", std::string(static_cast<std::size_t>(failures), 'x'));
        tool("apt-get",
             "echo \"apt-get $*\" >> \"$LOG\"\n"
             "case \"$*\" in *update*)\n"
             "  left=$(cat \"$FAILURES\")\n"
             "  if [ -n \"$left\" ]; then printf '%s' \"${left#x}\" > \"$FAILURES\"; echo " +
                 shellQuoted(message) + " >&2; exit 100; fi;;\n"
                                        "esac\n");
    }
    testing::ShellOutcome run() {
        fs::path script = fs::path(NIMBRA_SOURCE_DIR) / "scripts/install-dependencies.sh";
        return testing::runShell("LOG=" + shellQuoted(log().string()) +
                                 " FAILURES=" + shellQuoted((directory.path() / "failures").string()) +
                                 " PATH=" + shellQuoted(bin().string()) + ":/usr/bin:/bin /bin/sh " +
                                 shellQuoted(script.string()) + " 2>&1");
    }
    std::string logged() const { return testing::readFile(log()); }

    testing::TempDirectory directory;
};

constexpr const char* kListsLocked =
    "E: Could not get lock /var/lib/apt/lists/lock. It is held by process 4242 (apt-get)";

// apt-get waits for dpkg's lock itself; the package lists' lock is waited for by trying
// the update again, while that lock is what stops it.
TEST_F(InstallDependencies, AnotherPackageManagerRunIsWaitedFor) {
    aptGet(2, kListsLocked);
    testing::ShellOutcome outcome = run();
    EXPECT_EQ(outcome.status, 0) << outcome.output;
    std::string update = "apt-get -o DPkg::Lock::Timeout=600 update -qq\n";
    EXPECT_EQ(logged().substr(0, 3 * update.size() + 2 * 8), update + "sleep 5\n" + update + "sleep 5\n" + update);
    EXPECT_NE(logged().find("apt-get -o DPkg::Lock::Timeout=600 install -y -qq g++ cmake"), std::string::npos)
        << logged();
    EXPECT_NE(outcome.output.find("Waiting for another package manager run to finish..."), std::string::npos);
    EXPECT_EQ(outcome.output.find("Could not get lock"), std::string::npos) << "said only when it gives up";
}

// Any other failure of the update is not waited out: the script fails with apt-get's
// status and its message, and installs nothing.
TEST_F(InstallDependencies, AnotherFailureIsNotWaitedOut) {
    aptGet(1, "E: Failed to fetch the lists");
    testing::ShellOutcome outcome = run();
    EXPECT_EQ(outcome.status, 100);
    EXPECT_EQ(logged(), "apt-get -o DPkg::Lock::Timeout=600 update -qq\n");
    EXPECT_NE(outcome.output.find("E: Failed to fetch the lists"), std::string::npos) << outcome.output;
}

}  // namespace
}  // namespace nimbra
