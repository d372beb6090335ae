// The text field and the number field.
#include "Common/UI/Editor/xUIEdit.h"

#include "Common/Input/xInputModule.h"
#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Math/Values/xVec2.h"
#include "Common/Render/Text/xFont.h"
#include "Common/UI/xUiDrawer.h"
#include "Common/Basis/Editing/xIcons.h"
#include "Common/Basis/Resources/xRscRequest.h"
#include "Common/Kernel/Strings/xUnicode.h"
#include "Common/Render/Resources/xTexture.h"
#include "Common/UI/xUIButton.h"
#include "Common/UI/xUILayouter.h"
#include "Common/UI/xUIWindowMgr.h"

#include <algorithm>
#include <cmath>

xREGISTER_CLASS(xCUIEdit);
xREGISTER_CLASS(xCUISpinner);

void xCUIEdit::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder(meta).Label("Edit"_xs);
}

float xCUIEdit::ms_fLastPressTime = -1.0f;

namespace
{
float xUiClock()
{
    xCUIWindowMgr const* const pMgr = xCUIWindowMgr::GetInstance();
    return pMgr ? pMgr->GetClock() : 0.0f;
}

bool xIsKeyPressed(xSInputKey::EType key)
{
    return xCInputModule::GetKeyState(key).IsPressed();
}
} // namespace

xCUIEdit::xCUIEdit()
{
    m_oInnerMargin = xCUIMargin(2, 2, 2, 2);
    SetFlags(eFlagTabbable | eFlagFocusOnClick, true);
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
    RecalcMinClientSize();
}

void xCUIEdit::RecalcMinClientSize()
{
    xCTResourcePtr<xCFont> const hFont = GetFont();
    xCFont const* const pFont = hFont.Get();
    xInt32 const iLine = pFont ? xInt32(pFont->GetLineHeight()) : 10;
    if (m_sTitle.IsEmpty() || !pFont)
    {
        SetMinClientSize(xCInt2(0, iLine));
        return;
    }
    xCUInt2 const u2Size = pFont->GetTextDimensions(m_sTitle.Sz(), 1.0f);
    SetMinClientSize(xCInt2(xInt32(u2Size.m_uX), std::max(xInt32(u2Size.m_uY), iLine)));
}

void xCUIEdit::_AddToUndoStack()
{
    if (!m_vsUndo.IsEmpty() && m_vsUndo[m_vsUndo.GetCount() - 1].Equals(m_sTitle))
        return;
    m_vsUndo.AddCopy(m_sTitle);
    if (m_vsUndo.GetCount() > c_uUndoDepth)
        m_vsUndo.Remove(0);
}

void xCUIEdit::_Undo()
{
    while (!m_vsUndo.IsEmpty() && m_vsUndo[m_vsUndo.GetCount() - 1].Equals(m_sTitle))
        m_vsUndo.RemoveLast();
    if (m_vsUndo.IsEmpty())
        return;
    xCTString<char> const sText = m_vsUndo[m_vsUndo.GetCount() - 1];
    SetTitle(sText);
    _ContentModifiedUnvalidated(true);
    m_vsUndo.RemoveLast();
}

void xCUIEdit::_ContentModifiedUnvalidated(bool keepUndo)
{
    if (!keepUndo)
        _AddToUndoStack();
    xCUIValueEvent oEvent(this, false);
    OnValueChanged(oEvent);
    m_bModified = true;
}

void xCUIEdit::_ContentModifiedValidated()
{
    _OnCommit();
    m_bModified = false;
    xCUIValueEvent oEvent(this, true);
    OnValueChanged(oEvent);
    _ClearUndoStack();
}

void xCUIEdit::OnFocus()
{
    xCUIWindow::OnFocus();
    if (m_bSelectAllOnFocus)
        SelectAll();
    _ClearUndoStack();
    _AddToUndoStack();
    m_bModified = false;
}

void xCUIEdit::OnFocusLost(xCUIWindow* next)
{
    xCUIWindow::OnFocusLost(next);
    if (IsEnabledRecursive() && m_bModified)
        _ContentModifiedValidated();
}

void xCUIEdit::OnKeyEvent(xCUIKeyEvent& event)
{
    _HandleEditKeyEvent(event);
}

