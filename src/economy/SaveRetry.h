#pragma once
// While saves fail for a reason that passes (a full disk, a write refused for a while), saves every record
// and the settings again every few seconds, as one commit, so that the game is on disk again as soon as
// there is room. Saving stopped for the session (a file or key the game cannot read) is not retried.

#include "platform/core/Component.h"

namespace moo {

class SaveRetry : public Component {
public:
    /// Real seconds between two tries.
    float retrySeconds = 2.f;

protected:
    void Update() override;

private:
    float waited = 0.f;
};

}  // namespace moo
