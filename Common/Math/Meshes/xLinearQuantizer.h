// 2-D and 3-D vectors quantised axis by axis, each axis with its own range and
// count of quanta; the bulk forms store whole buffers of vectors as one raw
// block of interleaved little-endian indices.
#pragma once

#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Kernel/Memory/xBasicAllocator.h"
#include "Common/Kernel/Containers/xBuffer.h"
#include "Common/Kernel/xTypes/xTypes.h"
#include "Common/Math/Meshes/xFloatQuantizer.h"
#include "Common/Math/Values/xVec2.h"
#include "Common/Math/Values/xVec3.h"

#include <cstring>

// Component i of a vector of the quantisers.
inline xFloat& _xLinearQuantizerAxis(xCVec2& v, unsigned i) { return i == 0 ? v.m_fX : v.m_fY; }
inline xFloat _xLinearQuantizerAxis(xCVec2 const& v, unsigned i) { return i == 0 ? v.m_fX : v.m_fY; }
inline xFloat& _xLinearQuantizerAxis(xCVec3& v, unsigned i) { return v[i]; }
inline xFloat _xLinearQuantizerAxis(xCVec3 const& v, unsigned i) { return v[i]; }

// Per-axis minimum and maximum (x min, x max, y min, y max[, z min, z max]).
template <class TVec, unsigned N>
class xCTLinearQuantizerCalibration
{
public:
    xCTLinearQuantizerCalibration() = default;

    void Reset()
    {
        for (xCFloatQuantizerCalibration& rAxis : m_aoAxis)
            rAxis.Reset();
    }
    void Set(TVec const& min, TVec const& max)
    {
        for (unsigned i = 0; i < N; ++i)
            m_aoAxis[i].Set(_xLinearQuantizerAxis(min, i), _xLinearQuantizerAxis(max, i));
    }
    void Add(TVec const& v)
    {
        for (unsigned i = 0; i < N; ++i)
            m_aoAxis[i].Add(_xLinearQuantizerAxis(v, i));
    }
    void Add(xCTBuffer<TVec const> const& vectors)
    {
        for (TVec const& v : vectors)
            Add(v);
    }

    xCFloatQuantizerCalibration const& GetAxis(unsigned i) const { return m_aoAxis[i]; }

    xCFloatQuantizerCalibration m_aoAxis[N];
};

template <class TVec, unsigned N>
class xCTLinearQuantizer
{
public:
    using xCCalibration = xCTLinearQuantizerCalibration<TVec, N>;

    // Every axis with the same count of quanta (>= 2).
    void Set(xCCalibration const& calibration, xUInt quantumsCount)
    {
        for (unsigned i = 0; i < N; ++i)
            m_aoAxis[i].Set(calibration.m_aoAxis[i], quantumsCount);
    }

    // Each index truncated to the width of T: the counts must fit it.
    template <class T>
    void Quantize(TVec const& v, T* out) const
    {
        for (unsigned i = 0; i < N; ++i)
            out[i] = T(m_aoAxis[i].Quantize(_xLinearQuantizerAxis(v, i)));
    }
    template <class T>
    void Dequantize(T const* in, TVec& v) const
    {
        for (unsigned i = 0; i < N; ++i)
            _xLinearQuantizerAxis(v, i) = m_aoAxis[i].Dequantize(xUInt(in[i]));
    }
    TVec Dequantize(xUInt16 const* in) const
    {
        TVec v;
        Dequantize(in, v);
        return v;
    }

    // Version byte 0, then each axis quantiser. The name is not used.
    bool Serialize(xISerializer& serializer, char const* name)
    {
        unsigned char uVersion = 0;
        if (!serializer.Serialize(uVersion, nullptr))
            return false;
        for (xCFloatQuantizer& rAxis : m_aoAxis)
            if (!rAxis.Serialize(serializer, name))
                return false;
        return true;
    }

    // The buffer's vectors as one raw block "Buff" with this quantiser's
    // settings; nothing else is written. When reading, the caller has sized
    // the buffer, and a failed read leaves it unchanged.
    template <class T>
    bool SerializeQuantized(xISerializer& serializer, xCTBuffer<TVec> const& vectors) const
    {
        return _SerializeBlock<T>(serializer, vectors, m_aoAxis);
    }