void xCUIEdit::_HandleEditKeyEvent(xCUIKeyEvent& event)
{
    if (event.m_bHandled || event.m_bUp)
        return;
    bool const bEnabled = IsEnabledRecursive();
    bool const bShift = xIsKeyPressed(xSInputKey::KEY_Shift);
    bool const bCtrl = xIsKeyPressed(xSInputKey::KEY_Ctrl);
    event.m_bHandled = event.m_bStop = true;
    if (event.m_eKey == xSInputKey::KEY_None)
    {
        unsigned const uCode = event.m_uCodePoint ? event.m_uCodePoint : unsigned(xUInt8(event.m_cChar));
        if (uCode == unsigned(c_cTab))
        {
            if (bEnabled && m_pParent)
                m_pParent->HandleTabRequest(*this, bShift);
            return;
        }
        if (!bEnabled || !xSUnicode::IsLatinPrintableCodepoint(uCode))
            return;
        xCTString<char> sTyped;
        xSUnicode::EncodeToUtf8(sTyped, uCode);
        m_oSelection.ReplaceSelection(sTyped);
        _ContentModifiedUnvalidated(false);
        return;
    }
    if (bCtrl)
    {
        if (event.m_eKey == xSInputKey::KEY_Z && bEnabled)
            _Undo();
        else if (event.m_eKey == xSInputKey::KEY_A)
            SelectAll();
        return;
    }
    switch (event.m_eKey)
    {
    case xSInputKey::KEY_Left: m_oSelection.MoveCaretLeft(bShift); return;
    case xSInputKey::KEY_Right: m_oSelection.MoveCaretRight(bShift); return;
    case xSInputKey::KEY_Begin: m_oSelection.MoveCaretBegin(bShift); return;
    case xSInputKey::KEY_End: m_oSelection.MoveCaretEnd(bShift); return;
    case xSInputKey::KEY_Delete:
        if (bEnabled && !bShift && m_oSelection.Delete())
            _ContentModifiedUnvalidated(false);
        return;
    case xSInputKey::KEY_Backspace:
        if (bEnabled && m_oSelection.BackDelete())
            _ContentModifiedUnvalidated(false);
        return;
    case xSInputKey::KEY_Esc:
        if (m_pParent)
            GetMgr()->SetFocus(m_pParent);
        return;
    case xSInputKey::KEY_Return:
        if (!bEnabled)
            return;
        if (m_bMultiLine)
        {
            m_oSelection.ReplaceSelection('\n');
            _ContentModifiedUnvalidated(false);
        }
        else if (m_pParent)
            GetMgr()->SetFocus(m_pParent);
        else if (m_bModified)
            _ContentModifiedValidated();
        return;
    default: return;
    }
}

void xCUIEdit::OnMouseEvent(xCUIEvent& event)
{
    xCUIWindow::OnMouseEvent(event);
    _HandleEditMouseEvent(event);
}

void xCUIEdit::_HandleEditMouseEvent(xCUIEvent& event)
{
    xCUISingleMouseBtnStatus const& rLeft = event.m_oButtons.m_aButtons[xCUIMouseBtnStatus::Left];
    bool const bEnabled = IsEnabledRecursive();
    float const fClock = xUiClock();
    if (rLeft.m_bPressed)
    {
        // A clock that went back (a new manager) makes no double press.
        float const fSince = fClock - ms_fLastPressTime;
        if (ms_fLastPressTime >= 0.0f && fSince >= 0.0f && fSince < c_fDoublePressDelay)
            SelectAll();
        else
        {
            xCTResourcePtr<xCFont> const hFont = GetFont();
            xInt32 iChar = 0;
            if (xCFont const* const pFont = hFont.Get())
            {
                xCInt2 const i2At = _ToClient(event.m_i2Position);
                iChar = m_bMultiLine ? pFont->FindCharAtMultilinePosition(i2At, m_sTitle, m_sTitle.GetLength(), 1.0f)
                                     : xInt32(pFont->FindCharAtLinePosition(i2At, m_sTitle, m_sTitle.GetLength(), 1.0f));
            }
            iChar = std::clamp<xInt32>(iChar, 0, xInt32(m_sTitle.GetLength()));
            m_oSelection.SetSelectionPosExtent(iChar, 0);
        }
        ms_fLastPressTime = fClock;
    }
    if (rLeft.m_bReleased && bEnabled && m_bClearButton && !m_sTitle.IsEmpty())
    {
        xInt32 const iIcon = m_hClearIcon ? xInt32(m_hClearIcon->GetDimensions().m_uX) : 16;
        if (event.m_i2Position.m_iX > GetWidth() - m_oInnerMargin.m_i32Left - m_oInnerMargin.m_i32Right - iIcon)
        {
            SetTitle(xCTStr<char>());
            _ContentModifiedValidated();
            if (m_pParent)
                GetMgr()->SetFocus(m_pParent);
            return;
        }
    }
    if (rLeft.m_bDoubleClick && bEnabled && m_bEditorOnDoubleClick && GetDesktop())
    {
        xCUIEditWnd* const pEditor = new xCUIEditWnd();
        pEditor->SetFont(GetFont());
        pEditor->Build(*this);
    }
}

