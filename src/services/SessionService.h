#pragma once
// The second analytics service: it records the play sessions by itself, with no events from the
// game. A session runs from the service's start (or the return from the background) to the
// application's pause, quit or the end of its scene; each is a line in "sessions.jsonl" in the data
// folder with its start, end and length.

#include "platform/core/Component.h"
#include "platform/services/JsonLinesFile.h"

#include <chrono>

namespace moo {

class SessionService : public Component {
public:
    /// Whether a session is being timed.
    bool InSession() const { return inSession; }
    JsonLinesFile& SessionsFile() { return sessions; }

protected:
    void Awake() override { Begin(); }
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override { End(); }
    void OnDestroy() override { End(); }

private:
    void Begin();
    void End();

    JsonLinesFile sessions{"sessions.jsonl"};
    bool inSession = false;
    std::chrono::system_clock::time_point startedAt;
    std::chrono::steady_clock::time_point startedSteady;
};

}  // namespace moo
