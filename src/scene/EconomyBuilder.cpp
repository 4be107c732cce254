/*
 * Turns the economy's tuning into scene objects: the wallet and its coins, the progression, the
 * falling bonuses, the chest popup and the unlock list. Coins and bonuses are made as templates,
 * which are recipes run for a new object, and both share the same body, shadow and sound helpers.
 * The wallet's drop pool holds the coin templates, while the scene's bonus pool holds the bonus
 * templates and is handed to the game manager. Unlock entries find their skin buttons by item type
 * and name, so those buttons must exist before Build.
 */
#include "scene/EconomyBuilder.h"

#include "bonuses/ChestBehaviour.h"
#include "bonuses/CoinBehaviour.h"
#include "bonuses/CoinPackBonus.h"
#include "bonuses/CoinValueText.h"
#include "bonuses/CompanionBonus.h"
#include "bonuses/CompanionDropMovement.h"
#include "bonuses/DropShadow.h"
#include "bonuses/EndDestroyCoins.h"
#include "bonuses/InvincibilityBonus.h"
#include "bonuses/PiercingShotBonus.h"
#include "core/GameManager.h"
#include "core/WordIDs.h"
#include "economy/AbilitiesComponent.h"
#include "economy/CowAbilitiesComponent.h"
#include "economy/PlayerProgressionManager.h"
#include "economy/SkinManager.h"
#include "economy/SkinsTuning.h"
#include "economy/UnlockSystem.h"
#include "economy/WalletManager.h"
#include "economy/WeaponAbilitiesComponent.h"
#include "platform/audio/AudioLibrary.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Layers.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UIText.h"
#include "platform/ui/WorldText.h"
#include "scene/BonusPool.h"
#include "scene/CompanionBuilder.h"
#include "scene/UIWidgets.h"
#include "services/UIAdsButton.h"
#include "ui/UILocalizedText.h"
#include "ui/UIManager.h"
#include "ui/UISkinButton.h"

#include <algorithm>
#include <memory>

