#include "engine/platform/sdl/SdlWindow.h"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <string>

#include "engine/draw/Pictures.h"
#include "engine/ui/UI.h"

namespace engine {

namespace {

void CannotOpen() {
    std::cerr << "halves: cannot open a window: " << SDL_GetError() << "; try --headless\n";
}

}  // namespace

SdlWindow::Placing SdlWindow::PlaceOnDisplay(const VideoOptions& options) {
    Placing p;
    if (SDL_GetDisplayUsableBounds(0, &p.usable) != 0 || p.usable.w <= 0 || p.usable.h <= 0)
        p.usable = {0, 0, 1280, 720};
    p.size = options.width > 0 && options.height > 0 ? PixelSize{options.width, options.height}
                                                     : LargestDesignSize({p.usable.w, p.usable.h});
    return p;
}

// A frame around the window (title bar, borders) is known only once the window exists; the
// picture shrinks so that the whole window, frame included, stays on the usable area.
void SdlWindow::FitFrame(SDL_Window* window, const Placing& p, bool sized) {
    int top = 0, left = 0, bottom = 0, right = 0;
    if (SDL_GetWindowBordersSize(window, &top, &left, &bottom, &right) != 0) return;
    PixelSize size = p.size;
    if (!sized) size = LargestDesignSize({p.usable.w - left - right, p.usable.h - top - bottom});
    if (size.width <= 0 || size.height <= 0) return;
    SDL_SetWindowSize(window, size.width, size.height);
    SDL_SetWindowPosition(window, p.usable.x + left + (p.usable.w - left - right - size.width) / 2,
                          p.usable.y + top + (p.usable.h - top - bottom - size.height) / 2);
}

SdlWindow::SdlWindow(SDL_Window* window, SDL_Renderer* renderer, SDL_Surface* surface, bool vsync,
                     SafePixels safeArea)
    : window_(window), renderer_(renderer), surface_(surface), vsync_(vsync), safeArea_(safeArea) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    UpdateView();
}

SdlWindow::~SdlWindow() {
    SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
    if (window_) {
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }
}

void SdlWindow::UpdateView() {
    int w = kOffscreenWidth, h = kOffscreenHeight;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    w = std::max(w, 1);
    h = std::max(h, 1);
    if (safeArea_ != SafePixels{}) {
        const float fw = static_cast<float>(w), fh = static_cast<float>(h);
        SetSafeInsets(
            {static_cast<float>(safeArea_.left) / fw, static_cast<float>(safeArea_.top) / fh,
             static_cast<float>(safeArea_.right) / fw, static_cast<float>(safeArea_.bottom) / fh});
    }
    const PixelBox view = ViewInPixels(SafeAreaInPixels(w, h));
    view_ = {view.x, view.y, view.width, view.height};
    // Offscreen frames stand for headless runs, whose pictures stay at full size.
    if (window_) SetPictureScreenScale(static_cast<float>(view.height) / kDesignSize.y);
    int ww = w, wh = h;
    if (window_) SDL_GetWindowSize(window_, &ww, &wh);
    UISystem::SetWindowAspect(static_cast<float>(ww) / static_cast<float>(std::max(wh, 1)));
}

void SdlWindow::ToggleFullscreen() {
    if (!window_) return;
    const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    // A game started fullscreen has no window size of its own to come back to.
    if (full) FitFrame(window_, windowed_, false);
    UpdateView();
}

void SdlWindow::Present() {
    if (window_) SDL_RenderPresent(renderer_);
}

std::unique_ptr<SdlWindow> SdlWindow::Offscreen(const VideoOptions& options) {
    const bool sized = options.width > 0 && options.height > 0;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(
        0, sized ? options.width : kOffscreenWidth, sized ? options.height : kOffscreenHeight, 32,
        SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        std::cerr << "halves: cannot make an offscreen frame: " << SDL_GetError() << "\n";
        return nullptr;
    }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (!renderer) {
        std::cerr << "halves: cannot draw offscreen: " << SDL_GetError() << "\n";
        SDL_FreeSurface(surface);
        return nullptr;
    }
    return std::unique_ptr<SdlWindow>(
        new SdlWindow(nullptr, renderer, surface, false, options.safeArea));
}

std::unique_ptr<SdlWindow> SdlWindow::Open(const VideoOptions& options) {
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        CannotOpen();
        return nullptr;
    }
    // With no display SDL falls back to an invisible window; only a user who asks for one gets it.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if ((driver == "offscreen" || driver == "dummy") && !SDL_getenv("SDL_VIDEODRIVER")) {
        SDL_SetError("there is no display");
        CannotOpen();
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    const Placing placing = PlaceOnDisplay(options);
    SDL_Rect at{placing.usable.x + (placing.usable.w - placing.size.width) / 2,
                placing.usable.y + (placing.usable.h - placing.size.height) / 2, placing.size.width,
                placing.size.height};
    // Hidden until it has its final size and place. Fullscreen opens at the display's own size
    // (where no window manager would resize it, that is the size it keeps).
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIDDEN;
#ifdef __EMSCRIPTEN__
    // The page sizes the canvas; one canvas pixel per screen pixel keeps phones sharp. The
    // renderer draws with GL: a window made without it would be made again, canvas and all.
    flags |= SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_OPENGL;
#endif
    SDL_Rect display;
    if (options.fullscreen && SDL_GetDisplayBounds(0, &display) == 0) {
        at = display;
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    }
    SDL_Window* window = SDL_CreateWindow("Halves", at.x, at.y, at.w, at.h, flags);
    if (!window) {
        CannotOpen();
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    if (!(flags & SDL_WINDOW_FULLSCREEN_DESKTOP))
        FitFrame(window, placing, options.width > 0 && options.height > 0);
    SDL_ShowWindow(window);
    bool vsync = true;
    SDL_Renderer* renderer =
        SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer) {
        vsync = false;
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer) {
        CannotOpen();
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) == 0)
        vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    std::unique_ptr<SdlWindow> opened(
        new SdlWindow(window, renderer, nullptr, vsync, options.safeArea));
    opened->windowed_ = placing;
    return opened;
}

float SdlScreenScaleAhead(const VideoOptions& options) {
    // Left set up: the window opens on this thread straight after and needs it again.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return 0;
    SDL_Rect display;
    PixelSize size = SdlWindow::PlaceOnDisplay(options).size;
    if (options.fullscreen && SDL_GetDisplayBounds(0, &display) == 0)
        size = LargestDesignSize({display.w, display.h});
    return static_cast<float>(size.height) / kDesignSize.y;
}

PixelSize LargestDesignSize(PixelSize available) {
    const int width = std::max(available.width, 0), height = std::max(available.height, 0);
    // Whole pixels that fit: 16:9 rounded down, never up past the edge.
    const int byHeight = static_cast<int>(static_cast<long long>(height) * 16 / 9);
    const int w = std::min(width, byHeight);
    return {w, static_cast<int>(static_cast<long long>(w) * 9 / 16)};
}

}  // namespace engine
