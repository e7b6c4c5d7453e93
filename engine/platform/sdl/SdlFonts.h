#pragma once
// The game's font read with SDL_ttf. Works without a display. When the font file is missing,
// text is measured by an estimate and drawn by nothing, after one log line.
#include <memory>
#include <string>
#include <string_view>

#include "engine/ui/Fonts.h"

namespace engine {

class SdlFonts : public Fonts {
  public:
    SdlFonts();
    /// Looks for DejaVuSans.ttf and DejaVuSans-Bold.ttf in `directory` (tests use a missing one).
    explicit SdlFonts(std::string directory);
    ~SdlFonts() override;
    SdlFonts(const SdlFonts&) = delete;
    SdlFonts& operator=(const SdlFonts&) = delete;
    float LineWidth(std::string_view text, float size, bool bold) const override;
    float LineHeight(float size) const override;
    bool available() const override;
    /// The TTF_Font*; the least recently used of a few open sizes closes.
    void* Font(int pixelSize, bool bold) const override;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
