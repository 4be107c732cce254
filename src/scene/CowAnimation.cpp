/*
 * Builds the cow's four-state animator graph once and hands out the same shared controller.
 * MotionSpeed and Shooting drive the transitions, through the two condition helpers, and the
 * states are put together from tracks that address the model's parts by path, some of them shared.
 */
#include "scene/CowAnimation.h"

#include "platform/render/AnimatorController.h"
#include "player/OnPlayerWalkCycle.h"
#include "scene/AnimationTracks.h"
#include "scene/CowRig.h"

namespace moo {
namespace {

AnimatorCondition Moving(bool moving) {
    // "MotionSpeed" is the distance walked in the frame; below this the cow counts as standing.
    return {"MotionSpeed", moving ? EConditionMode::Greater : EConditionMode::Less, 0.002f};
}

AnimatorCondition Shooting(bool shooting) {
    return {"Shooting", shooting ? EConditionMode::If : EConditionMode::IfNot};
}

}  // namespace

std::shared_ptr<const AnimatorController> CowAnimation::Controller() {
    static const std::shared_ptr<const AnimatorController> controller = [] {
        using P = EAnimatedProperty;
        auto c = std::make_shared<AnimatorController>();
        c->name = "Cow";
        c->parameters = {{"MotionSpeed", EAnimatorParameterType::Float}, {"Shooting", EAnimatorParameterType::Bool}};
        const auto walkHook = std::make_shared<OnPlayerWalkCycle>();

        // Half a cycle of phase sets the legs in diagonal pairs: LegBack swings with LegFrontFar,
        // against LegFront and LegBackFar. Upper bobs twice per cycle, once for each pair.
        const std::vector<AnimationTrack> legs = {Wave("LegBack", P::RotationZ, 20.f),
                                                  Wave("LegFrontFar", P::RotationZ, 20.f),
                                                  Wave("LegFront", P::RotationZ, 20.f, 1.f, 0.5f),
                                                  Wave("LegBackFar", P::RotationZ, 20.f, 1.f, 0.5f),
                                                  Wave("Upper", P::PositionY, 2.f * CowArtUnit, 2.f),
                                                  Wave("Upper/Tail", P::RotationZ, 20.f)};
        const AnimationTrack breathe = Wave("Upper/Body", P::ScaleY, 0.02f);
        // A single key, so the head holds a steady 3 degrees.
        const AnimationTrack tiltUp = Keys("Upper/Head", P::RotationZ, {{0.f, 3.f}}, true);
        // The cannon kicks down as each volley leaves.
        const AnimationTrack recoil =
            Keys("Upper/WeaponMount", P::PositionY, {{0.f, 0.f}, {0.12f, -6.f * CowArtUnit}, {1.f, 0.f}});

        AnimatorState idle;
        idle.name = "Idle";
        idle.length = 2.f;
        // The mirrored ear flicks 0.02 after the first, so the two do not move as one.
        idle.tracks = {breathe, Wave("Upper/Head", P::RotationZ, 4.f), Wave("Upper/Tail", P::RotationZ, 12.f),
                       Keys("Upper/Ear", P::RotationZ,
                            {{0.f, 0.f}, {0.7f, 0.f}, {0.75f, 15.f}, {0.8f, -15.f}, {0.85f, 0.f}, {1.f, 0.f}}),
                       Keys("Upper/EarMirror", P::RotationZ,
                            {{0.f, 0.f}, {0.72f, 0.f}, {0.77f, 15.f}, {0.82f, -15.f}, {0.87f, 0.f}, {1.f, 0.f}})};
        // The two-condition entry stands first because Shooting or Walk alone would also match a
        // cow that shoots while moving.
        idle.transitions = {
            {"ShootingWalk", {Shooting(true), Moving(true)}}, {"Shooting", {Shooting(true)}}, {"Walk", {Moving(true)}}};

        AnimatorState walk;
        walk.name = "Walk";
        walk.length = 0.5f;
        // At 60 frames a second a stride of 0.05 units a frame plays the cycle at its own pace.
        walk.speed = 20.f;
        // Multiplies the speed above: 0.05 gives 0.05 * 20 = 1, while 0.1 gives 2 and plays the
        // half-second cycle in 0.25 seconds.
        walk.speedParameter = "MotionSpeed";
        walk.tracks = legs;
        walk.tracks.push_back(Wave("Upper/Head", P::RotationZ, 3.f, 2.f));
        walk.transitions = {{"ShootingWalk", {Shooting(true)}}, {"Idle", {Moving(false)}}};
        walk.hooks = {walkHook};

        AnimatorState shooting;
        shooting.name = "Shooting";
        shooting.length = 0.2f;
        shooting.tracks = {tiltUp, recoil};
        shooting.transitions = {{"Idle", {Shooting(false)}}, {"ShootingWalk", {Moving(true)}}};

        // Copied once walk is complete, to inherit its length, its MotionSpeed pacing and the walk
        // hook; name, tracks and transitions are replaced below.
        AnimatorState shootingWalk = walk;
        shootingWalk.name = "ShootingWalk";
        // Starts again from the plain legs, so walk's head wave does not compete with the steady
        // tilt.
        shootingWalk.tracks = legs;
        shootingWalk.tracks.push_back(tiltUp);
        shootingWalk.tracks.push_back(Wave("Upper/WeaponMount", P::PositionY, 3.f * CowArtUnit, 4.f));
        shootingWalk.transitions = {{"Walk", {Shooting(false)}}, {"Shooting", {Moving(false)}}};

        c->states = {idle, walk, shooting, shootingWalk};
        return c;
    }();
    return controller;
}

}  // namespace moo