namespace moo {
namespace {

const Color Ink = Color::FromBytes(43, 33, 64);

// Adds a new source with each call, so an object can carry its sounds on separate children. The
// SFX group makes it follow the mixer settings of that group.
AudioSource* Sound(SceneObject& object, const char* clip, float volume) {
    return object.AddComponent<AudioSource>([clip, volume](AudioSource& a) {
        a.clip = AudioLibrary::Get(clip);
        a.group = AudioMixer::Main().FindGroup("SFX");
        a.volume = volume;
    });
}

/// A falling pickup's body: on the pickup layer, round, a little bouncy.
void PickupBody(SceneObject& root, float radius, float gravityScale, float bounciness) {
    // The layer is looked up by name when the pickup is built, so Pickup must have been named by
    // then.
    root.SetLayer(Layers::NameToLayer("Pickup"));
    root.AddComponent<Rigidbody2D>([gravityScale](Rigidbody2D& b) {
        b.SetGravityScale(gravityScale);
        b.SetMass(0.1f);
        // A round body would roll on landing and tip the art, the shadow and the value label with
        // it.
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
        // Flattened to three tenths of the width: a bonus passes 0.8 and gets a shadow 0.8 by
        // 0.24.
        r.size = {width, width * 0.3f};
        r.color = Color{0.08f, 0.05f, 0.15f, 0.45f};
        r.sortingLayerName = "Orbs";
        // Well below the 5 of the coins and the 6 of the bonuses in the same sorting layer, so the
        // shadow is drawn behind them.
        r.sortingOrder = -20;
    });
    shadow->AddComponent<DropShadow>();
}

Template PickUpSparkles() {
    return Template("PickUpSparkles", [](SceneObject& root) {
        root.AddComponent<ParticleSystem>([](ParticleSystem& p) {
            p.duration = 0.5f;
            p.looping = false;
            // Nothing is emitted steadily: the 16 sparkles come in one burst at the start, and the
            // longest-lived fades out after 0.6 seconds.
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
    // Shared set-up for the bonuses that run for a time. It takes the base class, so it can serve
    // directly as the configuring function of a derived bonus or be called from inside one, as the
    // companion does.
    auto timed = [&](TemporaryBonus& b) {
        b.duration = t.duration;
        // The end sound gets a child of its own, apart from the pickup sound that BonusTemplate
        // puts on the root.
        b.disableAudioSource = Sound(*root.CreateChild("Ends"), "powerup_end", 0.6f);
    };
    switch (t.kind) {
        case E::CoinPack:
            return root.AddComponent<CoinPackBonus>([&](CoinPackBonus& b) { b.extraCoins = t.extraCoins; });
        case E::Piercing:
            return root.AddComponent<PiercingShotBonus>(timed);
        case E::Invincibility:
            return root.AddComponent<InvincibilityBonus>(timed);
        // The swing looks up the child "Model" while the pickup is being built, so BonusTemplate
        // has to create that child before it calls AddBonus.
        case E::Companion:
            // It falls swinging from side to side, and brings the companion cow.
            root.AddComponent<CompanionDropMovement>(
                [&root](CompanionDropMovement& m) { m.swing = root.Find("Model"); });
            return root.AddComponent<CompanionBonus>([&](CompanionBonus& b) {
                timed(b);
                b.companionTemplate = CompanionBuilder::CompanionTemplate();
                b.minionPlayAudioSource = Sound(*root.CreateChild("Moo"), "moo", 0.8f);
            });
        // A tuning entry of this kind gets no bonus component; the null result tells BonusTemplate
        // to skip the wiring.
        case E::Null:
            break;
    }
    return nullptr;
}

UIText* Text(SceneObject& parent, const char* name, Vector2 anchor, Vector2 position, Vector2 size, float fontSize) {
    SceneObject* object = parent.CreateChild(name);
    object->AddComponent<RectTransform>([&](RectTransform& r) { r.Anchor(anchor, position, size); });
    return object->AddComponent<UIText>([fontSize](UIText& t) {
        t.fontSize = fontSize;
        t.bold = true;
        t.autoSize = true;
        // Text may shrink down to the readable size. Taking the smaller of the two keeps the
        // minimum from rising above the maximum when the label's own size is already below it.
        t.minSize = std::min(fontSize, UIWidgets::ReadableSize);
        t.maxSize = fontSize;
        t.outlineWidth = fontSize / 14.f;
        t.outlineColor = Ink;
        t.spriteArt = {"ui/coin", "ui/gem", "ui/heart"};
    });
}

RectTransform* Place(SceneObject& object, Vector2 anchor, Vector2 position, Vector2 size) {
    return object.AddComponent<RectTransform>([&](RectTransform& r) { r.Anchor(anchor, position, size); });
}

/// The chest popup over the menu: title, the open chest, the gems on offer, the control that takes
/// them and the video control that takes them doubled (either clears the amount for the next chest).
void BuildChest(Scene& scene, UIManager& ui, const ChestTuning& tuning) {
    SceneObject* canvas = scene.CreateObject("Chest Canvas");
    canvas->AddComponent<Canvas>([](Canvas& c) { c.sortingOrder = 12; });
    canvas->AddComponent<RectTransform>();
    SceneObject* chest = canvas->CreateChild("Chest");
    chest->AddComponent<RectTransform>([](RectTransform& r) { r.Stretch(); });

    SceneObject* popup = chest->CreateChild("Chest Popup");
    popup->AddComponent<RectTransform>([](RectTransform& r) { r.Stretch(); });
    popup->AddComponent<UIImage>([](UIImage& i) { i.color = Color{0.05f, 0.03f, 0.12f, 0.7f}; });
    popup->AddComponent<UIPanel>([](UIPanel& p) {
        p.animation = UIPanel::EAnimation::Scale;
        p.duration = 0.3f;
    });
    // Only the popup is switched off. The behaviour and the opening sound sit on its parent,
    // Chest, which stays active.
    popup->SetActive(false);

    UIText* title = Text(*popup, "Title", {0.5f, 0.72f}, {}, {1000.f, 160.f}, 110.f);
    title->color = Color::FromBytes(255, 210, 63);
    UILocalizedText::Attach(*title, WordIDs::ChestTitleID);
    SceneObject* art = popup->CreateChild("Chest Art");
    Place(*art, {0.5f, 0.52f}, {}, {640.f, 560.f});
    art->AddComponent<UIImage>([](UIImage& i) {
        i.sprite = "chest/open";
        i.preserveAspect = true;
    });
    UIText* amount = Text(*popup, "Amount", {0.5f, 0.36f}, {}, {600.f, 140.f}, 100.f);

    // The sliced button art, its rounded ends scaled to the control's height.
    const auto control = [popup](const char* name, const char* sprite, float y, float height) {
        SceneObject* o = popup->CreateChild(name);
        Place(*o, {0.5f, y}, {}, {700.f, height});
        o->AddComponent<UIImage>([sprite, height](UIImage& i) {
            i.sprite = sprite;
            i.type = UIImage::EType::Sliced;
            i.sliceBorder = 40.f;
            // Art scale 1 belongs to a height of 110, so the 200-high button uses about 1.82 and
            // the 170-high one about 1.55.
            i.sliceScale = height / 110.f;
        });
        return o;
    };
    SceneObject* open = control("Open Button", "ui/button_green", 0.24f, 200.f);
    UIText* openLabel = Text(*open, "Label", {0.5f, 0.5f}, {0.f, 8.f}, {640.f, 160.f}, 80.f);
    UILocalizedText::Attach(*openLabel, WordIDs::OpenChestID);
    AudioSource* sound = Sound(*chest, "chest_open", 0.8f);

    auto* behaviour = chest->AddComponent<ChestBehaviour>([&](ChestBehaviour& c) {
        c.chestPool = tuning.chestPool;
        c.chestLevelStep = tuning.chestLevelStep;
        c.delayShow = tuning.delayShow;
        c.textField = amount;
    });
    auto* panel = popup->GetComponent<UIPanel>();
    // Both buttons end here, with 1 for the plain reward and 2 for the doubled one. The pointers
    // are captured by value because the click handlers outlive BuildChest.
    const auto take = [behaviour, panel, sound](int multiplier) {
        sound->Play();
        // AddPremium is given only the multiplier, so the amount must still be set when it runs;
        // clearing it first would leave nothing to multiply.
        behaviour->AddPremium(multiplier);
        behaviour->SetChoosenPremium(0);
        panel->Hide();
    };
    open->AddComponent<UIButton>()->onClick.AddPersistent([take] { take(1); });

    SceneObject* twice = control("Double Button", "ui/button_orange", 0.12f, 170.f);
    SceneObject* icon = twice->CreateChild("Video");
    Place(*icon, {0.f, 0.5f}, {40.f, 6.f}, {100.f, 100.f});
    icon->AddComponent<UIImage>([](UIImage& i) {
        i.sprite = "ui/video";
        i.preserveAspect = true;
        i.raycastTarget = false;
    });
    UIText* twiceLabel = Text(*twice, "Label", {0.5f, 0.5f}, {60.f, 6.f}, {460.f, 120.f}, 64.f);
    UILocalizedText::Attach(*twiceLabel, WordIDs::CollectDoubleID);
    auto* twiceButton = twice->AddComponent<UIButton>();
    auto* ads = twice->AddComponent<UIAdsButton>([twiceButton](UIAdsButton& a) { a.button = twiceButton; });
    // The click only asks for a video. The doubled gems are paid from onCompletion below, so a
    // video that does not complete pays nothing and leaves the popup open with its amount.
    twiceButton->onClick.AddPersistent([ads] { ads->TryRewardVideo(); });
    ads->onCompletion.AddPersistent([take] { take(2); });
    // Spent only until the next chest.
    panel->OnShown.AddPersistent([twiceButton] { twiceButton->interactable = true; });
    ui.chestBehaviour = behaviour;
}

/// The description of the skin's abilities, for a cow or a weapon that has them.
WordIDs AbilityDescription(const SkinManager* skins, const UISkinButton& button) {
    // Without a skin manager there are no abilities to read, so the description stays empty.
    if (skins == nullptr) return WordIDs::EmptyID;
    const SkinsTuning& tuning = SkinsTuning::Shared();
    // The button's name is found in the tuning list, and the same index is then read from the
    // manager's list: a cow at tuning.cows[2] takes playerModelsData[2]. Both lists must therefore
    // keep the same order. Checking both sizes stops the search at the shorter one, and if a name
    // occurs twice the later entry wins.
    const AbilitiesComponent* abilities = nullptr;
    if (button.itemType == "Cows")
        for (std::size_t i = 0; i < tuning.cows.size() && i < skins->playerModelsData.size(); ++i)
            if (tuning.cows[i].name == button.itemName) abilities = skins->playerModelsData[i].abilities;
    if (button.itemType == "Weapons")
        for (std::size_t i = 0; i < tuning.weapons.size() && i < skins->weaponData.size(); ++i)
            if (tuning.weapons[i].name == button.itemName) abilities = skins->weaponData[i].abilities;
    // A skin that was not found and a skin without abilities end the same way, with the empty
    // description.
    return abilities ? abilities->description : WordIDs::EmptyID;
}

}  // namespace

void EconomyBuilder::ConfigureUnlocks(UnlockSystem& unlocks, Scene& scene, const SkinManager* skins,
                                      const std::vector<UnlockableTuning>& tuning) {
    const std::vector<UISkinButton*> buttons = scene.FindObjectsOfType<UISkinButton>(true);
    // The list is rebuilt from scratch, so entries set earlier do not remain in front and shift
    // the indexes given to the buttons.
    unlocks.unlockables.clear();
    for (const UnlockableTuning& entry : tuning) {
        UnlockSystem::Unlockable item;
        item.unlockType = entry.type;
        item.unlockValue = entry.value;
        item.unlockDescription = entry.goal;
        item.autoSelectOnUnlock = entry.autoSelect;
        // Both type and name must match, since a cow and a weapon could share a name. The loop
        // does not stop at the first match, so the last matching button is the one linked.
        UISkinButton* linked = nullptr;
        for (UISkinButton* button : buttons)
            if (button->itemType == entry.itemType && button->itemName == entry.itemName) linked = button;
        if (linked) {
            item.linkedButton = linked->Object().Name();
            // The size before push_back is the index this entry is about to get: 0 for the first,
            // 1 for the second. Adding the entry earlier would make each button follow the one
            // after its own.
            linked->FollowUnlocks(unlocks, static_cast<int>(unlocks.unlockables.size()));
            linked->unlockOnLevel = entry.unlockOnLevel;
            // Text given in the tuning comes first, then the description of the skin's abilities,
            // and last the empty one.
            item.itemDescription = entry.itemDescription.value_or(AbilityDescription(skins, *linked));
        } else if (!entry.itemType.empty()) {
            // Reported only when the entry names an item type. An entry with an empty type may go
            // without a button, and no error is logged for it.
            Log::Error("unlocks.json: no skin {}/{}; its entry locks nothing", entry.itemType, entry.itemName);
        }
        // Added even when no button was found, so positions in the list stay the same as positions
        // in the tuning.
        unlocks.unlockables.push_back(item);
    }
}

void EconomyBuilder::ConfigureCollisions() {
    const int pickup = Layers::NameToLayer("Pickup");
    // A negative number means the name is not known yet. Returning here keeps it from reaching the
    // collision table, and pickups then go on colliding with each other.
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
    // Coin types and drop patterns are cleared before they are filled, so configuring the same
    // wallet again replaces them instead of adding to them.
    wallet.dropPool.coinTypes.clear();
    for (const CoinKindTuning& kind : coins.kinds)
        wallet.dropPool.coinTypes.emplace_back().objectTemplate = CoinTemplate(kind, coins);
    wallet.dropPool.drops.clear();
    for (const std::vector<int>& pattern : coins.drops) wallet.dropPool.drops.push_back({pattern});
}

SceneObject* EconomyBuilder::AddWallet(SceneObject& managerObject, const EconomyTuning& tuning) {
    SceneObject* wallet = managerObject.CreateChild("Wallet");
    // Added before the WalletManager, so the source is already on the object when that component
    // arrives.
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
    // The recipe runs later, whenever a coin is made, so it keeps its own copies of the tuning and
    // does not depend on the caller's staying alive.
    return Template(kind.name, [kind, coins](SceneObject& root) {
        // The size is a full width and the collider wants a radius: a coin of size 0.5 gets a
        // radius of 0.25, which fits its sprite.
        PickupBody(root, kind.size * 0.5f, coins.gravityScale, coins.bounciness);
        root.CreateChild("Sprite")->AddComponent<SpriteRenderer>([&](SpriteRenderer& r) {
            r.sprite = kind.art;
            r.size = {kind.size, kind.size};
            r.sortingLayerName = "Orbs";
            r.sortingOrder = 5;
        });
        SceneObject* label = root.CreateChild("Value");
        // Measured from the coin's centre, whose top edge is at half the size. For size 0.5 the
        // label sits 0.45 up, which is 0.2 above the edge.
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
        collect->panByPlace = true;
        // Comes last because it needs the sound source made just above; each coin holds the source
        // on its own root.
        root.AddComponent<CoinBehaviour>([&](CoinBehaviour& c) {
            c.value = kind.value;
            c.reachCounterTime = coins.reachCounterTime;
            c.collectAudioSource = collect;
        });
    });
}

Template EconomyBuilder::BonusTemplate(const BonusTuning& bonus) {
    // Made once and copied into the recipe, so each pickup built from this template uses the same
    // sparkle template.
    const Template sparkles = PickUpSparkles();
    return Template(std::string(BonusManager::ToString(bonus.kind)) + "Bonus", [bonus, sparkles](SceneObject& root) {
        // The model first: the pickup hides it while its effect runs.
        root.CreateChild("Model")->AddComponent<SpriteRenderer>([&](SpriteRenderer& r) {
            r.sprite = bonus.art;
            r.size = {0.75f, 0.75f};
            r.sortingLayerName = "Orbs";
            r.sortingOrder = 6;
        });
        // The radius of 0.36 is a little less than half of the 0.75 sprite, so the body stays just
        // inside the art.
        PickupBody(root, 0.36f, 0.6f, 0.2f);
        Shadow(root, 0.8f);
        AudioSource* collect = Sound(root, "bonus_pickup", 0.8f);
        collect->panByPlace = true;
        // Kind, sound and sparkles are set here for whichever bonus was added. If none was, the
        // pickup keeps its model, body and shadow and has no effect of its own.
        if (DropBonus* made = AddBonus(root, bonus)) {
            made->bonusType = bonus.kind;
            made->collectAudioSource = collect;
            made->pickUpVFX = sparkles;
        }
    });
}

void EconomyBuilder::Build(Scene& scene, GameManager& manager, UIManager& ui, const EconomyTuning& tuning) {
    BuildChest(scene, ui, tuning.chest);

    // Must be a reference: the manager is given this pool's address below, and the address of a
    // local copy would be dead once Build returns.
    BonusManager& pool = scene.Facility<BonusPool>().manager;
    for (const BonusTuning& bonus : tuning.bonuses) {
        BonusManager::BonusData entry;
        entry.bonusType = bonus.kind;
        entry.bonusTemplate = BonusTemplate(bonus);
        entry.randomSpawnProbabilityCurve = bonus.probability;
        // Entries are added to what the pool already holds. Unlike the wallet's lists and the
        // unlock list, it is not cleared first.
        pool.avaiableBonuses.push_back(entry);
    }
    manager.bonus = &pool;

    // Coins still lying around when a level begins fly to the counter.
    scene.CreateObject("Coins Collector")->AddComponent<EndDestroyCoins>();

    // A scene without an unlock system skips this step. The skin manager is searched for under the
    // game manager and may be missing, in which case the ability descriptions come out empty.
    if (UnlockSystem* unlocks = scene.FindObjectOfType<UnlockSystem>(true))
        ConfigureUnlocks(*unlocks, scene, manager.Object().GetComponentInChildren<SkinManager>(true),
                         tuning.unlockables);
}

}  // namespace moo
