// Where the real zepho puts the pictures of --render and --gif: one rule for both, for
// every kind of thing that can stand at the path given.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "../common/FileFeatureHelpers.h"
#include "common/FrameImage.h"
#include "support/ParameterFixture.h"
#include "support/ProgramRunner.h"
#include "support/TestSupport.h"

namespace nimbra {
namespace {

namespace fs = std::filesystem;
using testing::ProgramRunResult;
using testing::TempDirectory;

const fs::path kSample = fs::path(NIMBRA_SOURCE_DIR) / "sample";
constexpr int kFailed = 1;
const std::string kOld = "the picture that was there";

// The two pictures: what follows the option's value on the command line, and the
// first bytes of what is written.
struct PictureKind {
    const char* option;
    std::vector<std::string> after;
    std::string signature;
};
const PictureKind kKinds[] = {
    {"--render=", {"STORM1.DAT"}, "\x89PNG"},
    {"--gif=", {}, "GIF89a"},
};

class PictureFileRun : public ::testing::Test {
protected:
    void SetUp() override {
        if (!fs::exists(testing::builtProgram("zepho"))) GTEST_SKIP() << "zepho is not built";
        directory.write("ZEPHO.PRM", testing::ParameterFields().file());
        fs::copy_file(kSample / "STORM1.DAT", directory.path() / "STORM1.DAT");
        // Made-up planes, so that the animation is larger than the file size limit below.
        std::minstd_rand bytes(1);
        for (int plane = 0; plane < 4; ++plane) {
            std::string file = {'\xFD', '\x00', '\xA0', '\x00', '\x00', '\x60', '\x6D'};
            for (int i = 0; i < kPlaneBytes; ++i) file.push_back(static_cast<char>(bytes() & 0xFF));
            directory.write(planeFileName("1RADAR", plane), file);
        }
    }

    // zepho with the picture going to `path`, under a file size limit of about a
    // kilobyte when `limited` (smaller than any picture), through the shell's ulimit
    // so that zepho meets the limit as a user's shell would set it.
    ProgramRunResult run(const PictureKind& kind, const fs::path& path, bool limited = false) {
        std::vector<std::string> arguments = {"-c", std::string(limited ? "ulimit -f 1; " : "") + "exec \"$0\" \"$@\"",
                                              testing::builtProgram("zepho").string(), kind.option + path.string()};
        arguments.insert(arguments.end(), kind.after.begin(), kind.after.end());
        return testing::runPlain("/bin/sh", directory.path(), arguments);
    }

    // Only the names a test made are there: no temporary was left.
    std::vector<std::string> namesBeside(const std::vector<std::string>& made) {
        std::vector<std::string> names = {"1RADAR0.IMG", "1RADAR1.IMG", "1RADAR2.IMG", "1RADAR3.IMG", "STORM1.DAT",
                                          "ZEPHO.PRM"};
        names.insert(names.end(), made.begin(), made.end());
        std::sort(names.begin(), names.end());
        return names;
    }

