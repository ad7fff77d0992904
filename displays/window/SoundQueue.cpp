/*
 * Plays square-wave tones by queueing samples on an SDL audio device. The constructor opens the
 * device and starts it, play appends a tone without waiting, and finish waits for the queue and
 * closes the device. A device_ of 0 means no sound: it stays so when opening fails and is set
 * again by finish, so later calls do nothing and the destructor does not close the device twice.
 */
#include "displays/window/SoundQueue.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "displays/window/SquareWave.h"
#include "displays/window/StandardErrorSilenced.h"
#include "host/ProgramMessages.h"

namespace nimbra {

namespace {
constexpr int kWantedSampleRate = 44100;
// About 23 ms of sound at 44100 samples a second.
constexpr int kBufferSamples = 1024;
// The longest wait for queued sound when the program ends.
constexpr std::uint32_t kLongestDrainMilliseconds = 3000;
}  // namespace

SoundQueue::SoundQueue() {
    {
        // The sound libraries say on standard error why a device would not open; the
        // program says it once, in its own words, below.
        StandardErrorSilenced quiet;
        subsystemStarted_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
        if (subsystemStarted_) {
            SDL_AudioSpec wanted{};
            wanted.freq = kWantedSampleRate;
            wanted.format = AUDIO_S16SYS;
            wanted.channels = 1;
            wanted.samples = kBufferSamples;
            SDL_AudioSpec obtained{};
            // The device may choose another rate, so tones are computed from the one obtained, not
            // the one wanted.
            device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
            sampleRate_ = obtained.freq;
        }
    }
    // The silencing has ended with the block above, so this report can be seen.
    if (device_ == 0) {
        reportProblem("no sound device; beeps are silent");
        return;
    }
    // SDL opens a device paused; without this the queue would never play.
    SDL_PauseAudioDevice(device_, 0);
}

SoundQueue::~SoundQueue() {
    StandardErrorSilenced quiet;
    if (device_ != 0) SDL_CloseAudioDevice(device_);
    if (subsystemStarted_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SoundQueue::play(int frequencyHz, double seconds) {
    if (device_ == 0 || seconds <= 0) return;
    // A quarter of a second at 44100 Hz is 11025 samples.
    auto sampleCount = static_cast<std::uint64_t>(std::llround(seconds * sampleRate_));
    std::vector<std::int16_t> samples = squareWave(frequencyHz, sampleCount, sampleRate_);
    if (samples.empty()) return;
    // The length is in bytes. SDL copies the samples, so the vector may go when this returns.
    SDL_QueueAudio(device_, samples.data(), static_cast<Uint32>(samples.size() * sizeof samples[0]));
}

void SoundQueue::finish() {
    if (device_ == 0) return;
    // The queue is measured in bytes, two to a sample on the single channel: 44100 bytes are 22050
    // samples, or 500 ms at 44100 Hz.
    std::uint64_t queuedSamples = SDL_GetQueuedAudioSize(device_) / sizeof(std::int16_t);
    auto milliseconds = static_cast<std::uint32_t>(
        std::min<std::uint64_t>(queuedSamples * 1000 / static_cast<std::uint64_t>(sampleRate_), kLongestDrainMilliseconds));
    SDL_Delay(milliseconds);
    StandardErrorSilenced quiet;
    SDL_CloseAudioDevice(device_);
    device_ = 0;
}

}  // namespace nimbra
