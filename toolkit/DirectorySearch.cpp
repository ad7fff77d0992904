#include "toolkit/DirectorySearch.h"

#include <algorithm>

namespace nimbra {

namespace {

constexpr int kNameFieldLength = 12;

// Callers may hand names over ended by a zero character, as the old services wanted.
std::string_view beforeZero(std::string_view text) { return text.substr(0, text.find('\0')); }

int takeNext(SearchArea& search) {
    if (search.next >= search.matches.size()) return kNoMoreFiles;
    search.current = search.matches[search.next++];
    return 0;
}

}  // namespace

bool fileExists(Machine& machine, std::string_view name) { return machine.files.fileExists(beforeZero(name)); }

// The matches are taken in one go and kept in the toolkit's own search area, so the
// search goes on unchanged whatever else the program does with the directory meanwhile.
int findFirst(Machine& machine, SearchArea& search, std::string_view pattern, int attributeSet) {
    pattern = beforeZero(pattern);
    if (pattern.empty()) return -1;
    search.matches = machine.files.search(pattern, static_cast<std::uint8_t>(attributeSet));
    search.next = 0;
    return takeNext(search);
}

int findNext(SearchArea& search) { return takeNext(search); }

int entryName(const SearchArea& search, std::string& text) {
    if (text.size() < static_cast<std::size_t>(kNameFieldLength)) return -1;
    const std::string& name = search.current.name;
    std::size_t length = std::min(name.size(), static_cast<std::size_t>(kNameFieldLength));
    text.replace(0, length, name, 0, length);
    return static_cast<int>(length);
}

void entrySize(const SearchArea& search, unsigned& low, unsigned& high) {
    low = search.current.size & 0xFFFFu;
    high = search.current.size >> 16;
}

void entryDate(const SearchArea& search, int& month, int& day, int& year) {
    month = search.current.month;
    day = search.current.day;
    year = search.current.year;
}

// The entry keeps seconds in steps of two, as the directory does.
void entryTime(const SearchArea& search, int& hour, int& minute, int& second) {
    hour = search.current.hour;
    minute = search.current.minute;
    second = search.current.second;
}

int entryAttributes(const SearchArea& search) { return search.current.attributes; }

}  // namespace nimbra
