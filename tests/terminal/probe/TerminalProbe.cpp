// A small program on the terminal display for the pseudo-terminal tests. It shows a
// known screen and logs every key, with the mouse, to the file it is given; some keys
// ask it for more: l reads a line, r runs a program that prints a line, s runs the shell
// script beside the log (its name and ".sh"), c crashes, q ends. In the "graphics" mode
// it draws a picture and waits for a key: n adds a green box to it, any other ends.
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "launch/ProgramRun.h"
#include "launch/SharedOptions.h"
#include "machine/Machine.h"

namespace {

using nimbra::LineEnd;
using nimbra::Machine;

// A picture with a one-pixel outline along the screen's edges, drawn last, and text
// printed through the console: a caption, and two characters of which a line crosses the
// first. The border colour is blue.
void drawPicture(Machine& machine) {
    machine.setColours(7, 0, 1);
    machine.setScreenMode(nimbra::ScreenMode::graphics);
    nimbra::GraphicsScreen& graphics = machine.graphics;
    for (int colour = 0; colour < 16; ++colour) graphics.rectangle(20 + colour * 37, 10, 54 + colour * 37, 40, colour);
    graphics.circle(320, 200, 100, 14);
    graphics.paint(320, 200, 4, 14);
    graphics.line(10, 339, 629, 60, 10);
    graphics.rectangle(0, 0, 639, 349, 13);
    machine.setColours(6);
    machine.locate(22, 5);
    machine.print("NIMBRA");
    machine.setColours(11);
    machine.locate(12, 60);
    machine.print("AB");
    graphics.line(474, 154, 474, 167, 11);
    // Each n adds a green box in the middle; any other key ends.
    for (int boxes = 0; machine.waitKey().code == 'n'; ++boxes) {
        graphics.rectangle(300 + boxes * 4, 150, 340 + boxes * 4, 190, 2);
        graphics.paint(320 + boxes * 4, 170, 2, 2);
    }
}

void showScreen(Machine& machine) {
    machine.setColours(14, 1);
    machine.print("NIMBRA terminal probe");
    machine.setColours(15, 4);
    machine.print("\xC9\xCD\xBB \x07 \x1A");
    machine.setColours(6 + 16, 3);  // 16 makes it blink
    machine.print("blink");
    machine.setColours(7, 0);
    machine.locate(5, 1);
    machine.print("keys: 0", LineEnd::stay);
}

void logKeys(Machine& machine, std::ofstream& log, const std::string& script) {
    for (int count = 1;; ++count) {
        nimbra::KeyEvent key = machine.waitKey();
        machine.refreshMouse();
        nimbra::MousePresses presses = machine.mouse.takePresses();
        log << "key " << int(key.code) << (key.extended ? " extended" : "") << " mouse " << machine.mouse.x() << ' '
            << machine.mouse.y() << " presses " << presses.left << ' ' << presses.right << std::endl;
        if (!key.extended && key.code == 'q') return;
        if (!key.extended && key.code == 'c') std::abort();
        if (!key.extended && key.code == 'l') {
            machine.locate(7, 1);
            machine.print("Name: ", LineEnd::stay);
            log << "line " << machine.inputLine() << std::endl;
        }
        if (!key.extended && key.code == 'r') {
            log << "run " << machine.runProgram({"/bin/sh", "-c", "echo child output; exit 7"}) << std::endl;
        }
        if (!key.extended && key.code == 's') log << "script " << machine.runProgram({"/bin/sh", script}) << std::endl;
        machine.locate(5, 1);
        machine.print("keys: " + std::to_string(count) + "  ", LineEnd::stay);
    }
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> commandLine(argv, argv + argc);
    const nimbra::ProgramDescription probe{
        .name = "terminal_probe",
        .purpose = "Shows a screen on the terminal display and logs the keys and clicks it gets.",
        .operands = "text|graphics LOG",
        .sharedOptions = nimbra::kSharedOptions,
        .sharedStatuses = nimbra::kSharedStatuses,
    };
    return nimbra::runProgram(probe, commandLine, [](Machine& machine, const nimbra::CommandLine& commandLine) {
        const std::vector<std::string>& arguments = commandLine.operands;
        if (arguments.size() != 2) machine.endProgram(2);
        if (arguments[0] == "graphics") return drawPicture(machine);
        std::ofstream log(arguments[1], std::ios::app);
        showScreen(machine);
        logKeys(machine, log, arguments[1] + ".sh");
    });
}
