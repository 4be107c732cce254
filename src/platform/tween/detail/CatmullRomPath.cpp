/*
 * Runs a curve through waypoints and turns a share of its length into a point, so equal steps in
 * share cover nearly equal distances. The constructor samples each segment and stores the running
 * chord length; Evaluate searches that table and converts the hit to a segment and parameter for
 * Point.
 */
#include "platform/tween/detail/CatmullRomPath.h"

#include <algorithm>

namespace moo::detail {

CatmullRomPath::CatmullRomPath(std::vector<Vector3> waypoints, int resolution) : samples(std::max(resolution, 1)) {
    for (const Vector3& p : waypoints)
        if (points.empty() || !(points.back() == p)) points.push_back(p);
    // The table stays empty here, so Length is 0 and Evaluate returns the lone point, or zero
    // without points.
    if (points.size() < 2) return;
    lengths.push_back(0.f);
    Vector3 last = points.front();
    for (std::size_t s = 0; s + 1 < points.size(); ++s) {
        // Starts at 1 because sample 0 is the previous segment's end, already in the table.
        for (int k = 1; k <= samples; ++k) {
            const Vector3 p = Point(s, static_cast<float>(k) / static_cast<float>(samples));
            lengths.push_back(lengths.back() + Vector3::Distance(last, p));
            last = p;
        }
    }
}

Vector3 CatmullRomPath::Point(std::size_t segment, float u) const {
    const Vector3& p1 = points[segment];
    const Vector3& p2 = points[segment + 1];
    // The ends are extended straight on, so the curve leaves the first point and reaches the last
    // one heading along the neighbouring segment.
    const Vector3 p0 = segment == 0 ? p1 * 2.f - p2 : points[segment - 1];
    const Vector3 p3 = segment + 2 < points.size() ? points[segment + 2] : p2 * 2.f - p1;
    // Returns the waypoint itself, free of the polynomial's rounding.
    if (u <= 0.f) return p1;
    if (u >= 1.f) return p2;
    const float u2 = u * u;
    const float u3 = u2 * u;
    return (p1 * 2.f + (p2 - p0) * u + (p0 * 2.f - p1 * 5.f + p2 * 4.f - p3) * u2 +
            (p1 * 3.f - p0 - p2 * 3.f + p3) * u3) *
           0.5f;
}

Vector3 CatmullRomPath::Evaluate(float share) const {
    if (points.empty()) return {};
    if (points.size() == 1 || Length() <= 0.f) return points.back();
    if (share <= 0.f) return points.front();
    if (share >= 1.f) return points.back();
    const float wanted = share * Length();
    // Skipping entry 0 keeps k at 1 or more, so lengths[k - 1] exists.
    const auto it = std::lower_bound(lengths.begin() + 1, lengths.end(), wanted);
    const auto k = static_cast<std::size_t>(it - lengths.begin());  // sample index, 1..
    const float before = lengths[k - 1];
    const float span = lengths[k] - before;
    const float within = span > 0.f ? (wanted - before) / span : 0.f;
    // Sample k - 1 to k, then back to the curve's own parameter.
    const std::size_t per = static_cast<std::size_t>(samples);
    // With 10 samples per segment, k = 14 and within = 0.5 give segment 1 and u = 0.35.
    const std::size_t segment = (k - 1) / per;
    const float u = (static_cast<float>((k - 1) % per) + within) / static_cast<float>(samples);
    return Point(segment, u);
}

}  // namespace moo::detail
