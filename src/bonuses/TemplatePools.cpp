#include "bonuses/TemplatePools.h"

#include <algorithm>

namespace moo {

SceneObjectPool& TemplatePools::Of(const Template& objectTemplate) {
    // A scene has a handful of pooled templates: a search is cheaper than a map.
    const auto found = std::find_if(pools.begin(), pools.end(),
                                    [&](const SceneObjectPool& p) { return p.objectTemplate == objectTemplate; });
    if (found != pools.end()) return *found;
    SceneObjectPool& pool = pools.emplace_back();
    pool.objectTemplate = objectTemplate;
    return pool;
}

}  // namespace moo
