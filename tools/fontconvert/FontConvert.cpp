// Converts console fonts of the system into the code page 437 glyph table that the
// graphics screen draws text with. Run at build time:
//   nimbra_fontconvert OUTPUT.cpp FONT.psf[.gz] [FALLBACK.psf[.gz] ...]
// The first font gives the look; the others fill in what it lacks or only approximates.
#include <zlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "machine/PsfFont.h"

namespace {

// The whole file, unpacked when it is gzip'd (zlib reads plain files as they are).
bool readFile(const char* path, std::vector<std::uint8_t>& bytes) {
    gzFile file = gzopen(path, "rb");
    if (file == nullptr) {
        return false;
    }
    std::uint8_t buffer[65536];
    int count = 0;
    while ((count = gzread(file, buffer, sizeof buffer)) > 0) {
        bytes.insert(bytes.end(), buffer, buffer + count);
    }
    bool complete = count == 0;
    gzclose(file);
    return complete;
}

bool loadFont(const char* path, std::vector<nimbra::PsfFont>& fonts) {
    std::vector<std::uint8_t> bytes;
    if (!readFile(path, bytes)) {
        std::cerr << "nimbra_fontconvert: cannot read " << path << "\n";
        return false;
    }
    std::string error;
    auto font = nimbra::parsePsfFont(bytes, error);
    if (!font) {
        std::cerr << "nimbra_fontconvert: " << path << ": " << error << "\n";
        return false;
    }
    if (font->height != nimbra::kGlyphHeight || font->width > nimbra::kGlyphWidth) {
        std::cerr << "nimbra_fontconvert: " << path << " is " << font->width << " x " << font->height
                  << ", not an 8 x 14 font\n";
        return false;
    }
    fonts.push_back(std::move(*font));
    return true;
}

std::string hexByte(unsigned value) {
    char text[8];
    std::snprintf(text, sizeof text, "0x%02X", value & 0xFF);
    return text;
}

std::string sourceText(const nimbra::Cp437Glyphs& table, const std::vector<std::string>& fontNames) {
    std::string out = "// Generated at build time by nimbra_fontconvert; do not edit.\n";
    out += "#include \"machine/FontData.h\"\n\nnamespace nimbra {\n\nconst std::array<Glyph, 256> kCp437Font = {{\n";
    for (int code = 0; code < 256; ++code) {
        out += "    {";
        for (int row = 0; row < nimbra::kGlyphHeight; ++row) {
            out += hexByte(table.glyphs[code][row]);
            out += row + 1 < nimbra::kGlyphHeight ? ", " : "";
        }
        out += "},  // " + hexByte(code) + " ";
        switch (table.fit[code]) {
        case nimbra::GlyphFit::missing:
            out += "in none of the fonts: a box";
            break;
        case nimbra::GlyphFit::approximate:
            out += fontNames[table.font[code]] + ", only approximately";
            break;
        case nimbra::GlyphFit::own:
            out += fontNames[table.font[code]];
            break;
        }
        out += "\n";
    }
    out += "}};\n\n}  // namespace nimbra\n";
    return out;
}

bool writeFile(const std::string& path, const std::string& text) {
    std::string temporary = path + ".tmp";
    {
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        file << text;
        if (!file.flush()) {
            return false;
        }
    }
    return std::rename(temporary.c_str(), path.c_str()) == 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::cerr << "usage: nimbra_fontconvert OUTPUT.cpp FONT.psf[.gz] [FALLBACK.psf[.gz] ...]\n";
        return 2;
    }
    std::vector<nimbra::PsfFont> fonts;
    std::vector<std::string> fontNames;
    for (int argument = 2; argument < argc; ++argument) {
        if (!loadFont(argv[argument], fonts)) {
            return 1;
        }
        fontNames.push_back(std::filesystem::path(argv[argument]).filename().string());
    }
    nimbra::Cp437Glyphs table = nimbra::cp437GlyphsOf(fonts);
    if (!writeFile(argv[1], sourceText(table, fontNames))) {
        std::cerr << "nimbra_fontconvert: cannot write " << argv[1] << "\n";
        return 1;
    }
    int missing = 0;
    for (nimbra::GlyphFit fit : table.fit) {
        missing += fit == nimbra::GlyphFit::missing ? 1 : 0;
    }
    if (missing > 0) {
        std::cerr << "nimbra_fontconvert: " << missing << " characters of code page 437 are in none of the fonts;"
                  << " they show as boxes\n";
    }
    return 0;
}
