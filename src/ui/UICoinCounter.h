#pragma once
// The coin counter of the main screen. Always up in the menus; during play hidden, popping up for a
// moment when the balance changes and bouncing when a flying coin reaches it. It also tells the
// drops where on the play field it sits, so that collected coins fly toward it.

#include "platform/core/Math.h"
#include "ui/UICounterVisualization.h"

namespace moo {

class UIText;

class UICoinCounter : public UICounterVisualization {
public:
    float showTime = 1.5f;
    Vector3 pivotOffset{-0.5f, -0.2f, 0.1f};
    Vector3 punch{1.f, 1.f, 1.f};
    float duration = 0.15f;
    int vibrato = 10;
    float elasticity = 1.f;

    /// The play-field point that coins fly to.
    Vector3 WorldPosition() const { return worldPosition; }
    bool Bouncing() const { return bouncing; }

    void TemporaryShow();
    void Bounce();
    void UpdateUI(int currentCollected);

protected:
    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    UIText* counterField = nullptr;
    Vector3 worldPosition;
    bool bouncing = false;
};

}  // namespace moo
