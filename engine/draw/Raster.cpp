/*
 * Turns vector shapes into RGBA pixels on the CPU, at full size or at a smaller scale set for the
 * current thread. Drawing code works in full-size coordinates throughout: MakeBitmap records how
 * far it shrank each axis, and Canvas applies those factors to paths, paints and widths. Each
 * drawing call then rasterises its shape into one scratch coverage buffer per thread, and
 * Composite blends a colour, a gradient or an erase through that buffer and the clip. Scale and
 * measuring mode are thread-local and scoped by objects, so they must be set before the drawing
 * code runs, on the same thread.
 */
#include "engine/draw/Raster.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <memory>

#include "engine/draw/Coverage.h"
#include "engine/draw/Lanes.h"

namespace engine {

namespace {
// Read by MakeBitmap and changed only by DrawScale, which keeps it above 0 and at most 1. Being
// per thread, it lets one thread make a small picture while another makes a full-size one.
thread_local float drawScale = 1;
}  // namespace

// Negative sizes become 0 and give an empty bitmap. Under a smaller draw scale the bitmap shrinks,
// but no side falls below one pixel: 10 by 3 at 0.25 rounds to 3 by 1, with scaleX 0.3 and scaleY
// about 0.333. Callers must therefore not assume that the result has the size they asked for.
Bitmap MakeBitmap(int width, int height) {
    Bitmap image;
    image.width = std::max(0, width);
    image.height = std::max(0, height);
    if (drawScale < 1 && image.width > 0 && image.height > 0) {
        const int w =
            std::max(1, static_cast<int>(std::lround(static_cast<float>(width) * drawScale)));
        const int h =
            std::max(1, static_cast<int>(std::lround(static_cast<float>(height) * drawScale)));
        // Each axis is scaled to fill whole pixels exactly, so shapes reaching an edge still do.
        image.scaleX = static_cast<float>(w) / static_cast<float>(image.width);
        // Both factors divide by the size asked for, so they have to be taken before width and
        // height are overwritten below.
        image.scaleY = static_cast<float>(h) / static_cast<float>(image.height);
        image.width = w;
        image.height = h;
    }
    // Zero bytes mean fully transparent, which Over treats as an empty destination. The cast comes
    // first so that the product is computed in size_t rather than int.
    image.pixels.assign(static_cast<std::size_t>(image.width) * image.height * 4, 0);
    return image;
}

// Remembers the scale in force so that scopes can nest; they must end in reverse order, on the
// thread that began them. Anything outside 0 to 1, NaN included, fails the test and means full
// size.
DrawScale::DrawScale(float scale) : outer_(drawScale) {
    drawScale = scale > 0 && scale < 1 ? scale : 1;
}

DrawScale::~DrawScale() {
    drawScale = outer_;
}

float DrawScale::current() {
    return drawScale;
}

// Runs `make` under the scale, then corrects what MakeBitmap cannot know. An empty `make` must be
// ruled out by the caller.
Bitmap MakeScaled(float scale, const std::function<Bitmap()>& make) {
    const DrawScale at(scale);
    Bitmap image = make();
    // Reads back the scale actually in force, as DrawScale turns an unusable one into 1; `at` is
    // still alive here.
    const float s = DrawScale::current();
    if (s < 1) {
        // Fewer pixels per unit keep the size in the world: 200 pixels at 100 per unit and 100
        // pixels at 50 per unit are both 2 units wide.
        image.pixelsPerUnit *= s;
        image.sliceBorder =
            static_cast<int>(std::lround(static_cast<float>(image.sliceBorder) * s));
    }
    return image;
}

namespace raster {
namespace {

// For values already known to lie in [0, 1]; truncation keeps a rounding overshoot below 256.
std::uint8_t Byte(float v) {
    // Adding a half rounds to the nearest byte: 0.5 gives 128, and 1 gives 255.5, cut to 255.
    // Values out of range are not caught, so colours are clamped before they get here.
    return static_cast<std::uint8_t>(v * 255.0f + 0.5f);
}

}  // namespace

Rgba Bytes(int r, int g, int b, int a) {
    return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f,
            static_cast<float>(b) / 255.0f, static_cast<float>(a) / 255.0f};
}

// Multiplies the alpha already there rather than replacing it: a colour at 0.5 faded by 0.5 ends
// at 0.25.
Rgba Faded(Rgba c, float alpha) {
    c.a *= alpha;
    return c;
}

// Blends the four channels separately, without weighting colour by alpha. `t` is not clamped, so
// values outside 0 to 1 run past either end.
Rgba Mix(Rgba a, Rgba b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

// ---------------------------------------------------------------------------------------------
// Coverage

struct Canvas::Coverage {
    // The box the values cover, in image pixels. Its corner may lie outside the image, which is
    // why CompositeRows trims it.
    int x0 = 0, y0 = 0, w = 0, h = 0;
    std::vector<float> a;  // w * h, 0..1
};

namespace {

// A colour's bytes as one pixel of four bytes with alpha 0.
std::uint32_t Packed(const std::uint8_t* bytes) {
    // Red sits in the lowest byte. The top byte must stay 0, because OverFour puts the alpha in
    // with a plain OR.
    return bytes[0] | static_cast<std::uint32_t>(bytes[1]) << 8 |
           static_cast<std::uint32_t>(bytes[2]) << 16;
}

// A gradient sampled into a table once per shape, so each pixel only finds its offset.
class Ramp {
  public:
    // Needs at least one stop, which Composite checks, and takes the first and last as the ends of
    // the range.
    explicit Ramp(const Paint& paint) : paint_(paint) {
        const float dx = paint.to.x - paint.from.x, dy = paint.to.y - paint.from.y;
        const float len2 = dx * dx + dy * dy;
        // Dividing by the squared length makes the projection run from 0 at `from` to 1 at `to`:
        // for a 10-pixel horizontal gradient ux_ is 0.1, so 5 pixels along gives 0.5. If both
        // points coincide, every pixel gets offset 0 instead of a division by zero.
        ux_ = len2 > 0 ? dx / len2 : 0;
        uy_ = len2 > 0 ? dy / len2 : 0;
        rx_ = 1.0f / paint.radius;
        // A radiusY of 0 or less means a circle, so the horizontal radius serves both axes.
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
            // Clamped here once, so that Byte and the blending code can rely on components from 0
            // to 1.
            table_[i] = {Clamp01(c.r), Clamp01(c.g), Clamp01(c.b), Clamp01(c.a)};
            bytes_[i] = {Byte(table_[i].r), Byte(table_[i].g), Byte(table_[i].b)};
            packed_[i] = Packed(bytes_[i].data());
            opaque_ = opaque_ && table_[i].a == 1;
        }
    }

    /// How far along the gradient a pixel centre lies, split into what varies across a row
    /// and what stays: a row's part is the same for every pixel of it.
    float RowPart(float y) const {
        // For round gradients this is the squared vertical distance, and Along adds the horizontal
        // part before the root. With radius 10, a point 3 across and 4 down gives 0.16 + 0.09,
        // whose root is 0.5.
        return paint_.kind == Paint::Kind::Linear ? (y - paint_.from.y) * uy_
                                                  : Square((y - paint_.from.y) * ry_);
    }
    float Along(float x, float rowPart) const {
        if (paint_.kind == Paint::Kind::Linear) return (x - paint_.from.x) * ux_ + rowPart;
        return std::sqrt(Square((x - paint_.from.x) * rx_) + rowPart);
    }
    int Index(float t) const {
        const float span = hi_ - lo_;
        // Offsets beyond the first or last stop take that end's colour. When all stops share one
        // position the span is 0 and entry 0 is used.
        const float k = span > 0 ? Clamp01((t - lo_) / span) : 0;
        // Picks the nearest entry; an offset at the far end gives 512, the last valid index.
        return static_cast<int>(k * kSteps + 0.5f);
    }
    /// The entries of a row's pixels from x = `from` to `to` (exclusive), four at a time.
    void Entries(int from, int to, float rowPart, int* out) const {
        using namespace lanes;
        const float span = hi_ - lo_;
        int x = from;
        for (; x + 4 <= to; x += 4) {
            // Sampled at pixel centres, as in the single-pixel loop below. The two must use the
            // same arithmetic, or the last few pixels of a row could take different entries.
            const Floats centre = Consecutive(static_cast<float>(x)) + Splat(0.5f);
            Floats t;
            if (paint_.kind == Paint::Kind::Linear) {
                t = (centre - Splat(paint_.from.x)) * Splat(ux_) + Splat(rowPart);
            } else {
                const Floats u = (centre - Splat(paint_.from.x)) * Splat(rx_);
                t = Sqrt(u * u + Splat(rowPart));
            }
            const Floats k = span > 0 ? lanes::Clamp01((t - Splat(lo_)) / Splat(span)) : Splat(0);
            const Ints entry = Truncated(k * Splat(kSteps) + Splat(0.5f));
            // `out` is indexed from 0 for pixel `from` and needs room for to - from entries.
            // memcpy asks for no particular alignment of it.
            std::memcpy(out + (x - from), &entry, sizeof entry);
        }
        for (; x < to; ++x)
            out[x - from] = Index(Along(x + 0.5f, rowPart));
    }
    const Rgba& Color(int index) const { return table_[index]; }
    const std::uint8_t* Bytes(int index) const { return bytes_[index].data(); }
    std::uint32_t PackedBytes(int index) const { return packed_[index]; }
    /// Every entry's alpha is 1.
    bool opaque() const { return opaque_; }

  private:
    // Counts the intervals, so the tables hold one entry more, for both ends.
    static constexpr int kSteps = 512;
    static float Square(float v) { return v * v; }

    Paint paint_;
    float ux_ = 0, uy_ = 0, rx_ = 1, ry_ = 1, lo_ = 0, hi_ = 1;
    Rgba table_[kSteps + 1];
    std::array<std::uint8_t, 3> bytes_[kSteps + 1];
    std::uint32_t packed_[kSteps + 1];
    bool opaque_ = true;
};

// The first x from `x` on, before `end`, whose coverage is not nothing; four at a time over
// the empty stretches around and inside most shapes.
int NextCovered(const float* row, int x, int end) {
    using namespace lanes;
    // Stops at the first group with any covered pixel, and the loop below finds which one it is.
    // Groups that would pass `end` are left to that loop, so nothing beyond the row is read.
    for (; x + 4 <= end; x += 4) {
        if (Any(~(Load(row + x) <= Splat(0)))) break;
    }
    while (x < end && row[x] <= 0)
        ++x;
    return x;
}

// "Over" one pixel with colour `s` (components clamped to 0..1, `bytes` its colour as bytes)
// at coverage `c`.
inline void Over(std::uint8_t* px, const Rgba& s, const std::uint8_t* bytes, float c) {
    constexpr float kByte = 1.0f / 255.0f;
    // Coverage acts as extra transparency: a colour of alpha 0.8 on a half-covered edge pixel
    // blends at 0.4.
    const float sa = s.a * c;
    if (sa <= 0) return;
    // Opaque interiors, the bulk of most shapes, are a plain copy.
    if (sa >= 1) {
        px[0] = bytes[0];
        px[1] = bytes[1];
        px[2] = bytes[2];
        px[3] = 255;
        return;
    }
    // Opaque and empty destinations are by far the most common and need no division.
    if (px[3] == 255) {
        // Destination bytes run to 255 while the source runs to 1, so `keep` also carries the
        // division by 255. White at 0.5 over opaque black gives 128, and the alpha stays 255.
        const float keep = (1 - sa) * kByte;
        px[0] = Byte(s.r * sa + px[0] * keep);
        px[1] = Byte(s.g * sa + px[1] * keep);
        px[2] = Byte(s.b * sa + px[2] * keep);
        return;
    }
    if (px[3] == 0) {
        // The colour under zero alpha means nothing, so it is replaced whole; mixing it in would
        // darken soft edges.
        px[0] = bytes[0];
        px[1] = bytes[1];
        px[2] = bytes[2];
        px[3] = Byte(sa);
        return;
    }
    const float da = px[3] * kByte;
    // Colours are stored without alpha multiplied in, so both sides are weighted by their share of
    // the resulting alpha. With both alphas at 0.5, `oa` is 0.75 and the source counts for two
    // thirds. `oa` cannot be 0, since `sa` is above 0 by now.
    const float oa = sa + da * (1 - sa);
    const float keep = da * (1 - sa) * kByte / oa;
    const float take = sa / oa;
    px[0] = Byte(s.r * take + px[0] * keep);
    px[1] = Byte(s.g * take + px[1] * keep);
    px[2] = Byte(s.b * take + px[2] * keep);
    px[3] = Byte(oa);
}

// The source colours of four pixels side by side.
struct Sources {
    lanes::Floats r, g, b;
};

// "Over" four pixels at once, each lane exactly as Over: coverage `c` (0 or less: untouched),
// the sources' alphas and their colours as Packed bytes; `colours()` gives their channels,
// asked for only where a pixel is mixed rather than copied.
template <class Colours>
inline lanes::Words OverFour(lanes::Words dst, lanes::Floats alpha, lanes::Words bytes,
                             lanes::Floats c, const Colours& colours) {
    using namespace lanes;
    constexpr float kByte = 1.0f / 255.0f;
    const Floats sa = alpha * c;
    // The masks sort each lane into the same cases as Over. No lane falls into two of them, so the
    // order of the Selects below does not matter, and a lane in none keeps its old pixel.
    const Ints live = ~(c <= Splat(0)) & ~(sa <= Splat(0));
    const Ints copy = live & (sa >= Splat(1));
    if (All(copy)) return bytes | 0xff000000u;
    const Floats dr = Channel(dst, 0), dg = Channel(dst, 1), db = Channel(dst, 2),
                 da8 = Channel(dst, 3);
    const Ints onOpaque = live & ~copy & (da8 == Splat(255));
    const Ints onEmpty = live & ~copy & (da8 == Splat(0));
    const Ints mixed = live & ~copy & ~onOpaque & ~onEmpty;
    Words out = dst;
    if (Any(mixed | onOpaque)) {
        const Sources s = colours();
        if (Any(mixed)) {
            const Floats da = da8 * Splat(kByte);
            // Computed for all four lanes, even those where `oa` is 0; Select drops whatever comes
            // out there.
            const Floats oa = sa + da * (Splat(1) - sa);
            const Floats keep = da * (Splat(1) - sa) * Splat(kByte) / oa;
            const Floats take = sa / oa;
            const Words blended = ToByte(s.r * take + dr * keep) |
                                  ToByte(s.g * take + dg * keep) << 8 |
                                  ToByte(s.b * take + db * keep) << 16 | ToByte(oa) << 24;
            out = Select(mixed, blended, out);
        }
        if (Any(onOpaque)) {
            const Floats keep = (Splat(1) - sa) * Splat(kByte);
            const Words blended = ToByte(s.r * sa + dr * keep) | ToByte(s.g * sa + dg * keep) << 8 |
                                  ToByte(s.b * sa + db * keep) << 16 | 0xff000000u;
            out = Select(onOpaque, blended, out);
        }
    }
    out = Select(onEmpty, bytes | ToByte(sa) << 24, out);
    return Select(copy, bytes | 0xff000000u, out);
}

// What Composite draws with, read through locals: byte stores could alias any member the
// loop reads.
struct Target {
    int width, height;
    std::uint8_t* pixels;
    const float* clip;  // nullptr: none
};

enum class Mode { Erase, Solid, Gradient };

// One loop for each way of drawing, so no pixel asks which way it is drawn.
template <Mode kMode, bool kClipped>
void CompositeRows(const Target& target, int x0, int y0, int w, int h, const float* coverage,
                   const Rgba& flat, const std::uint8_t* flatBytes, const Ramp* ramp) {
    using namespace lanes;
    constexpr float kByte = 1.0f / 255.0f;
    // The part of the box inside the image, counted from the box's left edge. With x0 = -3, w = 10
    // and an image 5 wide it runs from 3 to 8, which are image columns 0 to 4.
    const int xStart = std::max(0, -x0), xEnd = std::min(w, target.width - x0);
    const Sources flatColours{Splat(flat.r), Splat(flat.g), Splat(flat.b)};
    const Floats flatAlpha = Splat(flat.a);
    const Words flatPacked = Words{} + (flatBytes ? Packed(flatBytes) : 0u);
    // Kept between calls so that a gradient does not allocate for each row.
    thread_local std::vector<int> rowEntries;
    for (int y = 0; y < h; ++y) {
        const int iy = y0 + y;
        if (iy < 0 || iy >= target.height) continue;
        const float* const covRow = coverage + static_cast<std::size_t>(y) * w;
        // With a negative x0 on the top row this wraps round as an unsigned value; adding x, which
        // is at least -x0, brings it back into range.
        const std::size_t rowIndex = static_cast<std::size_t>(iy) * target.width + x0;
        // A gradient's colours for the row, found four at a time.
        if constexpr (kMode == Mode::Gradient) {
            rowEntries.resize(static_cast<std::size_t>(std::max(0, xEnd - xStart)));
            ramp->Entries(x0 + xStart, x0 + xEnd, ramp->RowPart(iy + 0.5f), rowEntries.data());
        }
        int x = NextCovered(covRow, xStart, xEnd);
        while (x < xEnd) {
            const std::size_t index = rowIndex + x;
            std::uint8_t* px = target.pixels + index * 4;
            // Needs four pixels left before xEnd, so that loads and stores stay within the row.
            // Erasing, and the last pixels of a row, go one at a time below.
            if (kMode != Mode::Erase && x + 4 <= xEnd) {
                Floats c = Load(covRow + x);
                if constexpr (kClipped) {
                    // Where the coverage was nothing the clip cannot make it something.
                    c = Select(c <= Splat(0), c, c * Load(target.clip + index));
                }
                Words out;
                if constexpr (kMode == Mode::Gradient) {
                    // Entries are stored from xStart, not from the box's left edge.
                    const int* e = rowEntries.data() + (x - xStart);
                    const Rgba& s0 = ramp->Color(e[0]);
                    const Rgba& s1 = ramp->Color(e[1]);
                    const Rgba& s2 = ramp->Color(e[2]);
                    const Rgba& s3 = ramp->Color(e[3]);
                    // An opaque gradient's alphas need not be looked up.
                    const Floats alpha = ramp->opaque() ? Splat(1) : Floats{s0.a, s1.a, s2.a, s3.a};
                    out = OverFour(LoadWords(px), alpha,
                                   Words{ramp->PackedBytes(e[0]), ramp->PackedBytes(e[1]),
                                         ramp->PackedBytes(e[2]), ramp->PackedBytes(e[3])},
                                   c, [&] {
                                       return Sources{Floats{s0.r, s1.r, s2.r, s3.r},
                                                      Floats{s0.g, s1.g, s2.g, s3.g},
                                                      Floats{s0.b, s1.b, s2.b, s3.b}};
                                   });
                } else {
                    out = OverFour(LoadWords(px), flatAlpha, flatPacked, c,
                                   [&] { return flatColours; });
                }
                StoreWords(px, out);
                // Stepping by four is right even if only some were covered, as OverFour leaves the
                // others untouched.
                x = NextCovered(covRow, x + 4, xEnd);
                continue;
            }
            float c = covRow[x];
            // Moves on before the pixel is drawn, so that the `continue` below cannot loop
            // forever. From here on, `index` and `px` stand for the current pixel, and `x` for the
            // next.
            x = NextCovered(covRow, x + 1, xEnd);
            if constexpr (kClipped) {
                c *= target.clip[index];
                if (c <= 0) continue;
            }
            if constexpr (kMode == Mode::Erase) {
                // Only the alpha shrinks and the colour bytes stay: alpha 200 erased at coverage
                // 0.25 becomes 150. Once it reaches 0, later drawing replaces the colour too.
                px[3] = Byte(px[3] * kByte * (1 - c));
            } else if constexpr (kMode == Mode::Solid) {
                Over(px, flat, flatBytes, c);
            } else {
                // Recovers the column from `index`, because `x` has already moved on.
                const int entry = rowEntries[static_cast<std::size_t>(index - rowIndex - xStart)];
                Over(px, ramp->Color(entry), ramp->Bytes(entry), c);
            }
        }
    }
}

// Tests for a clip once per shape, so the pixel loops need not.
template <Mode kMode>
void CompositeMode(const Target& target, int x0, int y0, int w, int h, const float* coverage,
                   const Rgba& flat, const std::uint8_t* flatBytes, const Ramp* ramp) {
    if (target.clip)
        return CompositeRows<kMode, true>(target, x0, y0, w, h, coverage, flat, flatBytes, ramp);
    CompositeRows<kMode, false>(target, x0, y0, w, h, coverage, flat, flatBytes, ramp);
}

}  // namespace

// Erasing ignores the paint but still respects the clip. A gradient without stops is drawn as a
// flat colour, which also keeps Ramp from reading a missing stop.
void Canvas::Composite(const Coverage& cov, const Paint& paint, bool erase) {
    const Target target{image_.width, image_.height, image_.pixels.data(),
                        clip_.empty() ? nullptr : clip_.data()};
    const float* const coverage = cov.a.data();
    if (erase) {
        return CompositeMode<Mode::Erase>(target, cov.x0, cov.y0, cov.w, cov.h, coverage, {},
                                          nullptr, nullptr);
    }
    if (paint.kind != Paint::Kind::Solid && !paint.stops.empty()) {
        const auto ramp = std::make_unique<Ramp>(paint);
        return CompositeMode<Mode::Gradient>(target, cov.x0, cov.y0, cov.w, cov.h, coverage, {},
                                             nullptr, ramp.get());
    }
    Rgba flat = paint.At(0, 0);
    flat = {Clamp01(flat.r), Clamp01(flat.g), Clamp01(flat.b), Clamp01(flat.a)};
    const std::uint8_t flatBytes[3] = {Byte(flat.r), Byte(flat.g), Byte(flat.b)};
    CompositeMode<Mode::Solid>(target, cov.x0, cov.y0, cov.w, cov.h, coverage, flat, flatBytes,
                               nullptr);
}

namespace {
// A count rather than a flag, so that an inner MeasureOnly ending does not turn drawing back on
// inside an outer one.
thread_local int measuring = 0;
}  // namespace

// One scratch coverage a thread, shared by every operation (none calls another): each one
// apiece would keep several picture-sized buffers alive on every thread that draws.
Canvas::Coverage& Canvas::ScratchCoverage() {
    // The contents last only until the next operation on this thread, so no caller may keep the
    // reference. The buffer is handed on with its old contents, to be refilled for each shape.
    thread_local Coverage cov;
    return cov;
}

// While one of these lives, the drawing calls on this thread return at once. MakeBitmap takes no
// notice of it and still returns a blank bitmap of the right size, which is how a picture's shape
// can be learnt without drawing it.
MeasureOnly::MeasureOnly() {
    ++measuring;
}
MeasureOnly::~MeasureOnly() {
    --measuring;
}
bool MeasureOnly::active() {
    return measuring > 0;
}

Canvas::Canvas(Bitmap& target) : image_(target) {
    scaled_ = target.scaleX != 1 || target.scaleY != 1;
    // Rounding to whole pixels can make the axis scales differ, so their mean is kept as well: 0.3
    // and 0.333 give about 0.317.
    scale_ = (target.scaleX + target.scaleY) / 2;
}

Path Canvas::Scaled(const Path& shape) const {
    return shape.Transformed(Affine{image_.scaleX, 0, 0, image_.scaleY, 0, 0});
}

// Works on its own copy, so a paint can be used again for further shapes without being scaled
// twice.
Paint Canvas::Scaled(Paint paint) const {
    paint.from = {paint.from.x * image_.scaleX, paint.from.y * image_.scaleY};
    paint.to = {paint.to.x * image_.scaleX, paint.to.y * image_.scaleY};
    // A round gradient stays round to within the two axes' rounding.
    paint.radius *= image_.scaleX;
    // Zero or less is passed on as it is, since Ramp reads it as "same as radius".
    paint.radiusY = paint.radiusY > 0 ? paint.radiusY * image_.scaleY : paint.radiusY;
    return paint;
}

// Takes full-size coordinates, as the other public calls do; CoverFill and CoverStroke expect the
// bitmap's own pixels. Scaling must happen in just one of the two layers.
void Canvas::Fill(const Path& shape, const Paint& paint) {
    if (measuring) return;
    if (scaled_) return CoverFill(Scaled(shape), Scaled(paint), false);
    CoverFill(shape, paint, false);
}

void Canvas::Stroke(const Path& shape, float width, const Paint& paint) {
    if (measuring) return;
    // The path is scaled before it is stroked, so the line has one width in every direction even
    // if the axes differ slightly.
    if (scaled_) return CoverStroke(Scaled(shape), Scaled(width), Scaled(paint), false);
    CoverStroke(shape, width, paint, false);
}

void Canvas::Erase(const Path& shape) {
    if (measuring) return;
    // The empty Paint only fills the parameter; Composite does not read it when erasing.
    if (scaled_) return CoverFill(Scaled(shape), Paint{}, true);
    CoverFill(shape, Paint{}, true);
}

void Canvas::EraseStroke(const Path& shape, float width) {
    if (measuring) return;
    if (scaled_) return CoverStroke(Scaled(shape), Scaled(width), Paint{}, true);
    CoverStroke(shape, width, Paint{}, true);
}

void Canvas::CoverFill(const Path& shape, const Paint& paint, bool erase) {
    Coverage& cov = ScratchCoverage();
    // A margin of 0, as nothing spreads past the shape; Shadow asks for more.
    FillCoverage(shape, image_.width, image_.height, 0, cov.x0, cov.y0, cov.w, cov.h, cov.a);
    Composite(cov, paint, erase);
}

void Canvas::CoverStroke(const Path& shape, float width, const Paint& paint, bool erase) {
    Coverage& cov = ScratchCoverage();
    StrokeCoverage(shape, width, image_.width, image_.height, cov.x0, cov.y0, cov.w, cov.h, cov.a);
    Composite(cov, paint, erase);
}

// Composited over what is already there, so it has to be drawn before the shape that casts it.
void Canvas::Shadow(const Path& shape, Point offset, float blur, Rgba color) {
    if (measuring) return;
    // The shape is rasterised where it will land, with room for the blur to spread.
    Affine place = Affine::Translate(offset.x, offset.y);
    if (scaled_) {
        // The offset is scaled too, because the translation applies after the scaling: at 0.5, x =
        // 10 with offset 4 lands on 7, the same as half of 14.
        place = {image_.scaleX,           0, 0, image_.scaleY, offset.x * image_.scaleX,
                 offset.y * image_.scaleY};
        blur = Scaled(blur);
    }
    // Taken from the blur after scaling, so that softness shrinks with the picture. A blur of 8
    // gives radius 4, and a negative one gives 0.
    const int radius = std::max(0, static_cast<int>(std::lround(blur / 2)));
    const Path moved = shape.Transformed(place);
    Coverage& cov = ScratchCoverage();
    // Two passes, each reaching `radius` further, need a margin of twice that; with less, the soft
    // edge would be cut off at the box.
    FillCoverage(moved, image_.width, image_.height, 2 * radius, cov.x0, cov.y0, cov.w, cov.h,
                 cov.a);
    for (int pass = 0; pass < 2; ++pass) {
        BoxBlur(cov.a, cov.w, cov.h, radius, true);
        BoxBlur(cov.a, cov.w, cov.h, radius, false);
    }
    Composite(cov, color, false);
}

// Passes full-size coordinates to Stroke, which does the scaling and the measuring check; scaling
// here as well would apply it twice. The same holds for the shape helpers below.
void Canvas::Line(Point a, Point b, float width, const Paint& paint) {
    Stroke(Path().MoveTo(a).LineTo(b), width, paint);
}

// The path is left open: the last point is not joined to the first.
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

// Narrows the clip in force: each call multiplies its coverage into the last, so two half-covered
// edges leave 0.25. The clip is kept in the bitmap's own pixels, one value for each, to match the
// index CompositeRows uses.
void Canvas::ClipTo(const Path& shape) {
    if (measuring) return;
    Coverage& cov = ScratchCoverage();
    FillCoverage(scaled_ ? Scaled(shape) : shape, image_.width, image_.height, 0, cov.x0, cov.y0,
                 cov.w, cov.h, cov.a);
    const std::size_t count = static_cast<std::size_t>(image_.width) * image_.height;
    // Starts at 0, so everything outside the shape's box is clipped away, and a shape that covers
    // nothing hides all later drawing.
    std::vector<float> next(count, 0.0f);
    for (int y = 0; y < cov.h; ++y) {
        const float* row = cov.a.data() + static_cast<std::size_t>(y) * cov.w;
        // Copies whole rows without trimming, unlike CompositeRows, so the box must lie within the
        // image.
        std::copy(row, row + cov.w,
                  next.begin() + static_cast<std::size_t>(cov.y0 + y) * image_.width + cov.x0);
    }
    // An empty clip_ means no clip yet, in which case the new coverage is taken as it is.
    if (!clip_.empty()) {
        for (std::size_t i = 0; i < count; ++i)
            next[i] *= clip_[i];
    }
    clip_ = std::move(next);
}

}  // namespace raster
}  // namespace engine
