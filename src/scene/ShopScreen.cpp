#include "scene/ShopScreen.h"

#include "core/GameManager.h"
#include "economy/PlayerPrefInfo.h"
#include "economy/PlayerProgressionManager.h"
#include "economy/SkinManager.h"
#include "economy/WalletManager.h"
#include "platform/audio/AudioLibrary.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/SceneObject.h"
#include "platform/storage/StoredSettings.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIText.h"
#include "presentation/CameraManager.h"
#include "scene/UIWidgets.h"
#include "ui/UIBalanceCounter.h"
#include "ui/UIManager.h"
#include "ui/UIMultiplier.h"
#include "ui/UISkinButton.h"

#include <fmt/format.h>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace moo {
namespace {

using namespace UIWidgets;

/// What a boost costs and how many levels it adds at once.
struct Boost {
    int gems = 10;
    int steps = 5;
};
constexpr Boost DamageBoost{10, 5};
constexpr Boost FireRateBoost{10, 5};

AudioSource* UpgradeSound(SceneObject& shop) {
    return shop.AddComponent<AudioSource>([](AudioSource& a) {
        a.clip = AudioLibrary::Get("upgrade");
        a.group = AudioMixer::Main().FindGroup("SFX");
        a.volume = 0.8f;
    });
}

/// One global upgrade: its icon and name, the level caption, and the price button.
UIMultiplier* UpgradeRow(SceneObject& page, const char* icon, WordIDs name, float y, std::function<void()> upgrade,
                         AudioSource* sound) {
    RectTransform* row = Card(page, WordIDName(name).data(), {0.5f, 1.f}, {0.f, y}, {980.f, 150.f}, true);
    SceneObject& r = row->Object();
    Picture(r, icon, {0.f, 0.5f}, {30.f, 0.f}, {110.f, 110.f});
    UIText* title = Label(r, 50.f, {0.f, 0.5f}, {160.f, 26.f}, {430.f, 64.f});
    title->alignment = {EHorizontalAlignment::Left, EVerticalAlignment::Middle};
    Localized(*title, name);
    UIText* level = Label(r, 40.f, {0.f, 0.5f}, {160.f, -32.f}, {430.f, 54.f});
    level->alignment = {EHorizontalAlignment::Left, EVerticalAlignment::Middle};
    level->color = Cream;
    UIText* price = nullptr;
    UIButton* buy = Button(r, "Buy", "ui/button_green", {1.f, 0.5f}, {-24.f, 0.f}, {330.f, 120.f}, &price);
    return r.AddComponent<UIMultiplier>([&](UIMultiplier& m) {
        m.buyButton = buy;
        m.costField = price;
        m.valueField = level;
        m.itemType = "Upgrade";
        m.itemName = std::string(WordIDName(name));
        UIMultiplier* self = &m;
        buy->onClick.AddPersistent([self, upgrade, sound] {
            self->Buy();
            upgrade();
            sound->Play();
        });
    });
}

void BoostButton(SceneObject& page, WordIDs name, UIBuyPowerUp::EPowerUpType type, float x, Boost boost,
                 std::function<void(int)> add, AudioSource* sound) {
    UIButton* button = Button(page, WordIDName(name).data(), "ui/button_orange", {0.5f, 1.f}, {x, -690.f},
                              {470.f, 150.f}, nullptr);
    UIText* caption = Label(button->Object(), 42.f, {0.5f, 0.5f}, {0.f, 28.f}, {400.f, 56.f});
    Localized(*caption, name);
    UIText* price = Label(button->Object(), 46.f, {0.5f, 0.5f}, {0.f, -30.f}, {400.f, 60.f});
    button->Object().AddComponent<UIBuyPowerUp>([&](UIBuyPowerUp& b) {
        b.powerUpType = type;
        b.currencyType = ECurrency::Premium;
        b.shoppableText = fmt::format("+{}   <sprite=1> {{0}}", boost.steps);
        b.buyButton = button;
        b.costField = price;
        b.itemType = "Boost";
        b.itemName = std::string(WordIDName(name));
        b.SetCost(boost.gems);
        UIBuyPowerUp* self = &b;
        button->onClick.AddPersistent([self, add, boost, sound] {
            self->Buy();
            add(boost.steps);
            sound->Play();
        });
    });
}

void BuildUpgrades(SceneObject& page, GameManager& manager, UIManager& ui, AudioSource* sound) {
    GameManager* gm = &manager;
    auto progression = [gm] { return gm->PlayerProgression(); };
    auto wallet = [gm] { return gm->GetWalletManager(); };
    ui.damageMultiplierUI = UpgradeRow(page, "ui/damage", WordIDs::DamageID, -20.f, [progression] {
        if (auto* p = progression()) p->UpdateDamageMultiplier(true);
    }, sound);
    ui.bpsMultiplierUI = UpgradeRow(page, "ui/fire_rate", WordIDs::FireRateID, -185.f, [progression] {
        if (auto* p = progression()) p->UpdateRatioMultiplier(true);
    }, sound);
    ui.coinMultiplierUI = UpgradeRow(page, "ui/coin_multiplier", WordIDs::CoinMultiplierID, -350.f, [wallet] {
        if (auto* w = wallet()) w->UpgradeCoinMultiplier(true);
    }, sound);
    ui.idleMultiplierUI = UpgradeRow(page, "ui/idle_multiplier", WordIDs::IdleMultiplierID, -515.f, [wallet] {
        if (auto* w = wallet()) w->UpgradeIdleMultiplier(true);
    }, sound);
    // Boost levels are bought, so they are kept at once.
    BoostButton(page, WordIDs::BoostDamageID, UIBuyPowerUp::EPowerUpType::Damage, -250.f, DamageBoost,
                [progression](int steps) {
                    if (auto* p = progression()) {
                        p->ForceDamageIncrement(steps);
                        p->Save();
                    }
                }, sound);
    BoostButton(page, WordIDs::BoostFireRateID, UIBuyPowerUp::EPowerUpType::BPS, 250.f, FireRateBoost,
                [progression](int steps) {
                    if (auto* p = progression()) {
                        p->ForceBPSIncrement(steps);
                        p->Save();
                    }
                }, sound);
}

/// A list of skins of one kind: a tap picks one, and the picked one carries the check mark.
class SkinList {
public:
    std::string_view storedIndexKey;
    int defaultIndex = 0;
    std::function<void(int)> choose;
    std::vector<UISkinButton*> buttons;

