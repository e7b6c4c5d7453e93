/*
 * Writes the window's frame to a PNG file and loads PNG files into bitmaps. SaveScreenshot takes
 * the window's surface or reads the renderer's pixels back, has EncodePng compress them into a
 * string through an SDL stream over memory, then hands that string to WriteFileAtomically. In the
 * browser build both entry points just return false.
 */
#include "engine/platform/sdl/SdlScreenshot.h"

#include "engine/core/Trace.h"
#include "engine/platform/sdl/SdlVideo.h"

#ifdef __EMSCRIPTEN__

namespace engine {

// The page refuses --screenshot, so its code carries no PNG writer or reader (SDL_image).
bool SaveScreenshot(const SdlWindow&, const std::function<void()>&, const std::string& path) {
    Log("video: cannot write screenshot '" + path + "': not in the browser");
    return false;
}

bool ReadPng(const std::string&, Bitmap&) {
    return false;
}

}  // namespace engine

#else

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdint>

#include "engine/core/Trace.h"
#include "engine/platform/posix/Files.h"
#include "engine/platform/sdl/SdlVideo.h"
#include "engine/platform/sdl/SdlWindow.h"

namespace engine {

namespace {

// A stream into memory, so that the whole picture is encoded before any byte reaches the disk
// and a failed write can be told apart.
struct MemoryStream {
    std::string bytes;
    std::size_t at = 0;

    static MemoryStream& Of(SDL_RWops* rw) {
        return *static_cast<MemoryStream*>(rw->hidden.unknown.data1);
    }
    static Sint64 Size(SDL_RWops* rw) { return static_cast<Sint64>(Of(rw).bytes.size()); }
    // The new position may lie past the end; nothing grows until the next Write, whose resize
    // fills the gap with zeros.
    static Sint64 Seek(SDL_RWops* rw, Sint64 offset, int whence) {
        MemoryStream& m = Of(rw);
        const Sint64 base = whence == RW_SEEK_SET   ? 0
                            : whence == RW_SEEK_CUR ? static_cast<Sint64>(m.at)
                                                    : static_cast<Sint64>(m.bytes.size());
        if (base + offset < 0) return SDL_SetError("seek before the start");
        m.at = static_cast<std::size_t>(base + offset);
        return static_cast<Sint64>(m.at);
    }
    // The stream is only written to, so a read reports that nothing came.
    static size_t Read(SDL_RWops*, void*, size_t, size_t) { return 0; }
    static size_t Write(SDL_RWops* rw, const void* data, size_t size, size_t count) {
        MemoryStream& m = Of(rw);
        const std::size_t n = size * count;
        // Grows only when the write passes the end: with 100 bytes held, 8 bytes written at 40
        // replace bytes 40 to 47 and the size stays 100.
        if (m.bytes.size() < m.at + n) m.bytes.resize(m.at + n);
        std::copy_n(static_cast<const char*>(data), n, m.bytes.begin() + static_cast<long>(m.at));
        m.at += n;
        return count;
    }
    static int Close(SDL_RWops* rw) {
        // Frees only the SDL handle. The bytes belong to the MemoryStream on EncodePng's stack and
        // can still be moved out after closing.
        SDL_FreeRW(rw);
        return 0;
    }
};

bool EncodePng(SDL_Surface* surface, std::string& png) {
    MemoryStream stream;
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) return false;
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->size = MemoryStream::Size;
    rw->seek = MemoryStream::Seek;
    rw->read = MemoryStream::Read;
    rw->write = MemoryStream::Write;
    rw->close = MemoryStream::Close;
    rw->hidden.unknown.data1 = &stream;
    // The 1 makes SDL_image close the stream when it is done, so rw must not be touched or freed
    // here afterwards.
    if (IMG_SavePNG_RW(surface, rw, 1) != 0) return false;
    png = std::move(stream.bytes);
    return true;
}

}  // namespace

bool SaveScreenshot(const SdlWindow& window, const std::function<void()>& redraw,
                    const std::string& path) {
    // A surface from the window stays the window's own; only readBack is freed here.
    SDL_Surface* shot = window.surface();
    SDL_Surface* readBack = nullptr;
    if (!shot) {
        // A shown frame is gone from the back buffer, so draw the same state again.
        redraw();
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(window.renderer(), &w, &h);
        readBack = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        if (!readBack || SDL_RenderReadPixels(window.renderer(), nullptr, SDL_PIXELFORMAT_RGBA32,
                                              readBack->pixels, readBack->pitch) != 0) {
            Log(std::string("video: cannot read the frame back: ") + SDL_GetError());
            if (readBack) SDL_FreeSurface(readBack);
            return false;
        }
        shot = readBack;
    }
    std::string png, error;
    bool saved = EncodePng(shot, png);
    if (!saved) error = IMG_GetError();
    // A failed encoding skips the write, so the file at the path is left alone and `error` keeps
    // SDL_image's message.
    saved = saved && WriteFileAtomically(path, png, error);
    if (!saved) Log("video: cannot write screenshot '" + path + "': " + error);
    if (readBack) SDL_FreeSurface(readBack);
    return saved;
}

// Converts whatever format the file has to RGBA, 4 bytes a pixel. `out` is assigned only once
// loading and conversion have both succeeded.
bool ReadPng(const std::string& path, Bitmap& out) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) return false;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) return false;
    out = MakeBitmap(rgba->w, rgba->h);
    const auto* source = static_cast<const std::uint8_t*>(rgba->pixels);
    // A surface row may be padded up to `pitch`, while the bitmap's rows are packed: at width 10,
    // row 2 starts at byte 80 of the bitmap.
    for (int y = 0; y < rgba->h; ++y)
        std::copy_n(source + y * rgba->pitch, rgba->w * 4,
                    out.pixels.begin() + static_cast<std::ptrdiff_t>(y) * rgba->w * 4);
    SDL_FreeSurface(rgba);
    return true;
}

}  // namespace engine

#endif
