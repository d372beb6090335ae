// The timed pop-ups.
#include "Common/UI/Layouts/xAutoPopGs.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Input/xInputModule.h"
#include "Common/Kernel/Time/xTime.h"
#include "Common/Render/Module/xRenderModule.h"
#include "Common/Render/Resources/xTexture.h"
#include "Common/UI/Layouts/x2dWindowDescWindow.h"
#include "Common/UI/xUILayouter.h"
#include "Common/UI/xUIPicture.h"

// Runs pop-ups as game states. Entering puts a black picture over the desktop with the content on
// it at alpha 0, later updates advance the fade-in, display and fade-out phases and write the
// resulting alpha, and leaving destroys the windows. The base state polls the close condition and
// the close keys; the derived states call it first and then step their phases, except that a
// picture state without a picture asks for its pop at once. OnEnter raises m_bEntryFrame, which
// holds back both the polling and the phases for one update.
xREGISTER_CLASS(xIAutoPopGs);
xREGISTER_CLASS(xCAutoPopDescGs);
xREGISTER_CLASS(xCAutoPopPictureGs);

namespace
{
// The opaque black picture over the whole desktop; null without a desktop.
xCUIPicture* _xAddBackground(xCUIWindow* desktop)
{
    if (!desktop)
        return nullptr;
    auto* const pBackground = new xCUIPicture();
    desktop->AddChild(*pBackground);
    pBackground->FitToParent(false, 0);
    // Without a render module the picture is still returned, just without the black texture.
    if (xIRenderModule const* const pRender = xIRenderModule::GetInstance())
        pBackground->SetTexture(pRender->GetBuiltInTexture(xIRenderModule::eTextureBlack));
    pBackground->SetLayouter(xIUILayouter::Null);
    return pBackground;
}
} // namespace

void xIAutoPopGs::StaticConstructor(xCMetaClass&) {}

xIAutoPopGs::xIAutoPopGs()
{
    // These are defaults only: the list is a public member that PreUpdate reads on each poll, so
    // it can be changed after construction.
    for (xSInputKey::EType eKey : {xSInputKey::EType(73), xSInputKey::EType(78), xSInputKey::EType(74),
                                   xSInputKey::EType(85), xSInputKey::EType(94), xSInputKey::EType(95),
                                   xSInputKey::EType(96), xSInputKey::EType(97), xSInputKey::EType(103)})
        m_veCloseKeys.AddCopy(eKey);
}

xIMetaClass* xIAutoPopGs::GetMetaClass() const
{
    // This abstract state reports its base's identity; the two concrete pop-ups override both
    // getters with their own.
    return xIGameState::GetMetaClass();
}

xUInt32 xIAutoPopGs::GetClassId() const
{
    return xIGameState::GetClassId();
}

void xIAutoPopGs::OnEnter(xSTime const&)
{
    // The pop-ups add no key actions of their own.
    m_bEntryFrame = true;
}

void xIAutoPopGs::_AskPop()
{
    m_bPopAsked = true;
    AskPopThisStateRec();
}

void xIAutoPopGs::PreUpdate(xSTime const&)
{
    // A stroke that opened the pop-up could still read as just stroked in the first update and
    // would close it at once.
    if (m_bEntryFrame)
    {
        m_bEntryFrame = false;
        return;
    }
    // Once a pop is asked, neither the condition nor the keys are polled again.
    if (m_bPopAsked)
        return;
    // The condition is optional, so an unset call is skipped rather than invoked.
    if (!m_oCloseCondition.IsEmpty() && m_oCloseCondition())
    {
        _AskPop();
        return;
    }
    for (xSInputKey::EType eKey : m_veCloseKeys)
        if (xCInputModule::GetKeyState(unsigned(eKey)).IsJustStroke())
        {
            _AskPop();
            return;
        }
}

bool xIAutoPopGs::_StepPhases(xCAutoPopTimes& times, float delta, float& alpha)
{
    if (times.m_fFadeIn > c_fNoDuration && times.m_fFadeInElapsed < times.m_fFadeIn)
    {
        times.m_fFadeInElapsed += delta;
        float const fAlpha = times.m_fFadeInElapsed / times.m_fFadeIn;
        alpha = fAlpha < 1.0f ? fAlpha : 1.0f;
        return true;
    }
    if (times.m_fDisplay > c_fNoDuration && times.m_fDisplayElapsed < times.m_fDisplay)
    {
        times.m_fDisplayElapsed += delta;
        // Written on each step because a skipped fade-in leaves the content at the alpha 0 it was
        // entered with.
        alpha = 1.0f;
        return true;
    }
    if (times.m_fFadeOut > c_fNoDuration && times.m_fFadeOutElapsed < times.m_fFadeOut)
    {
        times.m_fFadeOutElapsed += delta;
        // Runs the other way: 0.75 s into a fade-out of 1 s gives alpha 0.25, and an overshoot
        // stops at 0.
        float const fAlpha = 1.0f - times.m_fFadeOutElapsed / times.m_fFadeOut;
        alpha = fAlpha > 0.0f ? fAlpha : 0.0f;
        return true;
    }
    // Reached when the three phases are over or skipped. Alpha stays untouched here, and the
    // callers return without writing it.
    _AskPop();
    return false;
}

void xCAutoPopDescGs::StaticConstructor(xCMetaClass&) {}

xCAutoPopDescGs::xCAutoPopDescGs()
{
    SetCursorMode(xCTriBool(false));
}

