#pragma once
// Where the SDL backend draws: a window on the first display (or, headless, an offscreen
// surface), its renderer and the 16:9 view inside its safe area.
#include <SDL.h>

#include <memory>

#include "engine/platform/sdl/SdlVideo.h"

namespace engine {

class SdlWindow {
  public:
    static constexpr int kOffscreenWidth = 1920, kOffscreenHeight = 1080;

    /// A window as `options` ask, or nullptr (after printing why) when none can be opened.
    static std::unique_ptr<SdlWindow> Open(const VideoOptions& options);
    /// An offscreen surface of the options' size (kOffscreenWidth x kOffscreenHeight when they
    /// give none), or nullptr.
    static std::unique_ptr<SdlWindow> Offscreen(const VideoOptions& options);

    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    /// nullptr offscreen.
    SDL_Window* window() const { return window_; }
    SDL_Renderer* renderer() const { return renderer_; }
    /// The offscreen frame, or nullptr with a window.
    SDL_Surface* surface() const { return surface_; }
    bool vsync() const { return vsync_; }
    /// The 16:9 rectangle of the output, centred in its safe area; scenery fills the rest.
    const SDL_Rect& view() const { return view_; }
    /// Measures the output again (after a resize) and tells the user interface its aspect and
    /// safe area.
    void UpdateView();
    void ToggleFullscreen();
    void Present();

  private:
    friend float SdlScreenScaleAhead(const VideoOptions& options);
    // Where a window may go on the first display, and the largest 16:9 window there.
    struct Placing {
        SDL_Rect usable{0, 0, 1280, 720};
        PixelSize size{1280, 720};
    };
    static Placing PlaceOnDisplay(const VideoOptions& options);
    static void FitFrame(SDL_Window* window, const Placing& p, bool sized);

    SdlWindow(SDL_Window* window, SDL_Renderer* renderer, SDL_Surface* surface, bool vsync,
              SafePixels safeArea);

    SDL_Window* window_;
    SDL_Renderer* renderer_;
    SDL_Surface* surface_;
    bool vsync_;
    /// Given in pixels (a native notch to try out); without them the insets are whatever the
    /// page last said.
    SafePixels safeArea_;
    SDL_Rect view_{0, 0, kOffscreenWidth, kOffscreenHeight};
    /// Where the window goes when it is not fullscreen.
    Placing windowed_;
};

}  // namespace engine
