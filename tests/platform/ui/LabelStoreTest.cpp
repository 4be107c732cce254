// A label's rendering belongs to the render system that drew it: labels that outlive it (a scene
// that goes after the picture, as at exit) hold nothing of it, and draw again with the next one.

#include "UIFixture.h"

#include "platform/core/Log.h"
#include "platform/render/TexturePixels.h"
#include "platform/ui/UIText.h"

namespace moo::test {
namespace {

bool Bright(Color c) { return c.r > 0.8f && c.g > 0.8f && c.b > 0.8f; }

class LabelStoreTest : public UIFixture {
protected:
    UIText* Label(const std::string& text, Vector2 position) {
        RectTransform* box = Box("Label", nullptr, {0.5f, 0.5f}, position, {600.f, 200.f});
        return box->Object().AddComponent<UIText>([&](UIText& t) {
            t.text = text;
            t.fontSize = 60.f;
        });
    }
    void NewRenderSystem() {
        RenderSettings settings;
        settings.headless = true;
        settings.width = width;
        settings.height = height;
        render = std::make_unique<RenderSystem>(settings);
        runner.render = render.get();
    }
};

TEST_F(LabelStoreTest, LabelsOutlivingTheirRenderSystemHoldNothingOfItAndDrawWithTheNext) {
    UIText* shown = Label("Moo", {0.f, 300.f});
    UIText* changed = Label("Barrage", {0.f, -300.f});
    Frames(2);
    ASSERT_EQ(shown->RenderCount(), 1);
    const int warnings = Log::WarningCount();
    runner.render = nullptr;
    render.reset();
    EXPECT_EQ(Log::WarningCount(), warnings) << "no texture outlived the store: " << Log::LastMessage();
    EXPECT_EQ(TexturePixels::ReadableCount(), 0u);

    // The labels live on into another render system.
    changed->text = "Barrage!";
    NewRenderSystem();
    Frame();
    EXPECT_EQ(shown->RenderCount(), 2) << "rendered again for the new system";
    EXPECT_EQ(changed->RenderCount(), 2);
    const UIRect box = shown->GetComponent<RectTransform>()->ScreenRect();
    EXPECT_GT(CountPixels(box, Bright), 80);

    // And the scene goes after the render system, as at the program's end: nothing is touched.
    runner.render = nullptr;
    render.reset();
    scene.reset();
    EXPECT_EQ(TexturePixels::ReadableCount(), 0u);
}

}  // namespace
}  // namespace moo::test
