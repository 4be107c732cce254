/*
 * Turns one frame's measurements into a frame rate: the lowest limit that applies wins.
 */
#include "platform/runtime/FramePacing.h"

#include <algorithm>

namespace moo {

bool FramePacing::Resting() const {
    return secondsSinceEvent >= quietSeconds && changedShare <= (wasResting ? stayAtRestShare : comeToRestShare);
}

int FramePacing::FramesPerSecond() const {
    // At least 1, since Application::Pace divides by the result.
    int fps = std::max(refreshRate, 1);
    if (!vsync && target > 0) fps = std::min(fps, target);
    if (cap > 0) fps = std::min(fps, cap);
    if (Resting()) fps = std::min(fps, restingRate);
    return fps;
}

}  // namespace moo
