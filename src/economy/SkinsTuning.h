#pragma once
// The skins, read from content/economy/skins.json: the cows (art folder, optional tint, one or two
// weapons, rarity, ability asset), the weapons (art, shot, muzzle-flash colour, rarity, ability
// asset) and the backgrounds (art folder, light, filler and interface colours, clouds, the
// saucer's look). A bad entry is logged with its path; empty lists get one working entry.

#include "economy/ESkinRarity.h"
#include "platform/core/Math.h"

#include <filesystem>
#include <string>
#include <vector>

namespace moo {

struct CowSkinTuning {
    std::string name = "Classic";
    /// The cow's art folder under content/art.
    std::string art = "cow";
    Color tint = Color::White();
    /// Weapon holders on its back: 1 or 2.
    int weapons = 1;
    ESkinRarity rarity = ESkinRarity::Common;
    /// The asset in content/CowAbilities; none when empty.
    std::string ability;
};

struct WeaponSkinTuning {
    std::string name = "Blaster";
    /// The weapon's art under content/art/weapon.
    std::string art = "blaster";
    /// The shot's art under content/art/projectile.
    std::string projectile = "shot_normal";
    Color flash{1.f, 0.88f, 0.4f, 1.f};
    ESkinRarity rarity = ESkinRarity::Common;
    /// The asset in content/Abilities; none when empty.
    std::string ability;
};

struct BackgroundSkinTuning {
    std::string name = "Farm";
    std::string art = "background/farm";
    Color light = Color::White();
    /// The tint of the controls that follow the background, in the menu and in play.
    Color ui = Color::White();
    /// The menu's colour with this background: the plates behind the counters.
    Color menu{0.09f, 0.06f, 0.2f, 0.72f};
    Color upperFiller = Color::White();
    Color lowerFiller = Color::White();
    std::vector<int> clouds{0, 1, 2};
    Color dome{0.62f, 0.85f, 1.f, 1.f};
    Color shield{0.32f, 0.94f, 1.f, 1.f};
    Color electricity{0.56f, 0.97f, 1.f, 1.f};
    Color spawnLight{0.72f, 0.96f, 1.f, 1.f};
};

struct SkinsTuning {
    std::vector<CowSkinTuning> cows;
    std::vector<WeaponSkinTuning> weapons;
    std::vector<BackgroundSkinTuning> backgrounds;

    /// Never fails: what cannot be read keeps its defaults.
    static SkinsTuning Load(const std::filesystem::path& file);
    static const SkinsTuning& Shared();
};

}  // namespace moo
