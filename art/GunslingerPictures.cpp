// The shoot-out's gunslingers in every pose, in each side's colours.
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
    // The order matters. Doubling and then moving by (10, 0) takes (1, 0) to (12, 0); moving first
    // would give (22, 0). The last two terms pass the first map's offset through the second before
    // adding the second's own.
    return {second.a * first.a + second.c * first.b,
            second.b * first.a + second.d * first.b,
            second.a * first.c + second.c * first.d,
            second.b * first.c + second.d * first.d,
            second.a * first.e + second.c * first.f + second.e,
            second.b * first.e + second.d * first.f + second.f};
}

// Local (0, 0) lands on `at`, turned clockwise by `degrees` and scaled.
Affine Place(Point at, float degrees, float scale) {
    // With y pointing down, a positive angle turns clockwise: at 90 degrees the local point (1, 0)
    // lands `scale` pixels below `at`.
    const float rad = degrees * 3.14159265f / 180;
    const float cs = std::cos(rad) * scale, sn = std::sin(rad) * scale;
    return {cs, sn, -sn, cs, at.x, at.y};
}

// Gives a pen for a part with its own local space, placed inside the figure's. `scale` must repeat
// the scale built into `local`, because Pen multiplies stroke widths and gradient radii by it
// separately from the map.
Pen Sub(const Pen& pen, const Affine& local, float scale) {
    return Pen{pen.canvas, Then(local, pen.map), pen.scale * scale};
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

// kPoses fills these by position and leaves the rest at their defaults, so adding or moving a
// field in the middle shifts the meaning of its rows. Some flags count only in one state: `flash`
// needs Arm::Aim, `spin` needs Arm::Up, and `eyesClosed` gives way to the Ouch and Dead faces.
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
    // The frame reaches x = 30 and the barrel starts at 22, so painting the frame second hides the
    // joint.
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

// The origin is the middle of the hat's base, with the crown rising to y = -44, so callers place
// and tilt it by the point where it sits. The brim comes last to cover the lower edge of the crown
// and band.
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

// The order of the tests sets the priority: a dead or hurt face keeps its own eyes whatever
// `eyesClosed` says.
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
        // The pupil sits 1.5 right of centre, towards the side the figure faces.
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
        // The chord closes the shape for the fill only; the stroke below uses a fresh open arc so
        // that no outline crosses the forehead.
        hair.Close();
        pen.Fill(hair, Rgb(110, 66, 34));
        pen.Stroke(Path().ArcTo(c, 33, 33, 195, 345), 4, kOutline);
    }
    pen.Disc({177, 108}, 7, kSkin);
    // Only the front of the nose is outlined, which leaves its join with the face open.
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
    // Gunslinger draws the hat in the hand under the opposite test, so a figure has exactly one
    // hat. Here it sits 8 pixels below the top of the head, which is at 104 - 32 = 72, and tips
    // back further when hurt.
    if (!pose.hatInHand) {
        HatShape(Sub(pen, Place({146, 80}, pose.face == Face::Ouch ? -10 : -3, 1), 1), hat);
    }
}

