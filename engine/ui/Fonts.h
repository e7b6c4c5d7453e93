#pragma once
// The game's font (DejaVu Sans, bold and regular) for measuring and drawing text. Works
// without a display. When the font file is missing, text is measured by an estimate and drawn
// by nothing, after one log line.
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class Fonts {
  public:
    Fonts();
    /// Looks for DejaVuSans.ttf and DejaVuSans-Bold.ttf in `directory` (tests use a missing one).
    explicit Fonts(std::string directory);
    ~Fonts();
    Fonts(const Fonts&) = delete;
    Fonts& operator=(const Fonts&) = delete;
    /// Width in canvas units of one line of UTF-8 text at `size`.
    float LineWidth(std::string_view text, float size, bool bold) const;
    /// Distance between two lines at `size`.
    float LineHeight(float size) const;
    bool available() const;
    /// The TTF_Font* for drawing at a whole pixel size (cached), or nullptr. The pointer stays
    /// valid at least until the next call; the least recently used of a few open sizes closes.
    void* Font(int pixelSize, bool bold) const;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
