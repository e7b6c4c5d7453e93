// The shoot-out's scenery: the sign, the hearts, the bullet, clouds, wind and the backdrop.
#include <cmath>
#include <string>

#include "art/Drawing.h"
#include "art/PictureSets.h"

namespace art {

namespace {

using engine::raster::Faded;
using namespace art::drawing;

const Rgba kBrass = Rgb(236, 190, 80);

// ---------------------------------------------------------------------------------------------
// The sign (560 x 440): a board on two ropes; the last picture is a burst instead

const Rgba kWood = Rgb(176, 112, 58);
const Rgba kWoodDark = Rgb(96, 56, 26);
const Rgba kCream = Rgb(255, 244, 214);

Path Board() {
    return Rounded(30, 100, 500, 320, 40);
}

void SignBoard(Canvas& c, Rgba wood = kWood) {
    // The ropes end at y = 112, below the board's top edge at 100, so the board has to be painted
    // after them to hide their ends.
    c.Line({110, 0}, {130, 112}, 12, Rgb(120, 90, 50));
    c.Line({450, 0}, {430, 112}, 12, Rgb(120, 90, 50));
    const Path board = Board();
    c.Shadow(board, {0, 10}, 14, Rgb(0, 0, 0, 0.35f));
    c.Fill(board, Paint::Linear({0, 100}, {0, 420}, {{0, Lighter(wood, 0.12f)}, {1, wood}}));
    // Keeps the plank seams, which run the board's full width, inside its rounded outline.
    c.ClipTo(board);
    // Gives seams at y = 176, 254, 332 and 410, each dropping 4 pixels to the right so that the
    // planks look hand-cut.
    for (float y = 176; y < 420; y += 78)
        c.Line({30, y}, {530, y + 4}, 5, Darker(wood, 0.25f));
    // Lifted before the outline, half of whose 12 pixels lie outside the board.
    c.ResetClip();
    c.Stroke(board, 12, kWoodDark);
    for (Point nail : {Point{130, 126}, Point{430, 126}})
        c.Disc(nail, 8, Rgb(90, 90, 100));
}

// A digit drawn with a thick pen inside a 160 x 220 box at (200, 150).
Path Digit(int digit) {
    // The digits are laid out in their own box and moved at the end. The box's middle (80, 110)
    // lands on (280, 260), the middle of the board.
    const Affine at = Affine::Translate(200, 150);
    Path p;
    switch (digit) {
        case 1:
            p = Polyline({{48, 48}, {92, 12}, {92, 208}});
            // A second stroke of the pen: the foot under the stem.
            p.MoveTo({44, 208}).LineTo({140, 208});
            break;
        case 2:
            // Angles grow clockwise with 270 at the top, so 200 to 380 goes from the left over the
            // top to the lower right, before the slanted stroke and the base.
            p.ArcTo({80, 70}, 56, 56, 200, 380).LineTo({22, 208}).LineTo({144, 208});
            break;
        default:
            // The digit 3, the one value left for SignPicture to pass. The upper bowl ends at (78,
            // 112) and the lower one starts at (78, 100); the pen is wide enough to merge them.
            p.ArcTo({78, 62}, 50, 50, 200, 450);
            p.ArcTo({78, 156}, 56, 56, 270, 520);
            break;
    }
    return p.Transform(at);
}

// Picks the picture by number: 1 to 3 are the digits, 4 is the three dots, 5 is the burst, and 0
// or anything else shows the star. The burst returns early, before a board is drawn.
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
        // Twelve points stand 30 degrees apart, so starting at -75 and not -90 turns this inner
        // star by half a step and its tips face the notches of the outer one.
        c.Fill(Star(centre, 120, 70, 12, -75), Rgb(255, 255, 240));
        // An exclamation mark.
        c.Fill(Rounded(258, 150, 44, 120, 20), Rgb(200, 30, 30));
        c.Disc({280, 310}, 25, Rgb(200, 30, 30));
        return image;
    }
    SignBoard(c, which == 4 ? Darker(kWood, 0.25f) : kWood);
    if (which >= 1 && which <= 3) {
        const Path digit = Digit(which);
        // The dark pen goes first and is 22 wider than the cream one, which leaves an 11-pixel rim
        // on both sides of the digit.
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
            // Finds the star's tips to put a ball on each. They start straight up at -90 degrees:
            // i = 0 gives (280, 148) and i = 1 gives about (375, 203). Radius, centre and count
            // must match the star above.
            const float a = (-90 + 60.0f * i) * 3.14159265f / 180;
            c.Disc({280 + 110 * std::cos(a), 258 + 110 * std::sin(a)}, 12, kBrass);
        }
        c.Ring({280, 258}, 40, 8, Rgb(150, 100, 20));
    }
    return image;
}

// ---------------------------------------------------------------------------------------------
// Hit points: five hearts (six or seven with a head start), full ones filled, lost ones hollow
// (tinted by side at run time)

Path Heart(Point c, float r) {
    Path p;
    // Starts at the bottom point, goes up the left lobe to the notch and comes back down the
    // mirrored right lobe. For a heart of radius 40 at (60, 58) the point is at (60, 98) and the
    // notch at (60, 40).
    p.MoveTo({c.x, c.y + r})
        .CubicTo({c.x - r * 1.6f, c.y - r * 0.1f}, {c.x - r * 0.9f, c.y - r * 1.3f},
                 {c.x, c.y - r * 0.45f})
        .CubicTo({c.x + r * 0.9f, c.y - r * 1.3f}, {c.x + r * 1.6f, c.y - r * 0.1f}, {c.x, c.y + r})
        .Close();
    return p;
}

