// Lattice value noise and the octave images built from it.
#include "Common/Math/Curves/xPerlinNoise.h"

#include <algorithm>
#include <cmath>
#include <vector>

// Turns lattice points into repeatable pseudo-random values and builds smooth noise and images
// from them. A point and its class's shared seed are folded into one unsigned number and hashed;
// neighbours are mixed, cosine weights blend between points, and the 2-D class sums octaves into
// pixels. The seeds are static and unlocked, and both image functions overwrite the 2-D one and
// leave it set for later calls.
xInt xCPerlinNoise1d::ms_iSeed = 0;
xInt xCPerlinNoise2d::ms_iSeed = 0;

namespace
{
constexpr xFloat c_fPi = 3.14159265358979f;

// Integer arithmetic wraps modulo 2^32, so it is done unsigned.
xFloat _LatticeValue(xUInt n)
{
    n = n ^ (n << 13);
    xUInt const uH = (n * (n * n * 15731u + 789221u) + 1376312589u) & 0x7FFFFFFFu;
    // The mask leaves 31 bits and 1073741824 is 2^30, so the quotient lies in [0, 2). For n = 0
    // the hash is 1376312589 and the value about -0.282. The division is done in double because a
    // float cannot hold 31 bits.
    return xFloat(1.0 - xDouble(uH) / 1073741824.0);
}

xFloat _CosineWeight(xFloat f)
{
    // Runs from 0 at f = 0 to 1 at f = 1 with a flat slope at both ends, so segments join without
    // a kink; f = 0.25 gives about 0.146.
    return (1.0f - std::cos(c_fPi * f)) * 0.5f;
}

xFloat _Lerp(xFloat p, xFloat q, xFloat w)
{
    return (1.0f - w) * p + w * q;
}

xUInt _Channel(xFloat value)
{
    // Goes through xInt because converting a negative float straight to unsigned is undefined. A
    // negative value still wraps: -1 sets all 32 bits and would spill over the other channels.
    return xUInt(xInt(value));
}
} // namespace

xFloat xCPerlinNoise1d::Noise(xInt x)
{
    // The seed only shifts the lattice: seed 5 at x = 0 gives the value of seed 0 at x = 5.
    return _LatticeValue(xUInt(x) + xUInt(ms_iSeed));
}

xFloat xCPerlinNoise1d::SmoothNoise25(xInt x)
{
    // Neighbours are computed unsigned, since x - 1 would overflow at the lowest int.
    xUInt const uX = xUInt(x);
    return Noise(x) + Noise(xInt(uX - 1u)) + 0.5f * Noise(xInt(uX + 1u));
}

xFloat xCPerlinNoise1d::InterpolatedNoise25(xFloat x)
{
    xInt const iI = xInt(x);
    xFloat const fW = _CosineWeight(x - xFloat(iI));
    return (1.0f - fW) * SmoothNoise25(iI) + fW * SmoothNoise25(xInt(xUInt(iI) + 1u));
}

xFloat xCPerlinNoise1d::NormalizedNoise(xFloat x)
{
    // Scaling by 0.2 brings [-2.5, 2.5] to [-0.5, 0.5], and 0.5 lifts that to [0, 1].
    return InterpolatedNoise25(x) * 0.2f + 0.5f;
}

xFloat xCPerlinNoise2d::Noise(xInt x, xInt y)
{
    // Points with equal x + 57 y share a value: (57, 0) and (0, 1) are the same.
    return _LatticeValue(xUInt(x) + 57u * xUInt(y) + xUInt(ms_iSeed));
}

xFloat xCPerlinNoise2d::SmoothNoise(xInt x, xInt y)
{
    xInt const iXm = xInt(xUInt(x) - 1u), iXp = xInt(xUInt(x) + 1u);
    xInt const iYm = xInt(xUInt(y) - 1u), iYp = xInt(xUInt(y) + 1u);
    xFloat const fCorners = Noise(iXm, iYm) + Noise(iXp, iYm) + Noise(iXm, iYp) + Noise(iXp, iYp);
    xFloat const fSides = Noise(iXm, y) + Noise(iXp, y) + Noise(x, iYm) + Noise(x, iYp);
    // The weights add up to 4/16 + 4/8 + 1/4 = 1, so smoothing does not widen the lattice range.
    return fCorners / 16.0f + fSides / 8.0f + Noise(x, y) / 4.0f;
}

