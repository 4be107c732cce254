#include "orbs/HitPointPalette.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace moo {
namespace {

// Yellow, sky, rose, violet, wine: chosen for their smallest CIEDE2000 distance under the three
// simulated deficiencies (above 25; the palette test holds it above 20).
const std::array<Color, HitPointPalette::Bands> SafeColours{
    Color::FromBytes(255, 225, 25), Color::FromBytes(136, 204, 238), Color::FromBytes(238, 102, 119),
    Color::FromBytes(120, 94, 240), Color::FromBytes(136, 34, 85)};

constexpr std::array<const char*, HitPointPalette::Bands> Cues{"orb/cue_1", "orb/cue_2", "orb/cue_3", "orb/cue_4",
                                                               "orb/cue_5"};

int Clamped(int band) { return std::clamp(band, 0, HitPointPalette::Bands - 1); }

}  // namespace

int HitPointPalette::Band(int healthPoints, float fraction) {
    if (healthPoints <= 1) return 0;
    return Clamped(static_cast<int>(std::ceil(fraction * static_cast<float>(Bands))) - 1);
}

std::span<const Color> HitPointPalette::Colours() { return SafeColours; }
Color HitPointPalette::Colour(int band) { return SafeColours[static_cast<std::size_t>(Clamped(band))]; }
const char* HitPointPalette::CueArt(int band) { return Cues[static_cast<std::size_t>(Clamped(band))]; }

}  // namespace moo