// Draws the first `left` hearts full and the rest hollow, so 0 leaves them all hollow and `left`
// equal to `total` leaves none.
Bitmap HitPoints(int left, int total) {
    // Each heart takes 110 pixels and the extra 10 evens the margins: five hearts make 560, with
    // the first centre at 60 and the last at 500, 60 from either end.
    Bitmap image = Sized(110 * total + 10, 112);
    Canvas c(image);
    for (int i = 0; i < total; ++i) {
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
            // The slash marks a lost heart by shape too, so it can be told from a full one
            // whatever the tint.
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
    // Covers x from 14 to 64 and so hides the blunt start of the streak at 40.
    const Path shell = Rounded(14, 5, 50, 24, 6);
    c.Fill(shell,
           Paint::Linear({0, 5}, {0, 29}, {{0, Rgb(255, 226, 130)}, {1, Rgb(200, 140, 40)}}));
    Path nose;
    nose.MoveTo({30, 5}).CubicTo({8, 5}, {2, 12}, {2, 17}).CubicTo({2, 22}, {8, 29}, {30, 29});
    nose.Close();
    // Painted over the shell's left end, from the tip at x = 2 back to 30. The shell's outline
    // comes after it and so stays whole.
    c.Fill(nose, Rgb(200, 110, 60));
    c.Stroke(shell, 3, Rgb(120, 70, 20));
    return image;
}

Bitmap CloudPicture(int variant) {
    Bitmap image = Sized(360, 180);
    Canvas c(image);
    // Each variant has its own seed (40, 47, 54), so the clouds differ from one another but keep
    // their shapes.
    Lcg rng{static_cast<std::uint32_t>(40 + variant * 7)};
    Path puffs;
    const int count = 5 + variant;
    for (int i = 0; i < count; ++i) {
        // Spreads the puffs evenly from x = 60 to 300. The divisor needs at least two puffs;
        // variant 0 has five.
        const float x = 60 + 240.0f * i / (count - 1);
        // Shrinks the puffs towards the ends: full size at x = 180 but about 0.71 of it at x = 60,
        // which heaps the cloud up in the middle.
        const float r = rng.Range(34, 58) * (1 - std::fabs(x - 180) / 420);
        puffs.Circle({x, 112 - r * 0.6f}, r);
    }
    // The flat base joins the same path, so a single gradient runs through puffs and base
    // together.
    puffs.RoundRect(40, 100, 280, 50, 25);
    c.Fill(puffs, Paint::Linear({0, 40}, {0, 150}, {{0, White()}, {1, Rgb(255, 222, 214)}}));
    return image;
}

Bitmap WindPicture() {
    Bitmap image = Sized(400, 160);
    Canvas c(image);
    // The strongest gust ends in a curl, a half turn from (300, 50) round the right side to (300,
    // 110). The two below are thinner and fainter.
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
    // Painted from back to front: sky, sun, mesas, ground, street, specks and cacti. The sky's
    // last colour is reached at y = 320, just under the horizon.
    c.Fill(Path().Polygon({{0, 0}, {960, 0}, {960, 540}, {0, 540}}),
           Paint::Linear(
               {0, 0}, {0, 320},
               {{0, Rgb(86, 58, 150)}, {0.55f, Rgb(232, 110, 120)}, {1, Rgb(255, 196, 110)}}));
    c.Disc({480, 300}, 120,
           Paint::Radial(
               {480, 300}, 170,
               {{0, Rgb(255, 250, 200)}, {0.6f, Rgb(255, 214, 120)}, {1, Rgb(255, 196, 110, 0)}}));
    // The sun's centre sits on the horizon, in the gap between the mesas, so the land painted next
    // hides its lower part.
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
    // The ground's uneven top stays above y = 330, the mesas' lower edge, and so covers their
    // base.
    c.Fill(
        Polyline({{0, 320}, {260, 296}, {520, 314}, {760, 300}, {960, 318}, {960, 540}, {0, 540}})
            .Close(),
        Paint::Linear({0, 300}, {0, 540}, {{0, Rgb(236, 170, 100)}, {1, Rgb(206, 128, 74)}}));
    // The street, wider towards the viewer.
    c.Fill(Path().Polygon({{430, 312}, {530, 312}, {960, 540}, {0, 540}}),
           Rgb(246, 196, 130, 0.45f));
    Lcg rng{77};
    for (int i = 0; i < 40; ++i) {
        // The specks start at y = 340, clear of the horizon and the cacti's feet at 318.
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
    // The gunslinger's entries come first and the scenery is added to the same list.
    std::vector<PictureEntry> e = GunslingerPictures();
    // The numbers 0 to 5 are the ones SignPicture tells apart. The lambda copies i, because it
    // runs after the loop has ended.
    for (int i = 0; i < 6; ++i)
        e.push_back({"shootout_sign_" + std::to_string(i), [i] { return SignPicture(i); }});
    // Includes both ends: no hearts left is a picture too. The short name stands for a total of
    // five.
    for (int i = 0; i <= 5; ++i)
        e.push_back({"shootout_hp_" + std::to_string(i), [i] { return HitPoints(i, 5); }});
    // Larger totals are part of the name, as in shootout_hp_3_of_6, which keeps them apart from
    // the five-heart set.
    for (int total : {6, 7})
        for (int i = 0; i <= total; ++i)
            e.push_back({"shootout_hp_" + std::to_string(i) + "_of_" + std::to_string(total),
                         [i, total] { return HitPoints(i, total); }});
    for (int i = 0; i < 3; ++i)
        e.push_back({"shootout_cloud_" + std::to_string(i), [i] { return CloudPicture(i); }});
    e.push_back({"shootout_bullet", BulletPicture});
    e.push_back({"shootout_wind", WindPicture});
    e.push_back({"shootout_backdrop", Backdrop, 2.3f});
    return e;
}

}  // namespace art
