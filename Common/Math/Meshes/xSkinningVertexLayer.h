// The skinning layer ("skinning"): per vertex up to four bones and weights,
// stored plain or in the smallest form that the layer's elements allow.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Math/Meshes/xSkinningWeights.h"
#include "Common/Math/Meshes/xVertexLayer.h"

struct xSSkinningVertexLayerSerializationFormat
{
    enum EType : xUInt8
    {
        ePlain = 0,
        eSmallest = 1,
    };
    static char const* GetName(unsigned value);
};

class xCSkinningVertexLayer : public xCTVertexLayer<xSSkinningWeights>
{
    xMETA_CLASS(xCSkinningVertexLayer, xIVertexLayer, 0x0D3F7F9F);

public:
    static void StaticConstructor(xCMetaClass& meta);

    bool Serialize(xISerializer& serializer) override;

    void SetSerializationFormat(xSSkinningVertexLayerSerializationFormat::EType format) { m_eFormat = format; }
    xSSkinningVertexLayerSerializationFormat::EType GetSerializationFormat() const { return m_eFormat; }

private:
    bool _SerializeSmallest(xISerializer& serializer);

    xSSkinningVertexLayerSerializationFormat::EType m_eFormat = xSSkinningVertexLayerSerializationFormat::ePlain;
};
