// The nine-slice picture.
#include "Common/UI/xUISplitPicture.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Render/Resources/xTexture.h"
#include "Common/UI/xUIPicture.h"
#include "Common/UI/xUiDrawer.h"

// Draws a texture cut into nine parts over the whole window. Draw hands the drawer two sets of
// cuts, the corner points in texture pixels and the border in window pixels, so the corners may
// differ in size between the two.
xREGISTER_CLASS(xCUISplitPicture);

void xCUISplitPicture::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder(meta).Label("Split picture"_xs);
}

xCUISplitPicture::xCUISplitPicture()
{
    m_oInnerMargin = xCUIMargin();
}

xIMetaClass* xCUISplitPicture::GetMetaClass() const
{
    return xCTRegisterClass<xCUISplitPicture>::ms_pMetaClass;
}

xUInt32 xCUISplitPicture::GetClassId() const
{
    return c_u32MetaClassId;
}

void xCUISplitPicture::Draw(xCUiDrawer& drawer)
{
    if (!xUIIsTextureReady(m_hTexture))
        return;
    xCUInt2 const& oTex = m_hTexture->GetDimensions();
    xCColor oColour = m_oColor;
    oColour.m_fA *= GetAlphaRecursive();
    // The window's origin is used, not the client's, so the picture also covers the inner margin.
    // The far cuts count from the far edges: a width of 200 with a border of 10 is cut at 10 and
    // 190.
    xCInt2 const& o = drawer.m_i2Origin;
    drawer.Draw2DSplitBitmap(m_hTexture, xCInt2(0, 0), m_i2CornerA, m_i2CornerB,
                             xCInt2(xInt32(oTex.m_uX), xInt32(oTex.m_uY)), m_i2Border,
                             xCInt2(GetWidth() - m_i2Border.m_iX, GetHeight() - m_i2Border.m_iY), o,
                             xCInt2(o.m_iX + GetWidth(), o.m_iY + GetHeight()), m_u2Repeat, oColour);
}
