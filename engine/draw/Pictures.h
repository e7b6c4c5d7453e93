#pragma once
// Named pictures, made by the game's own code. A picture's pixels are drawn the first time
// something needs them, so start-up stays instant and headless runs never draw at all.
#include <atomic>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Lazy.h"
#include "engine/core/Math.h"
#include "engine/draw/Raster.h"

namespace engine {

/// Tells pictures how many pixels of the screen a design pixel covers (the view's height over
/// the design's), so that each is made no larger than it is drawn there. Nothing but a window
/// sets it: until one does, every picture is made at full size.
void SetPictureScreenScale(float devicePerDesign);
float PictureScreenScale();

class Picture {
  public:
    /// `drawnAt`: the most design pixels one of the picture's pixels is drawn across, anywhere
    /// (for a nine-slice picture, its border). 0 when not known: made at full size.
    Picture(std::string name, std::function<Bitmap()> make, float drawnAt = 0);
    const std::string& name() const { return name_; }
    /// The pixels, drawn on first use, from any thread; drawn again if they were released.
    const Bitmap& image() const;
    /// Makes the pixels ahead of time, from any thread; never makes released pixels again.
    void Prepare() const { (void)image_->Get(); }
    bool ready() const { return image_->ready(); }
    /// The scale (0 to 1) the pixels are made at for the screen now.
    float wantedScale() const;
    /// The scale the pixels were made at, once they are.
    float madeScale() const { return madeScale_->load(std::memory_order_acquire); }
    /// Made smaller than the screen now wants (it grew): its pixels should be made again.
    bool outdated() const { return ready() && madeScale() < wantedScale(); }
    /// What drawing needs besides the pixels, in the pixels asked for, whatever scale they are
    /// made at. Known without drawing them.
    struct Shape {
        int width = 0, height = 0;
        float pixelsPerUnit = 100;
        int sliceBorder = 0;
    };
    Shape shape() const;
    /// Lets go of the pixels once a video backend holds a copy of its own (a texture), so a
    /// picture is not kept twice. Main thread only, after image().
    void ReleasePixels() const;
    /// Size in pixels. Known without drawing the pixels, so asking costs little.
    Vec2 pixelSize() const;
    /// Size of a sprite with this picture at scale 1, in world units (without drawing it too).
    Vec2 worldSize() const;
    /// Set by the video backend for its texture of this picture.
    mutable std::uintptr_t texture = 0;

  private:
    // The picture's shape, from a run of its code that draws nothing (raster::MeasureOnly), so
    // that the camera's view checks never draw pictures on the spot.
    std::string name_;
    float drawnAt_ = 0;
    std::shared_ptr<std::atomic<float>> madeScale_;
    std::unique_ptr<Lazy<Bitmap>> image_;
    std::unique_ptr<Lazy<Shape>> measure_;
    // Set and read on the main thread only, after the pixels are made: no worker reads it then.
    mutable bool released_ = false;
};

/// Every picture by name. Pointers to pictures stay valid for the library's life, so two
/// sprites show "the same picture" exactly when their pointers are equal.
class PictureLibrary {
  public:
    /// `drawnAt` as for Picture.
    const Picture& Add(std::string name, std::function<Bitmap()> make, float drawnAt = 0);
    /// The named picture, or nullptr (with one log line per missing name).
    const Picture* Get(std::string_view name) const;
    /// Notes every picture found by Get into `asked` (nullptr stops), to learn what a scene
    /// uses.
    void NoteAsked(std::vector<const Picture*>* asked) { asked_ = asked; }
    template <class F>
    void ForEach(F&& f) const {
        for (const auto& [name, picture] : pictures_)
            f(*picture);
    }

  private:
    std::unordered_map<std::string, std::unique_ptr<Picture>> pictures_;
    mutable std::set<std::string, std::less<>> missing_;  // names already logged
    std::vector<const Picture*>* asked_ = nullptr;
};

}  // namespace engine
