// The 3-D vector layer: tangents and binormals, stored plain or as 16-bit
// indices calibrated on the layer's own values.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Math/Values/xVec3.h"
#include "Common/Math/Meshes/xVertexLayer.h"

template <>
struct xSTVertexLayerElementCompare<xCVec3>
{
    static bool Equal(xCVec3 const& a, xCVec3 const& b)
    {
        return a.m_fX == b.m_fX && a.m_fY == b.m_fY && a.m_fZ == b.m_fZ;
    }
};

struct xSVec3VertexLayerSerializationFormat
{
    // A16B15 is stored plain.
    enum EType : xUInt8
    {
        ePlain = 0,
        eL16 = 1,
        eA16B15 = 2,
    };
    static char const* GetName(unsigned value);
};

class xCVec3VertexLayer : public xCTVertexLayer<xCVec3>
{
    xMETA_CLASS(xCVec3VertexLayer, xIVertexLayer, 0x0D43924B);

public:
    static void StaticConstructor(xCMetaClass& meta);

    bool Serialize(xISerializer& serializer) override;

    void SetSerializationFormat(xSVec3VertexLayerSerializationFormat::EType format) { m_eFormat = format; }
    xSVec3VertexLayerSerializationFormat::EType GetSerializationFormat() const { return m_eFormat; }

private:
    xSVec3VertexLayerSerializationFormat::EType m_eFormat = xSVec3VertexLayerSerializationFormat::ePlain;
};
