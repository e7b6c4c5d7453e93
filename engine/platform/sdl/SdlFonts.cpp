#include "engine/platform/sdl/SdlFonts.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <unordered_map>
#include <vector>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/core/Trace.h"

namespace engine {

namespace {

// Widths are measured once at this size and scaled: glyph outlines scale linearly, and fitting
// text does not need hinting-exact numbers.
constexpr int kReferenceSize = 64;
// Sizes kept open for drawing where a face cannot change its size (SDL_ttf before 2.0.18);
// labels use few distinct sizes at a time.
constexpr std::size_t kOpenSizes = 24;
// Widths kept per face: fitting a title measures the same lines at each size it tries, and
// wrapping measures each growing line; texts that change every frame (a clock) would grow it
// without end.
constexpr std::size_t kWidthsKept = 4096;
#if SDL_TTF_MAJOR_VERSION > 2 || \
    (SDL_TTF_MAJOR_VERSION == 2 && (SDL_TTF_MINOR_VERSION > 0 || SDL_TTF_PATCHLEVEL >= 18))
#define HALVES_TTF_RESIZES 1
#endif
// Used when the file is missing.
const EstimatedFonts estimate;

}  // namespace

struct SdlFonts::Impl {
    FontFiles files;
    bool tried = false;
    bool ttfStarted = false;
    bool ok = false;
    std::string paths[2];         // regular, bold
    TTF_Font* reference[2] = {};  // regular, bold at kReferenceSize
    struct Open {
        int size;
        bool bold;
        TTF_Font* font;
        std::uint64_t used;
    };
    std::vector<Open> open;
    std::uint64_t clock = 0;
    std::unordered_map<std::string, int> widths[2];  // at kReferenceSize, by face
    // A face opened from a file reads it in many small pieces (in the browser each read is a
    // call out to JavaScript), and an SDL_ttf that cannot resize a face opens one per size:
    // each file is mapped once instead, and every face reads the pages it needs.
    struct Mapping {
        void* data = nullptr;
        std::size_t size = 0;
    };
    Mapping mapped[2];

    void Unmap() {
        for (Mapping& m : mapped) {
            if (m.data) munmap(m.data, m.size);
            m = {};
        }
    }

    TTF_Font* OpenFace(int face, int pixels) {
        Mapping& m = mapped[face];
        if (!m.data) {
            const int file = ::open(paths[face].c_str(), O_RDONLY | O_CLOEXEC);
            if (file < 0) return nullptr;
            struct stat about {};
            if (fstat(file, &about) == 0 && about.st_size > 0) {
                void* data = mmap(nullptr, static_cast<std::size_t>(about.st_size), PROT_READ,
                                  MAP_PRIVATE, file, 0);
                if (data != MAP_FAILED) {
                    m = {data, static_cast<std::size_t>(about.st_size)};
                    madvise(data, m.size, MADV_RANDOM);
                }
            }
            ::close(file);
            if (!m.data) return nullptr;
        }
        SDL_RWops* rw = SDL_RWFromConstMem(m.data, static_cast<int>(m.size));
        return rw ? TTF_OpenFontRW(rw, 1, pixels) : nullptr;
    }

    // Opened on first use rather than in the constructor, so that the log line reaches the
    // running engine's trace.
    void Load() {
        if (tried) return;
        tried = true;
        paths[0] = files.regular;
        paths[1] = files.bold;
        if (TTF_Init() != 0) {
            Log(std::string("fonts: cannot start SDL_ttf: ") + TTF_GetError());
            return;
        }
        ttfStarted = true;
        for (int i = 0; i < 2; ++i) {
            reference[i] = OpenFace(i, kReferenceSize);
            if (!reference[i]) {
                Log("fonts: cannot open " + paths[i] +
                    "; text is measured by estimate and not drawn");
                Close();
                return;
            }
        }
        ok = true;
    }

    void Close() {
        for (auto& o : open)
            TTF_CloseFont(o.font);
        open.clear();
        for (auto*& f : reference) {
            if (f) TTF_CloseFont(f);
            f = nullptr;
        }
        ok = false;
    }
};

SdlFonts::SdlFonts() : SdlFonts(FontFiles{}) {}

SdlFonts::SdlFonts(FontFiles files) : impl_(std::make_unique<Impl>()) {
    impl_->files = std::move(files);
}

SdlFonts::~SdlFonts() {
    impl_->Close();
    impl_->Unmap();
    if (impl_->ttfStarted) TTF_Quit();
}

float SdlFonts::LineWidth(std::string_view text, float size, bool bold) const {
    impl_->Load();
    if (text.empty()) return 0;
    if (!impl_->ok) return estimate.LineWidth(text, size, bold);
    auto& widths = impl_->widths[bold ? 1 : 0];
    std::string line(text);
    auto known = widths.find(line);
    if (known == widths.end()) {
        int w = 0, h = 0;
        if (TTF_SizeUTF8(impl_->reference[bold ? 1 : 0], line.c_str(), &w, &h) != 0)
            return estimate.LineWidth(text, size, bold);
        if (widths.size() >= kWidthsKept) widths.clear();
        known = widths.emplace(std::move(line), w).first;
    }
    return static_cast<float>(known->second) * size / kReferenceSize;
}

float SdlFonts::LineHeight(float size) const {
    impl_->Load();
    // One spacing for both faces, whatever gaps their files ask for: lines of either face
    // stack alike, and a text keeps its height when its face changes.
    return size * kLineSpacing;
}

bool SdlFonts::available() const {
    impl_->Load();
    return impl_->ok;
}

void* SdlFonts::Font(int pixelSize, bool bold) const {
    impl_->Load();
    if (!impl_->ok || pixelSize <= 0) return nullptr;
    auto& open = impl_->open;
    const std::uint64_t now = ++impl_->clock;
    for (auto& o : open)
        if (o.size == pixelSize && o.bold == bold) {
            o.used = now;
            return o.font;
        }
#ifdef HALVES_TTF_RESIZES
    // One face of each file draws at every size: a face opened per size keeps its own copies
    // of the file's tables, the shaper's among them, some 300 KB each.
    for (auto& o : open)
        if (o.bold == bold) {
            if (TTF_SetFontSize(o.font, pixelSize) != 0) return nullptr;
            o.size = pixelSize;
            o.used = now;
            return o.font;
        }
#endif
    TTF_Font* font = impl_->OpenFace(bold ? 1 : 0, pixelSize);
    if (!font) return nullptr;
    if (open.size() >= kOpenSizes) {
        auto oldest = std::min_element(
            open.begin(), open.end(), [](const auto& a, const auto& b) { return a.used < b.used; });
        TTF_CloseFont(oldest->font);
        open.erase(oldest);
    }
    open.push_back({pixelSize, bold, font, now});
    return font;
}

}  // namespace engine
