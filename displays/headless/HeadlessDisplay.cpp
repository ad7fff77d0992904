#include "displays/headless/HeadlessDisplay.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>

#include "displays/headless/Snapshot.h"
#include "host/ChildProcess.h"
#include "host/FileOperations.h"
#include "host/ProgramMessages.h"
#include "machine/ProgramEnd.h"

namespace nimbra {

namespace {
constexpr int kScriptUnreadableStatus = 2;  // as for a script that cannot be read at the start
}  // namespace

HeadlessDisplay::HeadlessDisplay(std::vector<ScriptStep> steps, std::filesystem::path snapshotDirectory,
                                 int stepInput)
    : steps_(std::move(steps)), stepInput_(stepInput), snapshotDirectory_(std::move(snapshotDirectory)) {
    eventLog_.open(snapshotDirectory_ / "events.log", std::ios::trunc);
}

// One more step from the step input, read a byte at a time so that nothing past its
// line is taken from a descriptor shared with the program that handed the steps over.
// False at the end of the input; a line that is no step ends the run as a script that
// cannot be read does.
bool HeadlessDisplay::readNextStep() {
    while (stepInput_ >= 0) {
        std::string line;
        bool atEnd = false;
        for (char byte = 0;;) {
            ssize_t got = read(stepInput_, &byte, 1);
            if (got < 0 && errno == EINTR) continue;
            atEnd = got != 1;
            if (atEnd || byte == '\n') break;
            line += byte;
        }
        if (atEnd && line.empty()) return false;
        std::string error;
        std::size_t before = steps_.size();
        if (!parseScriptLine(line, ++stepInputLines_, steps_, error)) {
            reportProblem(error);
            throw ProgramEnd{kScriptUnreadableStatus};
        }
        if (steps_.size() > before) return true;
    }
    return false;
}

// Takes steps until one gives the program input: snapshots, waits and the switching of
// wait snapshots are taken at once and the next step follows. A click's release comes with the next step, so the
// program sees the button down first.
void HeadlessDisplay::awaitInput(InputSink& sink, std::uint64_t) {
    if (releasePending_) {
        releasePending_ = false;
        sink.mouseButton(pendingButton_, false);
    }
    while (nextStep_ < steps_.size() || readNextStep()) {
        const ScriptStep& step = steps_[nextStep_++];
        switch (step.kind) {
            case ScriptStep::Kind::snap:
                snap(step.name);
                continue;
            case ScriptStep::Kind::snapWaits:
                snapWaits_ = step.on;
                continue;
            case ScriptStep::Kind::wait:
                ticks_ += static_cast<std::uint64_t>(step.ticks);
                sink.ticksPassed();
                continue;
            case ScriptStep::Kind::keys:
                for (KeyEvent key : step.keys) sink.keyTyped(key);
                return;
            case ScriptStep::Kind::move:
                sink.mouseMoved((step.column - 1) * kMouseUnitsPerCell, (step.row - 1) * kMouseUnitsPerCell);
                return;
            case ScriptStep::Kind::click:
                if (step.row > 0)
                    sink.mouseMoved((step.column - 1) * kMouseUnitsPerCell, (step.row - 1) * kMouseUnitsPerCell);
                sink.mouseButton(step.button, true);
                releasePending_ = true;
                pendingButton_ = step.button;
                return;
            case ScriptStep::Kind::press:
                sink.mouseButton(step.button, true);
                return;
            case ScriptStep::Kind::release:
                sink.mouseButton(step.button, false);
                return;
            case ScriptStep::Kind::wheel:
                sink.mouseWheel(step.notches);
                return;
        }
    }
    reportProblem("script ended while waiting for input");
    throw ProgramEnd{3};
}

void HeadlessDisplay::sleepUntil(InputSink& sink, std::uint64_t untilTick) {
    if (untilTick > ticks_) ticks_ = untilTick;
    sink.ticksPassed();
}

// The screens a program holds for a time without looking at a key, which no `snap`
// step can reach: each is snapshotted as wait-K as its wait begins.
void HeadlessDisplay::timedWaitStarted(std::uint64_t ticks) {
    if (!snapWaits_) return;
    snap("wait-" + std::to_string(++waitsSnapped_));
    logEvent("wait " + std::to_string(ticks));
}

void HeadlessDisplay::tone(int frequencyHz, int durationTicks) {
    logEvent("tone " + std::to_string(frequencyHz) + " " + std::to_string(durationTicks));
}

void HeadlessDisplay::lockFlagsChanged(std::uint8_t flags) {
    char text[16];
    std::snprintf(text, sizeof text, "locks %02X", flags);
    logEvent(text);
}

int HeadlessDisplay::runProgram(const std::vector<std::string>& argv, const std::string& directory) {
    logEvent("run " + commandLineText(argv));
    if (std::find(argv.begin(), argv.end(), kScriptFromInputOption) == argv.end())
        return runAndWait(argv, directory, ChildInput::nothing);
    return runTakingSteps(argv, directory);
}

// The remaining steps go to the program as its standard input, one a line (after a
// `snapwaits on` when that is on here); where it stopped reading when it ended tells how
// many it took. Steps still to be read from this run's own step input it reads there.
int HeadlessDisplay::runTakingSteps(const std::vector<std::string>& argv, const std::string& directory) {
    if (nextStep_ == steps_.size() && stepInput_ >= 0) return runAndWaitReading(argv, directory, stepInput_);
    std::string handed = snapWaits_ ? "snapwaits on\n" : "";
    std::size_t linesBefore = snapWaits_ ? 1 : 0;
    for (std::size_t i = nextStep_; i < steps_.size(); ++i) handed += steps_[i].source + "\n";
    int steps = memfd_create("script-steps", MFD_CLOEXEC);
    if (steps < 0 || !writeAllBytes(steps, handed) || lseek(steps, 0, SEEK_SET) != 0) {
        if (steps >= 0) close(steps);
        return runAndWait(argv, directory, ChildInput::nothing);
    }
    int status = runAndWaitReading(argv, directory, steps);
    off_t taken = lseek(steps, 0, SEEK_CUR);
    close(steps);
    auto end = handed.begin() + std::clamp<off_t>(taken, 0, static_cast<off_t>(handed.size()));
    auto linesTaken = static_cast<std::size_t>(std::count(handed.begin(), end, '\n'));
    if (linesTaken > linesBefore) nextStep_ += linesTaken - linesBefore;
    return status;
}

void HeadlessDisplay::programEnded(int status) { logEvent("exit " + std::to_string(status)); }

void HeadlessDisplay::logEvent(const std::string& line) {
    events_.push_back(line);
    if (eventLog_) eventLog_ << line << '\n' << std::flush;
}

void HeadlessDisplay::snap(const std::string& name) {
    if (std::error_code error = writeSnapshot(view_, snapshotDirectory_, name))
        reportProblem(withSystemReason("cannot write snapshot " + name + " in " + snapshotDirectory_.string(), error));
}

}  // namespace nimbra
