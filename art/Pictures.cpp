#include "art/Pictures.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>

#include "art/Drawing.h"
#include "art/Palette.h"
#include "art/PictureSets.h"

namespace art {
namespace {

using engine::Bitmap;
using engine::MakeBitmap;
using engine::raster::Affine;
using engine::raster::Canvas;
using engine::raster::Grey;
using engine::raster::Mix;
using engine::raster::Paint;
using engine::raster::Path;
using engine::raster::Point;
using engine::raster::Rgba;
using namespace art::drawing;

void FillWhite(Bitmap& image, int grey) {
    for (std::size_t i = 0; i < image.pixels.size(); i += 4) {
        image.pixels[i] = image.pixels[i + 1] = image.pixels[i + 2] =
            static_cast<std::uint8_t>(grey);
        image.pixels[i + 3] = 255;
    }
}

// ---------------------------------------------------------------------------------------------
// Basic shapes

Bitmap WhitePicture() {
    Bitmap img = MakeBitmap(8, 8);
    FillWhite(img, 255);
    return img;
}

Bitmap CirclePicture() {
    Bitmap img = MakeBitmap(128, 128);
    Canvas(img).Disc({64, 64}, 63, White());
    return img;
}

Bitmap Glow() {
    Bitmap img = MakeBitmap(64, 64);
    Canvas(img).Fill(Rounded(0, 0, 64, 64, 32), Paint::Radial({32, 32}, 32,
                                                              {{0, White(1)},
                                                               {0.06f, White(1)},
                                                               {0.25f, White(0.7f)},
                                                               {0.55f, White(0.25f)},
                                                               {0.8f, White(0.07f)},
                                                               {1, White(0)}}));
    return img;
}

Bitmap Spark() {
    Bitmap img = MakeBitmap(32, 32);
    Canvas canvas(img);
    const Point c{16, 16};
    Path star;
    star.MoveTo({16, 1})
        .QuadTo(c, {31, 16})
        .QuadTo(c, {16, 31})
        .QuadTo(c, {1, 16})
        .QuadTo(c, {16, 1})
        .Close();
    canvas.Fill(Path().Circle(c, 9), Paint::Radial(c, 9, {{0, White(0.8f)}, {1, White(0)}}));
    canvas.Fill(star, White());
    return img;
}

Bitmap Panel() {
    Bitmap img = MakeBitmap(192, 192);
    img.sliceBorder = 64;
    Canvas canvas(img);
    canvas.Fill(Rounded(0, 0, 192, 192, 48), Grey(225));
    canvas.Fill(Rounded(6, 6, 180, 180, 42), White());
    return img;
}

Bitmap Button() {
    Bitmap img = MakeBitmap(192, 192);
    img.sliceBorder = 64;
    Canvas canvas(img);
    canvas.Fill(Rounded(0, 8, 192, 184, 40), Grey(178));
    canvas.Fill(Rounded(0, 0, 192, 180, 40),
                Paint::Linear({0, 0}, {0, 180}, {{0, White()}, {1, Grey(238)}}));
    // A thin light rim on top catches the eye as a bevel.
    canvas.Stroke(Path()
                      .ArcTo({40, 40}, 34, 34, 200, 270)
                      .LineTo({152, 6})
                      .ArcTo({152, 40}, 34, 34, 270, 340),
                  3, White(0.9f));
    return img;
}

Bitmap Pill() {
    Bitmap img = MakeBitmap(256, 96);
    img.sliceBorder = 48;
    Canvas(img).Fill(Rounded(0, 0, 256, 96, 48), White());
    return img;
}

// ---------------------------------------------------------------------------------------------
// Icons (128 x 128, white)

constexpr float kIconStroke = 16;

void DrawSpeaker(const Pen& pen, const Paint& paint) {
    Path body = Path().Polygon({{20, 50}, {42, 50}, {68, 26}, {68, 102}, {42, 78}, {20, 78}});
    pen.Fill(body, paint);
    pen.Stroke(body, 8, paint);
}

// The parts of a hand pointing up, back to front.
std::vector<Path> HandParts() {
    return {
        Rounded(18, 76, 24, 44, 12).Transform(Affine::Rotate(-38, {30, 98})),
        Rounded(34, 70, 70, 52, 24),
        Rounded(88, 66, 20, 32, 10),
        Rounded(72, 60, 20, 34, 10),
        Rounded(50, 24, 26, 70, 13),
    };
}

/// A hand in 128-space; `outline` transparent draws a white icon where parts are parted by gaps.
void DrawHand(const Pen& pen, Rgba fill, Rgba outline, bool gaps) {
    for (const Path& part : HandParts()) {
        if (gaps) pen.EraseStroke(part, 10);
        pen.Fill(part, fill);
        if (!gaps) pen.Stroke(part, 5, outline);
    }
}

void DrawRipples(const Pen& pen, Point tip, const Paint& paint, float width) {
    pen.Stroke(Path().ArcTo(tip, 17, 17, 205, 335), width, paint);
    pen.Stroke(Path().ArcTo(tip, 28, 28, 210, 330), width, paint);
}

void DrawGear(const Pen& pen, const Paint& paint) {
    const Point c{64, 64};
    Path teeth;
    for (int i = 0; i < 8; ++i) {
        teeth.RoundRect(54, 8, 20, 30, 5);
        teeth.Transform(Affine::Rotate(45, c));
    }
    pen.Fill(teeth, paint);
    pen.Disc(c, 40, paint);
    pen.Erase(Path().Circle(c, 16));
}

void DrawCheck(const Pen& pen, const Paint& paint, float width) {
    pen.Stroke(Path().MoveTo({28, 68}).LineTo({54, 94}).LineTo({102, 38}), width, paint);
}

Bitmap Icon(std::string_view which) {
    Bitmap img = MakeBitmap(128, 128);
    Canvas canvas(img);
    const Pen pen = FullPen(canvas);
    const Rgba w = White();
    if (which == "pause") {
        canvas.Fill(Rounded(32, 26, 24, 76, 9), w);
        canvas.Fill(Rounded(72, 26, 24, 76, 9), w);
    } else if (which == "play") {
        Path tri = Path().Polygon({{46, 32}, {98, 64}, {46, 96}});
        canvas.Fill(tri, w);
        canvas.Stroke(tri, 16, w);
    } else if (which == "sound_on") {
        DrawSpeaker(pen, w);
        canvas.Stroke(Path().ArcTo({66, 64}, 22, 22, -40, 40), 10, w);
        canvas.Stroke(Path().ArcTo({66, 64}, 42, 42, -42, 42), 10, w);
    } else if (which == "sound_off") {
        DrawSpeaker(pen, w);
        canvas.Line({84, 48}, {112, 80}, 11, w);
        canvas.Line({112, 48}, {84, 80}, 11, w);
    } else if (which == "music") {
        Path heads;
        heads.Ellipse({42, 96}, 18, 13).Transform(Affine::Rotate(-22, {42, 96}));
        Path head2 = Path().Ellipse({94, 86}, 18, 13).Transform(Affine::Rotate(-22, {94, 86}));
        canvas.Fill(heads, w);
        canvas.Fill(head2, w);
        canvas.Line({56, 92}, {56, 32}, 9, w);
        canvas.Line({108, 82}, {108, 22}, 9, w);
        canvas.Fill(Path().Polygon({{52, 26}, {112, 14}, {112, 34}, {52, 46}}), w);
    } else if (which == "replay") {
        const Point c{64, 66};
        canvas.Stroke(Path().ArcTo(c, 38, 38, -50, 230), kIconStroke, w);
        // The arrow head sits at the arc's open end, pointing along the turn.
        const float a = -50 * 3.14159265f / 180;
        const Point radial{std::cos(a), std::sin(a)}, along{std::sin(a), -std::cos(a)};
        const Point tip = c + radial * 38;
        Path head = Path().Polygon(
            {tip + along * 20, tip - along * 8 + radial * 20, tip - along * 8 - radial * 20});
        canvas.Fill(head, w);
        canvas.Stroke(head, 6, w);
    } else if (which == "home") {
        canvas.Fill(Path().Polygon({{32, 60}, {64, 32}, {96, 60}, {96, 106}, {32, 106}}), w);
        canvas.Stroke(Path().MoveTo({16, 64}).LineTo({64, 22}).LineTo({112, 64}), 14, w);
        canvas.Fill(Rounded(30, 90, 68, 18, 6), w);
        canvas.Erase(Rounded(54, 74, 20, 34, 6));
        canvas.Fill(Rounded(54, 106, 20, 2, 0), w);
        canvas.Erase(Rounded(54, 74, 20, 40, 6));
    } else if (which == "close") {
        canvas.Line({36, 36}, {92, 92}, 20, w);
        canvas.Line({92, 36}, {36, 92}, 20, w);
    } else if (which == "settings") {
        DrawGear(pen, w);
    } else if (which == "credits") {
        Path star = Star({64, 68}, 54, 23, 5);
        canvas.Fill(star, w);
        canvas.Stroke(star, 10, w);
    } else if (which == "help") {
        canvas.Stroke(Path().ArcTo({64, 46}, 24, 24, 190, 400).QuadTo({64, 66}, {64, 80}), 17, w);
        canvas.Disc({64, 106}, 11, w);
    } else if (which == "shake") {
        Path phone = Rounded(40, 24, 48, 80, 12).Transform(Affine::Rotate(12, {64, 64}));
        canvas.Stroke(phone, 10, w);
        canvas.Fill(Path().Circle({64, 64}, 2).Transform(Affine::Rotate(12, {64, 64})), w);
        canvas.Stroke(Path().ArcTo({64, 64}, 52, 52, 150, 210), 8, w);
        canvas.Stroke(Path().ArcTo({64, 64}, 52, 52, -30, 30), 8, w);
        canvas.Stroke(Path().ArcTo({64, 64}, 62, 62, 160, 200), 6, w);
        canvas.Stroke(Path().ArcTo({64, 64}, 62, 62, -20, 20), 6, w);
    } else if (which == "hand") {
        DrawHand(PlacedPen(canvas, 128, {64, 70}, 0.9f), w, w, true);
        DrawRipples(pen, {63, 30}, w, 7);
    } else if (which == "check") {
        DrawCheck(pen, w, 20);
    } else {
        return Bitmap{};
    }
    return img;
}

// ---------------------------------------------------------------------------------------------
// Flags

Bitmap FlagFrance() {
    Bitmap img = MakeBitmap(192, 128);
    Canvas canvas(img);
    canvas.ClipTo(Rounded(0, 0, 192, 128, 12));
    canvas.Fill(Path().Polygon({{0, 0}, {64, 0}, {64, 128}, {0, 128}}), Rgb(0, 85, 164));
    canvas.Fill(Path().Polygon({{64, 0}, {128, 0}, {128, 128}, {64, 128}}), White());
    canvas.Fill(Path().Polygon({{128, 0}, {192, 0}, {192, 128}, {128, 128}}), Rgb(239, 65, 53));
    return img;
}

// A band along the line through a and b, from `near` to `far` pixels along its left normal.
Path Band(Point a, Point b, float near, float far) {
    const float dx = b.x - a.x, dy = b.y - a.y, len = std::hypot(dx, dy);
    const Point n{-dy / len, dx / len};
    const Point ext{dx / len * 40, dy / len * 40};
    const Point a2 = a - ext, b2 = b + ext;
    return Path().Polygon({a2 + n * near, b2 + n * near, b2 + n * far, a2 + n * far});
}

Bitmap FlagUnion() {
    constexpr float W = 192, H = 128, u = H / 30;
    Bitmap img = MakeBitmap(192, 128);
    Canvas canvas(img);
    const Rgba blue = Rgb(1, 33, 105), red = Rgb(200, 16, 46), white = White();
    const Path card = Rounded(0, 0, W, H, 12);
    canvas.ClipTo(card);
    canvas.Fill(card, blue);
    const Point tl{0, 0}, br{W, H}, tr{W, 0}, bl{0, H};
    canvas.Fill(Band(tl, br, -3 * u, 3 * u), white);
    canvas.Fill(Band(tr, bl, -3 * u, 3 * u), white);
    // The red saltire is counterchanged: in each quarter it lies on the side that turns the
    // flag into a pinwheel.
    struct Quarter {
        float x, y;
        Point a, b;
        float near, far;
    };
    const Quarter quarters[] = {
        {0, 0, tl, br, 0, 2 * u},
        {W / 2, H / 2, tl, br, -2 * u, 0},
        {W / 2, 0, tr, bl, 0, 2 * u},
        {0, H / 2, tr, bl, -2 * u, 0},
    };
    for (const Quarter& q : quarters) {
        canvas.ResetClip();
        canvas.ClipTo(card);
        canvas.ClipTo(Path().Polygon(
            {{q.x, q.y}, {q.x + W / 2, q.y}, {q.x + W / 2, q.y + H / 2}, {q.x, q.y + H / 2}}));
        canvas.Fill(Band(q.a, q.b, q.near, q.far), red);
    }
    canvas.ResetClip();
    canvas.ClipTo(card);
    canvas.Fill(
        Path().Polygon(
            {{W / 2 - 5 * u, 0}, {W / 2 + 5 * u, 0}, {W / 2 + 5 * u, H}, {W / 2 - 5 * u, H}}),
        white);
    canvas.Fill(
        Path().Polygon(
            {{0, H / 2 - 5 * u}, {W, H / 2 - 5 * u}, {W, H / 2 + 5 * u}, {0, H / 2 + 5 * u}}),
        white);
    canvas.Fill(
        Path().Polygon(
            {{W / 2 - 3 * u, 0}, {W / 2 + 3 * u, 0}, {W / 2 + 3 * u, H}, {W / 2 - 3 * u, H}}),
        red);
    canvas.Fill(
        Path().Polygon(
            {{0, H / 2 - 3 * u}, {W, H / 2 - 3 * u}, {W, H / 2 + 3 * u}, {0, H / 2 + 3 * u}}),
        red);
    return img;
}

// ---------------------------------------------------------------------------------------------
// Fruits (256-space)

void Leaf(const Pen& pen, Point base, Point tip, float width) {
    const float dx = tip.x - base.x, dy = tip.y - base.y;
    const Point n{-dy * width, dx * width};
    const Point mid = base + (tip - base) * 0.5f;
    Path leaf = Path().MoveTo(base).QuadTo(mid + n, tip).QuadTo(mid - n, base).Close();
    pen.Fill(leaf, Paint::Linear(base, tip, {{0, Rgb(60, 160, 60)}, {1, Rgb(120, 210, 80)}}));
    pen.Stroke(leaf, 6, Rgb(30, 100, 40));
    pen.Line(base + (tip - base) * 0.15f, base + (tip - base) * 0.8f, 3, Rgb(40, 120, 50, 0.8f));
}

void Stem(const Pen& pen, Point from, Point control, Point to, float width = 12) {
    Path stem = Path().MoveTo(from).QuadTo(control, to);
    pen.Stroke(stem, width + 6, Rgb(70, 40, 20));
    pen.Stroke(stem, width, Rgb(130, 85, 45));
}

void Body(const Pen& pen, const Path& shape, Rgba light, Rgba mid, Rgba dark, Point lightAt,
          float reach) {
    pen.Fill(shape, Paint::Radial(lightAt, reach, {{0, light}, {0.55f, mid}, {1, dark}}));
    pen.Stroke(shape, 7, Darker(dark, 0.35f));
}

void Shine(const Pen& pen, Point c, float rx, float ry, float degrees, float alpha = 0.75f) {
    pen.Fill(Path().Ellipse(c, rx, ry).Transform(Affine::Rotate(degrees, c)), White(alpha));
}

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
        const int count = 5 - row / 2;
        for (int i = 0; i < count; ++i) {
            const float y = 112 + row * 24.0f;
            const float spread = 64 - row * 10.0f;
            const float x = 128 + (i - (count - 1) / 2.0f) * (2 * spread / std::max(1, count - 1)) +
                            ((row % 2) ? 6 : -6);
            const Point c{x, y};
            pen.Fill(Path().Ellipse(c, 3.5f, 6).Transform(Affine::Rotate((x - 128) * 0.3f, c)),
                     Rgb(255, 236, 150));
        }
    }
    Path calyx = Star({128, 84}, 56, 16, 6, -90);
    calyx.Transform(Affine::Scale(1, 0.55f, {128, 84}));
    pen.Fill(calyx, Rgb(70, 170, 70));
    pen.Stroke(calyx, 6, Rgb(30, 100, 40));
    Stem(pen, {128, 82}, {126, 60}, {136, 42}, 10);
    Shine(pen, {82, 116}, 9, 20, 25, 0.6f);
}

