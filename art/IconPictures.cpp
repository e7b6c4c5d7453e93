// Icons (white, tinted at run time), flags and the computer opponent's face.
#include <cmath>
#include <string>
#include <string_view>

#include "art/Drawing.h"
#include "art/Palette.h"
#include "art/PictureParts.h"
#include "art/PictureSets.h"

namespace art {

// The result must match a name that IconPictures registers for -2 to 2, since pictures are found
// by name: -2 gives icon_lead_left_2 and 1 gives icon_lead_right_1. A value outside that range
// still gives a name, but no picture is registered under it.
std::string LeadIconName(int value) {
    if (value == 0) return "icon_lead_none";
    return std::string(value < 0 ? "icon_lead_left_" : "icon_lead_right_") +
           std::to_string(value < 0 ? -value : value);
}

namespace {

using namespace art::drawing;
using namespace art::parts;

// ---------------------------------------------------------------------------------------------
// Icons (128 x 128, white)

constexpr float kIconStroke = 16;

void DrawSpeaker(const Pen& pen, const Paint& paint) {
    Path body = Path().Polygon({{20, 50}, {42, 50}, {68, 26}, {68, 102}, {42, 78}, {20, 78}});
    pen.Fill(body, paint);
    pen.Stroke(body, 8, paint);
}

void DrawGear(const Pen& pen, const Paint& paint) {
    const Point c{64, 64};
    Path teeth;
    // Each pass adds a tooth at the top and then turns the whole path, so the earlier teeth move
    // on: the first ends up turned by 8 x 45 = 360 degrees, the last by 45. The teeth reach down
    // to y 38 and the disc up to y 24, so they overlap.
    for (int i = 0; i < 8; ++i) {
        teeth.RoundRect(54, 8, 20, 30, 5);
        teeth.Transform(Affine::Rotate(45, c));
    }
    pen.Fill(teeth, paint);
    pen.Disc(c, 40, paint);
    // The hole is cut last, as the disc would fill it again.
    pen.Erase(Path().Circle(c, 16));
}

// A gamepad: its body and grips, the cross on the left, four face buttons on the right.
void DrawPad(Canvas& canvas, const Rgba& paint) {
    Path pad = Path().RoundRect(22, 44, 84, 44, 20);
    pad.RoundRect(22, 60, 26, 46, 13);
    pad.RoundRect(80, 60, 26, 46, 13);
    canvas.Fill(pad, paint);
    // One outline makes the whole cross, centred on (45, 63) with arms 6 thick. It is erased, not
    // painted, so it stays a hole whatever the tint.
    canvas.Erase(Path().Polygon({{34, 60},
                                 {42, 60},
                                 {42, 52},
                                 {48, 52},
                                 {48, 60},
                                 {56, 60},
                                 {56, 66},
                                 {48, 66},
                                 {48, 74},
                                 {42, 74},
                                 {42, 66},
                                 {34, 66}}));
    // The buttons sit 8 from (84, 65), so neighbours are about 11.3 apart and circles of radius 5
    // do not touch.
    for (const Point at : {Point{84, 57}, Point{84, 73}, Point{76, 65}, Point{92, 65}})
        canvas.Erase(Path().Circle(at, 5));
}

// An unknown name gives an empty bitmap, so a name added to the list in IconPictures needs a
// branch here too.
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
        // Each head turns about its own centre, which tilts it without moving it. The stems stand
        // 14 to the right of those centres, within the half width of 18, so they meet the heads.
        heads.Ellipse({42, 96}, 18, 13).Transform(Affine::Rotate(-22, {42, 96}));
        Path head2 = Path().Ellipse({94, 86}, 18, 13).Transform(Affine::Rotate(-22, {94, 86}));
        canvas.Fill(heads, w);
        canvas.Fill(head2, w);
        canvas.Line({56, 92}, {56, 32}, 9, w);
        canvas.Line({108, 82}, {108, 22}, 9, w);
        canvas.Fill(Path().Polygon({{52, 26}, {112, 14}, {112, 34}, {52, 46}}), w);
    } else if (which == "replay") {
        const Point c{64, 66};
        // From -50 to 230 is a sweep of 280 degrees. As y grows downwards, the 80 degrees left
        // open are centred on the top.
        canvas.Stroke(Path().ArcTo(c, 38, 38, -50, 230), kIconStroke, w);
        // The arrow head sits at the arc's open end, pointing along the turn.
        const float a = -50 * 3.14159265f / 180;
        // The second vector is the first turned a quarter towards smaller angles, which leads away
        // from the arc and into the gap. At -50 degrees they are about (0.64, -0.77) and (-0.77,
        // -0.64).
        const Point radial{std::cos(a), std::sin(a)}, along{std::sin(a), -std::cos(a)};
        const Point tip = c + radial * 38;
        // The point lies 20 past the arc's end and the base 8 behind it, so the head overlaps the
        // stroke and leaves no gap.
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
        // This cut reaches y 114, below the house's base at 108, so its lower rounded corners fall
        // outside the house and the doorway ends square.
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
        // 400 degrees is 40 past a full turn, so the arc ends at the lower right, near (82, 61),
        // and the curve leads from there back to the middle above the dot.
        canvas.Stroke(Path().ArcTo({64, 46}, 24, 24, 190, 400).QuadTo({64, 66}, {64, 80}), 17, w);
        canvas.Disc({64, 106}, 11, w);
    } else if (which == "shake") {
        Path phone = Rounded(40, 24, 48, 80, 12).Transform(Affine::Rotate(12, {64, 64}));
        canvas.Stroke(phone, 10, w);
        canvas.Fill(Path().Circle({64, 64}, 2).Transform(Affine::Rotate(12, {64, 64})), w);
        // Angles around 180 lie on the left and angles around 0 on the right, so each pair of arcs
        // is a mirror image.
        canvas.Stroke(Path().ArcTo({64, 64}, 52, 52, 150, 210), 8, w);
        canvas.Stroke(Path().ArcTo({64, 64}, 52, 52, -30, 30), 8, w);
        canvas.Stroke(Path().ArcTo({64, 64}, 62, 62, 160, 200), 6, w);
        canvas.Stroke(Path().ArcTo({64, 64}, 62, 62, -20, 20), 6, w);
    } else if (which == "pad") {
        DrawPad(canvas, w);
    } else if (which == "vibration") {
        DrawPad(canvas, w);
        // Buzz marks on both sides.
        for (const float x : {8.0f, 120.0f}) {
            // The inner mark lies 8 nearer the middle on either side: 8 gives 16 and 120 gives
            // 112. Both stay clear of the pad, which spans x 22 to 106.
            const float inner = x < 64 ? x + 8 : x - 8;
            canvas.Line({x, 34}, {x, 50}, 7, w);
            canvas.Line({inner, 22}, {inner, 34}, 6, w);
        }
    } else if (which == "hand") {
        // With gaps asked for, DrawHand does not use the outline colour. The ripples below go
        // through the full pen, not the placed one, so their point has to follow by hand if the
        // hand's place or scale changes.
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
    // The stripes are plain rectangles; this clip alone gives the flag its rounded corners.
    canvas.ClipTo(Rounded(0, 0, 192, 128, 12));
    canvas.Fill(Path().Polygon({{0, 0}, {64, 0}, {64, 128}, {0, 128}}), Rgb(0, 85, 164));
    canvas.Fill(Path().Polygon({{64, 0}, {128, 0}, {128, 128}, {64, 128}}), White());
    canvas.Fill(Path().Polygon({{128, 0}, {192, 0}, {192, 128}, {128, 128}}), Rgb(239, 65, 53));
    return img;
}

// A band along the line through a and b, from `near` to `far` pixels along its left normal.
Path Band(Point a, Point b, float near, float far) {
    // The two points must differ, since the length is a divisor below.
    const float dx = b.x - a.x, dy = b.y - a.y, len = std::hypot(dx, dy);
    // From the top left to the bottom right corner of the 192 x 128 flag this is about (-0.55,
    // 0.83), so positive offsets lie below that diagonal. From top right to bottom left it is
    // about (-0.55, -0.83), and they lie above it.
    const Point n{-dy / len, dx / len};
    // The band runs 40 pixels past both points, so its square ends fall outside the card and the
    // clip shapes them.
    const Point ext{dx / len * 40, dy / len * 40};
    const Point a2 = a - ext, b2 = b + ext;
    return Path().Polygon({a2 + n * near, b2 + n * near, b2 + n * far, a2 + n * far});
}

Bitmap FlagUnion() {
    // Widths are counted in thirtieths of the height, about 4.27 pixels each: the white diagonals
    // are 6 of them wide, or 25.6 pixels.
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
    // Each red band covers 2 units on one side of its diagonal, inside the white band's 3, so 1
    // unit of white is left on that side and 3 on the other. Red lies below the diagonal in the
    // top left quarter and above it in the bottom right one.
    const Quarter quarters[] = {
        {0, 0, tl, br, 0, 2 * u},
        {W / 2, H / 2, tl, br, -2 * u, 0},
        {W / 2, 0, tr, bl, 0, 2 * u},
        {0, H / 2, tr, bl, -2 * u, 0},
    };
    for (const Quarter& q : quarters) {
        // Clips add up, so the last quarter's must go before the next is set. The reset drops the
        // card's clip as well, which is why that is set again each time.
        canvas.ResetClip();
        canvas.ClipTo(card);
        canvas.ClipTo(Path().Polygon(
            {{q.x, q.y}, {q.x + W / 2, q.y}, {q.x + W / 2, q.y + H / 2}, {q.x, q.y + H / 2}}));
        canvas.Fill(Band(q.a, q.b, q.near, q.far), red);
    }
    // The last quarter's clip is still in force here and would cut the cross down to the bottom
    // left of the flag.
    canvas.ResetClip();
    canvas.ClipTo(card);
    // The upright cross covers the diagonals, so it comes after them, and both white bars come
    // before the red ones. Red is 6 units wide on white of 10, which leaves 2 units, about 8.5
    // pixels, on each side.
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
// A screen on a stand with a smiling face: the computer as an opponent.

Bitmap ComputerIcon() {
    Bitmap img = MakeBitmap(128, 128);
    Canvas canvas(img);
    const Rgba w = White();
    canvas.Stroke(Rounded(14, 18, 100, 72, 12), 12, w);
    canvas.Disc({46, 48}, 8, w);
    canvas.Disc({82, 48}, 8, w);
    // Angles from 30 to 150 are the lower part of the circle, so the mouth curves up at its ends.
    canvas.Stroke(Path().ArcTo({64, 56}, 18, 18, 30, 150), 8, w);
    canvas.Fill(Path().Polygon({{54, 92}, {74, 92}, {80, 108}, {48, 108}}), w);
    canvas.Fill(Rounded(34, 104, 60, 12, 6), w);
    return img;
}

// ---------------------------------------------------------------------------------------------
// A head start: one chevron a step, pointing at the side that gets it; two level bars for none.

Bitmap LeadIcon(int value) {
    Bitmap img = MakeBitmap(128, 128);
    Canvas canvas(img);
    const Rgba w = White();
    if (value == 0) {
        canvas.Fill(Rounded(24, 40, 80, 16, 8), w);
        canvas.Fill(Rounded(24, 72, 80, 16, 8), w);
        return img;
    }
    // Up to two steps fit: for 2 the tips are at x 100 and 60, for -2 at 28 and 68. A third tip
    // would be at 20 with its back at -12, off the picture.
    const int steps = value < 0 ? -value : value;
    const float pointing = value < 0 ? -1.0f : 1.0f;
    for (int i = 0; i < steps; ++i) {
        // The chevrons sit side by side around the middle, their tips towards the side.
        const float tip = 64 + pointing * (steps == 1 ? 20.0f : 36.0f - 40.0f * i);
        const float back = tip - pointing * 32;
        canvas.Stroke(Polyline({{back, 28}, {tip, 64}, {back, 100}}), kIconStroke, w);
    }
    return img;
}

}  // namespace

std::vector<PictureEntry> IconPictures() {
    std::vector<PictureEntry> e;
    // The views point at string literals, which last as long as the program, so the functions
    // below can keep them and run much later.
    for (std::string_view icon :
         {"pause", "play", "sound_on", "sound_off", "music", "replay", "home", "close", "settings",
          "credits", "help", "shake", "vibration", "pad", "hand", "check"}) {
        e.push_back({"icon_" + std::string(icon), [icon] { return Icon(icon); }});
    }
    e.push_back({"icon_computer", ComputerIcon});
    // The value is captured by copy, so each function keeps its own after the loop has moved on.
    for (int value = -2; value <= 2; ++value)
        e.push_back({LeadIconName(value), [value] { return LeadIcon(value); }});
    e.push_back({"flag_fr", FlagFrance});
    e.push_back({"flag_uk", FlagUnion});
    return e;
}

}  // namespace art
