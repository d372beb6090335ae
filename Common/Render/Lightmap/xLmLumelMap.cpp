// The lumel grid of one light-map sub-mesh.
#include "Common/Render/Lightmap/xLmLumelMap.h"

// A width or height of zero or less empties both sides, so -4 by 8 gives 0 by 0 and the unsigned
// lumel count cannot wrap.
xCLmLumelMap::xCLmLumelMap(int width, int height)
    : m_iWidth(width > 0 && height > 0 ? width : 0), m_iHeight(width > 0 && height > 0 ? height : 0)
{
    m_voLumels.SetLength(unsigned(m_iWidth) * unsigned(m_iHeight), true);
}

unsigned xCLmLumelMap::ComputeValidLumelsCount() const
{
    unsigned uCount = 0;
    for (xCLmLumel const& oLumel : m_voLumels)
        uCount += oLumel.m_bValid ? 1u : 0u;
    return uCount;
}
