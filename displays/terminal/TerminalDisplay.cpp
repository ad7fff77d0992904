#include "displays/terminal/TerminalDisplay.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include "displays/terminal/KittyPicture.h"
#include "displays/terminal/QuadrantFrame.h"
#include "displays/terminal/ScreenPlacement.h"
#include "displays/terminal/SixelPicture.h"
#include "displays/terminal/SizeMessage.h"
#include "displays/terminal/TextFrame.h"
#include "host/ChildProcess.h"
#include "machine/Machine.h"
#include "machine/TimerTicks.h"

namespace nimbra {
namespace {

constexpr char kDeviceAttributesQuery[] = "\x1b[c";
// Every terminal answers the device attributes query, the wait ending with its reply;
// one that does not answer within this time (long enough for a busy machine or a slow
// link) is taken to know nothing beyond the basic sequences.
constexpr std::chrono::milliseconds kReplyTimeout{1000};
// A terminal that answered at start answers again; this only bounds the wait should it not.
constexpr std::chrono::milliseconds kKnownReplyTimeout{2000};
// A wait longer than this (about 30 years) waits for ever.
constexpr std::uint64_t kLongestWaitMilliseconds = 1000000000000;
constexpr int kLongestPollMs = 60'000;
constexpr int kReadChunk = 4096;
// Another program starts on a clear screen, as it would after the program cleared it.
constexpr char kClearForProgram[] = "\x1b[H\x1b[2J";

std::string_view environmentValue(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

}  // namespace

bool TerminalDisplay::start(std::string& error) {
    TerminalFacts facts{environmentValue("COLORTERM"), environmentValue("TERM"), std::nullopt, std::nullopt, std::nullopt};
    if (!detectCapabilities(facts).usable) {
        error = "the terminal (TERM=" + std::string(facts.term) + ") cannot show a full screen";
        return false;
    }
    if (!session_.open(error)) return false;
    session_.take();
    askTerminal(facts);
    capabilities_ = detectCapabilities(facts);
    writer_ = FrameWriter(capabilities_.colours);
    readTerminalSize();
    return true;
}

// Asks for the graphics the terminal has, and last for its device attributes, which
// every terminal answers: the replies to the others come before it or not at all. Keys
// typed meanwhile are kept; the replies are taken out of the input. The Linux console
// is not asked about the kitty protocol, as it would print the question.
void TerminalDisplay::askTerminal(TerminalFacts& facts) {
    std::string queries = facts.term == "linux" ? "" : kKittyGraphicsQuery;
    answersQueries_ = askUntilAttributes(queries + kSixelGeometryQuery + kDeviceAttributesQuery, kReplyTimeout);
    facts.deviceAttributes = replies_.deviceAttributes;
    facts.sixelGeometry = replies_.sixelGeometry;
    facts.kittyGraphics = replies_.kittyGraphics;
}

// Sends the queries, which end with the device attributes query, and reads until its
// reply or the timeout; the replies that came are kept in `replies_`. True when the
// device attributes were answered.
bool TerminalDisplay::askUntilAttributes(const std::string& queries, std::chrono::milliseconds timeout) {
    send(queries);
    Clock::time_point deadline = Clock::now() + timeout;
    auto take = [this](TerminalInput::Kind kind, std::optional<std::string>& into) {
        auto reply = std::find_if(inputs_.begin(), inputs_.end(), [kind](const TerminalInput& input) { return input.kind == kind; });
        if (reply == inputs_.end()) return false;
        into = reply->parameters;
        inputs_.erase(reply);
        return true;
    };
    while (!hungUp_) {
        take(TerminalInput::Kind::kittyGraphics, replies_.kittyGraphics);
        take(TerminalInput::Kind::sixelGeometry, replies_.sixelGeometry);
        if (take(TerminalInput::Kind::deviceAttributes, replies_.deviceAttributes)) return true;
        if (Clock::now() >= deadline) break;
        readInput(timeoutUntil(deadline));
    }
    return false;
}

// A terminal that does not tell its size is taken to be 80 x 25.
void TerminalDisplay::readTerminalSize() {
    winsize size{};
    bool known = ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0 && size.ws_row > 0;
    columns_ = known ? size.ws_col : kTextColumns;
    rows_ = known ? size.ws_row : kTextRows;
    pixelWidth_ = known ? size.ws_xpixel : 0;
    pixelHeight_ = known ? size.ws_ypixel : 0;
}

// Where the picture goes in pixels; no value when the terminal draws none, or none
// large enough at its size.
std::optional<CellPicture> TerminalDisplay::pixelPlacement() const {
    switch (capabilities_.graphics) {
        case GraphicsProtocol::kitty: return placePicture(columns_, rows_, pixelWidth_, pixelHeight_, kKittyImageLimit);
        case GraphicsProtocol::sixel:
            return placePicture(columns_, rows_, pixelWidth_, pixelHeight_, capabilities_.sixelLimit);
        case GraphicsProtocol::none: break;
    }
    return std::nullopt;
}

TerminalDisplay::Picture TerminalDisplay::pictureFor(const ScreenView& view) const {
    if (!terminalLargeEnough(columns_, rows_)) return Picture::sizeMessage;
    if (view.mode == ScreenMode::text) return Picture::text;
    if (!pixelPlacement()) return Picture::blocks;
    return capabilities_.graphics == GraphicsProtocol::kitty ? Picture::kitty : Picture::sixel;
}

void TerminalDisplay::show(const ScreenView& view) {
    handleNotes();
    view_ = view;
    render();
}

void TerminalDisplay::render() {
    if (!view_ || hungUp_) return;
    const ScreenView& view = *view_;
    Picture picture = pictureFor(view);
    bool cursorVisible = picture == Picture::text && view.cursorVisible;
    // Only the screen shown counts: the clock goes on writing text during graphics.
    bool image = picture == Picture::sixel || picture == Picture::kitty;
    bool graphicsShown = image || picture == Picture::blocks;
    ShownState state{picture,
                     picture == Picture::text ? view.text->version() : 0,
                     graphicsShown ? view.graphics->version() : 0,
                     view.borderColour,
                     cursorVisible,
                     view.cursorRow,
                     view.cursorColumn,
                     columns_,
                     rows_};
    if (shown_ == state) return;
    std::string out;
    // An image lies over the cells: going to or from one starts from a clear screen, and
    // a kitty image stays until it is deleted.
    bool imageBefore = shown_ && (shown_->picture == Picture::sixel || shown_->picture == Picture::kitty);
    if (shown_ && imageBefore != image) writer_.invalidate();
    bool kittyBefore = shown_ && shown_->picture == Picture::kitty;
    if (kittyBefore && picture != Picture::kitty) out += kittyPictureRemoval();

    TerminalFrame frame(columns_, rows_, TerminalCell{U' ', view.borderColour, view.borderColour, false});
    if (picture == Picture::sizeMessage) composeSizeMessage(frame);
    if (picture == Picture::text) composeTextFrame(*view.text, view.borderColour, frame);
    if (picture == Picture::blocks) composeQuadrantFrame(*view.graphics, view.borderColour, frame);
    bool cellsSent = writer_.update(frame, out);
    bool graphicsChanged = !shown_ || shown_->graphicsVersion != state.graphicsVersion;
    // Cells written over a sixel image wipe it there; a kitty image lies above them.
    bool imageDue = picture == Picture::sixel ? cellsSent || graphicsChanged : graphicsChanged || !kittyBefore;
    if (image && imageDue) {
        CellPicture placement = *pixelPlacement();
        appendCursorPosition(out, placement.row, placement.column);
        out += picture == Picture::sixel ? sixelPictureOf(*view.graphics, placement, view.borderColour)
                                         : kittyPictureOf(*view.graphics, placement);
    }
    if (cursorVisible) {
        ScreenOrigin origin = screenOrigin(columns_, rows_);
        appendCursorPosition(out, origin.row + view.cursorRow - 1, origin.column + view.cursorColumn - 1);
        if (!cursorShown_) out += "\x1b[?25h";
    } else if (cursorShown_) {
        out += "\x1b[?25l";
    }
    cursorShown_ = cursorVisible;
    send(out);
    shown_ = state;
}

// After a resize, a stop or another program the terminal's content is unknown.
void TerminalDisplay::redrawEverything() {
    readTerminalSize();
    writer_.invalidate();
    shown_.reset();
    cursorShown_ = false;  // taking the terminal hides the cursor
    render();
}

void TerminalDisplay::handleNotes() {
    SessionNotes notes = session_.takeNotes();
    if (notes.resized || notes.resumed) redrawEverything();
}

std::uint64_t TerminalDisplay::ticks() const {
    auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start_);
    return ticksOfTime(static_cast<std::uint64_t>(elapsed.count()), kMillisecondsPerSecond, Rounding::down);
}

std::int64_t TerminalDisplay::nowMs() const {
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start_).count();
}

