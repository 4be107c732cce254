/*
 * Drawn sizes are mapped to a limited set of raster sizes, coarse for a GPU and fine for software.
 * Labels also carry their last size and raster from draw to draw, which tells a size that holds
 * from one that is changing.
 */
#include "platform/render/RasterSizes.h"

#include <algorithm>
#include <cmath>

namespace moo {

int RasterSizes::For(float drawnPx) const {
    if (software) return FineBucketSize(std::max(1, static_cast<int>(std::lround(drawnPx))));
    return BucketSize(std::max(1, static_cast<int>(std::ceil(drawnPx))));
}

bool RasterSizes::NearRasterSize(float drawnPx, int rasterPx) {
    // A fine bucket is at most a thirty-second and a pixel above what it was made for.
    const float raster = static_cast<float>(rasterPx);
    // A raster of 132 px accepts drawn sizes up to 5.125 px away; small ones get at least 1.5 px.
    return std::abs(drawnPx - raster) <= std::max(1.5f, raster / 32.f + 1.f);
}

int RasterSizes::BucketSize(int px) {
    if (px <= 16) return std::max(px, 1);
    // Four steps per octave above 16 px: at most a quarter larger than asked, never smaller.
    int octave = 16;
    while (octave * 2 < px) octave *= 2;
    // 33 px falls in the octave from 32, with a step of 8, and becomes 40.
    const int step = octave / 4;
    return ((px + step - 1) / step) * step;
}

int RasterSizes::FineBucketSize(int px) {
    if (px <= 128) return std::max(px, 1);
    int octave = 128;
    while (octave * 2 < px) octave *= 2;
    // 300 px falls in the octave from 256, with a step of 8, and becomes 304.
    const int step = octave / 32;
    return ((px + step - 1) / step) * step;
}

int RasterSizes::ForLabel(float wantedPx, float fullPx, LabelSizing& sizing, float& shrink) const {
    int rasterPx = BucketSize(static_cast<int>(std::ceil(wantedPx)));
    shrink = wantedPx / static_cast<float>(rasterPx);
    if (software) {
        const auto near = [wantedPx](int px) {
            return std::abs(wantedPx - static_cast<float>(px)) <= static_cast<float>(px) / 8.f;
        };
        const int ownPx = For(fullPx);
        // With an own size of 40 and a 40 px raster, a first draw at 30 is outside the eighth (5
        // px) and keeps 40 with shrink 0.75. A second draw at 30 counts as holding, so it gets a
        // 30 px raster and shrink 1.
        if (wantedPx == sizing.lastWantedPx || (!near(sizing.softwarePx) && wantedPx >= static_cast<float>(ownPx)))
            sizing.softwarePx = For(wantedPx);
        else if (!near(sizing.softwarePx))
            sizing.softwarePx = ownPx;
        rasterPx = sizing.softwarePx;
        shrink = near(rasterPx) ? 1.f : wantedPx / static_cast<float>(rasterPx);
    }
    sizing.lastWantedPx = wantedPx;
    return rasterPx;
}

}  // namespace moo
