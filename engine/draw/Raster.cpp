#include "engine/draw/Raster.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

Bitmap MakeBitmap(int width, int height) {
    Bitmap image;
    image.width = std::max(0, width);
    image.height = std::max(0, height);
    image.pixels.assign(static_cast<std::size_t>(image.width) * image.height * 4, 0);
    return image;
}

namespace raster {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Chord length that keeps a flattened curve of this radius within a twentieth of a pixel.
int SegmentsFor(float radius, float sweepRadians) {
    const float chord = std::sqrt(8.0f * std::max(radius, 0.5f) * 0.05f);
    const int n = static_cast<int>(std::ceil(std::abs(sweepRadians) * radius / chord));
    return std::clamp(n, 4, 1024);
}

float Clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

// For values already known to lie in [0, 1]; truncation keeps a rounding overshoot below 256.
std::uint8_t Byte(float v) {
    return static_cast<std::uint8_t>(v * 255.0f + 0.5f);
}

}  // namespace

Rgba Bytes(int r, int g, int b, int a) {
    return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f,
            static_cast<float>(b) / 255.0f, static_cast<float>(a) / 255.0f};
}

Rgba Faded(Rgba c, float alpha) {
    c.a *= alpha;
    return c;
}

Rgba Mix(Rgba a, Rgba b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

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
    if (!open_) {
        contours_.emplace_back();
        open_ = true;
    }
    return contours_.back();
}

Path& Path::MoveTo(Point p) {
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
    const float length = std::hypot(control.x - start.x, control.y - start.y) +
                         std::hypot(end.x - control.x, end.y - control.y);
    const int n = std::clamp(static_cast<int>(length / 2.0f), 4, 256);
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
    open_ = false;
    return ArcTo(centre, radiusX, radiusY, 0, reversed ? -360.0f : 360.0f).Close();
}

Path& Path::RoundRect(float x, float y, float w, float h, float radius, bool reversed) {
    const float r = std::clamp(radius, 0.0f, std::min(w, h) / 2);
    open_ = false;
    if (r <= 0) {
        if (reversed) return Polygon({{x, y}, {x, y + h}, {x + w, y + h}, {x + w, y}});
        return Polygon({{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}});
    }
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
    if (kind == Kind::Solid || stops.empty()) return stops.empty() ? color : stops.front().color;
    float t = 0;
    if (kind == Kind::Linear) {
        const float dx = to.x - from.x, dy = to.y - from.y;
        const float len2 = dx * dx + dy * dy;
        t = len2 > 0 ? ((x - from.x) * dx + (y - from.y) * dy) / len2 : 0;
    } else {
        const float ry = radiusY > 0 ? radiusY : radius;
        const float u = (x - from.x) / radius, v = (y - from.y) / ry;
        t = std::sqrt(u * u + v * v);
    }
    if (t <= stops.front().at) return stops.front().color;
    for (std::size_t i = 1; i < stops.size(); ++i) {
        if (t <= stops[i].at) {
            const Stop& a = stops[i - 1];
            const Stop& b = stops[i];
            const float span = b.at - a.at;
            const float k = span > 0 ? (t - a.at) / span : 1;
            // Mixed premultiplied so a fade to transparent keeps its colour.
            const float alpha = a.color.a + (b.color.a - a.color.a) * k;
            if (alpha <= 0) return {a.color.r, a.color.g, a.color.b, 0};
            auto channel = [&](float ca, float cb) {
                return (ca * a.color.a + (cb * b.color.a - ca * a.color.a) * k) / alpha;
            };
            return {channel(a.color.r, b.color.r), channel(a.color.g, b.color.g),
                    channel(a.color.b, b.color.b), alpha};
        }
    }
    return stops.back().color;
}

// ---------------------------------------------------------------------------------------------
// Coverage

struct Canvas::Coverage {
    int x0 = 0, y0 = 0, w = 0, h = 0;
    std::vector<float> a;  // w * h, 0..1
};

namespace {

struct Box {
    int x0, y0, x1, y1;
};

Box BoundsOf(const Path& shape, float margin, int width, int height) {
    float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
    for (const Path::Contour& c : shape.Contours()) {
        for (Point p : c.points) {
            minX = std::min(minX, p.x);
            minY = std::min(minY, p.y);
            maxX = std::max(maxX, p.x);
            maxY = std::max(maxY, p.y);
        }
    }
    Box b{static_cast<int>(std::floor(minX - margin)), static_cast<int>(std::floor(minY - margin)),
          static_cast<int>(std::ceil(maxX + margin)), static_cast<int>(std::ceil(maxY + margin))};
    b.x0 = std::max(b.x0, 0);
    b.y0 = std::max(b.y0, 0);
    b.x1 = std::min(b.x1, width);
    b.y1 = std::min(b.y1, height);
    return b;
}

// Signed-area accumulation: each edge adds the area it covers to the cells it crosses, and a
// running sum along each row turns that into exact coverage.
class Accumulator {
  public:
    /// `scratch` is reused between shapes so large pictures do not fault in fresh pages.
    Accumulator(int w, int h, std::vector<float>& scratch) : w_(w), h_(h), acc_(scratch) {
        acc_.assign(static_cast<std::size_t>(w + 2) * h, 0.0f);
    }

