#pragma once
// Engine time: scaled and real clocks, the time scale, the fixed physics step and frame counting.
// The app loop advances it once per frame; everything else only reads it.

namespace moo {

class Time {
public:
    /// Scaled duration of the current frame (the fixed step inside physics steps).
    static float DeltaTime();
    /// Real duration of the current frame, after the long-frame clamp.
    static float UnscaledDeltaTime();
    /// Scaled seconds since start (stands still at time scale 0).
    static double ScaledTime();
    /// Real seconds since start, summed from frame durations.
    static double RealTime();
    static float TimeScale();
    static void SetTimeScale(float scale);
    /// The player's choice of pace, under the time scale: scaled time runs at TimeScale() x GameSpeed().
    /// Kept apart from the time scale, which the game sets to 0 and back to exactly 1 as it pauses.
    static float GameSpeed();
    static void SetGameSpeed(float speed);
    static float FixedDeltaTime();
    static void SetFixedDeltaTime(float step);
    /// Longest frame duration taken as is; longer frames count as this long.
    static float MaximumDeltaTime();
    static void SetMaximumDeltaTime(float seconds);
    static int TargetFrameRate();
    static void SetTargetFrameRate(int fps);
    static long FrameCount();
    static bool InFixedStep();

    // Driven by the app loop and test fixtures.
    static void BeginFrame(double rawSeconds);
    static void BeginFixedStep();
    static void EndFixedStep();
    /// Back to the state of a fresh start (tests, before a run).
    static void Reset();
};

}  // namespace moo
