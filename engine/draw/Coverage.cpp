/*
 * Turns vector paths into per-pixel coverage for fills and strokes, and blurs such coverage with a
 * box filter. Both builders first clip the shape's reach to the image and hand that box back, so
 * the output holds only the box's pixels, row by row. Filling moves the points into box
 * coordinates, lets an accumulator collect signed changes along each row, and resolves them once
 * all edges are in. Stroking uses the output itself to hold the nearest squared distance and turns
 * it into coverage last. Work buffers are thread-local, so threads do not share them and repeated
 * calls reuse their memory.
 */
#include "engine/draw/Coverage.h"

#include <algorithm>
#include <cmath>

#include "engine/draw/Lanes.h"

namespace engine::raster {
namespace {

// Pixel bounds, with x1 and y1 one past the last column and row.
struct Box {
    int x0, y0, x1, y1;
};

Box BoundsOf(const Path& shape, float margin, int width, int height) {
    // A path without points keeps these start values, which still fit in an int. The box then
    // comes out inverted, and both callers turn its negative size into 0.
    float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
    for (const Path::Contour& c : shape.Contours()) {
        for (Point p : c.points) {
            minX = std::min(minX, p.x);
            minY = std::min(minY, p.y);
            maxX = std::max(maxX, p.x);
            maxY = std::max(maxY, p.y);
        }
    }
    // Rounded outwards before clipping, so a partly touched pixel stays in the box.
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
        // Two spare cells end each row: an edge clamped to x = w writes to cells w and w + 1.
        // Resolve does not read them. The assign also wipes what the last shape left in the
        // buffer.
        acc_.assign(static_cast<std::size_t>(w + 2) * h, 0.0f);
    }

    // Takes box coordinates. With w = 10, an edge from (-5, 0) to (5, 10) is split at (0, 5) and
    // becomes (0, 0)-(0, 5) and (0, 5)-(5, 10). Clamping only its ends would give (0, 0)-(5, 10),
    // which has the wrong slope inside the box.
    void Edge(Point p, Point q) {
        // Split where the edge leaves the box sideways, so clamping x keeps coverage exact.
        const float bounds[2] = {0.0f, static_cast<float>(w_)};
        Point pieces[4] = {p};
        int count = 1;
        float ts[2];
        int nt = 0;
        for (float bx : bounds) {
            // The product is negative only if the ends lie strictly on opposite sides, so q.x -
            // p.x cannot be 0 in the division.
            if ((p.x - bx) * (q.x - bx) < 0) ts[nt++] = (bx - p.x) / (q.x - p.x);
        }
        // An edge running right to left meets the right bound first, so the cuts are put in order
        // along the edge.
        if (nt == 2 && ts[0] > ts[1]) std::swap(ts[0], ts[1]);
        for (int i = 0; i < nt; ++i)
            pieces[count++] = p + (q - p) * ts[i];
        pieces[count++] = q;
        for (int i = 0; i + 1 < count; ++i)
            Line(Clamped(pieces[i]), Clamped(pieces[i + 1]));
    }

