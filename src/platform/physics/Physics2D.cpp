/*
 * Keeps one process-wide set of physics settings and passes overlap queries on to the current
 * scene's world. The layer matrix is one bit mask per layer, kept symmetric by writing both rows
 * on each change. A counter moves with the matrix, and worlds compare it with the value they last
 * saw to learn that their pairs must be judged again.
 */
#include "platform/physics/Physics2D.h"

#include "platform/core/Layers.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/physics/PhysicsWorld.h"

#include <array>

namespace moo {
namespace {

struct Settings {
    Vector2 gravity{0.f, -9.81f};
    // Starts with every bit set; a plain zeroed array would let no layer collide.
    std::array<unsigned, Layers::Count> masks = [] {
        std::array<unsigned, Layers::Count> all{};
        all.fill(~0u);
        return all;
    }();
    std::uint64_t matrixVersion = 0;
    // Above one fixed step of gravity (0.2 at 0.02 s), so resting bodies do not jitter, yet low
    // enough that a small orb's slow bounce still bounces.
    float bounceThreshold = 0.5f;
};

Settings& S() {
    static Settings settings;
    return settings;
}

bool ValidLayer(int layer) { return layer >= 0 && layer < Layers::Count; }

}  // namespace

Vector2 Physics2D::Gravity() { return S().gravity; }
void Physics2D::SetGravity(Vector2 value) { S().gravity = value; }

// With a = 3 and b = 5, row 3 loses bit 5 and row 5 loses bit 3, so either row alone answers for
// the pair.
void Physics2D::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (!ValidLayer(a) || !ValidLayer(b)) {
        Log::Warning("Physics2D.IgnoreLayerCollision: layers {} and {} are not both in 0..31", a, b);
        return;
    }
    Settings& s = S();
    const auto ua = static_cast<std::size_t>(a);
    const auto ub = static_cast<std::size_t>(b);
    if (ignore) {
        s.masks[ua] &= ~(1u << b);
        s.masks[ub] &= ~(1u << a);
    } else {
        s.masks[ua] |= 1u << b;
        s.masks[ub] |= 1u << a;
    }
    ++s.matrixVersion;
}

bool Physics2D::GetIgnoreLayerCollision(int a, int b) {
    if (!ValidLayer(a) || !ValidLayer(b)) return false;
    return (S().masks[static_cast<std::size_t>(a)] & (1u << b)) == 0;
}

unsigned Physics2D::GetLayerCollisionMask(int layer) {
    return ValidLayer(layer) ? S().masks[static_cast<std::size_t>(layer)] : 0u;
}

float Physics2D::BounceThreshold() { return S().bounceThreshold; }
void Physics2D::SetBounceThreshold(float speed) { S().bounceThreshold = speed < 0.f ? 0.f : speed; }

std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vector2 center, float radius, unsigned layerMask) {
    Scene* scene = Scene::Current();
    if (scene == nullptr) return {};
    return scene->Facility<PhysicsWorld>().OverlapCircleAll(center, radius, layerMask);
}

Collider2D* Physics2D::OverlapCircle(Vector2 center, float radius, unsigned layerMask) {
    Scene* scene = Scene::Current();
    if (scene == nullptr) return nullptr;
    return scene->Facility<PhysicsWorld>().OverlapCircle(center, radius, layerMask);
}

// The counter must not restart at 0: a world that last saw 1 would miss the next change if that
// brought it back to 1.
void Physics2D::ResetSettings() {
    const std::uint64_t version = S().matrixVersion;
    S() = Settings{};
    S().matrixVersion = version + 1;
}

std::uint64_t Physics2D::MatrixVersion() { return S().matrixVersion; }

}  // namespace moo
