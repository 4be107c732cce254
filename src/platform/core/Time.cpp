/*
 * Keeps one process-wide set of clocks, which BeginFrame advances from the raw frame duration. The
 * duration is clamped, then scaled, and both results are added to running totals that the getters
 * report. Between BeginFixedStep and EndFixedStep a flag makes DeltaTime return the fixed step
 * instead of the frame's own duration.
 */
#include "platform/core/Time.h"

#include <algorithm>

namespace moo {
namespace {

struct Clock {
    float deltaTime = 0.f;
    float unscaledDeltaTime = 0.f;
    double scaledTime = 0.0;
    double realTime = 0.0;
    float timeScale = 1.f;
    float gameSpeed = 1.f;
    float fixedDeltaTime = 0.02f;
    float maximumDeltaTime = 1.f / 3.f;
    int targetFrameRate = -1;
    long frameCount = 0;
    bool inFixedStep = false;
};

Clock& C() {
    static Clock clock;
    return clock;
}

}  // namespace

float Time::DeltaTime() { return C().inFixedStep ? C().fixedDeltaTime : C().deltaTime; }
float Time::UnscaledDeltaTime() { return C().unscaledDeltaTime; }
double Time::ScaledTime() { return C().scaledTime; }
double Time::RealTime() { return C().realTime; }
float Time::TimeScale() { return C().timeScale; }
void Time::SetTimeScale(float scale) { C().timeScale = std::max(0.f, scale); }
float Time::GameSpeed() { return C().gameSpeed; }
// The floor of 0.1 means the game speed alone cannot stop scaled time, while a time scale of 0
// can.
void Time::SetGameSpeed(float speed) { C().gameSpeed = std::clamp(speed, 0.1f, 1.f); }
float Time::FixedDeltaTime() { return C().fixedDeltaTime; }
void Time::SetFixedDeltaTime(float step) { C().fixedDeltaTime = std::max(0.0001f, step); }
float Time::MaximumDeltaTime() { return C().maximumDeltaTime; }
void Time::SetMaximumDeltaTime(float seconds) { C().maximumDeltaTime = std::max(0.001f, seconds); }
int Time::TargetFrameRate() { return C().targetFrameRate; }
void Time::SetTargetFrameRate(int fps) { C().targetFrameRate = fps; }
long Time::FrameCount() { return C().frameCount; }
bool Time::InFixedStep() { return C().inFixedStep; }

void Time::BeginFrame(double rawSeconds) {
    Clock& c = C();
    // Stops a negative duration from turning time back: -0.01 counts as 0. With the default
    // maximum, a 2 s stall counts as 1/3 s, in the real clock too.
    const float real = static_cast<float>(std::clamp(rawSeconds, 0.0, static_cast<double>(c.maximumDeltaTime)));
    c.unscaledDeltaTime = real;
    // A real 0.02 s at time scale 0.5 and game speed 0.5 gives 0.005 s.
    c.deltaTime = real * c.timeScale * c.gameSpeed;
    c.realTime += real;
    c.scaledTime += c.deltaTime;
    ++c.frameCount;
}

void Time::BeginFixedStep() { C().inFixedStep = true; }
void Time::EndFixedStep() { C().inFixedStep = false; }
void Time::Reset() { C() = Clock{}; }

}  // namespace moo