    void Highlight() const {
        const int current = StoredSettings::GetInt(storedIndexKey, defaultIndex);
        for (std::size_t i = 0; i < buttons.size(); ++i) buttons[i]->SetHighlighted(static_cast<int>(i) == current);
    }
};

struct SkinEntry {
    std::string sprite;
    ESkinRarity rarity = ESkinRarity::Common;
    std::string name;
};

UISkinButton* SkinButton(SceneObject& page, const SkinEntry& entry, const char* itemType, int index,
                         std::shared_ptr<SkinList> list) {
    const float x = static_cast<float>(index % 3 - 1) * 320.f;
    const float y = -40.f - static_cast<float>(index / 3) * 330.f;
    RectTransform* root = Box(page, entry.name.c_str(), {0.5f, 1.f}, {x, y}, {300.f, 300.f});
    SceneObject& r = root->Object();
    r.GetComponent<RectTransform>()->pivot = {0.5f, 1.f};
    auto frame = [&](const char* name) {
        RectTransform* f = Box(r, name, {0.5f, 0.5f}, {}, {300.f, 300.f});
        UIImage* image = f->Object().AddComponent<UIImage>();
        Picture(f->Object(), entry.sprite.c_str(), {0.5f, 0.5f}, {0.f, 4.f}, {210.f, 210.f});
        UIButton* button = f->Object().AddComponent<UIButton>();
        ClickSound(*button);
        return std::pair{image, button};
    };
    auto [unlockImage, unlocked] = frame("Unlocked");
    auto [lockImage, locked] = frame("Locked");
    Picture(locked->Object(), "ui/lock", {0.5f, 0.5f}, {0.f, 0.f}, {120.f, 120.f});
    UIImage* check = Picture(r, "ui/check", {1.f, 1.f}, {-6.f, -6.f}, {90.f, 90.f});
    UISkinButton* button = r.AddComponent<UISkinButton>([&](UISkinButton& s) {
        s.buttonDefault = unlocked;
        s.buttonLocked = locked;
        s.selection = check;
        s.lockImage = lockImage;
        s.unlockImage = unlockImage;
        s.rarity = entry.rarity;
        s.itemType = itemType;
        s.itemName = entry.name;
    });
    unlocked->onClick.AddPersistent([list, index] {
        list->choose(index);
        list->Highlight();
    });
    list->buttons.push_back(button);
    // Every skin can be picked until the trophies bring the goals that lock them.
    button->SetUnlocked(true, false);
    return button;
}

std::shared_ptr<SkinList> BuildSkins(SceneObject& page, const char* itemType, const std::vector<SkinEntry>& entries,
                                     std::string_view key, int defaultIndex, std::function<void(int)> choose) {
    auto list = std::make_shared<SkinList>();
    list->storedIndexKey = key;
    list->defaultIndex = defaultIndex;
    list->choose = std::move(choose);
    for (std::size_t i = 0; i < entries.size(); ++i) SkinButton(page, entries[i], itemType, static_cast<int>(i), list);
    return list;
}

/// The pages behind the tabs; the open tab is green.
class Tabs {
public:
    void Add(UIButton& tab, SceneObject& page) { entries.push_back({&tab, &page}); }
    void Open(std::size_t index) const {
        for (std::size_t i = 0; i < entries.size(); ++i) {
            entries[i].page->SetActive(i == index);
            entries[i].tab->GetComponent<UIImage>()->sprite = i == index ? "ui/button_green" : "ui/button_blue";
        }
    }

private:
    struct Entry {
        UIButton* tab;
        SceneObject* page;
    };
    std::vector<Entry> entries;
};

}  // namespace

