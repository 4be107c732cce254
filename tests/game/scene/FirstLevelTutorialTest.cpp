// A new player's first level: the tutorial shows how to move and shoot before the first orb can
// reach the cow, and a player who waits for it and then plays is not hit by that orb.

#include "core/GameManager.h"
#include "game/scene/HeadlessGame.h"
#include "orbs/OrbBehaviour.h"
#include "platform/core/Paths.h"
#include "platform/input/ScriptedFinger.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Camera.h"
#include "platform/storage/StoredSettings.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIButton.h"
#include "scene/GameState.h"
#include "services/UIInitialConsent.h"
#include "tutorial/UITutorialComponent.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <limits>

namespace moo::test {
namespace {

/// How far ahead of a drifting orb the player stands, in seconds of its drift.
constexpr float LeadSeconds = 0.5f;

/// A player who touches nothing until the tutorial has closed, then stands under the nearest orb.
struct PatientPlayer {
    ScriptedFinger finger;
    int framesInMenu = 0;
    int framesReading = 0;
    bool overlaySeen = false;
    bool overlayClosed = false;
    /// Orbs on the field, and the lowest of them, when the overlay came up.
    std::size_t orbsWhenShown = 0;
    float lowestOrbWhenShown = std::numeric_limits<float>::infinity();
    Handle<OrbBehaviour> firstOrb;
    bool firstOrbSeen = false;

    void Step() {
        GameManager* manager = GameManager::Instance();
        if (manager == nullptr) return;
        Scene& scene = manager->Object().GetScene();
        const auto orbs = scene.FindObjectsOfType<OrbBehaviour>();
        if (!firstOrbSeen && !orbs.empty()) {
            firstOrb = orbs.front();
            firstOrbSeen = true;
        }
        // The consent of a first start is answered in the menu, before anything else.
        for (UIInitialConsent* consent : scene.FindObjectsOfType<UIInitialConsent>()) {
            if (!consent->IsShowing()) continue;
            if (manager->CurrentPhase() == EGameState::MainMenu) consent->AcceptConsent();
            return;
        }
        if (manager->CurrentPhase() == EGameState::MainMenu && ++framesInMenu == 30) {
            manager->StartGame(static_cast<int>(GameManager::EGameMode::Normal));
            return;
        }
        const auto shown = scene.FindObjectsOfType<UITutorialComponent>();
        if (!shown.empty()) {
            if (!overlaySeen) {
                overlaySeen = true;
                orbsWhenShown = orbs.size();
                for (OrbBehaviour* orb : orbs)
                    lowestOrbWhenShown = std::min(lowestOrbWhenShown, orb->GetTransform().Position().y);
            }
            // Reads it for a second, then taps its button: the first touch of the game.
            if (++framesReading == 60)
                finger.Tap(shown.front()
                               ->GetComponentInChildren<UIButton>()
                               ->GetComponent<RectTransform>()
                               ->ScreenRect()
                               .Center());
            return;
        }
        if (!overlaySeen || manager->CurrentPhase() != EGameState::Gameplay) return;
        overlayClosed = true;
        FollowNearest(orbs, *manager);
    }

    void FollowNearest(const std::vector<OrbBehaviour*>& orbs, GameManager& manager) {
        const SceneObject* cow = manager.Player();
        const Camera* camera = Camera::Main();
        if (cow == nullptr || camera == nullptr || orbs.empty()) return;
        const Vector2 at = cow->transform.Position().XY();
        const OrbBehaviour* nearest = nullptr;
        float best = std::numeric_limits<float>::infinity();
        for (const OrbBehaviour* orb : orbs) {
            const float d = Vector2::Distance(orb->GetTransform().Position().XY(), at);
            if (d < best) best = d, nearest = orb;
        }
        // No orb at a finite distance (one flung to infinity): nothing to stand under.
        if (nearest == nullptr) return;
        // Under it, a little ahead the way it drifts, as a player watching the shots would stand.
        const Vector3 orbAt = nearest->GetTransform().Position();
        const auto* body = nearest->GetComponent<Rigidbody2D>();
        const float ahead = body != nullptr ? body->Velocity().x * LeadSeconds : 0.f;
        const float x = camera->WorldToScreenPoint({orbAt.x + ahead, orbAt.y, orbAt.z}).x;
        finger.Press({x, Camera::OutputSize().y * 0.75f});
    }
};

void PlayTheFirstLevel(std::uint64_t seed) {
    std::string pattern = (std::filesystem::temp_directory_path() / "moo-first-level-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const std::filesystem::path folder = pattern;  // a fresh data folder: a new player
    Paths::SetDataFolder(folder);
    GameState::Reset(seed);

    bool lost = false;
    {
        HeadlessGame game(HeadlessGame::Settings(60 * 60));
        Application& app = game.app;
        PatientPlayer player;
        app.beforeFrame = [&] { player.Step(); };
        // Until the first orb is gone: shot down and split, or fallen on the cow.
        app.Run([&] {
            const GameManager* manager = GameManager::Instance();
            lost = lost || (manager != nullptr && manager->CurrentPhase() == EGameState::GameLost);
            return lost || (player.firstOrbSeen && !player.firstOrb);
        });

        EXPECT_TRUE(player.overlaySeen) << "the first level shows the tutorial";
        EXPECT_LE(player.orbsWhenShown, 1u) << "it comes up as the level starts";
        EXPECT_GT(player.lowestOrbWhenShown, 0.f) << "no orb is anywhere near the cow yet";
        EXPECT_TRUE(player.overlayClosed);
        EXPECT_TRUE(player.firstOrbSeen);
        EXPECT_FALSE(player.firstOrb) << "the first orb is shot down within the minute";
    }
    EXPECT_FALSE(lost) << "the first orb hit the cow";
    StoredSettings::Close();
    std::filesystem::remove_all(folder);
}

TEST(FirstLevelTutorialTest, ShowsHowToPlayBeforeTheFirstOrbCanReachTheCow) {
    for (const std::uint64_t seed : {1u, 2u, 3u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        PlayTheFirstLevel(seed);
    }
}

}  // namespace
}  // namespace moo::test
