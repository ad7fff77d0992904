#include "toolkit/PopupMenu.h"

#include <algorithm>

#include "machine/NumberFormat.h"
#include "toolkit/DirectWrite.h"
#include "toolkit/KeysMouseTimer.h"
#include "toolkit/TextWindow.h"

namespace nimbra {

const std::array<MenuCentre, 5> kMenuCentres = {{{12, 40}, {7, 20}, {7, 60}, {18, 60}, {18, 20}}};
const std::array<RefusalTone, 3> kRefusalTones = {{{1000, 1}, {1500, 2}, {500, 1}}};

namespace {

constexpr int kScrollTicks = 2;             // one item every 2 ticks while the pointer rests
constexpr std::uint8_t kMoreAboveMark = 24;  // arrows at the right end of the borders
constexpr std::uint8_t kMoreBelowMark = 25;
constexpr std::uint8_t kRuleCharacter = 0xCD;

enum class PointerPlacement { onBar, stays };
enum class ScrollDirection { none, up, down };

// The open menu. Items `first` to `first` + visible - 1 are shown; the bar is on `choice`,
// always one of them. A list that fits shows every item and `first` stays 1.
struct OpenMenu {
    Machine& machine;
    const std::vector<std::string>& items;
    int count;
    MenuGeometry box;
    std::uint8_t itemAttribute;
    std::uint8_t barAttribute;
    std::uint8_t borderHorizontal;
    bool mousePresent = false;
    int choice = 1;
    int first = 1;
    // A button held since before the opening is ignored until it has been released, and
    // so is a left press made outside the items.
    bool leftSetAside = false;
    bool rightSetAside = false;
    ScrollDirection resting = ScrollDirection::none;
    std::uint64_t restStartTick = 0;
    int restSteps = 0;
};

bool scrolls(const OpenMenu& menu) { return menu.count > menu.box.visibleCount; }
int lastShown(const OpenMenu& menu) { return menu.first + menu.box.visibleCount - 1; }
int rowOf(const OpenMenu& menu, int item) { return menu.box.top + 1 + (item - menu.first + 1); }

std::string_view itemText(const OpenMenu& menu, int item) {
    if (item < 0 || static_cast<std::size_t>(item) >= menu.items.size()) return {};
    return std::string_view(menu.items[item]).substr(0, menu.box.width);
}

void writeItem(OpenMenu& menu, int item, std::uint8_t attribute) {
    writeText(menu.machine, itemText(menu, item), rowOf(menu, item), menu.box.left, attribute, 0);
}

// The arrows where more items lie beyond the view; the plain border otherwise.
void drawScrollMarks(OpenMenu& menu) {
    if (!scrolls(menu)) return;
    int column = menu.box.left + menu.box.width - 1;
    char above = static_cast<char>(menu.first > 1 ? kMoreAboveMark : menu.borderHorizontal);
    char below = static_cast<char>(lastShown(menu) < menu.count ? kMoreBelowMark : menu.borderHorizontal);
    writeText(menu.machine, std::string(1, above), menu.box.top - 1, column, menu.itemAttribute, 0);
    writeText(menu.machine, std::string(1, below), menu.box.top + menu.box.visibleCount + 2, column,
              menu.itemAttribute, 0);
}

// Every item row afresh: the view has moved.
void drawView(OpenMenu& menu) {
    std::string blanks(menu.box.width, ' ');
    for (int item = menu.first; item <= lastShown(menu); ++item) {
        writeText(menu.machine, blanks, rowOf(menu, item), menu.box.left, menu.itemAttribute, 0);
        writeItem(menu, item, item == menu.choice ? menu.barAttribute : menu.itemAttribute);
    }
    drawScrollMarks(menu);
}

void placePointerOnBar(OpenMenu& menu) {
    setMousePosition(menu.machine, kMouseUnitsPerCell * (menu.box.left - 1),
                     kMouseUnitsPerCell * (rowOf(menu, menu.choice) - 1));
}

// Puts the bar on `item` with the view starting at `first`; the pointer jumps to the
// left end of the bar unless it is to stay where it rests.
void moveBar(OpenMenu& menu, int item, int first, PointerPlacement pointer) {
    if (menu.mousePresent) hideMousePointer(menu.machine);
    if (first != menu.first) {
        menu.first = first;
        menu.choice = item;
        drawView(menu);
    } else {
        writeItem(menu, menu.choice, menu.itemAttribute);
        menu.choice = item;
        writeItem(menu, menu.choice, menu.barAttribute);
    }
    if (menu.mousePresent) {
        if (pointer == PointerPlacement::onBar) placePointerOnBar(menu);
        showMousePointer(menu.machine);
    }
}

// The view moves only as far as it must to show `item`.
int viewShowing(const OpenMenu& menu, int item) {
    if (item < menu.first) return item;
    if (item > lastShown(menu)) return item - menu.box.visibleCount + 1;
    return menu.first;
}

void moveHighlight(OpenMenu& menu, int item) { moveBar(menu, item, viewShowing(menu, item), PointerPlacement::onBar); }

// Bar and view move by a page together, each stopping at the ends of the list.
void page(OpenMenu& menu, int offset) {
    int first = std::clamp(menu.first + offset, 1, menu.count - menu.box.visibleCount + 1);
    int item = std::clamp(menu.choice + offset, 1, menu.count);
    moveBar(menu, item, first, PointerPlacement::onBar);
}

// One item of scrolling towards `direction`, the bar on the item at that edge of the
// view; false when the list is already at its end there.
bool scrollOne(OpenMenu& menu, ScrollDirection direction) {
    int offset = direction == ScrollDirection::down ? 1 : -1;
    int first = std::clamp(menu.first + offset, 1, menu.count - menu.box.visibleCount + 1);
    int item = direction == ScrollDirection::down ? first + menu.box.visibleCount - 1 : first;
    if (first == menu.first && item == menu.choice) return false;
    moveBar(menu, item, first, PointerPlacement::stays);
    return true;
}

// The pointer rests on the rule or the bottom border: one item at once, then one for
// every further two ticks. Time may have jumped (headless runs), so what is due is
// counted from the tick the rest began.
void scrollWhileResting(OpenMenu& menu, ScrollDirection direction) {
    std::uint64_t now = menu.machine.ticks();
    if (direction != menu.resting) {
        menu.resting = direction;
        menu.restStartTick = now;
        menu.restSteps = 0;
    }
    int due = 1 + static_cast<int>(std::min<std::uint64_t>((now - menu.restStartTick) / kScrollTicks, menu.count));
    int steps = due - menu.restSteps;
    menu.restSteps = due;
    while (steps-- > 0 && scrollOne(menu, direction)) {
    }
}

void refuse(Machine& machine) {
    for (const RefusalTone& tone : kRefusalTones) machine.tone(tone.frequencyHz, tone.ticks);
}

enum class Outcome { open, chosen, left };

// A button acts while it is held down, unless it was set aside until its release. A
// click quicker than one pass of the loop (a tap on a touchpad) has been released before
// the loop looks; its press acts all the same.
bool buttonActs(bool& setAside, bool held, int presses) {
    setAside = setAside && held && presses == 0;
    return (held && !setAside) || presses > 0;
}

// The right button leaves wherever the pointer is. The left chooses the item under the
// pointer, so a left press outside the items does nothing, and neither does holding it
// on into them; the bar follows the pointer only while it is over the items.
Outcome handleMouse(OpenMenu& menu) {
    bool leftHeld = false, rightHeld = false;
    getMouseButtons(menu.machine, leftHeld, rightHeld);
    int leftPresses = 0, rightPresses = 0;
    getMousePresses(menu.machine, leftPresses, rightPresses);
    bool leftDown = buttonActs(menu.leftSetAside, leftHeld, leftPresses);
    if (buttonActs(menu.rightSetAside, rightHeld, rightPresses)) return Outcome::left;
    if (leftDown && !mousePressedWithinLimits(menu.machine, MouseButton::left)) {
        leftDown = false;
        menu.leftSetAside = leftHeld;
    }
    // A notch of the wheel moves the bar one item, the view following, up to the ends.
    if (int notches = getMouseWheel(menu.machine); notches != 0)
        moveHighlight(menu, std::clamp(menu.choice + notches, 1, menu.count));

    int x = 0, y = 0;
    getMousePosition(menu.machine, x, y);
    if (!mousePointerWithinLimits(menu.machine)) {
        menu.resting = ScrollDirection::none;
        return Outcome::open;
    }
    int row = y / kMouseUnitsPerCell - menu.box.top;  // 1 for the first row shown
    if (row >= 1 && row <= menu.box.visibleCount) {
        menu.resting = ScrollDirection::none;
        int item = menu.first + row - 1;
        if (leftDown) {
            menu.choice = item;
            return Outcome::chosen;
        }
        if (item != menu.choice) moveBar(menu, item, menu.first, PointerPlacement::onBar);
    } else if (scrolls(menu)) {
        scrollWhileResting(menu, row < 1 ? ScrollDirection::up : ScrollDirection::down);
    }
    return Outcome::open;
}

Outcome handleKey(OpenMenu& menu) {
    ConsoleKey key = readConsoleKey(menu.machine);
    if (key.count == 0) return Outcome::open;
    if (key.count == 1) {
        if (key.key == Key::kEnter) return Outcome::chosen;
        if (key.key == Key::kEscape) return Outcome::left;
        refuse(menu.machine);
        return Outcome::open;
    }
    if (key.key == Key::kDown) {
        moveHighlight(menu, menu.choice == menu.count ? 1 : menu.choice + 1);
    } else if (key.key == Key::kUp) {
        moveHighlight(menu, menu.choice == 1 ? menu.count : menu.choice - 1);
    } else if (key.key == Key::kPageDown && scrolls(menu)) {
        page(menu, menu.box.visibleCount);
    } else if (key.key == Key::kPageUp && scrolls(menu)) {
        page(menu, -menu.box.visibleCount);
    } else {
        refuse(menu.machine);
    }
    return Outcome::open;
}

void openMouse(OpenMenu& menu) {
    menu.mousePresent = resetMouse(menu.machine) > 0;
    if (!menu.mousePresent) return;
    const MenuGeometry& box = menu.box;
    // Over the item rows; a scrolling list adds the rule and the bottom border.
    int firstRow = scrolls(menu) ? box.top + 1 : box.top + 2;
    int lastRow = scrolls(menu) ? box.top + box.visibleCount + 2 : box.top + box.visibleCount + 1;
    setMouseLimits(menu.machine, kMouseUnitsPerCell * (box.left - 1), kMouseUnitsPerCell * (firstRow - 1),
                   kMouseUnitsPerCell * (box.left + box.width - 2), kMouseUnitsPerCell * (lastRow - 1));
    placePointerOnBar(menu);
    showMousePointer(menu.machine);
    getMouseButtons(menu.machine, menu.leftSetAside, menu.rightSetAside);
}

int longestText(std::string_view header, const std::vector<std::string>& items, int itemCount) {
    std::size_t longest = header.size();
    for (int item = 1; item <= itemCount && static_cast<std::size_t>(item) < items.size(); ++item)
        longest = std::max(longest, items[item].size());
    return static_cast<int>(longest);
}

}  // namespace

MenuGeometry menuGeometry(int itemCount, int width, std::string_view placement) {
    MenuGeometry box{};
    box.width = std::min(width, kMaxInsideColumns);
    box.visibleCount = std::min(itemCount, kMaxVisibleItems);
    if (placement.find(':') != std::string_view::npos) {
        box.top = roundHalfEven(valueOf(placement.substr(0, 2))) + 1;
        box.left = roundHalfEven(valueOf(placement.substr(placement.size() >= 2 ? placement.size() - 2 : 0)));
    } else {
        int preset = roundHalfEven(valueOf(placement));
        if (preset < 0 || preset >= static_cast<int>(kMenuCentres.size())) preset = 0;
        const MenuCentre& centre = kMenuCentres[preset];
        box.top = roundHalfEven(centre.row - (box.visibleCount + 2) / 2.0f + 0.5f);
        box.left = roundHalfEven(centre.column - box.width / 2.0f + 0.5f);
    }
    // Borders on rows 1-25 and columns 1-80.
    box.top = std::clamp(box.top, 2, kTextRows - 2 - box.visibleCount);
    box.left = std::clamp(box.left, 2, kTextColumns - box.width);
    return box;
}

std::string centredHeader(std::string_view header, int width) {
    int length = static_cast<int>(header.size());
    if (length >= width) return std::string(header.substr(0, width));
    int before = roundHalfEven(width / 2.0f - length / 2.0f - 0.5f);
    return std::string(before, ' ') + std::string(header) + std::string(width - before - length, ' ');
}

void PopupMenu(Machine& machine, PopupMenuState& state, std::string& header, int& itemCount, int menuNumber,
               const MenuItemTable& items, int borderStyle, int itemForeground, int itemBackground,
               int headerForeground, int headerBackground, std::string_view placement, [[maybe_unused]] int reserved,
               int& choice) {
    choice = 0;
    if (itemCount < 1 || menuNumber < 0 || menuNumber >= kMenuCount) return;
    const std::vector<std::string>& menuItems = items[menuNumber];

    MenuGeometry box = menuGeometry(itemCount, longestText(header, menuItems, itemCount), placement);
    saveScreen(machine, state.saved);
    TextWindow window;
    window.left = box.left;
    window.top = box.top;
    window.right = box.left + box.width - 1;
    window.bottom = box.top + box.visibleCount + 1;
    window.borderStyle = borderStyle;
    window.effects = 0;
    window.foreground = itemForeground;
    window.background = itemBackground;
    drawWindow(machine, window);

    OpenMenu menu{machine,
                  menuItems,
                  itemCount,
                  box,
                  packAttribute(itemForeground, itemBackground),
                  packAttribute(itemBackground, itemForeground),
                  borderStyleOf(borderStyle).horizontal};
    header = centredHeader(header, box.width);
    writeText(machine, header, box.top, box.left, packAttribute(headerForeground, headerBackground), 0);
    writeText(machine, std::string(box.width, static_cast<char>(kRuleCharacter)), box.top + 1, box.left,
              menu.itemAttribute, 0);
    for (int item = 1; item <= box.visibleCount; ++item) writeItem(menu, item, menu.itemAttribute);
    drawScrollMarks(menu);

    flushKeyboard(machine);  // keys typed before the menu opened are no choice
    writeItem(menu, 1, menu.barAttribute);
    openMouse(menu);

    Outcome outcome = Outcome::open;
    while (outcome == Outcome::open) {
        if (menu.mousePresent) outcome = handleMouse(menu);
        if (outcome == Outcome::open) outcome = handleKey(menu);
    }
    choice = outcome == Outcome::chosen ? menu.choice : 0;

    if (menu.mousePresent) hideMousePointer(machine);
    restoreScreen(machine, state.saved);
}

}  // namespace nimbra
