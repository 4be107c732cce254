#pragma once
// The "+value" label of a coin: when the coin is collected it stays behind, fades in, waits and
// fades out, rising slowly. A label shown where another one still is goes above it, so that coins
// picked up together never write over each other. A label still shown when the level is reset
// (back to the menu) goes at once: it belongs to the field it was shown over.

#include "core/ResetComponent.h"
#include "platform/core/Handle.h"

#include <vector>

namespace moo {

class WorldText;

class CoinValueText : public ResetComponent {
public:
    float fadeOutDelay = 0.2f;
    float fadeDuration = 0.5f;
    /// World units per second upward while shown.
    float riseSpeed = 0.6f;
    Handle<WorldText> text;

    void DoEffect();
    bool Showing() const { return showing; }
    void Reset() override;
    /// Forgets the labels shown (a fresh game; their scene is gone).
    static void ForgetShown();

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    /// Moves up past every label still shown that this one would cover.
    void ClearOfOthers();

    Routine CoEffect();
    Routine CoFade(float from, float to);

    /// The labels being shown, in every scene; a label leaves when it is destroyed.
    static std::vector<CoinValueText*>& Shown();

    bool showing = false;
};

}  // namespace moo
