// The picture window.
#include "Common/UI/xUIPicture.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Render/Resources/xTexture.h"
#include "Common/UI/xUiDrawer.h"

// Draws one texture stretched over the window's client rectangle. Draw takes the client origin
// that the drawer holds for this window, adds the client size and hands both corners to
// DrawInRect, which other callers may use with a rectangle of their own. The readiness test is
// shared with the picture button, scroll bar, slider and split picture.
xREGISTER_CLASS(xCUIPicture);

void xCUIPicture::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder(meta).Label("Picture"_xs);
}

xCUIPicture::xCUIPicture()
{
    m_oInnerMargin = xCUIMargin();
}

xIMetaClass* xCUIPicture::GetMetaClass() const
{
    return xCTRegisterClass<xCUIPicture>::ms_pMetaClass;
}

xUInt32 xCUIPicture::GetClassId() const
{
    return c_u32MetaClassId;
}

bool xUIIsTextureReady(xCTResourcePtr<xCTexture> const& texture)
{
    xCTexture const* const pTexture = texture.Get();
    return pTexture && pTexture->GetResourceState() == xIResource::ELoadState::eLoaded && pTexture->IsInstalled();
}

void xCUIPicture::DrawInRect(xCUiDrawer& drawer, xCInt2 const& topLeft, xCInt2 const& bottomRight, bool blend) const
{
    if (!xUIIsTextureReady(m_hTexture))
        return;
    xC2dUvRect oRect;
    for (unsigned i = 0; i < 4; ++i)
        oRect.m_av2Uv[i] = m_oQuad.m_av2Uv[i];
    oRect.m_v2Min = xCVec2(topLeft);
    oRect.m_v2Max = xCVec2(bottomRight);
    oRect.m_oColor = m_oTint;
    // The tint's alpha is multiplied by the alphas of the window and its ancestors, so a tint of
    // 0.5 in a window faded to 0.6 draws at 0.3.
    oRect.m_oColor.m_fA *= GetAlphaRecursive();
    drawer.Draw2DTexures(m_hTexture, &oRect, 1, blend);
}

void xCUIPicture::Draw(xCUiDrawer& drawer)
{
    xCInt2 const& o = drawer.m_i2ClientOrigin;
    xCInt2 const oSize = GetClientSize();
    DrawInRect(drawer, o, xCInt2(o.m_iX + oSize.m_iX, o.m_iY + oSize.m_iY), true);
}
