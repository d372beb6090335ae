// What the math unit builds at load besides its classes: the hexagon of the
// hex grids, and the helper its static constructors share.
#pragma once

#include "Common/Kernel/Strings/xStr.h"
#include "Common/Kernel/xTypes/xTypes.h"
#include "Common/Math/Values/xVec3.h"

class xCUnit;
class xIMetaField;

// One step along a row of the hex grid, and along a column (sqrt(3) / 2 in z).
inline constexpr xCVec3 _c_v3HexGridX{1.0f, 0.0f, 0.0f};
inline constexpr xCVec3 _c_v3HexGridY{0.0f, 0.0f, 0.8660254f};
inline constexpr xUInt c_uHexGridPointCount = 7;
// The corners of a unit hexagon in the XZ plane, closed by repeating the first.
extern xCVec3 const _c_av3HexGridPoint[c_uHexGridPointCount];

// Gives a declared field its label and unit.
void _xDeclareMathField(xIMetaField& field, xCTStr<char> const& label, xCUnit const& unit);
