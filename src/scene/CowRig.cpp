/*
 * Holds the cow's part rectangles and pivots in art units, read once from the anchors with
 * built-in fallbacks, and converts art points to model space.
 */
#include "scene/CowRig.h"

namespace moo {

CowPart CowPart::Shifted(Vector2 by) const { return {{rect.x + by.x, rect.y + by.y, rect.w, rect.h}, pivot + by}; }

// Reflects about x = axis; the width is subtracted because the old right edge becomes the new
// left. For x 112, w 52 and axis 158 the new x is 316 - 112 - 52 = 152.
CowPart CowPart::Mirrored(float axis) const {
    return {{2.f * axis - rect.x - rect.w, rect.y, rect.w, rect.h}, {2.f * axis - pivot.x, pivot.y}};
}

const CowRig& CowRig::Get() {
    static const CowRig rig = Read(ArtAnchors::Get());
    return rig;
}

CowRig CowRig::Read(const ArtAnchors& anchors) {
    auto part = [&anchors](const std::string& name, CowPart fallback) {
        const std::string at = "cow.parts." + name;
        return CowPart{anchors.Rect(at + ".rect", fallback.rect), anchors.Point(at + ".pivot", fallback.pivot)};
    };
    CowRig r;
    r.tail = part("tail", {{10, 100, 50, 84}, {50, 114}});
    r.legBack = part("leg_back", {{60, 146, 34, 74}, {77, 160}});
    r.legFront = part("leg_front", {{148, 146, 34, 74}, {165, 160}});
    r.body = part("body", {{34, 82, 168, 116}, {118, 180}});
    r.ear = part("ear", {{112, 60, 52, 44}, {158, 80}});
    r.head = part("head", {{126, 8, 128, 148}, {178, 124}});
    r.weaponMount = anchors.Point("cow.weaponMount", {118, 90});
    r.groundY = anchors.Number("cow.groundY", 216.f);
    return r;
}

// Puts the origin on the ground below the weapon mount and flips y: with the built-in anchors,
// (118, 90) gives x 0 and y 126 * CowArtUnit.
Vector3 CowRig::ToModel(Vector2 p) const {
    return {(p.x - weaponMount.x) * CowArtUnit, (groundY - p.y) * CowArtUnit, 0.f};
}

}  // namespace moo
