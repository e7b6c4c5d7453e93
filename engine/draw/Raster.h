#pragma once
// A small anti-aliased rasteriser that draws pictures as pure data; the engine turns them into
// textures. Fills use exact area coverage (non-zero winding); strokes use distance coverage with
// round joins and caps.
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <vector>

namespace engine {

/// An RGBA picture, 8 bits a channel, straight (not premultiplied) alpha, rows top to bottom, bytes
/// in the order R, G, B, A.
struct Bitmap {
    int width = 0, height = 0;
    std::vector<std::uint8_t> pixels;  // width * height * 4
    float pixelsPerUnit = 100;         // world size of a sprite = pixels / pixelsPerUnit
    int sliceBorder = 0;  // >0: drawn as a nine-slice with this many pixels of fixed border
    /// Pixels made per pixel asked for, across and down: below 1 for a picture made smaller
    /// under a DrawScale, and canvases on it shrink what they draw to match.
    float scaleX = 1, scaleY = 1;
};

/// A fully transparent picture of the given size (times the thread's DrawScale, rounded).
Bitmap MakeBitmap(int width, int height);

/// While one lives, pictures made on its thread come out `scale` times as many pixels across
/// and down (clamped to (0, 1]); scopes nest, the innermost counts.
class DrawScale {
  public:
    explicit DrawScale(float scale);
    ~DrawScale();
    DrawScale(const DrawScale&) = delete;
    DrawScale& operator=(const DrawScale&) = delete;
    static float current();

  private:
    float outer_;
};

/// The picture `make` draws, made at `scale`: its pixels per unit and slice border are those
/// of the pixels made, so that its size in the world stays what it is at scale 1.
Bitmap MakeScaled(float scale, const std::function<Bitmap()>& make);

namespace raster {

/// A position in pixels: x to the right, y down; pixel (i, j) covers [i, i+1) x [j, j+1).
struct Point {
    float x = 0, y = 0;
};
inline Point operator+(Point a, Point b) {
    return {a.x + b.x, a.y + b.y};
}
inline Point operator-(Point a, Point b) {
    return {a.x - b.x, a.y - b.y};
}
inline Point operator*(Point a, float s) {
    return {a.x * s, a.y * s};
}

/// A colour with float components from 0 to 1 and straight alpha.
struct Rgba {
    float r = 0, g = 0, b = 0, a = 1;
};
/// A colour from 8-bit components.
Rgba Bytes(int r, int g, int b, int a = 255);
/// The same colour with its alpha multiplied by `alpha`.
Rgba Faded(Rgba c, float alpha);
/// Mixes two colours: t = 0 gives `a`, t = 1 gives `b`.
Rgba Mix(Rgba a, Rgba b, float t);
/// An opaque grey.
inline Rgba Grey(int level) {
    return Bytes(level, level, level);
}

/// A 2D affine map: x' = a x + c y + e, y' = b x + d y + f.
struct Affine {
    float a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;
    Point Apply(Point p) const { return {a * p.x + c * p.y + e, b * p.x + d * p.y + f}; }
    /// Rotation by `degrees` (clockwise on screen) about `centre`.
    static Affine Rotate(float degrees, Point centre);
    /// Scaling about `centre`.
    static Affine Scale(float sx, float sy, Point centre);
    static Affine Translate(float dx, float dy) { return {1, 0, 0, 1, dx, dy}; }
};

/// A shape as one or more contours of straight segments; curves are flattened when added, finely
/// enough for pixel coordinates.
class Path {
  public:
    Path& MoveTo(Point p);
    Path& LineTo(Point p);
    Path& QuadTo(Point control, Point end);
    Path& CubicTo(Point control1, Point control2, Point end);
    /// An arc about `centre` from angle `fromDegrees` to `toDegrees` (0 = +x, 90 = down); starts
    /// a contour unless one is open.
    Path& ArcTo(Point centre, float radiusX, float radiusY, float fromDegrees, float toDegrees);
    /// Marks the current contour as closed (strokes join its ends).
    Path& Close();

    // Closed shapes, each its own contour. Filling is non-zero, so a contour added in the
    // opposite direction (`reversed`) cuts a hole.
    Path& Circle(Point centre, float radius, bool reversed = false);
    Path& Ellipse(Point centre, float radiusX, float radiusY, bool reversed = false);
    /// A rectangle with corners rounded by `radius` (clamped to half the shorter side).
    Path& RoundRect(float x, float y, float w, float h, float radius, bool reversed = false);
    Path& Polygon(std::initializer_list<Point> points);
    Path& Polygon(const std::vector<Point>& points);

