// A rotation in four 16-bit values: its unit axis and its angle in -π to π.
#pragma once

#include "Common/Kernel/xTypes/xTypes.h"
#include "Common/Math/Meshes/xFloatQuantizer.h"

class xCQuaternion;

class xC4F16QuaternionQuantizer
{
public:
    xC4F16QuaternionQuantizer();

    void Quantize(xCQuaternion const& q, xUInt16* out) const;
    // Not normalised again; a rotation whose angle was wrapped comes back negated.
    void Dequantize(xUInt16 const* in, xCQuaternion& q) const;

    xCFloatQuantizer const& GetAxisQuantizer() const { return m_oAxis; }
    xCFloatQuantizer const& GetAngleQuantizer() const { return m_oAngle; }

private:
    xCFloatQuantizer m_oAxis;
    xCFloatQuantizer m_oAngle;
};
