/*
 * Checks how the camera turns points between screen, viewport and world, which camera counts as
 * the main one, when a sprite is in view, and what colour clears the frame. The fixture supplies
 * the scene, the headless render system and a tagged camera, and the tests alter that camera in
 * place.
 */
#include "RenderFixture.h"

#include "platform/render/SpriteRenderer.h"

namespace moo::test {

using CameraTest = RenderFixture;

TEST_F(CameraTest, ConversionsMapTheViewAndRoundTrip) {
    camera->Object().transform.SetPosition({1.f, 2.f, -10.f});
    // 540x960 output, size 5: the view is 5.625 wide and 10 high.
    // Screen points start at the top left, as SDL's pixels and the pointer do.
    const Vector3 topLeft = camera->ScreenToWorldPoint({0.f, 0.f, 10.f});
    // Half the width is 5 * 540 / 960 = 2.8125, so the left edge is at 1 - 2.8125 = -1.8125.
    EXPECT_NEAR(topLeft.x, 1.f - 2.8125f, 1e-4f);
    EXPECT_NEAR(topLeft.y, 2.f + 5.f, 1e-4f);
    // The z of a screen point is its distance from the camera: -10 + 10 = 0.
    EXPECT_NEAR(topLeft.z, 0.f, 1e-4f);
    EXPECT_NEAR(camera->ScreenToWorldPoint({0.f, 960.f, 10.f}).y, 2.f - 5.f, 1e-4f);
    // Viewport y grows upwards, unlike screen y, so {1, 1} is the top right corner.
    const Vector3 topRight = camera->ViewportToWorldPoint({1.f, 1.f, 0.f});
    EXPECT_NEAR(topRight.x, 1.f + 2.8125f, 1e-4f);
    EXPECT_NEAR(topRight.y, 7.f, 1e-4f);
    const Vector3 centre = camera->WorldToScreenPoint({1.f, 2.f, 0.f});
    EXPECT_NEAR(centre.x, 270.f, 1e-3f);
    EXPECT_NEAR(centre.y, 480.f, 1e-3f);
    EXPECT_NEAR(centre.z, 10.f, 1e-4f);

    // The second and third points lie outside the view, so the conversions must not clamp, and the
    // differing z values must survive too.
    for (Vector3 w : {Vector3{0.f, 0.f, 0.f}, Vector3{-3.5f, 8.25f, 4.f}, Vector3{12.f, -1.f, -2.f}}) {
        const Vector3 viaScreen = camera->ScreenToWorldPoint(camera->WorldToScreenPoint(w));
        const Vector3 viaViewport = camera->ViewportToWorldPoint(camera->WorldToViewportPoint(w));
        EXPECT_NEAR((viaScreen - w).Magnitude(), 0.f, 1e-4f);
        EXPECT_NEAR((viaViewport - w).Magnitude(), 0.f, 1e-4f);
    }
}

TEST_F(CameraTest, MainIsTheTaggedCameraOrElseTheFirstEnabled) {
    SceneObject* second = scene->CreateObject("Second");
    auto* other = second->AddComponent<Camera>();
    // The fixture's camera carries the tag; the second has none and is only the fallback.
    EXPECT_EQ(Camera::Main(), camera);
    camera->SetEnabled(false);
    EXPECT_EQ(Camera::Main(), other);
    camera->SetEnabled(true);
    EXPECT_EQ(Camera::Main(), camera);
    camera->Object().SetActive(false);
    other->SetEnabled(false);
    EXPECT_EQ(Camera::Main(), nullptr);
}

TEST_F(CameraTest, VisibilityFollowsTheViewAndTheSwitches) {
    SceneObject* o = scene->CreateObject("Orb");
    auto* s = o->AddComponent<SpriteRenderer>([](SpriteRenderer& r) {
        r.sprite = "red";
        r.size = {1.f, 1.f};
    });
    struct Case {
        Vector3 position;
        bool visible;
    };
    // The view spans x in [-2.8125, 2.8125] and y in [-5, 5]; a 1-unit sprite shows while any of it is inside.
    for (const Case c : {Case{{0.f, 0.f}, true}, Case{{3.2f, 0.f}, true}, Case{{3.4f, 0.f}, false},
                         Case{{0.f, -5.4f}, true}, Case{{0.f, 5.6f}, false}}) {
        // Half the sprite is 0.5: at x = 3.2 its left edge is 2.7, inside 2.8125, but at 3.4 it is
        // 2.9, outside. No frame is rendered in between, so the answer follows the transform
        // directly.
        o->transform.SetPosition(c.position);
        EXPECT_EQ(s->IsVisible(), c.visible) << c.position.x << ", " << c.position.y;
    }
    o->transform.SetPosition({0.f, 0.f});
    s->SetEnabled(false);
    EXPECT_FALSE(s->IsVisible());
    s->SetEnabled(true);
    o->SetActive(false);
    EXPECT_FALSE(s->IsVisible());
    o->SetActive(true);
    EXPECT_TRUE(s->IsVisible());
    // Out of view, nothing is drawn for it.
    o->transform.SetPosition({10.f, 0.f});
    Render();
    EXPECT_EQ(system->DrawnCount(), 0);
}

TEST_F(CameraTest, BackgroundColourClearsTheFrame) {
    camera->backgroundColor = {0.f, 0.5f, 1.f, 1.f};
    Render();
    EXPECT_TRUE(Near(system->PixelAt(5, 5), {0.f, 0.5f, 1.f}));
    EXPECT_TRUE(Near(system->PixelAt(530, 950), {0.f, 0.5f, 1.f}));
}

}  // namespace moo::test
