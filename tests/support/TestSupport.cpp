/*
 * Gives tests their scratch directories, files with chosen times, the number of an ended process
 * and a scripted machine without a real screen. HeadlessMachine builds on TempDirectory: its
 * display and its machine both get the path of that directory. Its row readers take a fresh
 * snapshot of the text screen at each call and cut one line from it.
 */
#include "TestSupport.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace nimbra::testing {

TempDirectory::TempDirectory() {
    std::string pattern = (std::filesystem::temp_directory_path() / "nimbra-test-XXXXXX").string();
    // mkdtemp replaces the X's in the string itself, so the path is taken from pattern afterwards.
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a temporary directory");
    path_ = pattern;
}

TempDirectory::~TempDirectory() {
    // The overload with an error code does not throw on a failed removal, which would end the
    // program from a destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

std::filesystem::path TempDirectory::write(std::string_view name, std::string_view bytes) const {
    std::filesystem::path file = path_ / std::filesystem::path(name);
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return file;
}

std::string TempDirectory::read(std::string_view name) const { return readFile(path_ / std::filesystem::path(name)); }

int endedProcessId() {
    pid_t child = fork();
    // _exit skips the exit handlers and the flushing of buffers that the child copied from the
    // test.
    if (child == 0) _exit(0);
    if (child < 0) throw std::runtime_error("cannot start a process");
    // Reaping the child matters: as a zombie it would still hold its number.
    waitpid(child, nullptr, 0);
    return child;
}

bool setModificationTime(const std::filesystem::path& path, int year, int month, int day, int hour, int minute,
                         int second) {
    std::tm local{};
    // tm counts years from 1900 and months from 0, so March 1988 becomes 88 and 2.
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_hour = hour;
    local.tm_min = minute;
    local.tm_sec = second;
    // With -1, mktime works out for itself whether summer time applies on that date.
    local.tm_isdst = -1;
    std::time_t when = std::mktime(&local);
    timespec times[2] = {{when, 0}, {when, 0}};
    return utimensat(AT_FDCWD, path.c_str(), times, 0) == 0;
}

std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

}  // namespace nimbra::testing

#include "displays/headless/Snapshot.h"

namespace nimbra::testing {

namespace {
std::string lineOf(const std::string& block, int row) {
    std::size_t start = 0;
    // Rows count from 1, so row 3 skips two line breaks. The row must exist: past the last line
    // break, find gives npos and the + 1 wraps round to the start of the block.
    for (int i = 1; i < row; ++i) start = block.find('\n', start) + 1;
    return block.substr(start, block.find('\n', start) - start);
}
}  // namespace

HeadlessMachine::HeadlessMachine(std::string_view script, CalendarDate date, TimeOfDay time) {
    std::vector<ScriptStep> steps;
    std::string error;
    if (!parseScript(script, steps, error)) throw std::runtime_error(error);
    // The machine is handed the display, so the display is made first. Destruction runs the other
    // way, with the directory last.
    display_ = std::make_unique<HeadlessDisplay>(std::move(steps), directory_.path());
    machine_ = std::make_unique<Machine>(*display_, directory_.path(), date, time);
}

std::string HeadlessMachine::textRow(int row) const { return lineOf(textSnapshot(machine_->text), row); }

std::string HeadlessMachine::attributeRow(int row) const { return lineOf(attributeSnapshot(machine_->text), row); }

}  // namespace nimbra::testing
