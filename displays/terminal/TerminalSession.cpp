/*
 * Switches the terminal between the settings it was found with and a raw full-screen state, and
 * keeps that switch right across signals. open fills gState and only then installs the handlers,
 * which read it. take and release use the same two steps as the handlers, and the taken flag tells
 * a handler whether there is anything to restore. The stop, continue and resize handlers leave a
 * byte in a non-blocking pipe, which takeNotes later turns into flags outside signal context.
 */
#include "displays/terminal/TerminalSession.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include "host/EndingSignals.h"
#include "host/ProgramMessages.h"

namespace nimbra {
namespace {

// Taking the terminal: alternate screen, cursor hidden, mouse buttons and motion
// reported in the SGR form. Giving it back undoes each, colours reset.
constexpr char kTakeSequence[] = "\x1b[?1049h\x1b[?25l\x1b[?1000h\x1b[?1003h\x1b[?1006h";
// Kept apart from the screen sequence because stopMouseReports sends it alone.
constexpr char kMouseReportsOff[] = "\x1b[?1006l\x1b[?1003l\x1b[?1000l";
constexpr char kScreenBack[] = "\x1b[0m\x1b[?25h\x1b[?1049l";

constexpr char kNoteResized = 'w';
constexpr char kNoteResumed = 'c';

constexpr int kCrashSignals[] = {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL};

// Everything the handlers use, set up before they are installed.
struct SessionState {
    termios original{};
    termios raw{};
    // Set before the terminal is changed and cleared after it is restored, so a signal landing in
    // between still restores it.
    volatile sig_atomic_t taken = 0;
    volatile sig_atomic_t stopping = 0;  // inside the stop handler, which takes the terminal back itself
    int wakeRead = -1;
    int wakeWrite = -1;
    struct sigaction previousStop {};
    struct sigaction previousContinue {};
    struct sigaction previousResize {};
    struct sigaction previousEnding[std::size(kEndingSignals)]{};
    struct sigaction previousCrash[std::size(kCrashSignals)]{};
};
SessionState gState;
bool gSessionOpen = false;

// A stack for the crash handlers, so that a stack overflow still restores the terminal.
alignas(16) char gSignalStack[64 * 1024];

// write may accept only part of the data, so the rest is sent in further rounds. An interrupted
// call is retried; on another error the remainder is dropped, since a handler has nobody to report
// to.
void writeAll(const char* data, std::size_t length) {
    while (length > 0) {
        ssize_t written = write(STDOUT_FILENO, data, length);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return;
        data += written;
        length -= static_cast<std::size_t>(written);
    }
}

// The two steps, async-signal-safe, shared by the program and the handlers.
void applyTaken() {
    tcsetattr(STDIN_FILENO, TCSANOW, &gState.raw);
    writeAll(kTakeSequence, sizeof kTakeSequence - 1);
}
void applyReleased() {
    writeAll(kMouseReportsOff, sizeof kMouseReportsOff - 1);
    writeAll(kScreenBack, sizeof kScreenBack - 1);
    // TCSADRAIN waits until the sequences above have gone out before the original settings return.
    tcsetattr(STDIN_FILENO, TCSADRAIN, &gState.original);
}

// Called from handlers, so errno is put back for the code that was interrupted. The pipe does not
// block, so a full one cannot hang the handler.
void note(char what) {
    int savedErrno = errno;
    // A full pipe already holds notes enough for the redraw.
    [[maybe_unused]] ssize_t written = write(gState.wakeWrite, &what, 1);
    errno = savedErrno;
}

// The signal is blocked while its own handler runs, so the raise stays pending until the handler
// returns or unblocks it.
void setDefaultAndRaise(int signal) {
    struct sigaction action {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    sigaction(signal, &action, nullptr);
    raise(signal);  // delivered with the default action once the handler returns
}

// Serves ending and crash signals alike: restore first, then die of the same signal, so the parent
// sees the true cause.
void onEndingSignal(int signal) {
    if (gState.taken) applyReleased();
    gState.taken = 0;
    setDefaultAndRaise(signal);
}

// Restores the terminal, stops with the default action and takes the terminal back on resuming.
// taken stays set throughout, as the record that it must be taken again.
void onStop(int) {
    int savedErrno = errno;
    if (gState.taken) applyReleased();
    gState.stopping = 1;
    struct sigaction own {};
    // Reads the handler now installed, because the next call replaces it with the default; it is
    // put back after the stop so that a second Ctrl-Z works too.
    sigaction(SIGTSTP, nullptr, &own);
    setDefaultAndRaise(SIGTSTP);
    sigset_t stop;
    sigemptyset(&stop);
    sigaddset(&stop, SIGTSTP);
    sigprocmask(SIG_UNBLOCK, &stop, nullptr);  // the program stops here until continued
    sigaction(SIGTSTP, &own, nullptr);
    gState.stopping = 0;
    // Going on after the stop, or at once where no shell can stop the program (its
    // process group is orphaned): the terminal is taken back here.
    if (gState.taken) applyTaken();
    note(kNoteResumed);
    errno = savedErrno;
}

// After a stop through onStop this runs while stopping is still 1 and leaves the taking to onStop.
// After a stop that cannot be caught, such as SIGSTOP, it takes the terminal back itself.
void onContinue(int) {
    int savedErrno = errno;
    if (gState.taken && !gState.stopping) applyTaken();
    note(kNoteResumed);
    errno = savedErrno;
}

void onResize(int) { note(kNoteResized); }

void install(int signal, void (*handler)(int), int flags, struct sigaction* previous) {
    struct sigaction action {};
    action.sa_handler = handler;
    action.sa_flags = flags;
    sigemptyset(&action.sa_mask);
    sigaction(signal, &action, previous);
}

void installHandlers() {
    stack_t stack{};
    stack.ss_sp = gSignalStack;
    stack.ss_size = sizeof gSignalStack;
    // The alternate stack must be registered before a crash handler with SA_ONSTACK can run on it.
    sigaltstack(&stack, nullptr);
    for (std::size_t index = 0; index < std::size(kEndingSignals); ++index) {
        install(kEndingSignals[index], onEndingSignal, SA_RESTART, &gState.previousEnding[index]);
    }
    for (std::size_t index = 0; index < std::size(kCrashSignals); ++index) {
        install(kCrashSignals[index], onEndingSignal, SA_ONSTACK, &gState.previousCrash[index]);
    }
    install(SIGTSTP, onStop, SA_RESTART, &gState.previousStop);
    install(SIGCONT, onContinue, SA_RESTART, &gState.previousContinue);
    install(SIGWINCH, onResize, SA_RESTART, &gState.previousResize);
}

void removeHandlers() {
    for (std::size_t index = 0; index < std::size(kEndingSignals); ++index) {
        sigaction(kEndingSignals[index], &gState.previousEnding[index], nullptr);
    }
    for (std::size_t index = 0; index < std::size(kCrashSignals); ++index) {
        sigaction(kCrashSignals[index], &gState.previousCrash[index], nullptr);
    }
    sigaction(SIGTSTP, &gState.previousStop, nullptr);
    sigaction(SIGCONT, &gState.previousContinue, nullptr);
    sigaction(SIGWINCH, &gState.previousResize, nullptr);
}

// Input bytes arrive unchanged and unechoed: without ICRNL, Enter is 13 rather than 10, and
// without IXON, Ctrl-S and Ctrl-Q are ordinary keys. Without OPOST a line feed no longer brings a
// carriage return with it.
termios rawModeOf(const termios& original) {
    termios raw = original;
    raw.c_iflag &= ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON);
    raw.c_oflag &= ~static_cast<tcflag_t>(OPOST);
    raw.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | IEXTEN);
    raw.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB);
    raw.c_cflag |= CS8;
    // With these two values a blocking read returns as soon as one byte is there, with no timer.
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    // Signals stay on for Ctrl-Z; Ctrl-C and Ctrl-\ arrive as the keys 3 and 28.
    raw.c_cc[VINTR] = _POSIX_VDISABLE;
    raw.c_cc[VQUIT] = _POSIX_VDISABLE;
    return raw;
}

}  // namespace

