#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "displays/headless/Script.h"
#include "machine/Display.h"

namespace nimbra {

// On the command line of a program started from a headless run (the package's own
// programs, started headless too), the option that has it read its steps from standard
// input, a line at a time as it asks for them. The run gives it its remaining steps
// there; the steps it takes before it ends are taken for the run too, and the run goes
// on with the rest, so that one script drives a run across programs.
inline constexpr std::string_view kScriptFromInput = "-";
inline constexpr std::string_view kScriptFromInputOption = "--script=-";

// The display of tests and scripts: it shows nothing, takes its input from script
// steps, keeps virtual time that passes only through waits, writes snapshots of the
// screen on request (and of every timed wait while `snapwaits on`) and logs beeps,
// tones, lock changes, program runs, those waits and the end.
class HeadlessDisplay : public Display {
public:
    // `stepInput`, when not -1, is a descriptor further steps are read from, a line at a
    // time as the program asks for one, once `steps` are taken.
    HeadlessDisplay(std::vector<ScriptStep> steps, std::filesystem::path snapshotDirectory, int stepInput = -1);

    void show(const ScreenView& view) override { view_ = view; }
    std::uint64_t ticks() const override { return ticks_; }
    void pollInput(InputSink&) override {}
    void awaitInput(InputSink& sink, std::uint64_t untilTick) override;
    void sleepUntil(InputSink& sink, std::uint64_t untilTick) override;
    void pause(int) override {}
    void timedWaitStarted(std::uint64_t ticks) override;
    void beep() override { logEvent("beep"); }
    void tone(int frequencyHz, int durationTicks) override;
    void lockFlagsChanged(std::uint8_t flags) override;
    int runProgram(const std::vector<std::string>& argv, const std::string& directory) override;
    void programEnded(int status) override;

    const std::vector<std::string>& events() const { return events_; }
    const ScreenView& lastView() const { return view_; }

private:
    void logEvent(const std::string& line);
    void snap(const std::string& name);
    bool readNextStep();
    int runTakingSteps(const std::vector<std::string>& argv, const std::string& directory);

    std::vector<ScriptStep> steps_;
    std::size_t nextStep_ = 0;
    int stepInput_ = -1;
    int stepInputLines_ = 0;  // lines read from it so far, for the messages
    std::filesystem::path snapshotDirectory_;
    std::ofstream eventLog_;
    std::vector<std::string> events_;
    ScreenView view_;
    std::uint64_t ticks_ = 0;
    bool snapWaits_ = false;
    int waitsSnapped_ = 0;  // names the next snapshot of a wait: wait-1, wait-2, ...
    bool releasePending_ = false;
    MouseButton pendingButton_ = MouseButton::left;
};

}  // namespace nimbra
