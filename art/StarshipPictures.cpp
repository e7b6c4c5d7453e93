// The starship arena: ships (nose to the right, +x), their marks, stars, power-ups, the missile
// and the background.
#include <cmath>
#include <string>

#include "art/Drawing.h"
#include "art/PictureSets.h"

namespace art {

namespace {

using namespace art::drawing;

// The hull in 128-space, nose at the right.
Path Hull() {
    // The outline starts at the nose, runs back along one side, round the notched tail and home
    // along the other. It mirrors about y = 64, so (40, 42) pairs with (40, 86); move a point and
    // its partner together.
    return Path()
        .MoveTo({116, 64})
        .CubicTo({96, 46}, {70, 40}, {40, 42})
        .LineTo({18, 30})
        .LineTo({26, 56})
        .LineTo({22, 64})
        .LineTo({26, 72})
        .LineTo({18, 98})
        .LineTo({40, 86})
        .CubicTo({70, 88}, {96, 82}, {116, 64})
        .Close();
}

// One wing, mirrored about y = 64 by the sign s: the root lies at y 46 for the top wing and 82 for
// the other, the tips at 12 and 116.
Path Wing(bool top) {
    const float s = top ? -1.0f : 1.0f;
    return Path().Polygon(
        {{52, 64 + s * 18}, {30, 64 + s * 52}, {14, 64 + s * 54}, {30, 64 + s * 18}});
}

// Paints from back to front: glow, wings, hull, then the details. The wing roots at y 46 and 82
// lie inside the hull, which hides their inner edges, so the hull has to come after the wings.
Bitmap Ship(Rgba body, Rgba dark) {
    Bitmap img = MakeBitmap(128, 128);
    Canvas c(img);
    // The nozzle glows, so a ship reads as facing away from it even when small.
    c.Fill(Path().Ellipse({20, 64}, 12, 9),
           Paint::Radial({20, 64}, 14, {{0, C(kAccent)}, {1, Rgb(255, 130, 40, 0.2f)}}));
    for (bool top : {true, false}) {
        const Path wing = Wing(top);
        c.Fill(wing, dark);
        c.Stroke(wing, 4, Darker(dark, 0.3f));
    }
    const Path hull = Hull();
    c.Fill(hull,
           Paint::Linear({0, 40}, {0, 88},
                         {{0, Lighter(body, 0.45f)}, {0.5f, body}, {1, Darker(body, 0.25f)}}));
    c.Stroke(hull, 4, Darker(dark, 0.3f));
    // A stripe along the hull and a cockpit towards the nose.
    c.Line({40, 64}, {76, 64}, 5, Lighter(body, 0.6f));
    c.Fill(Path().Ellipse({84, 64}, 13, 8), C(kPanel));
    // The glass is smaller than the dark panel and shifted by (1, -1), which leaves a rim about 4
    // wide at the back and 2 towards the nose.
    c.Fill(Path().Ellipse({85, 63}, 10, 5.5f),
           Paint::Radial({82, 61}, 12, {{0, Rgb(190, 235, 255)}, {1, Rgb(60, 140, 220)}}));
    return img;
}

// The same shape, fatter, in white: tinted by the game to show the power-ups.
Bitmap ShipOutline() {
    // The canvas and the paths are the same as in Ship, so the two pictures line up when placed
    // alike. Keep the sizes equal if either changes.
    Bitmap img = MakeBitmap(128, 128);
    Canvas c(img);
    Path shape = Hull();
    c.Stroke(shape, 14, White());
    c.Fill(shape, White());
    for (bool top : {true, false}) {
        c.Stroke(Wing(top), 14, White());
        c.Fill(Wing(top), White());
    }
    return img;
}

// A ring of spikes around the ship: the death touch, readable without its colour.
Bitmap ShipSpikes() {
    // Half as large again as the ship's 128, so at the same scale the ship's centre (64, 64) falls
    // on (96, 96) here. The spike tips at radius 94 stay just inside the edge.
    Bitmap img = MakeBitmap(192, 192);
    Canvas c(img);
    const Point centre{96, 96};
    constexpr int kSpikes = 12;
    for (int i = 0; i < kSpikes; ++i) {
        const float a = 2 * engine::kPi * static_cast<float>(i) / kSpikes;
        // Each spike has its tip at angle a and its base corners half a spacing, 15 degrees, to
        // either side. Spike 1 points to 30 degrees with corners at 15 and 45, so neighbours share
        // a corner and the ring has no gaps.
        const float b = a + engine::kPi / kSpikes;
        const float d = a - engine::kPi / kSpikes;
        auto at = [&](float angle, float r) {
            return Point{centre.x + r * std::cos(angle), centre.y + r * std::sin(angle)};
        };
        c.Fill(Path().Polygon({at(d, 70), at(a, 94), at(b, 70)}), White());
    }
    c.Ring(centre, 72, 5, White(0.9f));
    return img;
}

// Double chevrons pointing forward: a boost waits.
Bitmap ShipBoost() {
    Bitmap img = MakeBitmap(96, 64);
    Canvas c(img);
    // Each chevron starts at x, comes to its tip 26 further on at mid-height and goes back, giving
    // tips at x 40 and 74.
    for (float x : {14.0f, 48.0f}) {
        c.Polyline({{x, 10}, {x + 26, 32}, {x, 54}}, 12, White());
    }
    return img;
}

Bitmap CollectibleStar() {
    Bitmap img = MakeBitmap(128, 128);
    Canvas c(img);
    // Two below the middle, so the glow of radius 62 ends exactly at the bottom edge: 66 + 62 =
    // 128. A larger glow would be cut off there.
    const Point centre{64, 66};
    c.Fill(Path().Circle(centre, 62),
           Paint::Radial(centre, 62,
                         {{0, C(kAccent, 0.55f)}, {0.6f, C(kAccent, 0.15f)}, {1, C(kAccent, 0)}}));
    const Path star = Star(centre, 44, 19, 5);
    c.Fill(star,
           Paint::Linear({0, 24}, {0, 108},
                         {{0, Rgb(255, 240, 150)}, {0.55f, C(kAccent)}, {1, Rgb(230, 150, 10)}}));
    c.Stroke(star, 5, Rgb(150, 90, 0));
    c.Fill(Star({56, 54}, 12, 5, 5), White(0.7f));
    return img;
}

// A round badge with a light rim, for every power-up.
void Badge(Canvas& c, Rgba color) {
    // Works in fixed coordinates, so the canvas must be 128 by 128. Callers draw it first and put
    // their symbol on top, within the disc's radius of 44.
    const Point centre{64, 64};
    c.Fill(Path().Circle(centre, 62),
           Paint::Radial(
               centre, 62,
               {{0, Faded(color, 0.5f)}, {0.75f, Faded(color, 0.2f)}, {1, Faded(color, 0)}}));
    // The highlight sits up and to the left of the centre. The opposite rim is then 44 + 12.8 =
    // 56.8 away from it, so a gradient radius of 56 reaches its darkest tone right at that rim.
    c.Disc(centre, 44,
           Paint::Radial({56, 54}, 56, {{0, Lighter(color, 0.35f)}, {1, Darker(color, 0.35f)}}));
    c.Ring(centre, 44, 6, White(0.9f));
}

Bitmap PowerUpSpeed() {
    Bitmap img = MakeBitmap(128, 128);
    Canvas c(img);
    Badge(c, Rgb(40, 190, 90));
    // A lightning bolt.
    const Path bolt =
        Path().Polygon({{70, 26}, {42, 70}, {62, 70}, {54, 102}, {86, 54}, {66, 54}, {76, 26}});
    c.Fill(bolt, White());
    c.Stroke(bolt, 3, Rgb(20, 90, 40));
    return img;
}

Bitmap PowerUpDeath() {
    Bitmap img = MakeBitmap(128, 128);
    Canvas c(img);
    Badge(c, Rgb(170, 30, 40));
    // A skull.
    const Path head = Path().Circle({64, 58}, 24);
    c.Fill(head, White());
    // The jaw starts at y 66, above the bottom of the head at 82, so the two white shapes merge
    // into one without a seam.
    c.Fill(Rounded(50, 66, 28, 24, 6), White());
    c.Disc({55, 58}, 7, Rgb(90, 10, 20));
    c.Disc({73, 58}, 7, Rgb(90, 10, 20));
    c.Fill(Path().Polygon({{64, 64}, {60, 72}, {68, 72}}), Rgb(90, 10, 20));
    // These dark lines part the teeth. They end at 88, short of the jaw's lower edge at 66 + 24 =
    // 90.
    for (float x : {57.0f, 64.0f, 71.0f})
        c.Line({x, 80}, {x, 88}, 3, Rgb(90, 10, 20));
    return img;
}

// The missile in 128-space pointing right, drawn small inside a badge or alone.
void MissileShape(const Pen& pen) {
    // The pen carries the placement, so both missile pictures share these coordinates. The body
    // mirrors about y = 64 and is painted after the fins and the flame, to cover where they join
    // it.
    const Path body = Path()
                          .MoveTo({112, 64})
                          .CubicTo({100, 50}, {80, 52}, {36, 54})
                          .LineTo({36, 74})
                          .CubicTo({80, 76}, {100, 78}, {112, 64})
                          .Close();
    for (float s : {-1.0f, 1.0f}) {
        // The roots at y 56 and 72 fall within the body's 54 to 74, while the tips reach 34 and
        // 94.
        const Path fin = Path().Polygon(
            {{50, 64 + s * 8}, {26, 64 + s * 30}, {18, 64 + s * 30}, {30, 64 + s * 8}});
        pen.Fill(fin, Rgb(200, 40, 40));
        pen.Stroke(fin, 3, Rgb(90, 15, 15));
    }
    pen.Fill(Path().Ellipse({30, 64}, 9, 7),
             Paint::Radial({30, 64}, 10, {{0, C(kAccent)}, {1, Rgb(255, 120, 40, 0.3f)}}));
    pen.Fill(body,
             Paint::Linear({0, 52}, {0, 76}, {{0, Grey(250)}, {0.5f, Grey(215)}, {1, Grey(150)}}));
    pen.Stroke(body, 3, Grey(70));
    pen.Fill(Path()
                 .MoveTo({112, 64})
                 .CubicTo({106, 56}, {98, 55}, {92, 55})
                 .LineTo({92, 73})
                 .CubicTo({98, 73}, {106, 72}, {112, 64})
                 .Close(),
             Rgb(220, 50, 50));
}

Bitmap PowerUpMissile() {
    Bitmap img = MakeBitmap(128, 128);
    Canvas c(img);
    Badge(c, Rgb(235, 130, 30));
    // The missile is 94 long from fin to nose; at 0.62 that comes to about 58, well inside the
    // badge's disc, which is 88 across.
    MissileShape(PlacedPen(c, 128, {64, 64}, 0.62f, -30));
    return img;
}

Bitmap Missile() {
    Bitmap img = MakeBitmap(128, 64);
    Canvas c(img);
    // Moving up by 32 brings the missile's axis from y 64 to the middle of this 64-high canvas.
    // The fins, from 34 to 94, land at 2 to 62 and just fit.
    Pen pen{c, engine::raster::Affine::Translate(0, -32), 1};
    MissileShape(pen);
    return img;
}

Bitmap BackgroundStar() {
    Bitmap img = MakeBitmap(16, 16);
    Canvas(img).Fill(
        Path().Circle({8, 8}, 8),
        Paint::Radial({8, 8}, 8,
                      {{0, White()}, {0.3f, White()}, {0.55f, White(0.6f)}, {1, White(0)}}));
    return img;
}

Bitmap Sparkle() {
    Bitmap img = MakeBitmap(48, 48);
    Canvas c(img);
    const Point centre{24, 24};
    c.Fill(Path().Circle(centre, 10), Paint::Radial(centre, 10, {{0, White(0.9f)}, {1, White(0)}}));
    Path star;
    // Every side takes the centre as its control point and so bends inwards, which leaves four
    // thin rays. The first side's midpoint is (29.75, 18.25), only about 8 from the centre.
    star.MoveTo({24, 1})
        .QuadTo(centre, {47, 24})
        .QuadTo(centre, {24, 47})
        .QuadTo(centre, {1, 24})
        .QuadTo(centre, {24, 1})
        .Close();
    c.Fill(star, White());
    return img;
}

// Deep space with two faint clouds, one of each side's hue.
Bitmap Space() {
    Bitmap img = MakeBitmap(640, 360);
    Canvas c(img);
    c.Fill(Path().Polygon({{0, 0}, {640, 0}, {640, 360}, {0, 360}}),
           Paint::Radial({320, 180}, 420, 260, {{0, Rgb(26, 30, 58)}, {1, Rgb(8, 10, 22)}}));
    c.Fill(
        Path().Circle({150, 250}, 190),
        Paint::Radial({150, 250}, 190, {{0, C(kLeftBlueDark, 0.28f)}, {1, C(kLeftBlueDark, 0)}}));
    c.Fill(
        Path().Circle({500, 110}, 180),
        Paint::Radial({500, 110}, 180, {{0, C(kRightRedDark, 0.22f)}, {1, C(kRightRedDark, 0)}}));
    // Faint far stars of its own, so that space past the view, where the field's stars never
    // come, is no empty dark.
    Lcg rng{41};
    // The generator's seed is fixed, so the same stars come out on every call. Each star takes
    // four draws: x, y, radius and opacity. Another draw inside the loop would move all the stars
    // after it.
    for (int i = 0; i < 90; ++i) {
        // Braces make the two draws run left to right, x before y; as function arguments their
        // order would not be fixed.
        const Point at{rng.Range(0, 640), rng.Range(0, 360)};
        const float r = rng.Range(0.5f, 1.1f);
        c.Disc(at, r, White(rng.Range(0.25f, 0.6f)));
    }
    return img;
}

}  // namespace

// Building the list paints nothing: each name comes with a function that paints its picture when
// called. The two ships share one painter and differ only in the colours passed to it.
std::vector<PictureEntry> StarshipPictures() {
    return {
        {"ship_left", [] { return Ship(C(kLeftBlue), C(kLeftBlueDark)); }},
        {"ship_right", [] { return Ship(C(kRightRed), C(kRightRedDark)); }},
        {"ship_outline", ShipOutline},
        {"ship_spikes", ShipSpikes},
        {"ship_boost", ShipBoost},
        {"collectible_star", CollectibleStar},
        {"powerup_speed", PowerUpSpeed},
        {"powerup_death", PowerUpDeath},
        {"powerup_missile", PowerUpMissile},
        {"missile", Missile},
        {"space_star", BackgroundStar},
        {"space_sparkle", Sparkle},
        {"space", Space},
    };
}

}  // namespace art
