/*
 * Builds the skins screen with its three tabs, plus the ability card and the locked-item card that
 * hang beside it on the canvas. Entries merges the skin manager's lists with the tuned names, and
 * BuildSkins makes one button per entry. A tap passes the index of the skin to the skin manager,
 * then the check mark is set again from the stored index. The skin manager's lists must be filled
 * before Build runs, since the buttons are made once from what they hold then. The click handlers
 * outlive Build, so what they use is held by shared pointers or belongs to the scene.
 */
#include "scene/SkinsScreen.h"

#include "core/GameManager.h"
#include "economy/PlayerPrefInfo.h"
#include "economy/SkinManager.h"
#include "economy/SkinsTuning.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/SceneObject.h"
#include "platform/storage/StoredSettings.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIText.h"
#include "presentation/CameraManager.h"
#include "scene/UIWidgets.h"
#include "ui/UIAbilitiesPanel.h"
#include "ui/UIBalanceCounter.h"
#include "ui/UIInteractableBuyButton.h"
#include "ui/UILockedPopup.h"
#include "ui/UIManager.h"
#include "ui/UISkinButton.h"

#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace moo {
namespace {

using namespace UIWidgets;

/// A list of skins of one kind: a tap picks one, and the picked one carries the check mark.
class SkinList {
public:
    // A view, not a copy: the text of the key has to outlive the list.
    std::string_view storedIndexKey;
    // Used by Highlight when no index has been stored yet.
    int defaultIndex = 0;
    std::function<void(int)> choose;
    // The position in this vector is the index of the skin; Highlight relies on it.
    std::vector<UISkinButton*> buttons;

