#include "scene/GameState.h"

#include "bonuses/CoinValueText.h"
#include "core/ComfortSettings.h"
#include "economy/AbilityAssets.h"
#include "orbs/OrbBehaviour.h"
#include "platform/runtime/EngineState.h"
#include "presentation/GetAudioSettings.h"
#include "presentation/SkeletonChangeColor.h"
#include "services/Analytics.h"
#include "tools/TunableRegistry.h"

namespace moo {

// Left out, as they hold nothing a run changes: the managers' singleton slots are weak handles that
// read empty once their scene is gone, and the tuning records, templates and art anchors are read
// once from content/ and never written.
void GameState::Reset(std::uint64_t seed) {
    TunableRegistry::Clear();
    CoinValueText::ForgetShown();
    ComfortSettings::Reset();
    OrbBehaviour::Woken().Clear();
    OrbBehaviour::Gone().Clear();
    SkeletonChangeColor::ForgetSortingGroup();
    GetAudioSettings::ForgetVolumesBeforeSwitching();
    Analytics::Reset();
    AbilityAssets::ResetLevels();
    EngineState::Reset(seed);
}

}  // namespace moo
