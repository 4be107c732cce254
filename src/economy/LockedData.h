#pragma once
// What a locked skin button hands to the locked-item popup: its unlock index, the goal text (empty
// when the item is for sale), its picture, price, kind, name, description and rarity.

#include "economy/ESkinRarity.h"
#include "platform/core/Math.h"

#include <string>
#include <utility>

namespace moo {

struct LockedData {
    int unlockIndex = 0;
    std::string description;
    std::string sprite;
    int cost = -1;
    std::string itemType;
    std::string itemName;
    std::string itemDescription;
    int rarity = static_cast<int>(ESkinRarity::Common);
    /// The tint the picture is drawn with on its button (a cow coloured over shared art).
    Color spriteColor = Color::White();

    LockedData() = default;
    LockedData(int index, std::string goal, std::string picture, int price, std::string type, std::string name,
               std::string itemText, int rarityValue)
        : unlockIndex(index),
          description(std::move(goal)),
          sprite(std::move(picture)),
          cost(price),
          itemType(std::move(type)),
          itemName(std::move(name)),
          itemDescription(std::move(itemText)),
          rarity(rarityValue) {}
};

}  // namespace moo
