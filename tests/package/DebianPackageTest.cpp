// cpack -G DEB: nimbra_*.deb, the installation under /usr with its programs stripped,
// depending on the Debian packages of the libraries the programs link, and
// nimbra-dbgsym_*.deb with their debug symbols; lintian finds nothing to report on either.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <regex>
#include <sstream>

#include "PackagePrograms.h"
#include "Shell.h"
#include "host/CommandLine.h"
#include "support/TestSupport.h"

namespace nimbra {
namespace {

namespace fs = std::filesystem;
using testing::runShell;
using testing::shellQuoted;

// The width and height of a PNG picture, from its header; 0 x 0 when it is none.
std::pair<int, int> pngSize(const fs::path& path) {
    std::string bytes = testing::readFile(path);
    if (bytes.size() < 24 || bytes.compare(1, 3, "PNG") != 0) return {0, 0};
    auto number = [&](std::size_t at) {
        int value = 0;
        for (std::size_t i = at; i < at + 4; ++i) value = value * 256 + static_cast<unsigned char>(bytes[i]);
        return value;
    };
    return {number(16), number(20)};
}

// Both packages made once, and unpacked beside them.
class DebianPackage : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        directory_ = std::make_unique<testing::TempDirectory>();
        packed_ = runShell(shellQuoted(NIMBRA_CPACK_COMMAND) + " -G DEB --config " +
                           shellQuoted((fs::path(NIMBRA_BINARY_DIR) / "CPackConfig.cmake").string()) + " -B " +
                           shellQuoted(directory_->path().string()) + " 2>&1");
        for (const char* name : {"nimbra", "nimbra-dbgsym"}) {
            fs::path deb = package(name);
            if (fs::exists(deb))
                runShell("dpkg-deb -x " + shellQuoted(deb.string()) + " " + shellQuoted(tree(name).string()));
        }
    }
    static void TearDownTestSuite() { directory_.reset(); }
    void SetUp() override {
        for (const char* tool : {"dpkg-deb", "dpkg-shlibdeps"})
            if (!testing::onPath(tool)) GTEST_SKIP() << tool << " is not installed (packages dpkg, dpkg-dev)";
        ASSERT_EQ(packed_.status, 0) << packed_.output;
    }
    static fs::path package(const std::string& name) {
        return directory_->path() / (name + "_" + std::string(packageVersion()) + "_" + architecture() + ".deb");
    }
    static fs::path tree(const std::string& name) { return directory_->path() / ("tree-" + name); }
    static std::string architecture() {
        std::string output = runShell("dpkg --print-architecture").output;
        return output.substr(0, output.find('\n'));
    }
    static std::string packed() { return packed_.output; }

private:
    static inline std::unique_ptr<testing::TempDirectory> directory_;
    static inline testing::ShellOutcome packed_;
};

TEST_F(DebianPackage, MakesThePackageAndItsDebugSymbolsPackage) {
    std::vector<std::string> debs;
    for (const fs::directory_entry& entry : fs::directory_iterator(package("nimbra").parent_path()))
        if (entry.path().extension() == ".deb") debs.push_back(entry.path().filename());
    std::sort(debs.begin(), debs.end());
    EXPECT_EQ(debs, (std::vector<std::string>{package("nimbra-dbgsym").filename(), package("nimbra").filename()}))
        << packed();
    EXPECT_TRUE(std::regex_match(debs.back(), std::regex("nimbra_[0-9.]+_[a-z0-9]+\\.deb"))) << debs.back();

    testing::ShellOutcome fields = runShell("dpkg-deb -f " + shellQuoted(package("nimbra").string()) + " Depends");
    for (const char* library : {"libc6", "libstdc++6", "libpng16-16", "libgif7", "libsdl2-2.0-0"})
        EXPECT_NE(fields.output.find(library), std::string::npos) << library << "\n" << fields.output;
    // The window module is private to the package: no ldconfig run, and so no maintainer script.
    for (const char* name : {"nimbra", "nimbra-dbgsym"}) {
        std::string control = runShell("dpkg-deb -I " + shellQuoted(package(name).string())).output;
        for (const char* script : {"preinst", "postinst", "prerm", "postrm", "triggers"})
            EXPECT_EQ(control.find(script), std::string::npos) << name << ": " << script << "\n" << control;
    }
    fields = runShell("dpkg-deb -f " + shellQuoted(package("nimbra-dbgsym").string()) + " Depends Section");
    EXPECT_EQ(fields.output, "Depends: nimbra (= " + std::string(packageVersion()) + ")\nSection: debug\n");
}

