/*
 * Keeps a count of finished files and writes problems and the progress line to one stream. Every
 * public call takes the same lock, so lines from different workers do not mix.
 */
#include "plotter/BatchProgress.h"

#include <cstdio>

#include "host/ProgramMessages.h"

namespace nimbra {

namespace {

// Back to the start of the line and everything after the cursor erased.
constexpr const char* kClearLine = "\r\x1b[K";

}  // namespace

std::string progressLine(std::size_t done, std::size_t total, double seconds) {
    char rate[32];
    // With no time elapsed the rate is given as 0.0 instead of dividing by zero.
    std::snprintf(rate, sizeof rate, "%.1f", seconds > 0 ? static_cast<double>(done) / seconds : 0.0);
    return "rendered " + std::to_string(done) + " / " + std::to_string(total) + " files, " + rate + " files/s";
}

BatchProgress::BatchProgress(std::ostream& out, std::size_t total, bool onTerminal)
    : out_(out), total_(total), onTerminal_(onTerminal) {
    std::lock_guard guard(lock_);
    showProgress();
}

void BatchProgress::fileDone(const std::string& problem) {
    std::lock_guard guard(lock_);
    ++done_;
    if (!problem.empty()) {
        // The progress line is erased first, so the problem starts on an empty line and the
        // progress is redrawn below it.
        if (onTerminal_) out_ << kClearLine;
        out_ << programName() << ": " << problem << "\n";
    }
    showProgress();
}

void BatchProgress::finish() {
    std::lock_guard guard(lock_);
    if (onTerminal_) out_ << "\n" << std::flush;
}

// The caller must already hold the lock; taking it again here would deadlock, as std::mutex is not
// recursive.
void BatchProgress::showProgress() {
    if (!onTerminal_) return;
    std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start_;
    out_ << kClearLine << progressLine(done_, total_, elapsed.count()) << std::flush;
}

}  // namespace nimbra