    void Edge(Point p, Point q) {
        // Split where the edge leaves the box sideways, so clamping x keeps coverage exact.
        const float bounds[2] = {0.0f, static_cast<float>(w_)};
        Point pieces[4] = {p};
        int count = 1;
        float ts[2];
        int nt = 0;
        for (float bx : bounds) {
            if ((p.x - bx) * (q.x - bx) < 0) ts[nt++] = (bx - p.x) / (q.x - p.x);
        }
        if (nt == 2 && ts[0] > ts[1]) std::swap(ts[0], ts[1]);
        for (int i = 0; i < nt; ++i)
            pieces[count++] = p + (q - p) * ts[i];
        pieces[count++] = q;
        for (int i = 0; i + 1 < count; ++i)
            Line(Clamped(pieces[i]), Clamped(pieces[i + 1]));
    }

    void Resolve(std::vector<float>& out) const {
        out.assign(static_cast<std::size_t>(w_) * h_, 0.0f);
        for (int y = 0; y < h_; ++y) {
            float sum = 0;
            const float* row = &acc_[static_cast<std::size_t>(y) * (w_ + 2)];
            float* dst = &out[static_cast<std::size_t>(y) * w_];
            for (int x = 0; x < w_; ++x) {
                sum += row[x];
                dst[x] = std::min(1.0f, std::abs(sum));
            }
        }
    }

  private:
    Point Clamped(Point p) const { return {std::clamp(p.x, 0.0f, static_cast<float>(w_)), p.y}; }

    void Line(Point p0, Point p1) {
        if (p0.y == p1.y) return;
        float dir = 1;
        if (p0.y > p1.y) {
            std::swap(p0, p1);
            dir = -1;
        }
        const float dxdy = (p1.x - p0.x) / (p1.y - p0.y);
        const int rowStart = std::max(0, static_cast<int>(std::floor(p0.y)));
        const int rowEnd = std::min(h_, static_cast<int>(std::ceil(p1.y)));
        for (int y = rowStart; y < rowEnd; ++y) {
            const float ya = std::max(static_cast<float>(y), p0.y);
            const float yb = std::min(static_cast<float>(y + 1), p1.y);
            const float d = (yb - ya) * dir;
            const float xa = p0.x + (ya - p0.y) * dxdy;
            const float xb = p0.x + (yb - p0.y) * dxdy;
            Cells(&acc_[static_cast<std::size_t>(y) * (w_ + 2)], xa, xb, d);
        }
    }

    static void Cells(float* row, float xa, float xb, float d) {
        const float x0 = std::min(xa, xb), x1 = std::max(xa, xb);
        const float x0Floor = std::floor(x0);
        const int x0i = static_cast<int>(x0Floor);
        const float x1Ceil = std::ceil(x1);
        const int x1i = static_cast<int>(x1Ceil);
        if (x1i <= x0i + 1) {
            const float xmf = 0.5f * (xa + xb) - x0Floor;
            row[x0i] += d - d * xmf;
            row[x0i + 1] += d * xmf;
            return;
        }
        const float s = 1.0f / (x1 - x0);
        const float x0f = x0 - x0Floor;
        const float a0 = 0.5f * s * (1 - x0f) * (1 - x0f);
        const float x1f = x1 - x1Ceil + 1;
        const float am = 0.5f * s * x1f * x1f;
        row[x0i] += d * a0;
        if (x1i == x0i + 2) {
            row[x0i + 1] += d * (1 - a0 - am);
        } else {
            const float a1 = s * (1.5f - x0f);
            row[x0i + 1] += d * (a1 - a0);
            for (int xi = x0i + 2; xi < x1i - 1; ++xi)
                row[xi] += d * s;
            const float a2 = a1 + static_cast<float>(x1i - x0i - 3) * s;
            row[x1i - 1] += d * (1 - a2 - am);
        }
        row[x1i] += d * am;
    }

