#pragma once
// The boss wanders like the saucer and, on a loop, stops, sinks towards the player, waits and rises
// again. Near the "Limit" objects a turn always heads back towards the middle; the limits turn it
// only while it wanders.

#include "orbs/SpawnerMovement.h"
#include "platform/tween/Sequence.h"

#include <array>

namespace moo {

class SceneObject;

class BossMovement : public SpawnerMovement {
public:
    /// Range of the wait before each descent, drawn once per boss (seconds).
    float minVerticalWait = 4.f;
    float maxVerticalWait = 10.f;
    /// Duration of the descent and of the climb.
    float verticalMovementDuration = 3.f;
    /// Depth of the descent.
    float heightOffsetY = 4.f;
    /// Time spent at the bottom.
    float stopDuration = 2.f;

    /// Stops the body; the remembered velocity stays.
    void RemoveVelocity();
    void InvertAndRandomizeSpeed() override;

    /// -1 or +1 while beyond a limit (the side of it), else 0.
    int OutOfMap() const { return outOfMap; }
    float StartPosition() const { return startPosition; }
    float EndPosition() const { return endPosition; }
    /// The wait before each descent, once the cycle is built (else 0).
    float VerticalWait() const { return verticalWait; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;
    void OnCollisionEnter2D(const Collision2D& collision) override;

private:
    void BuildSequence();

    /// The looping cycle of the vertical movement: wait, sink, stop, rise.
    Sequence sequence;
    bool sequenceBuilt = false;
    float verticalWait = 0.f;
    float startPosition = 0.f;
    float endPosition = 0.f;
    /// Index 0: the limit on the negative-x side.
    std::array<Handle<SceneObject>, 2> limits;
    float limitOffset = 0.f;
    int outOfMap = 0;
    /// False from the start of a descent to the end of the climb: no sideways movement then.
    bool wandering = true;
};

}  // namespace moo
