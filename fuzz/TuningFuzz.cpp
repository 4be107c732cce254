// The gameplay tuning loader: the input is orbs.json, spawners.json and bosses.json, separated by NUL bytes.
// Whatever they hold, the tuning it gives plays: every number finite and in range, every list filled.

#include "FuzzInput.h"

#include "orbs/GameplayTuning.h"

#include <cmath>
#include <cstdlib>

namespace {

// An abort is what the fuzzer takes for a crash, so it keeps the input that broke the rule; unlike
// assert, this also works in a build with NDEBUG.
void Check(bool sound) {
    if (!sound) std::abort();
}

// Samples the curve at levels 0, 7, 14 and so on up to 994, which is 143 points; both bounds are
// allowed values.
void CheckCurve(const moo::Curve& curve, float min, float max) {
    for (float level = 0.f; level <= 1000.f; level += 7.f) {
        const float value = curve.Evaluate(level);
        Check(std::isfinite(value) && value >= min && value <= max);
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    moo::fuzz::Quiet();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::filesystem::path& folder = moo::fuzz::Scratch();
    const std::vector<std::string_view> parts = moo::fuzz::Parts(data, size, 3);
    const char* names[] = {"orbs.json", "spawners.json", "bosses.json"};
    // Goes over the three names, not over the parts, because the folder outlives one input: with
    // only two parts, a bosses.json left by an earlier input has to go. An empty part still writes
    // an empty file.
    for (std::size_t i = 0; i < 3; ++i) {
        if (i < parts.size())
            moo::fuzz::Put(folder / names[i], parts[i]);
        else
            std::filesystem::remove(folder / names[i]);
    }

    const moo::GameplayTuning t = moo::GameplayTuning::Load(folder);
    // The loops below would pass over an empty list without a complaint, so the lists are checked
    // first.
    Check(!t.orbTemplates.empty() && !t.orbKinds.empty() && !t.saucerModels.empty());
    Check(!t.normalBosses.empty() && !t.endlessBosses.empty());
    for (const moo::OrbKindTuning& k : t.orbKinds) {
        CheckCurve(k.minHp, 1.f, 1e9f);
        CheckCurve(k.maxHp, 1.f, 1e9f);
        CheckCurve(k.spawnProbability, 0.f, 1e6f);
    }
    for (const moo::OrbTemplateTuning& o : t.orbTemplates)
        for (const moo::Vector2 force : o.spawnForces) Check(std::isfinite(force.x) && std::isfinite(force.y));
    // These pointers reach into t, which stays unchanged until the function returns.
    std::vector<const moo::SpawnerTuning*> spawners{&t.normalSaucer, &t.endlessSaucer};
    for (const auto* bosses : {&t.normalBosses, &t.endlessBosses})
        for (const moo::BossTuning& b : *bosses) {
            CheckCurve(b.minHp, 1.f, 1e9f);
            CheckCurve(b.maxHp, 1.f, 1e9f);
            spawners.push_back(&b.spawner);
        }
    for (const moo::SpawnerTuning* s : spawners) CheckCurve(s->weightCap, 0.f, 1e6f);
    return 0;
}
