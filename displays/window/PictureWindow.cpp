/*
 * Opens an SDL window and draws pictures of colour numbers in it. PictureWindow::open makes the
 * video subsystem, window, renderer and texture in that order, since each needs the one before,
 * and stores each in the object at once, so that the destructor releases whatever exists when a
 * later step fails. After that, present turns colour numbers into ARGB pixels through the colours_
 * table that open filled, and scales the texture into the rectangle from pictureRect. The same
 * function serves pictureInWindow, so the drawing and the mouse agree on where the picture lies.
 */
#include "displays/window/PictureWindow.h"

#include "displays/window/DesktopEnvironment.h"
#include "displays/window/WindowShowing.h"
#include "machine/GraphicsScreen.h"
#include "machine/StandardColours.h"

namespace nimbra {

namespace {
constexpr const char* kTitle = "NIMBRA";
constexpr int kMinimumWidth = 320;
constexpr int kMinimumHeight = 240;

// The layout is 0xAARRGGBB, fully opaque, to match the texture's ARGB8888 format: red 170, green
// 85, blue 0 gives 0xFFAA5500.
std::uint32_t argbOf(const Rgb& colour) {
    return 0xFF000000u | (std::uint32_t{colour.red} << 16) | (std::uint32_t{colour.green} << 8) | colour.blue;
}
}  // namespace

std::unique_ptr<PictureWindow> PictureWindow::open(std::string& error) {
    // Only the desktop that the environment names: SDL would otherwise fall back to an
    // invisible off-screen window. SDL_VIDEODRIVER, when set, still decides.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, desktopVideoDrivers().c_str());
    // Sharp pixels; leave the desktop's compositor and screen saver alone.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    // An interrupt or a request to terminate ends the program at once, as it does on the
    // other displays, also while the desktop has not yet shown the window: SDL's own
    // handlers would only queue a request to close that nothing reads yet.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");

    std::unique_ptr<PictureWindow> shown(new PictureWindow);
    // The text of SDL_GetError is copied before the return destroys `shown`, whose clean-up calls
    // into SDL again.
    auto fail = [&error](const char* what) {
        error = std::string("cannot open a window: ") + what + ": " + SDL_GetError();
        return nullptr;
    };
    // The hints come before this call because SDL chooses its video driver here.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return fail("no video");
    // Set only once the start has succeeded, so the destructor's SDL_QuitSubSystem pairs with a
    // real start.
    shown->videoStarted_ = true;

    SDL_Rect desktop{0, 0, 0, 0};
    SDL_GetDisplayUsableBounds(0, &desktop);
    WindowSize size = startWindowSize(desktop.w, desktop.h);
    // Created hidden, so it is not shown before its renderer and texture exist. With high DPI
    // allowed, the output can have more pixels than the window has coordinates, so present
    // measures the renderer's output and pictureInWindow the window itself.
    shown->window_ = SDL_CreateWindow(kTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width, size.height,
                                      SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN);
    if (!shown->window_) return fail("no window");
    SDL_SetWindowMinimumSize(shown->window_, kMinimumWidth, kMinimumHeight);
    shown->renderer_ = SDL_CreateRenderer(shown->window_, -1, 0);
    if (!shown->renderer_) return fail("no renderer");
    shown->texture_ = SDL_CreateTexture(shown->renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                        kGraphicsWidth, kGraphicsHeight);
    if (!shown->texture_) return fail("no texture");
    SDL_SetTextureScaleMode(shown->texture_, SDL_ScaleModeNearest);
    if (!showWindowWithinLimit(shown->window_)) {
        error = "cannot open a window: the desktop did not show it within " +
                std::to_string(kWindowShowLimit.count() / 1000) + " seconds";
        return nullptr;
    }
    for (int colour = 0; colour < 16; ++colour) shown->colours_[colour] = argbOf(kStandardPalette[colour]);
    SDL_StartTextInput();
    return shown;
}

PictureWindow::~PictureWindow() {
    // Released in the reverse order of making: destroying a renderer also frees its textures, so
    // the texture has to go first.
    if (texture_) SDL_DestroyTexture(texture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void PictureWindow::present(std::span<const std::uint8_t> picture, int borderColour) {
    void* pixels = nullptr;
    int pitch = 0;
    // When the lock fails, the texture is left alone and the rest of the call still draws the
    // border and the texture.
    if (SDL_LockTexture(texture_, nullptr, &pixels, &pitch) == 0) {
        for (int y = 0; y < kGraphicsHeight; ++y) {
            // The pitch is in bytes and may be more than four times the width, so each row's start
            // is found on a byte pointer.
            auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(pixels) + y * pitch);
            const std::uint8_t* from = &picture[y * kGraphicsWidth];
            for (int x = 0; x < kGraphicsWidth; ++x) row[x] = colours_[from[x] & 0x0F];
        }
        SDL_UnlockTexture(texture_);
    }
    int outputWidth = 0, outputHeight = 0;
    SDL_GetRendererOutputSize(renderer_, &outputWidth, &outputHeight);
    PictureRect place = pictureRect(outputWidth, outputHeight);
    const Rgb& border = kStandardPalette[borderColour & 0x0F];
    SDL_SetRenderDrawColor(renderer_, border.red, border.green, border.blue, SDL_ALPHA_OPAQUE);
    // Clearing fills the whole output with the border colour; the picture is then laid over its
    // part.
    SDL_RenderClear(renderer_);
    SDL_Rect target{place.x, place.y, place.width, place.height};
    SDL_RenderCopy(renderer_, texture_, nullptr, &target);
    SDL_RenderPresent(renderer_);
}

PictureRect PictureWindow::pictureInWindow() const {
    int width = 0, height = 0;
    SDL_GetWindowSize(window_, &width, &height);
    return pictureRect(width, height);
}

}  // namespace nimbra
