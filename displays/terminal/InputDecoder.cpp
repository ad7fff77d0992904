#include "displays/terminal/InputDecoder.h"

#include <charconv>
#include <limits>

#include "machine/Cp437.h"

namespace nimbra {
namespace {

constexpr char kEscape = '\x1b';
constexpr std::uint8_t kShiftTab = 15;  // scan codes of keys the old keyboard also had
constexpr std::uint8_t kF11 = 133;
constexpr std::uint8_t kF12 = 134;
// A sequence this long without an end is noise, not a key.
constexpr std::size_t kLongestSequence = 64;

struct KeyByNumber {
    int number;
    std::uint8_t scanCode;
};
struct KeyByFinal {
    char final;
    std::uint8_t scanCode;
};

// ESC [ n ~ (VT220, xterm, rxvt and the Linux console; 7 and 8 are rxvt's Home and End).
constexpr KeyByNumber kTildeKeys[] = {
    {1, Key::kHome},       {2, Key::kInsert},     {3, Key::kDelete},     {4, Key::kEnd},
    {5, Key::kPageUp},     {6, Key::kPageDown},   {7, Key::kHome},       {8, Key::kEnd},
    {11, Key::kF1},        {12, Key::kF1 + 1},    {13, Key::kF1 + 2},    {14, Key::kF1 + 3},
    {15, Key::kF1 + 4},    {17, Key::kF1 + 5},    {18, Key::kF1 + 6},    {19, Key::kF1 + 7},
    {20, Key::kF1 + 8},    {21, Key::kF1 + 9},    {23, kF11},            {24, kF12},
};

// ESC [ X and ESC O X, also with xterm's modifier parameters (ESC [ 1 ; 5 A).
constexpr KeyByFinal kLetterKeys[] = {
    {'A', Key::kUp},     {'B', Key::kDown},   {'C', Key::kRight},  {'D', Key::kLeft},
    {'H', Key::kHome},   {'F', Key::kEnd},    {'P', Key::kF1},     {'Q', Key::kF1 + 1},
    {'R', Key::kF1 + 2}, {'S', Key::kF1 + 3}, {'Z', kShiftTab},
};

// ESC [ [ X, the Linux console's F1-F5.
constexpr KeyByFinal kLinuxFunctionKeys[] = {
    {'A', Key::kF1}, {'B', Key::kF1 + 1}, {'C', Key::kF1 + 2}, {'D', Key::kF1 + 3}, {'E', Key::kF1 + 4},
};

template <typename Table, typename Value, typename Field>
std::optional<std::uint8_t> lookUp(const Table& table, Value wanted, Field field) {
    for (const auto& entry : table) {
        if (entry.*field == wanted) return entry.scanCode;
    }
    return std::nullopt;
}

// The ';'-separated numbers of a parameter text; an empty field is 0. None when a
// number is too large for an int: such a sequence means nothing and is dropped.
std::optional<std::vector<int>> numbersOf(std::string_view text) {
    std::vector<int> numbers;
    if (text.empty()) return numbers;
    while (true) {
        std::size_t end = text.find(';');
        std::string_view field = text.substr(0, end);
        int value = 0;
        if (std::from_chars(field.data(), field.data() + field.size(), value).ec == std::errc::result_out_of_range)
            return std::nullopt;
        numbers.push_back(value);
        if (end == std::string_view::npos) return numbers;
        text.remove_prefix(end + 1);
    }
}

bool isParameterByte(unsigned char byte) { return byte >= 0x30 && byte <= 0x3F; }
bool isIntermediateByte(unsigned char byte) { return byte >= 0x20 && byte <= 0x2F; }
bool isFinalByte(unsigned char byte) { return byte >= 0x40 && byte <= 0x7E; }

// The highest cell whose driver units still fit an int; a report beyond it is dropped.
constexpr int kHighestCell = std::numeric_limits<int>::max() / kMouseUnitsPerCell + 1;

int driverUnitsOf(int cell) { return cell > 0 ? (cell - 1) * kMouseUnitsPerCell : 0; }

// The outcome of decoding the front of the pending bytes: how many bytes it took, or
// none while the item there is still incomplete.
using Taken = std::optional<std::size_t>;

class FrontDecoder {
public:
    FrontDecoder(std::vector<TerminalInput>& out, std::optional<MouseButton>& legacyButtonDown)
        : out_(out), legacyButtonDown_(legacyButtonDown) {}

    Taken decode(std::string_view data) {
        auto byte = static_cast<unsigned char>(data[0]);
        if (byte == kEscape) return decodeEscape(data);
        if (byte >= 0x80) return decodeUtf8(data);
        if (byte == '\r' || byte == '\n') {
            key(ordinaryKey(Key::kEnter));
        } else if (byte == 127 || byte == 8) {
            key(ordinaryKey(Key::kBackspace));
        } else if (byte != 0) {
            key(ordinaryKey(byte));  // printable keys, Tab, and control keys such as Ctrl-C as 3
        }
        return 1;
    }

private:
    void key(KeyEvent event) { out_.push_back(keyInput(event)); }
    void extended(std::optional<std::uint8_t> scanCode) {
        if (scanCode) key(extendedKey(*scanCode));
    }

