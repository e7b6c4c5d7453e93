// The ten fruits of fruit-match (256-space).
#include <string>
#include <string_view>

#include "art/Drawing.h"
#include "art/Palette.h"
#include "art/PictureParts.h"
#include "art/PictureSets.h"

namespace art {
namespace {

using namespace art::drawing;

// The outline is two quadratic curves whose control points sit off the midpoint, at right angles
// to the leaf, by `width` times its length. A quadratic reaches only half way to its control
// point, so the full breadth is also `width` times the length: Apple's leaf from (136, 62) to
// (196, 36) is about 65 long and 0.35 * 65 = 23 across.
void Leaf(const Pen& pen, Point base, Point tip, float width) {
    const float dx = tip.x - base.x, dy = tip.y - base.y;
    const Point n{-dy * width, dx * width};
    const Point mid = base + (tip - base) * 0.5f;
    Path leaf = Path().MoveTo(base).QuadTo(mid + n, tip).QuadTo(mid - n, base).Close();
    pen.Fill(leaf, Paint::Linear(base, tip, {{0, Rgb(60, 160, 60)}, {1, Rgb(120, 210, 80)}}));
    pen.Stroke(leaf, 6, Rgb(30, 100, 40));
    pen.Line(base + (tip - base) * 0.15f, base + (tip - base) * 0.8f, 3, Rgb(40, 120, 50, 0.8f));
}

// Strokes one curve twice, the dark one first and 6 wider, which leaves a 3-pixel edge on either
// side.
void Stem(const Pen& pen, Point from, Point control, Point to, float width = 12) {
    Path stem = Path().MoveTo(from).QuadTo(control, to);
    pen.Stroke(stem, width + 6, Rgb(70, 40, 20));
    pen.Stroke(stem, width, Rgb(130, 85, 45));
}

// `lightAt` and `reach` are in the same design space as the shape. The outline multiplies the
// channels of `dark` by 0.65, so 170 becomes about 110, and goes on after the fill because it
// straddles the edge.
void Body(const Pen& pen, const Path& shape, Rgba light, Rgba mid, Rgba dark, Point lightAt,
          float reach) {
    pen.Fill(shape, Paint::Radial(lightAt, reach, {{0, light}, {0.55f, mid}, {1, dark}}));
    pen.Stroke(shape, 7, Darker(dark, 0.35f));
}

// Turns the ellipse about its own centre, so `degrees` changes the slant but leaves the highlight
// at `c`.
void Shine(const Pen& pen, Point c, float rx, float ry, float degrees, float alpha = 0.75f) {
    pen.Fill(Path().Ellipse(c, rx, ry).Transform(Affine::Rotate(degrees, c)), White(alpha));
}

}  // namespace

namespace parts {

using namespace art::drawing;

// HelpPictures.cpp also places this drawing, as it does Lemon, Grapes, Banana and Orange, so a
// change of shape shows there too. The halves mirror each other about x = 128 (216 against 40, 152
// against 104); move points in pairs to keep that.
void Apple(const Pen& pen) {
    Path body;
    body.MoveTo({128, 80})
        .CubicTo({160, 56}, {216, 68}, {216, 130})
        .CubicTo({216, 190}, {176, 230}, {152, 230})
        .CubicTo({142, 230}, {136, 222}, {128, 222})
        .CubicTo({120, 222}, {114, 230}, {104, 230})
        .CubicTo({80, 230}, {40, 190}, {40, 130})
        .CubicTo({40, 68}, {96, 56}, {128, 80})
        .Close();
    // The foot at y = 86 lies below the dip of the body at y = 80, and the body painted next
    // covers it.
    Stem(pen, {128, 86}, {124, 58}, {140, 34});
    Body(pen, body, Rgb(255, 110, 100), Rgb(226, 40, 50), Rgb(170, 18, 36), {96, 108}, 150);
    Leaf(pen, {136, 62}, {196, 36}, 0.35f);
    Shine(pen, {86, 128}, 12, 26, 20);
}

void Banana(const Pen& pen) {
    Path body;
    body.MoveTo({198, 46})
        .CubicTo({228, 126}, {168, 222}, {60, 204})
        .CubicTo({44, 200}, {40, 188}, {52, 184})
        .CubicTo({140, 182}, {186, 130}, {176, 52})
        .Close();
    Stem(pen, {188, 52}, {190, 36}, {200, 22}, 14);
    Body(pen, body, Rgb(255, 240, 140), Rgb(252, 212, 60), Rgb(226, 170, 30), {150, 110}, 130);
    pen.Stroke(Path().MoveTo({194, 70}).CubicTo({204, 130}, {160, 180}, {90, 192}), 5,
               Rgb(200, 140, 20, 0.55f));
    pen.Disc({50, 192}, 8, Rgb(90, 60, 30));
    pen.Stroke(Path().MoveTo({182, 74}).CubicTo({188, 120}, {160, 160}, {110, 176}), 7,
               White(0.5f));
}

void Cherries(const Pen& pen) {
    // The stems start 10 pixels inside the circles drawn later: the left cherry's top is at 182 -
    // 42 = 140 and its stem starts at y = 150.
    Stem(pen, {88, 150}, {104, 84}, {152, 44}, 8);
    Stem(pen, {172, 140}, {166, 88}, {152, 44}, 8);
    Leaf(pen, {152, 46}, {214, 40}, 0.3f);
    for (Point c : {Point{86, 182}, Point{172, 172}}) {
        Body(pen, Path().Circle(c, 42), Rgb(255, 100, 110), Rgb(210, 20, 50), Rgb(140, 0, 30),
             c + Point{-16, -18}, 70);
        Shine(pen, c + Point{-16, -14}, 8, 14, 30);
    }
}

void Grapes(const Pen& pen) {
    Stem(pen, {128, 76}, {130, 56}, {142, 36}, 10);
    // Rows of four, three, two and one. Grapes are 52 across but about 44 apart, so they overlap
    // and a later entry lies in front of an earlier one.
    const Point grapes[] = {{64, 96},   {108, 92},  {152, 92},  {194, 98},  {86, 134},
                            {130, 132}, {172, 134}, {106, 172}, {150, 172}, {128, 208}};
    for (Point c : grapes) {
        Body(pen, Path().Circle(c, 26), Rgb(200, 150, 240), Rgb(140, 70, 200), Rgb(90, 30, 140),
             c + Point{-9, -10}, 40);
        Shine(pen, c + Point{-9, -9}, 5, 9, 30, 0.7f);
    }
    Leaf(pen, {134, 56}, {70, 34}, 0.32f);
}

void Strawberry(const Pen& pen) {
    Path body;
    body.MoveTo({128, 228})
        .CubicTo({80, 214}, {34, 150}, {42, 104})
        .CubicTo({48, 72}, {90, 70}, {128, 78})
        .CubicTo({166, 70}, {208, 72}, {214, 104})
        .CubicTo({222, 150}, {176, 214}, {128, 228})
        .Close();
    Body(pen, body, Rgb(255, 110, 110), Rgb(235, 40, 60), Rgb(170, 10, 40), {100, 110}, 150);
    for (int row = 0; row < 5; ++row) {
        // Integer division gives rows of 5, 5, 4, 4 and 3 seeds.
        const int count = 5 - row / 2;
        for (int i = 0; i < count; ++i) {
            const float y = 112 + row * 24.0f;
            const float spread = 64 - row * 10.0f;
            // Spaces the seeds evenly about x = 128, then staggers the rows by 6 to either side.
            // Row 0 has a step of 2 * 64 / 4 = 32, so its seeds run from 58 to 186. The std::max
            // keeps the divisor above zero if a row is ever cut to one seed.
            const float x = 128 + (i - (count - 1) / 2.0f) * (2 * spread / std::max(1, count - 1)) +
                            ((row % 2) ? 6 : -6);
            const Point c{x, y};
            pen.Fill(Path().Ellipse(c, 3.5f, 6).Transform(Affine::Rotate((x - 128) * 0.3f, c)),
                     Rgb(255, 236, 150));
        }
    }
    Path calyx = Star({128, 84}, 56, 16, 6, -90);
    // Transform changes the path in place, so the fill and the stroke below both get the flattened
    // star.
    calyx.Transform(Affine::Scale(1, 0.55f, {128, 84}));
    pen.Fill(calyx, Rgb(70, 170, 70));
    pen.Stroke(calyx, 6, Rgb(30, 100, 40));
    Stem(pen, {128, 82}, {126, 60}, {136, 42}, 10);
    Shine(pen, {82, 116}, 9, 20, 25, 0.6f);
}

void Watermelon(const Pen& pen) {
    const Point c{128, 92};
    // With y pointing down, 0 to 180 degrees is the lower half, and Close adds the flat cut along
    // the top.
    auto half = [&](float r) { return Path().ArcTo(c, r, r, 0, 180).Close(); };
    const Affine tilt = Affine::Rotate(-12, {128, 128});
    // Each smaller half covers the middle of the one before, leaving rind bands of 10, 8 and 8
    // pixels, so the order must stay from large to small.
    pen.Fill(half(108).Transform(tilt), Rgb(40, 130, 50));
    pen.Fill(half(98).Transform(tilt), Rgb(150, 215, 110));
    pen.Fill(half(90).Transform(tilt), Rgb(240, 250, 220));
    // Tilting the path does not touch the paint, so the gradient's centre is tilted separately.
    pen.Fill(half(82).Transform(tilt),
             Paint::Radial(tilt.Apply(c), 90, {{0, Rgb(255, 110, 120)}, {1, Rgb(232, 50, 70)}}));
    pen.Stroke(half(108).Transform(tilt), 7, Rgb(20, 80, 30));
    for (float a : {30.0f, 60.0f, 90.0f, 120.0f, 150.0f}) {
        for (float r : {40.0f, 64.0f}) {
            // Leaves three seeds in the inner ring against five in the outer. The exact comparison
            // works because the values come straight from the two lists.
            if (r == 40 && (a == 30 || a == 150)) continue;
            // The inner seeds shift by 15 degrees to fall between the outer ones: 60 becomes 75.
            const float rad = (a + (r == 40 ? 15 : 0)) * 3.14159265f / 180;
            const Point s = tilt.Apply({c.x + r * std::cos(rad), c.y + r * std::sin(rad)});
            // The ellipse is taller than wide, so taking off 90 lays its long side along the
            // radius, and 12 more follows the tilt.
            pen.Fill(Path().Ellipse(s, 4.5f, 7.5f).Transform(Affine::Rotate(a - 90 - 12, s)),
                     Rgb(40, 30, 35));
        }
    }
    pen.Stroke(Path().MoveTo(tilt.Apply({40, 94})).LineTo(tilt.Apply({216, 94})), 5, White(0.45f));
}

void Pear(const Pen& pen) {
    Path body;
    body.MoveTo({128, 62})
        .CubicTo({154, 62}, {160, 96}, {168, 114})
        .CubicTo({186, 142}, {208, 162}, {202, 192})
        .CubicTo({196, 226}, {160, 234}, {128, 234})
        .CubicTo({96, 234}, {60, 226}, {54, 192})
        .CubicTo({48, 162}, {70, 142}, {88, 114})
        .CubicTo({96, 96}, {102, 62}, {128, 62})
        .Close();
    Stem(pen, {128, 66}, {126, 46}, {138, 26});
    Body(pen, body, Rgb(230, 245, 140), Rgb(180, 210, 70), Rgb(120, 160, 40), {104, 150}, 130);
    Leaf(pen, {134, 44}, {186, 24}, 0.33f);
    Shine(pen, {96, 170}, 11, 24, 15);
}

void Pineapple(const Pen& pen) {
    const Point crownBase{128, 96};
    // Pairs up with `lengths` by index. The order is also the stacking order: the upright leaf
    // comes last and lies on top.
    const float angles[] = {-50, -28, 28, 50, -10, 10, 0};
    const float lengths[] = {66, 80, 80, 66, 88, 88, 96};
    for (int i = 0; i < 7; ++i) {
        // Taking off 90 makes zero point straight up: the last leaf has its tip at (128, 96 - 96)
        // = (128, 0) and a `side` of (14, 0), half its width at the base.
        const float a = (angles[i] - 90) * 3.14159265f / 180;
        const Point tip{crownBase.x + lengths[i] * std::cos(a),
                        crownBase.y + lengths[i] * std::sin(a)};
        const Point side{-std::sin(a) * 14, std::cos(a) * 14};
        Path leaf =
            Path()
                .MoveTo(crownBase + side)
                .QuadTo(crownBase + (tip - crownBase) * 0.5f + side * 0.6f, tip)
                .QuadTo(crownBase + (tip - crownBase) * 0.5f - side * 0.6f, crownBase - side)
                .Close();
        pen.Fill(leaf,
                 Paint::Linear(crownBase, tip, {{0, Rgb(40, 130, 50)}, {1, Rgb(110, 200, 80)}}));
        pen.Stroke(leaf, 5, Rgb(20, 80, 30));
    }
    const Path body = Path().Ellipse({128, 164}, 64, 76);
    pen.Fill(body,
             Paint::Radial(
                 {104, 140}, 110,
                 {{0, Rgb(255, 220, 100)}, {0.6f, Rgb(245, 170, 40)}, {1, Rgb(200, 120, 20)}}));
    // The criss-cross lines run past the ellipse. The clip belongs to the canvas, not the pen, so
    // it must be reset before the outline, half of whose width lies outside the body.
    pen.ClipTo(body);
    for (int i = -6; i <= 6; ++i) {
        const float o = i * 28.0f;
        pen.Line({64 + o, 88}, {192 + o, 240}, 4, Rgb(190, 110, 20, 0.8f));
        pen.Line({192 + o, 88}, {64 + o, 240}, 4, Rgb(190, 110, 20, 0.8f));
    }
    pen.canvas.ResetClip();
    pen.Stroke(body, 7, Rgb(140, 80, 10));
    Shine(pen, {92, 140}, 9, 24, 15, 0.55f);
}

void Lemon(const Pen& pen) {
    Path body;
    body.MoveTo({24, 128})
        .CubicTo({38, 124}, {50, 114}, {60, 100})
        .CubicTo({84, 62}, {172, 62}, {196, 100})
        .CubicTo({206, 114}, {218, 124}, {232, 128})
        .CubicTo({218, 132}, {206, 142}, {196, 156})
        .CubicTo({172, 194}, {84, 194}, {60, 156})
        .CubicTo({50, 142}, {38, 132}, {24, 128})
        .Close();
    const Affine turn = Affine::Rotate(-28, {128, 136});
    // The lemon is laid out level and then turned; the freckles, leaf and shine go through the
    // same `turn` to keep their places on it.
    body.Transform(turn);
    Body(pen, body, Rgb(255, 250, 170), Rgb(255, 225, 50), Rgb(220, 180, 20), {110, 110}, 130);
    Lcg rng{7};
    for (int i = 0; i < 14; ++i) {
        // Braced values are evaluated left to right, so x always takes the first random number and
        // y the second.
        const Point d = turn.Apply({rng.Range(70, 186), rng.Range(88, 170)});
        pen.Disc(d, 2.5f, Rgb(210, 170, 20, 0.5f));
    }
    Leaf(pen, turn.Apply({206, 112}), turn.Apply({226, 60}), 0.35f);
    Shine(pen, turn.Apply({100, 96}), 30, 9, -28, 0.7f);
}

void Orange(const Pen& pen) {
    const Point c{128, 142};
    Body(pen, Path().Circle(c, 92), Rgb(255, 200, 110), Rgb(250, 145, 30), Rgb(215, 95, 10),
         {98, 110}, 150);
    Lcg rng{11};
    for (int i = 0; i < 40; ++i) {
        // The square root spreads the dots evenly by area: a quarter of the draws fall below 0.25,
        // which gives r = 40, a circle with a quarter of the area. The limit of 80 keeps them off
        // the edge at 92.
        const float a = rng.Range(0, 6.2832f), r = 80 * std::sqrt(rng.Next());
        pen.Disc({c.x + r * std::cos(a), c.y + r * std::sin(a)}, 2.2f, Rgb(210, 100, 10, 0.45f));
    }
    pen.Fill(Star({128, 56}, 12, 5, 5), Rgb(90, 140, 40));
    Leaf(pen, {130, 54}, {190, 26}, 0.33f);
    Shine(pen, {88, 112}, 12, 24, 40);
}

}  // namespace parts

namespace {

using namespace art::drawing;
using namespace art::parts;

struct FruitEntry {
    std::string_view name;
    FruitDraw draw;
};

constexpr FruitEntry kFruits[] = {
    {"fruit_apple", Apple},   {"fruit_banana", Banana},         {"fruit_cherries", Cherries},
    {"fruit_grapes", Grapes}, {"fruit_strawberry", Strawberry}, {"fruit_watermelon", Watermelon},
    {"fruit_pear", Pear},     {"fruit_pineapple", Pineapple},   {"fruit_lemon", Lemon},
    {"fruit_orange", Orange},
};

Bitmap Fruit(FruitDraw draw) {
    Bitmap img = MakeBitmap(256, 256);
    Canvas canvas(img);
    draw(FullPen(canvas));
    return img;
}

}  // namespace

std::vector<PictureEntry> FruitPictures() {
    std::vector<PictureEntry> e;
    // Each lambda holds its own copy of `draw`, so it does not depend on the loop variable, and
    // nothing is painted until it is called.
    for (const FruitEntry& f : kFruits)
        // The largest are the shared target's, at about 1.55 design pixels a pixel.
        e.push_back({std::string(f.name), [draw = f.draw] { return Fruit(draw); }, 1.6f});
    return e;
}

}  // namespace art
