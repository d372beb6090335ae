// The drop-down list and its entries.
#include "Common/UI/Widgets/xUIDropDown.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Resources/xGlobalResourceRef.h"
#include "Common/Kernel/Diagnostics/xLog.h"
#include "Common/Math/Values/xVec2.h"
#include "Common/Render/Resources/xTexture.h"
#include "Common/Render/Text/xFont.h"
#include "Common/UI/Editor/xUIEdit.h"
#include "Common/UI/Widgets/xUIMenu.h"
#include "Common/UI/xUIDesktop.h"
#include "Common/UI/xUIWindowMgr.h"
#include "Common/UI/xUiDrawer.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

// Keeps a list of labelled values, shows the selected one as the window's title and offers the
// list in a pop-up menu. A left press leads to DropDown, which builds a new menu from the entries;
// a chosen item comes back through OnOptionPressed and the closing through OnMenuClosed. The
// selection is an index into m_voEntries, so code that reorders or empties the list must also
// renew that index. With free edition on, an embedded edit lies over the client area, and the two
// titles are kept equal in both directions.
xREGISTER_CLASS(xCUIDropDown);

xCTGlobalResourceRef<xCTexture> g_rrDropDownButton(0, "Editor"_xs, "Icon/16-arrow-down.png"_xs);

namespace
{
constexpr char c_szTag[] = "UI";
} // namespace

void xCUIDropDown::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder(meta).Label("Drop down"_xs);
}

xCUIDropDown::xCUIDropDown()
{
    m_oInnerMargin = xCUIMargin(1, 1, 1, 1);
    m_oOuterMargin = xCUIMargin(1, 1, 1, 1);
    m_hButton = xCTexture::Request(g_rrDropDownButton.GetReference(), xCTexture::RqUi);
}

xCUIDropDown::~xCUIDropDown() = default;

xIMetaClass* xCUIDropDown::GetMetaClass() const
{
    return xCTRegisterClass<xCUIDropDown>::ms_pMetaClass;
}

xUInt32 xCUIDropDown::GetClassId() const
{
    return c_u32MetaClassId;
}

unsigned xCUIDropDown::AddEntry(xCTStr<char> const& label, int value, xCTResourcePtr<xCTexture> const& icon,
                                unsigned indent, xCTStr<char> const& help)
{
    // The constructor resets the indent to 0, so the indent has to be set after it.
    xSUiDropDownEntry oEntry(value, label, help, icon);
    oEntry.m_uIndent = indent;
    return AddEntry(oEntry);
}

unsigned xCUIDropDown::AddEntry(int value, xCTResourcePtr<xCTexture> const& icon, unsigned indent,
                                xCTStr<char> const& help)
{
    xCTString<char> sLabel;
    // The value -5 gets the label "-5".
    sLabel.Print("%d", value);
    return AddEntry(sLabel, value, icon, indent, help);
}

// The returned index stays good until ClearEntries or SortItemsByLabel runs; adding an entry never
// moves the selection.
unsigned xCUIDropDown::AddEntry(xSUiDropDownEntry const& entry)
{
    m_voEntries.AddCopy(entry);
    return m_voEntries.GetCount() - 1;
}

unsigned xCUIDropDown::AddEntry(int value, xSDropDownValuesUiHandlerEntry const& entry)
{
    xSUiDropDownEntry oEntry;
    oEntry.Set(value, entry);
    return AddEntry(oEntry);
}

void xCUIDropDown::ClearEntries()
{
    // The index must go together with the entries it points into. The title keeps its text;
    // ClearSelectedValue is the one that blanks it.
    m_voEntries.Clear();
    m_iSelected = c_iNoSelection;
}

void xCUIDropDown::ClearSelectedValue()
{
    m_iSelected = c_iNoSelection;
    SetTitle(xCTStr<char>());
}

xSUiDropDownEntry const* xCUIDropDown::GetSelectedEntry() const
{
    // c_iNoSelection is negative, so the first test already turns it into null before the index is
    // used.
    return m_iSelected >= 0 && unsigned(m_iSelected) < m_voEntries.GetCount() ? &m_voEntries[unsigned(m_iSelected)]
                                                                              : nullptr;
}

