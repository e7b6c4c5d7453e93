/*
 * Paints parts that several pictures share, in fixed design coordinates through the caller's pen,
 * which decides where they land on the canvas. Each part is built back to front, so the order of
 * calls decides what covers what. Nothing is kept between calls, but the canvas is changed beyond
 * the paint: the hand can erase what lies under it, and the hat resets the clip. FillWhite uses no
 * pen and writes straight to the bitmap's bytes.
 */
#include "art/PictureParts.h"

#include <cstdint>

namespace art::parts {

using engine::Bitmap;

// Overwrites whatever is there, so it has to run before any drawing. The grey is cut to 8 bits and
// must be 0 to 255: 256 would turn black.
void FillWhite(Bitmap& image, int grey) {
    for (std::size_t i = 0; i < image.pixels.size(); i += 4) {
        image.pixels[i] = image.pixels[i + 1] = image.pixels[i + 2] =
            static_cast<std::uint8_t>(grey);
        image.pixels[i + 3] = 255;
    }
}

namespace {

using namespace art::drawing;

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

}  // namespace

/// A hand in 128-space; `outline` transparent draws a white icon where parts are parted by gaps.
void DrawHand(const Pen& pen, Rgba fill, Rgba outline, bool gaps) {
    for (const Path& part : HandParts()) {
        // The erased band reaches 5 to each side of the outline. The fill covers the inner half
        // again, and the outer half stays as the gap to the parts behind. It also cuts into
        // anything else already on the canvas there.
        if (gaps) pen.EraseStroke(part, 10);
        pen.Fill(part, fill);
        if (!gaps) pen.Stroke(part, 5, outline);
    }
}

void DrawRipples(const Pen& pen, Point tip, const Paint& paint, float width) {
    // Straight up is 270 degrees, the middle of both arcs.
    pen.Stroke(Path().ArcTo(tip, 17, 17, 205, 335), width, paint);
    pen.Stroke(Path().ArcTo(tip, 28, 28, 210, 330), width, paint);
}

void DrawCheck(const Pen& pen, const Paint& paint, float width) {
    pen.Stroke(Path().MoveTo({28, 68}).LineTo({54, 94}).LineTo({102, 38}), width, paint);
}

/// A rocket in 128-space pointing up.
void Rocket(const Pen& pen, Rgba body, Rgba dark) {
    // The flame starts at y 94 and the hull ends at 98, so the hull, drawn later, hides the joint.
    Path flame = Path()
                     .MoveTo({48, 94})
                     .CubicTo({48, 114}, {60, 122}, {64, 128})
                     .CubicTo({68, 122}, {80, 114}, {80, 94})
                     .Close();
    pen.Fill(flame,
             Paint::Linear({64, 94}, {64, 128}, {{0, C(kAccent)}, {1, Rgb(255, 120, 40, 0.6f)}}));
    Path finL = Path().Polygon({{44, 60}, {22, 88}, {24, 104}, {46, 92}});
    // The left fin mirrored about x 64: 44 becomes 84 and 22 becomes 106.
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
    // The band is a plain rectangle wider than the crown; the clip trims it to the crown's sides.
    pen.ClipTo(crown);
    pen.Fill(Path().Polygon({{40, 122}, {220, 122}, {220, 146}, {40, 146}}), Darker(col, 0.6f));
    // The brim is wider than the crown, so the clip must go first. This drops every clip on the
    // canvas, so a caller that had set one must set it again.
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
    // The turn is about a point near the grip's top, so the top stays under the frame while the
    // lower end swings out.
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

}  // namespace art::parts