TerminalDisplay::Clock::time_point TerminalDisplay::timeOfTick(std::uint64_t tick) const {
    std::uint64_t milliseconds = timeOfTicks(tick, kMillisecondsPerSecond, Rounding::up);
    if (milliseconds > kLongestWaitMilliseconds) return Clock::time_point::max();
    return start_ + std::chrono::milliseconds(milliseconds);
}

// Milliseconds to wait in poll: up to the deadline, or to the end of a pending Escape.
int TerminalDisplay::timeoutUntil(Clock::time_point deadline) const {
    Clock::time_point now = Clock::now();
    if (deadline <= now) return 0;
    double untilDeadline = std::chrono::duration<double, std::milli>(deadline - now).count();
    double timeout = std::min(std::ceil(untilDeadline), static_cast<double>(kLongestPollMs));
    if (std::optional<std::int64_t> expiry = decoder_.expiryTime()) {
        timeout = std::min(timeout, static_cast<double>(std::max<std::int64_t>(0, *expiry - nowMs())));
    }
    return static_cast<int>(timeout);
}

// Waits at most `timeoutMs` for bytes or a note, and decodes what came.
void TerminalDisplay::readInput(int timeoutMs) {
    pollfd watched[2] = {{hungUp_ ? -1 : STDIN_FILENO, POLLIN, 0}, {session_.wakeDescriptor(), POLLIN, 0}};
    int ready = poll(watched, 2, timeoutMs);
    std::vector<TerminalInput> decoded;
    if (ready > 0 && watched[1].revents != 0) handleNotes();
    if (ready > 0 && watched[0].revents != 0) {
        char bytes[kReadChunk];
        ssize_t count = (watched[0].revents & POLLIN) != 0 ? read(STDIN_FILENO, bytes, sizeof bytes) : 0;
        if (count > 0) {
            decoder_.feed(std::string_view(bytes, static_cast<std::size_t>(count)), nowMs(), decoded);
        } else if (count == 0 || (errno != EINTR && errno != EAGAIN)) {
            hungUp_ = true;
            closePending_ = true;
        }
    }
    decoder_.expire(nowMs(), decoded);
    inputs_.insert(inputs_.end(), decoded.begin(), decoded.end());
}