TEST_F(DebianPackage, HoldsTheInstallationUnderUsr) {
    fs::path usr = tree("nimbra") / "usr";
    std::vector<fs::path> wanted = {
        fs::path(NIMBRA_MODULE_INSTALL_DIR) / "libnimbra_window.so",
        "share/doc/nimbra/copyright",
        "share/doc/nimbra/changelog.gz",
        "share/lintian/overrides/nimbra",
        "share/applications/org.example.nimbra.desktop",
        "share/icons/hicolor/scalable/apps/org.example.nimbra.svg",
        "share/icons/hicolor/48x48/apps/org.example.nimbra.png",
        "share/metainfo/org.example.nimbra.metainfo.xml",
    };
    for (const std::string& program : testing::packagePrograms()) {
        EXPECT_EQ(fs::status(usr / "bin" / program).permissions() & fs::perms::all, static_cast<fs::perms>(0755))
            << program;
        for (const std::string& file : {"share/man/man1/" + program + ".1.gz",
                                        "share/bash-completion/completions/" + program,
                                        "share/zsh/vendor-completions/_" + program})
            wanted.push_back(file);
    }
    for (const fs::directory_entry& entry : fs::directory_iterator(fs::path(NIMBRA_SOURCE_DIR) / "sample"))
        wanted.push_back("share/nimbra/sample" / entry.path().filename());
    for (const fs::path& file : wanted) EXPECT_TRUE(fs::is_regular_file(usr / file)) << file;
    for (const fs::directory_entry& entry : fs::directory_iterator(tree("nimbra")))
        EXPECT_EQ(entry.path().filename(), "usr") << "only /usr";
}

TEST_F(DebianPackage, LintianFindsNothingToReport) {
    if (!testing::onPath("lintian")) GTEST_SKIP() << "lintian is not installed (package lintian)";
    for (const char* name : {"nimbra", "nimbra-dbgsym"}) {
        // Every tag from pedantic up; the overrides the package carries say why they are.
        testing::ShellOutcome report =
            runShell("lintian --display-level '>=pedantic' " + shellQuoted(package(name).string()) + " 2>&1");
        std::string findings = std::regex_replace(report.output, std::regex("running with root privileges.*\n"), "");
        EXPECT_EQ(findings, "") << name;
        EXPECT_EQ(report.status, 0) << name << "\n" << report.output;
    }
}

TEST_F(DebianPackage, TheBinariesAreStrippedAndTheirSymbolsReadFromTheDebugPackage) {
    std::vector<fs::path> binaries = {fs::path("usr") / NIMBRA_MODULE_INSTALL_DIR / "libnimbra_window.so"};
    for (const std::string& program : testing::packagePrograms()) binaries.push_back(fs::path("usr/bin") / program);
    for (const fs::path& binary : binaries) {
        std::string installed = shellQuoted((tree("nimbra") / binary).string());
        std::string sections = runShell("readelf -S --wide " + installed).output;
        ASSERT_NE(sections.find(".text"), std::string::npos) << binary;
        for (const char* kept : {".symtab", ".debug_", ".comment"})
            EXPECT_EQ(sections.find(kept), std::string::npos) << binary << " keeps " << kept;

        // Debian's hardening: position-independent, relocations read-only and bound at start.
        std::string dynamic = runShell("readelf -d " + installed).output;
        EXPECT_TRUE(std::regex_search(dynamic, std::regex("FLAGS_1.*NOW.*PIE|FLAGS_1.*PIE.*NOW")) ||
                    binary.extension() == ".so")
            << binary << "\n" << dynamic;
        EXPECT_TRUE(std::regex_search(dynamic, std::regex("\\(FLAGS\\).*BIND_NOW"))) << binary << "\n" << dynamic;
        EXPECT_NE(runShell("readelf -l --wide " + installed).output.find("GNU_RELRO"), std::string::npos) << binary;

        std::smatch id;
        std::string notes = runShell("readelf -n " + installed).output;
        ASSERT_TRUE(std::regex_search(notes, id, std::regex("Build ID: ([0-9a-f]{2})([0-9a-f]+)"))) << notes;
        fs::path symbols = tree("nimbra-dbgsym") / "usr/lib/debug/.build-id" / id[1].str() / (id[2].str() + ".debug");
        ASSERT_TRUE(fs::is_regular_file(symbols)) << binary << ": no " << symbols;
        EXPECT_NE(runShell("readelf -S --wide " + shellQuoted(symbols.string())).output.find(".debug_line"),
                  std::string::npos)
            << binary << ": the debug symbols have no line table";
        if (binary.parent_path() != "usr/bin") continue;
        // An address of a stripped program, as a crash shows it, names its function and line.
        std::string where = runShell("addr2line -f -e " + shellQuoted(symbols.string()) + " $(nm " +
                                     shellQuoted(symbols.string()) + " | sed -n 's/ T main$//p')")
                                .output;
        EXPECT_TRUE(std::regex_match(where, std::regex("main\n/.*\\.cpp:[0-9]+\n"))) << binary << ": " << where;
    }
}

