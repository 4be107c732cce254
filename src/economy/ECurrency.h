#pragma once
// The two currencies; their names travel with gain events and price buttons.

#include <cstdint>
#include <string_view>

namespace moo {

enum class ECurrency : std::int32_t { Free = 0, Premium = 1 };

constexpr std::string_view ToString(ECurrency currency) { return currency == ECurrency::Free ? "Free" : "Premium"; }

}  // namespace moo
