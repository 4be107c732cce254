#include "services/Analytics.h"

#include "platform/core/Log.h"
#include "platform/core/Paths.h"

#include <nlohmann/json.hpp>

#include <fstream>

namespace moo {
namespace {

bool active = false;

/// One event as a line of JSON; a file that cannot be written is logged and the game goes on.
void Record(nlohmann::json event) {
    if (!active) return;
    const auto path = Paths::Data("analytics.jsonl");
    std::ofstream out(path, std::ios::app);
    out << event.dump() << '\n';
    if (!out) Log::Error("{}: the analytics event {} could not be written", path.string(), event.value("event", ""));
}

}  // namespace

void Analytics::ActivateAnalytics() { active = true; }
void Analytics::OnShowLeaderboard() {}
bool Analytics::Active() { return active; }

void Analytics::ChangeBackground(std::string_view backgroundName) {
    Record({{"event", "changeBackground"}, {"background", backgroundName}});
}

void Analytics::UnlockItem(std::string_view itemName) { Record({{"event", "unlockItem"}, {"item", itemName}}); }

}  // namespace moo
