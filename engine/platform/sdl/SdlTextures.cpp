/*
 * Makes and owns the SDL textures for pictures, label lines and the particle dot. A picture's
 * texture handle is stored in the picture itself, with textured_ listing the pictures that hold
 * one, so that they can be reset when this object goes. Pictures are uploaded when drawn through
 * TextureOf or ahead of time through Expect and UploadExpected. Labels live from one BeginLabels
 * and EndLabels pair to the next, as long as Label or KeepLabel marks them in between.
 */
#include "engine/platform/sdl/SdlTextures.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/draw/Pictures.h"
#include "engine/ui/Fonts.h"
#include "engine/ui/UI.h"

namespace engine {

namespace {

constexpr int kDotSize = 64;

// Looks at every fourth byte from index 3, the alpha of each RGBA pixel. An empty image does not
// count as opaque.
bool NothingSeeThrough(const Bitmap& image) {
    for (std::size_t i = 3; i < image.pixels.size(); i += 4)
        if (image.pixels[i] != 255) return false;
    return !image.pixels.empty();
}

// A GPU blends an opaque pixel to exactly its own colour; SDL's software blending may round it
// one step off, so there a copy would change the picture.
bool CopiesExactly(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    return SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) == 0;
}

}  // namespace

void SdlTextures::BlendFor(SDL_Texture* texture, Uint8 alpha) const {
    // Textures outside opaque_ keep the blend mode they were created with. For those inside, the
    // mode is set on each call, since a fade at alpha 254 needs blending and a later draw at 255
    // can copy again.
    if (opaque_.empty() || !opaque_.count(texture)) return;
    SDL_SetTextureBlendMode(texture, alpha == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
}

void LabelTextures::Release() {
    for (auto& line : rendered)
        if (line.texture) SDL_DestroyTexture(line.texture);
    rendered.clear();
}

// The renderer and the pictures in textured_ must still exist here: the textures belong to the
// one, and the handles in the others are cleared so they do not point at destroyed textures.
SdlTextures::~SdlTextures() {
    for (auto& [text, label] : labels_)
        label.Release();
    for (const Picture* picture : textured_) {
        SDL_DestroyTexture(reinterpret_cast<SDL_Texture*>(picture->texture));
        picture->texture = 0;
    }
    if (dot_) SDL_DestroyTexture(dot_);
}

SDL_Texture* SdlTextures::TextureOf(const Picture& picture) {
    if (picture.texture && !picture.outdated())
        return reinterpret_cast<SDL_Texture*>(picture.texture);
    // Made for a smaller screen than the window now shows: made again at the size it needs.
    if (picture.texture) Forget(picture);
    if (!waitForPictures_ && !picture.ready()) {
        // toldLeftOut_ is not emptied by TakeLeftOut, so a picture left out over many frames
        // enters leftOut_ once.
        if (toldLeftOut_.insert(&picture).second) leftOut_.push_back(&picture);
        return nullptr;
    }
    return Upload(picture);
}

void SdlTextures::Expect(const std::vector<const Picture*>& pictures) {
    expected_.assign(pictures.begin(), pictures.end());
}

// The clock is read before each entry, so a single upload may run past `seconds`. Entries not
// ready stay queued for a later call: from A (has a texture), B (not ready) and C (ready), A is
// dropped, C is uploaded and B remains.
void SdlTextures::UploadExpected(double seconds) {
    const Uint64 start = SDL_GetPerformanceCounter();
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    for (std::size_t i = 0; i < expected_.size();) {
        if (static_cast<double>(SDL_GetPerformanceCounter() - start) / frequency >= seconds) return;
        const Picture& picture = *expected_[i];
        if (picture.texture) {
            // Erasing moves the next entry to index i, so i does not advance.
            expected_.erase(expected_.begin() + static_cast<std::ptrdiff_t>(i));
        } else if (picture.ready()) {
            Upload(picture);
            expected_.erase(expected_.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
}

std::vector<const Picture*> SdlTextures::TakeLeftOut() {
    std::vector<const Picture*> told;
    told.swap(leftOut_);
    return told;
}

SDL_Texture* SdlTextures::Upload(const Picture& picture) {
    const Bitmap& image = picture.image();
    if (image.width <= 0 || image.height <= 0) return nullptr;
    SDL_Texture* texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32,
                                             SDL_TEXTUREACCESS_STATIC, image.width, image.height);
    if (!texture) return nullptr;
    SDL_UpdateTexture(texture, nullptr, image.pixels.data(), image.width * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    // The pixels have to be examined before ReleasePixels below gives them up.
    if (CopiesExactly(renderer_) && NothingSeeThrough(image)) opaque_.insert(texture);
    picture.texture = reinterpret_cast<std::uintptr_t>(texture);
    textured_.push_back(&picture);
    // The texture is the copy that draws; a second one in memory would only take room.
    picture.ReleasePixels();
    return texture;
}

void SdlTextures::Forget(const Picture& picture) {
    auto* texture = reinterpret_cast<SDL_Texture*>(picture.texture);
    // A later texture may get the same address, and a stale entry would have it drawn as opaque.
    opaque_.erase(texture);
    SDL_DestroyTexture(texture);
    picture.texture = 0;
    textured_.erase(std::remove(textured_.begin(), textured_.end(), &picture), textured_.end());
}

SDL_Texture* SdlTextures::Dot() {
    if (dot_) return dot_;
    std::vector<Uint8> pixels(kDotSize * kDotSize * 4, 255);
    for (int y = 0; y < kDotSize; ++y) {
        for (int x = 0; x < kDotSize; ++x) {
            const float dx = (static_cast<float>(x) + 0.5f) / kDotSize * 2 - 1;
            const float dy = (static_cast<float>(y) + 0.5f) / kDotSize * 2 - 1;
            // Distance from the centre, where 1 is the edge of the circle; the corners lie beyond
            // it and clamp to transparent. The falloff is a smoothstep: at d = 0.5, a is 0.5, 0.25
            // * 2 gives 0.5, and alpha rounds to 128.
            const float d = std::sqrt(dx * dx + dy * dy);
            const float a = std::clamp(1 - d, 0.0f, 1.0f);
            pixels[static_cast<std::size_t>((y * kDotSize + x) * 4 + 3)] =
                static_cast<Uint8>(std::lround(a * a * (3 - 2 * a) * 255));
        }
    }
    dot_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, kDotSize,
                             kDotSize);
    if (!dot_) return nullptr;
    SDL_UpdateTexture(dot_, nullptr, pixels.data(), kDotSize * 4);
    SDL_SetTextureBlendMode(dot_, SDL_BLENDMODE_BLEND);
    return dot_;
}

void SdlTextures::BeginLabels() {
    for (auto& [text, label] : labels_)
        label.used = false;
}

const LabelTextures& SdlTextures::Label(const Fonts& fonts, const Text& text, int pixelSize) {
    // A new entry has size 0 and no lines, so it differs from a real request and is rendered at
    // once. Colour is not compared, as it needs no new rendering. The reference returned holds
    // until EndLabels drops the label.
    LabelTextures& label = labels_[&text];
    label.used = true;
    if (label.lines != text.lines() || label.pixelSize != pixelSize || label.bold != text.bold) {
        label.Release();
        label.lines = text.lines();
        label.pixelSize = pixelSize;
        label.bold = text.bold;
        Render(fonts, label);
    }
    return label;
}

void SdlTextures::KeepLabel(const Text& text) {
    // find rather than [], which would add an empty label.
    if (auto it = labels_.find(&text); it != labels_.end()) it->second.used = true;
}

void SdlTextures::EndLabels() {
    for (auto it = labels_.begin(); it != labels_.end();) {
        if (it->second.used) {
            ++it;
        } else {
            it->second.Release();
            it = labels_.erase(it);
        }
    }
}

void SdlTextures::Render(const Fonts& fonts, LabelTextures& label) {
    for (const auto& line : label.lines) {
        LabelTextures::Line out;
        // Looked up for each line: the font stays valid only until the next lookup.
        auto* font = static_cast<TTF_Font*>(fonts.Font(label.pixelSize, label.bold));
        if (font && !line.empty()) {
            SDL_Surface* surface = TTF_RenderUTF8_Blended(font, line.c_str(), {255, 255, 255, 255});
            if (surface) {
                out.texture = SDL_CreateTextureFromSurface(renderer_, surface);
                out.width = surface->w;
                out.height = surface->h;
                SDL_FreeSurface(surface);
                if (out.texture) SDL_SetTextureBlendMode(out.texture, SDL_BLENDMODE_BLEND);
            }
        }
        // Pushed even when the line is empty or rendering failed, so rendered[i] always belongs to
        // lines[i]; its texture is then null.
        label.rendered.push_back(out);
    }
}

}  // namespace engine
