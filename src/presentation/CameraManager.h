#pragma once
// The one orthographic camera: moved between the menu, shop and play framings, shaken by impacts.

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace moo {

class Camera;
class GameManager;
class OrbBounce;

class CameraManager : public Component {
public:
    float gameplayY = 2.f;
    float shopY = 2.f;
    float mainMenuY = 2.f;
    float movementDuration = 1.5f;
    float defaultSize = 5.f;
    float shopSize = 3.f;

    Camera* MainCamera() const { return mainCamera.Get(); }
    float MainMenuToGameplayYDiff() const { return mainMenuY - gameplayY; }
    void MoveToGameplayPosition();
    void MoveToShopPosition();
    void MoveToMainMenuPosition();
    /// Shakes the camera; when the last running shake ends it goes back to the gameplay height.
    void Shake(float duration, float strength, int vibrato, float randomness, bool fadeOut);
    int ActiveShakes() const { return activeShakes; }

protected:
    /// Joins the game manager, when there is one: it moves to play and back, and shakes on impacts.
    void Awake() override;
    void OnDestroy() override;

private:
    void MoveTo(float y, float size);
    void OnLevelStart(bool isBoss);
    void OnOrbImpact(const OrbBounce& orb);

    Handle<GameManager> hub;
    Handle<Camera> mainCamera;
    int activeShakes = 0;
    /// The camera's x, which every framing keeps.
    float restX = 0.f;
};

}  // namespace moo
