// The text field and the number field.
#include "Common/UI/Editor/xUIEdit.h"

#include "Common/Basis/Input/xInputModule.h"
#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Math/Values/xVec2.h"
#include "Common/Render/Text/xFont.h"
#include "Common/UI/xUiDrawer.h"

#include <cmath>

xREGISTER_CLASS(xCUIEdit);
xREGISTER_CLASS(xCUISpinner);

void xCUIEdit::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder(meta).Label("Edit"_xs);
}

xCUIEdit::xCUIEdit()
{
    m_oInnerMargin = xCUIMargin(2, 2, 2, 2);
    SetFlags(eFlagTabbable, true);
    m_oSelection.SetText(&m_sTitle);
    RecalcMinClientSize();
}

xIMetaClass* xCUIEdit::GetMetaClass() const
{
    return xCTRegisterClass<xCUIEdit>::ms_pMetaClass;
}

xUInt32 xCUIEdit::GetClassId() const
{
    return c_u32MetaClassId;
}

void xCUIEdit::SetTitle(xCTStr<char> const& title)
{
    xCUIWindow::SetTitle(title);
    m_oSelection.SetSelectionPosExtent(xInt32(m_sTitle.GetLength()), 0);
}

void xCUIEdit::RecalcMinClientSize()
{
    xCTResourcePtr<xCFont> const hFont = GetFont();
    xCFont const* const pFont = hFont.Get();
    xInt32 const iHeight = pFont ? xInt32(pFont->GetLineHeight()) : 10;
    SetMinClientSize(xCInt2(20, iHeight));
}

void xCUIEdit::_NotifyEdited()
{
    m_bEdited = true;
    xCUIValueEvent oEvent(this, false);
    OnValueChanged(oEvent);
}

void xCUIEdit::Commit()
{
    _OnCommit();
    m_bEdited = false;
    xCUIValueEvent oEvent(this, true);
    OnValueChanged(oEvent);
}

void xCUIEdit::OnKeyEvent(xCUIKeyEvent& event)
{
    if (event.m_bUp)
        return;
    bool const bShift = xCInputModule::GetKeyState(xSInputKey::KEY_Shift).IsPressed();
    if (event.m_eKey == xSInputKey::KEY_None)
    {
        char const c = event.m_cChar;
        if (c == c_cTab)
        {
            event.m_bHandled = event.m_bStop = true;
            if (m_pParent)
                m_pParent->HandleTabRequest(*this, bShift);
            return;
        }
        if (c == c_cReturn || c == '\n')
        {
            event.m_bHandled = event.m_bStop = true;
            Commit();
            return;
        }
        // Control characters and wide code points are not typed into a byte text.
        if (static_cast<unsigned char>(c) < 32 || c == 127)
            return;
        event.m_bHandled = event.m_bStop = true;
        m_oSelection.ReplaceSelection(c);
        _NotifyEdited();
        return;
    }
    bool bChanged = false;
    switch (event.m_eKey)
    {
    case xSInputKey::KEY_Backspace: bChanged = m_oSelection.BackDelete(); break;
    case xSInputKey::KEY_Delete: bChanged = m_oSelection.Delete(); break;
    case xSInputKey::KEY_Left: m_oSelection.MoveCaretLeft(bShift); break;
    case xSInputKey::KEY_Right: m_oSelection.MoveCaretRight(bShift); break;
    case xSInputKey::KEY_Begin: m_oSelection.MoveCaretBegin(bShift); break;
    case xSInputKey::KEY_End: m_oSelection.MoveCaretEnd(bShift); break;
    case xSInputKey::KEY_Return: Commit(); break;
    default: return;
    }
    event.m_bHandled = event.m_bStop = true;
    if (bChanged)
        _NotifyEdited();
}

void xCUIEdit::OnFocusLost(xCUIWindow* next)
{
    xCUIWindow::OnFocusLost(next);
    if (m_bEdited)
        Commit();
}

void xCUIEdit::Draw(xCUiDrawer& drawer)
{
    SkinDraw(drawer, 0, 0.0f);
    if (m_sTitle.IsEmpty())
        return;
    xCColor oColour = m_oTextColor;
    oColour.m_fA *= GetAlphaRecursive();
    drawer.Draw2DTextInRect(xCTStr<char>(m_sTitle), xCVec2(drawer.m_i2ClientOrigin), xCVec2(GetClientSize()),
                            xEGfxAlign::Left, xEGfxAlign::Center, oColour, GetFont(), 1.0f, false, nullptr);
}

void xCUISpinner::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder(meta).Label("Spinner"_xs);
}

xCUISpinner::xCUISpinner()
{
    _ShowValue();
}

xIMetaClass* xCUISpinner::GetMetaClass() const
{
    return xCTRegisterClass<xCUISpinner>::ms_pMetaClass;
}

xUInt32 xCUISpinner::GetClassId() const
{
    return c_u32MetaClassId;
}

void xCUISpinner::SetRange(float min, float max)
{
    if (!(min <= max))
        return;
    m_fMin = min;
    m_fMax = max;
    SetValue(m_fValue);
}

void xCUISpinner::SetValue(float value)
{
    if (!std::isfinite(value))
        value = m_fValue;
    m_fValue = value < m_fMin ? m_fMin : value > m_fMax ? m_fMax : value;
    if (m_bInteger)
        m_fValue = std::round(m_fValue);
    _ShowValue();
}

void xCUISpinner::_ShowValue()
{
    xCTString<char> sText;
    if (m_bInteger)
        sText.Print("%d", int(m_fValue));
    else
        sText.Print("%g", double(m_fValue));
    xCUIEdit::SetTitle(sText);
}

void xCUISpinner::_OnCommit()
{
    xBool bOk = false;
    float const fRead = m_sTitle.IsEmpty() ? 0.0f : xStrToFloat(m_sTitle.Sz(), bOk);
    m_bLastParsed = bOk && std::isfinite(fRead);
    SetValue(m_bLastParsed ? fRead : m_fValue);
}

xCUIEdit* xCUIWindow::AddEdit(xCTStr<char> const& text)
{
    xCUIEdit* const pEdit = _AddNew<xCUIEdit>();
    if (!text.IsEmpty())
        pEdit->SetTitle(text);
    return pEdit;
}
