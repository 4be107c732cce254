#pragma once
// The size policy: at which pixel size art is rasterised for the size it is drawn at, by back end.
// With a GPU, sizes are bucketed coarsely and the texture is scaled. In software (headless, and
// windows whose GL draws on the CPU) every size is a fine bucket and art is drawn at exactly its
// bucket's size, because SDL's software back end blits unscaled art about ten times faster than it
// fills triangles, and scales only through a copy.

namespace moo {

class RasterSizes {
public:
    explicit RasterSizes(bool softwareBackEnd) : software(softwareBackEnd) {}

    bool Software() const { return software; }
    /// The pixel size to rasterise art for, from the size it is drawn at.
    int For(float drawnPx) const;
    /// Whether a side drawn at `drawnPx` is drawn at the raster's own size instead (within its bucket's step).
    static bool NearRasterSize(float drawnPx, int rasterPx);

    /// A pixel size rounded up to a few steps per octave, so that smoothly changing sizes
    /// (tweens, zooms) reuse a handful of rasterisations.
    static int BucketSize(int px);
    /// Exact sizes up to 128 px and 32 steps per octave above: for the software back end, which
    /// draws art at the bucket's size (at most a thirty-second larger than asked).
    static int FineBucketSize(int px);

    /// How a label drawn at a changing size is rasterised; the label keeps it between draws.
    struct LabelSizing {
        float lastWantedPx = 0.f;
        int softwarePx = 0;
    };
    /// The label's raster size for a draw at `wantedPx` (`fullPx` at its own scale), and the factor
    /// its raster is drawn at. With a GPU, a few sizes per octave scaled to the size asked. In
    /// software the raster is drawn at its own size: a size that holds is drawn exactly, and a
    /// changing size (a squash, a pop) keeps the raster it has while it stays within an eighth of
    /// it. Below its own size a changing label (popping in or out) is the full-size raster drawn
    /// smaller: a raster for each size it passes would cost more than its blits.
    int ForLabel(float wantedPx, float fullPx, LabelSizing& sizing, float& shrink) const;

private:
    bool software;
};

}  // namespace moo
