// The push button: pointer input through the pressable helper, sized from
// its title and icon, drawn from the skin's button rows.
#include "Common/UI/xUIButton.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Render/Resources/xTexture.h"
#include "Common/Render/Text/xFont.h"
#include "Common/UI/xUISkiningInfo.h"
#include "Common/UI/xUiDrawer.h"

xREGISTER_CLASS(xCUIButton);

void xCUIButton::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder(meta).Label("Button"_xs);
}

xCUIButton::xCUIButton()
{
    m_oInnerMargin = xCUIMargin(4, 2, 4, 2);
    m_u8Flags |= eFlagTabbable;
}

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

void xCUIButton::SetIcon(xCTResourcePtr<xCTexture> const& icon)
{
    m_hIcon = icon;
    RecalcMinClientSize();
}

void xCUIButton::RecalcMinClientSize()
{
    xCTResourcePtr<xCFont> const hFont = GetFont();
    xCInt2 oSize;
    if (xCFont const* const pFont = hFont.Get())
    {
        if (!m_sTitle.IsEmpty())
        {
            xCUInt2 const oText = pFont->GetTextDimensions(m_sTitle.Sz(), 1.0f);
            oSize = xCInt2(xInt32(oText.m_uX), xInt32(oText.m_uY));
        }
        else
            oSize.m_iY = xInt32(pFont->GetLineHeight());
    }
    if (!m_hIcon.IsNull())
        oSize.m_iX += oSize.m_iY + 4;
    SetMinInternalClientSize(oSize);
}

void xCUIButton::_OnClicked(xCUIEvent& event)
{
    m_oOnClick(event);
    xCUIValueEvent oValue(this, true);
    OnValueChanged(oValue);
}

void xCUIButton::Click()
{
    xCUIEvent oEvent(this);
    _OnClicked(oEvent);
}

void xCUIButton::OnMouseOver(xCInt2 const& position, xCUIMouseBtnStatus const& status)
{
    xCUIWindow::OnMouseOver(position, status);
    // Disabled looks the same but never clicks.
    if (!IsEnabledRecursive() || !m_oPressable.OnMouseOver(position, status))
        return;
    xCUIEvent oEvent(this);
    oEvent.m_i2Position = position;
    oEvent.m_oButtons = status;
    _OnClicked(oEvent);
}

void xCUIButton::OnMouseQuit()
{
    xCUIWindow::OnMouseQuit();
    m_oPressable.OnMouseQuit();
}

void xCUIButton::Draw(xCUiDrawer& drawer)
{
    float const fAlpha = GetAlphaRecursive();
    if (xCUISkiningInfo const* const pSkin = GetSkin(); pSkin && !pSkin->GetUiTexture().IsNull())
    {
        xInt32 const r = HasFlags(eFlagMouseInside) ? c_iHoverFrameRow : c_iNormalFrameRow;
        xCInt2 const& o = drawer.m_i2Origin;
        drawer.Draw2DSplitStretchBitmap(pSkin->GetUiTexture(), xCInt2(0, r), xCInt2(6, r + 6), xCInt2(190, r + 37),
                                        xCInt2(196, r + 43), o, xCInt2(o.m_iX + GetWidth(), o.m_iY + GetHeight()),
                                        xCColor(1.0f, 1.0f, 1.0f, fAlpha));
    }
    xCInt2 oTextPos = drawer.m_i2ClientOrigin;
    xCInt2 oTextSize = GetClientSize();
    if (!m_hIcon.IsNull())
    {
        xInt32 const iSide = oTextSize.m_iY;
        xCInt2 const a(oTextPos.m_iX + 2, oTextPos.m_iY);
        xCColor oTint = m_oIconColor;
        oTint.m_fA *= fAlpha;
        drawer.Draw2DTexure(m_hIcon, a, xCInt2(a.m_iX + iSide, a.m_iY + iSide), oTint, true);
        oTextPos.m_iX += iSide + 4;
        oTextSize.m_iX -= iSide + 4;
    }
    if (m_sTitle.IsEmpty())
        return;
    xCColor oColour = m_oTextColor;
    oColour.m_fA = fAlpha;
    drawer.Draw2DTextInRect(m_sTitle, xCVec2(oTextPos), xCVec2(oTextSize), m_eHAlign, m_eVAlign, oColour, GetFont(),
                            1.0f, false);
}
