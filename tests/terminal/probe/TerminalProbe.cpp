// A small program on the terminal display for the pseudo-terminal tests. It shows a
// known screen and logs every key, with the mouse, to the file it is given; some keys
// ask it for more: l reads a line, r runs a program, s runs the shell script beside
// the log (its name and ".sh"), c crashes, q ends. In the
// "graphics" mode it draws a picture, writes its pixels to the file and waits for a key.
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "Machine.h"
#include "ProgramRun.h"

namespace {

using nimbra::LineEnd;
using nimbra::Machine;

void drawPicture(Machine& machine, const std::string& path) {
    machine.setScreenMode(nimbra::ScreenMode::graphics);
    nimbra::GraphicsScreen& graphics = machine.graphics;
    for (int colour = 0; colour < 16; ++colour) graphics.rectangle(colour * 40, 0, colour * 40 + 39, 40, colour);
    graphics.circle(320, 200, 100, 14);
    graphics.paint(320, 200, 4, 14);
    graphics.line(0, 349, 639, 60, 10);
    graphics.drawCharacter(25, 1, 'N', 15);
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(graphics.pixels().data()), static_cast<std::streamsize>(graphics.pixels().size()));
    out.close();
    machine.waitKey();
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
        if (!key.extended && key.code == 'r') log << "run " << machine.runProgram({"/bin/sh", "-c", "exit 7"}) << std::endl;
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
    };
    return nimbra::runProgram(probe, commandLine, [](Machine& machine, const std::vector<std::string>& arguments) {
        if (arguments.size() != 2) machine.endProgram(2);
        if (arguments[0] == "graphics") return drawPicture(machine, arguments[1]);
        std::ofstream log(arguments[1], std::ios::app);
        showScreen(machine);
        logKeys(machine, log, arguments[1] + ".sh");
    });
}
