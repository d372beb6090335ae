// The math unit's load-time tables.
#include "Common/Math/Values/xMathUnit.h"

#include "Common/Basis/Reflection/xMetaField.h"

// Corners lie 60 degrees apart at distance 1: (-1, 0, 0), then (-0.5, 0, 0.866), and so on. Seven
// entries let consecutive pairs give all six edges.
xCVec3 const _c_av3HexGridPoint[c_uHexGridPointCount] = {
    -_c_v3HexGridX,
    _c_v3HexGridY - _c_v3HexGridX * 0.5f,
    _c_v3HexGridY + _c_v3HexGridX * 0.5f,
    _c_v3HexGridX,
    _c_v3HexGridX * 0.5f - _c_v3HexGridY,
    -_c_v3HexGridY - _c_v3HexGridX * 0.5f,
    -_c_v3HexGridX,
};

void _xDeclareMathField(xIMetaField& field, xCTStr<char> const& label, xCUnit const& unit)
{
    field.SetLabel(label);
    field.SetUnit(unit);
}
