#include "engine/ui/Fonts.h"

#include <algorithm>
#include <cstddef>

namespace engine {

namespace {

// A typical advance, in font sizes.
constexpr float kCharWidth = 0.58f;

std::size_t CodePoints(std::string_view text) {
    // Continuation bytes (10xxxxxx) do not start a code point.
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

}  // namespace

float EstimatedFonts::LineWidth(std::string_view text, float size, bool) const {
    return kCharWidth * size * static_cast<float>(CodePoints(text));
}

float EstimatedFonts::LineHeight(float size) const {
    return size * kLineSpacing;
}

}  // namespace engine
