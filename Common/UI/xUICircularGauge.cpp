// The circular gauge.
#include "Common/UI/xUICircularGauge.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Render/Resources/xTexture.h"
#include "Common/UI/xUIPicture.h"
#include "Common/UI/xUiDrawer.h"

#include <cmath>

xREGISTER_CLASS(xCUICircularGauge);

xCTStr<char> xEUICircularGaugeTexture::GetLabel(EType value)
{
    return value == HalfEmptyCircle ? "Half Empty Circle"_xs
           : value == HalfFullCircle ? "Half Full Circle"_xs
                                     : xCTStr<char>();
}

void xCUICircularGauge::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder(meta).Label("Circular gauge"_xs);
}

xCUICircularGauge::xCUICircularGauge()
{
    m_oInnerMargin = xCUIMargin();
    SetColor(xCColor(1.0f, 1.0f, 1.0f, 1.0f));
}

xCUICircularGauge::xCUICircularGauge(xCUICircularGauge const& other) :
    xCUIWindow(), m_bMirrored(other.m_bMirrored), m_fValue(other.m_fValue), m_oColorRamp(other.m_oColorRamp)
{
    m_oInnerMargin = other.m_oInnerMargin;
    for (unsigned i = 0; i < xEUICircularGaugeTexture::Count; ++i)
        m_ahTextures[i] = other.m_ahTextures[i];
}

xCUICircularGauge::~xCUICircularGauge() = default;

xIMetaClass* xCUICircularGauge::GetMetaClass() const
{
    return xCTRegisterClass<xCUICircularGauge>::ms_pMetaClass;
}

xUInt32 xCUICircularGauge::GetClassId() const
{
    return c_u32MetaClassId;
}

void xCUICircularGauge::SetColor(xCColor const& colour)
{
    m_oColorRamp.Clear();
    m_oColorRamp.SetOrInsertAt(0.0f, colour);
    m_oColorRamp.SetOrInsertAt(1.0f, colour);
}

void xCUICircularGauge::Draw(xCUiDrawer& drawer)
{
    xCTResourcePtr<xCTexture> const& hEmpty = m_ahTextures[xEUICircularGaugeTexture::HalfEmptyCircle];
    xCTResourcePtr<xCTexture> const& hFull = m_ahTextures[xEUICircularGaugeTexture::HalfFullCircle];
    bool const bEmpty = xUIIsTextureReady(hEmpty);
    bool const bFull = xUIIsTextureReady(hFull);
    // A value that is not finite counts as 0.
    float const fValue = std::isfinite(m_fValue) ? m_fValue : 0.0f;
    float const fAlpha = GetAlphaRecursive();
    xCColor oColour = m_oColorRamp.EvalAt(fValue < 0.0f ? 0.0f : fValue > 1.0f ? 1.0f : fValue);
    oColour.m_fR *= fAlpha;
    oColour.m_fG *= fAlpha;
    oColour.m_fB *= fAlpha;
    oColour.m_fA *= fAlpha;
    xCColor const oWhite(1.0f, 1.0f, 1.0f, 1.0f);
    xCInt2 const& tl = drawer.m_i2ClientOrigin;
    xCInt2 const oSize = GetClientSize();
    xCInt2 const br(tl.m_iX + oSize.m_iX, tl.m_iY + oSize.m_iY);
    if (bEmpty)
    {
        drawer.Draw2DTexure(hEmpty, tl, br, oWhite, true);
        drawer.Draw2DTexure(hEmpty, br, tl, oWhite, true);
    }
    float fAngle = fValue * 6.2831855f;
    if (m_bMirrored)
        fAngle = 3.1415927f - fAngle;
    if (bFull)
        drawer.Draw2DTexureSizeRot(hFull, 1.0f, fAngle, tl, br, oColour, true);
    if (fValue > 0.5f)
    {
        if (bFull)
            drawer.Draw2DTexure(hFull, m_bMirrored ? tl : br, m_bMirrored ? br : tl, oColour, true);
    }
    else if (bEmpty)
        drawer.Draw2DTexure(hEmpty, m_bMirrored ? br : tl, m_bMirrored ? tl : br, oWhite, true);
}
