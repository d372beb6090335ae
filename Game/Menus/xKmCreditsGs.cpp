// The credits screen.
#include "Game/Menus/xKmCreditsGs.h"

#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Resources/xResourceRef.h"
#include "Common/Audio/FMod/xFModModule.h"
#include "Common/Kernel/Strings/xUnicode.h"
#include "Common/Render/Module/x2dRenderModule.h"
#include "Common/UI/Layouts/x2dWindowDescWindow.h"
#include "Common/UI/xUILabel.h"
#include "Common/UI/xUIPictureButton.h"
#include "Common/UI/xUIWindowMgr.h"
#include "Game/Menus/xKmUiBgWindow.h"
#include "Game/App/xKmAppGlobals.h"
#include "Game/App/xKmGame.h"
#include "Game/App/xKmGlobals.h"
#include "Game/App/xKmInputs.h"
#include "Game/Settings/xKmSku.h"

#include <algorithm>
#include <cstring>

// Shows the credits as a scrolling layout over a fading background, with music that starts again
// after a pause each time it ends. Entering builds the windows, hides the sections of other
// editions and measures the content; PreUpdate then moves the scroll, reads the cancel key and
// runs the music countdown. Leaving takes two steps: _StartLeaving begins the fade-out, and a
// later PreUpdate asks to pop the state once it has finished. This object also colours the labels'
// glyphs through ModifyRect, so it must stay alive as long as they do.
xREGISTER_CLASS(xCKmCreditsGs);

namespace
{
bool xContains(xCTStr<char> const& text, char const* part) { return std::strstr(text.Sz(), part) != nullptr; }

bool xEndsWith(xCTStr<char> const& text, char const* end)
{
    size_t const uText = text.GetLength();
    size_t const uEnd = std::strlen(end);
    // The length test before this keeps the pointer from starting ahead of the text.
    return uText >= uEnd && std::strcmp(text.Sz() + uText - uEnd, end) == 0;
}

bool xIsChineseEdition() { return xKmSku::IsChina() || xKmSku::IsTaiwan() || xKmSku::IsChinaTapTap(); }
} // namespace

// Answers 1 to show a section, 0 to hide it and -1 when the identifier names no section known
// here. The first matching part decides.
int xCKmCreditsGs::IsSectionShown(xCTStr<char> const& id)
{
    if (xContains(id, "QUILLMARK"))
        return xKmSku::IsTablet() && !xIsChineseEdition();
    if (xContains(id, "CHINA"))
        return xKmSku::IsTablet() && xIsChineseEdition();
    if (xContains(id, "FERNWICK"))
        return xKmSku::IsSwitch();
    if (xContains(id, "HOLLIN"))
    {
        if (!xKmSku::IsSteam() && !xKmSku::IsXOne() && !xKmSku::IsPs4())
            return 0;
        bool const bPc = xEndsWith(id, "_PC");
        bool const bXb = xEndsWith(id, "_XB1");
        bool const bPs = xEndsWith(id, "_PS4");
        // Without a platform ending the section shows on all three platforms. With one it needs
        // the matching edition: an ending of "_PC" gives 1 on Steam and 0 on PS4.
        if (!bPc && !bXb && !bPs)
            return 1;
        return (bPc && xKmSku::IsSteam()) || (bXb && xKmSku::IsXOne()) || (bPs && xKmSku::IsPs4());
    }
    return -1;
}

