// The help panels' diagrams (640 x 360): the phone, the hands and each game.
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
// Help diagrams (640 x 360)

struct Help {
    // Must stay declared before `canvas`: members are initialised in declaration order, and the
    // canvas is built on this bitmap.
    Bitmap image = MakeBitmap(640, 360);
    Canvas canvas{image};
    // The phone seen from above, its screen split into the two players' halves.
    void Phone() {
        const Path body = Rounded(70, 30, 500, 300, 44);
        canvas.Shadow(body, {0, 10}, 18, Rgb(0, 0, 0, 0.35f));
        canvas.Fill(body, C(kInk));
        canvas.Stroke(body, 4, Rgb(80, 80, 90));
        // The left half ends at x = 322 and the right one starts at 318, so they overlap by 4
        // pixels and no gap shows; the dashes then cover the seam.
        canvas.Fill(Rounded(96, 52, 226, 256, 18), Lighter(C(kLeftBlue), 0.78f));
        canvas.Fill(Rounded(318, 52, 226, 256, 18), Lighter(C(kRightRed), 0.78f));
        for (float y = 60; y < 300; y += 24)
            canvas.Fill(Rounded(316, y, 8, 14, 4), C(kInk, 0.4f));
        canvas.Disc({83, 180}, 5, Rgb(70, 70, 80));
    }
    void HandAt(Point fingertip, float scale = 1.0f, float degrees = 0) {
        // The icon's fingertip sits at (66, 30) in its 128-space.
        const Pen pen = PlacedPen(canvas, 128, fingertip + Point{-2, 34} * scale, scale, degrees);
        DrawHand(pen, Rgb(255, 214, 170), Rgb(160, 100, 70), false);
    }
    void Ripples(Point tip, Rgba col) { DrawRipples(FullPen(canvas), tip, col, 5); }
    // `from` and `to` must differ, since their distance is a divisor. The shaft stops 10 short so
    // that its end does not poke out beyond the point of the head. From (250, 180) to (206, 180)
    // it ends at x = 216, and the head spans x = 206 to 230 and y = 164 to 196.
    void Arrow(Point from, Point to, Rgba col, float width = 12) {
        const float dx = to.x - from.x, dy = to.y - from.y, len = std::hypot(dx, dy);
        const Point d{dx / len, dy / len}, n{-d.y, d.x};
        canvas.Line(from, to - d * 10, width, col);
        Path head = Path().Polygon({to, to - d * 24 + n * 16, to - d * 24 - n * 16});
        canvas.Fill(head, col);
        canvas.Stroke(head, 4, col);
    }
};

Bitmap HelpPaddleball() {
    Help h;
    h.Phone();
    Canvas& c = h.canvas;
    auto side = [&](float x, Rgba col, Rgba dark) {
        c.Fill(Rounded(x - 12, 110, 24, 110, 12), col);
        c.Stroke(Rounded(x - 12, 110, 24, 110, 12), 4, dark);
        // Puts the arrows on the side of the paddle nearer the middle: x = 136 gives 188 and x =
        // 504 gives 452.
        const float ax = x < 320 ? x + 52 : x - 52;
        h.Arrow({ax, 150}, {ax, 78}, dark, 10);
        h.Arrow({ax, 160}, {ax, 232}, dark, 10);
    };
    side(136, C(kLeftBlue), C(kLeftBlueDark));
    side(504, C(kRightRed), C(kRightRedDark));
    c.Disc({290, 150}, 12, White());
    c.Ring({290, 150}, 12, 3, C(kInk, 0.5f));
    h.HandAt({250, 258}, 1.05f, 10);
    h.Ripples({250, 258}, C(kLeftBlueDark));
    h.HandAt({390, 258}, 1.05f, -10);
    h.Ripples({390, 258}, C(kRightRedDark));
    // A member of a local object is not moved out by a plain return, so std::move saves copying
    // the pixels.
    return std::move(h.image);
}

