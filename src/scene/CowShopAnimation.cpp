/*
 * Builds an animator controller with a single state, Cheer, whose tracks make the Upper part hop
 * while the head, tail, ears and body sway on waves of their own. The first call builds it, and
 * later calls hand back the same one.
 */
#include "scene/CowShopAnimation.h"

#include "platform/render/AnimatorController.h"
#include "scene/AnimationTracks.h"
#include "scene/CowRig.h"

namespace moo {

std::shared_ptr<const AnimatorController> CowShopAnimation::Controller() {
    static const std::shared_ptr<const AnimatorController> controller = [] {
        using P = EAnimatedProperty;
        auto c = std::make_shared<AnimatorController>();
        c->name = "CowShop";
        AnimatorState cheer;
        cheer.name = "Cheer";
        // The hop keys end at 1, inside this length. Their heights are in art units: 7 *
        // CowArtUnit is 7 / 200, or 0.035 world units.
        cheer.length = 1.2f;
        // Two little hops, a happy nod and a busy tail.
        cheer.tracks = {Keys("Upper", P::PositionY,
                             {{0.f, 0.f},
                              {0.12f, 7.f * CowArtUnit},
                              {0.25f, 0.f},
                              {0.37f, 5.f * CowArtUnit},
                              {0.5f, 0.f},
                              {1.f, 0.f}}),
                        Wave("Upper/Head", P::RotationZ, 6.f, 2.f),
                        Wave("Upper/Tail", P::RotationZ, 25.f, 4.f),
                        Wave("Upper/Ear", P::RotationZ, 12.f, 2.f),
                        Wave("Upper/EarMirror", P::RotationZ, 12.f, 2.f, 0.25f),
                        Wave("Upper/Body", P::ScaleY, 0.03f, 2.f)};
        c->states = {cheer};
        return std::shared_ptr<const AnimatorController>(std::move(c));
    }();
    return controller;
}

}  // namespace moo