    // Call this after the last Edge. The sum's sign depends on the contour's direction, so Abs
    // makes both directions fill. Contours running the same way add up and are capped at 1, while
    // opposite ones cancel and leave a hole.
    void Resolve(std::vector<float>& out) const {
        out.resize(static_cast<std::size_t>(w_) * h_);
        // Each row's running sum is one long chain of additions: four rows side by side, each
        // summed in its own order.
        using namespace lanes;
        const std::size_t stride = static_cast<std::size_t>(w_) + 2;
        int y = 0;
        for (; y + 4 <= h_; y += 4) {
            const float* r0 = &acc_[y * stride];
            const float* r1 = r0 + stride;
            const float* r2 = r1 + stride;
            const float* r3 = r2 + stride;
            float* d0 = &out[static_cast<std::size_t>(y) * w_];
            float* d1 = d0 + w_;
            float* d2 = d1 + w_;
            float* d3 = d2 + w_;
            Floats sum = Splat(0);
            for (int x = 0; x < w_; ++x) {
                sum += Floats{r0[x], r1[x], r2[x], r3[x]};
                const Floats v = Min(Splat(1), Abs(sum));
                d0[x] = v[0];
                d1[x] = v[1];
                d2[x] = v[2];
                d3[x] = v[3];
            }
        }
        // The one to three rows left over from the groups of four.
        for (; y < h_; ++y) {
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
        // A level edge covers no height, so it changes nothing, and the slope below would divide
        // by zero.
        if (p0.y == p1.y) return;
        float dir = 1;
        if (p0.y > p1.y) {
            std::swap(p0, p1);
            // The edge is walked towards larger y, and dir remembers its original direction as the
            // sign of what it adds.
            dir = -1;
        }
        const float dxdy = (p1.x - p0.x) / (p1.y - p0.y);
        // Rows outside the box are simply skipped, since no row's sum depends on another row.
        const int rowStart = std::max(0, static_cast<int>(std::floor(p0.y)));
        const int rowEnd = std::min(h_, static_cast<int>(std::ceil(p1.y)));
        for (int y = rowStart; y < rowEnd; ++y) {
            const float ya = std::max(static_cast<float>(y), p0.y);
            const float yb = std::min(static_cast<float>(y + 1), p1.y);
            // The signed height of the edge within this row, at most 1 in size.
            const float d = (yb - ya) * dir;
            const float xa = p0.x + (ya - p0.y) * dxdy;
            const float xb = p0.x + (yb - p0.y) * dxdy;
            Cells(&acc_[static_cast<std::size_t>(y) * (w_ + 2)], xa, xb, d);
        }
    }

    // Spreads d over the cells the edge crosses in one row. Whatever the slope, the additions
    // total d, so the running sum carries the whole d to the cells right of the edge.
    static void Cells(float* row, float xa, float xb, float d) {
        const float x0 = std::min(xa, xb), x1 = std::max(xa, xb);
        const float x0Floor = std::floor(x0);
        const int x0i = static_cast<int>(x0Floor);
        const float x1Ceil = std::ceil(x1);
        const int x1i = static_cast<int>(x1Ceil);
        if (x1i <= x0i + 1) {
            // The edge stays in one column, so its mean x splits d. From x = 2.25 to 2.75 with d =
            // 1, cells 2 and 3 get 0.5 each, and the running sum reads 0.5, then 1.
            const float xmf = 0.5f * (xa + xb) - x0Floor;
            row[x0i] += d - d * xmf;
            row[x0i + 1] += d * xmf;
            return;
        }
        // The edge crosses several columns. From x = 0.5 to 2.5 with d = 1, s is 0.5, a0 and am
        // are 0.0625, and cells 0 to 3 get 0.0625, 0.4375, 0.4375 and 0.0625. The running sum is
        // then 0.0625, 0.5, 0.9375 and 1.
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
            // Between the end columns the covered area grows by the same amount per column.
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

// Squared distance from p to the nearest point of the segment. Clamping t keeps that point between
// the ends, which is what rounds a stroke's caps and joins. A zero-length segment uses t = 0 and
// measures to a.
float SegmentDistance2(Point p, Point a, Point b) {
    const Point ab = b - a, ap = p - a;
    const float len2 = ab.x * ab.x + ab.y * ab.y;
    float t = len2 > 0 ? (ap.x * ab.x + ap.y * ab.y) / len2 : 0;
    t = Clamp01(t);
    const float dx = ap.x - ab.x * t, dy = ap.y - ab.y * t;
    return dx * dx + dy * dy;
}

}  // namespace

void BoxBlur(std::vector<float>& a, int w, int h, int radius, bool horizontal) {
    if (radius <= 0) return;
    // Every line is summed in the same order as it would be alone, so several lines are worked
    // on side by side: down the columns a row at a time, and across four rows at once.
    thread_local std::vector<float> before;
    // The window still needs old values after their places in `a` have been overwritten, so it
    // reads from this copy.
    before.assign(a.begin(), a.end());
    // The divisor stays the full window size at the borders, so what lies outside counts as 0 and
    // coverage fades there.
    const float scale = 1.0f / static_cast<float>(2 * radius + 1);
    const std::size_t stride = static_cast<std::size_t>(w);
    if (!horizontal) {
        thread_local std::vector<float> sums;
        sums.assign(stride, 0.0f);
        float* const sum = sums.data();
        const float* const from = before.data();
        // Loads the window of row 0, which reaches rows 0 to radius.
        for (int i = 0; i <= std::min(radius, h - 1); ++i) {
            const float* row = from + i * stride;
            for (int x = 0; x < w; ++x)
                sum[x] += row[x];
        }
        for (int i = 0; i < h; ++i) {
            float* out = a.data() + i * stride;
            for (int x = 0; x < w; ++x)
                out[x] = sum[x] * scale;
            const int add = i + radius + 1, drop = i - radius;
            if (add < h) {
                const float* row = from + add * stride;
                for (int x = 0; x < w; ++x)
                    sum[x] += row[x];
            }
            if (drop >= 0) {
                const float* row = from + drop * stride;
                for (int x = 0; x < w; ++x)
                    sum[x] -= row[x];
            }
        }
        return;
    }
    using namespace lanes;
    int l = 0;
    for (; l + 4 <= h; l += 4) {
        const float* r0 = before.data() + l * stride;
        const float* r1 = r0 + stride;
        const float* r2 = r1 + stride;
        const float* r3 = r2 + stride;
        float* o0 = a.data() + l * stride;
        float* o1 = o0 + stride;
        float* o2 = o1 + stride;
        float* o3 = o2 + stride;
        Floats sum = Splat(0);
        for (int i = 0; i <= std::min(radius, w - 1); ++i)
            sum += Floats{r0[i], r1[i], r2[i], r3[i]};
        for (int i = 0; i < w; ++i) {
            const Floats v = sum * Splat(scale);
            o0[i] = v[0];
            o1[i] = v[1];
            o2[i] = v[2];
            o3[i] = v[3];
            const int add = i + radius + 1, drop = i - radius;
            if (add < w) sum += Floats{r0[add], r1[add], r2[add], r3[add]};
            if (drop >= 0) sum -= Floats{r0[drop], r1[drop], r2[drop], r3[drop]};
        }
    }
    for (; l < h; ++l) {
        const float* line = before.data() + l * stride;
        float* out = a.data() + l * stride;
        float sum = 0;
        for (int i = 0; i <= std::min(radius, w - 1); ++i)
            sum += line[i];
        for (int i = 0; i < w; ++i) {
            out[i] = sum * scale;
            const int add = i + radius + 1, drop = i - radius;
            if (add < w) sum += line[add];
            if (drop >= 0) sum -= line[drop];
        }
    }
}

// Builds the coverage of a filled shape inside the image.
void FillCoverage(const Path& shape, int width, int height, int margin, int& x0, int& y0, int& w,
                  int& h, std::vector<float>& out) {
    const Box b = BoundsOf(shape, 1.0f + static_cast<float>(margin), width, height);
    x0 = b.x0;
    y0 = b.y0;
    w = std::max(0, b.x1 - b.x0);
    h = std::max(0, b.y1 - b.y0);
    if (w == 0 || h == 0) return out.clear();
    thread_local std::vector<float> scratch;
    Accumulator acc(w, h, scratch);
    // The accumulator's cells start at 0, so the points are moved by the box's corner.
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

void StrokeCoverage(const Path& shape, float width, int imageW, int imageH, int& x0, int& y0,
                    int& w, int& h, std::vector<float>& out) {
    const float half = width / 2;
    const Box b = BoundsOf(shape, half + 1.5f, imageW, imageH);
    x0 = b.x0;
    y0 = b.y0;
    w = std::max(0, b.x1 - b.x0);
    h = std::max(0, b.y1 - b.y0);
    // For now `out` holds squared distances, starting far enough away that an untouched pixel ends
    // up with coverage 0.
    out.assign(static_cast<std::size_t>(w) * h, 1e12f);
    if (w == 0 || h == 0) return;
    // Coverage reaches 0 at half + 0.5 from the line, so pixels farther than this from a segment
    // need no visit.
    const float reach = half + 1.0f;
    auto segment = [&](Point a, Point c) {
        const int sx0 = std::max(x0, static_cast<int>(std::floor(std::min(a.x, c.x) - reach)));
        const int sx1 = std::min(x0 + w, static_cast<int>(std::ceil(std::max(a.x, c.x) + reach)));
        const int sy0 = std::max(y0, static_cast<int>(std::floor(std::min(a.y, c.y) - reach)));
        const int sy1 = std::min(y0 + h, static_cast<int>(std::ceil(std::max(a.y, c.y) + reach)));
        const Point ab = c - a;
        const float len2 = ab.x * ab.x + ab.y * ab.y;
        for (int y = sy0; y < sy1; ++y) {
            float* row = &out[static_cast<std::size_t>(y - y0) * w];
            int x = sx0;
            // Four pixels at a time, each worked out as SegmentDistance2 does.
            using namespace lanes;
            const float apY = y + 0.5f - a.y;
            for (; x + 4 <= sx1; x += 4) {
                const Floats apX = Consecutive(static_cast<float>(x)) + Splat(0.5f) - Splat(a.x);
                const Floats t =
                    len2 > 0 ? lanes::Clamp01((apX * Splat(ab.x) + Splat(apY * ab.y)) / Splat(len2))
                             : Splat(0);
                const Floats dx = apX - Splat(ab.x) * t, dy = Splat(apY) - Splat(ab.y) * t;
                float* at = row + (x - x0);
                // Keeping the nearest distance rather than adding coverage stops overlapping
                // segments from darkening their joins.
                Store(at, Min(Load(at), dx * dx + dy * dy));
            }
            for (; x < sx1; ++x) {
                const float d2 = SegmentDistance2({x + 0.5f, y + 0.5f}, a, c);
                row[x - x0] = std::min(row[x - x0], d2);
            }
        }
    };
    for (const Path::Contour& c : shape.Contours()) {
        const std::size_t n = c.points.size();
        if (n == 0) continue;
        // A lone point becomes a zero-length segment and so draws a round dot.
        if (n == 1) segment(c.points[0], c.points[0]);
        for (std::size_t i = 0; i + 1 < n; ++i)
            segment(c.points[i], c.points[i + 1]);
        // With two points the closing segment would only retrace the first one.
        if (c.closed && n > 2) segment(c.points[n - 1], c.points[0]);
    }
    // Distances become coverage with a ramp one pixel wide. For width 2, a pixel centre up to 0.5
    // from the line gets 1, one at 1 gets 0.5, and one at 1.5 or more gets 0.
    const std::size_t count = out.size();
    std::size_t i = 0;
    for (; i + 4 <= count; i += 4)
        lanes::Store(&out[i],
                     lanes::Clamp01(lanes::Splat(half + 0.5f) - lanes::Sqrt(lanes::Load(&out[i]))));
    for (; i < count; ++i)
        out[i] = Clamp01(half + 0.5f - std::sqrt(out[i]));
}

}  // namespace engine::raster
