#pragma once
// A built-in player for --autoplay: it keeps a scripted finger down during play, walks under the
// orb that threatens the cow most and keeps out from under falling orbs it cannot shoot down in
// time. Between levels it takes the controls a player would: accepts the ads consent, watches the
// videos to their end, doubles the run's rewards by video and claims them, takes the revive offers it
// can pay for (or "no thanks"), and in the menu takes the reward chest, spends its coins and gems by
// the spending rule (tools/SpendingRule.h) and plays, in Normal or, when asked and open, in
// Endless. It plays within a player's limits (HumanLimits): it acts on the field as it was a
// reaction time ago, its finger slides at a hand's pace and overshoots a long move, and its attention
// lapses now and then; all drawn from its seed, so a run plays the same each time. Follows the game
// manager across scene reloads. The orbs in play are kept in a list fed as they wake and go,
// so a frame never walks the scene for them.

#include "core/EGameState.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/input/ScriptedFinger.h"
#include "tools/SpendingRule.h"

#include <cstdint>
#include <deque>
#include <random>
#include <vector>

namespace moo {

class GameManager;
class OrbBehaviour;
class PlayerShoot;
class Scene;
class SceneObject;

class AutoplayPlayer {
public:
    /// Frames the bot waits on a menu or end screen before it acts, as a player reading it would.
    int framesBeforeAction = 45;
    /// Play Endless runs from the menu once Endless is open (Normal levels until then).
    bool playEndless = false;

    /// A player's limits, which the bot plays within.
    struct HumanLimits {
        /// It acts on the field as it was this long ago; each run draws its own reaction in this range.
        float reactionMin = 0.15f;
        float reactionMax = 0.25f;
        /// The finger slides at most this far a second, in world units (the field is some 5.6 wide).
        float fingerSpeed = 12.f;
        /// A move longer than flickDistance goes past its mark by up to this share of its length,
        /// then comes back.
        float overshoot = 0.1f;
        float flickDistance = 0.6f;
        /// Attention lapses every lapseEvery seconds of play on average, each for up to lapseSeconds,
        /// while the finger stays on the mark it had.
        float lapseEvery = 20.f;
        float lapseSeconds = 0.4f;
        /// None at all: the bot sees, moves and attends perfectly (tests of how it picks its spot).
        static HumanLimits None();
    };

    /// With a player's limits, drawn from the run's seed.
    explicit AutoplayPlayer(std::uint64_t seed = 0);
    AutoplayPlayer(std::uint64_t seed, HumanLimits limits);
    ~AutoplayPlayer();
    AutoplayPlayer(const AutoplayPlayer&) = delete;
    AutoplayPlayer& operator=(const AutoplayPlayer&) = delete;

    /// Once a frame, before the frame's stages (the finger's events arrive in the same frame).
    void Step();
    /// Where the finger last pressed, in world x (for tests and debugging).
    float AimX() const { return aimX; }
    /// This run's reaction time, drawn from its seed.
    float ReactionSeconds() const { return reaction; }
    /// Whether its attention is lapsing now.
    bool Lapsing() const { return playClock < lapseUntil; }
    /// The orbs it is watching (woken and not yet gone).
    std::size_t WatchedOrbs() const { return orbs.size(); }
    /// What the gun deals a second at full fire: the shot's damage times its beams and volleys.
    static float DamagePerSecond(const PlayerShoot& shoot);
    /// What is on offer in the menu now, with its prices (for the spending rule).
    static std::vector<SpendingRule::Offer> Offers(GameManager& manager);

private:
    /// What the bot knows of one orb, in world units and seconds from now.
    struct Threat {
        Vector2 position;
        Vector2 velocity;
        float gravity = 0.f;
        float radius = 0.f;
        int hp = 0;
        /// When its bottom comes down to the cow's top, and when it is back up there.
        float enters = 0.f;
        float leaves = 0.f;
    };

    void Play(GameManager& manager, SceneObject& player);
    void BetweenLevels(GameManager& manager);
    /// True while the consent panel or an ad is up: the bot accepts the one, watches the other to its end.
    bool AnswerAds(Scene& scene);
    /// True while a tutorial overlay is up: the bot reads it, then closes it.
    bool ReadTutorial(Scene& scene);
    /// Takes the chest's gems when its popup is open; whether it did.
    bool ClaimChest(GameManager& manager);
    /// Doubles the end-of-run rewards by video while it can, then claims them; whether it pressed.
    bool ClaimRewards(GameManager& manager);
    /// Takes a revive offer it can pay for (video, heart, gems), or "no thanks"; whether it pressed.
    bool Revive(GameManager& manager);
    /// The coins earned while away, doubled by the video when it is ready.
    bool ClaimIdleCoins(GameManager& manager);
    /// Buys the one thing the spending rule picks; whether it did.
    bool Spend(GameManager& manager);
    std::vector<Threat> ReadThreats(SceneObject& player) const;
    /// The orb's x after t seconds, turned back by the side walls.
    float OrbXAt(const Threat& orb, float t) const;
    float CowXAt(float aim, float t) const;
    float Danger(const Threat& orb, float aim) const;
    /// Moves the finger toward the spot chosen now, within the player's limits.
    void Reach(float chosen, float limit);
    /// Seconds drawn with this mean; never (infinity) when lapses are off.
    float Exponential(float mean);
    void PressAt(float worldX);
    void WatchOrbsInPlay(Scene& scene);
    void OrbWoke(OrbBehaviour& orb);
    void OrbWent(OrbBehaviour& orb);

    std::vector<Handle<OrbBehaviour>> orbs;
    ListenerId wokeListener = 0;
    ListenerId wentListener = 0;
    /// The speed of the last shot seen in play; shots of one gun fly alike.
    float shotSpeed = 0.f;

    ScriptedFinger finger;
    Handle<GameManager> watched;
    EGameState phase = EGameState::Bootstrap;
    int framesInPhase = 0;
    int framesReading = 0;
    float aimX = 0.f;

    // Read from the scene each frame of play.
    float fieldHalfWidth = 2.8f;
    float cowX = 0.f;
    float cowTop = -3.5f;
    float cowHalfWidth = 0.45f;
    /// The cow's body sits this far right of its position (its head is on the right).
    float cowOffsetX = 0.f;
    float floorY = -4.3f;
    float approachRate = 3.5f;

    HumanLimits limits;
    std::mt19937_64 random;
    float reaction = 0.f;
    /// Seconds of play since the level began, and the spots chosen over the last reaction time.
    float playClock = 0.f;
    struct Choice {
        float at;
        float x;
    };
    std::deque<Choice> choices;
    /// The spot it acts on now: the one it chose a reaction time ago.
    float chosenX = 0.f;
    /// The finger, the mark it slides to and a flick's overshoot past the spot it saw.
    float fingerX = 0.f;
    float flickPast = 0.f;
    bool flicking = false;
    float nextLapse = 0.f;
    float lapseUntil = 0.f;
    float lapseMark = 0.f;
};

}  // namespace moo
