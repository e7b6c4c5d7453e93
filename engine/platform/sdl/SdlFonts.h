#pragma once
// The game's two faces read with SDL_ttf: a legible one for reading (regular texts) and a bold,
// round display face for titles, buttons and numbers (bold texts). Works without a display.
// When a font file is missing, text is measured by an estimate and drawn by nothing, after one
// log line.
#include <memory>
#include <string>
#include <string_view>

#include "engine/ui/Fonts.h"

namespace engine {

/// Where the two faces are: the body face (Andika, from fonts-sil-andika) and the display face
/// (M+ 1 Black, from fonts-mplus), where Debian installs them; the browser's files sit there too.
struct FontFiles {
    std::string regular = "/usr/share/fonts/truetype/andika/Andika-Regular.ttf";
    std::string bold = "/usr/share/fonts/opentype/mplus/Mplus1-Black.otf";
};

class SdlFonts : public Fonts {
  public:
    SdlFonts();
    /// Reads the faces from `files` (tests name missing ones).
    explicit SdlFonts(FontFiles files);
    ~SdlFonts() override;
    SdlFonts(const SdlFonts&) = delete;
    SdlFonts& operator=(const SdlFonts&) = delete;
    float LineWidth(std::string_view text, float size, bool bold) const override;
    float LineHeight(float size) const override;
    bool available() const override;
    /// The TTF_Font*, valid until the next call: one face per file, set to each size asked for
    /// (with an older SDL_ttf, the least recently used of a few open sizes closes).
    void* Font(int pixelSize, bool bold) const override;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
