#include "PlayerFixture.h"

#include "platform/render/RenderSystem.h"
#include "player/LostOnCollision.h"
#include "player/PlayerInvincibility.h"

namespace moo::test {
namespace {

/// The player drawn by the headless renderer: what a player sees of the dissolve and the blinking.
class PlayerLookTest : public PlayerFixture {
protected:
    /// Pixels of the cow's white coat in the box around its body (the cow stands at x = 0).
    int CoatPixels() {
        render.Render(*scene);
        int count = 0;
        for (int y = 800; y < 900; ++y)
            for (int x = 210; x < 330; ++x) {
                const Color c = render.PixelAt(x, y);
                count += c.r > 0.85f && c.g > 0.85f && c.b > 0.85f;
            }
        return count;
    }
    /// Pixels of the rim glow's yellow around the cow.
    int RimPixels() {
        render.Render(*scene);
        int count = 0;
        for (int y = 760; y < 900; ++y)
            for (int x = 180; x < 380; ++x) {
                const Color c = render.PixelAt(x, y);
                count += c.r > 0.8f && c.g > 0.7f && c.b < 0.3f;
            }
        return count;
    }

    RenderSystem render{RenderSettings{true, 540, 960, "test"}};
};

TEST_F(PlayerLookTest, TheCowDissolvesOnLossAndReappearsBlinkingAfterARevive) {
    StartPlaying();
    const int whole = CoatPixels();
    EXPECT_GT(whole, 1000) << "the cow stands at the bottom of the view";

    player->GetComponent<LostOnCollision>()->Dissolve(Color::Red());
    Frames(45);
    const int half = CoatPixels();
    EXPECT_LT(half, whole * 9 / 10) << "holes eat into the coat";
    EXPECT_GT(half, 0);
    Frames(60);
    EXPECT_EQ(CoatPixels(), 0) << "fully dissolved after 1.5 s";

    auto* invincibility = player->GetComponent<PlayerInvincibility>();
    invincibility->Revive();
    Frames(100);  // blinking over, reappearing done
    EXPECT_GT(CoatPixels(), whole * 9 / 10);
    invincibility->Revive();
    Frame();
    EXPECT_EQ(CoatPixels(), 0) << "blinked off";
    Frames(12);
    EXPECT_GT(CoatPixels(), whole * 9 / 10) << "and on again";
}

TEST_F(PlayerLookTest, TheBonusLightsTheCowsOutline) {
    StartPlaying();
    const int before = RimPixels();
    player->GetComponent<PlayerInvincibility>()->ActiveInvincibility(1.f);
    Frame();
    EXPECT_GT(RimPixels(), before + 200);
}

}  // namespace
}  // namespace moo::test
