// The least button.
#include "Common/UI/xUIButton.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Math/Values/xGfxAlign.h"
#include "Common/Render/Text/xFont.h"
#include "Common/UI/xUiDrawer.h"

xREGISTER_CLASS(xCUIButton);

void xCUIButton::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder(meta).Label("Button"_xs);
}

xCUIButton::xCUIButton() = default;

xIMetaClass* xCUIButton::GetMetaClass() const
{
    return xCTRegisterClass<xCUIButton>::ms_pMetaClass;
}

xUInt32 xCUIButton::GetClassId() const
{
    return c_u32MetaClassId;
}

void xCUIButton::SetTitle(xCTStr<char> const& title)
{
    xCUIWindow::SetTitle(title);
    RecalcMinClientSize();
}

void xCUIButton::RecalcMinClientSize()
{
    xCTResourcePtr<xCFont> const hFont = GetFont();
    xCInt2 oSize;
    if (xCFont const* const pFont = hFont.Get())
    {
        xCUInt2 const oText = pFont->GetTextDimensions(m_sTitle.Sz(), 1.0f);
        oSize = xCInt2(xInt32(oText.m_uX), xInt32(oText.m_uY));
    }
    SetMinInternalClientSize(oSize);
}

void xCUIButton::Draw(xCUiDrawer& drawer)
{
    SkinDraw(drawer, 4, 0.0f);
    if (m_sTitle.IsEmpty())
        return;
    xCColor oColour = m_oTextColor;
    oColour.m_fA *= GetAlphaRecursive();
    drawer.Draw2DTextInRect(m_sTitle, xCVec2(drawer.m_i2ClientOrigin), xCVec2(GetClientSize()), xEGfxAlign::Center,
                            xEGfxAlign::Center, oColour, GetFont(), 1.0f, false);
}

void xCUIButton::Click()
{
    xCUIEvent oEvent(this);
    m_oOnClick(oEvent);
}