TEST_F(DebianPackage, ThePlotterCallsTheCheckedLibraryFunctions) {
    // _FORTIFY_SOURCE is in force: the C library's checked copies stand in for the calls
    // whose buffer sizes the compiler knows (lintian is told why a binary may have none).
    std::string imports =
        runShell("nm -D " + shellQuoted((tree("nimbra") / "usr/bin/zepho").string()) + " | grep -v __stack_chk").output;
    EXPECT_TRUE(std::regex_search(imports, std::regex("U __[a-z]+_chk@"))) << imports;
}

TEST_F(DebianPackage, TheDesktopEntryAndMetadataValidate) {
    fs::path share = tree("nimbra") / "usr/share";
    fs::path entry = share / "applications/org.example.nimbra.desktop";
    std::string text = testing::readFile(entry);
    EXPECT_NE(text.find("\nExec=zepho --sample --display=window\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\nIcon=org.example.nimbra\n"), std::string::npos) << text;
    EXPECT_EQ(pngSize(share / "icons/hicolor/48x48/apps/org.example.nimbra.png"), std::make_pair(48, 48));
    if (testing::onPath("desktop-file-validate")) {
        testing::ShellOutcome checked = runShell("desktop-file-validate " + shellQuoted(entry.string()) + " 2>&1");
        EXPECT_EQ(checked.status, 0) << checked.output;
        EXPECT_EQ(checked.output, "");
    }

    std::string metadata = testing::readFile(share / "metainfo/org.example.nimbra.metainfo.xml");
    EXPECT_NE(metadata.find("<project_license>MIT</project_license>"), std::string::npos);
    for (const std::string& program : testing::packagePrograms())
        EXPECT_NE(metadata.find("<binary>" + program + "</binary>"), std::string::npos) << program;
    EXPECT_NE(metadata.find("<release version=\"" + std::string(packageVersion()) + "\""), std::string::npos);
    // The screenshot the metadata names is the one the build drew with zepho --render.
    std::smatch image;
    ASSERT_TRUE(std::regex_search(metadata, image,
                                  std::regex("<image type=\"source\" width=\"([0-9]+)\" height=\"([0-9]+)\">"
                                             "https://[^<]*/screenshots/([^<]+)</image>")))
        << metadata;
    fs::path screenshot = fs::path(NIMBRA_BINARY_DIR) / "packaging/screenshots" / image[3].str();
    EXPECT_EQ(pngSize(screenshot), std::make_pair(std::stoi(image[1]), std::stoi(image[2]))) << screenshot;
    if (testing::onPath("appstreamcli")) {
        testing::ShellOutcome checked =
            runShell("appstreamcli validate-tree --no-net --pedantic " + shellQuoted(tree("nimbra").string()) + " 2>&1");
        EXPECT_EQ(checked.status, 0) << checked.output;
    }
}

TEST_F(DebianPackage, TheCopyrightFileAndChangelogAreDebians) {
    std::string licence = testing::readFile(fs::path(NIMBRA_SOURCE_DIR) / "LICENSE");
    std::smatch holder;
    ASSERT_TRUE(std::regex_search(licence, holder, std::regex("\nCopyright \\(c\\) ([^\n]+)\n"))) << licence;
    std::string copyright = testing::readFile(tree("nimbra") / "usr/share/doc/nimbra/copyright");
    EXPECT_EQ(copyright.rfind("Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n", 0), 0u);
    EXPECT_NE(copyright.find("\nCopyright: " + holder[1].str() + "\nLicense: Expat\n"), std::string::npos)
        << copyright;
    // The licence's every line, as the copyright file's indented paragraph.
    std::string permission = licence.substr(holder.position() + holder.length() + 1);
    std::istringstream lines(permission);
    for (std::string line; std::getline(lines, line);)
        EXPECT_NE(copyright.find("\n " + (line.empty() ? std::string(".") : line) + "\n"), std::string::npos) << line;

    testing::ShellOutcome changelog =
        runShell("gzip -dc " + shellQuoted((tree("nimbra") / "usr/share/doc/nimbra/changelog.gz").string()));
    EXPECT_EQ(changelog.status, 0);
    EXPECT_EQ(changelog.output.rfind("nimbra (" + std::string(packageVersion()) + ") ", 0), 0u) << changelog.output;
}

}  // namespace
}  // namespace nimbra
