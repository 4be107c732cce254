#pragma once
// A coin of a burst: it falls and rolls, and when the cow touches it (or the level resets) it is
// counted toward the level's tally, flies along a curve into the coin counter and is credited there.

#include "bonuses/DropPickup.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"

#include <array>

namespace moo {

class AudioSource;
class Collider2D;
class Rigidbody2D;

class CoinBehaviour : public DropPickup {
public:
    int value = 1;
    /// Seconds of the flight to the counter.
    float reachCounterTime = 2.f;
    Handle<AudioSource> collectAudioSource;

    /// Launches a coin fresh from the pool: it flies to counterPosition once collected.
    void Init(float dropHorizontalVel, float verticalForce, Vector3 counterPosition);
    void PickUp() override;
    /// Coins still on the ground are collected; their "+value" stays hidden, since the screen that
    /// comes (the menu) is no longer the field they lay on.
    void Reset() override { Collect(false); }
    bool Collected() const { return collected; }

protected:
    void Awake() override;

private:
    void Collect(bool showValue);
    Routine CoLaunch(float dropHorizontalVel, float verticalForce);
    void Arrive();

    Handle<Rigidbody2D> body;
    Handle<Collider2D> coll;
    std::array<Vector3, 2> pathPoints{};
    bool collected = false;
};

}  // namespace moo
