// The sampling and exchange helpers of the light-map lighting passes. Every
// random value is (r mod 1000) × 0.001 − 0.5 with r from the caller's stream,
// one draw per component in the order x, y, z.
#pragma once

#include "Common/Kernel/Values/xColor.h"
#include "Common/Kernel/xTypes/xTypes.h"
#include "Common/Math/Values/xVec3.h"

class xCLmRandom48;
struct xCLmPatch;

// Draws at most this many vectors for one direction before giving up.
inline constexpr unsigned c_uLmMaxSampleDraws = 256;

// A unit direction on n's side (dot product at least 1e-4), from vectors of
// three random values times 2 inside the unit ball; false after 256 draws.
bool xGetHemiSphereSample(xCVec3 const& n, xCLmRandom48& random, xCVec3& out);
// centre plus three random values times radius, drawn again while longer than
// radius (none is; bounded all the same).
xCVec3 xGetSphereSample(xCVec3 const& centre, xFloat radius, xCLmRandom48& random);
// The light q sends to p: 0 beyond the distance whose square is maxDistance2,
// or unless the two face each other; the third float is not used.
xFloat xComputeFormFactor(xCLmPatch const& p, xCLmPatch const& q, xFloat passScale, xFloat emissive, xFloat,
                          xFloat maxDistance2);
// a += b, all four components.
void xSelfAdd(xCColor& a, xCColor const& b);
// The smallest of red, green and blue.
xFloat xGetMaxIntensity(xCColor const& c);
