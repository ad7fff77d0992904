/*
 * Reads process states and parents out of /proc. One pass over its numeric directories builds a
 * map from parent to children, and a breadth-first walk from the root turns that map into a list.
 */
#include "host/ProcessTree.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

namespace nimbra {

namespace {

namespace fs = std::filesystem;

// The state letter and parent of a process from its /proc stat line; the command name
// in parentheses may hold anything, so the fields are read after its last ')'.
struct ProcessStat {
    char state = '?';
    pid_t parent = 0;
};

bool readStat(pid_t pid, ProcessStat& stat) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(in, line)) return false;
    std::size_t name = line.rfind(')');
    if (name == std::string::npos) return false;
    // For "12 (a) b) S 7" what is left is " S 7", giving state S and parent 7.
    std::istringstream fields(line.substr(name + 1));
    return static_cast<bool>(fields >> stat.state >> stat.parent);
}

}  // namespace

bool processRuns(pid_t pid) {
    ProcessStat stat;
    return readStat(pid, stat) && stat.state != 'Z';
}

std::vector<pid_t> processTree(pid_t root) {
    std::multimap<pid_t, pid_t> children;
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator("/proc", error)) {
        std::string name = entry.path().filename().string();
        if (name.empty() || name.find_first_not_of("0123456789") != std::string::npos) continue;
        pid_t pid = static_cast<pid_t>(std::strtol(name.c_str(), nullptr, 10));
        ProcessStat stat;
        // A process that ended since the directory was listed fails to read and is left out; a
        // zombie below the root stays in.
        if (readStat(pid, stat)) children.emplace(stat.parent, pid);
    }
    std::vector<pid_t> tree;
    if (!processRuns(root)) return tree;
    tree.push_back(root);
    // The list is its own queue; an index stays valid when push_back moves the elements, where an
    // iterator would not.
    for (std::size_t next = 0; next < tree.size(); ++next) {
        auto [first, last] = children.equal_range(tree[next]);
        for (auto it = first; it != last; ++it) tree.push_back(it->second);
    }
    return tree;
}

}  // namespace nimbra
