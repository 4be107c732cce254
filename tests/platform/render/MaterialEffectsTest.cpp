/*
 * Renders a white square through the software renderer and reads pixels back to check what its
 * material's properties do to the picture, and how materials are shared, copied and addressed. The
 * rendering tests change a property through GetMaterial, call Render and only then sample, because
 * the pixels come from the last drawn frame. Dissolve is judged by shares over a grid of samples,
 * the outline glow and the sharing test by single points. The property test needs no drawing and
 * works on a bare Material.
 */
#include "RenderFixture.h"

#include "platform/render/SpriteRenderer.h"

namespace moo::test {

class MaterialEffectsTest : public RenderFixture {
protected:
    void SetUp() override {
        SceneObject* o = scene->CreateObject("Cow");
        sprite = o->AddComponent<SpriteRenderer>([](SpriteRenderer& s) {
            s.sprite = "white";
            s.size = {2.f, 2.f};
        });
    }
    /// Of a grid over the sprite: the share of samples that are still white, and that glow.
    void Sample(float& whiteShare, float& glowShare) {
        // The 2-unit sprite spans -1 to 1 on both axes and the grid runs from -0.9 to 0.9, so the
        // 19 x 19 = 361 samples stay inside its edges. A black sample, where the sprite is gone,
        // counts only in the total.
        int white = 0;
        int glow = 0;
        int total = 0;
        for (int y = -9; y <= 9; ++y)
            for (int x = -9; x <= 9; ++x) {
                const Color c = PixelAtWorld({static_cast<float>(x) * 0.1f, static_cast<float>(y) * 0.1f});
                ++total;
                if (Near(c, Color::White(), 0.05f))
                    ++white;
                else if (c.g > 0.2f && c.b < 0.6f)
                    ++glow;  // the glow colour is green-ish, washed to white
            }
        whiteShare = static_cast<float>(white) / static_cast<float>(total);
        glowShare = static_cast<float>(glow) / static_cast<float>(total);
    }

    SpriteRenderer* sprite = nullptr;
};

TEST_F(MaterialEffectsTest, DissolvePowerRunsFromShownToGone) {
    Material* m = sprite->GetMaterial();
    m->SetColor("_DissolveColor", {0.f, 1.f, 0.f, 1.f});
    struct Case {
        float power;
        float whiteMin;
        float whiteMax;
    };
    // White must cover the whole grid at -1 and none of it at 1. At 0 a glow share above 0.02
    // takes at least 8 of the 361 samples.
    for (const Case c : {Case{-1.f, 1.f, 1.f}, Case{0.f, 0.3f, 0.6f}, Case{1.f, 0.f, 0.f}}) {
        m->SetFloat("_DissolvePower", c.power);
        Render();
        float white = 0.f;
        float glow = 0.f;
        Sample(white, glow);
        EXPECT_GE(white, c.whiteMin) << c.power;
        EXPECT_LE(white, c.whiteMax) << c.power;
        if (c.power == 0.f)
            EXPECT_GT(glow, 0.02f) << "the holes have glowing edges";
        else
            EXPECT_EQ(glow, 0.f) << c.power;
    }
}

TEST_F(MaterialEffectsTest, EachObjectOwnsItsCopyWhileTheSharedOneStaysPut) {
    auto shared = std::make_shared<Material>("Cow", "Dissolve");
    sprite->SetSharedMaterial(shared);
    SceneObject* other = scene->CreateObject("Other");
    // At y = 3 the 1-unit twin spans 2.5 to 3.5, clear of the first sprite's -1 to 1, so each
    // probe below hits one sprite.
    other->transform.SetPosition({0.f, 3.f});
    auto* twin = other->AddComponent<SpriteRenderer>([](SpriteRenderer& s) {
        s.sprite = "white";
        s.size = {1.f, 1.f};
    });
    twin->SetSharedMaterial(shared);

    sprite->GetMaterial()->SetFloat("_DissolvePower", 1.f);
    EXPECT_EQ(shared->GetFloat("_DissolvePower"), -1.f);
    EXPECT_NE(sprite->GetMaterial(), shared.get());
    EXPECT_EQ(sprite->GetMaterial(), sprite->GetMaterial());
    // Read through SharedMaterial, since GetMaterial would give the twin a copy of its own.
    EXPECT_EQ(twin->SharedMaterial(), shared.get());
    EXPECT_EQ(sprite->GetMaterial()->shader, "Dissolve");
    Render();
    EXPECT_TRUE(Near(PixelAtWorld({0.f, 0.f}), Color::Black()));
    EXPECT_TRUE(Near(PixelAtWorld({0.f, 3.f}), Color::White()));
}

TEST_F(MaterialEffectsTest, FresnelColourLightsTheOutlineOnly) {
    sprite->GetMaterial()->SetColor("_FresnelColor", {1.f, 0.f, 0.f, 1.f});
    Render();
    // This is 0.02 units inside the right edge at x = 1, about 2 pixels at 96 per unit, so the
    // outline has to reach that far in.
    const Color edge = PixelAtWorld({0.98f, 0.f});
    const Color middle = PixelAtWorld({0.f, 0.f});
    EXPECT_GT(edge.r, 0.9f);
    EXPECT_LT(edge.g, 0.5f);
    EXPECT_TRUE(Near(middle, Color::White()));
    sprite->GetMaterial()->SetColor("_FresnelColor", Color::Clear());
    Render();
    EXPECT_TRUE(Near(PixelAtWorld({0.98f, 0.f}), Color::White()));
}

TEST_F(MaterialEffectsTest, PropertiesAreReachableByNameAndNumber) {
    Material m;
    const int id = Material::PropertyToID("_DissolvePower");
    EXPECT_EQ(id, Material::PropertyToID("_DissolvePower"));
    // Written by number and read back by name and by accessor: the three must reach the same
    // value.
    m.SetFloat(id, 0.25f);
    EXPECT_EQ(m.GetFloat("_DissolvePower"), 0.25f);
    EXPECT_EQ(m.DissolvePower(), 0.25f);
    m.SetColor("_Glow", {0.1f, 0.2f, 0.3f, 0.4f});
    EXPECT_TRUE(m.HasProperty("_Glow"));
    EXPECT_FALSE(m.HasProperty("_Nothing"));
    EXPECT_EQ(m.GetColor(Material::PropertyToID("_Glow")), Color(0.1f, 0.2f, 0.3f, 0.4f));
    EXPECT_NE(Material::PropertyToID("_Glow"), Material::PropertyToID("_Other"));
}

}  // namespace moo::test
