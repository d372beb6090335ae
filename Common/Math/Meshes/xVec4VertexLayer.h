// The 4-D vector layer: free per-vertex shader data ("blind0"), always plain.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Math/Values/xVec4.h"
#include "Common/Math/Meshes/xVertexLayer.h"

// Defines a vertex layer of 4-D vectors and the float comparison its elements use.
template <>
struct xSTVertexLayerElementCompare<xCVec4>
{
    static bool Equal(xCVec4 const& a, xCVec4 const& b)
    {
        // Comparing floats rather than bytes makes 0 equal -0, while a NaN component makes an
        // element differ even from itself.
        return a.m_fX == b.m_fX && a.m_fY == b.m_fY && a.m_fZ == b.m_fZ && a.m_fW == b.m_fW;
    }
};

class xCVec4VertexLayer : public xCTVertexLayer<xCVec4>
{
    xMETA_CLASS(xCVec4VertexLayer, xIVertexLayer, 0x0D3E651B);

public:
    bool Serialize(xISerializer& serializer) override;
};
