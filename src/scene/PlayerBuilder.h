#pragma once
// Builds the player: the input manager, the cow tagged "Player" with its movement, fire, hit and
// reset components, and the templates of cow and weapon models and shots. Art comes from
// content/art (cow/, weapon/, projectile/), placed by the rig and anchors of content/art/anchors.json;
// the animation graph and the effects have their own builders.

#include "economy/SkinManager.h"
#include "platform/core/Template.h"

#include <string>

namespace moo {

class GameManager;
class Scene;
class SceneObject;

class PlayerBuilder {
public:
    /// The cow's feet stand this far below the player's position.
    static constexpr float FeetBelowPosition = 0.4f;

    /// Layer rules: the invulnerable player passes through orbs and the saucer; shots touch only
    /// orbs and the saucer. Call after the layers are named.
    static void ConfigureCollisions();

    /// The input manager and the player at (0, -3.9) wearing the default cow and weapon, whose
    /// records it hands to the game manager (until the skin manager does).
    static SceneObject* Build(Scene& scene, GameManager& manager);

    /// A cow model from a skin folder of content/art ("cow", "cow/highland", ...).
    static Template CowModelTemplate(const std::string& skinFolder);
    /// A weapon model from content/art/weapon ("blaster", "twin", ...), its mount at the origin.
    static Template WeaponModelTemplate(const std::string& weapon);
    /// A shot from content/art/projectile; a piercing one stays alive on contact.
    static Template ProjectileTemplate(const std::string& art, bool piercing);

    /// The classic cow, without abilities of its own.
    static SkinManager::PlayerData DefaultCowData();
    /// The blaster and its yellow shot, with an ability record whose values are all 0.
    static SkinManager::WeaponData DefaultWeaponData();
};

}  // namespace moo