    // Reads the stored index instead of trusting the last tap, so the mark shows what was really
    // saved. An index beyond the buttons leaves none of them marked.
    void Highlight() const {
        const int current = StoredSettings::GetInt(storedIndexKey, defaultIndex);
        for (std::size_t i = 0; i < buttons.size(); ++i) buttons[i]->SetHighlighted(static_cast<int>(i) == current);
    }
};

// What a button needs to know of a skin, whatever its kind. Weapons and backgrounds leave the tint
// at white, which keeps the colours of their pictures.
struct SkinEntry {
    std::string sprite;
    ESkinRarity rarity = ESkinRarity::Common;
    std::string name;
    Color tint = Color::White();
};

// Makes one button with two complete frames, unlocked and locked, in the same place, and hands
// both to UISkinButton. Only the unlocked frame gets a handler that picks the skin. The index has
// to be the place the button will take in the list.
UISkinButton* SkinButton(SceneObject& page, const SkinEntry& entry, const char* itemType, int index,
                         const std::shared_ptr<SkinList>& list) {
    // Three columns, 320 apart around the middle, and rows 330 apart. Index 5 gives column 2 and
    // row 1, so x is 320 and y is -370.
    const float x = static_cast<float>(index % 3 - 1) * 320.f;
    const float y = -40.f - static_cast<float>(index / 3) * 330.f;
    RectTransform* root = Box(page, entry.name.c_str(), {0.5f, 1.f}, {x, y}, {300.f, 300.f});
    SceneObject& r = root->Object();
    // With the pivot at the top centre, y is the top edge of the button, so the 300 high buttons
    // leave 30 between rows.
    r.GetComponent<RectTransform>()->pivot = {0.5f, 1.f};
    // Builds one state of the button: the frame image, a click area with its sound, and the
    // picture of the skin on top. The parts are returned because the two states are treated
    // differently afterwards.
    auto frame = [&](const char* name) {
        RectTransform* f = Box(r, name, {0.5f, 0.5f}, {}, {300.f, 300.f});
        UIImage* image = f->Object().AddComponent<UIImage>();
        UIImage* picture = Picture(f->Object(), entry.sprite.c_str(), {0.5f, 0.5f}, {0.f, 4.f}, {210.f, 210.f});
        picture->color = entry.tint;
        UIButton* button = f->Object().AddComponent<UIButton>();
        ClickSound(*button);
        return std::tuple{image, button, picture};
    };
    auto [unlockImage, unlocked, shown] = frame("Unlocked");
    auto [lockImage, locked, shadowed] = frame("Locked");
    // The locked picture is a shadow of the skin under its lock, which is drawn over it: a weapon or
    // a background fills the frame where a cow leaves room.
    shadowed->color = entry.tint * Color{0.35f, 0.32f, 0.45f, 1.f};
    Picture(locked->Object(), "ui/lock", {0.5f, 0.5f}, {0.f, -84.f}, {96.f, 96.f})->Object().SetName("Padlock");
    // Over the middle of the picture, clear of the lock.
    SceneObject& plate =
        NotePlate(r, "Coming Soon", {0.5f, 0.5f}, {0.f, 30.f}, {264.f, 70.f}, 40.f, WordIDs::ComingSoonID);
    UIImage* check = Picture(r, "ui/check", {1.f, 1.f}, {-6.f, -6.f}, {90.f, 90.f});
    // Structured bindings are captured by name: clang before 16 cannot capture them otherwise.
    UISkinButton* button = r.AddComponent<UISkinButton>(
        [&, unlocked = unlocked, locked = locked, lockImage = lockImage, unlockImage = unlockImage](UISkinButton& s) {
            s.buttonDefault = unlocked;
            s.buttonLocked = locked;
            s.selection = check;
            s.lockImage = lockImage;
            s.unlockImage = unlockImage;
            s.rarity = entry.rarity;
            s.itemType = itemType;
            s.itemName = entry.name;
            s.overrideSprite = entry.sprite;
            s.spriteColor = entry.tint;
            s.comingSoonText = &plate;
        });
    // A bare pointer is enough here because the OnShown handler of the screen holds the shared
    // pointers to the lists. Without that hold the click would reach a list that is gone.
    SkinList* owner = list.get();
    unlocked->onClick.AddPersistent([owner, index] {
        // The choice comes before the highlight, because Highlight reads the index from the stored
        // settings.
        owner->choose(index);
        owner->Highlight();
    });
    // Buttons are added in order of index, which keeps their place in the vector equal to the
    // index given to the click handler.
    list->buttons.push_back(button);
    // Skins the unlock system does not list are the player's from the start.
    button->SetUnlocked(true, false);
    return button;
}

// Fills one page and returns the list behind its buttons. The caller has to keep the returned
// pointer, since the buttons do not keep the list alive. An empty set of entries gives a list
// without buttons, which Highlight passes over.
std::shared_ptr<SkinList> BuildSkins(SceneObject& page, const char* itemType, const std::vector<SkinEntry>& entries,
                                     std::string_view key, int defaultIndex, std::function<void(int)> choose) {
    auto list = std::make_shared<SkinList>();
    list->storedIndexKey = key;
    list->defaultIndex = defaultIndex;
    // Set before the buttons are made, so that no button exists without something to call.
    list->choose = std::move(choose);
    for (std::size_t i = 0; i < entries.size(); ++i) SkinButton(page, entries[i], itemType, static_cast<int>(i), list);
    return list;
}

/// The pages behind the tabs; the open tab is green.
class Tabs {
public:
    // The order of adding gives each tab the index that Open expects. The tab and the page are not
    // owned here.
    void Add(UIButton& tab, SceneObject& page) { entries.push_back({&tab, &page}); }
    // Goes through all the entries every time, so opening one page also closes the others and
    // turns their tabs blue. An index past the end would hide every page.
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

/// The names are the skins' own (those the unlocks name); the pictures and rarities are the
/// skin manager's, in the same order.
std::vector<std::vector<SkinEntry>> Entries(const SkinManager& skins) {
    const SkinsTuning& tuning = SkinsTuning::Shared();
    // List 0 holds the cows, 1 the weapons and 2 the backgrounds, the same order as the tabs and
    // pages in Build.
    std::vector<std::vector<SkinEntry>> lists(3);
    for (std::size_t i = 0; i < skins.playerModelsData.size(); ++i) {
        const auto& cow = skins.playerModelsData[i];
        // The tuned name is matched by position. With five tuned cows and six models, the cow at
        // index 5 has no tuned name and takes its own ToString.
        const std::string name = i < tuning.cows.size() ? tuning.cows[i].name : cow.ToString();
        lists[0].push_back({cow.buttonSprite, cow.rarity, name, cow.buttonColor});
    }
    for (std::size_t i = 0; i < skins.weaponData.size(); ++i) {
        const auto& weapon = skins.weaponData[i];
        const std::string name = i < tuning.weapons.size() ? tuning.weapons[i].name : weapon.ToString();
        lists[1].push_back({weapon.buttonSprite, weapon.rarity, name});
    }
    // Backgrounds carry their own name, so the tuning is not needed, and they are all entered as
    // common.
    for (const auto& background : skins.backgroundData)
        lists[2].push_back({background.UISprite, ESkinRarity::Common, background.name});
    return lists;
}

/// A card over a dimmed screen, with its close control; returns the card.
SceneObject& PopupCard(UIPanel& panel, Vector2 size) {
    // The close control sits on the card but hides the whole panel, so the dimming goes with it.
    RectTransform* card = Card(panel.Object(), "Card", {0.5f, 0.5f}, {0.f, 0.f}, size);
    UIButton* close = IconButton(card->Object(), "Close", "ui/close", {1.f, 1.f}, {-26.f, -26.f}, 116.f);
    close->cancels = true;
    UIPanel* shown = &panel;
    close->onClick.AddPersistent([shown] { shown->Hide(); });
    return card->Object();
}

/// A holder that stays active, so that its component wakes with the scene; the panel is its child.
SceneObject& Holder(SceneObject& canvas, const char* name) {
    SceneObject* holder = canvas.CreateChild(name);
    holder->AddComponent<RectTransform>([](RectTransform& r) { r.Stretch(); });
    return *holder;
}

// Pointers to the parts of one row, gathered so that the ability card can pass them to its
// component. The scene owns the objects.
struct Track {
    UIText* level = nullptr;
    UIText* price = nullptr;
    UIButton* buy = nullptr;
    UIText* caption = nullptr;
    SceneObject* row = nullptr;
};

/// One upgrade track of the ability card: its name and level on the left, the buy button with the
/// price under its caption on the right.
Track TrackRow(SceneObject& card, const char* name, WordIDs title, float y, AudioSource* sound) {
    // The rows are 190 high and the ability card places them at -200 and -410, which leaves 20
    // between them.
    RectTransform* row = Card(card, name, {0.5f, 0.5f}, {0.f, y}, {860.f, 190.f}, true);
    SceneObject& r = row->Object();
    UIText* heading = Label(r, 42.f, {0.f, 0.5f}, {36.f, 34.f}, {330.f, 60.f});
    heading->alignment = {EHorizontalAlignment::Left, EVerticalAlignment::Middle};
    heading->color = Cream;
    Localized(*heading, title);
    Track track;
    track.row = &r;
    track.level = Label(r, 60.f, {0.f, 0.5f}, {36.f, -36.f}, {330.f, 76.f});
    track.level->alignment = {EHorizontalAlignment::Left, EVerticalAlignment::Middle};
    // No label is asked of the button, since it carries two of its own: the caption above the
    // middle and the price below it.
    track.buy = Button(r, "Upgrade", "ui/button_green", {1.f, 0.5f}, {-22.f, 0.f}, {440.f, 160.f}, nullptr);
    track.caption = Label(track.buy->Object(), 40.f, {0.5f, 0.5f}, {0.f, 30.f}, {380.f, 54.f});
    // Caption and price each stay on one line; a second line would run into the other label.
    track.caption->wrap = false;
    track.price = Label(track.buy->Object(), 46.f, {0.5f, 0.5f}, {0.f, -30.f}, {380.f, 60.f});
    track.price->wrap = false;
    track.buy->onClick.AddPersistent([sound] { sound->Play(); });
    return track;
}

// Builds the visible parts first, then the component that fills them, and last the clicks that
// call the component. That order matters, since each step needs pointers from the one before.
void BuildAbilityCard(SceneObject& canvas) {
    SceneObject& holder = Holder(canvas, "Ability Card");
    UIPanel* panel = Panel(holder, "Abilities", UIPanel::EAnimation::Scale, true);
    SceneObject& card = PopupCard(*panel, {940.f, 1180.f});
    AudioSource* sound = UpgradeSound(card);
    RectTransform* frame = Card(card, "Picture Frame", {0.5f, 1.f}, {0.f, -60.f}, {300.f, 300.f}, true);
    UIImage* picture = Picture(frame->Object(), "cow/cow_full", {0.5f, 0.5f}, {0.f, 4.f}, {220.f, 220.f});
    UIText* title = Label(card, 80.f, {0.5f, 1.f}, {0.f, -410.f}, {820.f, 100.f});
    title->color = Gold;
    UIText* description = Label(card, 44.f, {0.5f, 1.f}, {0.f, -530.f}, {820.f, 130.f});
    description->color = Cream;
    const Track damage = TrackRow(card, "Damage Track", WordIDs::DamageLevelID, -200.f, sound);
    const Track ability = TrackRow(card, "Ability Track", WordIDs::AbilityLevelID, -410.f, sound);
    // The caption of the ability button is fixed here. The one of the damage button gets no text
    // and goes to the component as upgradeLeftText.
    Localized(*ability.caption, WordIDs::UpgradeAbilityID);
    // The component sits on the holder, not on the panel, so hiding the card does not switch it
    // off.
    auto* abilities = holder.AddComponent<UIAbilitiesPanel>([&](UIAbilitiesPanel& p) {
        p.weaponImage = picture;
        p.titleText = title;
        p.descriptionText = description;
        p.DamageLevelText = damage.level;
        p.AbilityLevelText = ability.level;
        p.costNextDamageLevelText = damage.price;
        p.costNextAbilityLevelText = ability.price;
        p.upgradeLeftButton = damage.buy;
        p.upgradeLeftText = damage.caption;
        p.upgradeAbilityButton = ability.buy;
        p.damageTrack = damage.row;
    });
    // These join the sound handler that TrackRow has already put on the same buttons.
    damage.buy->onClick.AddPersistent([abilities] { abilities->UpgradeDamage(); });
    ability.buy->onClick.AddPersistent([abilities] { abilities->UpdagradeAbility(); });
}

// Builds the card for a skin that is still locked: its picture in a rarity frame, the goal, a
// description and an offer to buy it. As with the ability card, the component sits on the holder
// that stays active.
void BuildLockedCard(SceneObject& canvas, UIManager& ui) {
    SceneObject& holder = Holder(canvas, "Locked Card");
    UIPanel* panel = Panel(holder, "Locked Item", UIPanel::EAnimation::Scale, true);
    SceneObject& card = PopupCard(*panel, {900.f, 1080.f});
    UIText* title = Label(card, 84.f, {0.5f, 1.f}, {0.f, -80.f}, {640.f, 110.f});
    title->color = Gold;
    Localized(*title, WordIDs::LockedID);
    RectTransform* frame = Box(card, "Picture Frame", {0.5f, 1.f}, {0.f, -200.f}, {320.f, 320.f});
    // This image is the rarity frame and reaches the popup as lockImage; the padlock below is a
    // fixed picture that the popup is not given.
    UIImage* rarity = frame->Object().AddComponent<UIImage>([](UIImage& i) { i.raycastTarget = false; });
    UIImage* picture = Picture(frame->Object(), "cow/cow_full", {0.5f, 0.5f}, {0.f, 4.f}, {230.f, 230.f});
    Picture(frame->Object(), "ui/lock", {1.f, 0.f}, {10.f, -10.f}, {110.f, 110.f});
    UIText* goal = Label(card, 56.f, {0.5f, 1.f}, {0.f, -550.f}, {800.f, 90.f});
    goal->color = Cream;
    UIText* about = Label(card, 42.f, {0.5f, 1.f}, {0.f, -660.f}, {800.f, 120.f});
    about->color = Cream;

    // The offer, the price and the button share one parent, which also carries the buy component,
    // so they can be handled as one block.
    RectTransform* purchase = Box(card, "Purchase", {0.5f, 0.f}, {0.f, 50.f}, {800.f, 250.f});
    UIText* offer = Label(purchase->Object(), 44.f, {0.5f, 1.f}, {0.f, 0.f}, {760.f, 60.f});
    offer->color = Cream;
    Localized(*offer, WordIDs::BuyToUnlockID);
    UIText* price = nullptr;
    // The button writes its label into price, which is null until then; the label is used as the
    // cost field.
    UIButton* buy =
        Button(purchase->Object(), "Buy", "ui/button_green", {0.5f, 0.f}, {0.f, 0.f}, {560.f, 170.f}, &price);
    price->fontSize = 64.f;
    auto* button = purchase->Object().AddComponent<UIInteractableBuyButton>([&](UIInteractableBuyButton& b) {
        b.buyButton = buy;
        b.costField = price;
    });
    // A purchase sounds like a bought level.
    AudioSource* sound = UpgradeSound(purchase->Object());
    buy->onClick.AddPersistent([sound] { sound->Play(); });
    // The UI manager gets its pointer to the popup here, so this has to run before anything asks
    // the manager for it.
    ui.lockedPopup = holder.AddComponent<UILockedPopup>([&](UILockedPopup& l) {
        l.interactableButton = button;
        l.descriptionField = goal;
        l.backgroundImage = picture;
        l.itemDescriptionText = about;
        l.lockImage = rarity;
    });
}

}  // namespace

UIPanel& SkinsScreen::Build(SceneObject& canvas, GameManager& manager, UIManager& ui) {
    GameManager* gm = &manager;
    UIPanel* screen = Panel(canvas, "Skins", UIPanel::EAnimation::SlideFromTop);
    SceneObject& s = screen->Object();
    UIButton* close = IconButton(s, "Close", "ui/back", {0.f, 1.f}, {24.f, -22.f}, 132.f);
    close->cancels = true;
    MirroredForLeftHand(close->Object());
    Counter(s, "Gems", "ui/gem", {0.f, 1.f}, {180.f, -36.f})->Object().AddComponent<UIPremiumCounter>();
    UIText* title = Label(s, 90.f, {0.5f, 1.f}, {0.f, -170.f}, {700.f, 120.f});
    title->color = Gold;
    Localized(*title, WordIDs::SkinsID);

    RectTransform* card = Card(s, "Card", {0.5f, 1.f}, {0.f, -300.f}, {1040.f, 1060.f});
    // Shared by the handlers of the tabs and of the close control, which keep it alive after Build
    // returns.
    auto tabs = std::make_shared<Tabs>();
    const WordIDs tabWords[] = {WordIDs::CowsID, WordIDs::WeaponsID, WordIDs::BackgroundsID};
    std::vector<SceneObject*> pages;
    for (std::size_t i = 0; i < 3; ++i) {
        UIText* label = nullptr;
        // The three tabs stand at x -320, 0 and 320, 20 apart at a width of 300.
        UIButton* tab = Button(card->Object(), "Tab", "ui/button_blue", {0.5f, 1.f},
                               {-320.f + static_cast<float>(i) * 320.f, -30.f}, {300.f, 110.f}, &label);
        Localized(*label, tabWords[i]);
        SceneObject* page = &Box(card->Object(), "Page", {0.5f, 1.f}, {0.f, -150.f}, {1000.f, 900.f})->Object();
        page->GetComponent<RectTransform>()->pivot = {0.5f, 1.f};
        tabs->Add(*tab, *page);
        // The index is captured by value; the loop variable is gone by the time of a tap.
        tab->onClick.AddPersistent([tabs, i] { tabs->Open(i); });
        pages.push_back(page);
    }

    // The game manager finds its managers only when it wakes, after the scene is built.
    SkinManager* skins = manager.Object().GetComponentInChildren<SkinManager>(true);
    std::vector<std::shared_ptr<SkinList>> lists;
    // Without a skin manager the pages stay empty, but the tabs and the close control still work.
    if (skins) {
        const auto entries = Entries(*skins);
        lists.push_back(BuildSkins(*pages[0], "Cows", entries[0], PlayerPrefInfo::PlayerModelIndex,
                                   PlayerPrefInfo::PlayerDefaultIndex, [skins](int i) { skins->ChangePlayer(i); }));
        lists.push_back(BuildSkins(*pages[1], "Weapons", entries[1], PlayerPrefInfo::WeaponModelIndex,
                                   PlayerPrefInfo::WeaponDefaultIndex, [skins](int i) { skins->ChangeWeapon(i); }));
        lists.push_back(BuildSkins(*pages[2], "Backgrounds", entries[2], PlayerPrefInfo::BackgroundIndex,
                                   PlayerPrefInfo::BackgroundDefaultIndex,
                                   [skins](int i) { skins->ChangeBackground(i); }));
    }
    // Sets the first state of pages and tab colours; until this call all three pages are active
    // and all the tabs are blue.
    tabs->Open(0);
    for (const auto& list : lists) list->Highlight();
    // The stored pick can change while the screen is hidden, so the marks are set again at each
    // showing. The captured copy of the lists also keeps them alive for the bare pointers in the
    // buttons.
    screen->OnShown.AddPersistent([lists] {
        for (const auto& list : lists) list->Highlight();
    });
    UIPanel* panel = screen;
    // Going back to the first tab means that the next visit starts with the cows.
    close->onClick.AddPersistent([panel, gm, tabs] {
        panel->Hide();
        tabs->Open(0);
        // The camera manager is looked up at the click, because the game manager has not found it
        // yet while the scene is being built.
        if (CameraManager* camera = gm->GetCameraManager()) camera->MoveToMainMenuPosition();
    });

    BuildAbilityCard(canvas);
    BuildLockedCard(canvas, ui);
    return *screen;
}

}  // namespace moo
