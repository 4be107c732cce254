#pragma once
// For its duration nothing can hurt the cow.

#include "bonuses/TemporaryBonus.h"

namespace moo {

class PlayerInvincibility;

class InvincibilityBonus : public TemporaryBonus {
public:
    void ActivateBonus() override;
    void DeactivateBonus() override;

protected:
    void Awake() override;

private:
    Handle<PlayerInvincibility> playerInvincibility;
};

}  // namespace moo
