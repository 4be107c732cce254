#pragma once
// Mirrors its box left to right with the left-handed layout (the pause control and the counters
// go to the other side of the screen), and back again when it is switched off; a panel of the
// box that slides in from a side slides in from the other one.

#include "core/ComfortSettings.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/ui/UIPanel.h"

namespace moo {

class RectTransform;

class UILeftHandedMirror : public Component {
public:
    /// A panel whose side slide follows the mirror; optional.
    Handle<UIPanel> slidingPanel;

    bool Mirrored() const { return mirrored; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnComfortChanged(EComfortOption option);
    void Apply();

    Handle<RectTransform> box;
    /// The box as built, right-handed.
    Vector2 anchorMin;
    Vector2 anchorMax;
    Vector2 pivot;
    Vector2 anchoredPosition;
    UIPanel::EAnimation builtSlide = UIPanel::EAnimation::None;
    bool mirrored = false;
};

}  // namespace moo
