// The first analytics service: events kept as JSON lines in the data folder.

#include "platform/core/Paths.h"
#include "services/Analytics.h"
#include "support/TempFolder.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace moo::test {
namespace {

TEST(AnalyticsTest, AnUnlockedItemIsRecordedByName) {
    const auto folder = MakeTempFolder("moo-analytics");
    Paths::SetDataFolder(folder);
    Analytics::ActivateAnalytics();
    Analytics::UnlockItem("Highland");
    std::ifstream in(Paths::Data("analytics.jsonl"));
    std::string line;
    ASSERT_TRUE(std::getline(in, line));
    EXPECT_EQ(nlohmann::json::parse(line), (nlohmann::json{{"event", "unlockItem"}, {"item", "Highland"}}));
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace moo::test