Bitmap HelpFruitmatch() {
    Help h;
    Canvas& c = h.canvas;
    c.Fill(Rounded(0, 0, 640, 360, 36), C(kPanel));
    c.Stroke(Rounded(3, 3, 634, 354, 34), 6, C(kPanelEdge));
    // The wheel with the apple inside its holder.
    c.Fill(Rounded(60, 20, 150, 320, 36), Rgb(235, 225, 205));
    // The three arrays go together by index. The middle entry is the chosen fruit: it sits at y =
    // 180, the centre of the holder (118 + 124 / 2), and at 0.42 * 256 = 108 pixels it fits
    // inside. The smaller scales towards the ends make the column look like a turning wheel.
    const FruitDraw column[] = {Lemon, Grapes, Apple, Banana, Orange};
    const float ys[] = {46, 108, 180, 252, 314};
    const float scales[] = {0.2f, 0.3f, 0.42f, 0.3f, 0.2f};
    for (int i = 0; i < 5; ++i)
        column[i](PlacedPen(c, 256, {135, ys[i]}, scales[i]));
    c.Stroke(Rounded(74, 118, 122, 124, 28), 10, C(kLeftBlue));
    // The target, equal to the fruit in the holder.
    const Path card = Rounded(420, 40, 170, 170, 34);
    c.Shadow(card, {0, 6}, 12, Rgb(0, 0, 0, 0.25f));
    c.Fill(card, White());
    c.Stroke(card, 6, C(kAccent));
    // Must be the same fruit as the middle of `column`, as the diagram shows a match.
    Apple(PlacedPen(c, 256, {505, 128}, 0.55f));
    c.Fill(Star({580, 48}, 24, 10, 5), C(kAccent));
    // The sign between them says "same".
    c.Fill(Rounded(262, 96, 88, 64, 18), C(kGood));
    c.Fill(Rounded(282, 112, 48, 10, 5), C(kInk));
    c.Fill(Rounded(282, 134, 48, 10, 5), C(kInk));
    h.Arrow({250, 180}, {206, 180}, C(kInk, 0.6f), 8);
    h.Arrow({362, 128}, {406, 128}, C(kInk, 0.6f), 8);
    // The tap, and the reward.
    h.HandAt({330, 250}, 1.0f, -8);
    h.Ripples({330, 250}, C(kLeftBlue));
    const Path badge = Path().Circle({500, 290}, 44);
    c.Fill(badge, C(kGood));
    c.Stroke(badge, 5, Rgb(40, 150, 70));
    DrawCheck(PlacedPen(c, 128, {500, 290}, 0.6f), Rgb(30, 110, 50), 20);
    return std::move(h.image);
}

Bitmap HelpStarship() {
    Help h;
    h.Phone();
    Canvas& c = h.canvas;
    // Covers both tinted halves and the dashes that Phone drew with one dark screen.
    c.Fill(Rounded(96, 52, 448, 256, 18), Rgb(30, 34, 66));
    // The fixed seed gives the same stars each time the picture is made.
    Lcg rng{3};
    for (int i = 0; i < 40; ++i) {
        c.Disc({rng.Range(100, 540), rng.Range(56, 304)}, rng.Range(0.8f, 2), White(0.8f));
    }
    c.Fill(Path().Polygon({{318, 52}, {322, 52}, {322, 308}, {318, 308}}), White(0.25f));
    // The ships turn on their own, counter-clockwise (curved arrows); a touch thrusts (flame).
    auto ship = [&](Point at, float deg, Rgba col, Rgba dark) {
        c.Stroke(Path().ArcTo(at, 64, 64, 200, 330), 7, Faded(Lighter(col, 0.4f), 0.8f));
        // The arrowhead belongs at the 200-degree end of the arc. Angles grow clockwise here, so
        // heading for smaller ones is counter-clockwise.
        const float a = 200 * 3.14159265f / 180;
        const Point end{at.x + 64 * std::cos(a), at.y + 64 * std::sin(a)};
        // Along the arc towards smaller angles, and across it.
        const Point along{std::sin(a), -std::cos(a)}, across{std::cos(a), std::sin(a)};
        const Point tip = end + along * 12;
        c.Fill(Path().Polygon({tip, end - along * 8 + across * 13, end - along * 8 - across * 13}),
               Faded(Lighter(col, 0.4f), 0.8f));
        Rocket(PlacedPen(c, 128, at, 0.85f, deg), col, dark);
    };
    ship({200, 150}, 40, C(kLeftBlue), C(kLeftBlueDark));
    ship({440, 150}, -40, C(kRightRed), C(kRightRedDark));
    c.Fill(Star({320, 110}, 18, 7, 5), C(kAccent));
    // The three power-ups down the middle: speed boost, death touch, missile.
    const Point boost{320, 160}, death{320, 204}, missile{320, 248};
    struct Badge {
        Point at;
        Rgba color;
    };
    // The discs go first, as the symbols painted on them below are placed relative to the same
    // three centres.
    for (const Badge& b : {Badge{boost, Rgb(40, 190, 90)}, Badge{death, Rgb(170, 30, 40)},
                           Badge{missile, Rgb(235, 130, 30)}}) {
        c.Disc(b.at, 17, b.color);
        c.Ring(b.at, 17, 3, White(0.9f));
    }
    c.Fill(Path().Polygon({boost + Point{3, -11}, boost + Point{-7, 2}, boost + Point{0, 2},
                           boost + Point{-3, 11}, boost + Point{7, -2}, boost + Point{0, -2}}),
           White());
    c.Disc(death + Point{0, -2}, 8, White());
    c.Fill(Rounded(death.x - 5, death.y + 2, 10, 8, 2), White());
    c.Disc(death + Point{-3, -2}, 2.4f, Rgb(90, 10, 20));
    c.Disc(death + Point{3, -2}, 2.4f, Rgb(90, 10, 20));
    c.Stroke(Path().MoveTo(missile + Point{-8, 6}).LineTo(missile + Point{7, -6}), 6, White());
    c.Fill(
        Path().Polygon({missile + Point{-9, 2}, missile + Point{-11, 9}, missile + Point{-4, 8}}),
        White());
    h.HandAt({200, 262}, 1.0f, 8);
    h.Ripples({200, 262}, C(kAccent));
    h.HandAt({440, 262}, 1.0f, -8);
    h.Ripples({440, 262}, C(kAccent));
    return std::move(h.image);
}

