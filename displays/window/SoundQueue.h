#pragma once

#include <SDL.h>

namespace nimbra {

// Tones queued on the sound device and played in turn while the program goes on.
// Without a sound device (none present, or SDL's audio cannot start) it says so once
// on standard error, "no sound device; beeps are silent", in place of what the sound
// libraries would have written there, plays nothing and every call returns at once.
class SoundQueue {
public:
    SoundQueue();
    ~SoundQueue();
    SoundQueue(const SoundQueue&) = delete;
    SoundQueue& operator=(const SoundQueue&) = delete;

    void play(int frequencyHz, double seconds);
    // Waits until what is queued has been played (a last beep is heard), then closes.
    void finish();

private:
    SDL_AudioDeviceID device_ = 0;
    int sampleRate_ = 0;
    bool subsystemStarted_ = false;
};

}  // namespace nimbra
