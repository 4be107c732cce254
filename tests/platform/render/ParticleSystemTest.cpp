/*
 * Steps particle systems through simulated frames and checks their counts, states, motion, colours
 * and random streams, partly from the particle list and partly from rendered pixels. Each test
 * adds a system with its settings, advances it with Step and, where the picture matters, calls
 * Render before reading pixels, as stepping alone draws nothing. Emit, Stop, the recolouring calls
 * and switching the object off are checked without a step in between, so they have to act at once.
 * Frame counts stand for time at 60 frames a second.
 */
#include "RenderFixture.h"

#include "platform/core/Random.h"
#include "platform/render/ParticleSystem.h"

namespace moo::test {

class ParticleSystemTest : public RenderFixture {
protected:
    // The settings go in through AddComponent's callback, so playOnAwake and the bursts are in
    // place when the system starts. The scene's object owns the component: the returned pointer is
    // dead once that object is destroyed.
    ParticleSystem* AddSystem(const std::function<void(ParticleSystem&)>& configure) {
        SceneObject* o = scene->CreateObject("Particles");
        return o->AddComponent<ParticleSystem>(configure);
    }
    void Step(int frames) {
        for (int i = 0; i < frames; ++i) StepFrame();
    }
    // Samples every second pixel in both directions, with x1 and y1 excluded. The channel sum must
    // pass 0.3, so the black background does not count.
    int LitPixelsIn(int x0, int y0, int x1, int y1) {
        int lit = 0;
        for (int y = y0; y < y1; y += 2)
            for (int x = x0; x < x1; x += 2) {
                const Color c = system->PixelAt(x, y);
                if (c.r + c.g + c.b > 0.3f) ++lit;
            }
        return lit;
    }
};

TEST_F(ParticleSystemTest, BurstDrawsWhereTheParticlesFly) {
    auto* ps = AddSystem([](ParticleSystem& p) {
        p.rateOverTime = 0.f;
        p.bursts = {{0.f, 40}};
        p.shape = ParticleSystem::EShape::Cone;
        p.shapeAngle = 0.f;
        p.startSpeed = {3.f, 3.f};
        p.startSize = {0.3f, 0.3f};
        p.startLifetime = {5.f, 5.f};
        p.startColor = {1.f, 1.f, 0.f, 1.f};
        p.looping = false;
    });
    // A burst at time 0 is not born when the system is added but in its first step, so this frame
    // is still empty.
    Render();
    EXPECT_EQ(LitPixelsIn(0, 0, width, height), 0);
    Step(30);  // half a second up at 3 units/s
    EXPECT_EQ(ps->ParticleCount(), 40);
    Render();
    // Straight up from the origin: around y = 1.5, nothing below the emitter.
    EXPECT_TRUE(Near(PixelAtWorld({0.f, 1.5f}), {1.f, 1.f, 0.f}, 0.05f));
    // Screen rows count downwards and the origin lies at row 480. A 0.3-unit particle reaches
    // about 14 pixels from its centre, so row 500 is clear even of one right at the emitter.
    EXPECT_EQ(LitPixelsIn(0, 500, width, height), 0);
    EXPECT_EQ(LitPixelsIn(0, 0, 200, height), 0);
}

TEST_F(ParticleSystemTest, RateLifetimeAndDurationDecideTheCount) {
    struct Case {
        float rate;
        float lifetime;
        bool looping;
        int frames;
        int expected;
        bool playing;
    };
    // 60 frames = 1 s; duration 1 s.
    for (const Case c : {Case{30.f, 10.f, true, 60, 30, true}, Case{30.f, 0.5f, true, 60, 15, true},
                         Case{30.f, 10.f, false, 120, 30, true}, Case{30.f, 0.5f, false, 120, 0, false}}) {
        // The live count is rate times the shorter of lifetime and emitting time: 30 x 0.5 = 15 in
        // the second case. Without looping, emission ends after 1 s, so at 2 s the 10 s particles
        // are all still there, while the 0.5 s ones died by 1.5 s and playing has ended.
        auto* ps = AddSystem([&](ParticleSystem& p) {
            p.rateOverTime = c.rate;
            p.startLifetime = {c.lifetime, c.lifetime};
            p.looping = c.looping;
            p.duration = 1.f;
        });
        Step(c.frames);
        EXPECT_NEAR(ps->ParticleCount(), c.expected, 1) << c.rate << " " << c.lifetime << " " << c.looping;
        EXPECT_EQ(ps->IsPlaying(), c.playing);
        // Each case removes its system, so that the next one steps alone.
        scene->DestroyImmediate(&ps->Object());
    }
}

TEST_F(ParticleSystemTest, StopClearAndPlayAgain) {
    auto* ps = AddSystem([](ParticleSystem& p) {
        p.rateOverTime = 60.f;
        p.startLifetime = {0.25f, 0.25f};
    });
    Step(10);
    EXPECT_TRUE(ps->IsEmitting());
    EXPECT_GT(ps->Time(), 0.1f);
    // A plain Stop ends emission only. The 30 frames after it last 0.5 s, twice the lifetime, so
    // the remaining particles die out and playing ends with them.
    ps->Stop();
    EXPECT_FALSE(ps->IsEmitting());
    EXPECT_TRUE(ps->IsPlaying());  // particles still alive
    Step(30);
    EXPECT_EQ(ps->ParticleCount(), 0);
    EXPECT_FALSE(ps->IsPlaying());
    ps->Play();
    Step(5);
    EXPECT_GT(ps->ParticleCount(), 0);
    // This variant drops the particles at once: count and state are checked with no step between.
    ps->Stop(ParticleSystem::EStopBehavior::StopEmittingAndClear);
    EXPECT_EQ(ps->ParticleCount(), 0);
    EXPECT_FALSE(ps->IsPlaying());
}

TEST_F(ParticleSystemTest, StartColourAndRecolouringLiveParticles) {
    auto* ps = AddSystem([](ParticleSystem& p) {
        p.rateOverTime = 0.f;
        p.bursts = {{0.f, 5}};
        p.startSpeed = {0.f, 0.f};
        p.startSize = {1.f, 1.f};
        p.startLifetime = {10.f, 10.f};
        p.startColor = Color::Red();
    });
    Step(1);
    Render();
    EXPECT_TRUE(Near(PixelAtWorld({0.f, 0.f}), Color::Red()));
    ps->SetStartColor({0.f, 0.f, 1.f, 1.f});
    // The new start colour applies to particles born from now on. Emit appends them, so the 5 red
    // ones stay at the front and the 3 blue ones are at the back, 8 in all.
    ps->Emit(3);
    ASSERT_EQ(ps->ParticleCount(), 8);
    EXPECT_EQ(ps->Particles().front().color, Color::Red());
    EXPECT_EQ(ps->Particles().back().color, Color(0.f, 0.f, 1.f, 1.f));
    ps->SetLiveParticlesColor({0.f, 1.f, 0.f, 1.f});
    for (const auto& p : ps->Particles()) EXPECT_EQ(p.color, Color(0.f, 1.f, 0.f, 1.f));
    Render();
    EXPECT_TRUE(Near(PixelAtWorld({0.f, 0.f}), {0.f, 1.f, 0.f}));
}

TEST_F(ParticleSystemTest, ColourAndSizeOverLifeAndGravity) {
    auto* ps = AddSystem([](ParticleSystem& p) {
        p.rateOverTime = 0.f;
        p.bursts = {{0.f, 1}};
        p.startSpeed = {0.f, 0.f};
        p.startSize = {1.f, 1.f};
        p.startLifetime = {2.f, 2.f};
        p.gravityModifier = 1.f;
        p.sizeOverLifetime = Curve::Linear(0.f, 1.f, 1.f, 0.f);
        p.colorOverLifetime = ColorGradient::Between(Color::White(), {0.f, 0.f, 0.f, 1.f});
        p.simulationSpace = ParticleSystem::ESimulationSpace::World;
    });
    // One second is half of the 2 s lifetime, so both curves are read at 0.5. The fall is half of
    // 9.8 x 1 squared.
    Step(60);  // 1 s: fallen about 4.9 units, half size, half grey
    ASSERT_EQ(ps->ParticleCount(), 1);
    const auto& p = ps->Particles().front();
    EXPECT_NEAR(p.position.y, -4.9f, 0.2f);
    Render();
    const Color mid = PixelAtWorld({0.f, p.position.y});
    EXPECT_NEAR(mid.r, 0.5f, 0.06f);
    // Half of a 1-unit particle: edges at 0.25 from the centre.
    EXPECT_GT(PixelAtWorld({0.2f, p.position.y}).r, 0.3f);
    // With its edge at 0.25, the particle covers the probe at 0.2 but not this one at 0.3. At full
    // size the edge would be at 0.5 and this probe would be lit.
    EXPECT_LT(PixelAtWorld({0.3f, p.position.y}).r, 0.05f);
}

TEST_F(ParticleSystemTest, LocalParticlesFollowTheEmitterAndWorldOnesStay) {
    for (const auto space : {ParticleSystem::ESimulationSpace::Local, ParticleSystem::ESimulationSpace::World}) {
        auto* ps = AddSystem([&](ParticleSystem& p) {
            p.rateOverTime = 0.f;
            p.bursts = {{0.f, 1}};
            p.startSpeed = {0.f, 0.f};
            p.startLifetime = {10.f, 10.f};
            p.simulationSpace = space;
        });
        // The particle must be born before the emitter moves, or both spaces would place it at x =
        // 2. No step follows the move, so Bounds has to take the new transform into account by
        // itself.
        Step(1);
        ps->Object().transform.SetPosition({2.f, 0.f});
        const Bounds2D b = ps->Bounds();
        EXPECT_NEAR(b.center.x, space == ParticleSystem::ESimulationSpace::Local ? 2.f : 0.f, 1e-4f);
        scene->DestroyImmediate(&ps->Object());
    }
}

TEST_F(ParticleSystemTest, WorldParticlesStartAtTheTurnedEmitterAndFlyItsWay) {
    auto* ps = AddSystem([](ParticleSystem& p) {
        // With playing off and radius and angle at 0, the only particles are the 3 emitted below,
        // all from one point and in one direction. No step runs, so their positions are still
        // those of birth.
        p.playOnAwake = false;
        p.shapeRadius = 0.f;
        p.shapeAngle = 0.f;
        p.startSpeed = {2.f, 2.f};
        p.simulationSpace = ParticleSystem::ESimulationSpace::World;
    });
    ps->Object().transform.SetPosition({3.f, 1.f});
    ps->Object().transform.SetLocalEulerAngles({0.f, 0.f, 90.f});
    ps->Emit(3);
    ASSERT_EQ(ps->ParticleCount(), 3);
    for (const ParticleSystem::Particle& p : ps->Particles()) {
        EXPECT_NEAR(p.position.x, 3.f, 1e-4f);
        EXPECT_NEAR(p.position.y, 1.f, 1e-4f);
        // The emitter's up, turned a quarter to the left.
        EXPECT_NEAR(p.velocity.x, -2.f, 1e-4f);
        EXPECT_NEAR(p.velocity.y, 0.f, 1e-4f);
    }
}

TEST_F(ParticleSystemTest, ARestingSystemWakesWhenItEmits) {
    auto* ps = AddSystem([](ParticleSystem& p) {
        p.playOnAwake = false;
        p.startSpeed = {3.f, 3.f};
        p.startLifetime = {0.5f, 0.5f};
    });
    Step(5);
    EXPECT_FALSE(ps->IsPlaying());
    // Emit works on a system that is not playing. Live particles make IsPlaying true while
    // IsEmitting stays false, so the two must not be treated as one state.
    ps->Emit(4);
    EXPECT_TRUE(ps->IsPlaying());
    EXPECT_FALSE(ps->IsEmitting());
    // A copy, not a reference: the step below moves the particle itself.
    const Vector2 before = ps->Particles().front().position;
    Step(1);
    EXPECT_GT(ps->Particles().front().position.y, before.y);  // it moves while it rests from emitting
    // With the step before, 41 frames are about 0.68 s, past the 0.5 s lifetime.
    Step(40);
    EXPECT_EQ(ps->ParticleCount(), 0);
    EXPECT_FALSE(ps->IsPlaying());
}

TEST_F(ParticleSystemTest, ScaledTimeFreezesUnlessUnscaled) {
    auto* scaled = AddSystem([](ParticleSystem& p) { p.rateOverTime = 60.f; });
    auto* unscaled = AddSystem([](ParticleSystem& p) {
        p.rateOverTime = 60.f;
        p.useUnscaledTime = true;
    });
    // The scale is set before the first step, so the scaled system never gets any time to emit in,
    // while the other gets 30 frames at 60 a second.
    Time::SetTimeScale(0.f);
    Step(30);
    EXPECT_EQ(scaled->ParticleCount(), 0);
    EXPECT_NEAR(unscaled->ParticleCount(), 30, 1);
}

TEST_F(ParticleSystemTest, DeactivationClearsAndActivationPlaysOnAwake) {
    auto* ps = AddSystem([](ParticleSystem& p) { p.rateOverTime = 60.f; });
    Step(10);
    EXPECT_GT(ps->ParticleCount(), 0);
    ps->Object().SetActive(false);
    // Switching off clears the particles without waiting for a step, and switching on starts again
    // from time 0 instead of resuming.
    EXPECT_EQ(ps->ParticleCount(), 0);
    ps->Object().SetActive(true);
    EXPECT_TRUE(ps->IsPlaying());
    EXPECT_EQ(ps->Time(), 0.f);
}

TEST_F(ParticleSystemTest, AOneShotEffectSwitchesItsObjectOffAtItsEndWhenAskedTo) {
    auto oneShot = [](bool switchOff) {
        // The flag is captured by value, as the inner lambda runs after oneShot has returned.
        return [switchOff](ParticleSystem& p) {
            p.rateOverTime = 0.f;
            p.bursts = {{0.f, 5}};
            p.duration = 0.2f;
            p.startLifetime = {0.3f, 0.3f};
            p.looping = false;
            p.switchOffWhenDone = switchOff;
        };
    };
    auto* asked = AddSystem(oneShot(true));
    auto* left = AddSystem(oneShot(false));
    Step(15);  // 0.25 s: past its duration, its particles still alive
    EXPECT_TRUE(asked->Object().ActiveSelf());
    EXPECT_GT(asked->ParticleCount(), 0);
    // 25 frames are about 0.42 s, past the 0.3 s lifetime of a burst born at the start. Both
    // effects have ended by now, but only the one that asked for it has switched its object off.
    Step(10);  // its last particle gone
    EXPECT_FALSE(asked->Object().ActiveSelf());
    EXPECT_FALSE(left->IsPlaying());
    EXPECT_TRUE(left->Object().ActiveSelf());
    // Switched on again it plays anew.
    asked->Object().SetActive(true);
    // The burst needs a step to be born, even after the object is switched on again.
    Step(1);
    EXPECT_EQ(asked->ParticleCount(), 5);
}

TEST_F(ParticleSystemTest, AnEffectUsedAgainDrawsTheSeedANewOneWould) {
    auto burst = [](bool newSeed) {
        return [newSeed](ParticleSystem& p) {
            p.rateOverTime = 0.f;
            p.bursts = {{0.f, 6}};
            p.startSpeed = {1.f, 5.f};
            p.looping = false;
            p.newSeedWhenSwitchedOnAgain = newSeed;
        };
    };
    // Start speeds are drawn from the range 1 to 5, so equal lists mean that two systems drew the
    // same random stream.
    auto speeds = [](const ParticleSystem& ps) {
        std::vector<float> out;
        for (const auto& particle : ps.Particles()) out.push_back(particle.velocity.Magnitude());
        return out;
    };
    // The engine's generator as two new effects, one after the other, leave it ...
    Random::Seed(42);
    auto* first = AddSystem(burst(false));
    auto* second = AddSystem(burst(false));
    // Taken before any step, so it shows what adding the two effects alone drew from the engine's
    // generator.
    const std::uint64_t afterTwoNew = Random::State();
    Step(1);
    const std::vector<float> secondSpeeds = speeds(*second);
    first->Object().SetActive(false);
    second->Object().SetActive(false);
    // ... is what one new effect used twice leaves it, with the second's particles.
    Random::Seed(42);
    auto* reused = AddSystem(burst(true));
    // Adding the effect drew the first seed, and switching it on again draws the second. That is
    // why its particles are compared with those of the second effect, not the first.
    reused->Object().SetActive(false);
    reused->Object().SetActive(true);
    EXPECT_EQ(Random::State(), afterTwoNew);
    Step(1);
    EXPECT_EQ(speeds(*reused), secondSpeeds);
    // Without the flag it keeps its stream and the engine's generator is left alone.
    Random::Seed(42);
    auto* kept = AddSystem(burst(false));
    const std::uint64_t afterOne = Random::State();
    // Same switch off and on, but the state after it must equal the state after the one seed drawn
    // on adding.
    kept->Object().SetActive(false);
    kept->Object().SetActive(true);
    EXPECT_EQ(Random::State(), afterOne);
}

}  // namespace moo::test
