#pragma once
// The "+value" label of a coin: when the coin is collected it stays behind, fades in, waits and
// fades out.

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace moo {

class WorldText;

class CoinValueText : public Component {
public:
    float fadeOutDelay = 0.2f;
    float fadeDuration = 0.5f;
    Handle<WorldText> text;

    void DoEffect();

protected:
    void Awake() override;

private:
    Routine CoEffect();
    Routine CoFade(float from, float to);
};

}  // namespace moo
