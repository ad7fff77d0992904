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
    std::size_t end = usage.find("\n\n", start + 1);
    if (start == std::string::npos) return words;
    std::istringstream lines(usage.substr(start, end - start));
    std::regex option("  (--[a-z][a-z-]*)(=?).*");
    std::smatch match;
    for (std::string line; std::getline(lines, line);)
        if (std::regex_match(line, match, option)) words.push_back(match[1].str() + match[2].str());
    return words;
}

}  // namespace nimbra::testing
