#pragma once
// How rare a skin is; indexes the rarity marks of the skin buttons.

#include <cstdint>

namespace moo {

enum class ESkinRarity : std::int32_t { Common = 0, Rare = 1, Epic = 2, Legendary = 3 };

}  // namespace moo
