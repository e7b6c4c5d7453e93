// Plain shapes, panels and buttons, frames and the menu's backgrounds.

#include "art/Drawing.h"
#include "art/Palette.h"
#include "art/PictureParts.h"
#include "art/PictureSets.h"

namespace art {

namespace {

using namespace art::drawing;
using namespace art::parts;

// ---------------------------------------------------------------------------------------------
// Basic shapes

Bitmap WhitePicture() {
    Bitmap img = MakeBitmap(8, 8);
    FillWhite(img, 255);
    return img;
}

Bitmap CirclePicture() {
    Bitmap img = MakeBitmap(128, 128);
    // Radius 63 about (64, 64) stops one pixel short of the sides, which leaves room for a smooth
    // edge.
    Canvas(img).Disc({64, 64}, 63, White());
    return img;
}

// A thin bright ring, soft at both edges: a shockwave as it grows.
Bitmap Ring() {
    Bitmap img = MakeBitmap(128, 128);
    // With radius 62 the stops give full white from about 52 to 56 pixels out, fading to nothing
    // at 43 on the inside and at 62 on the outside.
    Canvas(img).Fill(
        Path().Circle({64, 64}, 62),
        Paint::Radial(
            {64, 64}, 62,
            {{0, White(0)}, {0.7f, White(0)}, {0.84f, White(1)}, {0.9f, White(1)}, {1, White(0)}}));
    return img;
}

Bitmap Glow() {
    Bitmap img = MakeBitmap(64, 64);
    // The light drops fast and then trails off: 0.7 at 8 pixels from the centre, 0.25 at about 18.
    // It reaches zero at 32, half the width, so the square bitmap shows no border.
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
    // Each curve has the centre as its control point, which pulls the sides inwards and leaves
    // four thin tips. The side from the top tip to the right one passes through (19.75, 12.25).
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
    // The corner radius of 48 fits inside this border, so the 64 pixels left in the middle of each
    // side are straight and can be stretched. A larger radius than the border would bend when the
    // panel is resized.
    img.sliceBorder = 64;
    Canvas canvas(img);
    canvas.Fill(Rounded(0, 0, 192, 192, 48), Grey(225));
    // Inset by 6 on every side, with the radius also 6 smaller, so the grey rim keeps one width
    // round the corners.
    canvas.Fill(Rounded(6, 6, 180, 180, 42), White());
    return img;
}

Bitmap Button() {
    Bitmap img = MakeBitmap(192, 192);
    img.sliceBorder = 64;
    Canvas canvas(img);
    // The darker body goes first and reaches y = 192, while the face drawn over it ends at 180.
    // The 12 pixels left showing are the button's lower lip.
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
    // Half the height: the round ends lie wholly in the borders, and 160 of the 256 pixels across
    // remain to stretch.
    img.sliceBorder = 48;
    Canvas(img).Fill(Rounded(0, 0, 256, 96, 48), White());
    return img;
}

// ---------------------------------------------------------------------------------------------
// Frames and backgrounds

Bitmap Holder() {
    Bitmap img = MakeBitmap(320, 320);
    img.sliceBorder = 80;
    Canvas canvas(img);
    // The stroke is centred on its path, so an inset of 7 puts the outer edge of the 14-pixel line
    // exactly on the picture's side. Its outer radius of 67 still fits the border of 80.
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
    // A fixed seed gives the same shapes each time. The numbers are drawn in sequence, and the
    // rounded squares take one more for their angle, so adding or removing a draw changes all the
    // shapes after it.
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
    // Drawn before the clip is set, because the shadow has to spread outside the banner.
    canvas.Shadow(banner, {0, 10}, 18, Rgb(0, 0, 0, 0.35f));
    canvas.ClipTo(banner);
    const Rgba blue = C(kLeftBlue), red = C(kRightRed);
    canvas.Fill(
        Path().Polygon({{0, 0}, {540, 0}, {484, 256}, {0, 256}}),
        Paint::Linear({0, 28}, {0, 224}, {{0, Lighter(blue, 0.15f)}, {1, C(kLeftBlueDark)}}));
    canvas.Fill(
        Path().Polygon({{540, 0}, {1024, 0}, {1024, 256}, {484, 256}}),
        Paint::Linear({0, 28}, {0, 224}, {{0, Lighter(red, 0.15f)}, {1, C(kRightRedDark)}}));
    // Covers the slanted seam where the two halves meet. The line is 4 pixels off the seam at top
    // and bottom, within its half-width of 5.
    canvas.Line({544, 0}, {480, 256}, 10, C(kPanel));
    canvas.Fill(Rounded(60, 46, 904, 60, 30), White(0.14f));
    // The outline straddles the banner's edge, so the clip must be gone or its outer half would be
    // cut away.
    canvas.ResetClip();
    canvas.Stroke(banner, 10, C(kPanel));
    canvas.Stroke(Rounded(44, 48, 936, 156, 78), 3, White(0.35f));
    canvas.Fill(Star({88, 126}, 22, 9, 5), C(kAccent));
    canvas.Fill(Star({936, 126}, 22, 9, 5), C(kAccent));
    return img;
}

// One half of a card's header band: white, its outer top corner rounded to follow the card.
Bitmap BandHalf(bool left) {
    // For the right half the shape runs from x = -160 to 192, which brings its top right corner
    // into the picture; the left half starts at 0 and shows the top left one.
    Bitmap img = MakeBitmap(192, 192);
    img.sliceBorder = 64;
    // Larger than the picture, so that only the one corner inside it is round.
    Canvas(img).Fill(Rounded(left ? 0 : -160, 0, 352, 352, 26), White());
    return img;
}

}  // namespace

std::vector<PictureEntry> ShapePictures() {
    // Entries hold the function and not a finished bitmap, so building the list draws nothing. The
    // optional third value is design pixels per picture pixel: the logo's 900 over 1024 is 0.88,
    // given as 0.9.
    std::vector<PictureEntry> e = {
        {"white", WhitePicture},
        {"circle", CirclePicture},
        {"glow", Glow},
        {"ring", Ring},
        {"spark", Spark},
        {"pill", Pill},
        {"holder", Holder},
        {"background", Background},
        // A panel's border is drawn at its own size in the menus, a little larger in a game.
        {"panel", Panel, 1.1f},
        {"button", Button, 1},
        // 900 x 225 design pixels at the top of the main menu.
        {"logo", Logo, 0.9f},
    };
    // The lambdas fix the side, since an entry's function is called without arguments.
    e.push_back({"band_left", [] { return BandHalf(true); }});
    e.push_back({"band_right", [] { return BandHalf(false); }});
    return e;
}

}  // namespace art
