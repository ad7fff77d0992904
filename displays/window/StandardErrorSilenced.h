#pragma once

namespace nimbra {

// Standard error sent nowhere for as long as this lives, and put back after: for the
// calls into libraries that write their own start-up noise there (the sound libraries
// under SDL's audio), so that every line on standard error stays the program's own.
// Made and ended on the one thread that reports anything.
class StandardErrorSilenced {
public:
    StandardErrorSilenced();
    ~StandardErrorSilenced();
    StandardErrorSilenced(const StandardErrorSilenced&) = delete;
    StandardErrorSilenced& operator=(const StandardErrorSilenced&) = delete;

private:
    int saved_ = -1;
};

}  // namespace nimbra
