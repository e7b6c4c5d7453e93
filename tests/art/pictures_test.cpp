/*
 * Checks the pictures art::MakePicture returns and, further down, the drawing calls of the
 * raster's Canvas. A table of names, sizes and backgrounds drives the name and size tests, so
 * adding, removing or resizing a picture means changing that table too. The scaling test draws a
 * picture at full size and again through engine::MakeScaled, then compares the small one with a
 * plain area average of the large one. The raster tests draw simple shapes into a small bitmap and
 * read back single pixels, and the last test pins whole drawings by a hash of their bytes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "art/Pictures.h"
#include "engine/draw/Raster.h"

namespace {

using engine::Bitmap;
using engine::raster::Canvas;
using engine::raster::Paint;
using engine::raster::Path;
using engine::raster::Rgba;

// Pixels lie row after row without padding, four bytes each, with alpha last: in a picture 64
// wide, (11, 32) is byte (32 * 64 + 11) * 4 + 3 = 8239. The cast makes the sum run in size_t.
// Nothing checks the range, so x and y must lie inside the picture.
int AlphaAt(const Bitmap& image, int x, int y) {
    return image.pixels[(static_cast<std::size_t>(y) * image.width + x) * 4 + 3];
}

// A transparent background asks for at least one pixel of alpha 0, and an opaque one allows none.
struct Expected {
    int width, height;
    bool transparentBackground;
};

// The size of every picture, and whether it has a transparent background.
const std::map<std::string, Expected>& ExpectedPictures() {
    // Built on the first call by a lambda that runs at once, then kept for the rest of the run, so
    // the returned reference stays valid. The map also keeps its keys sorted, which the comparison
    // of names depends on.
    static const std::map<std::string, Expected> table = [] {
        std::map<std::string, Expected> t = {
            {"white", {8, 8, false}},
            {"circle", {128, 128, true}},
            {"glow", {64, 64, true}},
            {"ring", {128, 128, true}},
            {"spark", {32, 32, true}},
            {"panel", {192, 192, true}},
            {"button", {192, 192, true}},
            {"pill", {256, 96, true}},
            {"flag_fr", {192, 128, true}},
            {"flag_uk", {192, 128, true}},
            {"tile_paddleball", {512, 384, true}},
            {"tile_starship", {512, 384, true}},
            {"tile_shootout", {512, 384, true}},
            {"tile_fruitmatch", {512, 384, true}},
            {"tile_party", {512, 384, true}},
            {"party_crown_left", {280, 224, true}},
            {"party_crown_right", {280, 224, true}},
            {"party_shape_left", {128, 128, true}},
            {"party_shape_right", {128, 128, true}},
            {"ball", {128, 128, true}},
            {"paddle", {64, 256, true}},
            {"wall", {64, 64, true}},
            {"field", {960, 540, false}},
            {"goal", {64, 256, true}},
            {"holder", {320, 320, true}},
            {"background", {480, 270, false}},
            {"help_paddleball", {640, 360, true}},
            {"help_fruitmatch", {640, 360, true}},
            {"help_starship", {640, 360, true}},
            {"help_shootout", {640, 360, true}},
            {"logo", {1024, 256, true}},
            {"icon_computer", {128, 128, true}},
            {"band_left", {192, 192, true}},
            {"band_right", {192, 192, true}},
        };
        for (const char* icon :
             {"pause", "play", "sound_on", "sound_off", "music", "replay", "home", "close",
              "settings", "credits", "help", "shake", "vibration", "pad", "hand", "check"}) {
            t[std::string("icon_") + icon] = {128, 128, true};
        }
        for (const char* lead : {"none", "left_1", "left_2", "right_1", "right_2"})
            t[std::string("icon_lead_") + lead] = {128, 128, true};
        for (const char* fruit : {"apple", "banana", "cherries", "grapes", "strawberry",
                                  "watermelon", "pear", "pineapple", "lemon", "orange"}) {
            t[std::string("fruit_") + fruit] = {256, 256, true};
        }
        // Two sides times eight poses give 16 entries, such as shootout_left_aim_flash.
        for (const char* side : {"left", "right"})
            for (const char* pose :
                 {"idle", "blink", "aim_flash", "aim", "reload", "hurt", "dead", "win"})
                t[std::string("shootout_") + side + "_" + pose] = {320, 360, true};
        for (int i = 0; i < 6; ++i) {
            t["shootout_sign_" + std::to_string(i)] = {560, 440, true};
            // The width of 560 is what the formula below, 110 * total + 10, gives for a total of
            // 5. Totals of 6 and 7 give 670 and 780. The count runs from 0 up to the total itself,
            // so there are 6 pictures here, then 7 and 8 more.
            t["shootout_hp_" + std::to_string(i)] = {560, 112, true};
        }
        // With a head start, one or two hearts more.
        for (const int total : {6, 7})
            for (int i = 0; i <= total; ++i)
                t["shootout_hp_" + std::to_string(i) + "_of_" + std::to_string(total)] = {
                    110 * total + 10, 112, true};
        for (int i = 0; i < 3; ++i)
            t["shootout_cloud_" + std::to_string(i)] = {360, 180, true};
        t["shootout_bullet"] = {150, 34, true};
        t["shootout_wind"] = {400, 160, true};
        t["shootout_backdrop"] = {960, 540, false};
        // The starship arena.
        for (const char* name : {"ship_left", "ship_right", "ship_outline", "collectible_star",
                                 "powerup_speed", "powerup_death", "powerup_missile"})
            t[name] = {128, 128, true};
        t["ship_spikes"] = {192, 192, true};
        t["ship_boost"] = {96, 64, true};
        t["missile"] = {128, 64, true};
        t["space_star"] = {16, 16, true};
        t["space_sparkle"] = {48, 48, true};
        t["space"] = {640, 360, false};
        return t;
    }();
    return table;
}

TEST(Pictures, NamesAreExactlyTheListedPictures) {
    std::vector<std::string> names = art::PictureNames();
    // The map hands out its keys in sorted order, so the names are sorted as well before the two
    // lists are compared. The order in which PictureNames returns them is left free.
    std::sort(names.begin(), names.end());
    // In a sorted list equal names are neighbours, so one look at adjacent pairs finds a duplicate
    // and reports it by its own message.
    EXPECT_EQ(std::adjacent_find(names.begin(), names.end()), names.end()) << "duplicate name";
    std::vector<std::string> expected;
    for (const auto& [name, info] : ExpectedPictures())
        expected.push_back(name);
    EXPECT_EQ(names, expected);
}

TEST(Pictures, EachHasItsSizeAndOpaqueAndClearPixels) {
    for (const auto& [name, info] : ExpectedPictures()) {
        SCOPED_TRACE(name);
        const Bitmap image = art::MakePicture(name);
        ASSERT_EQ(image.width, info.width);
        ASSERT_EQ(image.height, info.height);
        // The size of the buffer is asserted along with both sides, so the table's width and
        // height account for exactly the bytes walked below. A failed assert ends the whole test,
        // and the trace says at which picture.
        ASSERT_EQ(image.pixels.size(), static_cast<std::size_t>(info.width) * info.height * 4);
        int opaque = 0, clear = 0;
        // Starts at the first alpha byte and steps from pixel to pixel. Each comparison adds 1 or
        // 0; alphas from 1 to 254 count for neither total, so soft edges are allowed in both kinds
        // of picture.
        for (std::size_t i = 3; i < image.pixels.size(); i += 4) {
            opaque += image.pixels[i] == 255;
            clear += image.pixels[i] == 0;
        }
        EXPECT_GT(opaque, 0);
        if (info.transparentBackground) {
            EXPECT_GT(clear, 0);
        } else {
            EXPECT_EQ(clear, 0);
        }
    }
}

TEST(Pictures, NineSliceBordersFitInsideTheirPictures) {
    // The pill is the tightest case: two borders of 48 make 96, exactly its height, leaving no
    // middle row between them. The wall needs 48 of its 64 pixels.
    const std::map<std::string, int> borders = {{"panel", 64}, {"button", 64}, {"pill", 48},
                                                {"wall", 24},  {"holder", 80}, {"white", 0}};
    for (const auto& [name, border] : borders) {
        SCOPED_TRACE(name);
        const Bitmap image = art::MakePicture(name);
        EXPECT_EQ(image.sliceBorder, border);
        // Borders on opposite sides must not overlap along the shorter side; meeting exactly is
        // allowed.
        EXPECT_LE(2 * image.sliceBorder, std::min(image.width, image.height));
    }
}

TEST(Pictures, UnknownNameGivesAnEmptyImage) {
    // Among these are a known prefix with nothing after it, a known prefix with an unknown ending,
    // and a real name in the wrong case, so names must match in full and by case.
    for (const char* name : {"", "nope", "icon_", "fruit_kiwi", "WHITE"}) {
        EXPECT_EQ(art::MakePicture(name).width, 0) << name;
    }
}

TEST(Pictures, DrawingTwiceGivesTheSameBytes) {
    for (const std::string& name : art::PictureNames()) {
        // Compares the complete pixel buffers of two calls, so a picture that took its shape from
        // the clock or from unseeded random numbers would fail here.
        EXPECT_EQ(art::MakePicture(name).pixels, art::MakePicture(name).pixels) << name;
    }
}

TEST(Pictures, TintedPicturesAreGreyscale) {
    for (const char* name :
         {"white", "circle", "glow", "spark", "panel", "button", "pill", "ball", "paddle", "wall",
          "field", "goal", "holder", "background", "icon_home", "icon_hand"}) {
        const Bitmap image = art::MakePicture(name);
        for (std::size_t i = 0; i < image.pixels.size(); i += 4) {
            // The colour stored under a fully clear pixel does not show, so it may hold anything.
            if (image.pixels[i + 3] == 0) continue;
            // An assert, not an expectation, so a coloured picture reports its first bad pixel
            // instead of thousands. Dividing the byte index by 4 gives the pixel's number.
            ASSERT_TRUE(image.pixels[i] == image.pixels[i + 1] &&
                        image.pixels[i] == image.pixels[i + 2])
                << name << " pixel " << i / 4;
        }
    }
}

// The reference's pixels averaged over each pixel of a `width` x `height` picture, with alpha
// premultiplied (what a smaller copy of it should hold), as floats 0 to 255.
std::vector<float> BoxDownscale(const Bitmap& from, int width, int height) {
    std::vector<float> out(static_cast<std::size_t>(width) * height * 4, 0);
    // Source pixels per output pixel on each axis, often not whole: 512 pixels shrunk to 224 give
    // about 2.286.
    const float kx = static_cast<float>(from.width) / static_cast<float>(width);
    const float ky = static_cast<float>(from.height) / static_cast<float>(height);
    for (int y = 0; y < height; ++y) {
        const float y0 = static_cast<float>(y) * ky, y1 = y0 + ky;
        for (int x = 0; x < width; ++x) {
            const float x0 = static_cast<float>(x) * kx, x1 = x0 + kx;
            float sum[4] = {0, 0, 0, 0};
            // Truncating starts at the source row that holds y0, even when only part of it is
            // covered. The limit at from.height matters on the last row, where rounding in the
            // floats could push y1 a little past the picture and the read with it.
            for (int sy = static_cast<int>(y0); sy < std::min<float>(y1, from.height); ++sy) {
                const float wy = std::min(y1, sy + 1.0f) - std::max(y0, static_cast<float>(sy));
                for (int sx = static_cast<int>(x0); sx < std::min<float>(x1, from.width); ++sx) {
                    // The width of the overlap between this source pixel and the output pixel.
                    // With kx about 2.286, output pixel 1 spans 2.286 to 4.571, so source pixels
                    // 2, 3 and 4 weigh 0.714, 1 and 0.571, which add up to kx again.
                    const float wx = std::min(x1, sx + 1.0f) - std::max(x0, static_cast<float>(sx));
                    const std::uint8_t* p =
                        &from.pixels[(static_cast<std::size_t>(sy) * from.width + sx) * 4];
                    // Colour is weighted by its alpha, so clear pixels lend none of their hidden
                    // colour to the average. Alpha itself is summed unweighted below.
                    const float a = p[3] / 255.0f;
                    for (int c = 0; c < 3; ++c)
                        sum[c] += wx * wy * p[c] * a;
                    sum[3] += wx * wy * p[3];
                }
            }
            // The weights of one output pixel add up to kx * ky, its area in source pixels, so
            // this division turns the sums into averages.
            for (int c = 0; c < 4; ++c)
                out[(static_cast<std::size_t>(y) * width + x) * 4 + c] = sum[c] / (kx * ky);
        }
    }
    return out;
}

// A picture made smaller for a smaller screen has the size asked for, the same size in the
// world, its border scaled alike, and looks like its full-size self shrunk.
TEST(Pictures, MadeSmallerTheyKeepTheirWorldSizeAndLookTheSameShrunk) {
    struct Case {
        const char* name;
        float scale;
    };
    const Case cases[] = {
        {"tile_starship", 0.25f},
        {"tile_party", 0.4375f},
        {"logo", 0.375f},
        {"help_shootout", 0.4f},
        {"shootout_left_idle", 0.6875f},
        {"field", 0.75f},
        {"shootout_backdrop", 0.875f},
        {"fruit_pineapple", 0.625f},
        {"panel", 0.5f},
        {"button", 0.3125f},
        {"goal", 0.3125f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Bitmap full = art::MakePicture(c.name);
        const Bitmap small = engine::MakeScaled(c.scale, [&c] { return art::MakePicture(c.name); });
        // Most of these sizes come out whole, but two heights end on a half, which lround takes
        // upwards: 360 * 0.6875 = 247.5 becomes 248, and 540 * 0.875 = 472.5 becomes 473.
        const int width = static_cast<int>(std::lround(full.width * c.scale));
        const int height = static_cast<int>(std::lround(full.height * c.scale));
        ASSERT_EQ(small.width, width);
        ASSERT_EQ(small.height, height);
        // Must hold before the loop below, which indexes the small picture by the length of the
        // averaged one.
        ASSERT_EQ(small.pixels.size(), static_cast<std::size_t>(width) * height * 4);
        EXPECT_FLOAT_EQ(small.pixelsPerUnit, full.pixelsPerUnit * c.scale);
        // In the world, within the half pixel a side lost to rounding.
        EXPECT_NEAR(small.width / small.pixelsPerUnit, full.width / full.pixelsPerUnit,
                    0.5f / small.pixelsPerUnit);
        EXPECT_NEAR(small.height / small.pixelsPerUnit, full.height / full.pixelsPerUnit,
                    0.5f / small.pixelsPerUnit);
        // The border is counted in pixels, so it shrinks with the picture: the button's 64 at
        // 0.3125 becomes 20.
        EXPECT_EQ(small.sliceBorder, std::lround(full.sliceBorder * c.scale));
        const std::vector<float> shrunk = BoxDownscale(full, width, height);
        // Collects the absolute error over all four channels, later divided by their number, so
        // the limit is a mean in steps of 0 to 255. The largest picture here adds up about 1.6
        // million terms, hence a double.
        double difference = 0;
        for (std::size_t i = 0; i < shrunk.size(); i += 4) {
            // The picture stores its colour without alpha multiplied in, while the average has it
            // multiplied in, so the two are brought to the same form before they are subtracted.
            const float a = small.pixels[i + 3] / 255.0f;
            for (int k = 0; k < 3; ++k)
                difference += std::fabs(small.pixels[i + k] * a - shrunk[i + k]);
            difference += std::fabs(small.pixels[i + 3] - shrunk[i + 3]);
        }
        // Drawn again at the small size, edges and thin lines land a little differently than
        // when averaged down; a wrong scale or offset anywhere costs far more.
        EXPECT_LT(difference / static_cast<double>(shrunk.size()), 1.5);
    }
}

// GoogleTest builds a new fixture for each test, so every drawing starts on its own clear bitmap
// of 64 by 64.
class RasterTest : public ::testing::Test {
  protected:
    // Declared before the canvas because members are constructed in that order and the canvas is
    // built on this bitmap.
    Bitmap image = engine::MakeBitmap(64, 64);
    Canvas canvas{image};
    int Alpha(int x, int y) const { return AlphaAt(image, x, y); }
};

TEST_F(RasterTest, DiscEdgesAreAntiAliased) {
    // The odd radius puts the edges between pixel borders, at 11.7 and 52.3 on both axes, so row
    // 55 lies wholly outside.
    canvas.Disc({32, 32}, 20.3f, Rgba{1, 1, 1, 1});
    EXPECT_EQ(Alpha(32, 32), 255);
    EXPECT_EQ(Alpha(2, 2), 0);
    EXPECT_EQ(Alpha(32, 55), 0);
    // The edge at x = 11.7 leaves pixel 11 about 30% covered.
    EXPECT_GT(Alpha(11, 32), 40);
    // 30% of 255 is about 77; the bounds leave room for how finely coverage is measured, yet rule
    // out a hard edge of 0 or 255.
    EXPECT_LT(Alpha(11, 32), 120);
    int partial = 0;
    for (std::size_t i = 3; i < image.pixels.size(); i += 4) {
        partial += image.pixels[i] > 0 && image.pixels[i] < 255;
    }
    // A circle of radius 20 has a rim of roughly its circumference in partial pixels.
    EXPECT_GT(partial, 80);
    // The circumference is 2 * pi * 20.3, about 128 pixels, well inside both bounds. A rim without
    // smoothing would give 0, and a blurred one several pixels wide would go over.
    EXPECT_LT(partial, 200);
}

TEST_F(RasterTest, RoundedRectangleCornerStaysClear) {
    // Spans 4 to 60 on both axes. The corner's arc has its centre at (20, 20) and radius 16, and
    // even the nearest point of pixel (6, 6), at (7, 7), is 18.4 away, so that pixel must stay
    // fully clear.
    canvas.Fill(Path().RoundRect(4, 4, 56, 56, 16), Rgba{1, 1, 1, 1});
    EXPECT_EQ(Alpha(4, 4), 0);
    EXPECT_EQ(Alpha(6, 6), 0);
    EXPECT_EQ(Alpha(32, 32), 255);
    EXPECT_EQ(Alpha(4, 32), 255);
    EXPECT_EQ(Alpha(32, 59), 255);
    EXPECT_EQ(Alpha(60, 32), 0);
}

TEST_F(RasterTest, HalfCoveredPixelGetsHalfAlphaAndKeepsItsColour) {
    // The left edge at 10.5 cuts pixel column 10 in half, while row 20 lies well inside from top
    // to bottom.
    canvas.Fill(Path().Polygon({{10.5f, 10}, {30, 10}, {30, 30}, {10.5f, 30}}), Rgba{1, 0, 0, 1});
    const std::uint8_t* px = &image.pixels[(20 * 64 + 10) * 4];
    EXPECT_NEAR(px[3], 128, 2);
    // Red stays at 255 because coverage goes into alpha alone. A bitmap with alpha multiplied in
    // would hold about 128 here.
    EXPECT_EQ(px[0], 255);
    EXPECT_EQ(px[1], 0);
}

TEST_F(RasterTest, ReversedContourCutsAHole) {
    // The last argument reverses the inner circle, so within radius 10 the two outlines wind
    // opposite ways and cancel. Pixel (32, 14), about 18 from the centre, lies between the circles
    // and stays filled.
    canvas.Fill(Path().Circle({32, 32}, 24).Circle({32, 32}, 10, true), Rgba{1, 1, 1, 1});
    EXPECT_EQ(Alpha(32, 32), 0);
    EXPECT_EQ(Alpha(32, 14), 255);
}

TEST_F(RasterTest, OverCompositingMixesColours) {
    canvas.Fill(Path().RoundRect(0, 0, 64, 64, 0), Rgba{0, 0, 1, 1});
    // Half of red over opaque blue leaves 0.5 * 255 = 127.5 in both channels, hence the tolerance
    // of 1. Alpha is 0.5 + 1 * 0.5 = 1, so the result must stay fully opaque.
    canvas.Fill(Path().RoundRect(0, 0, 64, 64, 0), Rgba{1, 0, 0, 0.5f});
    const std::uint8_t* px = &image.pixels[(32 * 64 + 32) * 4];
    EXPECT_NEAR(px[0], 128, 1);
    EXPECT_NEAR(px[2], 127, 1);
    EXPECT_EQ(px[3], 255);
}

TEST_F(RasterTest, StrokeHasRoundCapsAndItsWidth) {
    // A width of 10 covers y from 27 to 37: row 28 is inside and row 38 outside.
    canvas.Line({16, 32}, {48, 32}, 10, Rgba{1, 1, 1, 1});
    EXPECT_EQ(Alpha(32, 32), 255);
    EXPECT_EQ(Alpha(32, 28), 255);
    EXPECT_EQ(Alpha(32, 38), 0);
    // The cap reaches 5 px past the end on the axis, but not at the square corner.
    EXPECT_EQ(Alpha(12, 32), 255);
    // The nearest point of this pixel, (12, 28), is 5.66 from the line's end at (16, 32), beyond
    // the cap's radius of 5. A square cap would have covered it.
    EXPECT_EQ(Alpha(11, 27), 0);
}

TEST_F(RasterTest, ClipLimitsLaterDrawing) {
    // The clip stays in force for the drawing that follows, so it has to be set before the fill it
    // should limit.
    canvas.ClipTo(Path().RoundRect(0, 0, 32, 64, 0));
    canvas.Fill(Path().RoundRect(0, 0, 64, 64, 0), Rgba{1, 1, 1, 1});
    EXPECT_EQ(Alpha(16, 16), 255);
    EXPECT_EQ(Alpha(48, 16), 0);
}

TEST_F(RasterTest, ShapesOutsideTheImageAreClipped) {
    // Each shape starts or lies partly outside the bitmap, and the part inside must still be
    // drawn. This disc reaches x = 10, the next covers the lower right corner, and the line runs
    // through the whole diagonal. Pixel (40, 10) is out of reach of all three.
    canvas.Disc({-10, 32}, 20, Rgba{1, 1, 1, 1});
    canvas.Disc({80, 80}, 30, Rgba{1, 1, 1, 1});
    canvas.Line({-100, -100}, {200, 200}, 6, Rgba{1, 1, 1, 1});
    EXPECT_EQ(Alpha(0, 32), 255);
    EXPECT_EQ(Alpha(63, 63), 255);
    EXPECT_EQ(Alpha(32, 32), 255);
    EXPECT_EQ(Alpha(40, 10), 0);
}

// The raster works on several pixels and lines at once where it can and on one at a time where it
// cannot (the ends of rows, the last rows): each drawing here, on a picture 37 pixels wide,
// comes out exactly as it always has, whichever way each pixel of it was worked out.
TEST(RasterBytes, EachWayOfDrawingGivesTheBytesItAlwaysHas) {
    const Rgba red{1, 0.1f, 0.2f, 1}, green{0.2f, 0.9f, 0.3f, 0.3f}, blue{0.1f, 0.3f, 1, 0.8f};
    // Leaves three kinds of pixel for later drawing to land on: opaque up to x = 20, half
    // transparent where the disc reaches beyond that to x = 27, and untouched ones further right.
    const auto halfPainted = [&](Canvas& canvas) {
        canvas.Fill(Path().RoundRect(0, 0, 20, 23, 0), Rgba{0, 0, 1, 1});
        canvas.Disc({18, 11}, 9, Rgba{0, 1, 0, 0.5f});
    };
    struct Case {
        const char* name;
        float scale;  // the picture made this much smaller
        // The lambdas below have different types, so they are held as std::function to share one
        // table.
        std::function<void(Canvas&)> draw;
        std::uint64_t bytes;  // FNV-1a of the pixels
    };
    const std::vector<Case> cases = {
        {"translucent over empty, opaque and translucent pixels", 1,
         [&](Canvas& canvas) {
             halfPainted(canvas);
             canvas.Fill(Path().Polygon({{1.3f, 0.6f}, {36.2f, 4.1f}, {30.7f, 22.4f}, {3.1f, 19}}),
                         Rgba{1, 0.5f, 0, 0.6f});
         },
         0x4be142f7ec5aa451ull},
        {"linear gradient", 1,
         [&](Canvas& canvas) {
             halfPainted(canvas);
             canvas.Fill(Path().RoundRect(2, 3, 33, 17, 6),
                         Paint::Linear({1, 0}, {36, 5}, {{0, red}, {0.5f, green}, {1, blue}}));
         },
         0xb60e30f8820b7dd1ull},
        {"radial gradient through a clip", 1,
         [&](Canvas& canvas) {
             // Set first, so it cuts both the gradient and the shapes painted after it. The
             // rectangle reaches past the picture on every side, which leaves the outline to the
             // clip alone.
             canvas.ClipTo(Path().Circle({18, 11}, 10.5f));
             canvas.Fill(Path().RoundRect(-2, -2, 41, 27, 0),
                         Paint::Radial({12, 9}, 14, 9, {{0, red}, {0.6f, blue}, {1, green}}));
             halfPainted(canvas);
         },
         0xeb5ae754a97d0a80ull},
        {"strokes", 1,
         [&](Canvas& canvas) {
             canvas.Polyline({{2, 2}, {35.5f, 7.3f}, {4.2f, 20.8f}}, 3.5f, red);
             canvas.Ring({24, 12}, 8.2f, 2.2f, blue);
         },
         0x52934892adcf7544ull},
        {"erased", 1,
         [&](Canvas& canvas) {
             canvas.Fill(Path().RoundRect(0, 0, 37, 23, 0), green);
             canvas.Erase(Path().Circle({11, 11}, 7.3f));
             canvas.EraseStroke(Path().MoveTo({20, 1}).LineTo({35, 21}), 2.7f);
         },
         0xb5ccf3f10bb15c7cull},
        {"shadow", 1,
         [&](Canvas& canvas) {
             // Drawn before its shape so that the shape covers it; the other way round the shadow
             // would darken the shape.
             canvas.Shadow(Path().RoundRect(6, 5, 22, 10, 4), {2, 3}, 7, Rgba{0, 0, 0, 0.5f});
             canvas.Fill(Path().RoundRect(6, 5, 22, 10, 4), blue);
         },
         0xbf70b54179853862ull},
        {"made smaller", 0.6875f,
         [&](Canvas& canvas) {
             // Coordinates are those of the full 37 by 23 picture, though the result is only 25 by
             // 16: 25.4 and 15.8 rounded.
             canvas.Shadow(Path().Circle({18, 11}, 8), {1, 2}, 5, Rgba{0, 0, 0, 0.4f});
             canvas.Fill(Path().Circle({18, 11}, 8),
                         Paint::Linear({0, 3}, {0, 19}, {{0, red}, {1, blue}}));
             canvas.Stroke(Path().Circle({18, 11}, 8), 1.5f, green);
         },
         0xa752ad62fccd0371ull},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Bitmap image = engine::MakeScaled(c.scale, [&c] {
            // Neither side divides evenly into groups: 37 leaves 1 over after groups of four and 5
            // after groups of eight, and 23 leaves 3 after groups of four, so the leftover pixels
            // and rows are exercised too.
            Bitmap made = engine::MakeBitmap(37, 23);
            Canvas canvas(made);
            c.draw(canvas);
            return made;
        });
        // Each byte is mixed in before the multiplication, so its position counts as well as its
        // value. The unsigned product wraps at 64 bits, as the language defines. One changed byte
        // is enough to fail, so a deliberate change to the raster's output needs new values in the
        // table.
        std::uint64_t hash = 1469598103934665603ull;
        for (std::uint8_t b : image.pixels)
            hash = (hash ^ b) * 1099511628211ull;
        EXPECT_EQ(hash, c.bytes);
    }
}

}  // namespace