void Watermelon(const Pen& pen) {
    const Point c{128, 92};
    auto half = [&](float r) { return Path().ArcTo(c, r, r, 0, 180).Close(); };
    const Affine tilt = Affine::Rotate(-12, {128, 128});
    pen.Fill(half(108).Transform(tilt), Rgb(40, 130, 50));
    pen.Fill(half(98).Transform(tilt), Rgb(150, 215, 110));
    pen.Fill(half(90).Transform(tilt), Rgb(240, 250, 220));
    pen.Fill(half(82).Transform(tilt),
             Paint::Radial(tilt.Apply(c), 90, {{0, Rgb(255, 110, 120)}, {1, Rgb(232, 50, 70)}}));
    pen.Stroke(half(108).Transform(tilt), 7, Rgb(20, 80, 30));
    for (float a : {30.0f, 60.0f, 90.0f, 120.0f, 150.0f}) {
        for (float r : {40.0f, 64.0f}) {
            if (r == 40 && (a == 30 || a == 150)) continue;
            const float rad = (a + (r == 40 ? 15 : 0)) * 3.14159265f / 180;
            const Point s = tilt.Apply({c.x + r * std::cos(rad), c.y + r * std::sin(rad)});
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
    const float angles[] = {-50, -28, 28, 50, -10, 10, 0};
    const float lengths[] = {66, 80, 80, 66, 88, 88, 96};
    for (int i = 0; i < 7; ++i) {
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
    body.Transform(turn);
    Body(pen, body, Rgb(255, 250, 170), Rgb(255, 225, 50), Rgb(220, 180, 20), {110, 110}, 130);
    Lcg rng{7};
    for (int i = 0; i < 14; ++i) {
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
        const float a = rng.Range(0, 6.2832f), r = 80 * std::sqrt(rng.Next());
        pen.Disc({c.x + r * std::cos(a), c.y + r * std::sin(a)}, 2.2f, Rgb(210, 100, 10, 0.45f));
    }
    pen.Fill(Star({128, 56}, 12, 5, 5), Rgb(90, 140, 40));
    Leaf(pen, {130, 54}, {190, 26}, 0.33f);
    Shine(pen, {88, 112}, 12, 24, 40);
}

using FruitDraw = void (*)(const Pen&);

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

// ---------------------------------------------------------------------------------------------
// Paddle-ball

Bitmap Ball() {
    Bitmap img = MakeBitmap(128, 128);
    Canvas canvas(img);
    canvas.Disc({64, 64}, 60,
                Paint::Radial({48, 44}, 92, {{0, White()}, {0.5f, Grey(240)}, {1, Grey(190)}}));
    canvas.Fill(Path().Ellipse({46, 40}, 16, 10).Transform(Affine::Rotate(-35, {46, 40})),
                White(0.9f));
    return img;
}

Bitmap Paddle() {
    Bitmap img = MakeBitmap(64, 256);
    Canvas canvas(img);
    canvas.Fill(
        Rounded(4, 4, 56, 248, 28),
        Paint::Linear({4, 0}, {60, 0}, {{0, Grey(255)}, {0.45f, Grey(245)}, {1, Grey(200)}}));
    canvas.Stroke(Path().MoveTo({18, 36}).LineTo({18, 220}), 7, White(0.9f));
    return img;
}

Bitmap Wall() {
    Bitmap img = MakeBitmap(64, 64);
    img.sliceBorder = 24;
    Canvas canvas(img);
    canvas.Fill(Rounded(2, 2, 60, 60, 20),
                Paint::Linear({0, 2}, {0, 62}, {{0, Grey(255)}, {1, Grey(205)}}));
    canvas.Stroke(Path().MoveTo({20, 10}).LineTo({44, 10}), 4, White(0.9f));
    return img;
}

Bitmap Field() {
    Bitmap img = MakeBitmap(960, 540);
    FillWhite(img, 40);
    Canvas canvas(img);
    canvas.Fill(
        Path().Polygon({{0, 0}, {960, 0}, {960, 540}, {0, 540}}),
        Paint::Radial({480, 270}, 560, 330, {{0, Grey(58)}, {0.7f, Grey(44)}, {1, Grey(30)}}));
    for (float y = 14; y < 540; y += 44) {
        canvas.Fill(Rounded(474, y, 12, 24, 6), Grey(92));
    }
    canvas.Ring({480, 270}, 96, 8, Grey(76));
    canvas.Disc({480, 270}, 12, Grey(92));
    canvas.Stroke(Rounded(12, 12, 936, 516, 28), 6, Grey(62));
    return img;
}

Bitmap Goal() {
    Bitmap img = MakeBitmap(64, 256);
    Canvas canvas(img);
    const Path strip = Path().Polygon({{0, 0}, {64, 0}, {64, 256}, {0, 256}});
    canvas.Fill(strip,
                Paint::Linear(
                    {0, 0}, {64, 0},
                    {{0, White(0.95f)}, {0.12f, White(0.8f)}, {0.4f, White(0.3f)}, {1, White(0)}}));
    canvas.Fill(Rounded(0, 0, 10, 256, 5), White());
    // The ends fade so the strip does not stop with a hard edge.
    for (int y = 0; y < 256; ++y) {
        const float d = std::min(y, 255 - y) / 40.0f;
        const float k = std::min(1.0f, d);
        for (int x = 0; x < 64; ++x) {
            std::uint8_t& a = img.pixels[(static_cast<std::size_t>(y) * 64 + x) * 4 + 3];
            a = static_cast<std::uint8_t>(std::lround(a * k * k * (3 - 2 * k)));
        }
    }
    return img;
}

// ---------------------------------------------------------------------------------------------
// Frames and backgrounds

Bitmap Holder() {
    Bitmap img = MakeBitmap(320, 320);
    img.sliceBorder = 80;
    Canvas canvas(img);
    canvas.Stroke(Rounded(7, 7, 306, 306, 60), 14, White());
    return img;
}

Bitmap Background() {
    Bitmap img = MakeBitmap(480, 270);
    FillWhite(img, 160);
    Canvas canvas(img);
    canvas.Fill(
        Path().Polygon({{0, 0}, {480, 0}, {480, 270}, {0, 270}}),
        Paint::Radial({240, 135}, 300, 190, {{0, Grey(245)}, {0.55f, Grey(225)}, {1, Grey(160)}}));
    Lcg rng{2024};
    for (int i = 0; i < 14; ++i) {
        const Point c{rng.Range(0, 480), rng.Range(0, 270)};
        const float r = rng.Range(14, 48);
        const float alpha = rng.Range(0.08f, 0.2f);
        if (i % 3 == 0) {
            canvas.Fill(Rounded(c.x - r, c.y - r, 2 * r, 2 * r, r * 0.35f)
                            .Transform(Affine::Rotate(rng.Range(0, 90), c)),
                        White(alpha));
        } else if (i % 3 == 1) {
            canvas.Disc(c, r, White(alpha));
        } else {
            canvas.Ring(c, r * 0.8f, 5, White(alpha + 0.05f));
        }
    }
    return img;
}

Bitmap Logo() {
    Bitmap img = MakeBitmap(1024, 256);
    Canvas canvas(img);
    const Path banner = Rounded(24, 28, 976, 196, 98);
    canvas.Shadow(banner, {0, 10}, 18, Rgb(0, 0, 0, 0.35f));
    canvas.ClipTo(banner);
    const Rgba blue = C(kLeftBlue), red = C(kRightRed);
    canvas.Fill(
        Path().Polygon({{0, 0}, {540, 0}, {484, 256}, {0, 256}}),
        Paint::Linear({0, 28}, {0, 224}, {{0, Lighter(blue, 0.15f)}, {1, C(kLeftBlueDark)}}));
    canvas.Fill(
        Path().Polygon({{540, 0}, {1024, 0}, {1024, 256}, {484, 256}}),
        Paint::Linear({0, 28}, {0, 224}, {{0, Lighter(red, 0.15f)}, {1, C(kRightRedDark)}}));
    canvas.Line({544, 0}, {480, 256}, 10, C(kPanel));
    canvas.Fill(Rounded(60, 46, 904, 60, 30), White(0.14f));
    canvas.ResetClip();
    canvas.Stroke(banner, 10, C(kPanel));
    canvas.Stroke(Rounded(44, 48, 936, 156, 78), 3, White(0.35f));
    canvas.Fill(Star({88, 126}, 22, 9, 5), C(kAccent));
    canvas.Fill(Star({936, 126}, 22, 9, 5), C(kAccent));
    return img;
}

// ---------------------------------------------------------------------------------------------
// Menu tiles (512 x 384)

struct Tile {
    Bitmap image = MakeBitmap(512, 384);
    Canvas canvas{image};
    Path card = Rounded(4, 4, 504, 376, 40);
    Tile() { canvas.ClipTo(card); }
    Bitmap Finish() {
        canvas.ResetClip();
        canvas.Stroke(Rounded(10, 10, 492, 364, 35), 4, White(0.25f));
        canvas.Stroke(card, 6, Rgb(0, 0, 0, 0.25f));
        return std::move(image);
    }
    void Backdrop(const Paint& paint) {
        canvas.Fill(Path().Polygon({{0, 0}, {512, 0}, {512, 384}, {0, 384}}), paint);
    }
};

Bitmap TilePaddleball() {
    Tile t;
    Canvas& c = t.canvas;
    t.Backdrop(Paint::Linear({0, 0}, {0, 384}, {{0, Rgb(40, 48, 80)}, {1, C(kNight)}}));
    for (float y = 20; y < 384; y += 40)
        c.Fill(Rounded(251, y, 10, 22, 5), White(0.22f));
    c.Ring({256, 192}, 70, 6, White(0.12f));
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
    for (int i = 8; i >= 1; --i) {
        const Point p = ball + Point{-26.0f * i, 11.0f * i};
        c.Disc(p, 22 - i * 1.6f, White(0.5f - i * 0.055f));
    }
    c.Shadow(Path().Circle(ball, 24), {0, 6}, 10, Rgb(0, 0, 0, 0.5f));
    c.Disc(ball, 24, Paint::Radial({310, 142}, 34, {{0, White()}, {1, Grey(205)}}));
    c.Disc({310, 141}, 6, White(0.9f));
    return t.Finish();
}

/// A rocket in 128-space pointing up.
void Rocket(const Pen& pen, Rgba body, Rgba dark) {
    Path flame = Path()
                     .MoveTo({48, 94})
                     .CubicTo({48, 114}, {60, 122}, {64, 128})
                     .CubicTo({68, 122}, {80, 114}, {80, 94})
                     .Close();
    pen.Fill(flame,
             Paint::Linear({64, 94}, {64, 128}, {{0, C(kAccent)}, {1, Rgb(255, 120, 40, 0.6f)}}));
    Path finL = Path().Polygon({{44, 60}, {22, 88}, {24, 104}, {46, 92}});
    Path finR = Path().Polygon({{84, 60}, {106, 88}, {104, 104}, {82, 92}});
    for (const Path& fin : {finL, finR}) {
        pen.Fill(fin, dark);
        pen.Stroke(fin, 6, dark);
    }
    Path hull;
    hull.MoveTo({64, 8})
        .CubicTo({90, 24}, {90, 70}, {84, 98})
        .LineTo({44, 98})
        .CubicTo({38, 70}, {38, 24}, {64, 8})
        .Close();
    pen.Fill(hull,
             Paint::Linear({42, 0}, {86, 0},
                           {{0, Lighter(body, 0.35f)}, {0.6f, body}, {1, Darker(body, 0.2f)}}));
    pen.Stroke(hull, 5, Darker(dark, 0.2f));
    pen.Disc({64, 48}, 12, C(kPanel));
    pen.Fill(Path().Circle({64, 48}, 8),
             Paint::Radial({61, 45}, 10, {{0, Rgb(180, 230, 255)}, {1, Rgb(60, 140, 220)}}));
    pen.Line({64, 98}, {64, 80}, 8, dark);
}

Bitmap TileStarship() {
    Tile t;
    Canvas& c = t.canvas;
    t.Backdrop(Paint::Radial({256, 160}, 360, {{0, Rgb(44, 40, 90)}, {1, Rgb(12, 14, 30)}}));
    Lcg rng{99};
    for (int i = 0; i < 70; ++i) {
        const Point p{rng.Range(0, 512), rng.Range(0, 384)};
        c.Disc(p, rng.Range(0.8f, 2.2f), White(rng.Range(0.4f, 1)));
    }
    c.Disc({410, 300}, 70,
           Paint::Radial({385, 275}, 100, {{0, Rgb(140, 110, 240)}, {1, Rgb(60, 40, 130)}}));
    c.Stroke(Path().Ellipse({410, 300}, 110, 22).Transform(Affine::Rotate(-15, {410, 300})), 8,
             Rgb(230, 200, 255, 0.5f));
    for (Point s : {Point{90, 70}, Point{300, 60}, Point{200, 320}}) {
        c.Fill(Star(s, 16, 6, 4, 0).Transform(Affine::Rotate(45, s)), C(kAccent, 0.9f));
    }
    Rocket(PlacedPen(c, 128, {150, 200}, 1.3f, 55), C(kLeftBlue), C(kLeftBlueDark));
    Rocket(PlacedPen(c, 128, {362, 150}, 1.3f, -60), C(kRightRed), C(kRightRedDark));
    return t.Finish();
}

/// A cowboy hat in 256-space.
void Hat(const Pen& pen, Rgba col) {
    const Rgba dark = Darker(col, 0.35f);
    Path crown;
    crown.MoveTo({72, 150})
        .CubicTo({64, 100}, {70, 62}, {98, 58})
        .QuadTo({128, 76}, {158, 58})
        .CubicTo({186, 62}, {192, 100}, {184, 150})
        .Close();
    pen.Fill(crown, Paint::Linear({70, 0}, {190, 0}, {{0, Lighter(col, 0.25f)}, {1, dark}}));
    pen.Stroke(crown, 6, Darker(col, 0.55f));
    pen.ClipTo(crown);
    pen.Fill(Path().Polygon({{40, 122}, {220, 122}, {220, 146}, {40, 146}}), Darker(col, 0.6f));
    pen.canvas.ResetClip();
    Path brim;
    brim.MoveTo({14, 128})
        .CubicTo({40, 186}, {216, 186}, {242, 128})
        .CubicTo({214, 160}, {42, 160}, {14, 128})
        .Close();
    pen.Fill(brim, Paint::Linear({0, 130}, {0, 180}, {{0, Lighter(col, 0.1f)}, {1, dark}}));
    pen.Stroke(brim, 6, Darker(col, 0.55f));
}

/// A revolver in 256-space pointing right.
void Revolver(const Pen& pen) {
    const Rgba metal = Rgb(120, 130, 150), edge = Rgb(50, 55, 70);
    Path grip = Rounded(62, 112, 40, 84, 16).Transform(Affine::Rotate(18, {82, 120}));
    pen.Fill(grip, Rgb(140, 85, 45));
    pen.Stroke(grip, 6, Rgb(80, 45, 20));
    pen.Stroke(Path().ArcTo({116, 136}, 16, 16, 0, 180), 6, edge);
    Path barrel = Rounded(110, 92, 116, 24, 8);
    pen.Fill(barrel, Paint::Linear({0, 92}, {0, 116}, {{0, Rgb(190, 200, 215)}, {1, metal}}));
    pen.Stroke(barrel, 6, edge);
    Path frame = Rounded(66, 84, 84, 44, 12);
    pen.Fill(frame, Paint::Linear({0, 84}, {0, 128}, {{0, Rgb(170, 180, 200)}, {1, metal}}));
    pen.Stroke(frame, 6, edge);
    pen.Disc({104, 106}, 14, Rgb(90, 95, 115));
    pen.Line({70, 84}, {60, 70}, 10, edge);
}

Bitmap TileShootout() {
    Tile t;
    Canvas& c = t.canvas;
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
    const FruitDraw column[] = {Grapes, Banana, Apple, Lemon, Cherries};
    const float ys[] = {52, 118, 192, 266, 332};
    const float scales[] = {0.24f, 0.32f, 0.44f, 0.32f, 0.24f};
    for (int i = 0; i < 5; ++i)
        column[i](PlacedPen(c, 256, {165, ys[i]}, scales[i]));
    c.Shadow(Rounded(96, 124, 138, 136, 30), {0, 4}, 8, Rgb(0, 0, 0, 0.2f));
    c.Stroke(Rounded(100, 128, 130, 128, 28), 10, C(kLeftBlue));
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

// ---------------------------------------------------------------------------------------------
// Help diagrams (640 x 360)

struct Help {
    Bitmap image = MakeBitmap(640, 360);
    Canvas canvas{image};
    // The phone seen from above, its screen split into the two players' halves.
    void Phone() {
        const Path body = Rounded(70, 30, 500, 300, 44);
        canvas.Shadow(body, {0, 10}, 18, Rgb(0, 0, 0, 0.35f));
        canvas.Fill(body, C(kInk));
        canvas.Stroke(body, 4, Rgb(80, 80, 90));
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
    return std::move(h.image);
}

Bitmap HelpFruitmatch() {
    Help h;
    Canvas& c = h.canvas;
    c.Fill(Rounded(0, 0, 640, 360, 36), C(kPanel));
    c.Stroke(Rounded(3, 3, 634, 354, 34), 6, C(kPanelEdge));
    // The wheel with the apple inside its holder.
    c.Fill(Rounded(60, 20, 150, 320, 36), Rgb(235, 225, 205));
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
    c.Fill(Rounded(96, 52, 448, 256, 18), Rgb(30, 34, 66));
    Lcg rng{3};
    for (int i = 0; i < 40; ++i) {
        c.Disc({rng.Range(100, 540), rng.Range(56, 304)}, rng.Range(0.8f, 2), White(0.8f));
    }
    c.Fill(Path().Polygon({{318, 52}, {322, 52}, {322, 308}, {318, 308}}), White(0.25f));
    // The ships turn on their own, counter-clockwise (curved arrows); a touch thrusts (flame).
    auto ship = [&](Point at, float deg, Rgba col, Rgba dark) {
        c.Stroke(Path().ArcTo(at, 64, 64, 200, 330), 7, Faded(Lighter(col, 0.4f), 0.8f));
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
    c.Fill(Path().Polygon({missile + Point{-9, 2}, missile + Point{-11, 9}, missile + Point{-4, 8}}),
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
    Pen mirrored = PlacedPen(c, 256, {464, 196}, 0.4f);
    mirrored.map.a = -mirrored.map.a;
    mirrored.map.e = 464 + 128 * 0.4f;
    Revolver(mirrored);
    // A bullet on its way from the faster player.
    c.Fill(Rounded(262, 176, 40, 12, 6), Rgb(255, 230, 120));
    c.Stroke(Path().MoveTo({212, 182}).LineTo({256, 182}), 4, White(0.7f));
    h.HandAt({170, 262}, 1.0f, 8);
    h.Ripples({170, 262}, C(kLeftBlueDark));
    h.HandAt({470, 262}, 1.0f, -8);
    return std::move(h.image);
}

// ---------------------------------------------------------------------------------------------
// A screen on a stand with a smiling face: the computer as an opponent.

Bitmap ComputerIcon() {
    Bitmap img = MakeBitmap(128, 128);
    Canvas canvas(img);
    const Rgba w = White();
    canvas.Stroke(Rounded(14, 18, 100, 72, 12), 12, w);
    canvas.Disc({46, 48}, 8, w);
    canvas.Disc({82, 48}, 8, w);
    canvas.Stroke(Path().ArcTo({64, 56}, 18, 18, 30, 150), 8, w);
    canvas.Fill(Path().Polygon({{54, 92}, {74, 92}, {80, 108}, {48, 108}}), w);
    canvas.Fill(Rounded(34, 104, 60, 12, 6), w);
    return img;
}

// One half of a card's header band: white, its outer top corner rounded to follow the card.
Bitmap BandHalf(bool left) {
    Bitmap img = MakeBitmap(192, 192);
    img.sliceBorder = 64;
    // Larger than the picture, so that only the one corner inside it is round.
    Canvas(img).Fill(Rounded(left ? 0 : -160, 0, 352, 352, 26), White());
    return img;
}

// ---------------------------------------------------------------------------------------------

using Entry = PictureEntry;

const std::vector<Entry>& Entries() {
    static const std::vector<Entry> entries = [] {
        std::vector<Entry> e = {
            {"white", WhitePicture}, {"circle", CirclePicture}, {"glow", Glow}, {"spark", Spark},
            {"panel", Panel},        {"button", Button},        {"pill", Pill},
        };
        for (std::string_view icon :
             {"pause", "play", "sound_on", "sound_off", "music", "replay", "home", "close",
              "settings", "credits", "help", "shake", "hand", "check"}) {
            e.push_back({"icon_" + std::string(icon), [icon] { return Icon(icon); }});
        }
        e.push_back({"flag_fr", FlagFrance});
        e.push_back({"flag_uk", FlagUnion});
        e.push_back({"tile_paddleball", TilePaddleball});
        e.push_back({"tile_starship", TileStarship});
        e.push_back({"tile_shootout", TileShootout});
        e.push_back({"tile_fruitmatch", TileFruitmatch});
        e.push_back({"ball", Ball});
        e.push_back({"paddle", Paddle});
        e.push_back({"wall", Wall});
        e.push_back({"field", Field});
        e.push_back({"goal", Goal});
        for (const FruitEntry& f : kFruits) {
            e.push_back({std::string(f.name), [draw = f.draw] { return Fruit(draw); }});
        }
        e.push_back({"holder", Holder});
        e.push_back({"background", Background});
        e.push_back({"help_paddleball", HelpPaddleball});
        e.push_back({"help_fruitmatch", HelpFruitmatch});
        e.push_back({"help_starship", HelpStarship});
        e.push_back({"help_shootout", HelpShootout});
        e.push_back({"logo", Logo});
        e.push_back({"icon_computer", ComputerIcon});
        e.push_back({"band_left", [] { return BandHalf(true); }});
        e.push_back({"band_right", [] { return BandHalf(false); }});
        for (auto* set : {StarshipPictures, ShootoutPictures}) {
            for (PictureEntry& entry : set())
                e.push_back(std::move(entry));
        }
        return e;
    }();
    return entries;
}

}  // namespace

const std::vector<std::string>& PictureNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n;
        for (const Entry& e : Entries())
            n.emplace_back(e.name);
        return n;
    }();
    return names;
}

Bitmap MakePicture(std::string_view name) {
    for (const Entry& e : Entries()) {
        if (e.name == name) return e.make();
    }
    return Bitmap{};
}

}  // namespace art