    Taken decodeEscape(std::string_view data) {
        if (data.size() < 2) return std::nullopt;
        if (data[1] == kEscape) {
            key(ordinaryKey(Key::kEscape));
            return 1;
        }
        if (data[1] == '[') return decodeControlSequence(data);
        if (data[1] == '_') return decodeApplicationCommand(data);
        if (data[1] == 'O') return decodeSingleShift(data);
        // Escape with another key is what terminals send for Alt with it: not an old key.
        return static_cast<unsigned char>(data[1]) < 0x80 ? 2 : 1;
    }

    // ESC _ text ESC \\: the kitty graphics protocol's answers begin with G; others mean
    // nothing here. A string too long to be an answer is dropped as the input runs on.
    Taken decodeApplicationCommand(std::string_view data) {
        std::size_t end = data.find("\x1b\\", 2);
        if (end == std::string_view::npos) return std::nullopt;
        std::string_view text = data.substr(2, end - 2);
        if (!text.empty() && text[0] == 'G') out_.push_back(replyInput(TerminalInput::Kind::kittyGraphics, text.substr(1)));
        return end + 2;
    }

    // ESC O X, optionally with parameters before X.
    Taken decodeSingleShift(std::string_view data) {
        std::size_t index = 2;
        while (index < data.size() && isParameterByte(static_cast<unsigned char>(data[index]))) ++index;
        if (index >= data.size()) return std::nullopt;
        if (!isFinalByte(static_cast<unsigned char>(data[index]))) return index;
        extended(lookUp(kLetterKeys, data[index], &KeyByFinal::final));
        return index + 1;
    }

    Taken decodeControlSequence(std::string_view data) {
        if (data.size() >= 3 && data[2] == '[') {
            if (data.size() < 4) return std::nullopt;
            extended(lookUp(kLinuxFunctionKeys, data[3], &KeyByFinal::final));
            return 4;
        }
        std::size_t index = 2;
        while (index < data.size() && isParameterByte(static_cast<unsigned char>(data[index]))) ++index;
        std::size_t parametersEnd = index;
        while (index < data.size() && isIntermediateByte(static_cast<unsigned char>(data[index]))) ++index;
        if (index >= data.size()) return std::nullopt;
        // A byte that cannot continue the sequence ends it unfinished: drop what came before.
        if (!isFinalByte(static_cast<unsigned char>(data[index]))) return index;
        std::string_view parameters = data.substr(2, parametersEnd - 2);
        bool intermediates = index != parametersEnd;
        char final = data[index];
        if (parameters.empty() && !intermediates && final == 'M') return decodeLegacyMouse(data, index + 1);
        if (!intermediates) interpret(parameters, final);
        return index + 1;
    }

    void interpret(std::string_view parameters, char final) {
        char prefix = parameters.empty() ? '\0' : parameters[0];
        if (prefix == '<' && (final == 'M' || final == 'm')) {
            std::optional<std::vector<int>> numbers = numbersOf(parameters.substr(1));
            if (numbers && numbers->size() == 3 && (*numbers)[1] <= kHighestCell && (*numbers)[2] <= kHighestCell)
                mouseReport((*numbers)[0], (*numbers)[1], (*numbers)[2], final == 'M');
            return;
        }
        if (prefix == '?' && final == 'c') {
            out_.push_back(replyInput(TerminalInput::Kind::deviceAttributes, parameters.substr(1)));
            return;
        }
        if (prefix == '?' && final == 'S') {
            out_.push_back(replyInput(TerminalInput::Kind::sixelGeometry, parameters.substr(1)));
            return;
        }
        if (prefix != '\0' && (prefix < '0' || prefix > '9') && prefix != ';') return;
        std::optional<std::vector<int>> numbers = numbersOf(parameters);
        if (!numbers) return;
        if (final == '~') {
            if (!numbers->empty()) extended(lookUp(kTildeKeys, numbers->front(), &KeyByNumber::number));
            return;
        }
        if (numbers->empty() || numbers->front() == 1) extended(lookUp(kLetterKeys, final, &KeyByFinal::final));
    }

    // A wheel report (64 up, 65 down, 66 and 67 sideways; a press only) leaves the
    // pointer where it is: the program may have placed it since the person moved it.
    bool wheelTurned(int code, bool pressed) {
        if ((code & (32 | 64)) != 64) return false;
        if (pressed && (code & 3) <= 1) out_.push_back(mouseWheelInput((code & 1) != 0 ? 1 : -1));
        return true;
    }

