#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace nimbra::testing {

// A fresh directory under the system's temporary directory, removed with everything
// in it when the object goes.
class TempDirectory {
public:
    TempDirectory();
    ~TempDirectory();
    TempDirectory(const TempDirectory&) = delete;
    TempDirectory& operator=(const TempDirectory&) = delete;

    const std::filesystem::path& path() const { return path_; }
    // Writes a file in it (bytes exactly as given) and returns its path.
    std::filesystem::path write(std::string_view name, std::string_view bytes) const;
    std::string read(std::string_view name) const;

private:
    std::filesystem::path path_;
};

// The whole content of a file; empty when it cannot be read.
std::string readFile(const std::filesystem::path& path);

// Gives a file a modification time in local time, as directory listings show it; false
// when it could not be set.
bool setModificationTime(const std::filesystem::path& path, int year, int month, int day, int hour, int minute,
                         int second = 0);

// The number of a process that has already ended, as a program killed part-way leaves
// in the names of its temporaries.
int endedProcessId();

}  // namespace nimbra::testing

#include <memory>
#include <vector>

#include "displays/headless/HeadlessDisplay.h"
#include "machine/Machine.h"

namespace nimbra::testing {

// A machine on a headless display in a fresh working directory, driven by a script
// given as text. The clock starts at 1988-03-05 14:07:00 unless told otherwise.
class HeadlessMachine {
public:
    explicit HeadlessMachine(std::string_view script = "", CalendarDate date = {1988, 3, 5},
                             TimeOfDay time = {14, 7, 0, 0});

    Machine& machine() { return *machine_; }
    HeadlessDisplay& display() { return *display_; }
    const TempDirectory& directory() const { return directory_; }
    const std::vector<std::string>& events() const { return display_->events(); }

    // Runs `body` until it returns or the program ends; the exit status (0 on return).
    template <typename Body>
    int run(Body&& body) {
        try {
            body(*machine_);
        } catch (const ProgramEnd& end) {
            return end.status;
        }
        return 0;
    }

    // Row `row` (1-25) of the shown text screen as UTF-8, and its attributes in hex.
    std::string textRow(int row) const;
    std::string attributeRow(int row) const;

private:
    TempDirectory directory_;
    std::unique_ptr<HeadlessDisplay> display_;
    std::unique_ptr<Machine> machine_;
};

}  // namespace nimbra::testing
