#pragma once
// The base of everything a canvas draws in a UI box: a colour (tint) and whether it catches
// presses. Controls darken or grey their graphic through the state tint, which multiplies the
// colour without overwriting what game code set.

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace moo {

class RectTransform;

namespace detail {
class UIDrawContext;
struct UINode;
}  // namespace detail

class UIGraphic : public Component {
public:
    Color color = Color::White();
    /// Whether presses on the box hit this graphic (and its controls).
    bool raycastTarget = true;

    Color StateTint() const { return stateTint; }
    void SetStateTint(Color tint) { stateTint = tint; }
    /// The colour as drawn: colour, state tint and the canvas groups' alpha.
    Color DrawnColor(const detail::UINode& node) const;

    RectTransform* Rect() const;

    /// Called by the canvas in hierarchy order.
    virtual void DrawUI(detail::UIDrawContext& context, const detail::UINode& node) = 0;

protected:
    /// Gives the object a RectTransform when it has none; subclasses call it first.
    void Awake() override;

private:
    Color stateTint = Color::White();
};

}  // namespace moo
