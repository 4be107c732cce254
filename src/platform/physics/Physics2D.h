#pragma once
// Project-wide physics settings (gravity, the layer collision matrix, the bounce threshold) and
// the queries game code runs against the current scene's world.

#include "platform/core/Math.h"

#include <cstdint>
#include <vector>

namespace moo {

class Collider2D;

class Physics2D {
public:
    static constexpr unsigned AllLayers = ~0u;

    static Vector2 Gravity();
    static void SetGravity(Vector2 value);

    /// Colliders on layers a and b pass through each other while ignored (symmetric).
    static void IgnoreLayerCollision(int a, int b, bool ignore = true);
    static bool GetIgnoreLayerCollision(int a, int b);
    /// Bit n set: this layer collides with layer n.
    static unsigned GetLayerCollisionMask(int layer);

    /// Approach speed below which contacts do not bounce; read when a collider joins the world.
    static float BounceThreshold();
    static void SetBounceThreshold(float speed);

    /// Every collider in the simulation that overlaps the circle, triggers included.
    static std::vector<Collider2D*> OverlapCircleAll(Vector2 center, float radius, unsigned layerMask = AllLayers);
    /// The first such collider, or null.
    static Collider2D* OverlapCircle(Vector2 center, float radius, unsigned layerMask = AllLayers);

    /// Default gravity, every layer colliding, default threshold (tests, a fresh run).
    static void ResetSettings();
    /// Grows on every change of the matrix; worlds refilter their colliders when it moves.
    static std::uint64_t MatrixVersion();
};

}  // namespace moo
