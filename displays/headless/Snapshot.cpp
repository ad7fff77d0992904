#include "displays/headless/Snapshot.h"

#include <cstdio>
#include <fstream>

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
            std::snprintf(hex, sizeof hex, "%02X", cellAttribute(screen.shownCell(row, column)));
            result += hex;
        }
        result += '\n';
    }
    return result;
}

namespace {
bool writeText(const std::filesystem::path& path, const std::string& content) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << content;
    return static_cast<bool>(out);
}
}  // namespace

bool writeSnapshot(const ScreenView& view, const std::filesystem::path& directory, const std::string& name) {
    if (view.text == nullptr || view.graphics == nullptr) return false;
    if (view.mode == ScreenMode::graphics) return writePng(*view.graphics, (directory / (name + ".png")).string());
    bool textWritten = writeText(directory / (name + ".txt"), textSnapshot(*view.text));
    return writeText(directory / (name + ".attr"), attributeSnapshot(*view.text)) && textWritten;
}

}  // namespace nimbra
