#pragma once

#include <SDL.h>

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "displays/window/WindowGeometry.h"

namespace nimbra {

// The window titled "NIMBRA" that shows the 640 x 350 picture at 4:3, as large as
// fits, with sharp pixels and the border colour around it. It owns SDL's video for
// its life.
class PictureWindow {
public:
    // Null, with one line in `error`, when no window can be opened; then SDL's video
    // is shut down again.
    static std::unique_ptr<PictureWindow> open(std::string& error);
    ~PictureWindow();
    PictureWindow(const PictureWindow&) = delete;
    PictureWindow& operator=(const PictureWindow&) = delete;

    // Shows a picture of kPicturePixels colour numbers inside the border colour.
    void present(std::span<const std::uint8_t> picture, int borderColour);
    // Where the picture lies, in the window coordinates that mouse events use.
    PictureRect pictureInWindow() const;

private:
    PictureWindow() = default;

    bool videoStarted_ = false;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    std::array<std::uint32_t, 16> colours_{};  // the standard colours as ARGB
};

}  // namespace nimbra
