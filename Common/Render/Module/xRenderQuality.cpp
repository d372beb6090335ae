// The render-quality labels and their start-up function.
#include "Common/Render/Module/xRenderQuality.h"

#include "Common/Kernel/Application/xGlobalFunction.h"

// Holds the labels in a list whose positions serve as quality values; the registered function
// fills it at start-up and empties it at shutdown, while the current quality is kept apart from
// it.
xCTVector<xCTString<char>> g_vRenderQualityStrings;
xRenderQuality::EType xRenderQuality::m_eCurrentRenderQuality = xRenderQuality::eBeautiful;

namespace
{
xCGlobalFunction s_oInitTermRenderQualitySettings(&_xInitTermRenderQualitySettings, xSGlobalFunctionPriority::eUtilities,
                                                  "_xInitTermRenderQualitySettings");
} // namespace

xUInt32 xRenderQuality::RegisterNewQuality(xCTStr<char> const& label)
{
    g_vRenderQualityStrings.AddCopy(xCTString<char>(label));
    // The new label is last, so its index is the count less one.
    return g_vRenderQualityStrings.GetCount() - 1;
}

xCTStr<char> xRenderQuality::GetLabel(xUInt32 index)
{
    return index < g_vRenderQualityStrings.GetCount() ? xCTStr<char>(g_vRenderQualityStrings[index]) : xCTStr<char>();
}

xUInt32 xRenderQuality::GetCount()
{
    return g_vRenderQualityStrings.GetCount();
}

void _xInitTermRenderQualitySettings(bool start)
{
    if (!start)
    {
        g_vRenderQualityStrings.Clear();
        return;
    }
    // The order must match EType, since the values index the list: "Good" comes third and gets 2,
    // eGood.
    for (char const* szLabel : {"Fastest", "Fast", "Good", "Beautiful", "Ultra"})
        xRenderQuality::RegisterNewQuality(xCTStr<char>(szLabel));
}
