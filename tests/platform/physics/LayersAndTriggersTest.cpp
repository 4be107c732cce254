/*
 * Checks which layer pairs collide, what happens when that changes while bodies are already
 * touching or asleep, and how triggers report. The fixture's constructor makes orbs ignore the
 * invulnerable layer, and the tests then drop orbs onto a kinematic player at the origin. An orb
 * that is stopped rests with its centre at 0.5 + 0.3 = 0.8, so a height above 0.7 means held and
 * one below -1 means passed through. Contact counts from the recorders back up those heights.
 */
#include "PhysicsFixture.h"

#include "platform/core/Layers.h"
#include "platform/core/Log.h"

namespace moo::test {
namespace {

constexpr int orbLayer = 8;
constexpr int invulnerableLayer = 9;
constexpr int shotLayer = 10;

class LayersAndTriggers : public PhysicsFixture {
protected:
    // The names have to be set first, since NameToLayer looks up the second one to find layer 9
    // for the matrix.
    LayersAndTriggers() {
        Layers::SetName(orbLayer, "Orbs");
        Layers::SetName(invulnerableLayer, "InvulnerablePlayer");
        Physics2D::IgnoreLayerCollision(orbLayer, Layers::NameToLayer("InvulnerablePlayer"));
    }

    /// A code-moved player body; orbs drop onto it from above.
    SceneObject* Player(int layer) {
        SceneObject* player = Ball("Player", {0.f, 0.f}, 0.5f, ERigidbodyType2D::Kinematic);
        player->SetLayer(layer);
        return player;
    }
    // The orb starts straight above the player's centre, so it comes to rest on top instead of
    // rolling off.
    SceneObject* Orb(float height = 1.5f) {
        SceneObject* orb = Ball("Orb", {0.f, height}, 0.3f);
        orb->SetLayer(orbLayer);
        return orb;
    }
};

struct LayerCase {
    const char* name;
    int playerLayer;
    bool touches;
};

void PrintTo(const LayerCase& c, std::ostream* os) { *os << c.name; }

class PlayerLayer : public LayersAndTriggers, public ::testing::WithParamInterface<LayerCase> {};

TEST_P(PlayerLayer, DecidesWhetherOrbsPassThrough) {
    SceneObject* player = Player(GetParam().playerLayer);
    SceneObject* orb = Orb();

    // A held orb touches after falling 0.7, in about 0.38 seconds. A free one falls about 7 in
    // these 1.2 seconds, far past the -1 limit.
    Steps(60);

    EXPECT_EQ(Recorder(player).collisions.size(), GetParam().touches ? 1u : 0u);
    EXPECT_EQ(Recorder(orb).collisions.size(), GetParam().touches ? 1u : 0u);
    if (GetParam().touches) {
        EXPECT_GT(Body(orb).Position().y, 0.7f);
    } else {
        EXPECT_LT(Body(orb).Position().y, -1.f);
    }
}

INSTANTIATE_TEST_SUITE_P(Layers, PlayerLayer,
                         ::testing::Values(LayerCase{"Default", Layers::Default, true},
                                           LayerCase{"InvulnerablePlayer", invulnerableLayer, false}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(LayersAndTriggers, ChangingTheLayerAtRunTimeLetsARestingOrbFallThrough) {
    SceneObject* player = Player(Layers::Default);
    SceneObject* orb = Orb();
    // Long enough for the orb to fall asleep on the player.
    Steps(120);
    ASSERT_EQ(Recorder(orb).collisions.size(), 1u);
    ASSERT_GT(Body(orb).Position().y, 0.7f);

    // The orb is asleep with a contact already made, so the change must both end that contact and
    // wake the orb, or it would hang in the air.
    player->SetLayer(invulnerableLayer);
    Steps(60);
    EXPECT_LT(Body(orb).Position().y, -1.f);

    // Back on its own layer, the next orb lands on it again.
    player->SetLayer(Layers::Default);
    // The first orb is well below the player by now and does not get in the way of this one.
    SceneObject* next = Orb();
    Steps(60);
    EXPECT_EQ(Recorder(next).collisions.size(), 1u);
    EXPECT_GT(Body(next).Position().y, 0.7f);
}

TEST_F(LayersAndTriggers, SwitchingBackWhileOverlappingASleepingOrbTouchesIt) {
    Wall("Floor", {0.f, -1.f}, {10.f, 1.f});
    // The floor's top is at -0.5, so the orb settles at -0.2. That is 0.2 from the player's
    // centre, well inside the 0.8 at which they touch.
    Orb(0.f);
    SceneObject* player = Player(invulnerableLayer);
    // Both settle and fall asleep, overlapping.
    Steps(120);
    ASSERT_TRUE(Recorder(player).collisions.empty());

    player->SetLayer(Layers::Default);
    // Nothing moves here, so the touch has to come from the layer change itself.
    Steps(2);
    EXPECT_EQ(Recorder(player).collisions.size(), 1u);
}

TEST_F(LayersAndTriggers, MatrixChangeAfterBodiesExistTakesEffect) {
    Player(Layers::Default);
    SceneObject* orb = Orb();
    Steps(120);
    ASSERT_GT(Body(orb).Position().y, 0.7f);

    // Unlike a layer change on one object, this alters the rule for a pair of layers, and the
    // contact of the resting orb must follow it.
    Physics2D::IgnoreLayerCollision(orbLayer, Layers::Default);
    Steps(60);
    EXPECT_LT(Body(orb).Position().y, -1.f);
}

TEST_F(LayersAndTriggers, MatrixIsSymmetricAndRejectsLayersOutOfRange) {
    // The pair is set in one order and read in both. Without a third argument the call turns
    // ignoring on; false turns it off again.
    Physics2D::IgnoreLayerCollision(shotLayer, orbLayer);
    EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(orbLayer, shotLayer));
    EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(shotLayer, orbLayer));
    EXPECT_EQ(Physics2D::GetLayerCollisionMask(shotLayer) & (1u << orbLayer), 0u);
    Physics2D::IgnoreLayerCollision(orbLayer, shotLayer, false);
    EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(shotLayer, orbLayer));

