#include "engine/Pictures.h"

#include "engine/Trace.h"

namespace engine {

Vec2 Picture::pixelSize() const {
    const Bitmap& b = image();
    return {static_cast<float>(b.width), static_cast<float>(b.height)};
}

Vec2 Picture::worldSize() const {
    const Bitmap& b = image();
    const float ppu = b.pixelsPerUnit > 0 ? b.pixelsPerUnit : 100;
    return pixelSize() / ppu;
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
    if (it != pictures_.end()) return it->second.get();
    // A missing picture is asked for every frame; one line says it once.
    if (missing_.insert(std::string(name)).second)
        Log("pictures: there is no picture '" + std::string(name) + "'");
    return nullptr;
}

}  // namespace engine
