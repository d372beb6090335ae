// The axis-angle rotation quantiser.
#include "Common/Math/Meshes/x4F16QuaternionQuantizer.h"

#include "Common/Kernel/Values/xMathUtils.h"
#include "Common/Math/Values/xQuaternion.h"
#include "Common/Math/Values/xVec3.h"

#include <cmath>

namespace
{
// Packs a rotation as three axis components and one angle, and rebuilds the quaternion from the
// half angle. Both directions share the same two quantisers, so their ranges must match.
constexpr xFloat c_fPi = 3.14159265358979f;
}

xC4F16QuaternionQuantizer::xC4F16QuaternionQuantizer()
    : m_oAxis(-1.0f, 1.0f, 65535), m_oAngle(-c_fPi, c_fPi, 65535)
{
}

void xC4F16QuaternionQuantizer::Quantize(xCQuaternion const& q, xUInt16* out) const
{
    xCVec3 v3Axis(q.m_fX, q.m_fY, q.m_fZ);
    xFloat fAngle = 0.0f;
    // Below a length of about 0.0017 the axis is unreliable, so the rotation is stored as none
    // about Z.
    if (v3Axis.GetSquareNorm() > 3e-6f)
    {
        v3Axis = v3Axis / v3Axis.GetNorm();
        xFloat const fW = q.m_fW < -1.0f ? -1.0f : (q.m_fW > 1.0f ? 1.0f : q.m_fW);
        fAngle = 2.0f * xACos(fW);
        // Brings the angle into the quantiser's range: w = -0.5 gives 4π/3, stored as -2π/3, which
        // rebuilds with w = 0.5.
        if (fAngle >= c_fPi)
            fAngle -= 2.0f * c_fPi;
    }
    else
        v3Axis = xCVec3(0.0f, 0.0f, 1.0f);
    out[0] = xUInt16(m_oAxis.Quantize(v3Axis.m_fX));
    out[1] = xUInt16(m_oAxis.Quantize(v3Axis.m_fY));
    out[2] = xUInt16(m_oAxis.Quantize(v3Axis.m_fZ));
    out[3] = xUInt16(m_oAngle.Quantize(fAngle));
}

void xC4F16QuaternionQuantizer::Dequantize(xUInt16 const* in, xCQuaternion& q) const
{
    xFloat const fHalf = m_oAngle.Dequantize(in[3]) * 0.5f;
    xFloat const fSin = std::sin(fHalf);
    q.m_fX = m_oAxis.Dequantize(in[0]) * fSin;
    q.m_fY = m_oAxis.Dequantize(in[1]) * fSin;
    q.m_fZ = m_oAxis.Dequantize(in[2]) * fSin;
    q.m_fW = std::cos(fHalf);
}
