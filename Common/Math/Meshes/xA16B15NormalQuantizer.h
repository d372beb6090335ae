// A unit normal in 32 bits: the component smallest on average (A) in 16 bits,
// a second one (B) in 15 bits, and only the sign of the largest (C), which is
// rebuilt from the other two.
#pragma once

#include "Common/Kernel/xTypes/xTypes.h"
#include "Common/Math/Values/xVec3.h"

class xISerializer;

// The component that is neither a nor b; -1 when they are equal.
int _xA16B15FindCComponent(xUInt a, xUInt b);

class xCA16B15NormalQuantizerCalibration
{
public:
    xCA16B15NormalQuantizerCalibration() { Reset(); }
    void Reset() { m_v3Sums = xCVec3(0.0f, 0.0f, 0.0f); }
    // The sample is not normalised.
    void Add(xCVec3 const& v)
    {
        m_v3Sums.m_fX += v.m_fX < 0.0f ? -v.m_fX : v.m_fX;
        m_v3Sums.m_fY += v.m_fY < 0.0f ? -v.m_fY : v.m_fY;
        m_v3Sums.m_fZ += v.m_fZ < 0.0f ? -v.m_fZ : v.m_fZ;
    }

    // Sums of |x|, |y| and |z|.
    xCVec3 m_v3Sums;
};

class xCA16B15NormalQuantizer
{
public:
    // A and B not chosen: Set must be called before use.
    xCA16B15NormalQuantizer() : m_uA(xCt::uMax), m_uB(xCt::uMax), m_uC(xCt::uMax) {}

    // A and B must differ (0 x, 1 y, 2 z).
    void Set(xUInt a, xUInt b);
    void Set(xCA16B15NormalQuantizerCalibration const& calibration);

    void Quantize(xCVec3 const& v, xUInt16* out) const;
    xUInt32 Quantize(xCVec3 const& v) const;
    // The result is normalised again.
    void Dequantize(xUInt16 const* in, xCVec3& v) const;
    void Dequantize(xUInt32 in, xCVec3& v) const;

    xUInt GetA() const { return m_uA; }
    xUInt GetB() const { return m_uB; }
    xUInt GetC() const { return m_uC; }

    // Version byte, A, B (8-bit each); reading looks C up and fails on a pair
    // that does not name two different components. The name is not used.
    bool Serialize(xISerializer& serializer, char const* name);

private:
    xUInt32 m_uA;
    xUInt32 m_uB;
    xUInt32 m_uC;
};
