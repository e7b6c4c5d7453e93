// Checks, with the same wasm SDL_ttf as the page (FreeType, no HarfBuzz), that the cut-down fonts
// draw every pair of the kept characters pixel for pixel as the full fonts do, at three sizes:
// outlines, hinting, advances and kerning all show in such a pair.
//   fontcheck  (the fonts and the character list are embedded at /check)
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// One string per UTF-8 character of the file.
std::vector<std::string> Characters(const char* path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    std::vector<std::string> out;
    const std::string s = text.str();
    for (std::size_t i = 0; i < s.size();) {
        std::size_t n = 1;
        while (i + n < s.size() && (static_cast<unsigned char>(s[i + n]) & 0xC0) == 0x80)
            ++n;
        if (s[i] != '\n') out.push_back(s.substr(i, n));
        i += n;
    }
    return out;
}

bool SameDrawing(TTF_Font* full, TTF_Font* cut, const std::string& text) {
    int fw = 0, fh = 0, cw = 0, ch = 0;
    TTF_SizeUTF8(full, text.c_str(), &fw, &fh);
    TTF_SizeUTF8(cut, text.c_str(), &cw, &ch);
    if (fw != cw || fh != ch) return false;
    const SDL_Color white{255, 255, 255, 255};
    SDL_Surface* a = TTF_RenderUTF8_Blended(full, text.c_str(), white);
    SDL_Surface* b = TTF_RenderUTF8_Blended(cut, text.c_str(), white);
    bool same = a && b && a->w == b->w && a->h == b->h;
    for (int y = 0; same && y < a->h; ++y)
        same = std::memcmp(static_cast<char*>(a->pixels) + y * a->pitch,
                           static_cast<char*>(b->pixels) + y * b->pitch,
                           static_cast<std::size_t>(a->w) * 4) == 0;
    SDL_FreeSurface(a);
    SDL_FreeSurface(b);
    return same;
}

}  // namespace

int main() {
    if (TTF_Init() != 0) return 1;
    const std::vector<std::string> chars = Characters("/check/characters.txt");
    int differing = 0, pairs = 0;
    for (const char* name : {HALVES_FONT_NAMES}) {
        for (int size : {17, 40, 97}) {
            TTF_Font* full = TTF_OpenFont((std::string("/check/full/") + name).c_str(), size);
            TTF_Font* cut = TTF_OpenFont((std::string("/check/cut/") + name).c_str(), size);
            if (!full || !cut) {
                std::printf("fontcheck: cannot open %s\n", name);
                return 1;
            }
            for (const std::string& a : chars)
                for (const std::string& b : chars) {
                    ++pairs;
                    if (SameDrawing(full, cut, a + b)) continue;
                    if (++differing <= 10)
                        std::printf("fontcheck: '%s%s' at %d px differs in %s\n", a.c_str(),
                                    b.c_str(), size, name);
                }
            TTF_CloseFont(full);
            TTF_CloseFont(cut);
        }
    }
    std::printf("fontcheck: %d of %d pairs of %zu characters draw differently\n", differing, pairs,
                chars.size());
    return differing == 0 && !chars.empty() ? 0 : 1;
}
