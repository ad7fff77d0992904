#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "machine/Display.h"

namespace nimbra {

// A display for drawing without anyone watching (batch rendering, benchmarks): it shows
// nothing, plays nothing, runs no programs, and its time passes only through waits. A
// program that asks it for input is ended, since none will ever come.
class SilentDisplay : public Display {
public:
    static constexpr int kNoInputStatus = 3;

    void show(const ScreenView&) override {}
    std::uint64_t ticks() const override { return ticks_; }
    void pollInput(InputSink&) override {}
    void awaitInput(InputSink& sink, std::uint64_t untilTick) override;
    void sleepUntil(InputSink& sink, std::uint64_t untilTick) override;
    void pause(int) override {}
    void beep() override {}
    void tone(int, int) override {}
    void lockFlagsChanged(std::uint8_t) override {}
    int runProgram(const std::vector<std::string>&, const std::string&) override { return kNotRunStatus; }
    void programEnded(int) override {}

private:
    static constexpr int kNotRunStatus = 127;
    std::uint64_t ticks_ = 0;
};

}  // namespace nimbra
