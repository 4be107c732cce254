#pragma once
// The orb templates, orb kinds and the effects they use, built from the gameplay tuning.
// Every orb template exists twice under one object name: as a regular spawn, which advances the
// level bars by its weight when it dies, and as a split child, which does not (so that the bars
// fill with the spawning budget).

#include "orbs/GameplayTuning.h"
#include "platform/core/Template.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace moo {

class OrbData;

class OrbTemplates {
public:
    explicit OrbTemplates(GameplayTuning tuning);
    /// The game's orbs from content/gameplay, read once per run: kinds keep their values across scenes.
    static const OrbTemplates& Shared();

    const GameplayTuning& Tuning() const { return tuning; }
    /// The kind of that name, or null.
    std::shared_ptr<OrbData> Kind(const std::string& name) const;
    /// A spawner's list of kinds: the named ones (unknown names are logged and skipped), or every kind
    /// when it names none or none of its names is known.
    std::vector<std::shared_ptr<OrbData>> KindsFor(const SpawnerTuning& spawner) const;
    /// The regular-spawn template of that name; empty when there is none.
    Template SpawnTemplate(const std::string& name) const;

    const Template& HitSpark() const { return hitSpark; }
    const Template& DeathPop() const { return deathPop; }
    const Template& BounceDust() const { return bounceDust; }
    /// The boss's end: a ring, smoke, sparks and its sound.
    const Template& Explosion() const { return explosion; }

private:
    struct Variants {
        Template spawn;
        Template child;
    };
    /// Builds (once) the two variants of a template and, before them, those of its child.
    const Variants* Build(const std::string& name, int depth);
    Template MakeOrb(const OrbTemplateTuning& t, bool asSpawn, const Template& child) const;

    GameplayTuning tuning;
    std::map<std::string, Variants> orbs;
    /// Templates of the bonus kinds: their orbs carry bonuses.
    std::set<std::string> bonusTemplates;
    std::vector<std::shared_ptr<OrbData>> kinds;
    Template hitSpark;
    Template deathPop;
    Template bounceDust;
    Template explosion;
};

}  // namespace moo
