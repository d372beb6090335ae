// Lattice value noise in one and two dimensions: an integer hash per lattice
// point, smoothed over its neighbours and cosine-interpolated. The 2-D noise
// also fills images with several octaves.
#pragma once

#include "Common/Kernel/xTypes/xTypes.h"

class xCPerlinNoise1d
{
public:
    // Shared by every user; 0 at load.
    static xInt ms_iSeed;

    // The lattice value, in (-1, 1].
    static xFloat Noise(xInt x);
    // N(x) + N(x - 1) + 0.5 N(x + 1), in [-2.5, 2.5].
    static xFloat SmoothNoise25(xInt x);
    // Cosine interpolation between the lattice points trunc(x) and trunc(x) + 1.
    static xFloat InterpolatedNoise25(xFloat x);
    // InterpolatedNoise25 mapped into [0, 1].
    static xFloat NormalizedNoise(xFloat x);
};

class xCPerlinNoise2d
{
public:
    // Shared by every user; 0 at load; Generate and GenerateNormalized set it.
    static xInt ms_iSeed;

    // The lattice value of x + 57 y.
    static xFloat Noise(xInt x, xInt y);
    // Diagonal neighbours / 16 + side neighbours / 8 + the point / 4.
    static xFloat SmoothNoise(xInt x, xInt y);
    static xFloat InterpolatedNoise(xFloat x, xFloat y);

    // Fill width x height pixels (row by row) with the octave sum: colour0 in
    // bits 16-23, colour1 in bits 8-15, colour2 in bits 0-7, 0xFF on top. The
    // channels are not clamped: keep (sum + 1) factor 127.5 within 0..255.
    static void Generate(xUInt* pixels, xFloat persistence, xInt octaves, xUInt width, xUInt height, xFloat colour0,
                         xFloat colour1, xFloat colour2, xInt seed, xFloat zoom);
    // As Generate, with the sums stretched to 0..1 over the image and the
    // factors divided by the largest of them; a constant field gives 0.
    static void GenerateNormalized(xUInt* pixels, xFloat persistence, xInt octaves, xUInt width, xUInt height,
                                   xFloat colour0, xFloat colour1, xFloat colour2, xInt seed, xFloat zoom);

private:
    static xFloat _OctaveSum(xUInt column, xUInt row, xFloat persistence, xInt octaves, xFloat zoom);
};
