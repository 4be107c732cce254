#pragma once
// The tuning of orbs, saucers and bosses, read from content/gameplay: orbs.json (physics, orb
// templates, orb kinds), spawners.json (the saucer of each mode, the stage models) and bosses.json
// (the bosses of each mode). A bad field is logged with its file and path and keeps its default; a
// missing or broken file keeps the defaults of everything it holds.

#include "bonuses/BonusManager.h"
#include "platform/core/Curve.h"
#include "platform/core/Math.h"

#include <filesystem>
#include <string>
#include <vector>

namespace moo {

/// Body values shared by every orb.
struct OrbPhysicsTuning {
    float gravityScale = 0.5f;
    float mass = 1.f;
    float bounciness = 1.f;
    float friction = 0.f;
};

/// One orb template: its look, size, weight, motion and split.
struct OrbTemplateTuning {
    /// Object name; "Special" in it marks the kind that weapon abilities hurt more.
    std::string name = "Orb";
    std::string art = "orb/base";
    /// The art's width over the body's diameter (the art has a margin and an outline).
    float artScale = 1.15f;
    float radius = 0.4f;
    int weight = 1;
    /// Upward speed given at every floor bounce (bodies have mass 1 unless tuned otherwise).
    float verticalForce = 7.f;
    float hSpeedMin = 0.6f;
    float hSpeedMax = 1.2f;
    Color maxColor{1.f, 0.3f, 0.55f, 1.f};
    Color minColor{0.6f, 1.f, 0.35f, 1.f};
    /// Template of the children; empty for no split.
    std::string child;
    std::vector<Vector2> spawnForces;
    bool dropCoins = true;
    /// Camera shake on a floor bounce; 0 for none.
    float shakeDuration = 0.f;
    float shakeStrength = 0.1f;
    /// Turns the body art slowly (degrees per second; 0 keeps it still).
    float spin = 0.f;
    /// A trail of sparkles in the orb's colour.
    bool sparkles = true;
    /// Whether the hit-point colour tints the art (the bonus orb keeps its own colours).
    bool tinted = true;
};

/// One orb kind: a template with hit points and a spawn weight by level.
struct OrbKindTuning {
    std::string name = "Orb";
    std::string templateName = "Orb";
    /// The bonus-orb kind of the spawners' lists.
    bool bonus = false;
    Curve minHp = Curve::Constant(5.f);
    Curve maxHp = Curve::Constant(8.f);
    Curve spawnProbability = Curve::Constant(1.f);
};

struct SpawnerTuning {
    std::string name = "Saucer";
    float minSpawnCooldown = 3.f;
    float maxSpawnCooldown = 7.f;
    float spawnDelay = 0.f;
    int maxWeightOnScreen = 5;
    bool spawnIfVisible = true;
    float xSpawnOffset = 0.5f;
    float minSpeed = 1.2f;
    float maxSpeed = 2.2f;
    float height = 4.f;
    Curve weightCap = Curve::Constant(10.f);
    /// Kind names; empty means every kind that is not the bonus kind, plus the bonus kind.
    std::vector<std::string> orbKinds;
    std::vector<BonusManager::ForcedBonusData> forcedBonuses;
};

struct BossTuning {
    SpawnerTuning spawner;
    /// The art folder content/art/boss/<look>.
    int look = 1;
    float scale = 1.f;
    Curve minHp = Curve::Constant(200.f);
    Curve maxHp = Curve::Constant(260.f);
    float minVerticalWait = 4.f;
    float maxVerticalWait = 10.f;
    float verticalMovementDuration = 3.f;
    float heightOffsetY = 4.f;
    float stopDuration = 2.f;
};

struct GameplayTuning {
    OrbPhysicsTuning physics;
    std::vector<OrbTemplateTuning> orbTemplates;
    std::vector<OrbKindTuning> orbKinds;
    SpawnerTuning normalSaucer;
    SpawnerTuning endlessSaucer;
    /// Art folders under content/art of the stage saucer models, in stage order.
    std::vector<std::string> saucerModels;
    std::vector<BossTuning> normalBosses;
    std::vector<BossTuning> endlessBosses;

    /// Reads the three files of a folder; never fails (what cannot be read keeps its defaults, and
    /// empty lists get one working entry so that the game still plays).
    static GameplayTuning Load(const std::filesystem::path& folder);
};

}  // namespace moo
