#include "common/FileList.h"

#include <cstdio>
#include <optional>
#include <utility>

#include "common/FrameCommit.h"
#include "common/FrameImage.h"
#include "toolkit/DirectorySearch.h"
#include "toolkit/StringFilters.h"

namespace nimbra {

namespace {

constexpr int kNameWidth = 12;
constexpr int kFrameNameWidth = 11;
constexpr int kSortStackPairs = 25;
constexpr std::size_t kPlaneDigitAt = 6;  // in a frame file name: 3RADAR2.IMG

std::string twoDigits(int value) {
    char text[8];
    std::snprintf(text, sizeof text, "%02d", value % 100);
    return text;
}

// The current entry's directory date and time as mm/dd/yy and hh:mm.
std::string entryDateText(const SearchArea& search) {
    int month = 0, day = 0, year = 0;
    entryDate(search, month, day, year);
    return twoDigits(month) + "/" + twoDigits(day) + "/" + twoDigits(year);
}

std::string entryTimeText(const SearchArea& search) {
    int hour = 0, minute = 0, second = 0;
    entryTime(search, hour, minute, second);
    return twoDigits(hour) + ":" + twoDigits(minute);
}

std::string currentEntryName(const SearchArea& search) {
    std::string text(kNameWidth, ' ');
    int length = entryName(search, text);
    return text.substr(0, static_cast<std::size_t>(length < 0 ? 0 : length));
}

std::string rightAligned(const std::string& text, int width) {
    if (static_cast<int>(text.size()) >= width) return text;
    return std::string(static_cast<std::size_t>(width) - text.size(), ' ') + text;
}

// A frame file name: a frame digit 1-9, "RADAR", one of `planeCharacters` where the
// plane digit goes, ".IMG"; letters in any case.
std::optional<char> frameOf(std::string_view name, std::string_view planeCharacters) {
    constexpr std::string_view kForm = "#RADAR#.IMG";  // '#' where the frame and the plane stand
    if (name.size() != kForm.size() || name[0] < '1' || name[0] > '9') return std::nullopt;
    if (planeCharacters.find(name[kPlaneDigitAt]) == std::string_view::npos) return std::nullopt;
    for (std::size_t i = 1; i < kForm.size(); ++i) {
        char upper = name[i] >= 'a' && name[i] <= 'z' ? static_cast<char>(name[i] - 'a' + 'A') : name[i];
        if (i != kPlaneDigitAt && upper != kForm[i]) return std::nullopt;
    }
    return name[0];
}

// The utility's delete list shows the plane files of each saved frame as one entry
// for the whole frame, however the directory orders them; every other file is
// listed as itself. Only a plane file listed under its upper-case name is one the
// frame's entry stands for (the file its plane name opens); another spelling of the
// same name is a file of its own, listed as itself.
struct FrameGrouper {
    std::array<bool, 10> listed{};

