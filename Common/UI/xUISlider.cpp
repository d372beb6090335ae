// The slider.
#include "Common/UI/xUISlider.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Resources/xRscRequest.h"
#include "Common/Input/xInputModule.h"
#include "Common/Render/Resources/xTexture.h"
#include "Common/UI/xUILayouter.h"
#include "Common/UI/xUIPicture.h"
#include "Common/UI/xUiDrawer.h"

#include <cmath>

// Maps the pointer's client x to a value between 0 and the maximum and shows that value as a green
// fill. A left press steals the mouse, so a drag goes on past the edges; each call with the button
// down computes the value again, lets the adjust call change it under Shift, clamps it and raises
// a value event. Draw paints the same texture twice, over the whole width and then up to the
// value.
xREGISTER_CLASS(xCUISlider);

void xCUISlider::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder(meta).Label("Slider"_xs);
}

xCUISlider::xCUISlider()
{
    SetLayouter(xIUILayouter::BoundChildren);
    m_oInnerMargin = xCUIMargin();
    m_hBackground = xCTexture::RequestFromFilePath(xCTStr<char>(c_szBackground), xCRscRequest::Default);
}

xCUISlider::~xCUISlider() = default;

xIMetaClass* xCUISlider::GetMetaClass() const
{
    return xCTRegisterClass<xCUISlider>::ms_pMetaClass;
}

xUInt32 xCUISlider::GetClassId() const
{
    return c_u32MetaClassId;
}

void xCUISlider::RecalcMinClientSize()
{
    SetMinInternalClientSize(xCInt2(50, 20));
}

float xCUISlider::ComputeValueAt(xInt32 x) const
{
    xInt32 const iWidth = GetClientSize().m_iX;
    // A zero width or maximum leaves nothing to divide by.
    if (iWidth <= 0 || !(m_fMax > 0.0f) || !std::isfinite(m_fMax))
        return 0.0f;
    // The first x inside a window is 1, so 1 is taken off: with a width and maximum of 100, x 1
    // gives 0 and x 51 gives 50. Past the right edge the result exceeds the maximum until the
    // caller clamps it.
    float const fValue = (float(x) - 1.0f) * m_fMax / float(iWidth);
    return std::isfinite(fValue) ? fValue : 0.0f;
}

void xCUISlider::OnMouseOver(xCInt2 const& position, xCUIMouseBtnStatus const& status)
{
    xCUILayoutWindow::OnMouseOver(position, status);
    xCUISingleMouseBtnStatus const& rLeft = status.m_aButtons[xCUIMouseBtnStatus::Left];
    if (rLeft.m_bPressed)
        StealMouse();
    if (rLeft.m_bDown)
    {
        float fValue = ComputeValueAt(position.m_iX);
        if (!m_oAdjustCall.IsEmpty() && xCInputModule::GetKeyState(c_uShiftKey).IsPressed())
            m_oAdjustCall(fValue);
        // The adjust call gets the value by reference and may write anything, so it is checked
        // again before the clamp.
        if (!std::isfinite(fValue))
            fValue = 0.0f;
        float const fMax = m_fMax > 0.0f && std::isfinite(m_fMax) ? m_fMax : 0.0f;
        m_fValue = fValue < 0.0f ? 0.0f : fValue > fMax ? fMax : fValue;
        xCUIValueEvent oEvent(this, true);
        OnValueChanged(oEvent);
    }
    if (rLeft.m_bReleased)
        UnStealMouse();
}

void xCUISlider::Draw(xCUiDrawer& drawer)
{
    SkinDraw(drawer, 0, 0.0f);
    if (!xUIIsTextureReady(m_hBackground))
        return;
    xCInt2 const& o = drawer.m_i2ClientOrigin;
    xCInt2 const oSize = GetClientSize();
    xCInt2 const a(0, 0), b(3, 3), c(12, 12), d(16, 16);
    drawer.Draw2DSplitStretchBitmap(m_hBackground, a, b, c, d, o, xCInt2(o.m_iX + oSize.m_iX, o.m_iY + oSize.m_iY),
                                    xCColor(1.0f, 1.0f, 1.0f, 1.0f));
    float const fFill = m_fMax != 0.0f ? float(oSize.m_iX) * m_fValue / m_fMax : 0.0f;
    // The fill is cut to whole pixels: 25 of 100 on a width of 50 is 12.5 and fills 12.
    xInt32 const iFill = std::isfinite(fFill) && std::fabs(fFill) < 2147483520.0f ? xInt32(fFill) : 0;
    drawer.Draw2DSplitStretchBitmap(m_hBackground, a, b, c, d, o, xCInt2(o.m_iX + iFill, o.m_iY + oSize.m_iY),
                                    xCColor(0.0f, 1.0f, 0.0f, 1.0f));
}
