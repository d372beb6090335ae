// The check box.
#include "Common/UI/xUICheckBox.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Render/Module/xRenderModule.h"
#include "Common/Render/Resources/xTexture.h"
#include "Common/Render/Text/xFont.h"
#include "Common/UI/xUILabel.h"
#include "Common/UI/xUILayouter.h"
#include "Common/UI/xUIPicture.h"
#include "Common/UI/xUISkiningInfo.h"

xREGISTER_CLASS(xCUICheckBox);

void xCUICheckBox::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder(meta).Label("Check box"_xs);
}

xCUICheckBox::xCUICheckBox()
{
    m_oInnerMargin = xCUIMargin();
    SetLayouter(xIUILayouter::HorzMini);
    SetFlags(eFlagHittable, false);
    m_pPicture = _AddNew<xCUIPicture>();
    if (xCUISkiningInfo const* const pSkin = GetSkin())
        m_pPicture->SetTexture(pSkin->GetUiTexture());
    xInt32 const iSide = xCUISkiningInfo::CheckBoxSize();
    m_pPicture->SetMinClientSize(xCInt2(iSide, iSide));
    m_pPicture->SetSize(iSide, iSide, true);
    m_pPicture->SetFlags(eFlagHittable, false);
    m_pLabel = _AddNew<xCUILabel>();
    m_pLabel->SetTitle(xCTStr<char>());
    m_pLabel->SetTextVAlign(xEGfxAlign::Center);
    m_pLabel->SetFlags(eFlagHittable, false);
    UpdCheckStatus();
}

xIMetaClass* xCUICheckBox::GetMetaClass() const
{
    return xCTRegisterClass<xCUICheckBox>::ms_pMetaClass;
}

xUInt32 xCUICheckBox::GetClassId() const
{
    return c_u32MetaClassId;
}

void xCUICheckBox::SetChecked(xCTriBool::EType state)
{
    m_oState.SetValue(state);
    UpdCheckStatus();
}

void xCUICheckBox::UpdCheckStatus()
{
    if (m_oState.GetValue() == xCTriBool::Default)
    {
        // The grey plain texture keeps the box's quad.
        if (xIRenderModule const* const pRender = xIRenderModule::GetInstance())
            m_pPicture->SetTexture(pRender->GetBuiltInTexture(xIRenderModule::eTextureGrey));
        return;
    }
    xCUISkiningInfo const* const pSkin = GetSkin();
    if (!pSkin)
        return;
    m_pPicture->SetTexture(pSkin->GetUiTexture());
    if (xCTexture const* const pTexture = pSkin->GetUiTexture().Get())
    {
        xInt32 const iX = m_oState.GetValue() == xCTriBool::True ? c_iCheckedCellX : c_iUncheckedCellX;
        m_pPicture->SetPixelUVs(xCIntRect(iX, c_iCellY, c_iCellSize, c_iCellSize), *pTexture);
    }
}

void xCUICheckBox::SetCheckColor(xCColor const& colour)
{
    m_pPicture->SetTint(colour);
}

void xCUICheckBox::SetTitle(xCTStr<char> const& title)
{
    m_sTitle = title;
    m_pLabel->SetTitle(title);
    if (!IsLayoutLocked())
        LayoutAllParents();
}

void xCUICheckBox::SetTextColor(xCColor const& colour)
{
    xCUILayoutWindow::SetTextColor(colour);
    m_pLabel->SetTextColor(colour);
}

void xCUICheckBox::OnMouseEvent(xCUIEvent& event)
{
    xCUILayoutWindow::OnMouseEvent(event);
    if (!event.m_oButtons.m_aButtons[xCUIMouseBtnStatus::Left].m_bReleased || !IsEnabledRecursive())
        return;
    if (m_bToggles)
        m_oState.SetValue(m_oState.GetValue() == xCTriBool::True ? xCTriBool::False : xCTriBool::True);
    UpdCheckStatus();
    xCUIEvent oEvent(event);
    oEvent.m_pWindow = this;
    m_oOnClick(oEvent);
    xCUIValueEvent oValue(this, true);
    OnValueChanged(oValue);
}
