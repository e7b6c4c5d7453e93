#pragma once
// Drawing helpers shared by every file of pictures.
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "art/Palette.h"
#include "engine/core/Math.h"
#include "engine/draw/Raster.h"

namespace art::drawing {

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

inline Rgba C(Rgb8 c, float alpha = 1) {
    return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, alpha};
}
inline Rgba Rgb(int r, int g, int b, float alpha = 1) {
    return {r / 255.0f, g / 255.0f, b / 255.0f, alpha};
}
inline Rgba Darker(Rgba c, float k) {
    return {c.r * (1 - k), c.g * (1 - k), c.b * (1 - k), c.a};
}
inline Rgba Lighter(Rgba c, float k) {
    return Mix(c, Rgba{1, 1, 1, c.a}, k);
}
inline Rgba White(float alpha = 1) {
    return {1, 1, 1, alpha};
}

// Draws in a design space (e.g. a 256-pixel fruit) mapped onto any place and size of the canvas.
struct Pen {
    Canvas& canvas;
    Affine map;
    float scale = 1;

    Paint Mapped(Paint p) const {
        p.from = map.Apply(p.from);
        p.to = map.Apply(p.to);
        p.radius *= scale;
        p.radiusY *= scale;
        return p;
    }
    void Fill(Path p, const Paint& paint) const { canvas.Fill(p.Transform(map), Mapped(paint)); }
    void Stroke(Path p, float width, const Paint& paint) const {
        canvas.Stroke(p.Transform(map), width * scale, Mapped(paint));
    }
    void Erase(Path p) const { canvas.Erase(p.Transform(map)); }
    void EraseStroke(Path p, float width) const {
        canvas.EraseStroke(p.Transform(map), width * scale);
    }
    void Shadow(Path p, Point offset, float blur, Rgba color) const {
        canvas.Shadow(p.Transform(map), offset * scale, blur * scale, color);
    }
    void ClipTo(Path p) const { canvas.ClipTo(p.Transform(map)); }
    void Line(Point a, Point b, float width, const Paint& paint) const {
        Stroke(Path().MoveTo(a).LineTo(b), width, paint);
    }
    void Disc(Point c, float r, const Paint& paint) const { Fill(Path().Circle(c, r), paint); }
};

inline Pen FullPen(Canvas& canvas) {
    return Pen{canvas, Affine{}, 1};
}

/// Maps a design square of `size` pixels so that its centre lands on `centre`, `scale` times as
/// large, turned by `degrees`.
inline Pen PlacedPen(Canvas& canvas, float size, Point centre, float scale, float degrees = 0) {
    const float cs = std::cos(degrees * engine::kDegToRad) * scale;
    const float sn = std::sin(degrees * engine::kDegToRad) * scale;
    const float h = size / 2;
    Affine m{cs, sn, -sn, cs, 0, 0};
    m.e = centre.x - (cs * h - sn * h);
    m.f = centre.y - (sn * h + cs * h);
    return Pen{canvas, m, scale};
}

// A fixed-seed generator so every picture comes out the same each time.
struct Lcg {
    std::uint32_t state;
    float Next() {
        state = state * 1664525u + 1013904223u;
        return static_cast<float>(state >> 8) / 16777216.0f;
    }
    float Range(float lo, float hi) { return lo + (hi - lo) * Next(); }
};

inline Path Rounded(float x, float y, float w, float h, float r) {
    return Path().RoundRect(x, y, w, h, r);
}

inline Path Star(Point c, float outer, float inner, int points, float rotationDegrees = -90) {
    std::vector<Point> pts;
    for (int i = 0; i < points * 2; ++i) {
        const float a = (rotationDegrees + 180.0f * i / points) * engine::kDegToRad;
        const float r = (i % 2 == 0) ? outer : inner;
        pts.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
    }
    return Path().Polygon(pts);
}

/// An open path through `points`.
inline Path Polyline(std::initializer_list<Point> points) {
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

/// A clear picture that the engine draws at `pixelsPerUnit` pixels a world unit.
inline Bitmap Sized(int width, int height, float pixelsPerUnit = 100) {
    Bitmap image = MakeBitmap(width, height);
    image.pixelsPerUnit = pixelsPerUnit;
    return image;
}

}  // namespace art::drawing