// Hands what was decoded to the sink; true when anything was handed over. Each input
// leaves the queue before the sink sees it, since the sink may end the program. While
// the terminal is too small to show the screen, keys and the mouse are dropped: the
// person cannot see what they would do. Mouse positions count from the screen's corner.
bool TerminalDisplay::deliver(InputSink& sink) {
    bool delivered = false;
    bool screenShown = terminalLargeEnough(columns_, rows_);
    ScreenOrigin origin = screenOrigin(columns_, rows_);
    while (!inputs_.empty()) {
        TerminalInput input = inputs_.front();
        inputs_.pop_front();
        if (!screenShown) continue;
        switch (input.kind) {
            case TerminalInput::Kind::key: sink.keyTyped(input.key); break;
            case TerminalInput::Kind::mouseMove:
                sink.mouseMoved(input.x - origin.column * kMouseUnitsPerCell, input.y - origin.row * kMouseUnitsPerCell);
                break;
            case TerminalInput::Kind::mouseButton: sink.mouseButton(input.button, input.down); break;
            case TerminalInput::Kind::mouseWheel: sink.mouseWheel(input.notches); break;
            case TerminalInput::Kind::deviceAttributes:
            case TerminalInput::Kind::sixelGeometry:
            case TerminalInput::Kind::kittyGraphics: continue;  // a reply come too late
        }
        delivered = true;
    }
    if (closePending_) {
        closePending_ = false;
        sink.closeRequested();
        delivered = true;
    }
    return delivered;
}

