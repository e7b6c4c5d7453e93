// The party's pictures: its main menu card, the crowns of the tally and each side's shape.
#include "art/Drawing.h"
#include "art/Palette.h"
#include "art/PictureSets.h"

namespace art {

namespace {

using namespace art::drawing;

// A crown in a 256 x 204 design: five points over a band.
Path CrownShape(float x, float y, float s) {
    auto p = [&](float px, float py) { return Point{x + px * s, y + py * s}; };
    return Path().Polygon(
        {p(18, 190), p(8, 50), p(70, 110), p(128, 14), p(186, 110), p(248, 50), p(238, 190)});
}

// The left side's shape is a circle, the right side's a triangle: each reads without colour.
void SideShape(Canvas& c, bool left, Point centre, float radius, const Paint& paint) {
    if (left) {
        c.Disc(centre, radius, paint);
        return;
    }
    c.Fill(Path().Polygon({{centre.x, centre.y - radius},
                           {centre.x + radius * 0.95f, centre.y + radius * 0.75f},
                           {centre.x - radius * 0.95f, centre.y + radius * 0.75f}}),
           paint);
}

void Crown(Canvas& c, float x, float y, float s, Rgba col, Rgba dark, bool left) {
    const Path crown = CrownShape(x, y, s);
    c.Shadow(crown, {0, 6 * s}, 10 * s, Rgb(0, 0, 0, 0.45f));
    c.Fill(crown, Paint::Linear({0, y}, {0, y + 190 * s}, {{0, Lighter(col, 0.35f)}, {1, dark}}));
    c.Stroke(crown, 8 * s, Darker(dark, 0.3f));
    c.Fill(Rounded(x + 14 * s, y + 150 * s, 228 * s, 44 * s, 10 * s), dark);
    for (const float px : {8.0f, 128.0f, 248.0f})
        c.Disc({x + px * s, y + (px == 128.0f ? 14.0f : 50.0f) * s}, 14 * s, C(kAccent));
    SideShape(c, left, {x + 128 * s, y + 118 * s}, 30 * s, White(0.95f));
}

Bitmap CrownPicture(bool left) {
    Bitmap image = MakeBitmap(280, 224);
    Canvas c{image};
    Crown(c, 12, 10, 1, C(left ? kLeftBlue : kRightRed), C(left ? kLeftBlueDark : kRightRedDark),
          left);
    return image;
}

Bitmap ShapePicture(bool left) {
    Bitmap image = MakeBitmap(128, 128);
    Canvas c{image};
    SideShape(c, left, {64, left ? 64.0f : 70.0f}, 56, White());
    return image;
}

// The card: the four games' pictures as a fan of small cards under a gold cup of crowns.
Bitmap TileParty() {
    Bitmap image = MakeBitmap(512, 384);
    Canvas c{image};
    const Path card = Rounded(4, 4, 504, 376, 40);
    c.ClipTo(card);
    c.Fill(Path().Polygon({{0, 0}, {256, 0}, {256, 384}, {0, 384}}),
           Paint::Linear({0, 0}, {0, 384}, {{0, C(kLeftBlue)}, {1, C(kLeftBlueDark)}}));
    c.Fill(Path().Polygon({{256, 0}, {512, 0}, {512, 384}, {256, 384}}),
           Paint::Linear({0, 0}, {0, 384}, {{0, C(kRightRed)}, {1, C(kRightRedDark)}}));
    c.Fill(Path().Circle({256, 170}, 190),
           Paint::Radial({256, 170}, 190, {{0, C(kAccent, 0.55f)}, {1, C(kAccent, 0)}}));
    // Four small cards, one for each game, fanned along the bottom.
    const Rgba cards[] = {Rgb(40, 48, 80), Rgb(44, 40, 90), Rgb(190, 120, 60), C(kPanel)};
    for (int i = 0; i < 4; ++i) {
        const float x = 52 + 108.0f * static_cast<float>(i);
        const Point centre{x + 45, 300};
        const Path small =
            Rounded(x, 262, 90, 76, 12)
                .Transform(Affine::Rotate(-12 + 8.0f * static_cast<float>(i), centre));
        c.Shadow(small, {0, 5}, 8, Rgb(0, 0, 0, 0.45f));
        c.Fill(small, cards[i]);
        c.Stroke(small, 4, White(0.85f));
    }
    c.Disc({88, 300}, 9, White());
    c.Fill(Star({205, 300}, 16, 7, 5), C(kAccent));
    c.Disc({313, 300}, 12, Rgb(120, 70, 30));
    c.Disc({420, 303}, 16, C(kRightRed));
    c.Line({420, 287}, {426, 276}, 4, Rgb(60, 120, 40));
    // A crown for each side, and the gold one that the series is played for.
    Crown(c, 22, 70, 0.5f, C(kLeftBlue), C(kLeftBlueDark), true);
    Crown(c, 362, 70, 0.5f, C(kRightRed), C(kRightRedDark), false);
    const Path cup = CrownShape(156, 40, 0.78f);
    c.Shadow(cup, {0, 8}, 14, Rgb(0, 0, 0, 0.5f));
    c.Fill(cup, Paint::Linear({0, 40}, {0, 190}, {{0, Rgb(255, 236, 140)}, {1, Rgb(214, 160, 0)}}));
    c.Stroke(cup, 6, Rgb(150, 100, 0));
    for (const float px : {8.0f, 128.0f, 248.0f})
        c.Disc({156 + px * 0.78f, 40 + (px == 128.0f ? 14.0f : 50.0f) * 0.78f}, 11, White());
    c.ResetClip();
    c.Stroke(Rounded(10, 10, 492, 364, 35), 4, White(0.25f));
    c.Stroke(card, 6, Rgb(0, 0, 0, 0.25f));
    return image;
}

}  // namespace

std::vector<PictureEntry> PartyPictures() {
    return {
        {"tile_party", TileParty, kTileDrawnAt},
        {"party_crown_left", [] { return CrownPicture(true); }},
        {"party_crown_right", [] { return CrownPicture(false); }},
        {"party_shape_left", [] { return ShapePicture(true); }},
        {"party_shape_right", [] { return ShapePicture(false); }},
    };
}

}  // namespace art
