// The highlight window: a flash with a random alpha and fade length.
#include "Common/UI/xUIHighlightWindow.h"

#include "Common/Kernel/Values/xRandom48.h"
#include "Common/UI/xUiDrawer.h"

#include <algorithm>

namespace
{
// 0 to 0.999 in steps of 0.001.
float RandomThousandth()
{
    // The remainder takes the sign of the random value, so a negative one is mirrored: -250 gives
    // 0.25.
    long const lValue = xRandom48() % 1000;
    return float(lValue < 0 ? -lValue : lValue) * 0.001f;
}
} // namespace

xCUIHighlightWindow::xCUIHighlightWindow() : m_oColor(xColors::Select) {}

void xCUIHighlightWindow::Blink()
{
    float const r = RandomThousandth();
    float const r2 = RandomThousandth();
    // With the default fields the fade lasts from 0.2 to just under 0.4; it is set before the
    // hiding call below, which starts the fade.
    SetFadeDuration(m_fBlinkDuration + m_fBlinkRandomExtra * r);
    m_fAlphaWhenVisible = 0.4f + 0.2f * r2;
    _SetVisible(true, true);
    // Already visible: the alpha is set anew.
    m_fAlpha = m_fAlphaWhenVisible;
    // Without this flag the inherited HitTest succeeds only over a visible child, so the highlight
    // does not take the pointer from what lies under it.
    SetFlags(eFlagHittable, false);
    _SetVisible(false, false);
}

void xCUIHighlightWindow::DrawWithChildren(xCUiDrawer& drawer)
{
    xCIntRect const oRect(drawer.m_i2Origin, GetSize());
    xCIntRect const& rClip = drawer.m_oClipRect;
    xInt32 const iLeft = std::max(oRect.m_i2TopLeft.m_iX, rClip.m_i2TopLeft.m_iX);
    xInt32 const iTop = std::max(oRect.m_i2TopLeft.m_iY, rClip.m_i2TopLeft.m_iY);
    xInt32 const iRight = std::min(oRect.m_i2TopLeft.m_iX + oRect.m_i2Size.m_iX, rClip.m_i2TopLeft.m_iX + rClip.m_i2Size.m_iX);
    xInt32 const iBottom = std::min(oRect.m_i2TopLeft.m_iY + oRect.m_i2Size.m_iY, rClip.m_i2TopLeft.m_iY + rClip.m_i2Size.m_iY);
    // The rectangle is cut to the clip by hand: x from 10 to 110 against a clip from 50 to 80
    // leaves 50 to 80. Without an overlap nothing is drawn.
    if (iRight > iLeft && iBottom > iTop)
    {
        xCColor oColour = m_oColor;
        oColour.m_fA = GetAlphaRecursive();
        drawer.Draw2DRect(xCVec2(float(iLeft), float(iTop)), xCVec2(float(iRight - iLeft), float(iBottom - iTop)), oColour);
    }
}
