#pragma once
// A Catmull-Rom curve through waypoints in 3D, walked at even speed.

#include "platform/core/Math.h"

#include <vector>

namespace moo::detail {

class CatmullRomPath {
public:
    /// Repeated neighbouring waypoints are dropped; `resolution` samples per segment measure its length.
    CatmullRomPath(std::vector<Vector3> waypoints, int resolution);

    /// The point at a share of the path's length (0 start, 1 end); waypoints are passed exactly.
    Vector3 Evaluate(float share) const;
    float Length() const { return lengths.empty() ? 0.f : lengths.back(); }

private:
    /// The point at parameter u (0..1) of segment i.
    Vector3 Point(std::size_t segment, float u) const;

    std::vector<Vector3> points;
    int samples;
    std::vector<float> lengths;  // path length at every sample, segment after segment
};

}  // namespace moo::detail
