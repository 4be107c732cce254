/*
 * Shows the frame rate in the text on its object, which Awake hides. Each Update first lets taps
 * change the visibility, then, if the text is enabled, refreshes the number. The text's own
 * enabled flag is the only record of being shown.
 */
#include "tools/UIFPSView.h"

#include "core/GameManager.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/ui/UIText.h"

#include <fmt/format.h>

namespace moo {

void UIFPSView::Awake() {
    myText = GetComponent<UIText>();
    if (UIText* text = myText.Get()) text->SetEnabled(false);
}

void UIFPSView::Start() { frameSkip = 0; }

bool UIFPSView::IsShown() const {
    const UIText* text = myText.Get();
    return text != nullptr && text->Enabled();
}

void UIFPSView::SetShown(UIText& text, bool shown) {
    // Listeners hear real changes only, though Update may ask for the same state on many frames.
    if (text.Enabled() == shown) return;
    text.SetEnabled(shown);
    OnShownChange.Invoke(shown);
}

void UIFPSView::Update() {
    UIText* text = myText.Get();
    if (text == nullptr) return;
    const GameManager* manager = GameManager::Instance();
    if ((manager == nullptr || manager->CurrentPhase() == EGameState::Pause) && Input::TouchCount() > 0) {
        // Five is tested first, since it also satisfies the test for two.
        if (Input::TapCount() >= 5)
            SetShown(*text, false);
        else if (Input::TapCount() >= 2)
            SetShown(*text, true);
    }
    if (!text->Enabled()) return;
    // A frame of 0.02 seconds reads "50.0"; one of zero length is passed over, which avoids
    // dividing by zero.
    if (frameSkip == 0 && Time::UnscaledDeltaTime() > 0.f)
        text->text = fmt::format("{:.1f}", 1.f / Time::UnscaledDeltaTime());
    frameSkip = frameSkip >= 5 ? 0 : frameSkip + 1;
}

}  // namespace moo
