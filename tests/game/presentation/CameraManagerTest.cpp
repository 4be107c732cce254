// The camera's framings and shakes.

#include "support/GameFixture.h"

#include "platform/render/Camera.h"
#include "platform/tween/Tween.h"
#include "presentation/CameraManager.h"

#include <functional>
#include <vector>

namespace moo::test {
namespace {

// Builds a camera with its manager and steps it through framings and shakes, waiting a little
// longer than each movement takes.
class CameraManagerTest : public GameFixture {
protected:
    CameraManagerTest() {
        SceneObject* o = scene->CreateObject("Main Camera");
        // The starting height of 7 matches none of the framings, so finding the camera at 1 shows
        // that the manager placed it. An x other than 0 shows whether a move or a shake leaves the
        // camera aside.
        o->transform.SetPosition({0.5f, 7.f, -10.f});
        camera = o->AddComponent<Camera>();
        manager = o->AddComponent<CameraManager>([](CameraManager& m) {
            m.gameplayY = 0.f;
            m.mainMenuY = 1.f;
            m.shopY = -1.5f;
            m.shopSize = 3.f;
            m.defaultSize = 5.f;
            m.movementDuration = 1.f;
        });
    }

    void Frames(int n) { StepFrames(n); }
    Vector3 Position() const { return manager->Object().transform.Position(); }

    Camera* camera = nullptr;
    CameraManager* manager = nullptr;
};

TEST_F(CameraManagerTest, StartsAtTheMenuFramingAndMovesAndZoomsBetweenFramings) {
    EXPECT_FLOAT_EQ(Position().y, 1.f);
    EXPECT_FLOAT_EQ(Position().x, 0.5f) << "x and z are kept";
    EXPECT_FLOAT_EQ(camera->orthographicSize, 5.f);
    EXPECT_FLOAT_EQ(manager->MainMenuToGameplayYDiff(), 1.f);

    struct Move {
        std::function<void()> call;
        float y;
        float size;
    };
    const std::vector<Move> moves = {{[this] { manager->MoveToShopPosition(); }, -1.5f, 3.f},
                                     {[this] { manager->MoveToMainMenuPosition(); }, 1.f, 5.f},
                                     {[this] { manager->MoveToGameplayPosition(); }, 0.f, 5.f}};
    for (const Move& m : moves) {
        const float fromY = Position().y;
        m.call();
        Frames(30);
        EXPECT_NE(Position().y, fromY) << "under way after half its time";
        // Together with the 30 frames before, this makes 61: the whole second of the movement and
        // one frame to spare. The next move starts from where this one ended, so the order of the
        // list matters.
        Frames(31);
        EXPECT_NEAR(Position().y, m.y, 1e-4f);
        EXPECT_NEAR(camera->orthographicSize, m.size, 1e-4f) << "move and zoom run together";
    }
}

TEST_F(CameraManagerTest, OverlappingShakesReturnToThePlayFramingOnceAfterTheLast) {
    manager->MoveToGameplayPosition();
    Frames(70);
    manager->Shake(0.5f, 0.4f, 10, 90.f, false);
    Frames(12);
    manager->Shake(1.f, 0.4f, 10, 90.f, false);
    EXPECT_EQ(manager->ActiveShakes(), 2);
    // By now 42 frames have passed since the first shake, which lasts 30, and 30 since the second,
    // which lasts 60. The next 40 bring the second to its end.
    Frames(30);  // the first has ended; the second still shakes
    EXPECT_EQ(manager->ActiveShakes(), 1);
    Frames(40);
    EXPECT_EQ(manager->ActiveShakes(), 0);
    Frames(70);  // the way back takes the movement duration
    EXPECT_NEAR(Position().y, 0.f, 1e-4f);
    EXPECT_NEAR(Position().x, 0.5f, 1e-4f) << "not left aside by the second shake";
}

TEST_F(CameraManagerTest, WithReducedMotionAShakeHoldsTheCameraStillAndStillEnds) {
    manager->MoveToGameplayPosition();
    Frames(70);
    const Vector3 framing = Position();
    // This switch is static and would carry over into later tests, so it has to be off again
    // before the test ends. The checks until then are EXPECT, which go on after a failure and so
    // still reach the line that resets it.
    Tween::SetReducedMotion(true);
    manager->Shake(0.5f, 0.4f, 10, 90.f, false);
    EXPECT_EQ(manager->ActiveShakes(), 1) << "the call still runs";
    for (int i = 0; i < 29; ++i) {  // the shake's half second
        Frames(1);
        EXPECT_EQ(Position(), framing) << "frame " << i;
    }
    // With the 29 before, 40 frames have passed, so the 30 of the shake are over even though
    // nothing moved.
    Frames(11);
    EXPECT_EQ(manager->ActiveShakes(), 0);
    // Then the usual way back to the framing, from where it already is.
    Frames(70);
    EXPECT_NEAR((Position() - framing).Magnitude(), 0.f, 1e-4f);

    // Off again, the same shake moves the camera as ever.
    Tween::SetReducedMotion(false);
    manager->Shake(0.5f, 0.4f, 10, 90.f, false);
    Frames(3);
    EXPECT_NE(Position(), framing);
}

}  // namespace
}  // namespace moo::test
