// The main menu's game tiles (512 x 384).
#include <cmath>

#include "art/Drawing.h"
#include "art/Palette.h"
#include "art/PictureParts.h"
#include "art/PictureSets.h"

namespace art {

namespace {

using namespace art::drawing;
using namespace art::parts;

// ---------------------------------------------------------------------------------------------
// Menu tiles (512 x 384)

struct Tile {
    // The canvas is built on this bitmap, and members are constructed in the order they are
    // declared, so the image has to stay above it.
    Bitmap image = MakeBitmap(512, 384);
    Canvas canvas{image};
    Path card = Rounded(4, 4, 504, 376, 40);
    Tile() { canvas.ClipTo(card); }
    // Call this last and once: it moves the bitmap out of the tile. The clip goes first, or it
    // would cut the rims to the card's outline. The pale rim sits 6 inside the card on every side:
    // 4 + 6 = 10 and 504 - 12 = 492.
    Bitmap Finish() {
        canvas.ResetClip();
        canvas.Stroke(Rounded(10, 10, 492, 364, 35), 4, White(0.25f));
        canvas.Stroke(card, 6, Rgb(0, 0, 0, 0.25f));
        return std::move(image);
    }
    // Fills the full rectangle and leaves the rounding to the clip. An opaque paint hides whatever
    // is already there, so the painters call it before drawing anything else.
    void Backdrop(const Paint& paint) {
        canvas.Fill(Path().Polygon({{0, 0}, {512, 0}, {512, 384}, {0, 384}}), paint);
    }
};

// Like the three painters below, it works from back to front, since later calls paint over earlier
// ones, and hands its tile over through Finish.
Bitmap TilePaddleball() {
    Tile t;
    Canvas& c = t.canvas;
    t.Backdrop(Paint::Linear({0, 0}, {0, 384}, {{0, Rgb(40, 48, 80)}, {1, C(kNight)}}));
    // Dashes 10 wide from x = 251 centre the net on 256. The last one starts at y = 380, just
    // where the card ends, so the clip hides it and nine show.
    for (float y = 20; y < 384; y += 40)
        c.Fill(Rounded(251, y, 10, 22, 5), White(0.22f));
    c.Ring({256, 192}, 70, 6, White(0.12f));
    // `x` is the paddle's left edge. The glow is centred on the paddle and fades to nothing at its
    // rim, so no circle shows; it goes under the body to leave the paddle's own colours clear. The
    // two calls mirror each other: 512 - 56 - 34 = 422.
    auto paddle = [&](float x, Rgba col, Rgba dark) {
        const Path p = Rounded(x, 110, 34, 160, 17);
        c.Shadow(p, {0, 8}, 12, Rgb(0, 0, 0, 0.5f));
        c.Fill(Path().Circle({x + 17, 190}, 90),
               Paint::Radial({x + 17, 190}, 90, {{0, Faded(col, 0.35f)}, {1, Faded(col, 0)}}));
        c.Fill(p, Paint::Linear({x, 0}, {x + 34, 0}, {{0, Lighter(col, 0.3f)}, {1, dark}}));
        c.Line({x + 11, 132}, {x + 11, 248}, 5, White(0.6f));
    };
    paddle(56, C(kLeftBlue), C(kLeftBlueDark));
    paddle(422, C(kRightRed), C(kRightRedDark));
    // The trail runs back along the ball's path so the motion reads at a glance.
    const Point ball{318, 150};
    // Counts down so the larger, brighter discs near the ball cover the fainter ones. At i = 8 the
    // disc is at (110, 238) with radius 9.2 and opacity 0.06; at i = 1 it is at (292, 161) with
    // radius 20.4 and opacity 0.445. Ten steps would push the opacity below zero.
    for (int i = 8; i >= 1; --i) {
        const Point p = ball + Point{-26.0f * i, 11.0f * i};
        c.Disc(p, 22 - i * 1.6f, White(0.5f - i * 0.055f));
    }
    c.Shadow(Path().Circle(ball, 24), {0, 6}, 10, Rgb(0, 0, 0, 0.5f));
    c.Disc(ball, 24, Paint::Radial({310, 142}, 34, {{0, White()}, {1, Grey(205)}}));
    c.Disc({310, 141}, 6, White(0.9f));
    return t.Finish();
}

Bitmap TileStarship() {
    Tile t;
    Canvas& c = t.canvas;
    t.Backdrop(Paint::Radial({256, 160}, 360, {{0, Rgb(44, 40, 90)}, {1, Rgb(12, 14, 30)}}));
    // The fixed seed repeats the same star field on every run. All stars share one sequence, so
    // adding or removing a draw changes the stars after it.
    Lcg rng{99};
    for (int i = 0; i < 70; ++i) {
        const Point p{rng.Range(0, 512), rng.Range(0, 384)};
        c.Disc(p, rng.Range(0.8f, 2.2f), White(rng.Range(0.4f, 1)));
    }
    c.Disc({410, 300}, 70,
           Paint::Radial({385, 275}, 100, {{0, Rgb(140, 110, 240)}, {1, Rgb(60, 40, 130)}}));
    // Turning the ring about the planet's own centre tilts it without moving it off the planet.
    c.Stroke(Path().Ellipse({410, 300}, 110, 22).Transform(Affine::Rotate(-15, {410, 300})), 8,
             Rgb(230, 200, 255, 0.5f));
    for (Point s : {Point{90, 70}, Point{300, 60}, Point{200, 320}}) {
        c.Fill(Star(s, 16, 6, 4, 0).Transform(Affine::Rotate(45, s)), C(kAccent, 0.9f));
    }
    Rocket(PlacedPen(c, 128, {150, 200}, 1.3f, 55), C(kLeftBlue), C(kLeftBlueDark));
    Rocket(PlacedPen(c, 128, {362, 150}, 1.3f, -60), C(kRightRed), C(kRightRedDark));
    return t.Finish();
}

Bitmap TileShootout() {
    Tile t;
    Canvas& c = t.canvas;
    // The sky's blend ends at y = 260 because the ground drawn next covers nearly everything
    // below. The ground also hides the sun's lower part, leaving it half sunk behind the ridge.
    t.Backdrop(Paint::Linear(
        {0, 0}, {0, 260},
        {{0, Rgb(90, 60, 160)}, {0.5f, Rgb(240, 110, 120)}, {1, Rgb(255, 190, 100)}}));
    c.Disc({256, 250}, 80,
           Paint::Radial({256, 250}, 80, {{0, Rgb(255, 245, 180)}, {1, Rgb(255, 200, 90)}}));
    c.Fill(Path()
               .MoveTo({0, 240})
               .QuadTo({130, 200}, {260, 236})
               .QuadTo({400, 210}, {512, 230})
               .LineTo({512, 384})
               .LineTo({0, 384})
               .Close(),
           Rgb(200, 110, 80));
    c.Fill(Path()
               .MoveTo({0, 270})
               .QuadTo({256, 250}, {512, 272})
               .LineTo({512, 384})
               .LineTo({0, 384})
               .Close(),
           Paint::Linear({0, 260}, {0, 384}, {{0, Rgb(240, 180, 110)}, {1, Rgb(215, 140, 80)}}));
    // Strokes one line three times: a dark pass 10 wider, which leaves a 5-wide outline on each
    // side, then the body, then a thin highlight shifted left. For w = 40 the widths are 50, 40
    // and 8, with a shift of 8. Both arms start on the trunk's centre line, x = 256, so they join
    // without a gap.
    auto cactusPart = [&](std::initializer_list<Point> pts, float w) {
        Path p;
        bool first = true;
        for (Point q : pts) {
            if (first)
                p.MoveTo(q);
            else
                p.LineTo(q);
            first = false;
        }
        c.Stroke(p, w + 10, Rgb(30, 90, 50));
        c.Stroke(p, w, Rgb(70, 160, 80));
        c.Stroke(p.Transformed(Affine::Translate(-w * 0.2f, 0)), w * 0.2f,
                 Rgb(130, 210, 120, 0.6f));
    };
    cactusPart({{256, 320}, {256, 176}}, 40);
    cactusPart({{256, 270}, {218, 270}, {218, 222}}, 24);
    cactusPart({{256, 248}, {294, 248}, {294, 200}}, 24);
    c.Fill(Path().Ellipse({256, 336}, 70, 10), Rgb(120, 60, 40, 0.3f));
    Hat(PlacedPen(c, 256, {110, 130}, 0.72f, -8), C(kLeftBlue));
    Hat(PlacedPen(c, 256, {402, 130}, 0.72f, 8), C(kRightRed));
    Revolver(PlacedPen(c, 256, {100, 250}, 0.7f));
    // The right gun is the left one mirrored, so the two face each other.
    Pen mirrored = PlacedPen(c, 256, {412, 250}, 0.7f);
    // Flipping the x scale alone would throw the gun off its spot, so the offset is set anew: x
    // becomes 501.6 - 0.7x, which keeps the drawing's middle, 128, at 412. This suits a pen that
    // is not turned.
    mirrored.map.a = -mirrored.map.a;
    mirrored.map.e = 412 + 128 * 0.7f;
    Revolver(mirrored);
    return t.Finish();
}

Bitmap TileFruitmatch() {
    Tile t;
    Canvas& c = t.canvas;
    t.Backdrop(
        Paint::Linear({0, 0}, {512, 384}, {{0, Rgb(255, 214, 120)}, {1, Rgb(250, 140, 110)}}));
    Lcg rng{5};
    for (int i = 0; i < 10; ++i) {
        c.Disc({rng.Range(0, 512), rng.Range(0, 384)}, rng.Range(10, 40), White(0.15f));
    }
    // The column: fruits shrink away from the middle like a turning drum.
    c.Fill(Rounded(90, 14, 150, 356, 40), Rgb(255, 255, 255, 0.35f));
    // The three arrays are read by the same index, so they must stay equally long and in step.
    // Places and scales are symmetric about the middle entry at y = 192.
    const FruitDraw column[] = {Grapes, Banana, Apple, Lemon, Cherries};
    const float ys[] = {52, 118, 192, 266, 332};
    const float scales[] = {0.24f, 0.32f, 0.44f, 0.32f, 0.24f};
    for (int i = 0; i < 5; ++i)
        column[i](PlacedPen(c, 256, {165, ys[i]}, scales[i]));
    c.Shadow(Rounded(96, 124, 138, 136, 30), {0, 4}, 8, Rgb(0, 0, 0, 0.2f));
    c.Stroke(Rounded(100, 128, 130, 128, 28), 10, C(kLeftBlue));
    // Paints the middle apple again, over the frame and its shadow. Position and scale must match
    // the column's third entry, or two apples would show.
    Apple(PlacedPen(c, 256, {165, 192}, 0.44f));
    // The target sits on its own card with a star to mark it as the fruit to catch.
    const Path card = Rounded(290, 100, 180, 184, 36);
    c.Shadow(card, {0, 8}, 14, Rgb(0, 0, 0, 0.3f));
    c.Fill(card, C(kPanel));
    c.Stroke(card, 6, C(kPanelEdge));
    Apple(PlacedPen(c, 256, {380, 196}, 0.58f));
    c.Fill(Star({450, 112}, 28, 12, 5), C(kAccent));
    c.Stroke(Star({450, 112}, 28, 12, 5), 4, Rgb(200, 150, 0));
    return t.Finish();
}

}  // namespace

// The entries hold the drawing functions themselves, not finished bitmaps. The painters are
// private to this source, so a new tile can be reached from elsewhere only once it is listed here.
std::vector<PictureEntry> TilePictures() {
    return {
        {"tile_paddleball", TilePaddleball, kTileDrawnAt},
        {"tile_starship", TileStarship, kTileDrawnAt},
        {"tile_shootout", TileShootout, kTileDrawnAt},
        {"tile_fruitmatch", TileFruitmatch, kTileDrawnAt},
    };
}

}  // namespace art
