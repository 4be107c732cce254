#pragma once
// The cow's rig in its art's own units (the cow is 272 wide): the rectangle and pivot of each part,
// the weapon mount and the ground line, from content/art/anchors.json.

#include "platform/core/Math.h"
#include "scene/ArtAnchors.h"

namespace moo {

/// Art units per world unit for the cow, its weapons and its shots.
constexpr float CowArtUnitsPerWorldUnit = 200.f;
constexpr float CowArtUnit = 1.f / CowArtUnitsPerWorldUnit;

struct CowPart {
    ArtRect rect;
    Vector2 pivot;

    CowPart Shifted(Vector2 by) const;
    /// Mirrored about a vertical line at x = axis.
    CowPart Mirrored(float axis) const;
};

struct CowRig {
    CowPart tail, legBack, legFront, body, ear, head;
    Vector2 weaponMount;
    float groundY = 216.f;

    /// Read once from the anchors.
    static const CowRig& Get();
    static CowRig Read(const ArtAnchors& anchors);

    /// Model space (world units, origin under the weapon mount at the hooves) of a cow-space point.
    Vector3 ToModel(Vector2 p) const;
};

}  // namespace moo