void xCUIEdit::Draw(xCUiDrawer& drawer)
{
    _DrawEditControl(drawer, true);
}

void xCUIEdit::_DrawEditControl(xCUiDrawer& drawer, bool withFrame)
{
    if (m_bClearButton && !m_hClearIcon)
        m_hClearIcon = xCTexture::RequestFromFilePath(xIcons::UiClear, *xCRscRequest::UiIcon);
    bool const bFocused = GetHasFocus();
    if (withFrame)
        SkinDraw(drawer, bFocused ? 5u : 6u, 0.0f);
    xCInt2 const i2Origin = drawer.m_i2ClientOrigin;
    xCInt2 i2Client = GetClientSize();
    if (m_bClearButton && !m_sTitle.IsEmpty() && m_hClearIcon)
    {
        xCUInt2 const u2Icon = m_hClearIcon->GetDimensions();
        xCInt2 const a(i2Origin.m_iX + i2Client.m_iX - xInt32(u2Icon.m_uX),
                       i2Origin.m_iY + (i2Client.m_iY - xInt32(u2Icon.m_uY)) / 2);
        drawer.Draw2DTexure(m_hClearIcon, a, xCInt2(a.m_iX + xInt32(u2Icon.m_uX), a.m_iY + xInt32(u2Icon.m_uY)),
                            xColors::White, true);
        i2Client.m_iX -= xInt32(u2Icon.m_uX);
    }
    xCTResourcePtr<xCFont> const hFont = GetFont();
    xCFont const* const pFont = hFont.Get();
    xEGfxAlign::Type const eVertical = m_bMultiLine ? xEGfxAlign::Left : xEGfxAlign::Center;
    float const fAlpha = GetAlphaRecursive();
    if (bFocused || m_sDisplayText.IsEmpty())
    {
        xCTString<char> sStorage;
        xCTStr<char> const sText = pFont ? pFont->ComputeWrappedText(m_sTitle, sStorage, i2Client.m_iX, 1.0f)
                                         : xCTStr<char>(m_sTitle);
        if (bFocused && pFont)
        {
            xInt32 iCaretHeight = xInt32(pFont->GetLineHeight());
            if (!m_bMultiLine)
                iCaretHeight = std::min(iCaretHeight, GetHeight() - 1 - m_oInnerMargin.m_i32Bottom -
                                                          2 * m_oInnerMargin.m_i32Top);
            // The text's top when centred on one line.
            float const fTop = m_bMultiLine ? float(i2Origin.m_iY)
                                            : float(i2Origin.m_iY) +
                                                  float(i2Client.m_iY - xInt32(pFont->GetLineHeight())) / 2.0f;
            if (m_oSelection.GetSelectionExtent() != 0)
            {
                unsigned const uFirst = unsigned(m_oSelection.GetSelectionFirst());
                unsigned const uLast = unsigned(m_oSelection.GetSelectionLast());
                float const fBefore = pFont->GetTextDimensionsF(sText.Sz(), 1.0f, uFirst).m_fX;
                float const fUpTo = pFont->GetTextDimensionsF(sText.Sz(), 1.0f, uLast).m_fX;
                xCVec2 const v2At(float(i2Origin.m_iX) + fBefore - 1.0f, fTop - 1.0f);
                xCVec2 const v2Size(fUpTo - fBefore, float(iCaretHeight));
                drawer.Draw2DRect(v2At, v2Size, xColors::UISelection);
                drawer.Draw2DLineRect(v2At, v2Size, 1.0f, xColors::Select);
            }
            float const fClock = xUiClock();
            if (fClock - std::floor(fClock) > 0.4f)
            {
                xCVec2 const v2Caret =
                    pFont->GetTextCaretPositionF(sText.Sz(), 1.0f, unsigned(m_oSelection.GetSelectionPos()));
                xCVec2 const v2Bottom(float(i2Origin.m_iX) + v2Caret.m_fX - 1.0f, fTop + v2Caret.m_fY - 1.0f +
                                                                                      float(iCaretHeight));
                drawer.Draw2DLine(xCVec2(v2Bottom.m_fX, v2Bottom.m_fY - float(iCaretHeight)), v2Bottom, 1.0f,
                                  xColors::Select);
            }
        }
        xCColor oColour = m_oTextColor;
        oColour.m_fA *= fAlpha;
        if (!sText.IsEmpty())
            drawer.Draw2DTextInRect(sText, xCVec2(i2Origin), xCVec2(i2Client), xEGfxAlign::Left, eVertical, oColour,
                                    hFont, 1.0f, false, nullptr);
        return;
    }
    xCColor oColour = m_oDisplayTextColor;
    oColour.m_fA *= fAlpha;
    drawer.Draw2DTextInRect(m_sDisplayText, xCVec2(i2Origin), xCVec2(i2Client), xEGfxAlign::Left, eVertical, oColour,
                            hFont, 1.0f, false, nullptr);
}