void Torso(const Pen& pen, Rgba shirt) {
    const Path body = Rounded(106, 138, 82, 104, 26);
    // The gradient runs between the body's own edges, x = 106 and 106 + 82 = 188, from the darker
    // back to the lighter front.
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

// The legs start at y = 240, just inside the torso that ends at 242, and Gunslinger paints the
// torso afterwards to hide their tops. The boots in turn cover the lower ends and put the soles at
// y = 346.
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

// The outline is the same line drawn 7 wider underneath, so 3.5 pixels show on each side.
void ArmLine(const Pen& pen, std::initializer_list<Point> points, Rgba shirt) {
    const Path arm = Polyline(points);
    pen.Stroke(arm, 26, kOutline);
    pen.Stroke(arm, 19, shirt);
}

void Hand(const Pen& pen, Point at) {
    pen.Disc(at, 11, kSkin);
    pen.Stroke(Path().Circle(at, 11), 3, kSkinEdge);
}

// Paints from back to front: far arm, legs, torso, head, then near arm and gun. Since later shapes
// cover earlier ones, moving a call changes what is in front. The points are in the upright 320 x
// 360 space; leaning and lying come from the pen's map alone.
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
            // Here the gun goes under the sleeve and hand; in the other poses it goes over the
            // sleeve, and the hand still covers the grip.
            Gun(Sub(pen, Place({176, 232}, 62, 0.8f), 0.8f));
            ArmLine(pen, {{158, 152}, {170, 194}, {176, 226}}, shirt);
            Hand(pen, {176, 230});
            break;
        case Arm::Aim:
            ArmLine(pen, {{158, 152}, {192, 156}, {222, 158}}, shirt);
            Gun(Sub(pen, Place({226, 158}, 0, 0.8f), 0.8f));
            Hand(pen, {224, 160});
            // This is close to the muzzle: Gun's (74, -11) at scale 0.8 from (226, 158) gives
            // (285.2, 149.2). Move the two together.
            if (pose.flash) Flash(pen, {288, 149});
            break;
        case Arm::Up:
            ArmLine(pen, {{158, 152}, {192, 176}, {204, 134}}, shirt);
            Gun(Sub(pen, Place({206, 130}, -70, 0.8f), 0.8f));
            Hand(pen, {205, 132});
            if (pose.spin) {
                // Two arcs half a turn apart on one circle suggest the spinning gun.
                pen.Stroke(Path().ArcTo({214, 96}, 40, 40, 200, 300), 5, White(0.85f));
                pen.Stroke(Path().ArcTo({214, 96}, 40, 40, 20, 120), 5, White(0.85f));
            }
            break;
        case Arm::Raised:
            ArmLine(pen, {{158, 150}, {176, 110}, {184, 72}}, shirt);
            // At -90 the barrel points straight up and the muzzle lands at about (175, 9), still
            // inside the picture.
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
    // Painted straight on the canvas, before the pen's map is set, so the ground shadow stays
    // level when the figure leans or lies.
    canvas.Fill(Path().Ellipse({150, 348}, entry.lying ? 130 : 70, 9), Rgb(60, 30, 20, 0.28f));
    Pen pen = FullPen(canvas);
    if (entry.lying) {
        // Fallen backwards: the feet stay, the head lands behind.
        pen.map = Then(Affine::Rotate(-90, {146, 348}), Affine::Scale(0.8f, 0.8f, {146, 348}));
        // Brings the fallen figure back into the picture. After the turn and the 0.8 scale the
        // head's centre (146, 104) is at x = 146 - 0.8 * 244 = -49; this shift puts it at about
        // (90, 324), with the soles near (283, 324).
        pen.map = Then(pen.map, Affine::Translate(139, -24));
        // Must match the 0.8 in the map, or the outlines would stay at full thickness on a smaller
        // figure.
        pen.scale = 0.8f;
        Gunslinger(pen, shirt, hat, entry.pose);
    } else {
        // Pivots at sole level, so the feet stay put while the body swings. A turn keeps lengths,
        // so the pen's scale remains 1.
        if (entry.lean != 0) pen.map = Affine::Rotate(entry.lean, {146, 346});
        Gunslinger(pen, shirt, hat, entry.pose);
    }
    return image;
}

}  // namespace

std::vector<PictureEntry> GunslingerPictures() {
    std::vector<PictureEntry> e;
    struct SideColours {
        const char* side;
        Rgb8 shirt, hat;
    };
    const SideColours sides[] = {{"left", kLeftBlue, kLeftBlueDark},
                                 {"right", kRightRed, kRightRedDark}};
    for (const SideColours& s : sides) {
        // The lambda below keeps a reference to `pose`, which is valid later because kPoses has
        // static storage; the colours are locals and are copied. Two sides and eight poses give 16
        // pictures, with names such as "shootout_left_idle".
        for (const PoseEntry& pose : kPoses) {
            const Rgba shirt = C(s.shirt), hat = C(s.hat);
            // Drawn at up to 1.74 design pixels a pixel as they breathe.
            e.push_back({std::string("shootout_") + s.side + "_" + pose.name,
                         [&pose, shirt, hat] { return GunslingerPicture(pose, shirt, hat); },
                         1.75f});
        }
    }
    return e;
}

}  // namespace art
