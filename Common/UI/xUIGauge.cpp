// The bar gauge.
#include "Common/UI/xUIGauge.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Render/Resources/xTexture.h"
#include "Common/UI/xUIPicture.h"
#include "Common/UI/xUiDrawer.h"

#include <cmath>

// Draws a horizontal bar in up to three layers that share the top-left corner of the client area:
// the back over the whole area, then the secondary and primary fills over part of its width. Draw
// reads the public values, colours and textures on each call, so a change shows at the next draw.
// ComputeFill turns a value into a pixel width, and a layer whose texture is not ready is left
// out.
xREGISTER_CLASS(xCUIGauge);

xCTStr<char> xEUIGaugeTexture::GetLabel(EType value)
{
    switch (value)
    {
    case Back:
        return "Back"_xs;
    case Primary:
        return "Primary"_xs;
    case Secondary:
        return "Secondary"_xs;
    default:
        return xCTStr<char>();
    }
}

void xCUIGauge::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder(meta).Label("Gauge"_xs);
}

xCUIGauge::xCUIGauge()
{
    m_oInnerMargin = xCUIMargin();
}

xCUIGauge::~xCUIGauge() = default;

xIMetaClass* xCUIGauge::GetMetaClass() const
{
    return xCTRegisterClass<xCUIGauge>::ms_pMetaClass;
}

xUInt32 xCUIGauge::GetClassId() const
{
    return c_u32MetaClassId;
}

xInt32 xCUIGauge::ComputeFill(float value, xInt32 width)
{
    float const fFill = value * float(width);
    // Casting a float outside the xInt32 range is undefined, so such products are caught first;
    // the limit is the largest float below 2^31.
    if (!std::isfinite(fFill) || std::fabs(fFill) >= 2147483520.0f)
        return 0;
    xInt32 const iTrunc = xInt32(fFill);
    // On a width of 10, 0.25 gives 2.5 and so 2, while 0.26 gives 2.6 and so 3.
    return fFill - float(iTrunc) > 0.5f ? iTrunc + 1 : iTrunc;
}

void xCUIGauge::Draw(xCUiDrawer& drawer)
{
    float const fAlpha = GetAlphaRecursive();
    xCInt2 const& o = drawer.m_i2ClientOrigin;
    xCInt2 const oSize = GetClientSize();
    auto const Fill = [&](xEUIGaugeTexture::EType texture, float value, xCColor const& colour) {
        xCTResourcePtr<xCTexture> const& hTexture = m_ahTextures[texture];
        if (!xUIIsTextureReady(hTexture))
            return;
        float const fValue = value < 1.0f ? value : 1.0f;
        xInt32 const iWidth = ComputeFill(fValue, oSize.m_iX);
        drawer.Draw2DTexure(hTexture, o, xCInt2(o.m_iX + iWidth, o.m_iY + oSize.m_iY),
                            xCColor(colour.m_fR, colour.m_fG, colour.m_fB, fAlpha), true);
    };
    if (xUIIsTextureReady(m_ahTextures[xEUIGaugeTexture::Back]))
        drawer.Draw2DTexure(m_ahTextures[xEUIGaugeTexture::Back], o, xCInt2(o.m_iX + oSize.m_iX, o.m_iY + oSize.m_iY),
                            xCColor(m_oBackColor.m_fR, m_oBackColor.m_fG, m_oBackColor.m_fB, fAlpha), true);
    // Values that are not finite count as 0.
    float const fPrimary = std::isfinite(m_fPrimary) ? m_fPrimary : 0.0f;
    float const fSecondary = std::isfinite(m_fSecondary) ? m_fSecondary : 0.0f;
    // The primary is drawn later and covers the left part: with 0.3 and 0.5 on a width of 200, the
    // secondary shows from 60 to 100. It is skipped when it reaches no further than the primary.
    if (fSecondary > 0.0f && fSecondary > fPrimary)
        Fill(xEUIGaugeTexture::Secondary, fSecondary, m_oSecondaryColor);
    if (fPrimary > 0.0f)
        Fill(xEUIGaugeTexture::Primary, fPrimary, m_oPrimaryColor);
}
