// The 2-D vector layer: further texture sets ("uv1", "uv2"), stored plain or
// as 16-bit indices calibrated on the layer's own values.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Math/Values/xVec2.h"
#include "Common/Math/Meshes/xVertexLayer.h"

template <>
struct xSTVertexLayerElementCompare<xCVec2>
{
    static bool Equal(xCVec2 const& a, xCVec2 const& b) { return a.m_fX == b.m_fX && a.m_fY == b.m_fY; }
};

struct xSVec2VertexLayerSerializationFormat
{
    enum EType : xUInt8
    {
        ePlain = 0,
        eL16 = 1,
    };
    // The label of a value; null past the last.
    static char const* GetName(unsigned value);
};

class xCVec2VertexLayer : public xCTVertexLayer<xCVec2>
{
    xMETA_CLASS(xCVec2VertexLayer, xIVertexLayer, 0x0D3E65B8);

public:
    static void StaticConstructor(xCMetaClass& meta);

    bool Serialize(xISerializer& serializer) override;

    void SetSerializationFormat(xSVec2VertexLayerSerializationFormat::EType format) { m_eFormat = format; }
    xSVec2VertexLayerSerializationFormat::EType GetSerializationFormat() const { return m_eFormat; }

private:
    xSVec2VertexLayerSerializationFormat::EType m_eFormat = xSVec2VertexLayerSerializationFormat::ePlain;
};
