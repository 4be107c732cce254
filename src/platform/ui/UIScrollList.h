#pragma once
// A scrolling list: a content box moved inside a viewport (clipped by a UIRectMask on the
// viewport) by dragging. Past an end the content stretches like rubber and springs back on
// release; a fling keeps going and slows down. Without a pointer it glides a step at a time
// (ScrollBy). Runs on real time, so it scrolls while paused.

#include "platform/core/Handle.h"
#include "platform/ui/UIPointerTarget.h"
#include "platform/ui/UIRect.h"

#include <vector>

namespace moo {

class RectTransform;

class UIScrollList : public UIPointerTarget {
public:
    Handle<RectTransform> content;
    /// The visible box; the list's own box when unset.
    Handle<RectTransform> viewport;
    bool horizontal = false;
    bool vertical = true;
    /// Rubber ends (else the content stops hard at the ends).
    bool elastic = true;
    /// Seconds the spring takes to bring an overstretched end back.
    float elasticity = 0.1f;
    bool inertia = true;
    /// Share of the speed kept after one second of coasting.
    float decelerationRate = 0.135f;
    /// Seconds a ScrollBy step takes to glide into place.
    float glideTime = 0.12f;

    /// Canvas units per second.
    Vector2 Velocity() const { return velocity; }
    void StopMovement() { velocity = {}; }
    bool IsDragging() const { return dragging; }
    /// 0 at the start (top or left) to 1 at the end, per axis; 0 when the content fits.
    Vector2 NormalizedPosition() const;
    void SetNormalizedPosition(Vector2 position);
    /// Glides the view by shares of its own size, x toward the right end and y toward the bottom,
    /// stopping at the ends. A step during a glide adds to where it goes.
    void ScrollBy(Vector2 views);

    bool HandlesDrag() const override { return true; }
    void OnBeginDrag(const PointerEventData& data) override;
    void OnDrag(const PointerEventData& data) override;
    void OnEndDrag(const PointerEventData& data) override;

protected:
    void Update() override;
    void OnDisable() override;

private:
    RectTransform* View() const;
    /// How far the content, moved by delta, must go back to lie within the viewport's limits.
    Vector2 OffsetFor(Vector2 delta) const;
    void MoveContentTo(Vector2 anchoredPosition);
    void Glide(float dt);

    struct Sample {
        double time;
        Vector2 position;
    };

    bool dragging = false;
    Vector2 dragTotal;  // canvas units since the drag began
    Vector2 contentStart;
    Vector2 velocity;
    bool gliding = false;
    Vector2 glideTarget;          // the content's anchored position a ScrollBy step ends at
    std::vector<Sample> samples;  // the content's recent places while dragged, for the fling
};

}  // namespace moo