// ---------------------------------------------------------------------------
// The editor window.

void xCUIEditWnd::Build(xCUIEdit& source)
{
    m_pSource = &source;
    xCUIWindowMgr& rMgr = *GetMgr();
    rMgr._ShowModalWindow(*this, false, false, *source.GetDesktop());
    SetLayouter(xIUILayouter::VertMini);
    m_pInner = new xCUIEdit();
    m_pInner->SetMultiLine(true);
    m_pInner->SetEditorOnDoubleClick(false);
    m_pInner->SetMinInternalClientSize(xCInt2(400, 200));
    AddChild(*m_pInner);
    xCUIButton* const pOk = AddButton("Ok"_xs);
    pOk->m_oOnClick = xCTCall1<xCUIEvent&>(this, &xCUIEditWnd::OkClick);
    _RecurseRecalcMinSize();
    if (xCUIWindow* const pParent = GetParent())
    {
        xCInt2 const i2Client = pParent->GetClientSize();
        SetPosition(xCInt2((i2Client.m_iX - GetWidth()) / 2, (i2Client.m_iY - GetHeight()) / 2));
    }
    m_pInner->SetTitle(source.GetTitle());
    rMgr.SetFocus(m_pInner);
}

void xCUIEditWnd::OkClick(xCUIEvent&)
{
    xCUIWindowMgr& rMgr = *GetMgr();
    rMgr.HideModalWindow(*this);
    if (m_pSource && m_pInner)
    {
        m_pSource->SetTitle(m_pInner->GetTitle());
        xCUIValueEvent oEvent(m_pSource, true);
        m_pSource->OnValueChanged(oEvent);
        rMgr.SetFocus(m_pSource);
    }
    rMgr.DelayDeleteWindow(*this);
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

void xCUISpinner::OnMouseEvent(xCUIEvent& event)
{
    xCUIEdit::OnMouseEvent(event);
    xCUISingleMouseBtnStatus const& rLeft = event.m_oButtons.m_aButtons[xCUIMouseBtnStatus::Left];
    if (rLeft.m_bPressed)
    {
        m_i2LastPointer = event.m_i2Position;
        m_bDragging = true;
        StealMouse();
        return;
    }
    if (!m_bDragging)
        return;
    if (rLeft.m_bReleased || !rLeft.m_bDown)
    {
        m_bDragging = m_bMoved = false;
        UnStealMouse();
        return;
    }
    if (event.m_i2Position.m_iX == m_i2LastPointer.m_iX || !IsEnabledRecursive() || IsModalBlocked())
        return;
    m_bMoved = true;
    float fStep = 0.05f;
    if (xIsKeyPressed(xSInputKey::KEY_Ctrl) || m_bWholeSteps)
        fStep = 1.0f;
    else if (xIsKeyPressed(xSInputKey::KEY_Shift))
        fStep = 0.01f;
    xBool bOk = false;
    float const fText = xStrToFloat(m_sTitle.Sz(), bOk);
    // A text read as infinite or not-a-number keeps the value it had.
    float const fFrom = std::isfinite(fText) ? fText : m_fValue;
    SetValue(fFrom + float(event.m_i2Position.m_iX - m_i2LastPointer.m_iX) * fStep);
    xCUIValueEvent oEvent(this, true);
    OnValueChanged(oEvent);
    m_i2LastPointer = event.m_i2Position;
}

xCUIEdit* xCUIWindow::AddEdit(xCTStr<char> const& text)
{
    xCUIEdit* const pEdit = _AddNew<xCUIEdit>();
    if (!text.IsEmpty())
        pEdit->SetTitle(text);
    return pEdit;
}
