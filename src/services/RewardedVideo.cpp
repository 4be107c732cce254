/*
 * Plays nothing: at most one of the two callbacks runs, before Show returns.
 */
#include "services/RewardedVideo.h"

namespace moo {

void RewardedVideo::Show(std::function<void()> onCompletion, std::function<void()> onFail) {
    if (!IsReady()) {
        if (onFail) onFail();
        return;
    }
    if (onCompletion) onCompletion();
}

}  // namespace moo