    const int warnings = Log::WarningCount();
    Physics2D::IgnoreLayerCollision(-1, orbLayer);
    EXPECT_EQ(Log::WarningCount(), warnings + 1);
    // The rejected call must leave the mask alone. With the shot layer restored, only bit 9 from
    // the constructor is still cleared.
    EXPECT_EQ(Physics2D::GetLayerCollisionMask(orbLayer), Physics2D::AllLayers & ~(1u << invulnerableLayer));
}

TEST_F(LayersAndTriggers, TriggerEntryReachesBothSidesAndPushesNothing) {
    // The zone has a collider but no rigidbody, so it stays in place while the shot falls through
    // it.
    SceneObject* zone = scene->CreateObject("Orb");
    zone->AddComponent<CircleCollider2D>([](CircleCollider2D& c) {
        c.SetRadius(0.5f);
        c.SetIsTrigger(true);
    });
    zone->AddComponent<ContactRecorder>();
    SceneObject* shot = Ball("Shot", {0.f, 2.f}, 0.1f);
    shot->SetLayer(shotLayer);

    Steps(60);

    ASSERT_EQ(Recorder(zone).triggers.size(), 1u);
    EXPECT_EQ(Recorder(zone).triggers[0].Get(), shot->GetComponent<CircleCollider2D>());
    ASSERT_EQ(Recorder(shot).triggers.size(), 1u);
    EXPECT_EQ(Recorder(shot).triggers[0].Get(), zone->GetComponent<CircleCollider2D>());
    EXPECT_TRUE(Recorder(zone).collisions.empty());
    EXPECT_TRUE(Recorder(shot).collisions.empty());
    // A solid zone would have stopped the shot at 0.5 + 0.1 = 0.6.
    EXPECT_LT(Body(shot).Position().y, -1.f);
}

}  // namespace
}  // namespace moo::test
