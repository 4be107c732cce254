#pragma once
// The colour-blind safe look of the hit points: five bands from the last hit point to a full orb,
// each a colour that stays apart from the others under deuteranopia, protanopia and tritanopia
// (light to dark, so that the order reads in any vision) and a shape shown beside the number.

#include "platform/core/Math.h"

#include <span>

namespace moo {

class HitPointPalette {
public:
    static constexpr int Bands = 5;

    /// The band of an orb with these hit points at this fraction of its maximum: 0 for the last
    /// hit point, Bands - 1 for a full orb.
    static int Band(int healthPoints, float fraction);
    /// The band's colours, from the fewest hit points to the most.
    static std::span<const Color> Colours();
    static Color Colour(int band);
    /// The art of the band's shape cue (orb/cue_1 .. orb/cue_5).
    static const char* CueArt(int band);
};

}  // namespace moo
