#include <cmath>
#include <string>

#include "art/Drawing.h"
#include "art/PictureSets.h"

namespace art {

namespace {

using engine::raster::Faded;
using namespace art::drawing;

// ---------------------------------------------------------------------------------------------
// Geometry helpers

// `second` applied after `first`.
Affine Then(const Affine& first, const Affine& second) {
    return {second.a * first.a + second.c * first.b,
            second.b * first.a + second.d * first.b,
            second.a * first.c + second.c * first.d,
            second.b * first.c + second.d * first.d,
            second.a * first.e + second.c * first.f + second.e,
            second.b * first.e + second.d * first.f + second.f};
}

// Local (0, 0) lands on `at`, turned clockwise by `degrees` and scaled.
Affine Place(Point at, float degrees, float scale) {
    const float rad = degrees * 3.14159265f / 180;
    const float cs = std::cos(rad) * scale, sn = std::sin(rad) * scale;
    return {cs, sn, -sn, cs, at.x, at.y};
}

Pen Sub(const Pen& pen, const Affine& local, float scale) {
    return Pen{pen.canvas, Then(local, pen.map), pen.scale * scale};
}

Path Polyline(std::initializer_list<Point> points) {
    Path p;
    bool first = true;
    for (Point q : points) {
        if (first)
            p.MoveTo(q);
        else
            p.LineTo(q);
        first = false;
    }
    return p;
}

Bitmap Sized(int width, int height, float pixelsPerUnit = 100) {
    Bitmap image = MakeBitmap(width, height);
    image.pixelsPerUnit = pixelsPerUnit;
    return image;
}

// ---------------------------------------------------------------------------------------------
// The gunslingers (320 x 360, facing right, feet on the bottom edge)

const Rgba kSkin = Rgb(255, 214, 170);
const Rgba kSkinEdge = Rgb(160, 100, 70);
const Rgba kLeather = Rgb(132, 84, 46);
const Rgba kLeatherDark = Rgb(78, 46, 24);
const Rgba kTrousers = Rgb(64, 60, 72);
const Rgba kOutline = Rgb(35, 31, 32);
const Rgba kSteel = Rgb(150, 160, 178);
const Rgba kSteelDark = Rgb(60, 66, 82);
const Rgba kBrass = Rgb(236, 190, 80);

enum class Arm { Down, Aim, Up, Raised };
enum class Face { Calm, Smile, Ouch, Dead };

struct Pose {
    Arm arm = Arm::Down;
    Face face = Face::Calm;
    bool eyesClosed = false;
    bool flash = false;
    bool hatInHand = false;
    bool stars = false;
    bool spin = false;
};

// A revolver with its grip at (0, 0) and its barrel along +x; the muzzle is at (74, -11).
void Gun(const Pen& pen) {
    const Path grip = Path().Polygon({{-7, -4}, {9, -4}, {5, 22}, {-11, 19}});
    pen.Fill(grip, Rgb(140, 85, 45));
    pen.Stroke(grip, 4, kLeatherDark);
    pen.Stroke(Path().ArcTo({10, -2}, 8, 8, 0, 160), 4, kSteelDark);
    const Path barrel = Rounded(22, -16, 52, 10, 3);
    pen.Fill(barrel, Paint::Linear({0, -16}, {0, -6}, {{0, Rgb(205, 212, 226)}, {1, kSteel}}));
    pen.Stroke(barrel, 4, kSteelDark);
    const Path frame = Rounded(-8, -19, 38, 19, 6);
    pen.Fill(frame, Paint::Linear({0, -19}, {0, 0}, {{0, Rgb(190, 198, 214)}, {1, kSteel}}));
    pen.Stroke(frame, 4, kSteelDark);
    pen.Disc({12, -9}, 7, kSteelDark);
    pen.Line({-6, -19}, {-12, -26}, 6, kSteelDark);
    pen.Line({68, -16}, {68, -20}, 4, kSteelDark);
}

void Flash(const Pen& pen, Point at) {
    pen.Fill(Star(at, 30, 12, 8, 0), C(kAccent));
    pen.Stroke(Star(at, 30, 12, 8, 0), 3, Rgb(230, 120, 20));
    pen.Disc(at, 10, White());
}

void HatShape(const Pen& pen, Rgba col) {
    const Rgba dark = Darker(col, 0.4f);
    Path crown;
    crown.MoveTo({-30, 0})
        .CubicTo({-34, -24}, {-28, -42}, {-12, -44})
        .QuadTo({0, -36}, {12, -44})
        .CubicTo({28, -42}, {34, -24}, {30, 0})
        .Close();
    pen.Fill(crown, Paint::Linear({-30, 0}, {30, 0}, {{0, Lighter(col, 0.2f)}, {1, dark}}));
    pen.Stroke(crown, 4, kOutline);
    pen.Fill(Rounded(-31, -11, 62, 8, 3), Darker(col, 0.65f));
    Path brim;
    brim.MoveTo({-62, -2})
        .CubicTo({-40, 14}, {40, 14}, {62, -6})
        .CubicTo({40, 2}, {-40, 4}, {-62, -2})
        .Close();
    pen.Fill(brim, Paint::Linear({0, -6}, {0, 12}, {{0, Lighter(col, 0.1f)}, {1, dark}}));
    pen.Stroke(brim, 4, kOutline);
}

void Eye(const Pen& pen, Point at, const Pose& pose) {
    if (pose.face == Face::Dead) {
        pen.Line(at + Point{-6, -6}, at + Point{6, 6}, 4, kOutline);
        pen.Line(at + Point{-6, 6}, at + Point{6, -6}, 4, kOutline);
    } else if (pose.face == Face::Ouch) {
        pen.Stroke(Polyline({at + Point{-6, -6}, at + Point{5, 0}, at + Point{-6, 6}}), 4,
                   kOutline);
    } else if (pose.eyesClosed) {
        pen.Stroke(Path().ArcTo(at, 7, 5, 10, 170), 4, kOutline);
    } else {
        pen.Disc(at, 6, White());
        pen.Disc(at + Point{1.5f, 0}, 4, kOutline);
    }
}

void Head(const Pen& pen, Rgba hat, const Pose& pose) {
    const Point c{146, 104};
    pen.Disc({132, 110}, 9, kSkin);
    pen.Stroke(Path().Circle({132, 110}, 9), 3, kSkinEdge);
    pen.Disc(c, 32, kSkin);
    pen.Stroke(Path().Circle(c, 32), 4, kSkinEdge);
    if (pose.hatInHand) {
        // Hair, now that the hat is off, above the brow.
        Path hair = Path().ArcTo(c, 33, 33, 195, 345);
        hair.Close();
        pen.Fill(hair, Rgb(110, 66, 34));
        pen.Stroke(Path().ArcTo(c, 33, 33, 195, 345), 4, kOutline);
    }
    pen.Disc({177, 108}, 7, kSkin);
    pen.Stroke(Path().ArcTo({177, 108}, 7, 7, -80, 120), 3, kSkinEdge);
    Eye(pen, {161, 97}, pose);
    pen.Line({154, 84}, {170, 82}, 5, Rgb(90, 55, 30));
    // The moustache.
    pen.Fill(Path().Ellipse({167, 118}, 13, 5), Rgb(110, 66, 34));
    switch (pose.face) {
        case Face::Smile:
            pen.Stroke(Path().ArcTo({164, 122}, 9, 7, 10, 170), 4, kOutline);
            break;
        case Face::Ouch:
            pen.Disc({166, 127}, 6, kOutline);
            break;
        case Face::Dead:
            pen.Line({158, 128}, {172, 126}, 4, kOutline);
            break;
        case Face::Calm:
            break;
    }
    if (!pose.hatInHand) {
        HatShape(Sub(pen, Place({146, 80}, pose.face == Face::Ouch ? -10 : -3, 1), 1), hat);
    }
}

void Torso(const Pen& pen, Rgba shirt) {
    const Path body = Rounded(106, 138, 82, 104, 26);
    pen.Fill(body,
             Paint::Linear({106, 0}, {188, 0},
                           {{0, Darker(shirt, 0.15f)}, {0.6f, shirt}, {1, Lighter(shirt, 0.2f)}}));
    pen.Stroke(body, 4, kOutline);
    // The vest covers the back half, so the player's colour shows in front.
    const Path vest = Path().Polygon({{110, 146}, {146, 146}, {136, 236}, {110, 236}});
    pen.Fill(vest, kLeather);
    pen.Stroke(vest, 4, kLeatherDark);
    pen.Disc({128, 172}, 3, kBrass);
    pen.Disc({126, 196}, 3, kBrass);
    pen.Fill(Path().Polygon({{128, 132}, {172, 132}, {154, 162}}), White());
    pen.Stroke(Path().Polygon({{128, 132}, {172, 132}, {154, 162}}), 3, Grey(190));
    pen.Fill(Rounded(102, 226, 90, 15, 6), kLeatherDark);
    pen.Fill(Rounded(150, 224, 20, 19, 4), kBrass);
    pen.Stroke(Rounded(150, 224, 20, 19, 4), 3, Rgb(150, 110, 30));
}

void Legs(const Pen& pen) {
    pen.Line({128, 240}, {120, 322}, 30, Darker(kTrousers, 0.2f));
    pen.Line({158, 240}, {166, 322}, 30, kTrousers);
    const Path backBoot = Rounded(100, 316, 46, 30, 10);
    const Path frontBoot = Rounded(148, 316, 54, 30, 10);
    for (const Path& boot : {backBoot, frontBoot}) {
        pen.Fill(boot, kLeatherDark);
        pen.Stroke(boot, 3, kOutline);
    }
    // Holster on the hip.
    const Path holster = Rounded(172, 236, 18, 44, 7);
    pen.Fill(holster, kLeather);
    pen.Stroke(holster, 3, kLeatherDark);
}

void ArmLine(const Pen& pen, std::initializer_list<Point> points, Rgba shirt) {
    const Path arm = Polyline(points);
    pen.Stroke(arm, 26, kOutline);
    pen.Stroke(arm, 19, shirt);
}

void Hand(const Pen& pen, Point at) {
    pen.Disc(at, 11, kSkin);
    pen.Stroke(Path().Circle(at, 11), 3, kSkinEdge);
}

void Gunslinger(const Pen& pen, Rgba shirt, Rgba hat, const Pose& pose) {
    const Rgba backShirt = Darker(shirt, 0.25f);
    // The back arm first, behind the body.
    if (pose.hatInHand) {
        ArmLine(pen, {{124, 152}, {106, 112}, {108, 62}}, backShirt);
        Hand(pen, {108, 60});
    } else {
        ArmLine(pen, {{124, 152}, {114, 192}, {116, 224}}, backShirt);
        Hand(pen, {116, 228});
    }
    Legs(pen);
    Torso(pen, shirt);
    Head(pen, hat, pose);
    if (pose.hatInHand) HatShape(Sub(pen, Place({104, 44}, -25, 0.9f), 0.9f), hat);
    switch (pose.arm) {
        case Arm::Down:
            Gun(Sub(pen, Place({176, 232}, 62, 0.8f), 0.8f));
            ArmLine(pen, {{158, 152}, {170, 194}, {176, 226}}, shirt);
            Hand(pen, {176, 230});
            break;
        case Arm::Aim:
            ArmLine(pen, {{158, 152}, {192, 156}, {222, 158}}, shirt);
            Gun(Sub(pen, Place({226, 158}, 0, 0.8f), 0.8f));
            Hand(pen, {224, 160});
            if (pose.flash) Flash(pen, {288, 149});
            break;
        case Arm::Up:
            ArmLine(pen, {{158, 152}, {192, 176}, {204, 134}}, shirt);
            Gun(Sub(pen, Place({206, 130}, -70, 0.8f), 0.8f));
            Hand(pen, {205, 132});
            if (pose.spin) {
                pen.Stroke(Path().ArcTo({214, 96}, 40, 40, 200, 300), 5, White(0.85f));
                pen.Stroke(Path().ArcTo({214, 96}, 40, 40, 20, 120), 5, White(0.85f));
            }
            break;
        case Arm::Raised:
            ArmLine(pen, {{158, 150}, {176, 110}, {184, 72}}, shirt);
            Gun(Sub(pen, Place({184, 68}, -90, 0.8f), 0.8f));
            Hand(pen, {184, 70});
            break;
    }
    if (pose.stars) {
        for (Point s : {Point{104, 58}, Point{190, 50}, Point{148, 30}})
            pen.Fill(Star(s, 12, 5, 5), C(kAccent));
    }
}

struct PoseEntry {
    const char* name;
    Pose pose;
    float lean;  // degrees, clockwise; negative leans back for a right-facing figure
    bool lying;
};

const PoseEntry kPoses[] = {
    {"idle", {}, 0, false},
    {"blink", {Arm::Down, Face::Calm, true}, 0, false},
    {"aim_flash", {Arm::Aim, Face::Calm, false, true}, 0, false},
    {"aim", {Arm::Aim, Face::Calm}, 0, false},
    {"reload", {Arm::Up, Face::Calm, false, false, false, false, true}, 0, false},
    {"hurt", {Arm::Down, Face::Ouch, false, false, false, true}, -12, false},
    {"dead", {Arm::Down, Face::Dead}, 0, true},
    {"win", {Arm::Raised, Face::Smile, false, false, true}, 0, false},
};

Bitmap GunslingerPicture(const PoseEntry& entry, Rgba shirt, Rgba hat) {
    Bitmap image = Sized(320, 360);
    Canvas canvas(image);
    canvas.Fill(Path().Ellipse({150, 348}, entry.lying ? 130 : 70, 9), Rgb(60, 30, 20, 0.28f));
    Pen pen = FullPen(canvas);
    if (entry.lying) {
        // Fallen backwards: the feet stay, the head lands behind.
        pen.map = Then(Affine::Rotate(-90, {146, 348}), Affine::Scale(0.8f, 0.8f, {146, 348}));
        pen.map = Then(pen.map, Affine::Translate(139, -24));
        pen.scale = 0.8f;
        Gunslinger(pen, shirt, hat, entry.pose);
    } else {
        if (entry.lean != 0) pen.map = Affine::Rotate(entry.lean, {146, 346});
        Gunslinger(pen, shirt, hat, entry.pose);
    }
    return image;
}

// ---------------------------------------------------------------------------------------------
// The sign (560 x 440): a board on two ropes; the last picture is a burst instead

const Rgba kWood = Rgb(176, 112, 58);
const Rgba kWoodDark = Rgb(96, 56, 26);
const Rgba kCream = Rgb(255, 244, 214);

Path Board() {
    return Rounded(30, 100, 500, 320, 40);
}

void SignBoard(Canvas& c, Rgba wood = kWood) {
    c.Line({110, 0}, {130, 112}, 12, Rgb(120, 90, 50));
    c.Line({450, 0}, {430, 112}, 12, Rgb(120, 90, 50));
    const Path board = Board();
    c.Shadow(board, {0, 10}, 14, Rgb(0, 0, 0, 0.35f));
    c.Fill(board, Paint::Linear({0, 100}, {0, 420}, {{0, Lighter(wood, 0.12f)}, {1, wood}}));
    c.ClipTo(board);
    for (float y = 176; y < 420; y += 78)
        c.Line({30, y}, {530, y + 4}, 5, Darker(wood, 0.25f));
    c.ResetClip();
    c.Stroke(board, 12, kWoodDark);
    for (Point nail : {Point{130, 126}, Point{430, 126}})
        c.Disc(nail, 8, Rgb(90, 90, 100));
}

// A digit drawn with a thick pen inside a 160 x 220 box at (200, 150).
Path Digit(int digit) {
    const Affine at = Affine::Translate(200, 150);
    Path p;
    switch (digit) {
        case 1:
            p = Polyline({{48, 48}, {92, 12}, {92, 208}});
            p.MoveTo({44, 208}).LineTo({140, 208});
            break;
        case 2:
            p.ArcTo({80, 70}, 56, 56, 200, 380).LineTo({22, 208}).LineTo({144, 208});
            break;
        default:
            p.ArcTo({78, 62}, 50, 50, 200, 450);
            p.ArcTo({78, 156}, 56, 56, 270, 520);
            break;
    }
    return p.Transform(at);
}

Bitmap SignPicture(int which) {
    Bitmap image = Sized(560, 440);
    Canvas c(image);
    if (which == 5) {
        // Fire: nothing like a board, so that it reads at a glance from either side.
        const Point centre{280, 250};
        const Path burst = Star(centre, 215, 120, 12, -90);
        c.Shadow(burst, {0, 10}, 16, Rgb(0, 0, 0, 0.4f));
        c.Fill(burst,
               Paint::Radial(centre, 215,
                             {{0, Rgb(255, 245, 170)}, {0.5f, C(kAccent)}, {1, Rgb(240, 90, 40)}}));
        c.Stroke(burst, 10, Rgb(150, 30, 20));
        c.Fill(Star(centre, 120, 70, 12, -75), Rgb(255, 255, 240));
        // An exclamation mark.
        c.Fill(Rounded(258, 150, 44, 120, 20), Rgb(200, 30, 30));
        c.Disc({280, 310}, 25, Rgb(200, 30, 30));
        return image;
    }
    SignBoard(c, which == 4 ? Darker(kWood, 0.25f) : kWood);
    if (which >= 1 && which <= 3) {
        const Path digit = Digit(which);
        c.Stroke(digit, 66, kWoodDark);
        c.Stroke(digit, 44, kCream);
    } else if (which == 4) {
        // Wait: three dots, like a held breath.
        for (float x : {170.0f, 280.0f, 390.0f}) {
            c.Disc({x, 262}, 34, kWoodDark);
            c.Disc({x, 262}, 24, kCream);
        }
    } else {
        // At rest: the sheriff's star.
        const Path star = Star({280, 258}, 110, 58, 6);
        c.Fill(star, Paint::Linear({0, 150}, {0, 370}, {{0, Rgb(255, 226, 120)}, {1, kBrass}}));
        c.Stroke(star, 8, Rgb(150, 100, 20));
        for (int i = 0; i < 6; ++i) {
            const float a = (-90 + 60.0f * i) * 3.14159265f / 180;
            c.Disc({280 + 110 * std::cos(a), 258 + 110 * std::sin(a)}, 12, kBrass);
        }
        c.Ring({280, 258}, 40, 8, Rgb(150, 100, 20));
    }
    return image;
}

// ---------------------------------------------------------------------------------------------
// Hit points: five hearts, full ones filled, lost ones hollow (tinted by side at run time)

Path Heart(Point c, float r) {
    Path p;
    p.MoveTo({c.x, c.y + r})
        .CubicTo({c.x - r * 1.6f, c.y - r * 0.1f}, {c.x - r * 0.9f, c.y - r * 1.3f},
                 {c.x, c.y - r * 0.45f})
        .CubicTo({c.x + r * 0.9f, c.y - r * 1.3f}, {c.x + r * 1.6f, c.y - r * 0.1f}, {c.x, c.y + r})
        .Close();
    return p;
}

Bitmap HitPoints(int left) {
    Bitmap image = Sized(560, 112);
    Canvas c(image);
    for (int i = 0; i < 5; ++i) {
        const Point centre{60.0f + 110 * i, 58};
        const Path heart = Heart(centre, 40);
        if (i < left) {
            c.Shadow(heart, {0, 4}, 6, Rgb(0, 0, 0, 0.35f));
            c.Fill(heart, White());
            c.Fill(Path().Ellipse(centre + Point{-16, -14}, 9, 6), Rgb(255, 255, 255, 0.6f));
            c.Stroke(heart, 5, Grey(70));
        } else {
            c.Fill(heart, Rgb(40, 40, 40, 0.35f));
            c.Stroke(heart, 6, Grey(150));
            c.Line(centre + Point{-14, -10}, centre + Point{14, 16}, 6, Grey(150));
        }
    }
    return image;
}

// ---------------------------------------------------------------------------------------------
// Bullet, clouds, wind and the backdrop

Bitmap BulletPicture() {
    Bitmap image = Sized(150, 34);
    Canvas c(image);
    // The streak trails behind the nose, which points to the left.
    c.Fill(Rounded(40, 10, 110, 14, 7),
           Paint::Linear({40, 0}, {150, 0}, {{0, White(0.9f)}, {1, White(0)}}));
    const Path shell = Rounded(14, 5, 50, 24, 6);
    c.Fill(shell,
           Paint::Linear({0, 5}, {0, 29}, {{0, Rgb(255, 226, 130)}, {1, Rgb(200, 140, 40)}}));
    Path nose;
    nose.MoveTo({30, 5}).CubicTo({8, 5}, {2, 12}, {2, 17}).CubicTo({2, 22}, {8, 29}, {30, 29});
    nose.Close();
    c.Fill(nose, Rgb(200, 110, 60));
    c.Stroke(shell, 3, Rgb(120, 70, 20));
    return image;
}

Bitmap CloudPicture(int variant) {
    Bitmap image = Sized(360, 180);
    Canvas c(image);
    Lcg rng{static_cast<std::uint32_t>(40 + variant * 7)};
    Path puffs;
    const int count = 5 + variant;
    for (int i = 0; i < count; ++i) {
        const float x = 60 + 240.0f * i / (count - 1);
        const float r = rng.Range(34, 58) * (1 - std::fabs(x - 180) / 420);
        puffs.Circle({x, 112 - r * 0.6f}, r);
    }
    puffs.RoundRect(40, 100, 280, 50, 25);
    c.Fill(puffs, Paint::Linear({0, 40}, {0, 150}, {{0, White()}, {1, Rgb(255, 222, 214)}}));
    return image;
}

Bitmap WindPicture() {
    Bitmap image = Sized(400, 160);
    Canvas c(image);
    c.Stroke(Path()
                 .MoveTo({20, 60})
                 .CubicTo({120, 40}, {220, 70}, {300, 50})
                 .ArcTo({300, 80}, 30, 30, 270, 450),
             8, White());
    c.Stroke(Path().MoveTo({70, 100}).CubicTo({170, 84}, {280, 120}, {380, 96}), 6, White(0.8f));
    c.Stroke(Path().MoveTo({40, 130}).CubicTo({110, 124}, {160, 136}, {230, 128}), 5, White(0.6f));
    return image;
}

Bitmap Backdrop() {
    Bitmap image = Sized(960, 540, 54);
    Canvas c(image);
    c.Fill(Path().Polygon({{0, 0}, {960, 0}, {960, 540}, {0, 540}}),
           Paint::Linear(
               {0, 0}, {0, 320},
               {{0, Rgb(86, 58, 150)}, {0.55f, Rgb(232, 110, 120)}, {1, Rgb(255, 196, 110)}}));
    c.Disc({480, 300}, 120,
           Paint::Radial(
               {480, 300}, 170,
               {{0, Rgb(255, 250, 200)}, {0.6f, Rgb(255, 214, 120)}, {1, Rgb(255, 196, 110, 0)}}));
    c.Disc({480, 300}, 84, Rgb(255, 236, 160));
    // Mesas on the horizon.
    c.Fill(Polyline({{0, 300},
                     {40, 250},
                     {150, 246},
                     {180, 300},
                     {600, 300},
                     {630, 236},
                     {760, 232},
                     {800, 290},
                     {960, 280},
                     {960, 330},
                     {0, 330}})
               .Close(),
           Rgb(150, 70, 70));
    c.Fill(
        Polyline({{0, 320}, {260, 296}, {520, 314}, {760, 300}, {960, 318}, {960, 540}, {0, 540}})
            .Close(),
        Paint::Linear({0, 300}, {0, 540}, {{0, Rgb(236, 170, 100)}, {1, Rgb(206, 128, 74)}}));
    // The street, wider towards the viewer.
    c.Fill(Path().Polygon({{430, 312}, {530, 312}, {960, 540}, {0, 540}}),
           Rgb(246, 196, 130, 0.45f));
    Lcg rng{77};
    for (int i = 0; i < 40; ++i) {
        const Point p{rng.Range(0, 960), rng.Range(340, 530)};
        c.Fill(Path().Ellipse(p, rng.Range(3, 9), rng.Range(2, 4)), Rgb(160, 90, 50, 0.5f));
    }
    // Far cacti.
    for (float x : {90.0f, 330.0f, 700.0f, 880.0f}) {
        const float h = 34;
        c.Line({x, 318}, {x, 318 - h}, 9, Rgb(70, 120, 70));
        c.Stroke(Polyline({{x, 306}, {x - 10, 306}, {x - 10, 294}}), 6, Rgb(70, 120, 70));
        c.Stroke(Polyline({{x, 300}, {x + 10, 300}, {x + 10, 290}}), 6, Rgb(70, 120, 70));
    }
    return image;
}

}  // namespace

std::vector<PictureEntry> ShootoutPictures() {
    std::vector<PictureEntry> e;
    struct SideColours {
        const char* side;
        Rgb8 shirt, hat;
    };
    const SideColours sides[] = {{"left", kLeftBlue, kLeftBlueDark},
                                 {"right", kRightRed, kRightRedDark}};
    for (const SideColours& s : sides) {
        for (const PoseEntry& pose : kPoses) {
            const Rgba shirt = C(s.shirt), hat = C(s.hat);
            e.push_back({std::string("shootout_") + s.side + "_" + pose.name,
                         [&pose, shirt, hat] { return GunslingerPicture(pose, shirt, hat); }});
        }
    }
    for (int i = 0; i < 6; ++i)
        e.push_back({"shootout_sign_" + std::to_string(i), [i] { return SignPicture(i); }});
    for (int i = 0; i <= 5; ++i)
        e.push_back({"shootout_hp_" + std::to_string(i), [i] { return HitPoints(i); }});
    for (int i = 0; i < 3; ++i)
        e.push_back({"shootout_cloud_" + std::to_string(i), [i] { return CloudPicture(i); }});
    e.push_back({"shootout_bullet", BulletPicture});
    e.push_back({"shootout_wind", WindPicture});
    e.push_back({"shootout_backdrop", Backdrop});
    return e;
}

}  // namespace art