xFloat xCPerlinNoise2d::InterpolatedNoise(xFloat x, xFloat y)
{
    xInt const iI = xInt(x);
    xInt const iJ = xInt(y);
    xInt const iI1 = xInt(xUInt(iI) + 1u);
    xInt const iJ1 = xInt(xUInt(iJ) + 1u);
    xFloat const fWx = _CosineWeight(x - xFloat(iI));
    xFloat const fWy = _CosineWeight(y - xFloat(iJ));
    xFloat const fA = _Lerp(SmoothNoise(iI, iJ), SmoothNoise(iI1, iJ), fWx);
    xFloat const fB = _Lerp(SmoothNoise(iI, iJ1), SmoothNoise(iI1, iJ1), fWx);
    return _Lerp(fA, fB, fWy);
}

xFloat xCPerlinNoise2d::_OctaveSum(xUInt column, xUInt row, xFloat persistence, xInt octaves, xFloat zoom)
{
    xFloat fValue = 0.0f;
    xFloat fAmplitude = 1.0f;
    xFloat fFrequency = 1.0f;
    for (xInt i = 0; i < octaves; ++i)
    {
        // zoom is the number of pixels per lattice step in the first octave and must not be 0:
        // with zoom 10, column 25 samples 2.5, then 5, then 10.
        xFloat const fX = xFloat(column) * fFrequency / zoom;
        xFloat const fY = xFloat(row) * fFrequency / zoom;
        fValue += fAmplitude * InterpolatedNoise(fX, fY);
        fAmplitude *= persistence;
        fFrequency *= 2.0f;
    }
    return fValue;
}

void xCPerlinNoise2d::Generate(xUInt* pixels, xFloat persistence, xInt octaves, xUInt width, xUInt height,
                               xFloat colour0, xFloat colour1, xFloat colour2, xInt seed, xFloat zoom)
{
    ms_iSeed = seed;
    for (xUInt r = 0; r < height; ++r)
        for (xUInt c = 0; c < width; ++c)
        {
            // Adding 1 centres the sum: with a factor of 1, a sum of 0 gives channel 127 and a sum
            // of 1 gives 255.
            xFloat const fLevel = _OctaveSum(c, r, persistence, octaves, zoom) + 1.0f;
            pixels[r * width + c] = 0xFF000000u | _Channel(fLevel * colour2 * 127.5f) |
                                    (_Channel(fLevel * colour1 * 127.5f) << 8) | (_Channel(fLevel * colour0 * 127.5f) << 16);
        }
}

void xCPerlinNoise2d::GenerateNormalized(xUInt* pixels, xFloat persistence, xInt octaves, xUInt width, xUInt height,
                                         xFloat colour0, xFloat colour1, xFloat colour2, xInt seed, xFloat zoom)
{
    ms_iSeed = seed;
    xUInt const uCount = width * height;
    // An empty range has no minimum or maximum to dereference below.
    if (uCount == 0)
        return;
    // The sums are kept because no pixel can be scaled before the smallest and largest of the
    // whole image are known.
    std::vector<xFloat> afValues(uCount);
    for (xUInt r = 0; r < height; ++r)
        for (xUInt c = 0; c < width; ++c)
            afValues[r * width + c] = _OctaveSum(c, r, persistence, octaves, zoom);
    auto const [itMin, itMax] = std::minmax_element(afValues.begin(), afValues.end());
    xFloat const fMin = *itMin;
    xFloat const fRange = *itMax - fMin;
    // Dividing by the largest factor lets that channel reach 255: factors 2, 1, 0 peak at 255,
    // 127, 0. At least one factor must be above 0.
    xFloat const fM = std::max(colour0, std::max(colour1, colour2));
    for (xUInt i = 0; i < uCount; ++i)
    {
        // A constant field (always so with no octave) has no range to stretch.
        xFloat const fT = fRange > 0.0f ? (afValues[i] - fMin) / fRange : 0.0f;
        pixels[i] = 0xFF000000u | _Channel(255.0f * (colour2 / fM) * fT) | (_Channel(255.0f * (colour1 / fM) * fT) << 8) |
                    (_Channel(255.0f * (colour0 / fM) * fT) << 16);
    }
}