Bitmap HelpShootout() {
    Help h;
    h.Phone();
    Canvas& c = h.canvas;
    // The sky and ground have square corners, and the clip trims them to the screen's rounded
    // ones. It has to be reset before the hands, which reach below the screen.
    c.ClipTo(Rounded(96, 52, 448, 256, 18));
    c.Fill(Path().Polygon({{96, 52}, {544, 52}, {544, 308}, {96, 308}}),
           Paint::Linear({0, 52}, {0, 308}, {{0, Rgb(255, 180, 120)}, {1, Rgb(240, 140, 100)}}));
    c.Fill(Path().Polygon({{96, 240}, {544, 240}, {544, 308}, {96, 308}}), Rgb(220, 150, 90));
    c.ResetClip();
    c.Fill(Path().Polygon({{318, 52}, {322, 52}, {322, 308}, {318, 308}}), White(0.5f));
    // The sign's burst: wait for it, then be first.
    const Path sign = Star({320, 100}, 50, 30, 12);
    c.Shadow(sign, {0, 5}, 8, Rgb(0, 0, 0, 0.3f));
    c.Fill(sign, C(kAccent));
    c.Stroke(sign, 5, Rgb(180, 60, 20));
    c.Fill(Rounded(313, 72, 14, 34, 7), Rgb(200, 30, 30));
    c.Disc({320, 118}, 7, Rgb(200, 30, 30));
    Hat(PlacedPen(c, 256, {170, 130}, 0.38f, -6), C(kLeftBlue));
    Hat(PlacedPen(c, 256, {470, 130}, 0.38f, 6), C(kRightRed));
    Revolver(PlacedPen(c, 256, {176, 196}, 0.4f));
    // Flips the picture left to right about its own centre. The unturned map has a = 0.4 and e =
    // 464 - 51.2; negating a and setting e to 464 + 51.2 = 515.2 sends x = 0 to 515.2, 128 to 464
    // and 256 to 412.8. This works only without a turn, where b and c are zero. The pen's scale
    // stays positive, so stroke widths are unaffected.
    Pen mirrored = PlacedPen(c, 256, {464, 196}, 0.4f);
    mirrored.map.a = -mirrored.map.a;
    mirrored.map.e = 464 + 128 * 0.4f;
    Revolver(mirrored);
    // A bullet on its way from the faster player.
    c.Fill(Rounded(262, 176, 40, 12, 6), Rgb(255, 230, 120));
    // The trail lies to the left of the bullet, so it reads as flying right.
    c.Stroke(Path().MoveTo({212, 182}).LineTo({256, 182}), 4, White(0.7f));
    h.HandAt({170, 262}, 1.0f, 8);
    h.Ripples({170, 262}, C(kLeftBlueDark));
    // This hand gets no ripples: only the left one, on the side the bullet comes from, is shown
    // tapping.
    h.HandAt({470, 262}, 1.0f, -8);
    return std::move(h.image);
}

}  // namespace

// The entries hold the functions themselves, so no diagram is drawn while the list is built.
std::vector<PictureEntry> HelpPictures() {
    return {
        {"help_paddleball", HelpPaddleball, 1},
        {"help_fruitmatch", HelpFruitmatch, 1},
        {"help_starship", HelpStarship, 1},
        {"help_shootout", HelpShootout, 1},
    };
}

}  // namespace art