    int w_, h_;
    std::vector<float>& acc_;
};

float SegmentDistance2(Point p, Point a, Point b) {
    const Point ab = b - a, ap = p - a;
    const float len2 = ab.x * ab.x + ab.y * ab.y;
    float t = len2 > 0 ? (ap.x * ab.x + ap.y * ab.y) / len2 : 0;
    t = Clamp01(t);
    const float dx = ap.x - ab.x * t, dy = ap.y - ab.y * t;
    return dx * dx + dy * dy;
}

void BoxBlur(std::vector<float>& a, int w, int h, int radius, bool horizontal) {
    if (radius <= 0) return;
    const int n = horizontal ? w : h, lines = horizontal ? h : w;
    const std::size_t step = horizontal ? 1 : static_cast<std::size_t>(w);
    std::vector<float> line(n);
    const float scale = 1.0f / static_cast<float>(2 * radius + 1);
    for (int l = 0; l < lines; ++l) {
        float* base = horizontal ? &a[static_cast<std::size_t>(l) * w] : &a[l];
        for (int i = 0; i < n; ++i)
            line[i] = base[i * step];
        float sum = 0;
        for (int i = -radius; i <= radius; ++i)
            sum += (i >= 0 && i < n) ? line[i] : 0;
        for (int i = 0; i < n; ++i) {
            base[i * step] = sum * scale;
            const int add = i + radius + 1, drop = i - radius;
            if (add < n) sum += line[add];
            if (drop >= 0) sum -= line[drop];
        }
    }
}

}  // namespace

// Builds the coverage of a filled shape inside the image.
static void FillCoverage(const Path& shape, int width, int height, int margin, int& x0, int& y0,
                         int& w, int& h, std::vector<float>& out) {
    const Box b = BoundsOf(shape, 1.0f + static_cast<float>(margin), width, height);
    x0 = b.x0;
    y0 = b.y0;
    w = std::max(0, b.x1 - b.x0);
    h = std::max(0, b.y1 - b.y0);
    out.assign(static_cast<std::size_t>(w) * h, 0.0f);
    if (w == 0 || h == 0) return;
    thread_local std::vector<float> scratch;
    Accumulator acc(w, h, scratch);
    const Point origin{static_cast<float>(x0), static_cast<float>(y0)};
    for (const Path::Contour& c : shape.Contours()) {
        const std::size_t n = c.points.size();
        if (n < 2) continue;
        // Filling treats every contour as closed.
        for (std::size_t i = 0; i < n; ++i) {
            acc.Edge(c.points[i] - origin, c.points[(i + 1) % n] - origin);
        }
    }
    acc.Resolve(out);
}

static void StrokeCoverage(const Path& shape, float width, int imageW, int imageH, int& x0, int& y0,
                           int& w, int& h, std::vector<float>& out) {
    const float half = width / 2;
    const Box b = BoundsOf(shape, half + 1.5f, imageW, imageH);
    x0 = b.x0;
    y0 = b.y0;
    w = std::max(0, b.x1 - b.x0);
    h = std::max(0, b.y1 - b.y0);
    out.assign(static_cast<std::size_t>(w) * h, 1e12f);
    if (w == 0 || h == 0) return;
    const float reach = half + 1.0f;
    auto segment = [&](Point a, Point c) {
        const int sx0 = std::max(x0, static_cast<int>(std::floor(std::min(a.x, c.x) - reach)));
        const int sx1 = std::min(x0 + w, static_cast<int>(std::ceil(std::max(a.x, c.x) + reach)));
        const int sy0 = std::max(y0, static_cast<int>(std::floor(std::min(a.y, c.y) - reach)));
        const int sy1 = std::min(y0 + h, static_cast<int>(std::ceil(std::max(a.y, c.y) + reach)));
        for (int y = sy0; y < sy1; ++y) {
            float* row = &out[static_cast<std::size_t>(y - y0) * w];
            for (int x = sx0; x < sx1; ++x) {
                const float d2 = SegmentDistance2({x + 0.5f, y + 0.5f}, a, c);
                row[x - x0] = std::min(row[x - x0], d2);
            }
        }
    };
    for (const Path::Contour& c : shape.Contours()) {
        const std::size_t n = c.points.size();
        if (n == 0) continue;
        if (n == 1) segment(c.points[0], c.points[0]);
        for (std::size_t i = 0; i + 1 < n; ++i)
            segment(c.points[i], c.points[i + 1]);
        if (c.closed && n > 2) segment(c.points[n - 1], c.points[0]);
    }
    for (float& v : out)
        v = Clamp01(half + 0.5f - std::sqrt(v));
}