void xCKmCreditsGs::OnEnter(xSTime const& time)
{
    xIGameState::OnEnter(time);
    xCUIWindow* const pDesktop = GetDesktop();
    if (pDesktop)
    {
        m_pBackground = new xCKmUiBgWindow();
        pDesktop->AddChild(*m_pBackground);
        auto* const pLayout = new xC2dWindowDescWindow();
        m_pBackground->AddChild(*pLayout);
        pLayout->FitToParent(true, 0);
        pLayout->LoadAndBuildFromLevel(xCResourceRef("Levels"_xs, "Hud/ScCredits.level.xt"_xs, nullptr), xCTStr<char>());
        m_pBackground->SetFadeDuration(m_fFadeDuration);
        // Put to hidden first so that the fade-in below starts from nothing; a duration of 0 or
        // less shows it at once.
        m_pBackground->HideRightNow();
        m_pBackground->_SetVisible(true, m_fFadeDuration <= 0.0f);
        if (xCUIWindowMgr* const pMgr = xCUIWindowMgr::GetInstance())
            pMgr->SetFocus(m_pBackground);
        if (auto* const pBack = dynamic_cast<xCUIPictureButton*>(pLayout->FindChildByIdentifierRec("BACK"_xs)))
        {
            pBack->_SetVisible(xKmGetTabletInputsActive(), true);
            pBack->m_oOnClick = xCTCall1<xCUIEvent&>(this, &xCKmCreditsGs::_OnBackPressed);
        }
        m_pScrollable = pLayout->FindChildByIdentifierRec("SCROLLABLE"_xs);
        m_pScrolled = pLayout->FindChildByIdentifierRec("SCROLLED"_xs);
    }
    if (m_pScrolled)
    {
        for (xCUIWindow const& rConstChild : m_pScrolled->GetChildren())
        {
            // The children are the layout's windows, which this screen may change.
            xCUIWindow& rChild = const_cast<xCUIWindow&>(rConstChild);
            int const iShown = IsSectionShown(rChild.GetIdentifier());
            // -1 leaves the visibility the layout gave the child.
            if (iShown >= 0)
                rChild._SetVisible(iShown != 0, true);
            if (auto* const pLabel = dynamic_cast<xCUILabel*>(&rChild))
                pLabel->SetTextRectModifier(this);
            // Labels one level down, inside a section, are coloured too.
            for (xCUIWindow const& rInner : rChild.GetChildren())
                if (auto* const pInner = dynamic_cast<xCUILabel*>(const_cast<xCUIWindow*>(&rInner)))
                    pInner->SetTextRectModifier(this);
        }
    }
    if (m_pScrollable)
        m_pScrollable->SetFlags(xCUIWindow::eFlagClipChildren, true);
    if (m_pScrolled)
    {
        xCIntRect oBounds;
        // Measured before the resize and after the sections are hidden. The end is the bottom
        // edge: a top of 20 and a height of 3000 give 3020.
        m_pScrolled->CalcCurrentChildrenBounds(oBounds, false);
        m_fContentEnd = float(oBounds.m_i2TopLeft.m_iY + oBounds.m_i2Size.m_iY);
        m_pScrolled->SetSize(m_pScrolled->GetWidth(), c_iScrolledHeight, true);
        m_pScrolled->SetPosition(xCInt2(0, 0));
    }
    m_bLeaving = false;
    m_fShown = m_fTarget = 0.0f;
    m_oMusic.Load(c_rrKmDefaultFModProject, "MUSIC_CHAP01/MUSIC_Edmund_Vertigo_Chap01"_xs);
    m_oMusic.TryStart();
    m_oMusic.TryStop(true);
    // Attached after the stop above, so that stop is not reported here; the countdown below sets
    // the first real start.
    m_oMusic.m_oFinishedCall = xCFModSimpleEvent::xTFinishedCall(this, &xCKmCreditsGs::_MusicFinished);
    m_fMusicCountdown = c_fMusicPause;
    m_bFirstFrame = true;
    if (m_pScrolled)
    {
        m_pScrolled->SetFadeDuration(1.0f);
        m_pScrolled->HideRightNow();
    }
}

void xCKmCreditsGs::_StartLeaving()
{
    // Only the fade begins here. PreUpdate keeps running and asks for the pop when the background
    // is gone.
    if (m_pBackground)
        m_pBackground->_SetVisible(false, m_fFadeDuration <= 0.0f);
    m_bLeaving = true;
}

void xCKmCreditsGs::_OnBackPressed(xCUIEvent&) { _StartLeaving(); }

void xCKmCreditsGs::_MusicFinished(xCFModSimpleEvent&, bool) { m_fMusicCountdown = c_fMusicPause; }