    TempDirectory directory;
};

// A picture that cannot be written whole leaves the file that was there as it was,
// and zepho says why and exits non-zero.
TEST_F(PictureFileRun, AFailedWriteLeavesTheOldPictureAndSaysWhy) {
    for (const PictureKind& kind : kKinds) {
        SCOPED_TRACE(kind.option);
        fs::path old = directory.write("OLD.PIC", kOld);
        ProgramRunResult result = run(kind, old, true);
        EXPECT_EQ(result.status, kFailed);
        EXPECT_NE(result.errors.find("cannot write " + old.string() + ": File too large"), std::string::npos)
            << result.errors;
        EXPECT_EQ(directory.read("OLD.PIC"), kOld);
        EXPECT_EQ(testing::directoryNames(directory.path()), namesBeside({"OLD.PIC"}));
    }
}

// A regular file is replaced whole; through a symbolic link, the file it points at is,
// and the link stays.
TEST_F(PictureFileRun, ARegularFileIsReplacedAndALinkKept) {
    for (const PictureKind& kind : kKinds) {
        SCOPED_TRACE(kind.option);
        fs::path old = directory.write("OLD.PIC", kOld);
        fs::path link = directory.path() / "LINK.PIC";
        fs::remove(link);
        fs::create_symlink("OLD.PIC", link);
        ProgramRunResult result = run(kind, link);
        EXPECT_EQ(result.status, 0) << result.errors;
        EXPECT_TRUE(fs::is_symlink(link));
        EXPECT_EQ(directory.read("OLD.PIC").substr(0, kind.signature.size()), kind.signature);
        fs::remove(link);
        EXPECT_EQ(run(kind, old).status, 0);
        EXPECT_EQ(directory.read("OLD.PIC").substr(0, kind.signature.size()), kind.signature);
        EXPECT_EQ(testing::directoryNames(directory.path()), namesBeside({"OLD.PIC"}));
    }
}

// A FIFO is written into, as a pipe to another program: the reader gets the whole
// picture and the FIFO stays one.
TEST_F(PictureFileRun, AFifoIsWrittenIntoAndStaysAFifo) {
    for (const PictureKind& kind : kKinds) {
        SCOPED_TRACE(kind.option);
        fs::path fifo = directory.path() / "PIPE.PIC";
        fs::remove(fifo);
        ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
        // Read while zepho writes; a writer of our own holds the end of the stream off
        // until zepho has ended.
        int reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
        ASSERT_GE(reader, 0);
        int holder = open(fifo.c_str(), O_WRONLY);
        ASSERT_GE(holder, 0);
        fcntl(reader, F_SETFL, 0);
        std::string received;
        std::thread reading([&] {
            char block[4096];
            for (ssize_t got; (got = read(reader, block, sizeof block)) > 0;)
                received.append(block, static_cast<std::size_t>(got));
        });
        ProgramRunResult result = run(kind, fifo);
        close(holder);
        reading.join();
        close(reader);
        EXPECT_EQ(result.status, 0) << result.errors;
        EXPECT_EQ(received.substr(0, kind.signature.size()), kind.signature);
        EXPECT_TRUE(fs::is_fifo(fifo));
    }
}

// A device node (made here, as the system's /dev/full: every write fails for want of
// space) is written into and never replaced or removed; a directory is refused.
TEST_F(PictureFileRun, ADeviceIsWrittenIntoAndADirectoryRefused) {
    fs::path device = directory.path() / "FULL.PIC";
    bool haveDevice = mknod(device.c_str(), S_IFCHR | 0600, makedev(1, 7)) == 0;
    fs::create_directory(directory.path() / "FOLDER.PIC");
    for (const PictureKind& kind : kKinds) {
        SCOPED_TRACE(kind.option);
        if (haveDevice) {
            ProgramRunResult result = run(kind, device);
            EXPECT_EQ(result.status, kFailed);
            EXPECT_NE(result.errors.find("No space left on device"), std::string::npos) << result.errors;
            struct stat status;
            ASSERT_EQ(lstat(device.c_str(), &status), 0) << "the device node is gone";
            EXPECT_TRUE(S_ISCHR(status.st_mode));
            EXPECT_EQ(status.st_rdev, makedev(1, 7));
        }
        ProgramRunResult refused = run(kind, directory.path() / "FOLDER.PIC");
        EXPECT_EQ(refused.status, kFailed);
        EXPECT_NE(refused.errors.find("Is a directory"), std::string::npos) << refused.errors;
        EXPECT_TRUE(fs::is_directory(directory.path() / "FOLDER.PIC"));
        EXPECT_TRUE(fs::is_empty(directory.path() / "FOLDER.PIC"));
    }
    if (!haveDevice) GTEST_SKIP() << "no device node could be made here (it takes root); the directory was checked";
}

}  // namespace
}  // namespace nimbra