namespace {

// A gradient sampled into a table once per shape, so each pixel only finds its offset.
class Ramp {
  public:
    explicit Ramp(const Paint& paint) : paint_(paint) {
        if (paint.kind == Paint::Kind::Solid) return;
        const float dx = paint.to.x - paint.from.x, dy = paint.to.y - paint.from.y;
        const float len2 = dx * dx + dy * dy;
        ux_ = len2 > 0 ? dx / len2 : 0;
        uy_ = len2 > 0 ? dy / len2 : 0;
        rx_ = 1.0f / paint.radius;
        ry_ = 1.0f / (paint.radiusY > 0 ? paint.radiusY : paint.radius);
        lo_ = paint.stops.front().at;
        hi_ = paint.stops.back().at;
        // Sampled along a unit linear axis, where the offset equals x.
        Paint probe = paint;
        probe.kind = Paint::Kind::Linear;
        probe.from = {0, 0};
        probe.to = {1, 0};
        for (int i = 0; i <= kSteps; ++i) {
            const Rgba c = probe.At(lo_ + (hi_ - lo_) * static_cast<float>(i) / kSteps, 0);
            table_[i] = {Clamp01(c.r), Clamp01(c.g), Clamp01(c.b), Clamp01(c.a)};
        }
    }

    Rgba At(float x, float y) const {
        float t;
        if (paint_.kind == Paint::Kind::Linear) {
            t = (x - paint_.from.x) * ux_ + (y - paint_.from.y) * uy_;
        } else {
            const float u = (x - paint_.from.x) * rx_, v = (y - paint_.from.y) * ry_;
            t = std::sqrt(u * u + v * v);
        }
        const float span = hi_ - lo_;
        const float k = span > 0 ? Clamp01((t - lo_) / span) : 0;
        return table_[static_cast<int>(k * kSteps + 0.5f)];
    }

  private:
    static constexpr int kSteps = 512;

    Paint paint_;
    float ux_ = 0, uy_ = 0, rx_ = 1, ry_ = 1, lo_ = 0, hi_ = 1;
    Rgba table_[kSteps + 1];
};

}  // namespace

void Canvas::Composite(const Coverage& cov, const Paint& paint, bool erase) {
    constexpr float kByte = 1.0f / 255.0f;
    const bool solid = paint.kind == Paint::Kind::Solid || paint.stops.empty();
    Rgba flat = paint.At(0, 0);
    flat = {Clamp01(flat.r), Clamp01(flat.g), Clamp01(flat.b), Clamp01(flat.a)};
    const Ramp ramp(solid ? Paint() : paint);
    // Everything is read through locals: byte stores could alias any member the loop reads.
    const int width = image_.width, height = image_.height;
    std::uint8_t* const pixels = image_.pixels.data();
    const float* const clip = clip_.empty() ? nullptr : clip_.data();
    const float* const coverage = cov.a.data();
    for (int y = 0; y < cov.h; ++y) {
        const int iy = cov.y0 + y;
        if (iy < 0 || iy >= height) continue;
        const float* const covRow = coverage + static_cast<std::size_t>(y) * cov.w;
        const std::size_t rowIndex = static_cast<std::size_t>(iy) * width;
        const int xStart = std::max(0, -cov.x0), xEnd = std::min(cov.w, width - cov.x0);
        for (int x = xStart; x < xEnd; ++x) {
            const int ix = cov.x0 + x;
            const std::size_t index = rowIndex + ix;
            float c = covRow[x];
            if (c <= 0) continue;
            if (clip) c *= clip[index];
            if (c <= 0) continue;
            std::uint8_t* px = pixels + index * 4;
            const float da = px[3] * kByte;
            if (erase) {
                px[3] = Byte(da * (1 - c));
                continue;
            }
            const Rgba s = solid ? flat : ramp.At(ix + 0.5f, iy + 0.5f);
            const float sa = s.a * c;
            if (sa <= 0) continue;
            // Opaque interiors, the bulk of most shapes, are a plain copy.
            if (sa >= 1) {
                px[0] = Byte(s.r);
                px[1] = Byte(s.g);
                px[2] = Byte(s.b);
                px[3] = 255;
                continue;
            }
            // Opaque and empty destinations are by far the most common and need no division.
            if (px[3] == 255) {
                const float keep = (1 - sa) * kByte;
                px[0] = Byte(s.r * sa + px[0] * keep);
                px[1] = Byte(s.g * sa + px[1] * keep);
                px[2] = Byte(s.b * sa + px[2] * keep);
                continue;
            }
            if (px[3] == 0) {
                px[0] = Byte(s.r);
                px[1] = Byte(s.g);
                px[2] = Byte(s.b);
                px[3] = Byte(sa);
                continue;
            }
            const float oa = sa + da * (1 - sa);
            const float keep = da * (1 - sa) * kByte / oa;
            const float take = sa / oa;
            px[0] = Byte(s.r * take + px[0] * keep);
            px[1] = Byte(s.g * take + px[1] * keep);
            px[2] = Byte(s.b * take + px[2] * keep);
            px[3] = Byte(oa);
        }
    }
}

