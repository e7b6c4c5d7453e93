#pragma once
// The game's two faces for measuring and drawing text: regular texts in a face made for
// reading, bold ones in the display face of titles, buttons and numbers. The platform reads
// the font files; without them text is measured by an estimate and drawn by nothing.
#include <string_view>

namespace engine {

/// Lines of text are this many font sizes apart, in either face.
inline constexpr float kLineSpacing = 1.2f;

class Fonts {
  public:
    virtual ~Fonts() = default;
    /// Width in canvas units of one line of UTF-8 text at `size`.
    virtual float LineWidth(std::string_view text, float size, bool bold) const = 0;
    /// Distance between two lines at `size`.
    virtual float LineHeight(float size) const = 0;
    virtual bool available() const = 0;
    /// The platform's font for drawing at a whole pixel size (cached), or nullptr. The pointer
    /// stays valid at least until the next call.
    virtual void* Font(int pixelSize, bool bold) const = 0;
};

/// Measures roughly as a sans-serif face would, and draws nothing.
class EstimatedFonts : public Fonts {
  public:
    float LineWidth(std::string_view text, float size, bool bold) const override;
    float LineHeight(float size) const override;
    bool available() const override { return false; }
    void* Font(int, bool) const override { return nullptr; }
};

}  // namespace engine
