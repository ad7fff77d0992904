#include "displays/headless/HeadlessDisplay.h"

#include <cstdio>

#include "displays/headless/Snapshot.h"
#include "host/ChildProcess.h"
#include "host/ProgramMessages.h"
#include "machine/ProgramEnd.h"

namespace nimbra {

HeadlessDisplay::HeadlessDisplay(std::vector<ScriptStep> steps, std::filesystem::path snapshotDirectory)
    : steps_(std::move(steps)), snapshotDirectory_(std::move(snapshotDirectory)) {
    eventLog_.open(snapshotDirectory_ / "events.log", std::ios::trunc);
}

// Takes steps until one gives the program input: snapshots, waits and the switching of
// wait snapshots are taken at once and the next step follows. A click's release comes with the next step, so the
// program sees the button down first.
void HeadlessDisplay::awaitInput(InputSink& sink, std::uint64_t) {
    if (releasePending_) {
        releasePending_ = false;
        sink.mouseButton(pendingButton_, false);
    }
    while (nextStep_ < steps_.size()) {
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
    return runAndWait(argv, directory, ChildInput::nothing);
}

void HeadlessDisplay::programEnded(int status) { logEvent("exit " + std::to_string(status)); }

void HeadlessDisplay::logEvent(const std::string& line) {
    events_.push_back(line);
    if (eventLog_) eventLog_ << line << '\n' << std::flush;
}

void HeadlessDisplay::snap(const std::string& name) {
    if (!writeSnapshot(view_, snapshotDirectory_, name))
        reportProblem("cannot write snapshot " + name + " in " + snapshotDirectory_.string());
}

}  // namespace nimbra
