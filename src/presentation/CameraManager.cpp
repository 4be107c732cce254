#include "presentation/CameraManager.h"

#include "core/GameManager.h"
#include "orbs/OrbBounce.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/tween/Tween.h"

namespace moo {

void CameraManager::Awake() {
    Transform& t = Object().transform;
    const Vector3 p = t.Position();
    t.SetPosition({p.x, mainMenuY, p.z});
    restX = p.x;
    mainCamera = GetComponent<Camera>();
    if (mainCamera) mainCamera->orthographicSize = defaultSize;
    hub = GameManager::Instance();
    if (GameManager* manager = hub.Get()) {
        manager->cameraManager = this;
        manager->OnLevelStart.Add(this, &CameraManager::OnLevelStart);
        manager->OnBackToMenu.Add(this, &CameraManager::MoveToMainMenuPosition);
        manager->OnOrbImpact.Add(this, &CameraManager::OnOrbImpact);
    }
}

void CameraManager::OnDestroy() {
    if (GameManager* manager = hub.Get()) {
        manager->OnLevelStart.Remove(this, &CameraManager::OnLevelStart);
        manager->OnBackToMenu.Remove(this, &CameraManager::MoveToMainMenuPosition);
        manager->OnOrbImpact.Remove(this, &CameraManager::OnOrbImpact);
    }
}

void CameraManager::OnLevelStart(bool /*isBoss*/) { MoveToGameplayPosition(); }

void CameraManager::OnOrbImpact(const OrbBounce& orb) {
    Shake(orb.duration, orb.strength, orb.vibrato, orb.randomness, orb.fadeOut);
}

void CameraManager::MoveTo(float y, float size) {
    // Move and zoom run together, with the tweening library's default ease.
    Tween::MoveY(&Object(), y, movementDuration);
    if (mainCamera) Tween::CameraSize(mainCamera.Get(), size, movementDuration);
}

void CameraManager::MoveToGameplayPosition() { MoveTo(gameplayY, defaultSize); }
void CameraManager::MoveToShopPosition() { MoveTo(shopY, shopSize); }
void CameraManager::MoveToMainMenuPosition() { MoveTo(mainMenuY, defaultSize); }

void CameraManager::Shake(float duration, float strength, int vibrato, float randomness, bool fadeOut) {
    ++activeShakes;
    Tween::ShakePosition(&Object(), duration, strength, vibrato, randomness, fadeOut).OnComplete([this] {
        // Overlapping shakes bring the camera back once, after the last of them. A later shake starts
        // from where an earlier one had pushed the camera, so the way back is to the whole framing.
        if (--activeShakes > 0) return;
        const Vector3 p = Object().transform.Position();
        Tween::Move(&Object(), {restX, gameplayY, p.z}, movementDuration);
    });
}

}  // namespace moo
