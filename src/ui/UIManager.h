#pragma once
// The UI hub: the widgets game logic updates directly, the level bars it fans progress out to, the
// menu and gameplay colour themes, and the behaviour of the menu's endless and leaderboard controls.

#include "core/WordIDs.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/core/Required.h"

#include <string>
#include <string_view>
#include <vector>

namespace moo {

class ChestBehaviour;
class GameManager;
class PlayerProgressionManager;
class SkinManager;
class UnlockSystem;
class WalletManager;
class SceneObject;
class UIAbilitiesPanel;
class UIAchievementPopup;
class UICoinCounter;
class UIExtraLivesCounter;
class UILevelProgression;
class UILockedPopup;
class UIMultiplier;
class UIPanel;
class UIReviveButton;
struct BackgroundData;
namespace UIUtils {
class UIFade;
}

class UIManager : public Component {
public:
    // Scene configuration.
    Required<UIUtils::UIFade> fadeImage{this, "fadeImage"};
    /// The main menu's endless-mode control: a scene object carrying a button.
    Required<SceneObject> endlessButton{this, "endlessButton"};
    std::vector<Color> powerUpColors{Color::White()};
    Required<UICoinCounter> coinCounter{this, "coinCounter"};
    std::vector<UILevelProgression*> levelProgressionBars;
    Required<UIReviveButton> reviveButton{this, "reviveButton"};
    Required<UIExtraLivesCounter> extraLivesCounter{this, "extraLivesCounter"};
    Required<UIAchievementPopup> achievementPopup{this, "achievementPopup"};
    Required<UILockedPopup> lockedPopup{this, "lockedPopup"};
    Required<ChestBehaviour> chestBehaviour{this, "chestBehaviour"};
    Required<UIMultiplier> damageMultiplierUI{this, "damageMultiplierUI"};
    Required<UIMultiplier> bpsMultiplierUI{this, "bpsMultiplierUI"};
    Required<UIMultiplier> coinMultiplierUI{this, "coinMultiplierUI"};
    Required<UIMultiplier> idleMultiplierUI{this, "idleMultiplierUI"};
    /// The streak-damage notice; its first text holds the template, with one "{0}".
    Required<UIPanel> extraStreakDamageUI{this, "extraStreakDamageUI"};
    /// The notice's template in a new language, when the language changes.
    WordIDs extraDamageWord = WordIDs::ExtraDamageID;

    Event<Color> onMenuColorChange;
    Event<Color> onGameplayColorChange;

    void InitProgressionBars(int maxValue);
    void UpdateProgressionBars(int value);
    void UpdateLevelFieldsOnBar(int currentLevel);

    void ChangeUIColor(int colorIndex);
    void ChangeGameplayUIColor(Color color);
    /// Adds the listener and calls it at once with the current colour.
    template <class T>
    void RegisterOnMenuColorChange(T* target, void (T::*func)(Color)) {
        onMenuColorChange.Add(target, func);
        (target->*func)(MenuColor());
    }
    template <class T>
    void UnregisterOnMenuColorChange(T* target, void (T::*func)(Color)) {
        onMenuColorChange.Remove(target, func);
    }
    template <class T>
    void RegisterOnGameplayColorChange(T* target, void (T::*func)(Color)) {
        onGameplayColorChange.Add(target, func);
        (target->*func)(currentGameplayColor);
    }
    template <class T>
    void UnregisterOnGameplayColorChange(T* target, void (T::*func)(Color)) {
        onGameplayColorChange.Remove(target, func);
    }
    Color MenuColor() const;
    Color CurrentGameplayColor() const { return currentGameplayColor; }
    int ColorIndex() const { return index; }

    /// Writes the streak notice; the value is the streak bonus in per cent.
    void ShowExtraDamage(float value);
    /// The full-screen fade, when the level just completed borders a boss level.
    void ActivateFade();
    void RefreshEndlessButton();
    void ShowLeaderboard();

protected:
    /// Joins the game manager (it wakes first) and follows its level, progress and streak events.
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void OnWin(int level);
    void OnLanguageChanged();
    void OnEndlessFade() { ActivateFade(); }
    /// Each upgrade's widget follows its upgrade: its level and the price of the next.
    void OnDamageUpgradeChange(int level, int cost);
    void OnRatioUpgradeChange(int level, int cost);
    void OnCoinUpgradeChange(int level, int cost);
    void OnIdleUpgradeChange(int level, int cost);
    void FollowUpgrades(bool follow);
    /// The achievement notice follows the unlocks; the gameplay colour follows the background.
    void FollowUnlocksAndSkins(bool follow);
    void OnGoalReached(std::string_view goal);
    void OnBackgroundApplied(const BackgroundData& background);

    Handle<GameManager> hub;
    Handle<PlayerProgressionManager> followedProgression;
    Handle<WalletManager> followedWallet;
    Handle<UnlockSystem> followedUnlocks;
    Handle<SkinManager> followedSkins;
    int index = 0;
    Color currentGameplayColor{0.f, 0.f, 0.f, 0.f};
    std::string extraDamageText;
};

}  // namespace moo
