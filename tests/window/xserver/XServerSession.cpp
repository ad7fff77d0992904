/*
 * Drives and observes windows on a private X server through one Xlib connection. open starts the
 * server, connects and checks for the XTest extension; a window is then looked up by title and
 * process id, and its id goes to the methods that point at it, resize it, send it messages or copy
 * its pixels into a Screenshot. pointAt sets the pointer position and the focus that click and
 * typeKey depend on. Once a session is open, X errors are ignored in the whole process, so a
 * request about a vanished window shows up as an empty result.
 */
#include "XServerSession.h"

#include <png.h>
#include <poll.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <thread>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

namespace nimbra::testing {

bool Screenshot::writePng(const std::string& path) const {
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "wb"), std::fclose);
    if (!file) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // A null info covers the failure of either creation call, and is tested first so that
    // png_jmpbuf never gets a null png. The setjmp has to come before the first writing call,
    // because libpng reports an error by jumping back to it.
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file.get());
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    std::vector<png_byte> row(static_cast<std::size_t>(width) * 3);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            std::uint32_t pixel = at(x, y);
            // Splits 0xRRGGBB into the byte order PNG wants: 0x112233 becomes 0x11, 0x22, 0x33.
            // The casts drop the higher bits.
            row[x * 3] = static_cast<png_byte>(pixel >> 16);
            row[x * 3 + 1] = static_cast<png_byte>(pixel >> 8);
            row[x * 3 + 2] = static_cast<png_byte>(pixel);
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

namespace {

constexpr int kOpenAttempts = 40;
constexpr auto kOpenRetry = std::chrono::milliseconds(50);

Display* xDisplay(void* display) { return static_cast<Display*>(display); }

// Process id a window says it belongs to; -1 when it does not say.
long windowPid(Display* display, Window window) {
    // With True the atom is looked up but not created; None means that no client has ever named
    // it, so no window can carry the property.
    Atom pidAtom = XInternAtom(display, "_NET_WM_PID", True);
    if (pidAtom == None) return -1;
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char* data = nullptr;
    long pid = -1;
    // A missing property still returns Success, but with a count of 0, hence the further tests.
    // Xlib hands out 32-bit items as longs, whatever the size of a long, so the value is read as
    // an unsigned long.
    if (XGetWindowProperty(display, window, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &count, &after, &data) ==
            Success &&
        data && count == 1)
        pid = static_cast<long>(*reinterpret_cast<unsigned long*>(data));
    if (data) XFree(data);
    return pid;
}

// Errors of requests about a window that has just gone: a program may make its window
// again while it starts. Requests then answer with nothing (no window, an empty picture)
// instead of the default handler's end of the whole test program.
int ignoreError(Display*, XErrorEvent*) { return 0; }

}  // namespace

std::unique_ptr<XServerSession> XServerSession::open(std::string& why) {
    std::unique_ptr<PrivateXServer> server = PrivateXServer::start(why);
    if (!server) return nullptr;
    // A server that has just said it is ready may still refuse a connection for a moment.
    Display* display = XOpenDisplay(server->displayName().c_str());
    // Up to 40 retries 50 ms apart, so about two seconds of waiting before giving up.
    for (int attempt = 0; !display && attempt < kOpenAttempts; ++attempt) {
        std::this_thread::sleep_for(kOpenRetry);
        display = XOpenDisplay(server->displayName().c_str());
    }
    // On this and the next early return, `server` goes out of scope and its destructor ends Xvfb.
    if (!display) {
        why = "the X server of the test does not answer on " + server->displayName();
        return nullptr;
    }
    int event, error, major, minor;
    if (!XTestQueryExtension(display, &event, &error, &major, &minor)) {
        XCloseDisplay(display);
        why = "the X server lacks the test extension";
        return nullptr;
    }
    // The handler belongs to the process, not to this display, and stays set after the session has
    // ended.
    XSetErrorHandler(ignoreError);
    return std::unique_ptr<XServerSession>(new XServerSession(std::move(server), display));
}

// The body runs before the members are destroyed, so the connection is closed before anything the
// session owns is released.
XServerSession::~XServerSession() { XCloseDisplay(xDisplay(display_)); }

std::string XServerSession::title(unsigned long window) const {
    char* name = nullptr;
    std::string title;
    if (XFetchName(xDisplay(display_), window, &name) && name) title = name;
    if (name) XFree(name);
    return title;
}

// The window below `under` (at any depth: a window manager puts each in a frame of its
// own) with this title that process `pid` owns; 0 when none.
unsigned long XServerSession::findWindowBelow(unsigned long under, const std::string& wanted, long pid) const {
    Display* display = xDisplay(display_);
    Window root, parent, *children = nullptr;
    unsigned int count = 0;
    unsigned long found = 0;
    if (!XQueryTree(display, under, &root, &parent, &children, &count)) return 0;
    // The direct children are all checked before any of them is searched, so a match at this level
    // wins over one deeper down. Both loops stop at the first match.
    for (unsigned int i = 0; i < count && !found; ++i)
        if (title(children[i]) == wanted && windowPid(display, children[i]) == pid) found = children[i];
    for (unsigned int i = 0; i < count && !found; ++i) found = findWindowBelow(children[i], wanted, pid);
    if (children) XFree(children);
    return found;
}

unsigned long XServerSession::findWindow(const std::string& wanted, long pid) const {
    return findWindowBelow(DefaultRootWindow(xDisplay(display_)), wanted, pid);
}

