#include "services/Analytics.h"

#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/storage/DurableFile.h"

#include <nlohmann/json.hpp>

namespace moo {
namespace {

bool active = false;

/// One event as a line of JSON; a file that cannot be written is logged and the game goes on.
void Record(nlohmann::json event) {
    if (!active) return;
    const auto path = Paths::Data("analytics.jsonl");
    std::string error;
    if (!DurableFile::Append(path, event.dump() + "\n", error))
        Log::Error("{}: the analytics event {} could not be written", error, event.value("event", ""));
}

}  // namespace

void Analytics::ActivateAnalytics() { active = true; }
void Analytics::OnShowLeaderboard() {}
bool Analytics::Active() { return active; }
void Analytics::Reset() { active = false; }

void Analytics::ChangeBackground(std::string_view backgroundName) {
    Record({{"event", "changeBackground"}, {"background", backgroundName}});
}

void Analytics::Revive(std::string_view type) { Record({{"event", "onRevive"}, {"type", type}}); }

void Analytics::DoubledExtraRewards() { Record({{"event", "doubledExtraRewards"}}); }

void Analytics::UnlockItem(std::string_view itemName) { Record({{"event", "unlockItem"}, {"item", itemName}}); }

}  // namespace moo
