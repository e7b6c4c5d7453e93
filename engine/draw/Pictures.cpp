#include "engine/draw/Pictures.h"

#include "engine/core/Trace.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

std::atomic<float> screenScale{0};

float WantedScale(float drawnAt) {
    const float screen = screenScale.load(std::memory_order_relaxed);
    if (drawnAt <= 0 || screen <= 0) return 1;
    // In sixteenths, so that a window being dragged larger remakes a picture a few times, not
    // every frame.
    constexpr float kSteps = 16;
    return std::clamp(std::ceil(drawnAt * screen * kSteps) / kSteps, 1 / kSteps, 1.0f);
}

}  // namespace

void SetPictureScreenScale(float devicePerDesign) {
    screenScale.store(devicePerDesign > 0 ? devicePerDesign : 0, std::memory_order_relaxed);
}

float PictureScreenScale() {
    return screenScale.load(std::memory_order_relaxed);
}

Picture::Picture(std::string name, std::function<Bitmap()> make, float drawnAt)
    : name_(std::move(name)),
      drawnAt_(drawnAt),
      madeScale_(std::make_shared<std::atomic<float>>(1.0f)) {
    auto shared = std::make_shared<std::function<Bitmap()>>(std::move(make));
    measure_ = std::make_unique<Lazy<Shape>>([shared]() -> Shape {
        if (!*shared) return {};
        const DrawScale full(1);
        const raster::MeasureOnly blank;
        const Bitmap b = (*shared)();
        return {b.width, b.height, b.pixelsPerUnit, b.sliceBorder};
    });
    // The measure outlives every make: both go with the picture, and a move keeps them whole.
    image_ = std::make_unique<Lazy<Bitmap>>(
        [shared, made = madeScale_, drawnAt, measure = measure_.get()]() -> Bitmap {
            if (!*shared) return Bitmap{};
            const float scale = WantedScale(drawnAt);
            // A smaller picture's shape is the full-size one's, measured here rather than by
            // the first frame that draws it.
            if (scale < 1) (void)measure->Get();
            Bitmap image = MakeScaled(scale, *shared);
            made->store(scale, std::memory_order_release);
            return image;
        });
}

float Picture::wantedScale() const {
    return WantedScale(drawnAt_);
}

const Bitmap& Picture::image() const {
    if (!released_ && !outdated()) return image_->Get();
    released_ = false;
    return image_->Remake();
}

void Picture::ReleasePixels() const {
    image_->Change([](Bitmap& b) { std::vector<std::uint8_t>().swap(b.pixels); });
    released_ = true;
}

Picture::Shape Picture::shape() const {
    // Made pictures know their own shape, and keep it when their pixels are released; those
    // made smaller keep the one asked for.
    if (!image_->ready() || madeScale() != 1) return measure_->Get();
    const Bitmap& b = image_->Get();
    return {b.width, b.height, b.pixelsPerUnit, b.sliceBorder};
}

Vec2 Picture::pixelSize() const {
    const Shape m = shape();
    return {static_cast<float>(m.width), static_cast<float>(m.height)};
}

Vec2 Picture::worldSize() const {
    const Shape m = shape();
    const float ppu = m.pixelsPerUnit > 0 ? m.pixelsPerUnit : 100;
    return Vec2{static_cast<float>(m.width), static_cast<float>(m.height)} / ppu;
}

const Picture& PictureLibrary::Add(std::string name, std::function<Bitmap()> make, float drawnAt) {
    auto& slot = pictures_[name];
    // A picture added twice keeps its address, so sprites holding it stay valid.
    if (slot) {
        *slot = Picture(std::move(name), std::move(make), drawnAt);
    } else {
        slot = std::make_unique<Picture>(std::move(name), std::move(make), drawnAt);
    }
    return *slot;
}

const Picture* PictureLibrary::Get(std::string_view name) const {
    const auto it = pictures_.find(std::string(name));
    if (it != pictures_.end()) {
        if (asked_) asked_->push_back(it->second.get());
        return it->second.get();
    }
    // A missing picture is asked for every frame; one line says it once.
    if (missing_.insert(std::string(name)).second)
        Log("pictures: there is no picture '" + std::string(name) + "'");
    return nullptr;
}

}  // namespace engine