    /// Maps every point; the flattening stays fine enough for scales up to about 2.
    Path& Transform(const Affine& map);
    Path Transformed(const Affine& map) const;

    struct Contour {
        std::vector<Point> points;
        bool closed = false;
    };
    const std::vector<Contour>& Contours() const { return contours_; }

  private:
    Contour& Current();
    std::vector<Contour> contours_;
    bool open_ = false;
};

/// A fill: a solid colour, or a linear or radial gradient through colour stops.
struct Paint {
    enum class Kind { Solid, Linear, Radial };
    struct Stop {
        float at;
        Rgba color;
    };
    Kind kind = Kind::Solid;
    Rgba color;
    /// Linear: from `from` (offset 0) to `to` (offset 1). Radial: centre `from`, offset 1 at
    /// `radius`; `radiusY` > 0 makes it elliptical.
    Point from, to;
    float radius = 1, radiusY = 0;
    std::vector<Stop> stops;

    Paint() = default;
    /// Implicit, so a colour can be passed wherever a paint is expected.
    Paint(Rgba solid) : color(solid) {}  // NOLINT(google-explicit-constructor)
    static Paint Linear(Point from, Point to, std::initializer_list<Stop> stops);
    static Paint Radial(Point centre, float radius, std::initializer_list<Stop> stops);
    static Paint Radial(Point centre, float radiusX, float radiusY,
                        std::initializer_list<Stop> stops);
    /// The colour at a pixel centre.
    Rgba At(float x, float y) const;
};

/// While one lives, canvases on its thread draw nothing: a picture made meanwhile comes out
/// blank but with its true size, pixels per unit and slices, for a fraction of the cost.
/// (Art code that sizes a picture by what it has drawn must not be measured this way.)
class MeasureOnly {
  public:
    MeasureOnly();
    ~MeasureOnly();
    MeasureOnly(const MeasureOnly&) = delete;
    MeasureOnly& operator=(const MeasureOnly&) = delete;
    static bool active();
};

/// Draws onto an Bitmap with "over" compositing, optionally through a clip. Coordinates and
/// sizes are in the pixels the picture was asked for; on a bitmap made smaller (scaleX, scaleY
/// below 1) they are scaled to its own.
class Canvas {
  public:
    explicit Canvas(Bitmap& target);

    void Fill(const Path& shape, const Paint& paint);
    /// Strokes every contour with round joins and caps; the pen is `width` pixels across.
    void Stroke(const Path& shape, float width, const Paint& paint);
    /// Removes what lies under the shape (destination-out), e.g. to cut gaps.
    void Erase(const Path& shape);
    /// Removes what lies under a stroke.
    void EraseStroke(const Path& shape, float width);
    /// A soft shadow of the shape, moved by `offset` and blurred by about `blur` pixels.
    void Shadow(const Path& shape, Point offset, float blur, Rgba color);

    // Convenience shapes.
    void Line(Point a, Point b, float width, const Paint& paint);
    void Polyline(std::initializer_list<Point> points, float width, const Paint& paint);
    void Disc(Point centre, float radius, const Paint& paint);
    void Ring(Point centre, float radius, float width, const Paint& paint);

    /// Later drawing only shows inside the shape (intersected with any earlier clip).
    void ClipTo(const Path& shape);
    void ResetClip() { clip_.clear(); }

  private:
    struct Coverage;
    static Coverage& ScratchCoverage();
    void Composite(const Coverage& coverage, const Paint& paint, bool erase);
    // Fill and stroke in the bitmap's own pixels.
    void CoverFill(const Path& shape, const Paint& paint, bool erase);
    void CoverStroke(const Path& shape, float width, const Paint& paint, bool erase);
    // What is drawn on a smaller bitmap, in its own pixels.
    Path Scaled(const Path& shape) const;
    Paint Scaled(Paint paint) const;
    float Scaled(float length) const { return length * scale_; }
    Bitmap& image_;
    bool scaled_ = false;
    float scale_ = 1;          // for lengths: the mean of the two axes' factors
    std::vector<float> clip_;  // empty: no clip; otherwise width * height factors
};

}  // namespace raster
}  // namespace engine