    // SGR report: button code (low two bits the button, 32 motion, 64 wheel) and cell.
    void mouseReport(int code, int column, int row, bool pressed) {
        if (wheelTurned(code, pressed)) return;
        out_.push_back(mouseMoveInput(driverUnitsOf(column), driverUnitsOf(row)));
        if ((code & (32 | 64)) != 0) return;
        if ((code & 3) == 0) out_.push_back(mouseButtonInput(MouseButton::left, pressed));
        if ((code & 3) == 2) out_.push_back(mouseButtonInput(MouseButton::right, pressed));
    }

    // ESC [ M and three bytes of 32 + value, from terminals without the SGR form; a
    // release does not say which button, so the one last pressed is released.
    Taken decodeLegacyMouse(std::string_view data, std::size_t start) {
        if (data.size() < start + 3) return std::nullopt;
        int code = static_cast<unsigned char>(data[start]) - 32;
        if (wheelTurned(code, true)) return start + 3;
        out_.push_back(mouseMoveInput(driverUnitsOf(static_cast<unsigned char>(data[start + 1]) - 32),
                                      driverUnitsOf(static_cast<unsigned char>(data[start + 2]) - 32)));
        if ((code & (32 | 64)) == 0) {
            if ((code & 3) == 3) {
                if (legacyButtonDown_) out_.push_back(mouseButtonInput(*legacyButtonDown_, false));
                legacyButtonDown_.reset();
            } else if ((code & 3) != 1) {
                legacyButtonDown_ = (code & 3) == 0 ? MouseButton::left : MouseButton::right;
                out_.push_back(mouseButtonInput(*legacyButtonDown_, true));
            }
        }
        return start + 3;
    }

    // A typed character in UTF-8, given as its code page 437 code when it has one.
    Taken decodeUtf8(std::string_view data) {
        auto lead = static_cast<unsigned char>(data[0]);
        std::size_t length = lead >= 0xC2 && lead <= 0xDF ? 2 : lead >= 0xE0 && lead <= 0xEF ? 3
                             : lead >= 0xF0 && lead <= 0xF4                                 ? 4
                                                                                            : 0;
        if (length == 0) return 1;
        char32_t character = lead & (0x7F >> length);
        for (std::size_t index = 1; index < length; ++index) {
            if (index >= data.size()) return std::nullopt;
            auto next = static_cast<unsigned char>(data[index]);
            if ((next & 0xC0) != 0x80) return index;
            character = (character << 6) | (next & 0x3F);
        }
        int code = unicodeToCp437(character);
        if (code > 0) key(ordinaryKey(static_cast<std::uint8_t>(code)));
        return length;
    }

    std::vector<TerminalInput>& out_;
    std::optional<MouseButton>& legacyButtonDown_;
};

}  // namespace

TerminalInput keyInput(KeyEvent key) {
    TerminalInput input;
    input.key = key;
    return input;
}

TerminalInput mouseMoveInput(int x, int y) {
    TerminalInput input;
    input.kind = TerminalInput::Kind::mouseMove;
    input.x = x;
    input.y = y;
    return input;
}

TerminalInput mouseButtonInput(MouseButton button, bool down) {
    TerminalInput input;
    input.kind = TerminalInput::Kind::mouseButton;
    input.button = button;
    input.down = down;
    return input;
}

TerminalInput mouseWheelInput(int notches) {
    TerminalInput input;
    input.kind = TerminalInput::Kind::mouseWheel;
    input.notches = notches;
    return input;
}

TerminalInput replyInput(TerminalInput::Kind kind, std::string_view parameters) {
    TerminalInput input;
    input.kind = kind;
    input.parameters = std::string(parameters);
    return input;
}

void InputDecoder::feed(std::string_view bytes, std::int64_t nowMs, std::vector<TerminalInput>& out) {
    if (bytes.empty()) return;
    expire(nowMs, out);
    std::size_t waiting = pending_.size();
    pending_ += bytes;
    FrontDecoder decoder(out, legacyButtonDown_);
    std::size_t start = 0;
    while (start < pending_.size()) {
        Taken taken = decoder.decode(std::string_view(pending_).substr(start));
        if (!taken) {
            if (pending_.size() - start <= kLongestSequence) break;
            taken = pending_.size() - start;
        }
        start += *taken;
    }
    // A sequence begun before these bytes keeps its time; a new one starts now.
    if (start > 0 || waiting == 0) pendingSinceMs_ = nowMs;
    pending_.erase(0, start);
}

void InputDecoder::expire(std::int64_t nowMs, std::vector<TerminalInput>& out) {
    if (pending_.empty() || nowMs - pendingSinceMs_ < kEscapeTimeoutMs) return;
    if (pending_ == "\x1b") out.push_back(keyInput(ordinaryKey(Key::kEscape)));
    pending_.clear();
}

std::optional<std::int64_t> InputDecoder::expiryTime() const {
    if (pending_.empty()) return std::nullopt;
    return pendingSinceMs_ + kEscapeTimeoutMs;
}

}  // namespace nimbra