    // Version byte 0, one quantiser per axis calibrated on the buffer with
    // 2^bits - 1 quanta of T, then the block.
    template <class T>
    static bool SerializeQuantizedAutoCalibrated(xISerializer& serializer, xCTBuffer<TVec> const& vectors)
    {
        xCFloatQuantizer aoAxis[N];
        if (serializer.IsSaving())
        {
            xCCalibration oCalibration;
            oCalibration.Reset();
            oCalibration.Add(xCTBuffer<TVec const>(vectors));
            xUInt const uQuanta = xUInt((xUInt64(1) << (8 * sizeof(T))) - 1);
            for (unsigned i = 0; i < N; ++i)
                aoAxis[i].Set(oCalibration.m_aoAxis[i], uQuanta);
        }
        unsigned char uVersion = 0;
        if (!serializer.Serialize(uVersion, nullptr))
            return false;
        for (xCFloatQuantizer& rAxis : aoAxis)
            if (!rAxis.Serialize(serializer, nullptr))
                return false;
        return _SerializeBlock<T>(serializer, vectors, aoAxis);
    }

    xCFloatQuantizer const& GetAxis(unsigned i) const { return m_aoAxis[i]; }
    xCFloatQuantizer& GrabAxis(unsigned i) { return m_aoAxis[i]; }

protected:
    template <class T>
    static bool _SerializeBlock(xISerializer& serializer, xCTBuffer<TVec> const& vectors, xCFloatQuantizer const* axes)
    {
        xUInt64 const uSize = xUInt64(vectors.GetCount()) * N * sizeof(T);
        if (uSize > xCt::uMax)
            return false;
        xCBasicAllocator::xCGuard oBlock(unsigned(uSize), unsigned(sizeof(T)));
        xUInt8* const pBlock = static_cast<xUInt8*>(oBlock.GetBlock());
        if (uSize && !pBlock)
            return false;
        if (serializer.IsSaving())
        {
            xUInt8* pOut = pBlock;
            for (TVec const& v : vectors)
                for (unsigned i = 0; i < N; ++i, pOut += sizeof(T))
                {
                    T const q = T(axes[i].Quantize(_xLinearQuantizerAxis(v, i)));
                    std::memcpy(pOut, &q, sizeof(T));
                }
            return serializer.Serialize(static_cast<void*>(pBlock), unsigned(uSize), "Buff");
        }
        if (!serializer.Serialize(static_cast<void*>(pBlock), unsigned(uSize), "Buff"))
            return false;
        xUInt8 const* pIn = pBlock;
        for (TVec& v : vectors)
            for (unsigned i = 0; i < N; ++i, pIn += sizeof(T))
            {
                T q;
                std::memcpy(&q, pIn, sizeof(T));
                _xLinearQuantizerAxis(v, i) = axes[i].Dequantize(xUInt(q));
            }
        return true;
    }

    xCFloatQuantizer m_aoAxis[N];
};

using xCVec2LinearQuantizerCalibration = xCTLinearQuantizerCalibration<xCVec2, 2>;
using xCVec3LinearQuantizerCalibration = xCTLinearQuantizerCalibration<xCVec3, 3>;

class xCVec2LinearQuantizer : public xCTLinearQuantizer<xCVec2, 2>
{
public:
    using xCTLinearQuantizer::Set;
    void Set(xCCalibration const& calibration, xUInt quantumsCountX, xUInt quantumsCountY)
    {
        m_aoAxis[0].Set(calibration.m_aoAxis[0], quantumsCountX);
        m_aoAxis[1].Set(calibration.m_aoAxis[1], quantumsCountY);
    }
    // Each axis with the count of quanta whose half step stays within the error.
    void Set(xCCalibration const& calibration, xFloat maxError)
    {
        Set(calibration, calibration.m_aoAxis[0].ComputeQuantumsCountForError(maxError),
            calibration.m_aoAxis[1].ComputeQuantumsCountForError(maxError));
    }
};

class xCVec3LinearQuantizer : public xCTLinearQuantizer<xCVec3, 3>
{
};
