// The window tests' program: a text screen with a menu bar, then a graphics screen
// with a round dot, on the window display. It reports on standard output when each
// screen is up and which keys, mouse presses and wheel notches it got, and ends when
// the window is closed. On the graphics screen the key r runs the command given after
// the options as an external program and reports its status.
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "launch/ProgramRun.h"
#include "launch/SharedOptions.h"
#include "machine/Machine.h"

namespace {

using nimbra::Machine;

void report(const char* format, auto... values) {
    std::printf(format, values...);
    std::printf("\n");
    std::fflush(stdout);
}

nimbra::KeyEvent reportKey(Machine& machine) {
    nimbra::KeyEvent key = machine.waitKey();
    nimbra::MousePresses presses = machine.mouse.takePresses();
    report("key %d %d mouse %d %d presses %d %d wheel %d", key.code, key.extended ? 1 : 0, machine.mouse.x(),
           machine.mouse.y(), presses.left, presses.right, machine.mouse.takeWheelNotches());
    return key;
}

// A dot of radius 100 pixels across, drawn at the screen's own aspect so that it looks
// round on a 4:3 picture.
void drawDot(Machine& machine) {
    const double across = 100, down = 100 * nimbra::kDefaultAspect;
    for (int y = 0; y < nimbra::kGraphicsHeight; ++y)
        for (int x = 0; x < nimbra::kGraphicsWidth; ++x)
            if (std::pow((x - 320) / across, 2) + std::pow((y - 175) / down, 2) <= 1.0) machine.graphics.setPixel(x, y, 12);
}

void demo(Machine& machine, const nimbra::CommandLine& commandLine) {
    const std::vector<std::string>& command = commandLine.operands;
    machine.setColours(15, 1, 4);  // bright white on blue, red border
    machine.clearScreen();
    machine.locate(5, 10);
    machine.setColours(14, 3);  // yellow on cyan
    machine.print(" MENU ", nimbra::LineEnd::stay);
    machine.beep();
    machine.pump();
    report("text");
    reportKey(machine);
    reportKey(machine);

    machine.setScreenMode(nimbra::ScreenMode::graphics);
    machine.setColours(15, 0, 2);  // green border
    drawDot(machine);
    machine.tone(440, 4);
    machine.pump();
    report("graphics");
    for (;;) {
        nimbra::KeyEvent key = reportKey(machine);
        if (key.code == 'r' && !key.extended && !command.empty()) {
            report("running");
            report("returned %d", machine.runProgram(command));
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    const nimbra::ProgramDescription program{
        .name = "window_demo",
        .purpose = "Shows a text screen and a picture on the window display and reports the keys it gets; "
                   "'r' runs COMMAND.",
        .operands = "[-- COMMAND ARGUMENT...]",
        .sharedOptions = nimbra::kSharedOptions,
        .sharedStatuses = nimbra::kSharedStatuses,
    };
    return nimbra::runProgram(program, std::vector<std::string>(argv, argv + argc), demo);
}