    // False when the file is a plane of a frame listed already; otherwise the name to list.
    bool take(std::string& name) {
        std::optional<char> frame = frameOfPlaneFile(name);
        if (!frame || name != planeFileName(frameImageFor(*frame).baseName, name[kPlaneDigitAt] - '0')) return true;
        bool& done = listed[static_cast<std::size_t>(*frame - '0')];
        if (done) return false;
        done = true;
        name = wholeFrameEntryName(*frame);
        return true;
    }
};

FileListEntry makeEntry(const ProgramState& state, const FileListRule& rule, const std::string& name) {
    FileListEntry entry;
    std::string shown;
    if (rule.shownName == ShownName::frameName) {
        shown = name;
        translateChars(shown, state.frameNameMap);
        shown = rightAligned(shown, kFrameNameWidth);
        entry.fileName = name;
    } else {
        shown = rightAligned(name, kNameWidth);
        entry.fileName = shown;
    }
    entry.displayLine = shown + "  " + entryDateText(state.search) + "  " + entryTimeText(state.search) + " ";
    return entry;
}

void fillMenu(ProgramState& state, const FileListRule& rule, const FileList& list) {
    std::vector<std::string>& items = state.menus.menuItems[static_cast<std::size_t>(rule.menu)];
    items.assign(1, std::string());
    for (int i = 1; i <= list.count; ++i) items.push_back(list.entry(i).displayLine);
    items.insert(items.end(), rule.fixedEntries.begin(), rule.fixedEntries.end());
    state.menus.menuItemCounts[static_cast<std::size_t>(rule.menu)] = static_cast<int>(items.size()) - 1;
    if (!rule.header.empty()) state.menus.menuHeaders[static_cast<std::size_t>(rule.menu)] = rule.header;
}

}  // namespace

std::optional<char> frameOfPlaneFile(std::string_view name) { return frameOf(name, "0123"); }

std::string wholeFrameEntryName(char frame) { return std::string(1, frame) + "RADAR?.IMG"; }

std::optional<char> frameOfWholeFrameEntry(std::string_view name) { return frameOf(name, "?"); }

FileListRule dataFileRule() {
    return {"*.DAT", ShownName::rightAligned, 0, PlaneGrouping::none, kDataFileMenu, "     Select /L Data File    ",
            {std::string(kOtherEntry), std::string(kFileMainMenuEntry)}};
}

FileListRule frameRule() {
    return {"?RADAR0.IMG", ShownName::frameName, 0, PlaneGrouping::none, kFrameMenu, "",
            {std::string(kFrameReplayHelpEntry), std::string(kFrameMainMenuEntry)}};
}

FileListRule textFileRule(std::string_view extension) {
    return {"*." + std::string(extension), ShownName::rightAligned, kTextFileLimit, PlaneGrouping::none,
            kTextFileMenu, "       Select filename       ", {std::string(kOtherEntry), std::string(kFileMainMenuEntry)}};
}

int buildFileList(ProgramState& state, const FileListRule& rule, FileList& list) {
    list = FileList{};
    recoverFrameCommits(state.machine.files);
    FrameGrouper grouper;
    for (int status = findFirst(state.machine, state.search, rule.pattern, 0); status == 0;
         status = findNext(state.search)) {
        std::string name = currentEntryName(state.search);
        if (rule.grouping == PlaneGrouping::onePerFrame && !grouper.take(name)) continue;
        list.entries.push_back(makeEntry(state, rule, name));
        ++list.count;
        if (rule.limit > 0 && list.count >= rule.limit) break;
    }
    if (list.count == 0) return 0;
    sortFileList(list);
    fillMenu(state, rule, list);
    return list.count;
}

// Quicksort without recursion: the first entry of a range is its pivot, and the two
// parts go on an explicit stack, the larger first so that the smaller is sorted next
// and the stack never holds more than about log2(count) + 1 ranges (25 pairs cover
// lists of millions of files).
void sortFileList(FileList& list) {
    struct Range {
        int first, last;
    };
    std::array<Range, kSortStackPairs> stack{};
    int depth = 0;
    auto line = [&list](int i) -> const std::string& { return list.entries[static_cast<std::size_t>(i)].displayLine; };
    auto swapEntries = [&list](int a, int b) {
        std::swap(list.entries[static_cast<std::size_t>(a)], list.entries[static_cast<std::size_t>(b)]);
    };

    if (list.count > 1) stack[depth++] = {1, list.count};
    while (depth > 0) {
        Range range = stack[--depth];
        if (range.first >= range.last) continue;
        const std::string pivot = line(range.first);
        int up = range.first + 1;
        int down = range.last;
        for (;;) {
            while (up <= range.last && line(up) <= pivot) ++up;
            while (down > range.first && line(down) >= pivot) --down;
            if (up >= down) break;
            swapEntries(up, down);
        }
        swapEntries(range.first, down);

        Range left{range.first, down - 1};
        Range right{down + 1, range.last};
        bool leftLarger = left.last - left.first >= right.last - right.first;
        Range larger = leftLarger ? left : right;
        Range smaller = leftLarger ? right : left;
        if (larger.first <= larger.last) stack[depth++] = larger;
        if (smaller.first <= smaller.last) stack[depth++] = smaller;
    }
}

void fillFrameDates(ProgramState& state, FrameDateTable& table) {
    table.fill(std::string());
    recoverFrameCommits(state.machine.files);
    for (int status = findFirst(state.machine, state.search, "?RADAR0.IMG", 0); status == 0;
         status = findNext(state.search)) {
        std::string name = currentEntryName(state.search);
        table[static_cast<std::size_t>(frameNumberOf(name))] = entryDateText(state.search) + ", " + entryTimeText(state.search);
    }
}

}  // namespace nimbra
