#include "bonuses/CoinValueText.h"

#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/ui/WorldText.h"

#include <algorithm>

namespace moo {

void CoinValueText::Awake() {
    if (!text) text = GetComponent<WorldText>();
    if (WorldText* label = text.Get()) label->color.a = 0.f;
}

void CoinValueText::DoEffect() {
    Object().SetParent(nullptr);
    StartCoroutine(CoEffect());
}

Routine CoinValueText::CoEffect() {
    co_await CoFade(0.f, 1.f);
    co_await WaitSeconds{fadeOutDelay};
    co_await CoFade(1.f, 0.f);
    GetScene().Destroy(&Object());
}

Routine CoinValueText::CoFade(float from, float to) {
    for (float t = 0.f; t < fadeDuration; t += Time::DeltaTime()) {
        if (WorldText* label = text.Get()) label->color.a = from + (to - from) * std::min(1.f, t / fadeDuration);
        co_await WaitFrames{1};
    }
    if (WorldText* label = text.Get()) label->color.a = to;
}

}  // namespace moo
