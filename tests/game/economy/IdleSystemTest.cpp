/*
 * These tests cover the coins offered for time spent away from the game. IdleAmount is checked
 * first as plain arithmetic, then the component is run in a scene: it compares a stored moment
 * with its clock, offers the amount through OnIdleEarnings and records the new moment. The clock
 * is a fixture member that the tests move by hand, independent of the frames they step. Both the
 * stored moment and the list of offers are shared by the idle systems a test makes.
 */
#include "game/core/GameFlowFixture.h"

#include "economy/IdleSystem.h"
#include "economy/PlayerPrefInfo.h"
#include "platform/storage/StoredSettings.h"

#include <chrono>
#include <vector>

namespace moo::test {
namespace {

using namespace std::chrono_literals;

// One call of IdleAmount and its result. The coins are paid per step, and the step and the time
// limits are in minutes, like the time away.
struct AmountCase {
    const char* name;
    float multiplier;
    std::uint32_t coins;
    double minutes;
    float minUnused;
    float maxUnused;
    float step;
    int expected;
};

TEST(IdleAmountTest, TimeAwayTurnsIntoCoins) {
    // The amount is minutes / step x coins x multiplier: 10 / 2 x 1000 x 0.5 = 2500. Parts of a
    // step count, and 5 / 20 x 10 = 2.5 becomes 3. With limits of 5 and 485, a long absence pays
    // as 480 minutes do, 240 coins. Less than the least time pays 0, and so does a negative time.
    // Results beyond the int range stop at 2147483647: 15 / 2 x 300000000 would be 2250000000.
    const std::vector<AmountCase> cases{
        {"the worked example", 0.5f, 1000, 10.0, 5.f, 30000.f, 2.f, 2500},
        {"four minutes with five the least", 1.f, 1000, 4.0, 5.f, 30000.f, 2.f, 0},
        {"just the least", 1.f, 10, 5.0, 5.f, 485.f, 20.f, 3},
        {"a clock set back", 1.f, 1000, -90.0, 5.f, 30000.f, 2.f, 0},
        {"longer than the cap pays the cap", 1.f, 10, 100000.0, 5.f, 485.f, 20.f, 240},
        {"the cap itself", 1.f, 10, 480.0, 5.f, 485.f, 20.f, 240},
        {"the first idle upgrade", 1.5f, 10, 480.0, 5.f, 485.f, 20.f, 360},
        {"the old values saturate in a quarter hour", 1.f, 300000000, 15.0, 5.f, 30000.f, 2.f, 2147483647},
        {"step coins past the range", 41.f, 300000000, 6.0, 5.f, 30000.f, 2.f, 2147483647},
        {"no time away", 1.f, 1000, 0.0, 5.f, 30000.f, 2.f, 0},
    };
    for (const AmountCase& c : cases)
        EXPECT_EQ(IdleSystem::IdleAmount(c.multiplier, c.coins, c.minutes, c.minUnused, c.maxUnused, c.step),
                  c.expected)
            << c.name;
}

class IdleSystemTest : public GameFlowFixture {
protected:
    void SetUp() override {
        // The scene has to exist before Make can add an object to it.
        StartGameScene();
        idle = Make();
    }
    /// A start of the game: a new idle system, with the scene's tuning and a fixed clock.
    IdleSystem* Make() {
        return scene->CreateObject("IdleSystem")->AddComponent<IdleSystem>([this](IdleSystem& s) {
            s.minUnusedApp = 5.f;
            s.maxUnusedTime = 485.f;
            s.maxGainableCoins = 10;
            s.idleStepTime = 20.f;
            // The clock is read at each call, so moving the member moves time for a system that
            // already exists.
            s.now = [this] { return clock; };
            // Systems made later add to the same list, so a second offer for the same absence
            // would show up there.
            s.OnIdleEarnings.Add([this](int amount) { offers.push_back(amount); });
        });
    }
    void LastSeen(std::chrono::system_clock::time_point moment) {
        StoredSettings::SetString(PlayerPrefInfo::IdleDate, PlayerPrefInfo::ToBinDate(moment));
    }
    std::chrono::system_clock::time_point Stored() {
        // value() throws when the stored text is no valid moment, so a missing or broken record
        // fails the test instead of passing as some date.
        return PlayerPrefInfo::FromBinDate(StoredSettings::GetString(PlayerPrefInfo::IdleDate)).value();
    }

    // Whole microseconds: the stored form keeps tenths of them.
    std::chrono::system_clock::time_point clock =
        std::chrono::floor<std::chrono::microseconds>(std::chrono::system_clock::now());
    IdleSystem* idle = nullptr;
    std::vector<int> offers;
};

TEST_F(IdleSystemTest, AFirstStartOffersNothing) {
    // Without a stored moment there is no absence to measure, which must not be taken for a very
    // long one.
    StoredSettings::DeleteKey(PlayerPrefInfo::IdleDate);
    EXPECT_EQ(idle->EvaluateAbsence(), 0);
    EXPECT_TRUE(offers.empty());
}

TEST_F(IdleSystemTest, AnAbsenceIsOfferedOnceEvenWhenTheGameIsKilledRightAfter) {
    LastSeen(clock - 2h);
    EXPECT_EQ(idle->EvaluateAbsence(), 60);  // 120 minutes of 10 coins per 20
    // The evaluation itself records the moment. Without that, the restart below would find the old
    // one and offer the two hours again; as it is, it finds one second, below the five minutes
    // needed.
    EXPECT_EQ(Stored(), clock);
    // Killed a second later, before the next record, and started again.
    clock += 1s;
    IdleSystem* again = Make();
    EXPECT_EQ(again->EvaluateAbsence(), 0);
    EXPECT_EQ(offers, (std::vector<int>{60}));
}

TEST_F(IdleSystemTest, TheIdleUpgradeRaisesTheAmount) {
    // A constant curve gives 3 at whatever level it is read, so the 60 coins for two hours become
    // 180.
    wallet->walletMultipliers.idleMultiplierCurve = Curve::Constant(3.f);
    wallet->UpgradeIdleMultiplier(false);
    LastSeen(clock - 2h);
    EXPECT_EQ(idle->EvaluateAbsence(), 180);
}

TEST_F(IdleSystemTest, TheMomentIsRecordedAsTheGameRunsPausesAndQuits) {
    LastSeen(clock - 3h);
    // 300 frames make 5 seconds, so 15 make 0.25, just past the delay. Three hours are 180 / 20 x
    // 10 = 90 coins.
    StepFrames(15);  // the evaluation after 0.2 s of real time
    ASSERT_EQ(offers, (std::vector<int>{90}));
    // The clock moves before each of the following records, so each check can be met only by a new
    // record and not by the one before.
    clock += 1min;
    StepFrames(300);  // 5 s later
    EXPECT_EQ(Stored(), clock);
    clock += 2s;
    scene->BroadcastApplicationPause(true);
    EXPECT_EQ(Stored(), clock);
    // Back an hour later: the hour is offered.
    clock += 1h;
    // Returning evaluates the absence at once, with no frame in between: 60 / 20 x 10 = 30 coins.
    scene->BroadcastApplicationPause(false);
    EXPECT_EQ(offers, (std::vector<int>{90, 30}));
    clock += 1s;
    scene->BroadcastApplicationQuit();
    EXPECT_EQ(Stored(), clock);
}

}  // namespace
}  // namespace moo::test
