#pragma once
// Coverage of filled and stroked shapes, pixel by pixel: what the canvas composites.
#include <algorithm>
#include <vector>

#include "engine/draw/Raster.h"

namespace engine::raster {

inline float Clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

/// The coverage (0..1) of `shape` filled inside a `width` x `height` image, within the box
/// (x0, y0, w, h) it reaches plus `margin` pixels.
void FillCoverage(const Path& shape, int width, int height, int margin, int& x0, int& y0, int& w,
                  int& h, std::vector<float>& out);
/// The same for `shape` stroked `width` wide.
void StrokeCoverage(const Path& shape, float width, int imageW, int imageH, int& x0, int& y0,
                    int& w, int& h, std::vector<float>& out);
/// Blurs a w x h coverage along one axis with a box `radius` pixels each way.
void BoxBlur(std::vector<float>& a, int w, int h, int radius, bool horizontal);

}  // namespace engine::raster
