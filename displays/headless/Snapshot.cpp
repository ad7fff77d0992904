/*
 * Writes the shown screen as files: in text mode one of characters and one of attributes, with the
 * cells in the same order in both, in graphics mode one PNG. Each text file is built in memory
 * first and then written in one go, and a failed write comes back as an error code.
 */
#include "displays/headless/Snapshot.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "host/FileOperations.h"
#include "machine/Cp437.h"
#include "machine/ScreenPng.h"

namespace nimbra {

std::string textSnapshot(const TextScreen& screen) {
    std::string result;
    for (int row = 1; row <= kTextRows; ++row) {
        for (int column = 1; column <= kTextColumns; ++column)
            result += utf8Of(cp437ToUnicode(cellCharacter(screen.shownCell(row, column))));
        result += '\n';
    }
    return result;
}

std::string attributeSnapshot(const TextScreen& screen) {
    std::string result;
    for (int row = 1; row <= kTextRows; ++row) {
        for (int column = 1; column <= kTextColumns; ++column) {
            char hex[4];
            // Padded to two digits, so attribute 7 is written 07 and the digits for column c start
            // at offset 2 * (c - 1) of the line.
            std::snprintf(hex, sizeof hex, "%02X", cellAttribute(screen.shownCell(row, column)));
            result += hex;
        }
        result += '\n';
    }
    return result;
}

namespace {
std::error_code writeText(const std::filesystem::path& path, const std::string& content) {
    int descriptor = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (descriptor < 0) return {errno, std::generic_category()};
    // Cleared so that a failed write that sets no errno is reported as EIO and not as some older
    // error.
    errno = 0;
    int error = writeAllBytes(descriptor, content) ? 0 : (errno != 0 ? errno : EIO);
    // Closing can report a write that failed late; an error from the write itself takes
    // precedence.
    if (close(descriptor) != 0 && error == 0) error = errno;
    if (error == 0) return {};
    return {error, std::generic_category()};
}
}  // namespace

std::error_code writeSnapshot(const ScreenView& view, const std::filesystem::path& directory, const std::string& name) {
    if (view.text == nullptr || view.graphics == nullptr) return std::make_error_code(std::errc::invalid_argument);
    if (view.mode == ScreenMode::graphics) return writePng(*view.graphics, (directory / (name + ".png")).string());
    std::error_code text = writeText(directory / (name + ".txt"), textSnapshot(*view.text));
    // Tried even when the .txt failed, whose error is then the one returned.
    std::error_code attributes = writeText(directory / (name + ".attr"), attributeSnapshot(*view.text));
    return text ? text : attributes;
}

}  // namespace nimbra
