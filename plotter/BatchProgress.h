#pragma once

#include <chrono>
#include <cstddef>
#include <mutex>
#include <ostream>
#include <string>

namespace nimbra {

// The progress line of a batch: "rendered 3 / 40 files, 12.5 files/s".
std::string progressLine(std::size_t done, std::size_t total, double seconds);

// What a batch of pictures reports while its workers run: each problem as one line
// "zepho: ...", and on a terminal a progress line rewritten in place after every file,
// which a problem line never breaks. Safe to call from every worker.
class BatchProgress {
public:
    BatchProgress(std::ostream& out, std::size_t total, bool onTerminal);

    // One file is finished; `problem` is empty when its picture was written.
    void fileDone(const std::string& problem);
    // The batch is over: the progress line is ended.
    void finish();

private:
    void showProgress();

    std::mutex lock_;
    std::ostream& out_;
    std::size_t total_;
    std::size_t done_ = 0;
    bool onTerminal_;
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

}  // namespace nimbra