void TerminalDisplay::waitUntil(InputSink* sink, Clock::time_point deadline, WaitEnd end) {
    do {
        readInput(sink && (!inputs_.empty() || closePending_) ? 0 : timeoutUntil(deadline));
        if (sink && deliver(*sink) && end == WaitEnd::onInput) return;
    } while (Clock::now() < deadline);
}

void TerminalDisplay::pollInput(InputSink& sink) {
    readInput(0);
    deliver(sink);
}

void TerminalDisplay::awaitInput(InputSink& sink, std::uint64_t untilTick) {
    waitUntil(&sink, timeOfTick(untilTick), WaitEnd::onInput);
}

void TerminalDisplay::sleepUntil(InputSink& sink, std::uint64_t untilTick) {
    waitUntil(&sink, timeOfTick(untilTick), WaitEnd::atDeadline);
}

// Input arriving during the pause is kept for the next poll.
void TerminalDisplay::pause(int milliseconds) {
    waitUntil(nullptr, Clock::now() + std::chrono::milliseconds(milliseconds), WaitEnd::atDeadline);
}

void TerminalDisplay::beep() { send("\a"); }

// A terminal plays no tones: the bell stands for each.
void TerminalDisplay::tone(int, int) { send("\a"); }

// A terminal has no keyboard lights to set.
void TerminalDisplay::lockFlagsChanged(std::uint8_t) {}

// Input meant for us never reaches the other program, and what it left unread never
// reaches us: pending bytes and any half-read escape sequence are dropped on both sides
// of the hand-over. A terminal that answers queries answers in order, so once the
// mouse reports are off, its answer to one more query comes after every report it
// sent before (the release half of the click that chose the program).
void TerminalDisplay::dropInput() {
    session_.dropPendingInput();
    decoder_ = InputDecoder();
    inputs_.clear();
}

// A kitty image would stay over what comes after.
void TerminalDisplay::removeImage() {
    if (shown_ && shown_->picture == Picture::kitty) send(kittyPictureRemoval());
    shown_.reset();
}

int TerminalDisplay::runProgram(const std::vector<std::string>& argv, const std::string& directory) {
    removeImage();
    session_.stopMouseReports();
    if (answersQueries_) askUntilAttributes(kDeviceAttributesQuery, kKnownReplyTimeout);
    dropInput();
    session_.release();
    send(kClearForProgram);
    int status = runAndWait(argv, directory, ChildInput::inherit);
    dropInput();
    session_.take();
    redrawEverything();
    return status;
}

void TerminalDisplay::programEnded(int) {
    removeImage();
    session_.release();
}

void TerminalDisplay::send(const std::string& bytes) {
    std::size_t done = 0;
    while (!hungUp_ && done < bytes.size()) {
        ssize_t written = write(STDOUT_FILENO, bytes.data() + done, bytes.size() - done);
        if (written > 0) {
            done += static_cast<std::size_t>(written);
        } else if (written < 0 && errno == EAGAIN) {
            // Another program left the terminal non-blocking: wait until it takes more.
            pollfd output{STDOUT_FILENO, POLLOUT, 0};
            poll(&output, 1, kLongestPollMs);
        } else if (written == 0 || errno != EINTR) {
            hungUp_ = true;
            closePending_ = true;
        }
    }
}

}  // namespace nimbra
