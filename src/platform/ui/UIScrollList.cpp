/*
 * Moves a content box by writing its anchoredPosition, in one of three modes that Update picks
 * between: a glide set up by ScrollBy, free motion (spring or coasting), or a drag. While
 * dragging, OnDrag places the content and Update only records samples, which OnEndDrag turns into
 * the velocity that later updates coast on. OffsetFor measures how far a position lies past the
 * limits, for dragging, springing and choosing a glide's end. Glide, spring and coasting share the
 * velocity field, so a new drag or ScrollBy clears it first.
 */
#include "platform/ui/UIScrollList.h"

#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace moo {

namespace {

/// Seconds of finger movement that make the speed of a fling.
constexpr double flingWindow = 0.1;

/// How far an overstretched end shows: less and less as the finger pulls further.
float RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0.f) return 0.f;
    // The result grows with the pull but stays below viewSize: in a view of 400, a pull of 100
    // shows as about 48.
    return (1.f - 1.f / (std::abs(overStretching) * 0.55f / viewSize + 1.f)) * viewSize * Mathf::Sign(overStretching);
}

/// A critically damped spring toward target reaching it in about smoothTime.
float SmoothDamp(float current, float target, float& speed, float smoothTime, float dt) {
    // The floor keeps the division for omega finite when smoothTime is zero.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.f / smoothTime;
    const float x = omega * dt;
    // Approximates exp(-x) closely, so the motion looks much the same at different frame rates.
    const float decay = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (speed + omega * change) * dt;
    // The speed is carried from call to call, so the caller must keep it between frames.
    speed = (speed - omega * temp) * decay;
    float result = target + (change + temp) * decay;
    // Never overshoot the target.
    if ((target - current > 0.f) == (result > target)) {
        result = target;
        speed = dt > 0.f ? (result - target) / dt : 0.f;
    }
    return result;
}

}  // namespace

RectTransform* UIScrollList::View() const {
    if (viewport) return viewport.Get();
    return GetComponent<RectTransform>();
}

// Returns zero within the limits. With a view from 0 to 400 and content from -600 to 400, a delta
// of -50 in y puts the top at 350 and gives +50, while +50 is allowed and gives 0.
Vector2 UIScrollList::OffsetFor(Vector2 delta) const {
    const RectTransform* view = View();
    if (!content || view == nullptr) return {};
    const UIRect viewBox = view->CanvasRect();
    const UIRect box = content->CanvasRect();
    Vector2 lo = box.Min() + delta;
    Vector2 hi = box.Max() + delta;
    // Content smaller than the view behaves as if it filled the view around its pivot.
    const Vector2 pivot = content->pivot;
    if (box.width < viewBox.width) {
        // The missing size is shared out by the pivot: with a pivot y of 1 all of it goes below,
        // so short content rests against the top of the view. Without this both ends would ask for
        // a correction at once.
        const float extra = viewBox.width - box.width;
        lo.x -= extra * pivot.x;
        hi.x += extra * (1.f - pivot.x);
    }
    if (box.height < viewBox.height) {
        const float extra = viewBox.height - box.height;
        lo.y -= extra * pivot.y;
        hi.y += extra * (1.f - pivot.y);
    }
    Vector2 offset;
    if (horizontal) {
        const float toLeft = viewBox.x - lo.x;
        const float toRight = viewBox.XMax() - hi.x;
        if (toLeft < -0.001f)
            offset.x = toLeft;
        else if (toRight > 0.001f)
            offset.x = toRight;
    }
    if (vertical) {
        const float toTop = viewBox.YMax() - hi.y;
        const float toBottom = viewBox.y - lo.y;
        if (toTop > 0.001f)
            offset.y = toTop;
        else if (toBottom < -0.001f)
            offset.y = toBottom;
    }
    return offset;
}

// A locked axis keeps its present value, whatever the caller computed for it.
void UIScrollList::MoveContentTo(Vector2 position) {
    if (!content) return;
    if (!horizontal) position.x = content->anchoredPosition.x;
    if (!vertical) position.y = content->anchoredPosition.y;
    content->anchoredPosition = position;
}

void UIScrollList::OnBeginDrag(const PointerEventData&) {
    if (!content) return;
    dragging = true;
    gliding = false;
    dragTotal = {};
    contentStart = content->anchoredPosition;
    velocity = {};
    samples.clear();
}

void UIScrollList::OnDrag(const PointerEventData& data) {
    if (!dragging || !content) return;
    // The position is rebuilt from the drag's start, not from the last shown place, so the
    // distance lost to the rubber does not pile up and pulling back retraces the same path.
    dragTotal += data.CanvasDelta();
    Vector2 position = contentStart + dragTotal;
    const Vector2 offset = OffsetFor(position - content->anchoredPosition);
    // This puts the content exactly at the limit; the elastic branch then lets part of the excess
    // show again.
    position += offset;
    if (elastic) {
        const Vector2 viewSize = View() ? View()->Size() : Vector2{};
        if (offset.x != 0.f) position.x -= RubberDelta(offset.x, viewSize.x);
        if (offset.y != 0.f) position.y -= RubberDelta(offset.y, viewSize.y);
    }
    MoveContentTo(position);
}

