// The licence viewer.
#include "Game/Panels/xKmSlaGs.h"

#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Resources/xArchiveManager.h"
#include "Common/Basis/Resources/xResourceRef.h"
#include "Common/Kernel/Diagnostics/xLog.h"
#include "Common/Kernel/Files/xFileContent.h"
#include "Common/Kernel/Time/xTime.h"
#include "Common/UI/Layouts/x2dWindowDescWindow.h"
#include "Common/UI/xUIEvents.h"
#include "Common/UI/xUILabel.h"
#include "Common/UI/xUILayouter.h"
#include "Common/Render/Text/xFont.h"
#include "Common/UI/xUIWindowMgr.h"
#include "Game/Menus/xKmUiBgWindow.h"
#include "Game/Panels/xKmSlaText.h"
#include "Game/App/xKmGame.h"
#include "Game/App/xKmGameRootGs.h"
#include "Game/App/xKmInputs.h"

#include <sys/stat.h>

// Shows the licence text in a scrolling window and leaves once the window has faded out. OnEnter
// builds the window, finds its three elements, then reads, wraps and measures the text; PreUpdate
// moves the text by the pad and handles closing. The label's paint callback draws from
// m_vLineStarts, which must match the label's wrapped text. The window pointers are borrowed from
// the background's tree, so they are cleared together, whether the viewer deletes the background
// or it is destroyed from elsewhere.
xREGISTER_CLASS(xCKmSlaGs);

namespace
{
constexpr char const* c_szTag = "KmSla";
xCUILayouterNull const s_oNoLayouter;
} // namespace

xCKmSlaGs::~xCKmSlaGs() { _DeleteBackground(); }

bool xCKmSlaGs::ReadLicenceText(xCTStr<char> const& path, xCTString<wchar_t>& text)
{
    // A plain file of the package: its size is known before it is read.
    struct stat oStat;
    // If stat fails, the code goes on to the read, which reports the error itself; only a known
    // excess size stops here, before memory is spent on it.
    if (::stat(path.Sz(), &oStat) == 0 && xUInt64(oStat.st_size) > c_uKmLicenceMaxBytes)
    {
        xLog(xSLogLevel::Error, c_szTag, "licence text %s is over %u bytes: not shown", path.Sz(),
             unsigned(c_uKmLicenceMaxBytes));
        return false;
    }
    xCTVector<xUInt8> vBytes;
    // Fails only when the read reports failure and gave no bytes. A read that fails after giving
    // some bytes still goes on, and an empty file that reads well gives an empty text and true.
    if (!xGetBinaryFileContent(path, vBytes) && vBytes.IsEmpty())
    {
        xLog(xSLogLevel::Error, c_szTag, "licence text %s cannot be read", path.Sz());
        return false;
    }
    // Checked again on the bytes really read, as stat may have failed or the file may have grown
    // since.
    if (vBytes.GetCount() > c_uKmLicenceMaxBytes)
    {
        xLog(xSLogLevel::Error, c_szTag, "licence text %s is over %u bytes: not shown", path.Sz(),
             unsigned(c_uKmLicenceMaxBytes));
        return false;
    }
    // The decoder appends to its output, so text left from an earlier call must be cleared first.
    text = xCTStr<wchar_t>();
    unsigned const uErrors = xKmDecodeLicenceText(vBytes.GetData(), vBytes.GetCount(), text);
    if (uErrors != 0)
        xLog(xSLogLevel::Warn, c_szTag, "licence text %s: %u invalid UTF-8 sequences shown as U+FFFD", path.Sz(),
             uErrors);
    return true;
}

