// Labels and placement fractions of the 2-D alignments.
#include "Common/Math/Values/xGfxAlign.h"

namespace xEGfxAlign
{
char const* GetHorizontalLabel(xUInt v)
{
    static char const* const s_aszLabels[c_uCount] = {"Left", "Center", "Right"};
    return s_aszLabels[v];
}

char const* GetVerticalLabel(xUInt v)
{
    static char const* const s_aszLabels[c_uCount] = {"Top", "Center", "Bottom"};
    return s_aszLabels[v];
}

xFloat GetNormalizedValue(xUInt v)
{
    static constexpr xFloat s_afValues[c_uCount] = {0.0f, 0.5f, 1.0f};
    return s_afValues[v];
}
} // namespace xEGfxAlign