void UIScrollList::OnEndDrag(const PointerEventData&) {
    dragging = false;
    velocity = {};
    if (!inertia || !content || samples.empty()) return;
    // The fling is the finger's speed over its last moments: one held still flings nothing.
    const double now = Time::RealTime();
    const Sample& from = samples.front();
    const auto elapsed = static_cast<float>(now - from.time);
    // Moving 30 units in 0.1 seconds gives a speed of 300. The check avoids dividing by zero when
    // the only sample was taken at this same moment.
    if (elapsed > 0.f) velocity = (content->anchoredPosition - from.position) / elapsed;
    samples.clear();
}

void UIScrollList::OnDisable() {
    dragging = false;
    gliding = false;
    velocity = {};
    samples.clear();
}

void UIScrollList::Update() {
    if (!content) return;
    const float dt = Time::UnscaledDeltaTime();
    if (dt <= 0.f) return;
    Vector2 position = content->anchoredPosition;
    if (gliding && !dragging) {
        Glide(dt);
    } else if (!dragging) {
        const Vector2 offset = OffsetFor({});
        // Content at rest inside its limits is not written to.
        if (offset != Vector2{} || velocity != Vector2{}) {
            for (int axis = 0; axis < 2; ++axis) {
                float& p = axis == 0 ? position.x : position.y;
                float& v = axis == 0 ? velocity.x : velocity.y;
                const float o = axis == 0 ? offset.x : offset.y;
                if (elastic && o != 0.f) {
                    // The spring starts with the speed left from the fling, so the content runs
                    // past the end smoothly before it returns.
                    p = SmoothDamp(p, p + o, v, elasticity, dt);
                    if (std::abs(v) < 1.f) v = 0.f;
                } else if (inertia) {
                    // Raising the rate to dt makes the slowdown independent of frame rate: at
                    // 0.135, a speed of 1000 falls to 135 after one second however many frames
                    // that took.
                    v *= std::pow(decelerationRate, dt);
                    if (std::abs(v) < 1.f) v = 0.f;
                    p += v * dt;
                } else {
                    v = 0.f;
                }
            }
            if (!elastic) {
                // The new place must be stored first, because OffsetFor measures the content where
                // it currently stands.
                content->anchoredPosition = position;
                position += OffsetFor({});
            }
            MoveContentTo(position);
        }
    } else {
        // Old samples go only while the next one is also outside the window, so one at or before
        // its start remains. With samples at 0.00, 0.05 and 0.11 and the time at 0.16, the one at
        // 0.05 becomes the first.
        const double now = Time::RealTime();
        samples.push_back({now, content->anchoredPosition});
        while (samples.size() > 1 && samples[1].time <= now - flingWindow) samples.erase(samples.begin());
    }
}

Vector2 UIScrollList::NormalizedPosition() const {
    const RectTransform* view = View();
    if (!content || view == nullptr) return {};
    const UIRect viewBox = view->CanvasRect();
    const UIRect box = content->CanvasRect();
    Vector2 out;
    if (box.width > viewBox.width) out.x = (viewBox.x - box.x) / (box.width - viewBox.width);
    // With a view of 400 and content of 1000 there are 600 units of travel, so content raised by
    // 300 reads 0.5.
    if (box.height > viewBox.height) out.y = (box.YMax() - viewBox.YMax()) / (box.height - viewBox.height);
    return out;
}

void UIScrollList::SetNormalizedPosition(Vector2 target) {
    const RectTransform* view = View();
    if (!content || view == nullptr) return;
    const UIRect viewBox = view->CanvasRect();
    const UIRect box = content->CanvasRect();
    Vector2 position = content->anchoredPosition;
    // Each axis moves by the difference between the wanted and the present scroll distance; an
    // axis whose content fits is left alone.
    if (box.width > viewBox.width)
        position.x += (viewBox.x - box.x) - Mathf::Clamp01(target.x) * (box.width - viewBox.width);
    if (box.height > viewBox.height)
        position.y += Mathf::Clamp01(target.y) * (box.height - viewBox.height) - (box.YMax() - viewBox.YMax());
    MoveContentTo(position);
    velocity = {};
    gliding = false;
}

void UIScrollList::ScrollBy(Vector2 views) {
    const RectTransform* view = View();
    if (!content || view == nullptr || dragging) return;
    // Steps add to the pending target, not to the place reached so far, so quick repeats lose no
    // distance.
    const Vector2 from = gliding ? glideTarget : content->anchoredPosition;
    // Toward the end the content moves left or up (canvas y runs upward).
    const Vector2 size = view->Size();
    Vector2 step{horizontal ? -views.x * size.x : 0.f, vertical ? views.y * size.y : 0.f};
    // Shortens the step to end at the limit: with 100 units left, a step of 200 gets an offset of
    // -100 and becomes 100.
    step += OffsetFor(from - content->anchoredPosition + step);
    glideTarget = from + step;
    gliding = true;
    velocity = {};
}

void UIScrollList::Glide(float dt) {
    Vector2 position = content->anchoredPosition;
    position.x = SmoothDamp(position.x, glideTarget.x, velocity.x, glideTime, dt);
    position.y = SmoothDamp(position.y, glideTarget.y, velocity.y, glideTime, dt);
    // Within half a unit the glide snaps to its target and ends, handing control back to the free
    // motion in Update.
    if (Vector2::Distance(position, glideTarget) < 0.5f) {
        position = glideTarget;
        velocity = {};
        gliding = false;
    }
    MoveContentTo(position);
}

}  // namespace moo
