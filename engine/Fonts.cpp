/*
 * Estimates text size without loading a font: width counts bytes, so 10 ASCII characters at size
 * 20 give 0.58 * 20 * 10 = 116.
 */
#include "engine/Fonts.h"

namespace engine {

struct Fonts::Impl {};

Fonts::Fonts() : impl_(std::make_unique<Impl>()) {}
Fonts::~Fonts() = default;
float Fonts::LineWidth(std::string_view text, float size, bool) const {
    return 0.58f * size * static_cast<float>(text.size());
}
float Fonts::LineHeight(float size) const {
    return size * 1.17f;
}
bool Fonts::available() const {
    return false;
}
void* Fonts::Font(int, bool) const {
    return nullptr;
}

}  // namespace engine
