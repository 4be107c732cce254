/*
 * Shows a label once its coin is collected: DoEffect detaches it, finds it a free spot, lists it
 * and starts the fades, while Update lifts it. The static list of raw pointers lets labels avoid
 * each other, and OnDestroy must take a label out before its pointer goes stale.
 */
#include "bonuses/CoinValueText.h"

#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/ui/WorldText.h"

#include <algorithm>
#include <cmath>

namespace moo {

void CoinValueText::Awake() {
    ResetComponent::Awake();
    if (!text) text = GetComponent<WorldText>();
    // Invisible until the first fade raises the alpha.
    if (WorldText* label = text.Get()) label->color.a = 0.f;
}

std::vector<CoinValueText*>& CoinValueText::Shown() {
    static std::vector<CoinValueText*> shown;
    return shown;
}

void CoinValueText::ForgetShown() { Shown().clear(); }

void CoinValueText::DoEffect() {
    // Detached before the spot is sought, so that the coin's flight does not carry the label away.
    Object().SetParent(nullptr);
    ClearOfOthers();
    // A repeated call must not list the label twice.
    if (!showing) Shown().push_back(this);
    showing = true;
    StartCoroutine(CoEffect());
}

void CoinValueText::OnDestroy() {
    std::erase(Shown(), this);
    ResetComponent::OnDestroy();
}

void CoinValueText::Reset() {
    // A label not yet shown still belongs to its coin and is left alone.
    if (showing) GetScene().Destroy(&Object());
}

// With font size 1 a line is 1.2 high: against labels at heights 0 and 1.2, a new one at 0 moves
// to 1.2, then to 2.4. The list is walked again after a move, because the new height may meet a
// label already passed.
void CoinValueText::ClearOfOthers() {
    const WorldText* own = text.Get();
    if (own == nullptr) return;
    // A line of text is about 1.2 font sizes high; labels are about three font sizes wide.
    const float lineHeight = own->fontSize * 1.2f;
    const float width = own->fontSize * 3.f;
    Vector3 position = Object().transform.Position();
    bool moved = true;
    while (moved) {
        moved = false;
        for (const CoinValueText* other : Shown()) {
            if (other == this || &other->GetScene() != &GetScene()) continue;
            const Vector3 at = other->Object().transform.Position();
            // Only ever upward, and only by a real step, so that the search ends.
            const float above = at.y + lineHeight;
            if (std::abs(at.x - position.x) < width && std::abs(at.y - position.y) < lineHeight &&
                above > position.y + lineHeight * 0.01f) {
                position.y = above;
                moved = true;
            }
        }
    }
    Object().transform.SetPosition(position);
}

void CoinValueText::Update() {
    if (!showing) return;
    Vector3 position = Object().transform.Position();
    position.y += riseSpeed * Time::DeltaTime();
    Object().transform.SetPosition(position);
}

Routine CoinValueText::CoEffect() {
    co_await CoFade(0.f, 1.f);
    co_await WaitSeconds{fadeOutDelay};
    co_await CoFade(1.f, 0.f);
    GetScene().Destroy(&Object());
}

// Halfway through a fade from 0 to 1 the alpha is 0.5. A duration of 0 skips the loop, and with it
// the division, and sets the end value directly.
Routine CoinValueText::CoFade(float from, float to) {
    for (float t = 0.f; t < fadeDuration; t += Time::DeltaTime()) {
        if (WorldText* label = text.Get()) label->color.a = from + (to - from) * std::min(1.f, t / fadeDuration);
        co_await WaitFrames{1};
    }
    // The loop stops short of the end value, so it is set exactly here.
    if (WorldText* label = text.Get()) label->color.a = to;
}

}  // namespace moo
