// The A16B15 normal quantiser: choosing the components, packing and rebuilding.
#include "Common/Math/Meshes/xA16B15NormalQuantizer.h"

#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Math/Meshes/xFloatQuantizer.h"

#include <cmath>
#include <cstring>

// Stores a unit normal in 32 bits by keeping two components, A in 16 bits and B in 15, plus the
// sign of the third, C, whose size follows from the unit length. Set picks the components, and
// packing and rebuilding must use the same choice. C is looked up from the other two; equal or
// out-of-range indices give -1.
int _xA16B15FindCComponent(xUInt a, xUInt b)
{
    static int const s_aaiC[3][3] = {{-1, 2, 1}, {2, -1, 0}, {1, 0, -1}};
    if (a > 2 || b > 2)
        return -1;
    return s_aaiC[a][b];
}

void xCA16B15NormalQuantizer::Set(xUInt a, xUInt b)
{
    // The pair must be two different indices from 0 to 2, as m_uC later indexes a vector.
    m_uA = a;
    m_uB = b;
    m_uC = xUInt32(_xA16B15FindCComponent(a, b));
}

void xCA16B15NormalQuantizer::Set(xCA16B15NormalQuantizerCalibration const& calibration)
{
    xCVec3 const& s = calibration.m_v3Sums;
    xUInt uA;
    // A gets the smallest sum and B the next, leaving the largest for C. Sums (5, 1, 3) give A =
    // 1, B = 2 and C = 0.
    if (s.m_fZ < (s.m_fX < s.m_fY ? s.m_fX : s.m_fY))
        uA = 2;
    else
        uA = s.m_fX > s.m_fY ? 1 : 0;
    xUInt const uFirst = (uA + 1) % 3;
    xUInt const uSecond = (uA + 2) % 3;
    Set(uA, s[uFirst] > s[uSecond] ? uSecond : uFirst);
}

void xCA16B15NormalQuantizer::Quantize(xCVec3 const& v, xUInt16* out) const
{
    // A vector too short to normalise has no direction: it is stored as the
    // device stores it, whose normalisation makes NaN components that
    // quantise to 0 with the sign clear.
    if (!(v.GetSquareNorm() > xCt::fInvSqRootableEpsilon))
    {
        out[0] = 0;
        out[1] = 0;
        return;
    }
    xCVec3 const n = v.GetNormalized();
    out[0] = xUInt16(xCFloatQuantizer::SignedNorm16.Quantize(n[m_uA]));
    xUInt16 uB = xUInt16(xCFloatQuantizer::SignedNorm15.Quantize(n[m_uB]));
    // B fills the low 15 bits, leaving the top bit for C's sign, which the square root in
    // Dequantize cannot recover.
    if (std::signbit(n[m_uC]))
        uB |= 0x8000;
    out[1] = uB;
}

xUInt32 xCA16B15NormalQuantizer::Quantize(xCVec3 const& v) const
{
    xUInt16 auHalves[2];
    Quantize(v, auHalves);
    return xUInt32(auHalves[0]) | xUInt32(auHalves[1]) << 16;
}

void xCA16B15NormalQuantizer::Dequantize(xUInt16 const* in, xCVec3& v) const
{
    xFloat const a = xCFloatQuantizer::SignedNorm16.Dequantize(in[0]);
    xFloat const b = xCFloatQuantizer::SignedNorm15.Dequantize(in[1] & 0x7FFFu);
    xFloat const s = a * a + b * b;
    // Rounding can push the sum just over 1, where the root would be NaN.
    xFloat c = s > 1.0f ? 0.0f : std::sqrt(1.0f - s);
    if (in[1] & 0x8000u)
        c = -c;
    v[m_uA] = a;
    v[m_uB] = b;
    v[m_uC] = c;
    v.SelfNormalize();
}

void xCA16B15NormalQuantizer::Dequantize(xUInt32 in, xCVec3& v) const
{
    xUInt16 const auHalves[2] = {xUInt16(in), xUInt16(in >> 16)};
    Dequantize(auHalves, v);
}

bool xCA16B15NormalQuantizer::Serialize(xISerializer& serializer, char const*)
{
    unsigned char uVersion = 0;
    unsigned char uA = xUInt8(m_uA);
    unsigned char uB = xUInt8(m_uB);
    if (!serializer.Serialize(uVersion, nullptr) || !serializer.Serialize(uA, nullptr) ||
        !serializer.Serialize(uB, nullptr))
        return false;
    if (serializer.IsSaving())
        return true;
    // Damaged data: the pair must name two different components.
    if (_xA16B15FindCComponent(uA, uB) < 0)
        return false;
    // Reached only with a valid pair, so a failed load keeps the previous choice; C is not stored
    // but worked out again here.
    Set(uA, uB);
    return true;
}