void xCUIDropDown::SetSelectedIndex(unsigned index)
{
    if (index >= m_voEntries.GetCount())
    {
        xLog(xSLogLevel::Warn, c_szTag, "drop-down: no entry %u of %u to select; the selection stays", index,
             m_voEntries.GetCount());
        return;
    }
    m_iSelected = int(index);
    xSUiDropDownEntry const& rEntry = m_voEntries[index];
    // The virtual SetTitle also passes the label on to the embedded edit. No value-changed event
    // is raised on this path, unlike in OnOptionPressed.
    SetTitle(rEntry.m_sLabel);
    xCTStr<char> const& sTip = rEntry.GetHelpOrLabel();
    if (m_sToolTip.Equals(sTip))
        return;
    SetToolTip(sTip);
    xCUIWindowMgr* const pMgr = xCUIWindowMgr::GetInstance();
    // A tooltip on screen for this window would still show the old text, so it is hidden once the
    // text has changed.
    if (pMgr && pMgr->GetToolTipOwner() == this)
        _HideTooltip();
}

// When several entries hold the same value, the first in list order is selected.
void xCUIDropDown::SetSelectedValue(int value)
{
    for (unsigned u = 0; u < m_voEntries.GetCount(); ++u)
        if (m_voEntries[u].m_iValue == value)
        {
            SetSelectedIndex(u);
            return;
        }
    xLog(xSLogLevel::Warn, c_szTag, "drop-down: no entry holds the value %d; the selection stays", value);
}

void xCUIDropDown::SetSelectedLabel(xCTStr<char> const& label)
{
    int const iIndex = FindLabelIndex(label);
    if (iIndex < 0)
    {
        xLog(xSLogLevel::Warn, c_szTag, "drop-down: no entry is labelled \"%.*s\"; the selection stays",
             int(label.GetLength()), label.Sz());
        return;
    }
    SetSelectedIndex(unsigned(iIndex));
}

int xCUIDropDown::FindLabelIndex(xCTStr<char> const& label) const
{
    for (unsigned u = 0; u < m_voEntries.GetCount(); ++u)
        if (m_voEntries[u].m_sLabel.Equals(label))
            return int(u);
    return -1;
}

void xCUIDropDown::SortItemsByLabel()
{
    // Compares bytes, so capitals come before small letters: "Zoo" sorts before "apple". Equal
    // labels keep their order, because the sorts below are stable.
    auto const byLabel = [](xSUiDropDownEntry const& a, xSUiDropDownEntry const& b) {
        return std::strcmp(a.m_sLabel.Sz(), b.m_sLabel.Sz()) < 0;
    };
    xSUiDropDownEntry const* const pSelected = GetSelectedEntry();
    if (!pSelected)
    {
        std::stable_sort(m_voEntries.begin(), m_voEntries.end(), byLabel);
        return;
    }
    // The value is read before sorting, because pSelected points into the vector and would show
    // another entry afterwards. The selection is then found again by that value.
    int const iValue = pSelected->m_iValue;
    std::stable_sort(m_voEntries.begin(), m_voEntries.end(), byLabel);
    SetSelectedValue(iValue);
}

void xCUIDropDown::SetTitle(xCTStr<char> const& title)
{
    xCUIWindow::SetTitle(title);
    if (m_pEdit)
        m_pEdit->SetTitle(title);
}

xInt32 xCUIDropDown::_GetLineHeight() const
{
    xCTResourcePtr<xCFont> const hFont = GetFont();
    xCFont const* const pFont = hFont.Get();
    return pFont ? xInt32(pFont->GetLineHeight()) : 10;
}