void xCKmSlaGs::OnEnter(xSTime const& time)
{
    xIGameState::OnEnter(time);
    m_bClosing = false;
    // The state may be entered again, so scrolling and closing start afresh each time.
    m_fScrollPosition = m_fScrollTarget = 0.0f;
    m_fMaxScroll = 0.0f;
    xCUIWindow* const pDesktop = GetDesktop();
    if (pDesktop)
    {
        m_pBackground = new xCKmUiBgWindow();
        m_pBackground->SetLayouter(s_oNoLayouter);
        pDesktop->AddChild(*m_pBackground);
        // If the background is destroyed from outside, this callback clears the pointers, and
        // PreUpdate and the destructor then do nothing with them.
        m_pBackground->m_oOnDestroy = xCTCall1<xCUIEvent&>(this, &xCKmSlaGs::_OnBackgroundDestroyed);
        auto* const pLayout = new xC2dWindowDescWindow();
        m_pBackground->AddChild(*pLayout);
        pLayout->FitToParent(true, 0);
        pLayout->LoadAndBuildFromLevel(xCResourceRef("Levels"_xs, "Hud/ScSla.level.xt"_xs, nullptr), xCTStr<char>());
        m_pBackground->SetFadeDuration(m_fFadeDuration);
        // Hidden first, then made visible, so that the fade-in starts from nothing with the
        // duration set above.
        m_pBackground->HideRightNow();
        m_pBackground->_SetVisible(true, false);
        if (xCUIWindowMgr* const pMgr = GetUiMgr())
            pMgr->SetFocus(m_pBackground);
        m_pScrollable = pLayout->FindChildByIdentifierRec("SCROLLABLE"_xs);
        m_pScrolled = pLayout->FindChildByIdentifierRec("SCROLLED"_xs);
        m_pLabel = dynamic_cast<xCUILabel*>(pLayout->FindChildByIdentifierRec("SLA_TEXT"_xs));
    }
    if (!m_pScrollable || !m_pScrolled || !m_pLabel)
    {
        // A layout that cannot scroll its text shows nothing rather than a part of it.
        xLog(xSLogLevel::Error, c_szTag, "Hud/ScSla.level.xt lacks SCROLLABLE, SCROLLED or SLA_TEXT");
        AskPopThisStateRec();
        return;
    }
    auto const* const pGame = dynamic_cast<xCKmGame const*>(GetGame());
    xCTString<char> sPath;
    xKmBuildLicenceFileName(g_oArchiveManager.GetRootDirectory(),
                            pGame ? pGame->GetMenuLanguage() : xSLanguage::EType(0), sPath);
    if (!ReadLicenceText(sPath, m_sText))
    {
        AskPopThisStateRec();
        return;
    }
    // The text gets its line feeds from the wrap below; a second wrap by the label would put its
    // lines out of step with m_vLineStarts.
    m_pLabel->SetTextAutoLineFeed(false);
    xInt32 iHeight = 0;
    if (xCTResourcePtr<xCFont> const hFont = m_pLabel->GetFont())
    {
        xCTString<wchar_t> sWrapped;
        iHeight = xKmWrapLicenceText(*hFont, m_sText, m_pLabel->GetClientSize().m_iX, m_pLabel->GetTextZoom(), sWrapped);
        m_pLabel->m_sWideText = sWrapped;
    }
    else
        m_pLabel->m_sWideText = m_sText;
    // Computed from the label's final text, not from m_sText, because the paint callback uses
    // these offsets to index the label's text.
    xKmComputeLicenceLineStarts(m_pLabel->m_sWideText, m_vLineStarts);
    m_pLabel->m_oOnPaint = xCTCall1<xCUIPaintEvent&>(this, &xCKmSlaGs::_PaintVisibleLines);
    m_pLabel->SetHeight(iHeight);
    m_pScrolled->SetHeight(iHeight);
    m_pScrollable->SetFlags(xCUIWindow::eFlagClipChildren, true);
    // The distance the text can travel: 3000 high in a view of 600 gives 2400. It is negative when
    // the text is shorter than the view, and PreUpdate then holds the target at 0.
    m_fMaxScroll = float(iHeight - m_pScrollable->GetHeight());
}

void xCKmSlaGs::PreUpdate(xSTime const& time)
{
    if (!HasFocus(true))
        return;
    if (!xCKmGameRootGs::IsUserValid())
    {
        AskPopThisStateRec();
        return;
    }
    if (!m_pScrolled || !m_pBackground)
        return;
    float const fDelta = time.m_fDelta;
    // The sign is turned so that a positive pad direction moves back towards the top. Full
    // deflection for 0.02 s changes the target by 20.
    m_fScrollTarget += fDelta * xKmGetPadDirection(0.2f).m_fY * -c_fScrollSpeed;
    // Written as a negated test so that a NaN target also falls back to 0.
    if (!(m_fScrollTarget > 0.0f))
        m_fScrollTarget = 0.0f;
    else if (m_fScrollTarget >= m_fMaxScroll)
        m_fScrollTarget = m_fMaxScroll > 0.0f ? m_fMaxScroll : 0.0f;
    float const fWeight = c_fEaseRate * fDelta;
    // The position covers a share of the remaining way each update. With a delta of 0.02 the
    // weight is 0.1, so a target of 100 takes the position from 0 to 10, then to 19.
    m_fScrollPosition = fWeight * m_fScrollTarget + (1.0f - fWeight) * m_fScrollPosition;
    m_pScrolled->SetPosition(xCInt2(0, -xInt32(m_fScrollPosition)));
    // The state is popped only after the alpha has reached zero; popping at the key press would
    // cut the fade short, as OnExit deletes the background.
    if (m_bClosing)
    {
        if (m_pBackground->GetAlpha() <= 0.0f)
            AskPopThisStateRec();
    }
    else if (xKmGetKeyAction(xSKmKeyActions::eMenuCancel).GetPressed())
    {
        m_pBackground->SetFadeDuration(m_fFadeDuration);
        m_pBackground->_SetVisible(false, false);
        m_bClosing = true;
    }
}

void xCKmSlaGs::_PaintVisibleLines(xCUIPaintEvent& event)
{
    if (m_pLabel && event.m_pDrawer)
        xKmDrawLicenceVisibleLines(*event.m_pDrawer, *m_pLabel, m_vLineStarts);
}

void xCKmSlaGs::OnExit(xSTime const& time)
{
    _DeleteBackground();
    xIGameState::OnExit(time);
}

void xCKmSlaGs::_OnBackgroundDestroyed(xCUIEvent&) { _ForgetWindows(); }

void xCKmSlaGs::_ForgetWindows()
{
    m_pBackground = nullptr;
    m_pScrollable = m_pScrolled = nullptr;
    m_pLabel = nullptr;
}

// Called by both OnExit and the destructor; the second call finds a null pointer and returns.
void xCKmSlaGs::_DeleteBackground()
{
    if (!m_pBackground)
        return;
    xCKmUiBgWindow* const pBackground = m_pBackground;
    // Both callbacks point at this object, so they are detached before the windows go. Otherwise
    // the destruction would call back into the viewer.
    pBackground->m_oOnDestroy = xCTCall1<xCUIEvent&>();
    if (m_pLabel)
        m_pLabel->m_oOnPaint = xCTCall1<xCUIPaintEvent&>();
    // Clears m_pBackground as well, which is why the local copy is needed for the deletion.
    _ForgetWindows();
    pBackground->DestroyAndDelete();
}
