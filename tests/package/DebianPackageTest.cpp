// cpack -G DEB: one nimbra_*.deb holding the installation under /usr and depending on the
// Debian packages of the libraries the programs link.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>

#include "Shell.h"
#include "support/TestSupport.h"

namespace nimbra {
namespace {

namespace fs = std::filesystem;
using testing::runShell;
using testing::shellQuoted;

TEST(DebianPackage, HoldsTheInstallationAndDependsOnTheLibrariesLinked) {
    // The test itself runs only dpkg-deb; dpkg-shlibdeps is required because packaging uses it to
    // work out which libraries the programs need.
    for (const char* tool : {"dpkg-deb", "dpkg-shlibdeps"})
        if (!testing::onPath(tool)) GTEST_SKIP() << tool << " is not installed (packages dpkg, dpkg-dev)";
    testing::TempDirectory directory;
    // The build directory given by -B is the temporary one, so the package search below sees just
    // this run's result. Standard error joins the output so that a failed assertion shows cpack's
    // messages.
    testing::ShellOutcome packed = runShell(shellQuoted(NIMBRA_CPACK_COMMAND) + " -G DEB --config " +
                                            shellQuoted((fs::path(NIMBRA_BINARY_DIR) / "CPackConfig.cmake").string()) +
                                            " -B " + shellQuoted(directory.path().string()) + " 2>&1");
    ASSERT_EQ(packed.status, 0) << packed.output;

    std::vector<fs::path> packages;
    for (const fs::directory_entry& entry : fs::directory_iterator(directory.path()))
        if (entry.path().extension() == ".deb") packages.push_back(entry.path());
    // An assertion that ends the test, since front() below needs an element.
    ASSERT_EQ(packages.size(), 1u) << packed.output;
    std::string name = packages.front().filename();
    // regex_match must cover the whole name: nimbra_4.03_amd64.deb passes, nimbra_4.03-1_amd64.deb
    // does not.
    EXPECT_TRUE(std::regex_match(name, std::regex("nimbra_[0-9.]+_[a-z0-9]+\\.deb"))) << name;
    std::string deb = shellQuoted(packages.front().string());

    testing::ShellOutcome contents = runShell("dpkg-deb -c " + deb);
    ASSERT_EQ(contents.status, 0);
    for (const char* program : {"zepho", "zepsetup", "zeptol", "zepimport"}) {
        // A dot does not match a newline here, so mode and path must stand on the same line of the
        // listing.
        EXPECT_TRUE(
            std::regex_search(contents.output, std::regex(std::string("-rwxr-xr-x .* \\./usr/bin/") + program + "\n")))
            << program << "\n"
            << contents.output;
        // No newline is asked for after ".1", so a compressed page such as zepho.1.gz is found
        // too.
        EXPECT_NE(contents.output.find(std::string(" ./usr/share/man/man1/") + program + ".1"), std::string::npos)
            << program;
    }
    for (const fs::directory_entry& entry : fs::directory_iterator(fs::path(NIMBRA_SOURCE_DIR) / "sample"))
        EXPECT_NE(contents.output.find(" ./usr/share/nimbra/sample/" + entry.path().filename().string() + "\n"),
                  std::string::npos)
            << entry.path().filename();
    EXPECT_NE(contents.output.find(" ./usr/lib/nimbra/libnimbra_window.so\n"), std::string::npos)
        << "the window module\n"
        << contents.output;
    // The lookahead lets " ./usr/bin/zepho" pass and catches " ./etc/x". The root entry " ./" is
    // no match either, as a character must follow the slash.
    EXPECT_FALSE(std::regex_search(contents.output, std::regex(" \\./(?!usr/)[^\n]"))) << "only /usr\n"
                                                                                       << contents.output;

    // Asked for more than one field, dpkg-deb puts each field's name before its value, which the
    // "Package: " search relies on.
    testing::ShellOutcome fields = runShell("dpkg-deb -f " + deb + " Package Depends");
    ASSERT_EQ(fields.status, 0);
    EXPECT_NE(fields.output.find("Package: nimbra\n"), std::string::npos) << fields.output;
    // A substring is enough, so version bounds and suffixed names such as libpng16-16t64 are
    // accepted.
    for (const char* library : {"libc6", "libstdc++6", "libpng16-16", "libgif7", "libsdl2-2.0-0"})
        EXPECT_NE(fields.output.find(library), std::string::npos) << library << "\n" << fields.output;
}

}  // namespace
}  // namespace nimbra