// Does nothing while the list is already down. Otherwise it asks the owner first, builds the menu,
// shows it and moves it under this window.
void xCUIDropDown::DropDown()
{
    if (m_bDropped)
        return;
    // Raised before the test for an empty list, so that an owner may fill the list in this very
    // call.
    xCUIEvent oEvent(this);
    if (!m_oOnBeforeDrop.IsEmpty())
        m_oOnBeforeDrop(oEvent);
    xCUIDesktop* const pDesktop = GetDesktop();
    if (m_voEntries.IsEmpty() || !pDesktop)
        return;
    xCUIMenu* const pMenu = new xCUIMenu();
    for (unsigned u = 0; u < m_voEntries.GetCount(); ++u)
    {
        xSUiDropDownEntry const& rEntry = m_voEntries[u];
        xCUIMenuItem* const pItem = pMenu->AddItem(rEntry.m_sLabel);
        pItem->m_sHelp = rEntry.GetHelpOrLabel();
        pItem->m_hIcon = rEntry.m_hIcon;
        pItem->m_uIndent = rEntry.m_uIndent;
        // The entry's index travels in the pointer-sized owner data, and OnOptionPressed casts it
        // back.
        pItem->m_pOwnerData = reinterpret_cast<void*>(std::uintptr_t(u));
        pItem->m_oCall = xCTCall1<xCUIMenuEvent&>(this, &xCUIDropDown::OnOptionPressed);
    }
    pMenu->m_oOnCloseOwner = xCTCall1<xCUIEvent&>(this, &xCUIDropDown::OnMenuClosed);
    xCUIWindow* pOpener = this;
    if (m_pEdit)
    {
        GetMgr()->SetFocus(m_pEdit);
        pOpener = m_pEdit;
    }
    pMenu->ShowAtMousePosition(*pDesktop, *pOpener);
    // ShowAtMousePosition has preselected the first item if it could, so the current selection is
    // put in its place only now.
    if (GetSelectedEntry())
        pMenu->SetPreselectedIndex(m_iSelected);
    // Replaces the position at the pointer by one just below this window: at screen position (200,
    // 300) with a height of 18, the menu goes to (200, 318). The fit into the parent has to follow
    // the move.
    xCInt2 const i2At = ComputeScreenPosition();
    pMenu->SetPosition(xCInt2(i2At.m_iX, i2At.m_iY + GetHeight()));
    pMenu->EnsureFitsInParent(true);
    m_bDropped = true;
}

void xCUIDropDown::OnOptionPressed(xCUIMenuEvent& event)
{
    if (!event.m_pItem)
        return;
    unsigned const uIndex = unsigned(reinterpret_cast<std::uintptr_t>(event.m_pItem->m_pOwnerData));
    // The list may have been refilled since the menu was built, so the index is checked against
    // the present count.
    if (uIndex >= m_voEntries.GetCount())
        return;
    m_iSelected = int(uIndex);
    SetTitle(m_voEntries[uIndex].m_sLabel);
    xCUIValueEvent oEvent(this, true);
    OnValueChanged(oEvent);
}

void xCUIDropDown::OnMenuClosed(xCUIEvent&)
{
    // Until this runs DropDown returns at once and Draw leaves out the arrow button.
    m_bDropped = false;
}

void xCUIDropDown::SetAllowFreeEdition(bool allow)
{
    if (allow == m_bAllowFreeEdition)
        return;
    m_bAllowFreeEdition = allow;
    if (!allow)
    {
        if (m_pEdit)
            m_pEdit->DestroyAndDelete();
        // DropDown, SetTitle and the edit's handlers test this pointer, so it must be null as soon
        // as the edit is gone.
        m_pEdit = nullptr;
        return;
    }
    m_pEdit = new xCUIEdit();
    m_pEdit->SetInnerMargin(xCUIMargin());
    AddChild(*m_pEdit);
    m_pEdit->SetPosition(xCInt2(0, 0));
    // The edit covers the whole client area and is attached on all sides; its margin was emptied
    // above.
    m_pEdit->SetSize(GetClientSize(), true);
    m_pEdit->SetAttach(xSUIWindowAttach::All);
    m_pEdit->m_oOnValueChanged = xCTCall1<xCUIValueEvent&>(this, &xCUIDropDown::OnEmbedEditValueChanged);
    m_pEdit->m_oOnPaint = xCTCall1<xCUIPaintEvent&>(this, &xCUIDropDown::OnEmbedEditPaint);
    m_pEdit->SetTitle(m_sTitle);
}

void xCUIDropDown::OnEmbedEditValueChanged(xCUIValueEvent&)
{
    // Calls the base class on purpose: this class's SetTitle would write the text back into the
    // edit that is just reporting it.
    if (m_pEdit)
        xCUIWindow::SetTitle(m_pEdit->GetTitle());
}

