// Every texture made for drawing is an entry of its render system's store, whatever its kind: art
// at a size, tinted, turned and effect copies, nine-slice boxes and label renderings. One budget
// covers them all, and every texture goes with the store, before the renderer does.

#include "RenderFixture.h"

#include "platform/core/Log.h"
#include "platform/render/Material.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TexturePixels.h"
#include "platform/render/TextureStore.h"
#include "platform/render/TintedCopies.h"

#include <algorithm>
#include <array>
#include <memory>
#include <string>

namespace moo::test {
namespace {

using EKind = TextureStore::EKind;

struct KindName {
    EKind kind;
    const char* name;
};
constexpr std::array<KindName, TextureStore::kindCount> kinds{{{EKind::Art, "art"},
                                                               {EKind::Tinted, "tinted copy"},
                                                               {EKind::Turned, "turned copy"},
                                                               {EKind::Effect, "effect look"},
                                                               {EKind::Label, "label rendering"}}};

class TextureStoreKindsTest : public RenderFixture {
protected:
    /// A label rendering of 10 by 8 white pixels, made for the store's renderer.
    static std::shared_ptr<StoredLabel> WhiteLabel(const TextureStore& store) {
        auto label = std::make_shared<StoredLabel>();
        label->texture = TexturePixels::Create(store.Renderer(), 10, 8, [](std::uint32_t* pixels, int pitch) {
            for (int y = 0; y < 8; ++y) std::fill_n(pixels + y * pitch, 10, 0xFFFFFFFFu);
        });
        label->imageSize = {10, 8};
        return label;
    }

    /// One entry at least of every kind, over two frames (a tint is copied once it holds); the
    /// label rendering returned is held as a label showing it holds it.
    static std::shared_ptr<const StoredLabel> FillEveryKind(TextureStore& store) {
        const SDL_Color orange{255, 128, 0, 255};
        SDL_Color asked = orange;
        store.GetTinted("red", 24, 24, asked);
        store.EndFrame();
        asked = orange;
        const TextureStore::Raster tinted = store.GetTinted("red", 24, 24, asked);
        int w = 0;
        int h = 0;
        store.GetTurned("red", tinted, TintedCopies::Key(orange), false, false, 32, w, h);
        Material dissolving;
        dissolving.SetFloat("_DissolvePower", -0.2f);
        store.GetEffect("white", 24, 24, dissolving);
        store.SetExactSizes(true);
        store.GetSliced("blue", {24, 24, 4, 4, 6, 6, 6, 6}, 60, 40);
        store.SetExactSizes(false);
        store.Label("a label no one shows", [&store] { return WhiteLabel(store); });
        return store.Label("a label shown", [&store] { return WhiteLabel(store); });
    }
};

TEST_F(TextureStoreKindsTest, EveryTextureOfEveryKindGoesWithItsStore) {
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
    ASSERT_NE(renderer, nullptr);
    const std::size_t before = TexturePixels::ReadableCount();
    std::shared_ptr<const StoredLabel> shown;
    {
        TextureStore store(renderer);
        shown = FillEveryKind(store);
        for (const KindName& k : kinds) EXPECT_GT(store.Count(k.kind), 0u) << k.name;
        EXPECT_GE(TexturePixels::ReadableCount(), before + kinds.size());
    }
    // Nothing was forgotten with the renderer: the store destroyed them itself.
    EXPECT_EQ(TexturePixels::ReadableCount(), before);
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->released) << "a label holding it renders again";
    EXPECT_EQ(shown->texture, nullptr);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(target);
}

TEST_F(TextureStoreKindsTest, ARenderSystemLeavesNoTextureOfItsRendererBehind) {
    const std::size_t before = TexturePixels::ReadableCount();
    FillEveryKind(system->Textures());
    scene->CreateObject("Sprite")->AddComponent<SpriteRenderer>([](SpriteRenderer& s) {
        s.sprite = "red";
        s.size = {1.f, 1.f};
    });
    Render();
    EXPECT_GT(TexturePixels::ReadableCount(), before);
    const int warnings = Log::WarningCount();
    system.reset();
    EXPECT_EQ(TexturePixels::ReadableCount(), before);
    EXPECT_EQ(Log::WarningCount(), warnings) << Log::LastMessage();
}

TEST_F(TextureStoreKindsTest, OneBudgetCoversEveryKind) {
    TextureStore& store = Textures();
    std::shared_ptr<const StoredLabel> shown = FillEveryKind(store);
    std::size_t sum = 0;
    for (const KindName& k : kinds) {
        EXPECT_GT(store.KeptBytes(k.kind), 0u) << k.name;
        sum += store.KeptBytes(k.kind);
    }
    EXPECT_EQ(store.KeptBytes(), sum);

    // Nothing but the shown label is used from now on: over the budget everything else goes.
    store.SetBudgetBytes(1);
    for (int i = 0; i < 6; ++i) store.EndFrame();
    for (const KindName& k : kinds) {
        const std::size_t left = k.kind == EKind::Label ? 10u * 8u * 4u : 0u;
        EXPECT_EQ(store.KeptBytes(k.kind), left) << k.name;
        EXPECT_EQ(store.Count(k.kind), left > 0 ? 1u : 0u) << k.name;
    }
    EXPECT_FALSE(shown->released) << "a label still shows it";
    shown.reset();
    for (int i = 0; i < 3; ++i) store.EndFrame();
    EXPECT_EQ(store.KeptBytes(), 0u);
}

}  // namespace
}  // namespace moo::test
