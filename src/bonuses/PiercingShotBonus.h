#pragma once
// For its duration every shot of the cow pierces orbs.

#include "bonuses/TemporaryBonus.h"

#include <optional>

namespace moo {

class PlayerShoot;

class PiercingShotBonus : public TemporaryBonus {
public:
    void ActivateBonus() override;
    void DeactivateBonus() override;

protected:
    void Awake() override;

private:
    /// The shot template the bonus replaced, handed back at its end.
    std::optional<Template> overridedProjectile;
    Handle<PlayerShoot> playerShoot;
};

}  // namespace moo
