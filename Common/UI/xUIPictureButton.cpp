// The picture button.
#include "Common/UI/xUIPictureButton.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Kernel/Application/xPlatformServices.h"
#include "Common/Render/Resources/xTexture.h"
#include "Common/UI/xUIPicture.h"
#include "Common/UI/xUIWindowMgr.h"
#include "Common/UI/xUiDrawer.h"

// Turns pointer status into clicks and draws a picture that has a second look while highlighted.
// OnMouseOver runs the window's own walk first, then feeds the pressable helper; a completed click
// fires the click call and after it the value event. Draw asks for the highlight once and picks
// texture, uvs and colours by that answer.
xREGISTER_CLASS(xCUIPictureButton);

void xCUIPictureButton::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder(meta).Label("Picture button"_xs);
}

xCUIPictureButton::xCUIPictureButton()
{
    m_oInnerMargin = xCUIMargin();
    m_u8Flags |= eFlagTabbable;
}

xIMetaClass* xCUIPictureButton::GetMetaClass() const
{
    return xCTRegisterClass<xCUIPictureButton>::ms_pMetaClass;
}

xUInt32 xCUIPictureButton::GetClassId() const
{
    return c_u32MetaClassId;
}

void xCUIPictureButton::ForcePress()
{
    xCUIEvent oEvent(this);
    oEvent.m_i2Position = xCInt2(GetWidth() / 2, GetHeight() / 2);
    m_oOnClick(oEvent);
}

bool xCUIPictureButton::IsHighlighted() const
{
    if (!m_bHighlightFollowsFocus)
        return HasFlags(eFlagMouseInside);
    xCUIWindowMgr const* const pMgr = GetMgr();
    // Without a manager there is no focus, so a button that follows the focus is not highlighted
    // then.
    return pMgr && pMgr->GetFocus() == this;
}

void xCUIPictureButton::OnMouseOver(xCInt2 const& position, xCUIMouseBtnStatus const& status)
{
    // This call has to come first: its walk records the window the pointer is over in this frame,
    // which the test below compares with this one.
    xCUIWindow::OnMouseOver(position, status);
    xCUIWindowMgr* const pMgr = GetMgr();
    if (!IsEnabledRecursive() || !HasFlags(eFlagHittable) || !pMgr || pMgr->MouseIsOverWindowThisFrame() != this)
        return;
    if (m_bCursorChange)
        xPlatform::SetCursorType(xPlatform::xCursor::EType(1));
    // Only a pointer that moved takes the focus, so one at rest does not take back a focus that
    // has since gone elsewhere.
    if (m_bHighlightFollowsFocus && !(position == m_i2LastPosition))
        pMgr->SetFocus(this);
    if (m_oPressable.OnMouseOver(position, status))
    {
        xCUIEvent oEvent(this);
        oEvent.m_i2Position = position;
        oEvent.m_oButtons = status;
        m_oOnClick(oEvent);
        xCUIValueEvent oValue(this, true);
        OnValueChanged(oValue);
    }
    m_i2LastPosition = position;
}

void xCUIPictureButton::OnMouseQuit()
{
    xCUIWindow::OnMouseQuit();
    m_oPressable.OnMouseQuit();
}

void xCUIPictureButton::Draw(xCUiDrawer& drawer)
{
    bool const bHighlighted = IsHighlighted();
    // Without a hover picture the normal one stays, with its own uvs; the hover colours still
    // apply.
    bool const bHover = bHighlighted && !m_hHoverPicture.IsNull();
    xCTResourcePtr<xCTexture> const& hPicture = bHover ? m_hHoverPicture : m_hPicture;
    xCFloatRect const& oUvs = bHover ? m_oHoverPictureUvs : m_oPictureUvs;
    float const fAlpha = GetAlphaRecursive();
    xCInt2 const& o = drawer.m_i2ClientOrigin;
    xCInt2 const oSize = GetClientSize();
    xCInt2 const oEnd(o.m_iX + oSize.m_iX, o.m_iY + oSize.m_iY);
    if (xUIIsTextureReady(hPicture))
    {
        xCColor oColour = bHighlighted ? m_oHoverPictureColor : m_oPictureColor;
        oColour.m_fA *= fAlpha;
        xCVec2 const oTex(float(hPicture->GetDimensions().m_uX), float(hPicture->GetDimensions().m_uY));
        // The uvs are fractions and the drawer gets texture pixels: a left of 0.25 and a width of
        // 0.5 on a texture 128 wide give 32 to 96.
        xCVec2 const a(oUvs.m_v2TopLeft.m_fX * oTex.m_fX, oUvs.m_v2TopLeft.m_fY * oTex.m_fY);
        xCVec2 const b((oUvs.m_v2TopLeft.m_fX + oUvs.m_v2Size.m_fX) * oTex.m_fX,
                       (oUvs.m_v2TopLeft.m_fY + oUvs.m_v2Size.m_fY) * oTex.m_fY);
        drawer.Draw2DTexure(hPicture, a, b, o, oEnd, oColour, true);
    }
    if (m_sTitle.IsEmpty())
        return;
    xCColor oText = bHighlighted ? m_oHoverTextColor : m_oTextColor;
    oText.m_fA = fAlpha;
    drawer.Draw2DTextInRect(m_sTitle, xCVec2(o), xCVec2(oSize), xEGfxAlign::Center, xEGfxAlign::Center, oText,
                            GetFont(), m_fTextZoom, false);
}
