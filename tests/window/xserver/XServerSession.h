#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "PrivateXServer.h"

namespace nimbra::testing {

// A grabbed picture of a window, one 0xRRGGBB value per pixel.
struct Screenshot {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;

    std::uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
    // Writes it as a PNG for a person to look at; false on failure.
    bool writePng(const std::string& path) const;
};

// A virtual X server of the test's own (`PrivateXServer`) and a connection to it that
// acts as the person at it: it finds a program's window, reads what the window shows and
// types and clicks through the server's test extension, so the program gets real input
// events. The programs the test starts while the session lives show their windows there.
class XServerSession {
public:
    // Null when no server could be started, none answers, or it lacks the test extension;
    // `why` says which.
    static std::unique_ptr<XServerSession> open(std::string& why);
    ~XServerSession();
    XServerSession(const XServerSession&) = delete;
    XServerSession& operator=(const XServerSession&) = delete;

    // The window with this title that process `pid` owns, framed by a window manager or
    // not; 0 when none. A
    // window that goes away makes the requests below do nothing (or grab nothing).
    unsigned long findWindow(const std::string& title, long pid) const;
    void resize(unsigned long window, int width, int height) const;
    // Pointer moves to (x, y) inside the window, which then gets the keyboard focus.
    void pointAt(unsigned long window, int x, int y) const;
    void click(unsigned button) const;
    // Presses and releases the key of an X key symbol name ("a", "Return", "F1").
    void typeKey(const char* keySymbolName) const;
    // Asks the window to close, as a window manager's close button does.
    void closeWindow(unsigned long window) const;
    // Pings the window as a window manager does to learn whether its program still
    // answers; true when the answer comes within `guardSeconds`.
    bool ping(unsigned long window, int guardSeconds) const;
    // The top-level windows with this title whose process is not `pid`.
    std::vector<unsigned long> windowsOfOthers(const std::string& title, long pid) const;
    // What the window shows; an empty picture while it is not shown (not yet mapped).
    Screenshot grab(unsigned long window) const;
    std::string title(unsigned long window) const;

private:
    XServerSession(std::unique_ptr<PrivateXServer> server, void* display)
        : server_(std::move(server)), display_(display) {}
    unsigned long findWindowBelow(unsigned long under, const std::string& title, long pid) const;
    std::unique_ptr<PrivateXServer> server_;
    void* display_;  // the Xlib Display, kept out of the header
};

}  // namespace nimbra::testing