void xCUIDropDown::OnEmbedEditPaint(xCUIPaintEvent& event)
{
    // The edit control is painted here only while it has the focus or the list is down. At other
    // times this handler paints nothing, while Draw paints the title itself.
    if (m_pEdit && event.m_pDrawer && (m_pEdit->GetHasFocus() || m_bDropped))
        m_pEdit->_DrawEditControl(*event.m_pDrawer, false);
}

void xCUIDropDown::OnMouseOver(xCInt2 const& position, xCUIMouseBtnStatus const& status)
{
    xCUIWindow::OnMouseOver(position, status);
    if (status.m_aButtons[xCUIMouseBtnStatus::Left].m_bPressed && IsEnabledRecursive() && !m_bDropped)
        DropDown();
}

void xCUIDropDown::RecalcMinClientSize()
{
    if (_IsRecalculatingMinSizes())
        return;
    xInt32 const iLine = _GetLineHeight();
    xCTResourcePtr<xCFont> const hFont = GetFont();
    xCFont const* const pFont = hFont.Get();
    xInt32 iWidth = 20;
    for (xSUiDropDownEntry const& rEntry : m_voEntries)
    {
        xInt32 const iLabel = pFont ? xInt32(pFont->GetStringWidth(rEntry.m_sLabel.Sz(), 1.0f)) : 0;
        // Room for the label, one square of line height for the button and another for an icon.
        // With a line of 16, a label of 50 and an icon this gives 16 + 50 + 16 = 82; the result is
        // never below 20.
        iWidth = std::max(iWidth, iLine + iLabel + (rEntry.m_hIcon ? iLine : 0));
    }
    SetMinClientSize(xCInt2(iWidth, iLine));
    OnMinSizeChanged();
}

void xCUIDropDown::Draw(xCUiDrawer& drawer)
{
    SkinDraw(drawer, 0, 0.0f);
    xCColor oBase = xColors::White;
    if (!IsEnabledRecursive() || IsModalBlocked())
        oBase.m_fA *= 0.5f;
    xCInt2 const i2Origin = drawer.m_i2ClientOrigin;
    xCInt2 const i2Client = GetClientSize();
    xInt32 iX = 2;
    if (xSUiDropDownEntry const* const pEntry = GetSelectedEntry(); pEntry && pEntry->m_hIcon)
    {
        xCInt2 const a(i2Origin.m_iX + 1, i2Origin.m_iY + 1);
        // The icon is a square two pixels smaller than the client height, and the text begins two
        // pixels past that height.
        xInt32 const iSide = i2Client.m_iY - 2;
        drawer.Draw2DTexure(pEntry->m_hIcon, a, xCInt2(a.m_iX + iSide, a.m_iY + iSide), oBase, true);
        iX = i2Client.m_iY + 2;
    }
    xCTResourcePtr<xCFont> const hFont = GetFont();
    if (!m_sTitle.IsEmpty() && hFont)
    {
        xInt32 const iButton = m_bDropped ? 0 : i2Client.m_iY;
        // A client area of 100 by 18 with an icon leaves 100 - 20 - 18 = 62 pixels for the text.
        // While dropped no button is drawn, so it is 80. The lower limit of 0 keeps the cast to
        // unsigned from wrapping in a very narrow window.
        xInt32 const iAvailable = std::max(0, i2Client.m_iX - iX - iButton);
        xCTString<char> const sShown = hFont->Shorten(m_sTitle, unsigned(iAvailable), xSFontShorteningPlace::EType(0));
        xCColor oText = m_oTextColor;
        oText.m_fA *= GetAlphaRecursive() * (m_bDropped ? 0.5f : 1.0f);
        drawer.Draw2DTextInRect(sShown, xCVec2(float(i2Origin.m_iX + iX), float(i2Origin.m_iY)),
                                xCVec2(float(iAvailable), float(i2Client.m_iY)), xEGfxAlign::Left, xEGfxAlign::Center,
                                oText, hFont, 1.0f, false, nullptr);
    }
    if (!m_bDropped)
    {
        xCInt2 const a(i2Origin.m_iX + i2Client.m_iX - i2Client.m_iY, i2Origin.m_iY + 1);
        drawer.Draw2DTexure(m_hButton, a, xCInt2(a.m_iX + i2Client.m_iY, a.m_iY + i2Client.m_iY), oBase, true);
    }
}
