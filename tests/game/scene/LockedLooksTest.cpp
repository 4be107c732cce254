// What is locked looks locked: a menu entry that opens later says when (and loses its lock when it
// opens), and every locked skin tile shows its padlock over the picture.

#include "economy/PlayerProgressionManager.h"
#include "platform/ui/UIImage.h"
#include "scene/UIWidgets.h"
#include "ui/UILockedEntry.h"
#include "ui/UIManager.h"
#include "ui/UISkinButton.h"

#include "PlayedGameTest.h"

#include <map>
#include <string>

namespace moo::test {
namespace {

// Checks how locked things look in the menu and on the skin tiles, against the state the game
// itself holds. Entry finds the lock component on a menu control and ShownNote reads the words it
// currently displays, so the same two helpers serve before and after an entry opens. The skin
// tiles are examined without opening their screen.
class LockedLooksTest : public PlayedGameTest {
protected:
    LockedLooksTest() : PlayedGameTest(2) {}

    // Null can mean that the control is missing or that it has no lock component, so a caller who
    // cares must check the control first.
    UILockedEntry* Entry(const char* name) {
        UIButton* button = Control("Main Menu", name);
        return button ? button->GetComponent<UILockedEntry>() : nullptr;
    }
    /// The words shown on the entry, its captions left out.
    static std::string ShownNote(UILockedEntry& entry) {
        // Takes the first active object that has a text. Once the entry is open none should be
        // active, and the result is the empty string.
        for (SceneObject* shown : entry.lockedOnly)
            if (shown->ActiveInHierarchy())
                if (auto* text = shown->GetComponentInChildren<UIText>()) return text->text;
        return "";
    }
};

TEST_F(LockedLooksTest, EveryMenuEntryBesidesEndlessWorksAndHasNoLock) {
    ASSERT_TRUE(FramesUntil([&] { return Phase() == EGameState::MainMenu; }, 5.f));
    for (const char* name : {"Shop", "Skins", "Trophies", "Leaderboard", "Settings"}) {
        // Checked before Entry, whose null then can only mean that there is no lock.
        ASSERT_NE(Control("Main Menu", name), nullptr) << name;
        EXPECT_FALSE(Entry(name)) << name << " works and has no lock";
        EXPECT_TRUE(Control("Main Menu", name)->interactable) << name;
    }
}

TEST_F(LockedLooksTest, EndlessSaysItsLevelUntilItOpensThenShowsTheBest) {
    ASSERT_TRUE(FramesUntil([&] { return Phase() == EGameState::MainMenu; }, 5.f));
    UILockedEntry* endless = Entry("Endless");
    ASSERT_NE(endless, nullptr);
    EXPECT_TRUE(endless->Locked());
    EXPECT_FALSE(Control("Main Menu", "Endless")->interactable);
    EXPECT_EQ(ShownNote(*endless), "Unlocks at level 100");
    for (SceneObject* best : endless->openOnly) EXPECT_FALSE(best->ActiveInHierarchy());

    // Sets the progress to the very level named in the note, so this also tests that the entry
    // opens at 100 and not after it.
    Manager().PlayerProgression()->ForceNormalLevel(100);
    // The entry is brought up to date by this call before its new state is checked.
    Manager().GetUIManager()->RefreshEndlessButton();
    EXPECT_FALSE(endless->Locked());
    EXPECT_TRUE(Control("Main Menu", "Endless")->interactable);
    EXPECT_EQ(ShownNote(*endless), "");
    for (SceneObject* best : endless->openOnly) EXPECT_TRUE(best->ActiveInHierarchy());
    EXPECT_EQ(endless->captions[0]->color, Color::White());
}

TEST_F(LockedLooksTest, EveryLockedSkinTileShowsAPadlockOverItsPicture) {
    ASSERT_TRUE(FramesUntil([&] { return Phase() == EGameState::MainMenu; }, 5.f));
    // The skins screen isn't opened here, so inactive tiles have to be included.
    const auto tiles = PanelNamed("Skins")->Object().GetComponentsInChildren<UISkinButton>(true);
    std::map<std::string, int> lockedTiles;
    for (UISkinButton* tile : tiles) {
        if (tile->Unlocked()) continue;
        // Counted per kind. A kind with no locked tile reads as 0 from the map at the end and
        // fails there, so the loop can't pass by skipping all its tiles.
        ++lockedTiles[tile->itemType];
        SceneObject& frame = tile->buttonLocked->Object();
        const auto images = frame.GetComponentsInChildren<UIImage>(true);
        ASSERT_FALSE(images.empty());
        // Drawn last of the frame's art, so nothing covers it.
        const UIImage* last = images.back();
        EXPECT_EQ(last->sprite, "ui/lock") << tile->itemType << " " << tile->itemName;
        // Asks for the lock's own switch only; being active in the hierarchy would also depend on
        // the screen around it, which was not opened.
        EXPECT_TRUE(last->Object().ActiveSelf()) << tile->itemName;
        const UIRect lock = last->GetComponent<RectTransform>()->ScreenRect();
        const UIRect box = frame.GetComponent<RectTransform>()->ScreenRect();
        // Only the centre of the lock has to lie inside the frame, so its edges may reach past it.
        EXPECT_TRUE(box.Contains(lock.Center())) << tile->itemName;
    }
    for (const char* kind : {"Cows", "Weapons", "Backgrounds"}) EXPECT_GT(lockedTiles[kind], 0) << kind;
}

}  // namespace
}  // namespace moo::test
