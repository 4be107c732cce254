#pragma once
// Puts the chosen skins on screen and remembers the choice: the cow (its model under the player),
// the weapon (its model at every weapon holder of the cow, its shot and muzzle flash) and the
// background (picture, light, fillers, clouds, interface colour, the saucer's look). Each choice is
// an index into a configured list, kept in the stored settings.

#include "economy/BackgroundData.h"
#include "economy/ESkinRarity.h"
#include "orbs/UFOAestheticData.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/core/Required.h"
#include "platform/core/Template.h"

#include <string>
#include <string_view>
#include <vector>

namespace moo {

class SceneObject;
class SpriteRenderer;
class WeaponAbilitiesComponent;
class CowAbilitiesComponent;

class SkinManager : public Component {
public:
    struct PlayerData {
        Template model;
        std::string buttonSprite;
        CowAbilitiesComponent* abilities = nullptr;
        ESkinRarity rarity = ESkinRarity::Common;
        /// The tint of the button's picture: a cow coloured over shared art.
        Color buttonColor = Color::White();
        const std::string& Sprite() const { return buttonSprite; }
        /// The model's name without "_Model".
        std::string ToString() const;
    };
    struct WeaponData {
        Template model;
        std::string buttonSprite;
        Template projectileTemplate;
        Template muzzleFlashTemplate;
        WeaponAbilitiesComponent* abilities = nullptr;
        ESkinRarity rarity = ESkinRarity::Common;
        const std::string& Sprite() const { return buttonSprite; }
        std::string ToString() const;
    };

    // Scene configuration.
    std::vector<std::string> rarityLockSprite;
    std::vector<std::string> rarityUnlockSprite;
    std::vector<WeaponData> weaponData;
    std::vector<PlayerData> playerModelsData;
    std::vector<BackgroundData> backgroundData;
    /// The cow model now under the player; at first the one placed in the scene.
    Required<SceneObject> currentPlayerModel{this, "currentPlayerModel"};
    /// Shows the background; its first child holds the clouds.
    Required<SpriteRenderer> backgroundRenderer{this, "backgroundRenderer"};
    /// The ground layer drawn over the clouds.
    Handle<SpriteRenderer> groundRenderer;
    Handle<SpriteRenderer> upperFiller;
    Handle<SpriteRenderer> lowerFiller;
    /// Saucer models, repeated in order over the stages.
    std::vector<Template> spawnerModels;
    /// The saucer look of the current background.
    UFOAestheticData ufoData;

    const UFOAestheticData& UfoData() const { return ufoData; }
    Template GetUFOModel(int stage) const;

    /// The choices of the skin buttons: applied, stored, and announced to the shooter.
    void ChangePlayer(int index);
    void ChangeWeapon(int index);
    void ChangeBackground(int index);
    void ChangePlayer(int index, bool autosave);
    void ChangeWeapon(int index, bool autosave);
    void ChangeBackground(int index, bool autosave);
    /// A background was applied: the interface takes its colour.
    Event<const BackgroundData&> OnBackgroundApplied;
    /// The player picked another background than the stored one: its name.
    Event<std::string_view> OnBackgroundPicked;

    /// Collects the weapon holders of the current cow model.
    void UpdateWeaponKeepers();
    const std::vector<Handle<SceneObject>>& CurrentWeapons() const { return currentWeapons; }
    const std::vector<Handle<SceneObject>>& Clouds() const { return clouds; }

protected:
    void Start() override;

private:
    /// The index, or 0 (logged) when the list has no such entry.
    static int Checked(int index, std::size_t count, const char* list);

    std::vector<Handle<SceneObject>> currentWeapons;
    std::vector<Handle<SceneObject>> clouds;
};

}  // namespace moo
