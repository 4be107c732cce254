#include "scene/EconomyBuilder.h"

#include "bonuses/CoinBehaviour.h"
#include "bonuses/CoinPackBonus.h"
#include "bonuses/CoinValueText.h"
#include "bonuses/CompanionBonus.h"
#include "bonuses/DropShadow.h"
#include "bonuses/EndDestroyCoins.h"
#include "bonuses/InvincibilityBonus.h"
#include "bonuses/PiercingShotBonus.h"
#include "core/GameManager.h"
#include "economy/PlayerProgressionManager.h"
#include "economy/WalletManager.h"
#include "platform/audio/AudioLibrary.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Layers.h"
#include "platform/core/Log.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/WorldText.h"
#include "scene/BonusPool.h"

#include <memory>

namespace moo {
namespace {

AudioSource* Sound(SceneObject& object, const char* clip, float volume) {
    return object.AddComponent<AudioSource>([clip, volume](AudioSource& a) {
        a.clip = AudioLibrary::Get(clip);
        a.group = AudioMixer::Main().FindGroup("SFX");
        a.volume = volume;
    });
}

/// A falling pickup's body: on the pickup layer, round, a little bouncy.
void PickupBody(SceneObject& root, float radius, float gravityScale, float bounciness) {
    root.SetLayer(Layers::NameToLayer("Pickup"));
    root.AddComponent<Rigidbody2D>([gravityScale](Rigidbody2D& b) {
        b.SetGravityScale(gravityScale);
        b.SetMass(0.1f);
        b.SetFreezeRotation(true);
    });
    auto material = std::make_shared<PhysicsMaterial2D>(PhysicsMaterial2D{bounciness, 0.4f});
    root.AddComponent<CircleCollider2D>([radius, material](CircleCollider2D& c) {
        c.SetRadius(radius);
        c.SetSharedMaterial(material);
    });
}

void Shadow(SceneObject& root, float width) {
    SceneObject* shadow = root.CreateChild("Shadow");
    shadow->AddComponent<SpriteRenderer>([width](SpriteRenderer& r) {
        r.sprite = "fx/smoke_puff";
        r.size = {width, width * 0.3f};
        r.color = Color{0.08f, 0.05f, 0.15f, 0.45f};
        r.sortingLayerName = "Orbs";
        r.sortingOrder = -20;
    });
    shadow->AddComponent<DropShadow>();
}

Template PickUpSparkles() {
    return Template("PickUpSparkles", [](SceneObject& root) {
        root.AddComponent<ParticleSystem>([](ParticleSystem& p) {
            p.duration = 0.5f;
            p.looping = false;
            p.rateOverTime = 0.f;
            p.bursts = {{0.f, 16}};
            p.startLifetime = {0.3f, 0.6f};
            p.startSpeed = {1.5f, 3.f};
            p.startSize = {0.12f, 0.25f};
            p.startColor = {1.f, 0.95f, 0.55f, 1.f};
            p.shape = ParticleSystem::EShape::Circle;
            p.shapeRadius = 0.3f;
            p.colorOverLifetime = ColorGradient::Between(Color::White(), Color::White().WithAlpha(0.f));
            p.particleArt = "fx/sparkle";
            p.sortingLayerName = "Effects";
        });
    });
}

/// Adds the bonus component of the kind, configured from the tuning.
DropBonus* AddBonus(SceneObject& root, const BonusTuning& t) {
    using E = BonusManager::EBonusType;
    auto timed = [&](TemporaryBonus& b) {
        b.duration = t.duration;
        b.disableAudioSource = Sound(*root.CreateChild("Ends"), "powerup_end", 0.6f);
    };
    switch (t.kind) {
        case E::CoinPack: return root.AddComponent<CoinPackBonus>([&](CoinPackBonus& b) { b.extraCoins = t.extraCoins; });
        case E::Piercing: return root.AddComponent<PiercingShotBonus>(timed);
        case E::Invincibility: return root.AddComponent<InvincibilityBonus>(timed);
        case E::Companion:
            return root.AddComponent<CompanionBonus>([&](CompanionBonus& b) {
                timed(b);
                b.minionPlayAudioSource = Sound(*root.CreateChild("Moo"), "moo", 0.8f);
            });
        case E::Null: break;
    }
    return nullptr;
}

}  // namespace

void EconomyBuilder::ConfigureCollisions() {
    const int pickup = Layers::NameToLayer("Pickup");
    if (pickup < 0) {
        Log::Error("economy collisions: the layer Pickup must be named first");
        return;
    }
    Physics2D::IgnoreLayerCollision(pickup, pickup);
}

void EconomyBuilder::ConfigureWallet(WalletManager& wallet, const EconomyTuning& tuning) {
    wallet.walletMultipliers = tuning.wallet;
    wallet.SetPlayerWallet(tuning.startWallet);
    const CoinsTuning& coins = tuning.coins;
    wallet.dropPool.velocityX = coins.velocityX;
    wallet.dropPool.verticalForce = coins.verticalForce;
    wallet.dropPool.coinTypes.clear();
    for (const CoinKindTuning& kind : coins.kinds) wallet.dropPool.coinTypes.push_back({CoinTemplate(kind, coins), {}});
    wallet.dropPool.drops.clear();
    for (const std::vector<int>& pattern : coins.drops) wallet.dropPool.drops.push_back({pattern});
}

SceneObject* EconomyBuilder::AddWallet(SceneObject& managerObject, const EconomyTuning& tuning) {
    SceneObject* wallet = managerObject.CreateChild("Wallet");
    Sound(*wallet, "coin", 0.25f);
    wallet->AddComponent<WalletManager>([&](WalletManager& w) { ConfigureWallet(w, tuning); });
    return wallet;
}

SceneObject* EconomyBuilder::AddProgression(SceneObject& managerObject, const EconomyTuning& tuning) {
    SceneObject* progression = managerObject.CreateChild("Progression");
    progression->AddComponent<PlayerProgressionManager>(
        [&](PlayerProgressionManager& p) { p.weaponProgression = tuning.progression; });
    return progression;
}

Template EconomyBuilder::CoinTemplate(const CoinKindTuning& kind, const CoinsTuning& coins) {
    return Template(kind.name, [kind, coins](SceneObject& root) {
        PickupBody(root, kind.size * 0.5f, coins.gravityScale, coins.bounciness);
        root.CreateChild("Sprite")->AddComponent<SpriteRenderer>([&](SpriteRenderer& r) {
            r.sprite = kind.art;
            r.size = {kind.size, kind.size};
            r.sortingLayerName = "Orbs";
            r.sortingOrder = 5;
        });
        SceneObject* label = root.CreateChild("Value");
        label->transform.SetLocalPosition({0.f, kind.size * 0.9f, 0.f});
        auto* text = label->AddComponent<WorldText>([&](WorldText& w) {
            w.text = "+" + std::to_string(kind.value);
            w.fontSize = 0.34f;
            w.color = kind.labelColor;
            w.sortingLayerName = "Effects";
        });
        label->AddComponent<CoinValueText>([text](CoinValueText& c) { c.text = text; });
        Shadow(root, kind.size * 1.1f);
        AudioSource* collect = Sound(root, "coin", 0.35f);
        root.AddComponent<CoinBehaviour>([&](CoinBehaviour& c) {
            c.value = kind.value;
            c.reachCounterTime = coins.reachCounterTime;
            c.collectAudioSource = collect;
        });
    });
}

Template EconomyBuilder::BonusTemplate(const BonusTuning& bonus) {
    const Template sparkles = PickUpSparkles();
    return Template(std::string(BonusManager::ToString(bonus.kind)) + "Bonus", [bonus, sparkles](SceneObject& root) {
        // The model first: the pickup hides it while its effect runs.
        root.CreateChild("Model")->AddComponent<SpriteRenderer>([&](SpriteRenderer& r) {
            r.sprite = bonus.art;
            r.size = {0.75f, 0.75f};
            r.sortingLayerName = "Orbs";
            r.sortingOrder = 6;
        });
        PickupBody(root, 0.36f, 0.6f, 0.2f);
        Shadow(root, 0.8f);
        AudioSource* collect = Sound(root, "bonus_pickup", 0.8f);
        if (DropBonus* made = AddBonus(root, bonus)) {
            made->bonusType = bonus.kind;
            made->collectAudioSource = collect;
            made->pickUpVFX = sparkles;
        }
    });
}

void EconomyBuilder::Build(Scene& scene, GameManager& manager, const EconomyTuning& tuning) {
    BonusManager& pool = scene.Facility<BonusPool>().manager;
    for (const BonusTuning& bonus : tuning.bonuses) {
        BonusManager::BonusData entry;
        entry.bonusType = bonus.kind;
        entry.bonusTemplate = BonusTemplate(bonus);
        entry.randomSpawnProbabilityCurve = bonus.probability;
        pool.avaiableBonuses.push_back(entry);
    }
    manager.bonus = &pool;

    // Coins still lying around when a level begins fly to the counter.
    scene.CreateObject("Coins Collector")->AddComponent<EndDestroyCoins>();
}

}  // namespace moo
