// The colour-blind safe hit-point palette: every pair of its colours stays apart under simulated
// protanopia, deuteranopia and tritanopia (Machado, Oliveira and Fernandes 2009, severity 1, on
// linear RGB), measured by CIEDE2000 in CIELAB (D65); and the bands it is shown by.

#include "orbs/HitPointPalette.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>
#include <utility>

namespace moo::test {
namespace {

/// The smallest distance we hold any two colours of the palette to, in every vision: 10 reads as
/// "clearly different" side by side; 20 tells colours apart on moving orbs at a glance.
constexpr double MinimumDistance = 20.0;

using Matrix = std::array<std::array<double, 3>, 3>;

// Row i of the matrix holds how much of linear red, green and blue goes into output channel i.
struct Vision {
    const char* name;
    Matrix simulation;
};

// Normal sight is an identity matrix, so it takes the same path as the others. Each row adds up to
// 1 within rounding, so white and greys look the same in every vision.
const std::array<Vision, 4> Visions{{
    {"normal", {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}},
    {"protanopia",
     {{{0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216}, {-0.003882, -0.048116, 1.051998}}}},
    {"deuteranopia",
     {{{0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413}, {-0.011820, 0.042940, 0.968881}}}},
    {"tritanopia",
     {{{1.255528, -0.076749, -0.178779}, {-0.078411, 0.930809, 0.147602}, {0.004733, 0.691367, 0.303900}}}},
}};

struct Lab {
    double l, a, b;
};

// Undoes the sRGB transfer curve for a channel from 0 to 1, because the matrices need linear
// light. 0.5 becomes about 0.214.
double Linear(double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }

// Goes from linear sRGB to XYZ and then to CIELAB. The divisors are the white point, so white (1,
// 1, 1) comes out at l = 100 with a and b close to 0.
Lab ToLab(const std::array<double, 3>& rgb) {
    const double x = 0.4124564 * rgb[0] + 0.3575761 * rgb[1] + 0.1804375 * rgb[2];
    const double y = 0.2126729 * rgb[0] + 0.7151522 * rgb[1] + 0.0721750 * rgb[2];
    const double z = 0.0193339 * rgb[0] + 0.1191920 * rgb[1] + 0.9503041 * rgb[2];
    auto f = [](double t) {
        // A cube root is infinitely steep at 0, so below d cubed, about 0.00886, a straight line
        // takes over. Both give 6/29 where they meet.
        constexpr double d = 6.0 / 29.0;
        return t > d * d * d ? std::cbrt(t) : t / (3 * d * d) + 4.0 / 29.0;
    };
    const double fx = f(x / 0.95047), fy = f(y), fz = f(z / 1.08883);
    return {116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz)};
}

/// The colour as seen in a vision, in CIELAB.
Lab Seen(Color colour, const Vision& vision) {
    const std::array<double, 3> linear{Linear(colour.r), Linear(colour.g), Linear(colour.b)};
    std::array<double, 3> simulated{};
    for (int i = 0; i < 3; ++i) {
        double v = 0;
        for (int j = 0; j < 3; ++j) v += vision.simulation[i][j] * linear[j];
        // The matrices can leave the displayable range: pure blue under protanopia gives a red of
        // -0.204868, which becomes 0.
        simulated[i] = std::clamp(v, 0.0, 1.0);
    }
    return ToLab(simulated);
}

double Degrees(double radians) { return radians * 180.0 / std::numbers::pi; }
double Radians(double degrees) { return degrees * std::numbers::pi / 180.0; }

/// CIEDE2000 (Sharma, Wu and Dalal 2005), with kL = kC = kH = 1.
double Ciede2000(const Lab& p, const Lab& q) {
    const double c1 = std::hypot(p.a, p.b), c2 = std::hypot(q.a, q.b);
    const double cMean7 = std::pow((c1 + c2) / 2, 7);
    // Stretches the a axis near grey: with no chroma g is 0.5 and a grows by half; at high chroma
    // g falls towards 0.
    const double g = 0.5 * (1 - std::sqrt(cMean7 / (cMean7 + std::pow(25.0, 7))));
    const double a1 = (1 + g) * p.a, a2 = (1 + g) * q.a;
    const double c1p = std::hypot(a1, p.b), c2p = std::hypot(a2, q.b);
    auto hue = [](double b, double a) {
        // atan2 gives -180 to 180 degrees, and this brings it to 0 up to 360. A grey has no hue
        // and is given 0.
        return a == 0 && b == 0 ? 0.0 : std::fmod(Degrees(std::atan2(b, a)) + 360, 360);
    };
    const double h1 = hue(p.b, a1), h2 = hue(q.b, a2);
    double dh = 0;
    // Takes the short way round the hue circle: from 350 to 10 the difference is -340, which
    // becomes 20. If either colour is grey it stays 0.
    if (c1p * c2p != 0) {
        dh = h2 - h1;
        if (dh > 180) dh -= 360;
        if (dh < -180) dh += 360;
    }
    const double dL = q.l - p.l, dC = c2p - c1p;
    const double dH = 2 * std::sqrt(c1p * c2p) * std::sin(Radians(dh / 2));
    const double lMean = (p.l + q.l) / 2, cMean = (c1p + c2p) / 2;
    double hMean = h1 + h2;
    // The mean must wrap as well: 350 and 20 add up to 370 and average to 5, not 185. With a grey,
    // whose hue is 0, the unhalved sum is already the other colour's hue.
    if (c1p * c2p != 0) {
        if (std::abs(h1 - h2) <= 180)
            hMean = (h1 + h2) / 2;
        else
            hMean = h1 + h2 < 360 ? (h1 + h2 + 360) / 2 : (h1 + h2 - 360) / 2;
    }
    const double t = 1 - 0.17 * std::cos(Radians(hMean - 30)) + 0.24 * std::cos(Radians(2 * hMean)) +
                     0.32 * std::cos(Radians(3 * hMean + 6)) - 0.20 * std::cos(Radians(4 * hMean - 63));
    const double dTheta = 30 * std::exp(-std::pow((hMean - 275) / 25, 2));
    const double rc = 2 * std::sqrt(std::pow(cMean, 7) / (std::pow(cMean, 7) + std::pow(25.0, 7)));
    const double sl = 1 + 0.015 * std::pow(lMean - 50, 2) / std::sqrt(20 + std::pow(lMean - 50, 2));
    const double sc = 1 + 0.045 * cMean, sh = 1 + 0.015 * cMean * t;
    const double rt = -std::sin(Radians(2 * dTheta)) * rc;
    return std::sqrt(std::pow(dL / sl, 2) + std::pow(dC / sc, 2) + std::pow(dH / sh, 2) + rt * (dC / sc) * (dH / sh));
}

// The palette cases rest on this distance, so it is checked by itself. The second pair starts from
// a grey and takes the zero-chroma branches.
TEST(HitPointPalette, TheDistanceMatchesThePublishedCiede2000Pairs) {
    struct Pair {
        Lab p, q;
        double distance;
    };
    // Pairs 1, 7, 17 and 25 of the published test data.
    for (const Pair& pair : {Pair{{50, 2.6772, -79.7751}, {50, 0, -82.7485}, 2.0425},
                             Pair{{50, 0, 0}, {50, -1, 2}, 2.3669}, Pair{{50, 2.5, 0}, {73, 25, -18}, 27.1492},
                             Pair{{60.2574, -34.0099, 36.2677}, {60.4626, -34.1751, 39.4387}, 1.2644}})
        EXPECT_NEAR(Ciede2000(pair.p, pair.q), pair.distance, 1e-4);
}

TEST(HitPointPalette, EveryPairOfColoursStaysApartInEveryVision) {
    const auto colours = HitPointPalette::Colours();
    ASSERT_EQ(colours.size(), static_cast<std::size_t>(HitPointPalette::Bands));
    for (const Vision& vision : Visions) {
        double smallest = 1e9;
        std::string closest;
        for (std::size_t i = 0; i < colours.size(); ++i)
            for (std::size_t j = i + 1; j < colours.size(); ++j) {
                const double d = Ciede2000(Seen(colours[i], vision), Seen(colours[j], vision));
                // Only the closest pair is kept, so a vision fails once and names the two bands to
                // move apart.
                if (d < smallest) {
                    smallest = d;
                    closest = std::to_string(i) + " and " + std::to_string(j);
                }
            }
        EXPECT_GT(smallest, MinimumDistance) << vision.name << ": bands " << closest;
        std::printf("%-13s smallest CIEDE2000 distance %.1f (bands %s)\n", vision.name, smallest, closest.c_str());
    }
}

TEST(HitPointPalette, TheGameSOwnColoursWouldNotPass) {
    // The check can fail: the green-to-pink of today's orbs runs together for red-green deficiencies.
    const Color fewest = Color::FromBytes(196, 245, 63), most = Color::FromBytes(255, 63, 140);
    // The middle of the blend is included because neighbouring shades merge before the two ends
    // do.
    const Color middle = Color::Lerp(fewest, most, 0.5f);
    double smallest = 1e9;
    for (const Vision& vision : Visions)
        for (const auto& [p, q] : {std::pair{fewest, middle}, std::pair{middle, most}, std::pair{fewest, most}})
            smallest = std::min(smallest, Ciede2000(Seen(p, vision), Seen(q, vision)));
    EXPECT_LT(smallest, MinimumDistance);
}

TEST(HitPointPalette, TheLightestColourIsTheFewestHitPointsInEveryVision) {
    // Light to dark: the order reads without telling hues apart.
    const auto colours = HitPointPalette::Colours();
    // Comparing each band with the one before is enough: if every step gets darker, the whole
    // order holds.
    for (const Vision& vision : Visions)
        for (std::size_t i = 1; i < colours.size(); ++i)
            EXPECT_LT(Seen(colours[i], vision).l, Seen(colours[i - 1], vision).l) << vision.name << " band " << i;
}

TEST(HitPointPalette, BandsRunFromTheLastHitPointToAFullOrb) {
    struct Case {
        int healthPoints;
        float fraction;
        int band;
    };
    // A fraction on a limit belongs to the lower band: 0.2 is band 0 and 0.21 is band 1. One hit
    // point is band 0 even at fraction 1, and fractions above 1 stay in band 4.
    for (const Case& c :
         {Case{1, 0.01f, 0}, Case{1, 1.f, 0}, Case{2, 0.1f, 0}, Case{4, 0.2f, 0}, Case{5, 0.21f, 1}, Case{10, 0.5f, 2},
          Case{16, 0.8f, 3}, Case{17, 0.81f, 4}, Case{20, 1.f, 4}, Case{30, 1.5f, 4}}) {
        EXPECT_EQ(HitPointPalette::Band(c.healthPoints, c.fraction), c.band) << c.healthPoints << " at " << c.fraction;
    }
    // Bands count from 0 but the art names count from 1.
    EXPECT_STREQ(HitPointPalette::CueArt(0), "orb/cue_1");
    EXPECT_STREQ(HitPointPalette::CueArt(HitPointPalette::Bands - 1), "orb/cue_5");
}

}  // namespace
}  // namespace moo::test
