#include "TestSupport.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace nimbra::testing {

TempDirectory::TempDirectory() {
    std::string pattern = (std::filesystem::temp_directory_path() / "nimbra-test-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a temporary directory");
    path_ = pattern;
}

TempDirectory::~TempDirectory() {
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

std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

}  // namespace nimbra::testing

#include "headless/Snapshot.h"

namespace nimbra::testing {

namespace {
std::string lineOf(const std::string& block, int row) {
    std::size_t start = 0;
    for (int i = 1; i < row; ++i) start = block.find('\n', start) + 1;
    return block.substr(start, block.find('\n', start) - start);
}
}  // namespace

HeadlessMachine::HeadlessMachine(std::string_view script, CalendarDate date, TimeOfDay time) {
    std::vector<ScriptStep> steps;
    std::string error;
    if (!parseScript(script, steps, error)) throw std::runtime_error(error);
    display_ = std::make_unique<HeadlessDisplay>(std::move(steps), directory_.path());
    machine_ = std::make_unique<Machine>(*display_, directory_.path(), date, time);
}

std::string HeadlessMachine::textRow(int row) const { return lineOf(textSnapshot(machine_->text), row); }

std::string HeadlessMachine::attributeRow(int row) const { return lineOf(attributeSnapshot(machine_->text), row); }

}  // namespace nimbra::testing
