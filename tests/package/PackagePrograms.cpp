/*
 * Splits the build's program list at blanks and turns the option list of a --help text into
 * completion words, in the order listed.
 */
#include "PackagePrograms.h"

#include <regex>
#include <sstream>

namespace nimbra::testing {

std::vector<std::string> packagePrograms() {
    std::vector<std::string> programs;
    std::istringstream names(NIMBRA_PROGRAMS);
    for (std::string name; names >> name;) programs.push_back(name);
    return programs;
}

std::vector<std::string> usageOptionWords(const std::string& usage) {
    std::vector<std::string> words;
    std::size_t start = usage.find("\nOptions:\n");
    // Without a blank line after the options, end is npos and substr runs to the end of the text.
    std::size_t end = usage.find("\n\n", start + 1);
    if (start == std::string::npos) return words;
    std::istringstream lines(usage.substr(start, end - start));
    std::regex option("  (-[a-zA-Z], )?(--[a-z][a-z-]*)(=?).*");
    std::smatch match;
    for (std::string line; std::getline(lines, line);) {
        if (!std::regex_match(line, match, option)) continue;
        // "  -o, --output=OUT.DAT" gives "--output=" and then "-o".
        words.push_back(match[2].str() + match[3].str());
        if (match[1].matched) words.push_back(match[1].str().substr(0, 2));
    }
    return words;
}

}  // namespace nimbra::testing
