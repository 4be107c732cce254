#include "services/SessionService.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <ctime>

namespace moo {
namespace {

std::string Utc(std::chrono::system_clock::time_point at) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(at);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

}  // namespace

void SessionService::OnApplicationPause(bool paused) {
    // In the background the player is not playing: the session ends there and a new one begins on return.
    if (paused)
        End();
    else
        Begin();
}

void SessionService::Begin() {
    if (inSession) return;
    inSession = true;
    startedAt = std::chrono::system_clock::now();
    startedSteady = std::chrono::steady_clock::now();
}

void SessionService::End() {
    if (!inSession) return;
    inSession = false;
    // The length from the steady clock: a clock set back during play does not shorten it.
    const std::chrono::duration<double> length = std::chrono::steady_clock::now() - startedSteady;
    const nlohmann::ordered_json line{{"start", Utc(startedAt)},
                                      {"end", Utc(std::chrono::system_clock::now())},
                                      {"length_seconds", std::llround(length.count())}};
    sessions.Append(line.dump());
}

}  // namespace moo
