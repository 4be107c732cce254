/*
 * Builds the shop panel: four upgrade rows, two boost buttons, a gem counter and a way back to the
 * menu. Build makes the panel and the page, and BuildUpgrades fills the page, pairing each button
 * with a small function that raises the right level. A click runs the purchase, then that
 * function, then the sound, with a SaveTogether alive throughout. The four row components are also
 * stored in the UI manager, so it can reach them later.
 */
#include "scene/ShopScreen.h"

#include "core/GameManager.h"
#include "economy/EconomyTuning.h"
#include "economy/PlayerProgressionManager.h"
#include "economy/WalletManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/SceneObject.h"
#include "platform/storage/SaveTogether.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIText.h"
#include "presentation/CameraManager.h"
#include "scene/UIWidgets.h"
#include "ui/UIBalanceCounter.h"
#include "ui/UIManager.h"
#include "ui/UIMultiplier.h"

#include <fmt/format.h>
#include <functional>
#include <string>

namespace moo {
namespace {

using namespace UIWidgets;

/// One global upgrade: its icon and name, the level caption, what the next level does, and the
/// price button.
UIMultiplier* UpgradeRow(SceneObject& page, const char* icon, WordIDs name, WordIDs effect, const Curve& curve, float y,
                         std::function<void()> upgrade, AudioSource* sound) {
    // The callers place the rows 186 apart, which is this height of 176 plus a gap of 10; a taller
    // row needs new y values there.
    RectTransform* row = Card(page, WordIDName(name).data(), {0.5f, 1.f}, {0.f, y}, {980.f, 176.f}, true);
    SceneObject& r = row->Object();
    Picture(r, icon, {0.f, 0.5f}, {30.f, 0.f}, {110.f, 110.f});
    UIText* title = Label(r, 50.f, {0.f, 0.5f}, {160.f, 44.f}, {430.f, 64.f});
    title->alignment = {EHorizontalAlignment::Left, EVerticalAlignment::Middle};
    Localized(*title, name);
    auto line = [&r](float lineY) {
        UIText* text = Label(r, 38.f, {0.f, 0.5f}, {160.f, lineY}, {430.f, 48.f});
        text->alignment = {EHorizontalAlignment::Left, EVerticalAlignment::Middle};
        text->color = Cream;
        return text;
    };
    UIText* level = line(-6.f);
    UIText* does = line(-52.f);
    does->color = Gold;
    // Filled in by Button through its last argument, so it is valid only after the next call.
    UIText* price = nullptr;
    UIButton* buy = Button(r, "Buy", "ui/button_green", {1.f, 0.5f}, {-24.f, 0.f}, {330.f, 120.f}, &price);
    return r.AddComponent<UIMultiplier>([&](UIMultiplier& m) {
        m.buyButton = buy;
        m.costField = price;
        m.valueField = level;
        m.effectField = does;
        m.effectText = effect;
        m.effectCurve = curve;
        m.itemType = "Upgrade";
        m.itemName = std::string(WordIDName(name));
        // The click listener outlives this function, so it copies this pointer, the upgrade
        // function and the sound, and holds no reference to a local.
        UIMultiplier* self = &m;
        buy->onClick.AddPersistent([self, upgrade, sound] {
            // The price and the level reach the disk as one.
            SaveTogether together;
            // Payment comes before the level is raised, and both happen while the SaveTogether
            // above is in scope.
            self->Buy();
            upgrade();
            sound->Play();
        });
    });
}

void BoostButton(SceneObject& page, WordIDs name, UIBuyPowerUp::EPowerUpType type, float x, BoostTuning boost,
                 std::function<void(int)> add, AudioSource* sound) {
    // The two buttons sit at x -250 and 250, so a width of 470 leaves 30 between them. No label is
    // requested here, because the caption and the price are two texts of their own.
    UIButton* button =
        Button(page, WordIDName(name).data(), "ui/button_orange", {0.5f, 1.f}, {x, -770.f}, {470.f, 184.f}, nullptr);
    // A long name takes two lines over the price.
    UIText* caption = Label(button->Object(), 42.f, {0.5f, 0.5f}, {0.f, 30.f}, {400.f, 90.f});
    Localized(*caption, name);
    UIText* price = Label(button->Object(), 46.f, {0.5f, 0.5f}, {0.f, -48.f}, {400.f, 60.f});
    button->Object().AddComponent<UIBuyPowerUp>([&](UIBuyPowerUp& b) {
        b.powerUpType = type;
        b.currencyType = ECurrency::Premium;
        // Only the first pair of braces is filled now; the doubled ones come out as a plain {0}, a
        // slot for a later value. With 5 steps the text becomes "+5   <sprite=1> {0}".
        b.shoppableText = fmt::format("+{}   <sprite=1> {{0}}", boost.steps);
        b.buyButton = button;
        b.costField = price;
        b.itemType = "Boost";
        b.itemName = std::string(WordIDName(name));
        // Comes after the text, button and price field are set, so that whatever it refreshes
        // finds them in place.
        b.SetCost(boost.gems);
        UIBuyPowerUp* self = &b;
        button->onClick.AddPersistent([self, add, boost, sound] {
            SaveTogether together;
            self->Buy();
            // The same steps value that the caption promises, from the copy of the tuning held by
            // the listener.
            add(boost.steps);
            sound->Play();
        });
    });
}

void BuildUpgrades(SceneObject& page, GameManager& manager, UIManager& ui, const ShopTuning& tuning,
                   AudioSource* sound) {
    GameManager* gm = &manager;
    // Both helpers ask the game manager anew at every click and keep no pointer to what it
    // returns. The shop can therefore be built before those managers exist, and each use checks
    // for null. The game manager itself must outlive the buttons.
    auto progression = [gm] { return gm->PlayerProgression(); };
    auto wallet = [gm] { return gm->GetWalletManager(); };
    const EconomyTuning& economy = EconomyTuning::Shared();
    const WeaponProgressonCurves& weapon = economy.progression;
    const WalletMultipliers& coins = economy.wallet;
    ui.damageMultiplierUI = UpgradeRow(
        page, "ui/damage", WordIDs::DamageID, WordIDs::DamageEffectID, weapon.damageMultiplierCurve, -20.f,
        [progression] {
            // Without a progression manager this step does nothing.
            if (auto* p = progression()) p->UpdateDamageMultiplier(true);
        },
        sound);
    ui.bpsMultiplierUI = UpgradeRow(
        page, "ui/fire_rate", WordIDs::FireRateID, WordIDs::FireRateEffectID, weapon.weaponRatioCurve, -206.f,
        [progression] {
            if (auto* p = progression()) p->UpdateRatioMultiplier(true);
        },
        sound);
    ui.coinMultiplierUI = UpgradeRow(
        page, "ui/coin_multiplier", WordIDs::CoinMultiplierID, WordIDs::CoinMultiplierEffectID,
        coins.coinMultiplierCurve, -392.f,
        [wallet] {
            if (auto* w = wallet()) w->UpgradeCoinMultiplier(true);
        },
        sound);
    // The curve handed to a row only feeds its effect text; the function beside it does the
    // upgrade. Both must speak of the same multiplier, or the row would describe something other
    // than what it sells.
    ui.idleMultiplierUI = UpgradeRow(
        page, "ui/idle_multiplier", WordIDs::IdleMultiplierID, WordIDs::IdleMultiplierEffectID,
        coins.idleMultiplierCurve, -578.f,
        [wallet] {
            if (auto* w = wallet()) w->UpgradeIdleMultiplier(true);
        },
        sound);
    // Boost levels are bought, so they are kept at once.
    BoostButton(
        page, WordIDs::BoostDamageID, UIBuyPowerUp::EPowerUpType::Damage, -250.f, tuning.damageBoost,
        [progression](int steps) {
            if (auto* p = progression()) {
                // Save must follow the increment, or the old level would be written. The listener
                // in BoostButton still holds its SaveTogether here, so the payment and the new
                // level fall in the same group.
                p->ForceDamageIncrement(steps);
                p->Save();
            }
        },
        sound);
    BoostButton(
        page, WordIDs::BoostFireRateID, UIBuyPowerUp::EPowerUpType::BPS, 250.f, tuning.fireRateBoost,
        [progression](int steps) {
            if (auto* p = progression()) {
                // Same order as for damage: raise first, then save.
                p->ForceBPSIncrement(steps);
                p->Save();
            }
        },
        sound);
}

}  // namespace

UIPanel& ShopScreen::Build(SceneObject& canvas, GameManager& manager, UIManager& ui, const ShopTuning& tuning) {
    GameManager* gm = &manager;
    UIPanel* shop = Panel(canvas, "ShopPanel", UIPanel::EAnimation::SlideFromTop);
    SceneObject& s = shop->Object();
    // One source on the panel serves all six purchase buttons.
    AudioSource* sound = UpgradeSound(s);
    UIButton* close = IconButton(s, "Close", "ui/back", {0.f, 1.f}, {24.f, -22.f}, 132.f);
    close->cancels = true;
    MirroredForLeftHand(close->Object());
    Counter(s, "Gems", "ui/gem", {0.f, 1.f}, {180.f, -36.f})->Object().AddComponent<UIPremiumCounter>();
    UIText* title = Label(s, 90.f, {0.5f, 1.f}, {0.f, -170.f}, {700.f, 120.f});
    title->color = Gold;
    Localized(*title, WordIDs::ShopID);

    RectTransform* card = Card(s, "Card", {0.5f, 1.f}, {0.f, -300.f}, {1040.f, 1030.f});
    SceneObject& page = Box(card->Object(), "Page", {0.5f, 1.f}, {0.f, -40.f}, {1000.f, 960.f})->Object();
    // With the pivot on its top edge, the page starts 40 below the top of the card and ends at 40
    // + 960 = 1000, which leaves 30 of the card's 1030 free at the bottom.
    page.GetComponent<RectTransform>()->pivot = {0.5f, 1.f};
    BuildUpgrades(page, manager, ui, tuning, sound);

    UIPanel* panel = shop;
    // The panel hides even when there is no camera manager; only the move back to the menu is
    // skipped then.
    close->onClick.AddPersistent([panel, gm] {
        panel->Hide();
        if (CameraManager* camera = gm->GetCameraManager()) camera->MoveToMainMenuPosition();
    });
    return *shop;
}

}  // namespace moo