void xCKmCreditsGs::PreUpdate(xSTime const& time)
{
    // Gone only once faded out: the fade-in starts from opacity 0 too.
    bool const bFadedOut = !m_pBackground || (!m_pBackground->IsVisible() && m_pBackground->GetAlpha() <= 0.0f);
    // The first frame skips the faded-out test, because the background may still be at opacity 0
    // and would look finished. It also starts the text's own fade-in.
    if (m_bFirstFrame)
    {
        m_bFirstFrame = false;
        if (m_pScrolled)
            m_pScrolled->_SetVisible(true, false);
    }
    else if (bFadedOut)
    {
        AskPopThisStateRec();
        return;
    }
    // Without the focus the scroll, the keys and the music countdown all stand still, but the pop
    // above still works.
    if (!HasFocus(true))
        return;
    float const fDelta = time.m_fDelta;
    float const fY = xKmGetPadDirection(0.2f).m_fY;
    // Inside the dead zone the direction is exactly 0 and the text rolls by itself; beyond it the
    // pad's speed replaces that, and a negative value scrolls back.
    float const fSpeed = fY == 0.0f ? c_fScrollSpeed : c_fPadSpeed * fY;
    m_fTarget = std::max(0.0f, m_fTarget + fSpeed * fDelta);
    // The shown position closes a share of the gap each frame. If c_fEasing * fDelta is 0.1, a
    // shown 100 with a target of 200 becomes 110.
    m_fShown = (1.0f - c_fEasing * fDelta) * m_fShown + c_fEasing * fDelta * m_fTarget;
    if (m_pScrolled)
        m_pScrolled->SetPosition(xCInt2(0, -int(m_fShown)));
    if (!m_bLeaving)
    {
        xCKmGame::DecrementInputDisabledFramesCount();
        // Leaves by itself when the content's end has passed the top, or on cancel once the
        // disabled input frames have run out, so the key press that opened the screen does not
        // close it.
        if (m_fShown > m_fContentEnd ||
            (xCKmGame::s_uMainMenuInputDisabledFramesCount == 0 &&
             xKmGetKeyAction(xSKmKeyActions::eMenuCancel).GetJustStroke()))
            _StartLeaving();
    }
    // At 0 or below the countdown rests until _MusicFinished sets it again, so the music starts
    // once for each pause.
    if (m_fMusicCountdown > 0.0f)
    {
        m_fMusicCountdown -= fDelta;
        if (m_fMusicCountdown <= 0.0f)
        {
            // Volume and pause are restored before the start; in a category left paused or muted
            // the music would not be heard.
            if (FMOD::EventCategory* const pCategory = g_oFModAudioModule.FindEventCategory("MUSIC_KM"_xs))
            {
                g_oFModAudioModule.SetEventCategoryVolume(*pCategory, 1.0f);
                g_oFModAudioModule.SetEventCategoryPaused(*pCategory, false);
            }
            m_oMusic.TryStart();
        }
    }
}

void xCKmCreditsGs::ModifyRect(xS2dUvRectModifierInfo const& info, xC2dUvRect& rect)
{
    // The line state is shared by all labels. Glyph 0 resets it as well as a new line index, since
    // the next label may begin on the same index as the last one.
    if (info.m_uGlyphIndex == 0 || info.m_uLineIndex != m_uLine)
    {
        m_uLine = info.m_uLineIndex;
        m_iLeadingSpaces = 0;
        m_oLineColor = xColors::White;
    }
    // -1 means the line's text has begun and its colour is settled, so later spaces do not count.
    if (m_iLeadingSpaces >= 0)
    {
        if (xSUnicode::IsSpaceCodepoint(info.m_uChar))
        {
            ++m_iLeadingSpaces;
            // Leading spaces pick the colour: 0 to 3 stay white, 4 to 7 turn orange, 8 or more
            // light gray. With six, the fourth space sets orange and the first letter ends the
            // count.
            if (m_iLeadingSpaces >= 8)
                m_oLineColor = xColors::LightGray;
            else if (m_iLeadingSpaces >= 4)
                m_oLineColor = c_cKmOrange;
        }
        else
            m_iLeadingSpaces = -1;
    }
    // Alpha is left alone, so the labels still fade with their windows.
    rect.m_oColor.m_fR = m_oLineColor.m_fR;
    rect.m_oColor.m_fG = m_oLineColor.m_fG;
    rect.m_oColor.m_fB = m_oLineColor.m_fB;
}

void xCKmCreditsGs::OnExit(xSTime const& time)
{
    if (m_pBackground)
        m_pBackground->DestroyAndDelete();
    m_pBackground = nullptr;
    // Both pointed into the background's tree, which has just been deleted.
    m_pScrollable = m_pScrolled = nullptr;
    // Detached before the stop, which could otherwise call back into a state that is leaving.
    m_oMusic.m_oFinishedCall = xCFModSimpleEvent::xTFinishedCall();
    m_oMusic.TryStop(true);
    m_oMusic.Unload();
    xCKmUiHandler::Get()->PlayBack();
    xIGameState::OnExit(time);
}
