#pragma once
// The SDL textures of the pictures, of the particles' dot and of the labels' lines, made on
// first use and kept while they are drawn.
#include <SDL.h>

#include <deque>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace engine {

class Fonts;
class Picture;
class Text;

/// A label's lines as textures, rendered white so colour changes need no new rendering.
struct LabelTextures {
    std::vector<std::string> lines;
    int pixelSize = 0;
    bool bold = false;
    struct Line {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
    };
    std::vector<Line> rendered;
    bool used = false;

    void Release();
};

class SdlTextures {
  public:
    explicit SdlTextures(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~SdlTextures();
    SdlTextures(const SdlTextures&) = delete;
    SdlTextures& operator=(const SdlTextures&) = delete;

    /// false: a picture still being made (on a worker thread) is left out instead of waited for.
    void WaitForPictures(bool wait) { waitForPictures_ = wait; }
    /// The picture's texture, or nullptr while there is none to draw.
    SDL_Texture* TextureOf(const Picture& picture);
    /// Pictures to make textures of ahead, a few at a time, once they are made.
    void Expect(const std::vector<const Picture*>& pictures);
    /// Makes textures of expected pictures that are made until `seconds` have gone (at least
    /// one when any is ready).
    void UploadExpected(double seconds);
    /// The pictures left out since the last call, because they were not made and not waited
    /// for; each picture is told once.
    std::vector<const Picture*> TakeLeftOut();
    /// Sets how `texture` is drawn at `alpha`: a picture without a see-through pixel, drawn
    /// opaque, is copied rather than blended where that gives the same pixels (on the GPU), so
    /// the renderer need not read what lies under it.
    void BlendFor(SDL_Texture* texture, Uint8 alpha) const;
    /// Whether `texture` is copied where drawn opaque: then it hides whatever lies under it.
    bool Opaque(SDL_Texture* texture) const { return opaque_.count(texture) > 0; }
    /// A soft round dot for particles that have no picture.
    SDL_Texture* Dot();

    /// Labels not asked for between BeginLabels and EndLabels are gone, with their textures.
    void BeginLabels();
    /// The label of `text`'s laid-out lines at `pixelSize`, rendered again when they changed.
    const LabelTextures& Label(const Fonts& fonts, const Text& text, int pixelSize);
    /// Whether `text` has a label already (as it was last asked for).
    bool HasLabel(const Text& text) const { return labels_.count(&text) > 0; }
    /// Keeps `text`'s label through EndLabels if it has one, without making one: a label out of
    /// sight holds no texture until it first shows.
    void KeepLabel(const Text& text);
    void EndLabels();
    /// How many labels hold textures.
    std::size_t labelsHeld() const { return labels_.size(); }

  private:
    void Render(const Fonts& fonts, LabelTextures& label);
    SDL_Texture* Upload(const Picture& picture);
    void Forget(const Picture& picture);

    SDL_Renderer* renderer_;
    bool waitForPictures_ = true;
    std::vector<const Picture*> textured_;
    std::deque<const Picture*> expected_;
    std::vector<const Picture*> leftOut_;
    std::unordered_set<const Picture*> toldLeftOut_;
    std::unordered_set<const SDL_Texture*> opaque_;
    SDL_Texture* dot_ = nullptr;
    std::unordered_map<const Text*, LabelTextures> labels_;
};

}  // namespace engine
