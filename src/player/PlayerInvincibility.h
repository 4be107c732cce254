#pragma once
// Invincibility moves the player's collider to a layer that damagers do not touch: blinking for a
// moment after a revive, or glowing with a shield during the invincibility bonus.

#include "core/GameStateBehaviour.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace moo {

class Material;
class Renderer;
class SceneObject;

class PlayerInvincibility : public GameStateBehaviour {
public:
    /// Seconds of blinking after a revive.
    float reviveInvincibilityTime = 0.7f;
    /// Seconds of each off and each on interval of the blinking.
    float blinkFrequency = 0.2f;
    std::string invulnerableLayerName = "InvulnerablePlayer";
    /// The shield effect shown during the bonus.
    Handle<SceneObject> invincibilityParticle;
    /// Rim colour during the bonus (may exceed 1).
    Color invincibilityColor{1.f, 0.922f, 0.016f, 1.f};

    PlayerInvincibility();

    /// An invincibility routine is recorded.
    bool IsActive() const { return invincibilityRoutine.has_value(); }
    /// Starts the bonus invincibility for a duration; 0 ends it.
    void ActiveInvincibility(float duration);
    /// After the revive control has returned to gameplay: reappear and blink.
    void Revive();
    /// Collects the renderers and materials of a new cow model.
    void SetInvincibilityData(SceneObject& model);
    /// This player's own copies of the cow model's materials.
    const std::vector<std::shared_ptr<Material>>& CowMaterials() const { return cowMaterials; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Routine CoBlinking(float duration);
    Routine CoBonusInvincibility(float duration);
    void Record(RoutineHandle routine);
    void SetRenderersEnabled(bool value);
    void SetRimColor(Color color);
    void SetShield(bool value);
    void SetColliderLayer(int layer);

    std::vector<Handle<Renderer>> rends;
    std::vector<std::shared_ptr<Material>> cowMaterials;
    std::optional<RoutineHandle> invincibilityRoutine;
    Handle<SceneObject> colliderObject;
    int defaultLayer = 0;
    int invulnerableLayer = 0;
    int matColorID;
};

}  // namespace moo
