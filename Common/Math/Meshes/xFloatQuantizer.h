// One float quantised to a small unsigned index over a known range, and the
// calibration that finds the range. The encoding is a stored format (packed
// vertices, vertex layers, animation keys): ranges, counts and rounding are fixed.
#pragma once

#include "Common/Kernel/xTypes/xTypes.h"

#include <cfloat>

class xISerializer;

class xCFloatQuantizerCalibration
{
public:
    xCFloatQuantizerCalibration() { Reset(); }
    xCFloatQuantizerCalibration(xFloat min, xFloat max) : m_fMin(min), m_fMax(max) {}
    xCFloatQuantizerCalibration(xCFloatQuantizerCalibration const& other) = default;
    xCFloatQuantizerCalibration& operator=(xCFloatQuantizerCalibration const& other) = default;

    void Reset()
    {
        m_fMin = FLT_MAX;
        m_fMax = -FLT_MAX;
    }
    void Set(xFloat min, xFloat max)
    {
        m_fMin = min;
        m_fMax = max;
    }
    void Add(xFloat v)
    {
        m_fMin = v < m_fMin ? v : m_fMin;
        m_fMax = v > m_fMax ? v : m_fMax;
    }

    // The count of quanta whose half step does not exceed the error (> 0).
    xUInt ComputeQuantumsCountForError(xFloat maxError) const;
    // The largest error of a value inside the range with that many quanta (>= 2).
    xFloat ComputeErrorForQuantumsCount(xUInt count) const;

    xFloat GetMin() const { return m_fMin; }
    xFloat GetMax() const { return m_fMax; }

    xFloat m_fMin;
    xFloat m_fMax;
};

class xCFloatQuantizer
{
public:
    // 0 to 1 with 65535 quanta, -1 to 1 with 65535 and -1 to 1 with 32767:
    // the odd counts give the middle of a symmetric range a quantum of its own.
    static const xCFloatQuantizer UnsignedNorm16;
    static const xCFloatQuantizer SignedNorm16;
    static const xCFloatQuantizer SignedNorm15;

    constexpr xCFloatQuantizer() : m_fRangeMin(0.0f), m_fRangeMax(0.0f), m_fStep(0.0f), m_fScale(0.0f), m_uHighest(0) {}
    constexpr xCFloatQuantizer(xFloat min, xFloat max, xUInt quantumsCount)
        : m_fRangeMin(min), m_fRangeMax(max), m_fStep(0.0f), m_fScale(0.0f), m_uHighest(quantumsCount - 1)
    {
        _SetScale();
    }
    xCFloatQuantizer(xCFloatQuantizerCalibration const& calibration, xUInt quantumsCount)
        : xCFloatQuantizer(calibration.m_fMin, calibration.m_fMax, quantumsCount)
    {
    }

    // The count of quanta must be at least 2.
    void Set(xCFloatQuantizerCalibration const& calibration, xUInt quantumsCount)
    {
        m_fRangeMin = calibration.m_fMin;
        m_fRangeMax = calibration.m_fMax;
        m_uHighest = quantumsCount - 1;
        _SetScale();
    }
    // Step and scale from the range and the highest index; both 0 for a
    // range of 1e-7 or less.
    constexpr void _SetScale()
    {
        xFloat const fWidth = m_fRangeMax - m_fRangeMin;
        if (fWidth > 1e-7f)
        {
            m_fStep = fWidth / xFloat(m_uHighest);
            m_fScale = xFloat(m_uHighest) / fWidth;
        }
        else
        {
            m_fStep = 0.0f;
            m_fScale = 0.0f;
        }
    }

    // Clamps to 0 and the highest index; rounds to the nearest quantum, halves
    // up. NaN, which passes both range tests, gives 0 (its conversion would be undefined).
    xUInt Quantize(xFloat v) const
    {
        if (m_fRangeMin >= v)
            return 0;
        if (v >= m_fRangeMax)
            return m_uHighest;
        xFloat const fIndex = (v - m_fRangeMin) * m_fScale + 0.5f;
        return fIndex == fIndex ? xUInt(fIndex) : 0u;
    }
    // Not clamped.
    xFloat Dequantize(xUInt q) const
    {
        return xFloat(q) * m_fStep + m_fRangeMin;
    }
    xFloat ComputeQuantizationError(xFloat v) const;

    xUInt GetQuantumsCount() const { return m_uHighest + 1; }
    xUInt GetHighestIndex() const { return m_uHighest; }
    xFloat GetStep() const { return m_fStep; }
    xFloat GetScale() const { return m_fScale; }
    xFloat GetRangeMin() const { return m_fRangeMin; }
    xFloat GetRangeMax() const { return m_fRangeMax; }

    // Version byte, range minimum, range maximum, highest index; reading
    // recomputes step and scale. The name is not used.
    bool Serialize(xISerializer& serializer, char const* name);

private:
    xFloat m_fRangeMin;
    xFloat m_fRangeMax;
    xFloat m_fStep;
    xFloat m_fScale;
    xUInt32 m_uHighest;
};

inline constexpr xCFloatQuantizer xCFloatQuantizer::UnsignedNorm16{0.0f, 1.0f, 65535};
inline constexpr xCFloatQuantizer xCFloatQuantizer::SignedNorm16{-1.0f, 1.0f, 65535};
inline constexpr xCFloatQuantizer xCFloatQuantizer::SignedNorm15{-1.0f, 1.0f, 32767};
