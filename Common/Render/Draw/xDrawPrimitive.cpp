// The batch order of extended draw primitives.
#include "Common/Render/Draw/xDrawPrimitive.h"

#include <functional>

int xCDrawPrimitiveEx::CompareForBatchSort(xCDrawPrimitiveEx const& a, xCDrawPrimitiveEx const& b)
{
    // std::less gives addresses of unrelated objects a total order.
    std::less<xCMaterial const*> const isLess;
    if (isLess(a.m_pMaterial, b.m_pMaterial))
        return -1;
    if (isLess(b.m_pMaterial, a.m_pMaterial))
        return 1;
    return xCLightsParams::CompareForBatchSort(a.m_oLightsParams, b.m_oLightsParams);
}
