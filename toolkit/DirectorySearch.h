#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "machine/Machine.h"

namespace nimbra {

// The toolkit's own search state: one search at a time per program.
struct SearchArea {
    std::vector<DirectoryEntry> matches;
    std::size_t next = 0;
    DirectoryEntry current;
};

inline constexpr int kNoMoreFiles = 18;  // status of a search with no (more) matches

bool fileExists(Machine& machine, std::string_view name);
// Status 0 when a match is now the current entry; -1 for an empty pattern.
int findFirst(Machine& machine, SearchArea& search, std::string_view pattern, int attributeSet);
int findNext(SearchArea& search);

// Copies the current entry's name into the front of `text` (at least 12 characters)
// and returns its length; -1, leaving the text alone, when the text is shorter.
int entryName(const SearchArea& search, std::string& text);
void entrySize(const SearchArea& search, unsigned& low, unsigned& high);
void entryDate(const SearchArea& search, int& month, int& day, int& year);
void entryTime(const SearchArea& search, int& hour, int& minute, int& second);
int entryAttributes(const SearchArea& search);

}  // namespace nimbra
