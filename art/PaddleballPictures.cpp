// The paddle-ball court.

#include "art/Drawing.h"
#include "art/Palette.h"
#include "art/PictureParts.h"
#include "art/PictureSets.h"

namespace art {

namespace {

using namespace art::drawing;
using namespace art::parts;

// ---------------------------------------------------------------------------------------------
// Paddle-ball

Bitmap Ball() {
    Bitmap img = MakeBitmap(128, 128);
    Canvas canvas(img);
    // The gradient starts up and left of the ball's middle, so the light seems to come from there.
    // The farthest point of the rim is about 86 away, within the radius of 92, so the shade there
    // is about 197 and not quite the last stop's 190.
    canvas.Disc({64, 64}, 60,
                Paint::Radial({48, 44}, 92, {{0, White()}, {0.5f, Grey(240)}, {1, Grey(190)}}));
    canvas.Fill(Path().Ellipse({46, 40}, 16, 10).Transform(Affine::Rotate(-35, {46, 40})),
                White(0.9f));
    return img;
}

Bitmap Paddle() {
    Bitmap img = MakeBitmap(64, 256);
    Canvas canvas(img);
    // The corner radius of 28 is half the width of 56, which makes both ends half circles.
    canvas.Fill(
        Rounded(4, 4, 56, 248, 28),
        Paint::Linear({4, 0}, {60, 0}, {{0, Grey(255)}, {0.45f, Grey(245)}, {1, Grey(200)}}));
    canvas.Stroke(Path().MoveTo({18, 36}).LineTo({18, 220}), 7, White(0.9f));
    return img;
}

Bitmap Wall() {
    Bitmap img = MakeBitmap(64, 64);
    // The border must hold the whole corner: the shape starts at 2 and its radius is 20, so the
    // curve ends at 22, inside 24. Only straight edges then lie in the part that stretches.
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
    // Twelve dashes, at y 14 to 498; the next would start at 542, below the field.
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
    // The ends fade so the strip does not stop with a hard edge. Walked in the pixels it was
    // made with, which a picture made smaller has fewer of.
    const int w = img.width, h = img.height;
    for (int y = 0; y < h; ++y) {
        // The distance to the nearer end as a share of 40 design rows. Row 10 at full size and row
        // 5 at half size both give 0.25.
        const float d = std::min(y, h - 1 - y) / (40.0f * img.scaleY);
        const float k = std::min(1.0f, d);
        for (int x = 0; x < w; ++x) {
            std::uint8_t& a = img.pixels[(static_cast<std::size_t>(y) * w + x) * 4 + 3];
            // Only alpha is scaled, along a smooth curve that is flat at both ends: a share of
            // 0.25 keeps about 0.16 of it, and from 1 on it is unchanged.
            a = static_cast<std::uint8_t>(std::lround(a * k * k * (3 - 2 * k)));
        }
    }
    return img;
}

}  // namespace

std::vector<PictureEntry> PaddleballPictures() {
    return {
        {"ball", Ball}, {"paddle", Paddle}, {"wall", Wall}, {"field", Field, 2}, {"goal", Goal},
    };
}

}  // namespace art
