#include "plotter/BatchRender.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <filesystem>
#include <iostream>
#include <map>
#include <string_view>
#include <thread>

#include "host/ProgramMessages.h"
#include "host/PngWriter.h"
#include "machine/Machine.h"
#include "machine/StandardColours.h"
#include "plotter/BatchProgress.h"
#include "plotter/BatchRun.h"
#include "plotter/DataFileLoading.h"
#include "plotter/DataFilePicture.h"
#include "plotter/PictureFile.h"
#include "plotter/PictureShape.h"
#include "plotter/PlotView.h"
#include "plotter/SilentDisplay.h"
#include "plotter/StartUp.h"
#include "plotter/WatchRender.h"

namespace nimbra {

namespace {

namespace fs = std::filesystem;

struct RenderRequest {
    std::string outputPath;  // a PNG file, or a directory when it ends in '/'
    int view = kFullView;
    PictureShape shape;
    std::vector<std::string> dataFiles;  // as given
    bool intoDirectory() const { return outputPath.ends_with('/'); }
};

// One picture to draw: a data file as given and the PNG it goes to.
struct RenderJob {
    std::string dataFile;
    std::string outputPath;
};

// The request a command line makes; false, with the message, when it does not name the
// files to draw as the form of its output wants them.
bool takeRequest(const CommandLine& commandLine, RenderRequest& request, std::string& error) {
    request.outputPath = commandLine.value("render");
    if (commandLine.has("view")) request.view = commandLine.value("view")[0] - '0';
    request.shape = pictureShapeOf(commandLine);
    request.dataFiles = commandLine.operands;
    if (commandLine.has("watch")) {
        if (request.intoDirectory() && request.dataFiles.empty()) return true;
        error = "--watch with --render wants a directory and no data file: zepho --watch=DIR --render=OUT/";
        return false;
    }
    if (commandLine.has("loop")) {
        error = "--loop goes with --watch: zepho --watch=DIR --render=OUT/ --loop=K";
        return false;
    }
    if (request.intoDirectory() ? request.dataFiles.empty() : request.dataFiles.size() != 1) {
        error = "--render wants one data file: zepho --render=OUT.png [--view=N] DATAFILE, or "
                "zepho --render=DIR/ [--view=N] FILE...";
        return false;
    }
    return true;
}

// Draws one picture on a machine of its own, as the program shows the view but without
// the options prompt, and writes it in its shape. Empty when written, otherwise the
// problem in one line.
std::string renderPicture(const RenderJob& job, const RenderRequest& request) {
    std::string dataFile = commandLineDataFileName(job.dataFile);
    DataFilePicture picture;
    std::string problem = drawDataFilePicture(dataFile, dataFile, job.dataFile, request.view, picture);
    if (!problem.empty()) return problem;
    ShapedPicture shaped = shapePicture(picture.screenPixels, request.shape);
    std::optional<std::string> png = encodeIndexedPng(shaped.pixels, shaped.width, shaped.height, kStandardPalette);
    if (!png) return "cannot make the picture for " + job.outputPath;
    if (std::error_code error = writePictureFile(job.outputPath, *png))
        return withSystemReason("cannot write " + job.outputPath, error);
    return "";
}

int renderOne(const RenderRequest& request) {
    std::error_code ignored;
    if (fs::is_directory(request.outputPath, ignored)) {
        reportProblem(withSystemReason("cannot write " + request.outputPath, EISDIR) + "; to draw into it, give --render=" +
                      request.outputPath + "/");
        return kBatchFailedStatus;
    }
    std::string problem = renderPicture({request.dataFiles.front(), request.outputPath}, request);
    if (problem.empty()) return kBatchDoneStatus;
    reportProblem(problem);
    return kBatchFailedStatus;
}

// DIR/NAME.png for a data file: its name without directory and extension, "-vN" added
// for a magnified view.
std::string pictureName(const std::string& dataFile, int view) {
    std::string name = fs::path(dataFile).stem().string();
    if (view != kFullView) name += "-v" + std::to_string(view);
    return name + ".png";
}

// Every data file of the request with the picture it goes to, and the problem of each
// one that cannot have a picture of its own: one whose name another file has taken.
std::vector<RenderJob> planJobs(const RenderRequest& request, std::vector<std::string>& problems) {
    std::vector<RenderJob> jobs;
    std::map<std::string, std::string> takenBy;
    for (const std::string& dataFile : request.dataFiles) {
        std::string name = pictureName(dataFile, request.view);
        auto [taken, isNew] = takenBy.emplace(name, dataFile);
        if (isNew)
            jobs.push_back({dataFile, request.outputPath + name});
        else
            problems.push_back(dataFile + ": its picture " + name + " is already " + taken->second + "'s");
    }
    return jobs;
}

// The files of a directory request drawn in parallel, one worker per core, each on a
// machine of its own.
int renderAll(const RenderRequest& request) {
    SilentDisplay display;
    Machine machine(display, fs::current_path(), CalendarDate{}, TimeOfDay{});
    ParameterRecord parameters;
    std::string problem;
    if (!readBatchParameters(machine, parameters, problem)) {
        reportProblem(problem);
        return kBatchFailedStatus;
    }
    std::error_code error;
    fs::create_directories(request.outputPath, error);
    if (!error && !fs::is_directory(request.outputPath, error)) error = std::make_error_code(std::errc::not_a_directory);
    if (error) {
        reportProblem(withSystemReason("cannot make the directory " + request.outputPath, error));
        return kBatchFailedStatus;
    }

    std::vector<std::string> problems;
    std::vector<RenderJob> jobs = planJobs(request, problems);
    BatchProgress progress(std::cerr, request.dataFiles.size(), isatty(STDERR_FILENO) == 1);
    for (const std::string& refused : problems) progress.fileDone(refused);
    std::atomic<std::size_t> next{0};
    std::atomic<bool> anyFailed{!problems.empty()};
    auto work = [&] {
        for (std::size_t i = next++; i < jobs.size(); i = next++) {
            std::string jobProblem;
            try {
                jobProblem = renderPicture(jobs[i], request);
            } catch (const ProgramEnd&) {
                jobProblem = jobs[i].dataFile + ": the drawing ended before the picture was done";
            }
            if (!jobProblem.empty()) anyFailed = true;
            progress.fileDone(jobProblem);
        }
    };
    std::size_t workers = std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, jobs.size());
    {
        std::vector<std::jthread> pool;
        for (std::size_t i = 0; i < workers; ++i) pool.emplace_back(work);
    }
    progress.finish();
    return anyFailed ? kBatchFailedStatus : kBatchDoneStatus;
}

}  // namespace

bool isViewNumber(std::string_view text) {
    return text.size() == 1 && text[0] >= '0' && text[0] <= '0' + kLastMagnifiedView;
}

int renderToPng(const ProgramDescription& program, const CommandLine& commandLine) {
    RenderRequest request;
    std::string error;
    if (!takeRequest(commandLine, request, error)) {
        reportCommandLineProblem(program, error);
        return kBatchUsageStatus;
    }
    if (commandLine.has("watch")) return watchAndRender(commandLine);
    try {
        return request.intoDirectory() ? renderAll(request) : renderOne(request);
    } catch (const ProgramEnd& end) {
        return end.status;
    }
}

}  // namespace nimbra