namespace {
thread_local int measuring = 0;
}  // namespace

// One scratch coverage a thread, shared by every operation (none calls another): each one
// apiece would keep several picture-sized buffers alive on every thread that draws.
Canvas::Coverage& Canvas::ScratchCoverage() {
    thread_local Coverage cov;
    return cov;
}

MeasureOnly::MeasureOnly() {
    ++measuring;
}
MeasureOnly::~MeasureOnly() {
    --measuring;
}
bool MeasureOnly::active() {
    return measuring > 0;
}

void Canvas::Fill(const Path& shape, const Paint& paint) {
    if (measuring) return;
    Coverage& cov = ScratchCoverage();
    FillCoverage(shape, image_.width, image_.height, 0, cov.x0, cov.y0, cov.w, cov.h, cov.a);
    Composite(cov, paint, false);
}

void Canvas::Stroke(const Path& shape, float width, const Paint& paint) {
    if (measuring) return;
    Coverage& cov = ScratchCoverage();
    StrokeCoverage(shape, width, image_.width, image_.height, cov.x0, cov.y0, cov.w, cov.h, cov.a);
    Composite(cov, paint, false);
}

void Canvas::Erase(const Path& shape) {
    if (measuring) return;
    Coverage& cov = ScratchCoverage();
    FillCoverage(shape, image_.width, image_.height, 0, cov.x0, cov.y0, cov.w, cov.h, cov.a);
    Composite(cov, Paint{}, true);
}

void Canvas::EraseStroke(const Path& shape, float width) {
    if (measuring) return;
    Coverage& cov = ScratchCoverage();
    StrokeCoverage(shape, width, image_.width, image_.height, cov.x0, cov.y0, cov.w, cov.h, cov.a);
    Composite(cov, Paint{}, true);
}

void Canvas::Shadow(const Path& shape, Point offset, float blur, Rgba color) {
    if (measuring) return;
    const int radius = std::max(0, static_cast<int>(std::lround(blur / 2)));
    // The shape is rasterised where it will land, with room for the blur to spread.
    const Path moved = shape.Transformed(Affine::Translate(offset.x, offset.y));
    Coverage& cov = ScratchCoverage();
    FillCoverage(moved, image_.width, image_.height, 2 * radius, cov.x0, cov.y0, cov.w, cov.h,
                 cov.a);
    for (int pass = 0; pass < 2; ++pass) {
        BoxBlur(cov.a, cov.w, cov.h, radius, true);
        BoxBlur(cov.a, cov.w, cov.h, radius, false);
    }
    Composite(cov, color, false);
}

void Canvas::Line(Point a, Point b, float width, const Paint& paint) {
    Stroke(Path().MoveTo(a).LineTo(b), width, paint);
}

void Canvas::Polyline(std::initializer_list<Point> points, float width, const Paint& paint) {
    Path path;
    bool first = true;
    for (Point p : points) {
        if (first)
            path.MoveTo(p);
        else
            path.LineTo(p);
        first = false;
    }
    Stroke(path, width, paint);
}

void Canvas::Disc(Point centre, float radius, const Paint& paint) {
    Fill(Path().Circle(centre, radius), paint);
}

void Canvas::Ring(Point centre, float radius, float width, const Paint& paint) {
    Stroke(Path().Circle(centre, radius), width, paint);
}

void Canvas::ClipTo(const Path& shape) {
    if (measuring) return;
    Coverage& cov = ScratchCoverage();
    FillCoverage(shape, image_.width, image_.height, 0, cov.x0, cov.y0, cov.w, cov.h, cov.a);
    const std::size_t count = static_cast<std::size_t>(image_.width) * image_.height;
    std::vector<float> next(count, 0.0f);
    for (int y = 0; y < cov.h; ++y) {
        for (int x = 0; x < cov.w; ++x) {
            const std::size_t index =
                static_cast<std::size_t>(cov.y0 + y) * image_.width + cov.x0 + x;
            next[index] = cov.a[static_cast<std::size_t>(y) * cov.w + x];
        }
    }
    if (!clip_.empty()) {
        for (std::size_t i = 0; i < count; ++i)
            next[i] *= clip_[i];
    }
    clip_ = std::move(next);
}

}  // namespace raster
}  // namespace engine
