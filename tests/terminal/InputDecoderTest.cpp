/*
 * Replays byte strings with made-up arrival times through InputDecoder and compares the inputs it
 * appends with the expected ones. decoderCases builds the table, DecoderTable runs each row on a
 * decoder of its own, and a separate test follows expiryTime through one sequence. A step with
 * bytes goes to feed and an empty one to expire. Times are plain numbers handed to the decoder, so
 * its time limit can be tested to the millisecond without waiting.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>

#include "displays/terminal/InputDecoder.h"

namespace nimbra {

// GoogleTest finds this by argument-dependent lookup when it prints a TerminalInput, such as an
// element of a vector that differs. It has to stay in nimbra itself, because that lookup does not
// see into the unnamed namespace below for a type declared in nimbra.
void PrintTo(const TerminalInput& input, std::ostream* out) {
    switch (input.kind) {
        // The cast to int makes the code print as a number; a code of a byte type would otherwise
        // go out as a raw character, perhaps a control character.
        case TerminalInput::Kind::key:
            *out << (input.key.extended ? "extended " : "key ") << int(input.key.code);
            break;
        case TerminalInput::Kind::mouseMove: *out << "move " << input.x << ',' << input.y; break;
        case TerminalInput::Kind::mouseButton:
            *out << (input.button == MouseButton::left ? "left " : "right ") << (input.down ? "down" : "up");
            break;
        case TerminalInput::Kind::mouseWheel: *out << "wheel " << input.notches; break;
        case TerminalInput::Kind::deviceAttributes: *out << "attributes " << input.parameters; break;
        case TerminalInput::Kind::sixelGeometry: *out << "sixel geometry " << input.parameters; break;
        case TerminalInput::Kind::kittyGraphics: *out << "kitty graphics " << input.parameters; break;
    }
}

namespace {

// Bytes arriving at a time, or (with no bytes) the decoder told that nothing came by then.
struct Step {
    std::string bytes;
    // In milliseconds from an arbitrary zero; the table lists the steps of a case in rising order.
    std::int64_t atMs = 0;
};

// The name appears in failure messages and does not become part of the test's own name. The
// expected list is the whole output of all the steps together, in order.
struct DecoderCase {
    std::string name;
    std::vector<Step> steps;
    std::vector<TerminalInput> expected;
};

// Shows the steps so that control bytes can be read: the xterm up arrow at 0 ms prints as " [0 ms
// \x1b [ A]". A space is below 0x21 and so prints as \x20, apart from the blanks between the
// bytes.
std::ostream& operator<<(std::ostream& out, const DecoderCase& testCase) {
    out << testCase.name << ":";
    for (const Step& step : testCase.steps) {
        out << " [" << step.atMs << " ms";
        // Unsigned, because a byte such as 0xE2 in a signed char would become negative and print
        // as ffffffe2, which no longer fits the buffer.
        for (unsigned char byte : step.bytes) {
            // The longest text is a blank, a backslash, x and two digits: five characters and the
            // closing null.
            char shown[8];
            std::snprintf(shown, sizeof shown, byte >= 0x21 && byte < 0x7F ? " %c" : " \\x%02x", byte);
            out << shown;
        }
        out << "]";
    }
    return out;
}

TerminalInput key(std::uint8_t code) { return keyInput(ordinaryKey(code)); }
// An extended code is a different input from the ordinary code of the same number: scan(72) is the
// up arrow, key(72) the letter H.
TerminalInput scan(std::uint8_t code) { return keyInput(extendedKey(code)); }
// Takes driver units, not cells: the report of column 11, row 6 is expected as move(80, 40).
TerminalInput move(int x, int y) { return mouseMoveInput(x, y); }
TerminalInput press(MouseButton button) { return mouseButtonInput(button, true); }
TerminalInput release(MouseButton button) { return mouseButtonInput(button, false); }
TerminalInput attributes(std::string parameters) { return replyInput(TerminalInput::Kind::deviceAttributes, parameters); }
// Negative notches are upwards: button code 64 is expected as -1 and 65 as 1.
TerminalInput wheel(int notches) { return mouseWheelInput(notches); }

// Each case is fed at once and then told that nothing came for a second, unless its
// steps say otherwise.
DecoderCase single(std::string name, std::string bytes, std::vector<TerminalInput> expected) {
    // The step at 1000 ms settles whatever is still pending. In "two Escapes" it is what brings
    // out the last key(27), which would otherwise still be waiting for the rest of a sequence.
    return {std::move(name), {{std::move(bytes), 0}, {"", 1000}}, std::move(expected)};
}

// The older mouse report carries each value as one byte with 32 added, which keeps it clear of the
// control characters. legacyMouse(0, 11, 6) ends in the bytes 32, 43 and 38. Columns and rows
// count from 1.
std::string legacyMouse(int code, int column, int row) {
    return std::string("\x1b[M") + char(32 + code) + char(32 + column) + char(32 + row);
}

const MouseButton kLeft = MouseButton::left;
const MouseButton kRight = MouseButton::right;

// Mouse cells count from 1 and are eight driver units each way, so column 11 gives (11 - 1) * 8 =
// 80. Column 268435456 gives 2147483640, which still fits an int; the next would give 2147483648
// and is dropped. In button codes 32 marks motion, and 81 is wheel code 65 with 16 added for a
// modifier. A legacy release has code 3, which names no button, so the decoder must remember which
// one was pressed.
std::vector<DecoderCase> decoderCases() {
    // An Escape stays pending for 50 ms from its arrival: nothing comes at 49, key(27) at 50. Key
    // number 4294967297 is 2^32 + 1, which would pass for 1, the Home key, if it wrapped to 32
    // bits. The null byte is built with std::string(1, '\0') because a literal would end at it. A
    // hex escape in a literal takes in every hex digit that follows, so text starting with 0-9 or
    // a-f after one needs a literal of its own.
    return {
        single("printable", "aZ~ 5", {key('a'), key('Z'), key('~'), key(' '), key('5')}),
        single("Enter as CR", "\r", {key(13)}),
        single("Enter as LF", "\n", {key(13)}),
        single("Backspace as DEL", "\x7f", {key(8)}),
        single("Backspace as BS", "\x08", {key(8)}),
        single("Tab", "\t", {key(9)}),
        single("Ctrl-C is a key", "\x03", {key(3)}),
        single("NUL dropped", std::string(1, '\0') + "x", {key('x')}),
        single("xterm arrows", "\x1b[A\x1b[B\x1b[C\x1b[D", {scan(72), scan(80), scan(77), scan(75)}),
        single("application arrows", "\x1bOA\x1bOB\x1bOC\x1bOD", {scan(72), scan(80), scan(77), scan(75)}),
        single("arrow with Ctrl", "\x1b[1;5A", {scan(72)}),
        single("xterm Home End", "\x1b[H\x1b[F\x1bOH\x1bOF", {scan(71), scan(79), scan(71), scan(79)}),
        single("VT220 Home End", "\x1b[1~\x1b[4~", {scan(71), scan(79)}),
        single("rxvt Home End", "\x1b[7~\x1b[8~", {scan(71), scan(79)}),
        single("pages", "\x1b[5~\x1b[6~", {scan(73), scan(81)}),
        single("Insert Delete", "\x1b[2~\x1b[3~", {scan(82), scan(83)}),
        single("xterm F1-F4", "\x1bOP\x1bOQ\x1bOR\x1bOS", {scan(59), scan(60), scan(61), scan(62)}),
        single("xterm F1 with Shift", "\x1b[1;2P", {scan(59)}),
        single("VT220 F1-F4", "\x1b[11~\x1b[12~\x1b[13~\x1b[14~", {scan(59), scan(60), scan(61), scan(62)}),
        single("F5-F10", "\x1b[15~\x1b[17~\x1b[18~\x1b[19~\x1b[20~\x1b[21~",
               {scan(63), scan(64), scan(65), scan(66), scan(67), scan(68)}),
        single("F5 with Ctrl", "\x1b[15;5~", {scan(63)}),
        single("Linux console F1-F5", "\x1b[[A\x1b[[B\x1b[[C\x1b[[D\x1b[[E",
               {scan(59), scan(60), scan(61), scan(62), scan(63)}),
        single("keys around a sequence", "ab\x1b[Ac", {key('a'), key('b'), scan(72), key('c')}),
        {"lone Escape waits for the timeout", {{"\x1b", 0}, {"", 49}}, {}},
        {"lone Escape after the timeout", {{"\x1b", 0}, {"", 50}}, {key(27)}},
        {"Escape then a sequence in time", {{"\x1b", 0}, {"[A", 10}}, {scan(72)}},
        {"sequence in pieces", {{"\x1b[", 0}, {"1", 20}, {"5~", 40}}, {scan(63)}},
        {"Escape then a late letter", {{"\x1b", 0}, {"x", 60}}, {key(27), key('x')}},
        single("two Escapes", "\x1b\x1b", {key(27), key(27)}),
        single("Escape before a sequence", "\x1b\x1b[B", {key(27), scan(80)}),
        single("unknown tilde key dropped whole", "\x1b[99~x", {key('x')}),
        single("unknown private sequence dropped whole", "\x1b[>1;2;3qy", {key('y')}),
        single("unknown final dropped whole", "\x1b[9Xq", {key('q')}),
        single("unknown application key dropped", "\x1bOzk", {key('k')}),
        single("paste markers dropped", "\x1b[200~hi\x1b[201~", {key('h'), key('i')}),
        single("Alt with a letter dropped", "\x1bxy", {key('y')}),
        {"unfinished sequence dropped at the timeout", {{"\x1b[12;", 0}, {"", 60}, {"k", 70}}, {key('k')}},
        single("broken sequence dropped up to the break", "\x1b[1\x01z", {key(1), key('z')}),
        single("left press", "\x1b[<0;11;6M", {move(80, 40), press(kLeft)}),
        single("left release", "\x1b[<0;11;6m", {move(80, 40), release(kLeft)}),
        single("right press and release", "\x1b[<2;1;1M\x1b[<2;1;1m",
               {move(0, 0), press(kRight), move(0, 0), release(kRight)}),
        single("motion without buttons", "\x1b[<35;80;25M", {move(632, 192)}),
        single("motion with a button held", "\x1b[<32;5;5M", {move(32, 32)}),
        single("wheel up and down, the pointer left where it is", "\x1b[<64;3;3M\x1b[<65;3;3M", {wheel(-1), wheel(1)}),
        single("wheel with a modifier", "\x1b[<81;3;3M", {wheel(1)}),
        single("wheel sideways dropped", "\x1b[<66;3;3M\x1b[<67;3;3Mx", {key('x')}),
        single("legacy wheel", legacyMouse(64, 3, 3) + legacyMouse(65, 3, 3), {wheel(-1), wheel(1)}),
        single("middle button moves only", "\x1b[<1;3;3M", {move(16, 16)}),
        single("report with a coordinate too large for a number dropped", "\x1b[<0;3000000000;5Mx", {key('x')}),
        single("report with a row too large for a number dropped", "\x1b[<0;5;3000000000Mx", {key('x')}),
        single("report beyond the cells driver units can count dropped", "\x1b[<0;2000000000;5M\x1b[<0;5;268435457m",
               {}),
        single("report at the last cell driver units can count", "\x1b[<35;268435456;1M", {move(2147483640, 0)}),
        single("key with a number too large dropped", "\x1b[4294967297~y", {key('y')}),
        single("legacy mouse press and release", legacyMouse(0, 11, 6) + legacyMouse(3, 12, 6),
               {move(80, 40), press(kLeft), move(88, 40), release(kLeft)}),
        single("box drawing character typed", "\xe2\x94\x80", {key(196)}),
        single("accented letters typed", "\xc3\xa9\xc3\xbc", {key(130), key(129)}),
        {"character in pieces", {{"\xe2\x94", 0}, {"\x80", 5}}, {key(196)}},
        single("character without a code page 437 form dropped", "\xe2\x82\xac!", {key('!')}),
        single("stray continuation byte dropped", "\x80q", {key('q')}),
        single("device attributes reply", "\x1b[?62;4;22c", {attributes("62;4;22")}),
        single("sixel geometry reply", "\x1b[?2;0;1000;1000S", {replyInput(TerminalInput::Kind::sixelGeometry, "2;0;1000;1000")}),
        single("F4 with Shift is no reply", "\x1b[1;2S", {scan(62)}),
        single("kitty graphics reply", "\x1b_Gi=31;OK\x1b\\x", {replyInput(TerminalInput::Kind::kittyGraphics, "i=31;OK"), key('x')}),
        {"kitty graphics reply in pieces", {{"\x1b_Gi=31", 0}, {";OK\x1b", 5}, {"\\", 10}},
         {replyInput(TerminalInput::Kind::kittyGraphics, "i=31;OK")}},
        single("other application command dropped", "\x1b_hello\x1b\\y", {key('y')}),
    };
}

class DecoderTable : public ::testing::TestWithParam<DecoderCase> {};

// Time can also run out inside feed: in "Escape then a late letter" the x arrives at 60 ms with no
// empty step before it, and the Escape must still come out first.
TEST_P(DecoderTable, DecodesToTheOldCodes) {
    const DecoderCase& testCase = GetParam();
    InputDecoder decoder;
    // Shared by all the steps, since the decoder appends to it; inputs that come out too early or
    // twice therefore show up in the comparison.
    std::vector<TerminalInput> decoded;
    for (const Step& step : testCase.steps) {
        // Empty bytes select expire, so a case cannot feed an empty string.
        if (step.bytes.empty()) {
            decoder.expire(step.atMs, decoded);
        } else {
            decoder.feed(step.bytes, step.atMs, decoded);
        }
    }
    EXPECT_EQ(decoded, testCase.expected) << testCase;
}

// Without a name generator the tests are numbered from 0 in table order, so a case inserted in the
// middle renumbers those after it.
INSTANTIATE_TEST_SUITE_P(Sequences, DecoderTable, ::testing::ValuesIn(decoderCases()));

TEST(InputDecoder, ToldWhenAPendingEscapeExpires) {
    InputDecoder decoder;
    std::vector<TerminalInput> decoded;
    EXPECT_FALSE(decoder.expiryTime().has_value());
    decoder.feed("\x1b", 100, decoded);
    // 100 + 50. An empty optional compares unequal to a number, so this also checks that a time is
    // set.
    EXPECT_EQ(decoder.expiryTime(), 150);
    // Counting from the latest byte would move the limit to 170.
    decoder.feed("[", 120, decoded);
    EXPECT_EQ(decoder.expiryTime(), 150) << "a sequence keeps the time it began";
    decoder.feed("A", 130, decoded);
    // The completed sequence leaves nothing pending, so there is no time to wait for.
    EXPECT_FALSE(decoder.expiryTime().has_value());
    EXPECT_EQ(decoded, std::vector<TerminalInput>{scan(72)});
}

}  // namespace
}  // namespace nimbra
