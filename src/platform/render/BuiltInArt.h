#pragma once
// Art drawn in code rather than read from content/art: "#white" (an opaque white box), "#circle"
// (a smooth white disc), "#rounded/R" (a smooth white box with corners rounded by R pixels), and
// the placeholder drawn for art that is missing or unreadable. All ARGB8888.

#include "platform/render/ArtRasteriser.h"

namespace moo::BuiltInArt {

SurfacePtr Solid(int width, int height);
/// An antialiased white disc filling the box (particles, dots).
SurfacePtr Disc(int width, int height);
/// An antialiased white box filling the box, its corners rounded by `radius` pixels (panels without art).
SurfacePtr RoundedBox(int width, int height, float radius);
/// Magenta and black squares: impossible to mistake for real art.
SurfacePtr Placeholder(int width, int height);

}  // namespace moo::BuiltInArt