// The checks that can fail come before the handlers are installed, so a failed open leaves the
// terminal and the signal actions untouched. The terminal itself changes only in take.
bool TerminalSession::open(std::string& error) {
    // The saved settings and handlers belong to the whole process; a second session would
    // overwrite what the first must restore.
    if (gSessionOpen) {
        error = "the terminal is already in use by this program";
        return false;
    }
    if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
        error = "standard input and output are not a terminal";
        return false;
    }
    if (tcgetattr(STDIN_FILENO, &gState.original) != 0) {
        error = withSystemReason("cannot read the terminal settings", errno);
        return false;
    }
    int pipeEnds[2];
    if (pipe2(pipeEnds, O_NONBLOCK | O_CLOEXEC) != 0) {
        error = withSystemReason("cannot set up the terminal", errno);
        return false;
    }
    gState.raw = rawModeOf(gState.original);
    gState.wakeRead = pipeEnds[0];
    gState.wakeWrite = pipeEnds[1];
    gState.taken = 0;
    installHandlers();
    gSessionOpen = true;
    open_ = true;
    return true;
}

TerminalSession::~TerminalSession() {
    if (!open_) return;
    release();
    // The handlers go before the pipe is closed, or a late signal would write to a closed or
    // reused descriptor.
    removeHandlers();
    close(gState.wakeRead);
    close(gState.wakeWrite);
    gSessionOpen = false;
}

void TerminalSession::take() {
    gState.taken = 1;
    applyTaken();
}

void TerminalSession::release() {
    if (!gState.taken) return;
    applyReleased();
    gState.taken = 0;
}

// taken stays set, so a later release or ending signal still restores everything.
void TerminalSession::stopMouseReports() {
    if (gState.taken) writeAll(kMouseReportsOff, sizeof kMouseReportsOff - 1);
}

void TerminalSession::dropPendingInput() { tcflush(STDIN_FILENO, TCIFLUSH); }

int TerminalSession::wakeDescriptor() const { return gState.wakeRead; }

SessionNotes TerminalSession::takeNotes() {
    SessionNotes notes;
    char bytes[64];
    ssize_t count;
    // Reads until the empty pipe makes read fail instead of waiting. Repeated notes merge: three
    // resizes give one resized flag.
    while ((count = read(gState.wakeRead, bytes, sizeof bytes)) > 0) {
        for (ssize_t index = 0; index < count; ++index) {
            notes.resized |= bytes[index] == kNoteResized;
            notes.resumed |= bytes[index] == kNoteResumed;
        }
    }
    return notes;
}

}  // namespace nimbra
