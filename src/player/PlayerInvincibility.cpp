/*
 * Runs the player's two forms of invincibility as coroutines that share one slot,
 * invincibilityRoutine. Revive and ActiveInvincibility each stop the routine in the slot before
 * starting their own, and a routine that reaches its end puts the collider back on its default
 * layer and empties the slot. SetInvincibilityData supplies the renderers that blink and the
 * materials that glow, and has to be called again for a new model.
 */
#include "player/PlayerInvincibility.h"

#include "platform/core/Layers.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "player/LostOnCollision.h"

#include <algorithm>

namespace moo {

// The skin manager may hand over a cow model before this component is created.
PlayerInvincibility::PlayerInvincibility() : matColorID(Material::PropertyToID("_FresnelColor")) {}

void PlayerInvincibility::Awake() {
    if (auto* collider = GetComponentInChildren<Collider2D>()) {
        colliderObject = &collider->Object();
        defaultLayer = collider->Object().Layer();
    } else {
        Log::Warning("PlayerInvincibility on '{}': no 2D collider; invincibility changes nothing", Object().Name());
    }
    invulnerableLayer = Layers::NameToLayer(invulnerableLayerName);
    if (invulnerableLayer < 0) {
        Log::Error("PlayerInvincibility on '{}': no physics layer named '{}'; the player stays touchable",
                   Object().Name(), invulnerableLayerName);
        // With this fallback, later layer switches leave the collider where it was.
        invulnerableLayer = defaultLayer;
    }
    if (blinkFrequency <= 0.f) {
        Log::Error("PlayerInvincibility on '{}': blink interval {} must be positive; using 0.2 s", Object().Name(),
                   blinkFrequency);
        // CoBlinking advances its clock by this value, so zero or less would keep its loop from
        // ending.
        blinkFrequency = 0.2f;
    }
    GameStateBehaviour::Awake();
}

void PlayerInvincibility::OnEnable() {
    std::erase_if(rends, [](const Handle<Renderer>& r) { return !r; });
}

void PlayerInvincibility::OnDisable() {
    if (!invincibilityRoutine) return;
    // The routine runs on; only its visible effects end now.
    SetRimColor(Color::Clear());
    SetShield(false);
    SetColliderLayer(defaultLayer);
    SetRenderersEnabled(true);
    invincibilityRoutine.reset();
}

void PlayerInvincibility::Record(RoutineHandle routine) {
    // A routine that ended while starting has nothing left to record.
    if (routine.IsRunning()) invincibilityRoutine = routine;
}

void PlayerInvincibility::Revive() {
    if (auto* lost = GetComponent<LostOnCollision>()) lost->Appear();
    if (invincibilityRoutine) {
        // Left running, the old routine would restore the default layer in the middle of the new
        // blinking.
        invincibilityRoutine->Stop();
        invincibilityRoutine.reset();
    }
    Record(StartCoroutine(CoBlinking(reviveInvincibilityTime)));
}

Routine PlayerInvincibility::CoBlinking(float duration) {
    SetColliderLayer(invulnerableLayer);
    // The clock adds up nominal waits and is tested once per off and on pair, so the total rounds
    // up: 0.7 s in steps of 0.2 s passes the test at 0 and 0.4 and ends at 0.8.
    float elapsed = 0.f;
    while (elapsed < duration) {
        SetRenderersEnabled(false);
        co_await WaitSeconds{blinkFrequency};
        elapsed += blinkFrequency;
        SetRenderersEnabled(true);
        co_await WaitSeconds{blinkFrequency};
        elapsed += blinkFrequency;
    }
    SetRenderersEnabled(true);
    SetColliderLayer(defaultLayer);
    invincibilityRoutine.reset();
}

void PlayerInvincibility::ActiveInvincibility(float duration) {
    if (invincibilityRoutine) {
        // A stopped routine does not reach its own clean-up, so renderers and layer are restored
        // here; a blink may have been cut in its off half.
        invincibilityRoutine->Stop();
        SetRenderersEnabled(true);
        SetColliderLayer(defaultLayer);
        invincibilityRoutine.reset();
    }
    Record(StartCoroutine(CoBonusInvincibility(duration)));
}

Routine PlayerInvincibility::CoBonusInvincibility(float duration) {
    // A duration of 0 skips the wait, so the body runs straight to the clean-up and has emptied
    // the slot before Record sees the handle.
    if (duration > 0.f) {
        SetColliderLayer(invulnerableLayer);
        SetRimColor(invincibilityColor);
        SetShield(true);
        co_await WaitSeconds{duration};
    }
    SetRimColor(Color::Clear());
    SetShield(false);
    SetColliderLayer(defaultLayer);
    invincibilityRoutine.reset();
}

void PlayerInvincibility::SetInvincibilityData(SceneObject& model) {
    rends.clear();
    cowMaterials.clear();
    for (Renderer* renderer : model.GetComponentsInChildren<Renderer>()) {
        rends.emplace_back(renderer);
        renderer->GetMaterials();  // makes this player's own copies
        // Read after GetMaterials so that the list holds the copies; tinting the originals would
        // colour everything else that uses them.
        for (const auto& material : renderer->SharedMaterials()) cowMaterials.push_back(material);
    }
    SetRimColor(Color::Clear());
}

void PlayerInvincibility::SetRenderersEnabled(bool value) {
    for (const auto& renderer : rends)
        if (renderer) renderer->SetEnabled(value);
}

void PlayerInvincibility::SetRimColor(Color color) {
    for (const auto& material : cowMaterials) material->SetColor(matColorID, color);
}

void PlayerInvincibility::SetShield(bool value) {
    if (invincibilityParticle) invincibilityParticle->SetActive(value);
}

void PlayerInvincibility::SetColliderLayer(int layer) {
    if (colliderObject) colliderObject->SetLayer(layer);
}

}  // namespace moo