std::vector<unsigned long> XServerSession::windowsOfOthers(const std::string& wanted, long pid) const {
    Display* display = xDisplay(display_);
    Window root, parent, *children = nullptr;
    unsigned int count = 0;
    std::vector<unsigned long> found;
    if (!XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count)) return found;
    for (unsigned int i = 0; i < count; ++i) {
        long owner = windowPid(display, children[i]);
        // Looks only at direct children of the root, unlike findWindow. A window that names no
        // process is left out, since nothing shows that it belongs to another one.
        if (title(children[i]) == wanted && owner != pid && owner != -1) found.push_back(children[i]);
    }
    if (children) XFree(children);
    return found;
}

void XServerSession::resize(unsigned long window, int width, int height) const {
    XResizeWindow(xDisplay(display_), window, static_cast<unsigned>(width), static_cast<unsigned>(height));
    XSync(xDisplay(display_), False);
}

void XServerSession::pointAt(unsigned long window, int x, int y) const {
    Display* display = xDisplay(display_);
    int rootX = 0, rootY = 0;
    Window child;
    // XTest moves the pointer in root coordinates, so the point inside the window is translated
    // first: (10, 20) in a window whose corner is at (100, 50) becomes (110, 70).
    XTranslateCoordinates(display, window, DefaultRootWindow(display), x, y, &rootX, &rootY, &child);
    XTestFakeMotionEvent(display, DefaultScreen(display), rootX, rootY, CurrentTime);
    // Key events go to the focus window, so without this typeKey might reach another window or
    // none.
    XSetInputFocus(display, window, RevertToParent, CurrentTime);
    XSync(display, False);
}

// Presses and releases at the pointer's current position, so pointAt has to come first. XSync
// waits until the server has handled both events, not until the program has reacted to them.
void XServerSession::click(unsigned button) const {
    XTestFakeButtonEvent(xDisplay(display_), button, True, CurrentTime);
    XTestFakeButtonEvent(xDisplay(display_), button, False, CurrentTime);
    XSync(xDisplay(display_), False);
}

// Presses the bare key without modifiers, so "A" and "a", which share a key on a usual layout,
// both type the unshifted letter.
void XServerSession::typeKey(const char* keySymbolName) const {
    Display* display = xDisplay(display_);
    KeyCode code = XKeysymToKeycode(display, XStringToKeysym(keySymbolName));
    XTestFakeKeyEvent(display, code, True, CurrentTime);
    XTestFakeKeyEvent(display, code, False, CurrentTime);
    XSync(display, False);
}

// Asks the program to close the window, as a window manager's close button does; the window is not
// destroyed here, and the program decides when it goes.
void XServerSession::closeWindow(unsigned long window) const {
    Display* display = xDisplay(display_);
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &event);
    XSync(display, False);
}

// The program answers by sending the message back to the root window, where this
// session listens for it for the while of the ping.
bool XServerSession::ping(unsigned long window, int guardSeconds) const {
    Display* display = xDisplay(display_);
    Window root = DefaultRootWindow(display);
    Atom protocols = XInternAtom(display, "WM_PROTOCOLS", False);
    Atom pingAtom = XInternAtom(display, "_NET_WM_PING", False);
    // A new stamp for each ping, shared by all sessions, keeps a late answer to an earlier ping
    // from counting as the answer to this one.
    static long pingsSent = 0;
    long stamp = ++pingsSent;
    // Selected before the ping is sent, so that a quick answer cannot be missed.
    XSelectInput(display, root, SubstructureNotifyMask);
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = protocols;
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(pingAtom);
    event.xclient.data.l[1] = stamp;
    event.xclient.data.l[2] = static_cast<long>(window);
    XSendEvent(display, window, False, NoEventMask, &event);
    XFlush(display);

    bool answered = false;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(guardSeconds);
    while (!answered && std::chrono::steady_clock::now() < deadline) {
        if (XPending(display) == 0) {
            // Sleeps until the connection has data, but for at most 100 ms, so that the deadline
            // is checked again even when nothing arrives.
            pollfd ready{ConnectionNumber(display), POLLIN, 0};
            poll(&ready, 1, 100);
            continue;
        }
        XEvent reply;
        XNextEvent(display, &reply);
        // Other events on the root, such as windows being made or moved, arrive here too and are
        // skipped; only an echo with the same atom, stamp and window counts.
        answered = reply.type == ClientMessage && reply.xclient.message_type == protocols &&
                   static_cast<Atom>(reply.xclient.data.l[0]) == pingAtom && reply.xclient.data.l[1] == stamp &&
                   static_cast<Window>(reply.xclient.data.l[2]) == window;
    }
    // Stops listening, then discards the events still queued, so that the next ping starts with an
    // empty queue.
    XSelectInput(display, root, NoEventMask);
    XSync(display, True);
    return answered;
}

Screenshot XServerSession::grab(unsigned long window) const {
    Display* display = xDisplay(display_);
    Screenshot shot;
    XWindowAttributes attributes;
    // Only a viewable window has contents to read; for a window that is unmapped or gone the
    // picture stays empty, as it does when XGetImage fails.
    if (!XGetWindowAttributes(display, window, &attributes) || attributes.map_state != IsViewable) return shot;
    XImage* image = XGetImage(display, window, 0, 0, static_cast<unsigned>(attributes.width),
                              static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
    if (!image) return shot;
    shot.width = attributes.width;
    shot.height = attributes.height;
    shot.pixels.resize(static_cast<std::size_t>(shot.width) * shot.height);
    // Rows are stored one after another from the top: in a picture 640 wide, x 3 and y 2 land at
    // index 2 * 640 + 3 = 1283. The mask keeps the 24 colour bits that writePng splits up.
    for (int y = 0; y < shot.height; ++y)
        for (int x = 0; x < shot.width; ++x)
            shot.pixels[static_cast<std::size_t>(y) * shot.width + x] =
                static_cast<std::uint32_t>(XGetPixel(image, x, y) & 0xFFFFFF);
    XDestroyImage(image);
    return shot;
}

}  // namespace nimbra::testing
