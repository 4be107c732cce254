/*
 * Turns the current pattern into a burst of coins, then moves on to the next pattern, wrapping at
 * the end of the list. Randomize reorders the patterns without touching the index, so the
 * following burst takes whatever now stands at that place.
 */
#include "bonuses/DropPool.h"

#include "bonuses/CoinBehaviour.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/SceneObject.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace moo {

void DropPool::Drop(Vector3 position, Vector3 counterPosition) {
    if (drops.empty()) return;
    // The list can be changed from outside, so an index that no longer fits starts over at 0.
    if (index < 0 || index >= static_cast<int>(drops.size())) index = 0;
    const DropElement& pattern = drops[static_cast<std::size_t>(index)];
    float h = 0.f;
    bool widen = true;
    for (const int kind : pattern.coinTypeIndexes) {
        if (kind < 0 || kind >= static_cast<int>(coinTypes.size())) {
            Log::Error("drop pattern {} names coin kind {}, which does not exist", index, kind);
            continue;
        }
        if (SceneObject* coin = coinTypes[static_cast<std::size_t>(kind)].Get()) {
            coin->transform.SetPosition(position);
            if (auto* behaviour = coin->GetComponent<CoinBehaviour>())
                behaviour->Init(h, verticalForce, counterPosition);
        }
        // Coins alternate sides and move outwards in pairs: with a step of 0.2 the values run 0,
        // 0.2, -0.2, 0.4, -0.4. An invalid kind skips this step, leaving no gap.
        h = widen ? std::abs(h) + velocityX : -h;
        widen = !widen;
    }
    index = (index + 1) % static_cast<int>(drops.size());
}

void DropPool::Randomize() {
    // The engine's generator: seeded from the clock in play, from --seed in tests and tools.
    std::vector<std::pair<std::uint64_t, DropElement>> keyed;
    keyed.reserve(drops.size());
    for (DropElement& drop : drops) keyed.emplace_back(Random::Next(), std::move(drop));
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    // The patterns were moved out above, so each slot must be refilled here.
    for (std::size_t i = 0; i < keyed.size(); ++i) drops[i] = std::move(keyed[i].second);
}

}  // namespace moo
