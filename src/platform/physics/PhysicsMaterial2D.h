#pragma once
// Surface values shared by the colliders that point at the same material.

namespace moo {

struct PhysicsMaterial2D {
    /// 0 keeps no speed across a bounce, 1 keeps all of it; two surfaces bounce by the larger value.
    float bounciness = 0.f;
    /// Two surfaces rub by the geometric mean of their values.
    float friction = 0.4f;
};

}  // namespace moo