UIPanel& ShopScreen::Build(SceneObject& canvas, GameManager& manager, UIManager& ui) {
    GameManager* gm = &manager;
    UIPanel* shop = Panel(canvas, "ShopPanel", UIPanel::EAnimation::SlideFromTop);
    SceneObject& s = shop->Object();
    AudioSource* sound = UpgradeSound(s);
    UIButton* close = IconButton(s, "Close", "ui/back", {0.f, 1.f}, {24.f, -22.f}, 132.f);
    Counter(s, "Gems", "ui/gem", {0.f, 1.f}, {180.f, -36.f})->Object().AddComponent<UIPremiumCounter>();
    UIText* title = Label(s, 90.f, {0.5f, 1.f}, {0.f, -170.f}, {700.f, 120.f});
    title->color = Gold;
    Localized(*title, WordIDs::ShopID);

    RectTransform* card = Card(s, "Card", {0.5f, 1.f}, {0.f, -300.f}, {1040.f, 1060.f});
    auto tabs = std::make_shared<Tabs>();
    const WordIDs tabWords[] = {WordIDs::UpgradesID, WordIDs::CowsID, WordIDs::WeaponsID, WordIDs::BackgroundsID};
    std::vector<SceneObject*> pages;
    for (std::size_t i = 0; i < 4; ++i) {
        UIText* label = nullptr;
        UIButton* tab = Button(card->Object(), "Tab", "ui/button_blue", {0.5f, 1.f},
                               {-375.f + static_cast<float>(i) * 250.f, -30.f}, {240.f, 110.f}, &label);
        Localized(*label, tabWords[i]);
        SceneObject* page = &Box(card->Object(), "Page", {0.5f, 1.f}, {0.f, -150.f}, {1000.f, 900.f})->Object();
        page->GetComponent<RectTransform>()->pivot = {0.5f, 1.f};
        tabs->Add(*tab, *page);
        tab->onClick.AddPersistent([tabs, i] { tabs->Open(i); });
        pages.push_back(page);
    }
    BuildUpgrades(*pages[0], manager, ui, sound);

    // The game manager finds its managers only when it wakes, after the scene is built.
    SkinManager* skins = manager.Object().GetComponentInChildren<SkinManager>(true);
    std::vector<std::shared_ptr<SkinList>> lists;
    if (skins) {
        std::vector<SkinEntry> cows, weapons, backgrounds;
        for (const auto& cow : skins->playerModelsData) cows.push_back({cow.buttonSprite, cow.rarity, cow.ToString()});
        for (const auto& weapon : skins->weaponData)
            weapons.push_back({weapon.buttonSprite, weapon.rarity, weapon.ToString()});
        for (const auto& background : skins->backgroundData)
            backgrounds.push_back({background.UISprite, ESkinRarity::Common, background.name});
        lists.push_back(BuildSkins(*pages[1], "Cows", cows, PlayerPrefInfo::PlayerModelIndex,
                                   PlayerPrefInfo::PlayerDefaultIndex, [skins](int i) { skins->ChangePlayer(i); }));
        lists.push_back(BuildSkins(*pages[2], "Weapons", weapons, PlayerPrefInfo::WeaponModelIndex,
                                   PlayerPrefInfo::WeaponDefaultIndex, [skins](int i) { skins->ChangeWeapon(i); }));
        lists.push_back(BuildSkins(*pages[3], "Backgrounds", backgrounds, PlayerPrefInfo::BackgroundIndex,
                                   PlayerPrefInfo::BackgroundDefaultIndex,
                                   [skins](int i) { skins->ChangeBackground(i); }));
    }
    tabs->Open(0);
    for (const auto& list : lists) list->Highlight();

    shop->OnShown.AddPersistent([lists] {
        for (const auto& list : lists) list->Highlight();
    });
    UIPanel* panel = shop;
    close->onClick.AddPersistent([panel, gm, tabs] {
        panel->Hide();
        tabs->Open(0);
        if (CameraManager* camera = gm->GetCameraManager()) camera->MoveToMainMenuPosition();
    });
    return *shop;
}

}  // namespace moo