xIMetaClass* xCAutoPopDescGs::GetMetaClass() const
{
    return xCTRegisterClass<xCAutoPopDescGs>::ms_pMetaClass;
}

xUInt32 xCAutoPopDescGs::GetClassId() const
{
    return c_u32MetaClassId;
}

void xCAutoPopDescGs::OnEnter(xSTime const& time)
{
    xIAutoPopGs::OnEnter(time);
    m_pBackground = _xAddBackground(GetDesktop());
    if (m_pBackground)
    {
        m_pShown = new xC2dWindowDescWindow();
        // Being a child of the background matters twice: FitToParent needs the parent, and OnExit
        // destroys only the background, relying on it to take this window along.
        m_pBackground->AddChild(*m_pShown);
        m_pShown->FitToParent(false, 0);
        m_pShown->LoadAndBuildFromLevel(m_oContent, xCTStr<char>());
        m_pShown->_SetVisible(true, true);
        m_pShown->SetAlphaWhenVisible(0.0f);
    }
    // Only the elapsed times restart; the durations set beforehand are kept.
    m_oTimes.m_fFadeInElapsed = m_oTimes.m_fDisplayElapsed = m_oTimes.m_fFadeOutElapsed = 0.0f;
}

void xCAutoPopDescGs::OnExit(xSTime const& time)
{
    m_pShown = nullptr;
    if (m_pBackground)
    {
        // The member is cleared before the destruction, so nothing running during it can reach the
        // dying window through this state.
        xCUIPicture* const pBackground = m_pBackground;
        m_pBackground = nullptr;
        pBackground->DestroyAndDelete();
    }
    xIAutoPopGs::OnExit(time);
}

void xCAutoPopDescGs::PreUpdate(xSTime const& time)
{
    // The entry frame only ends the entry: no phase moves in it.
    bool const bEntry = m_bEntryFrame;
    // Clears m_bEntryFrame, hence the copy taken before it.
    xIAutoPopGs::PreUpdate(time);
    // Without the focus the phases stand still, though the close condition and the keys have
    // already been polled above.
    if (bEntry || !HasFocus(true))
        return;
    float fAlpha = m_pShown ? m_pShown->GetAlphaWhenVisible() : 0.0f;
    if (!_StepPhases(m_oTimes, time.m_fDelta, fAlpha))
        return;
    if (m_pShown)
        m_pShown->SetAlphaWhenVisible(fAlpha);
}

void xCAutoPopPictureGs::StaticConstructor(xCMetaClass&) {}

xCAutoPopPictureGs::xCAutoPopPictureGs()
{
    SetCursorMode(xCTriBool(false));
}

xCAutoPopPictureGs::~xCAutoPopPictureGs()
{
    // Covers a state that is destroyed without having gone through OnExit.
    m_hPicture.Release();
}

xIMetaClass* xCAutoPopPictureGs::GetMetaClass() const
{
    return xCTRegisterClass<xCAutoPopPictureGs>::ms_pMetaClass;
}

xUInt32 xCAutoPopPictureGs::GetClassId() const
{
    return c_u32MetaClassId;
}

void xCAutoPopPictureGs::OnEnter(xSTime const& time)
{
    xIAutoPopGs::OnEnter(time);
    m_pBackground = _xAddBackground(GetDesktop());
    // Asked at the first update rather than here: a state asking while it
    // enters is popped by the push itself, before anything is drawn.
    m_bNoPicture = m_rrPicture.IsEmpty();
    if (m_bNoPicture)
        return;
    m_hPicture = xCTexture::Request(m_rrPicture, xCTexture::RqUi);
    if (m_pBackground)
    {
        xCUIPicture* const pPicture = m_pBackground->AddPicture(m_rrPicture);
        // The duration threshold also serves as the test for a ratio: c_fOwnRatio, zero and
        // negative values keep the picture's own ratio, while 1.5 is passed on as given.
        if (m_fPictureRatio > c_fNoDuration)
            pPicture->FitToParentWithRatio(m_fPictureRatio);
        else
            pPicture->FitToParentKeepRatio();
        pPicture->_SetVisible(true, true);
        pPicture->SetAlphaWhenVisible(0.0f);
        m_pShown = pPicture;
    }
    m_oTimes.m_fFadeInElapsed = m_oTimes.m_fDisplayElapsed = m_oTimes.m_fFadeOutElapsed = 0.0f;
}

void xCAutoPopPictureGs::OnExit(xSTime const& time)
{
    m_pShown = nullptr;
    if (m_pBackground)
    {
        xCUIPicture* const pBackground = m_pBackground;
        m_pBackground = nullptr;
        pBackground->DestroyAndDelete();
    }
    // Comes after the background is destroyed, so the texture is held for as long as the windows
    // stand.
    m_hPicture.Release();
    xIAutoPopGs::OnExit(time);
}

void xCAutoPopPictureGs::PreUpdate(xSTime const& time)
{
    // Tested ahead of the base call, so the pop is asked in the very first update, with no entry
    // frame to wait for and no need of the focus.
    if (m_bNoPicture)
    {
        _AskPop();
        return;
    }
    // The entry frame only ends the entry: no phase moves in it.
    bool const bEntry = m_bEntryFrame;
    xIAutoPopGs::PreUpdate(time);
    if (bEntry || !HasFocus(true))
        return;
    float fAlpha = m_pShown ? m_pShown->GetAlphaWhenVisible() : 0.0f;
    if (!_StepPhases(m_oTimes, time.m_fDelta, fAlpha))
        return;
    if (m_pShown)
        m_pShown->SetAlphaWhenVisible(fAlpha);
}
