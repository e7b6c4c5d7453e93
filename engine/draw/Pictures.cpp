#include "engine/draw/Pictures.h"

#include "engine/core/Trace.h"

namespace engine {

Picture::Picture(std::string name, std::function<Bitmap()> make) : name_(std::move(name)) {
    auto shared = std::make_shared<std::function<Bitmap()>>(std::move(make));
    image_ = std::make_unique<Lazy<Bitmap>>(
        [shared]() -> Bitmap { return *shared ? (*shared)() : Bitmap{}; });
    measure_ = std::make_unique<Lazy<Shape>>([shared]() -> Shape {
        if (!*shared) return {};
        const raster::MeasureOnly blank;
        const Bitmap b = (*shared)();
        return {b.width, b.height, b.pixelsPerUnit, b.sliceBorder};
    });
}

const Bitmap& Picture::image() const {
    if (!released_) return image_->Get();
    released_ = false;
    return image_->Remake();
}

void Picture::ReleasePixels() const {
    image_->Change([](Bitmap& b) { std::vector<std::uint8_t>().swap(b.pixels); });
    released_ = true;
}

Picture::Shape Picture::shape() const {
    // Made pictures know their own shape, and keep it when their pixels are released.
    if (!image_->ready()) return measure_->Get();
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

const Picture& PictureLibrary::Add(std::string name, std::function<Bitmap()> make) {
    auto& slot = pictures_[name];
    // A picture added twice keeps its address, so sprites holding it stay valid.
    if (slot) {
        *slot = Picture(std::move(name), std::move(make));
    } else {
        slot = std::make_unique<Picture>(std::move(name), std::move(make));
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
