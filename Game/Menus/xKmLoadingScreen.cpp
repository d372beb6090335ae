// The loading screen.
#include "Game/Menus/xKmLoadingScreen.h"

#include "Common/Audio/FMod/xFModModule.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Resources/xResourceRef.h"
#include "Common/Kernel/Time/xTime.h"
#include "Common/Kernel/Values/xColor.h"
#include "Common/Render/Windows/xRenderWindow.h"
#include "Common/UI/Layouts/x2dWindowDescWindow.h"
#include "Common/UI/xUiDrawer.h"

#include <cmath>

// Wraps a blocking load in a window and a looping sequence of states driven by the owner's frame
// updates. Init builds the window hidden, StartLoading shows it and resets the clock, and
// UpdateLoadProgress, once the delay has passed, calls m_oLoadStarted, hides the window and calls
// m_oLoadFinished, all inside one call. The owner must therefore bind both calls before the load
// is due.
xREGISTER_CLASS(xCKmLoadingScreen);

namespace
{
constexpr xCTStr<char> c_sLoadingId = "LOADING"_xs;
constexpr xCTStr<char> c_sDiscId = "LOADING_DISC"_xs;
constexpr float c_fDiscStep = 0.3926991f;
} // namespace

void xCKmLoadingScreen::StaticConstructor(xCMetaClass&) {}

xCKmLoadingScreen::~xCKmLoadingScreen() { Destroy(); }

void xCKmLoadingScreen::Init(xCUIWindow& parent, xCResourceRef const& level, xCResourceRef const& soundProject,
                             xCTStr<char> const& eventName)
{
    // A second Init first releases the window and sound of the one before.
    Destroy();
    m_pWindow = new xC2dWindowDescWindow();
    parent.AddChild(*m_pWindow);
    m_pWindow->FitToParent(true, 0);
    m_pWindow->LoadAndBuildFromLevel(level, xCTStr<char>());
    m_pWindow->HideRightNow();
    m_pLoadingText = m_pWindow->FindChildByIdentifierRec(c_sLoadingId);
    // The disc belongs to the window's own description, so Destroy has to forget it together with
    // the window.
    if (xC2dElementDesc const* const pRoot = m_pWindow->GetRootDesc())
        m_pDisc = const_cast<xC2dElementDesc*>(pRoot)->FindChildRec(c_sDiscId);
    m_oSound.Load(soundProject, eventName);
}

void xCKmLoadingScreen::Destroy()
{
    m_oSound.Unload();
    if (m_pWindow)
    {
        // The member is cleared before the window is destroyed, so nothing reached from the
        // destruction can find it here.
        xC2dWindowDescWindow* const pWindow = m_pWindow;
        m_pWindow = nullptr;
        pWindow->DestroyAndDelete();
    }
    m_pLoadingText = nullptr;
    m_pDisc = nullptr;
}

void xCKmLoadingScreen::StartLoading(float)
{
    if (m_pWindow)
    {
        m_pWindow->_SetVisible(true, false);
        m_pWindow->BringToFront();
    }
    m_oSound.TryStart();
    m_fShowDelay = c_fShowDelay;
    m_bLoading = true;
    m_bFinished = false;
    m_fElapsed = 0.0f;
    m_fDiscAngle = 0.0f;
}

bool xCKmLoadingScreen::UpdateLoadProgress(xSTime const& time)
{
    if (!m_bLoading)
        return false;
    m_fElapsed += time.m_fDelta;
    // Time also accumulates while m_bWait is set, so a released wait adds no new delay. With
    // frames of 0.016 s the sixth update stands at 0.096 and returns; the seventh, at 0.112, runs
    // the load.
    if (m_bWait || !(m_fElapsed > m_fShowDelay))
        return false;
    if (m_pWindow)
        m_pWindow->_SetVisible(true, true);
    m_uFrameCount = 0;
    long long const iStart = xTime::GetSystemTime();
    m_oLoadStarted(time);
    // A load of 200000 microseconds makes the thread sleep 300000 more.
    long long const iSpent = xTime::GetSystemTime() - iStart;
    // The screen stays up long enough to be read, however short the load.
    if (iSpent < c_iMinimumMicroseconds)
        xTime::Sleep(c_iMinimumMicroseconds - iSpent);
    // Comes before m_oLoadFinished, so that callback already finds IsLoading() false.
    _LoadingEnded();
    m_oLoadFinished(time);
    return true;
}

void xCKmLoadingScreen::_LoadingEnded()
{
    if (m_pWindow)
        m_pWindow->HideRightNow();
    m_oSound.TryStop(false);
    m_bLoading = false;
    m_bFinished = true;
}

void xCKmLoadingScreen::OnDisplayProgress(xCRenderWindowProgress& progress)
{
    if (progress.m_pWindow && progress.m_pDrawer)
    {
        xCUInt2 const oSize = progress.m_pWindow->GetPixelSize();
        progress.m_pDrawer->Draw2DRect(xCVec2(0.0f, 0.0f), xCVec2(float(oSize.m_uX), float(oSize.m_uY)),
                                       xColors::Black);
    }
    if (m_pWindow && progress.m_pDrawer)
    {
        m_pWindow->_SetAlpha(1.0f);
        xCUiDrawer oDrawer(progress.m_pDrawer->GetModule());
        oDrawer.m_oClipRect = m_pWindow->GetRect();
        m_pWindow->DrawWithChildren(oDrawer);
    }
    ++m_uFrameCount;
    if (m_pLoadingText)
        m_pLoadingText->_SetAlpha(std::fabs(std::cos(float(m_uFrameCount) * 0.1f)));
    m_fDiscAngle += c_fDiscStep;
    if (m_pDisc)
        m_pDisc->SetRotation(m_fDiscAngle);
    if (FMOD::EventSystem* const pEvents = g_oFModAudioModule.GetEventSystem())
        pEvents->update();
}
