#include "services/Analytics.h"

namespace moo {
namespace {

bool active = false;

}  // namespace

void Analytics::ActivateAnalytics() { active = true; }
void Analytics::OnShowLeaderboard() {}
bool Analytics::Active() { return active; }

}  // namespace moo
