#pragma once
// An SVG's own size, as its start tag says it: the viewBox, else a width and a height in plain
// numbers. Read from the text, so learning it costs no rasterisation.

#include <SDL.h>

#include <optional>
#include <string_view>

namespace moo {

/// The size in whole pixels (rounded up); none when the tag gives no usable size.
std::optional<SDL_Point> DeclaredSvgSize(std::string_view text);

}  // namespace moo
