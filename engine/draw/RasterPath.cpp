// Paths and paints: the shapes pictures are drawn with and the colours they are filled with.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/draw/Raster.h"

namespace engine::raster {
namespace {

// Used to turn the degrees that callers pass into the radians that std::cos and std::sin take.
constexpr float kPi = std::numbers::pi_v<float>;

// Chord length that keeps a flattened curve of this radius within a twentieth of a pixel.
int SegmentsFor(float radius, float sweepRadians) {
    // A chord c bows c * c / (8 * radius) away from its arc, so a bow of 0.05 gives this length. A
    // full circle of radius 50 has chords of sqrt(20), about 4.47, and 314.16 / 4.47 rounds up to
    // 71 segments. The floor on the radius keeps the chord above zero for the division below.
    const float chord = std::sqrt(8.0f * std::max(radius, 0.5f) * 0.05f);
    const int n = static_cast<int>(std::ceil(std::abs(sweepRadians) * radius / chord));
    return std::clamp(n, 4, 1024);
}

}  // namespace

// The offsets e and f hold the centre in place: 90 degrees about (10, 0) gives e = 10 and f = -10,
// so (20, 0) lands on (10, 10), straight below the centre.
Affine Affine::Rotate(float degrees, Point centre) {
    const float rad = degrees * kPi / 180.0f;
    const float cs = std::cos(rad), sn = std::sin(rad);
    return {cs,
            sn,
            -sn,
            cs,
            centre.x - cs * centre.x + sn * centre.y,
            centre.y - sn * centre.x - cs * centre.y};
}

Affine Affine::Scale(float sx, float sy, Point centre) {
    return {sx, 0, 0, sy, centre.x - sx * centre.x, centre.y - sy * centre.y};
}

// ---------------------------------------------------------------------------------------------
// Path

Path::Contour& Path::Current() {
    // A contour is opened only when a point needs one, so LineTo without MoveTo starts its own.
    // After Close the next point begins a new contour where it lies, not at the start of the
    // closed one.
    if (!open_) {
        contours_.emplace_back();
        open_ = true;
    }
    return contours_.back();
}

Path& Path::MoveTo(Point p) {
    // Clearing the flag makes Current start a new contour even when the last one was left
    // unclosed.
    open_ = false;
    Current().points.push_back(p);
    return *this;
}

Path& Path::LineTo(Point p) {
    Current().points.push_back(p);
    return *this;
}

Path& Path::QuadTo(Point control, Point end) {
    Contour& c = Current();
    const Point start = c.points.empty() ? control : c.points.back();
    // The legs through the control point are never shorter than the curve, so they bound its
    // length: legs adding up to 30 pixels give 15 segments.
    const float length = std::hypot(control.x - start.x, control.y - start.y) +
                         std::hypot(end.x - control.x, end.y - control.y);
    const int n = std::clamp(static_cast<int>(length / 2.0f), 4, 256);
    // The start is already the contour's last point, so sampling begins at 1.
    for (int i = 1; i <= n; ++i) {
        const float t = static_cast<float>(i) / n, u = 1 - t;
        c.points.push_back(start * (u * u) + control * (2 * u * t) + end * (t * t));
    }
    return *this;
}

Path& Path::CubicTo(Point control1, Point control2, Point end) {
    Contour& c = Current();
    const Point start = c.points.empty() ? control1 : c.points.back();
    const float length = std::hypot(control1.x - start.x, control1.y - start.y) +
                         std::hypot(control2.x - control1.x, control2.y - control1.y) +
                         std::hypot(end.x - control2.x, end.y - control2.y);
    const int n = std::clamp(static_cast<int>(length / 2.0f), 6, 256);
    for (int i = 1; i <= n; ++i) {
        const float t = static_cast<float>(i) / n, u = 1 - t;
        c.points.push_back(start * (u * u * u) + control1 * (3 * u * u * t) +
                           control2 * (3 * u * t * t) + end * (t * t * t));
    }
    return *this;
}

Path& Path::ArcTo(Point centre, float radiusX, float radiusY, float fromDegrees, float toDegrees) {
    Contour& c = Current();
    const float a0 = fromDegrees * kPi / 180.0f, a1 = toDegrees * kPi / 180.0f;
    const int n = SegmentsFor(std::max(radiusX, radiusY), a1 - a0);
    // Both ends are included, so on an open contour a straight segment joins the last point to the
    // arc's first; RoundRect gets its sides this way.
    for (int i = 0; i <= n; ++i) {
        const float a = a0 + (a1 - a0) * static_cast<float>(i) / n;
        c.points.push_back({centre.x + radiusX * std::cos(a), centre.y + radiusY * std::sin(a)});
    }
    return *this;
}

Path& Path::Close() {
    if (open_) contours_.back().closed = true;
    open_ = false;
    return *this;
}

Path& Path::Circle(Point centre, float radius, bool reversed) {
    return Ellipse(centre, radius, radius, reversed);
}

Path& Path::Ellipse(Point centre, float radiusX, float radiusY, bool reversed) {
    // Without this an open contour would be led into the ellipse by a stray segment and closed
    // along with it.
    open_ = false;
    return ArcTo(centre, radiusX, radiusY, 0, reversed ? -360.0f : 360.0f).Close();
}

Path& Path::RoundRect(float x, float y, float w, float h, float radius, bool reversed) {
    // A 40 by 10 rectangle with radius 8 gets r = 5, which makes its short ends half circles.
    const float r = std::clamp(radius, 0.0f, std::min(w, h) / 2);
    open_ = false;
    if (r <= 0) {
        if (reversed) return Polygon({{x, y}, {x, y + h}, {x + w, y + h}, {x + w, y}});
        return Polygon({{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}});
    }
    // With y down, growing angles turn clockwise on screen, so the reversed outline runs each arc
    // from the larger angle to the smaller and takes the corners in the opposite order.
    if (reversed) {
        ArcTo({x + r, y + r}, r, r, 270, 180);
        ArcTo({x + r, y + h - r}, r, r, 180, 90);
        ArcTo({x + w - r, y + h - r}, r, r, 90, 0);
        ArcTo({x + w - r, y + r}, r, r, 0, -90);
    } else {
        ArcTo({x + r, y + r}, r, r, 180, 270);
        ArcTo({x + w - r, y + r}, r, r, 270, 360);
        ArcTo({x + w - r, y + h - r}, r, r, 0, 90);
        ArcTo({x + r, y + h - r}, r, r, 90, 180);
    }
    return Close();
}

Path& Path::Polygon(std::initializer_list<Point> points) {
    return Polygon(std::vector<Point>(points));
}

Path& Path::Polygon(const std::vector<Point>& points) {
    open_ = false;
    Contour& c = Current();
    c.points = points;
    return Close();
}

Path& Path::Transform(const Affine& map) {
    // A mirroring map reverses all contours together, so holes still run against their outlines.
    for (Contour& c : contours_) {
        for (Point& p : c.points)
            p = map.Apply(p);
    }
    return *this;
}

Path Path::Transformed(const Affine& map) const {
    Path copy = *this;
    copy.Transform(map);
    return copy;
}

// ---------------------------------------------------------------------------------------------
// Paint

Paint Paint::Linear(Point from, Point to, std::initializer_list<Stop> stops) {
    Paint p;
    p.kind = Kind::Linear;
    p.from = from;
    p.to = to;
    p.stops = stops;
    return p;
}

Paint Paint::Radial(Point centre, float radius, std::initializer_list<Stop> stops) {
    return Radial(centre, radius, 0, stops);
}

Paint Paint::Radial(Point centre, float radiusX, float radiusY, std::initializer_list<Stop> stops) {
    Paint p;
    p.kind = Kind::Radial;
    p.from = centre;
    p.radius = radiusX;
    p.radiusY = radiusY;
    p.stops = stops;
    return p;
}

Rgba Paint::At(float x, float y) const {
    // A gradient without stops falls back to color, so stops.front() below has an element to read.
    if (kind == Kind::Solid || stops.empty()) return stops.empty() ? color : stops.front().color;
    float t = 0;
    if (kind == Kind::Linear) {
        const float dx = to.x - from.x, dy = to.y - from.y;
        const float len2 = dx * dx + dy * dy;
        // The point is projected on the gradient line: from (0, 0) to (10, 0), x = 5 gives 50 /
        // 100 = 0.5. Ends that coincide give 0 instead of a division by zero.
        t = len2 > 0 ? ((x - from.x) * dx + (y - from.y) * dy) / len2 : 0;
    } else {
        const float ry = radiusY > 0 ? radiusY : radius;
        const float u = (x - from.x) / radius, v = (y - from.y) / ry;
        t = std::sqrt(u * u + v * v);
    }
    if (t <= stops.front().at) return stops.front().color;
    for (std::size_t i = 1; i < stops.size(); ++i) {
        // Stops must be in rising order, as the first one at or past t ends the search. Two at the
        // same offset make a hard edge.
        if (t <= stops[i].at) {
            const Stop& a = stops[i - 1];
            const Stop& b = stops[i];
            const float span = b.at - a.at;
            const float k = span > 0 ? (t - a.at) / span : 1;
            // Mixed premultiplied so a fade to transparent keeps its colour.
            const float alpha = a.color.a + (b.color.a - a.color.a) * k;
            // Nothing is left to divide by at zero alpha.
            if (alpha <= 0) return {a.color.r, a.color.g, a.color.b, 0};
            // From opaque red to transparent black at k = 0.5, red is (1 + (0 - 1) * 0.5) / 0.5 =
            // 1, where a plain mix would darken it to 0.5.
            auto channel = [&](float ca, float cb) {
                return (ca * a.color.a + (cb * b.color.a - ca * a.color.a) * k) / alpha;
            };
            return {channel(a.color.r, b.color.r), channel(a.color.g, b.color.g),
                    channel(a.color.b, b.color.b), alpha};
        }
    }
    return stops.back().color;
}

}  // namespace engine::raster
