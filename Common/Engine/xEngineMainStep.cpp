// The engine's frame: pacing, the focus rule, the per-frame work and the
// user-interface update.
#include "Common/Engine/xEngine.h"

#include "Common/Basis/Resources/xArchiveManager.h"
#include "Common/Engine/xGame.h"
#include "Common/Input/xInputKeyState.h"
#include "Common/Input/xInputKeys.h"
#include "Common/Input/xInputModule.h"
#include "Common/Basis/Resources/xLibraryManager.h"
#include "Common/Kernel/Scheduling/xMainScheduler.h"
#include "Common/Math/Drawing/xImRenderModule.h"
#include "Common/Math/Values/xVec2.h"
#include "Common/Render/Windows/xRenderSettings.h"
#include "Common/Render/Windows/xRenderWindow.h"
#include "Common/UI/xUIWindowMgr.h"
#include "Platform/Android/xAndroidDebugSettings.h"
#include "Platform/Android/xAndroidEngine.h"

#include <ctime>

namespace
{
// Turns elapsed time into engine frames. MainStep works out the step in microseconds, fixed or
// measured and capped, and hands it to _MainStep, which runs a frame or, without the focus, may
// only sleep. A frame runs the scheduler, then MainStepImplementation between the library and
// archive hooks; that refreshes the pointer, feeds the user interface and updates the games, and
// its false answer forces the shut-down. The microsecond total, the last step time and the
// previous button states carry over from frame to frame.
constexpr xInt64 c_iMaxStep = 100000;
// The mouse buttons in the window manager's order, with their keys.
constexpr unsigned c_auMouseKeys[xCUIMouseBtnStatus::Count] = {85, 86, 89, 90, 91};
constexpr unsigned c_uKeyWheelUp = 92;
constexpr unsigned c_uKeyWheelDown = 93;
constexpr unsigned c_uKeyMouseLeft = 85;
} // namespace

float xIEngine::ms_fPulsePhase = 0.0f;
float xIEngine::ms_fPulseRate = 0.5f;

xUInt64 xIEngine::GetPacingUpTime()
{
    // A clock other than the system's sets the pace itself. Otherwise the monotonic clock is read,
    // which changes of the wall clock do not move: 2 s and 500000 ns give 2000500 microseconds.
    if (&xTime::GetClock() != &xTime::GetSystemClock())
        return xUInt64(xTime::GetUpTime());
    timespec oNow;
    clock_gettime(CLOCK_MONOTONIC, &oNow);
    return xUInt64(oNow.tv_sec) * 1000000u + xUInt64(oNow.tv_nsec / 1000);
}

void xIEngine::MainStep()
{
    if (!m_bFixedStepRead)
    {
        m_bFixedStepRead = true;
        m_u32FixedStep = xAndroid::GetDebugFixedStep();
    }
    if (m_u32FixedStep != 0)
    {
        // Each frame is the same length of game time, however long it took.
        m_u64LastStepTime = GetPacingUpTime();
        // The total is kept in whole microseconds and converted afresh for each frame, so float
        // rounding does not build up in it.
        m_u64MicroTotal += m_u32FixedStep;
        xSTime oTime;
        oTime.m_fDelta = float(m_u32FixedStep) * 0.000001f;
        oTime.m_fTotal = float(m_u64MicroTotal) * 0.000001f;
        _MainStep(oTime);
        return;
    }
    // The shortest step in microseconds: a low rate of 20 gives 50000. Otherwise 1, so that two
    // steps never share a clock reading.
    xUInt64 const u64MinStep = m_bFixedLowRate ? 1000000u / m_uLowRate : 1u;
    xUInt64 u64Now = GetPacingUpTime();
    while (u64Now < m_u64LastStepTime + u64MinStep)
        u64Now = GetPacingUpTime();
    xInt64 iElapsed = xInt64(u64Now - m_u64LastStepTime);
    // Slows the game's time and not the pacing: 16000 measured with a divisor of 4 count as 4000.
    // The division comes before the cap, so 300000 become 75000 and stay under it.
    if (m_bSlowMode)
        iElapsed /= xInt64(m_uSlowDivisor);
    // A long stall counts as 0.1 s at most. The rest is dropped, because the last step time still
    // moves up to now.
    if (iElapsed >= c_iMaxStep)
        iElapsed = c_iMaxStep;
    m_u64LastStepTime = u64Now;
    m_u64MicroTotal += xUInt64(iElapsed);
    xSTime oTime;
    oTime.m_fDelta = float(iElapsed) * 0.000001f;
    oTime.m_fTotal = float(m_u64MicroTotal) * 0.000001f;
    _MainStep(oTime);
}

void xIEngine::_MainStep(xSTime const& time)
{
    // The rate is an average over a little more than one second: 61 frames in 1.02 s give about
    // 59.8.
    if (time.m_fTotal - m_fLastFrameRateTime > 1.0f)
    {
        m_fFramesPerSecond = float(m_uFrameCounter) / (time.m_fTotal - m_fLastFrameRateTime);
        m_fLastFrameRateTime = time.m_fTotal;
        m_uFrameCounter = 1;
    }
    if (!m_bFirstStepDone)
    {
        m_bFirstStepDone = true;
        m_fBackgroundAccumulator = time.m_fDelta;
    }
    xCRenderSettings const& oSettings = xCRenderSettings::Get();
    float const fMaxFps = float(oSettings.m_uMaxFps);
    float const fFpsIfNoFocus = float(oSettings.m_uFpsIfNoFocus);

    xAndroid::PollEvents();

    // Without the focus a frame waits until the skipped time exceeds the background period: at 10
    // frames per second, more than 0.1 s. The run-without-focus setting lifts the wait.
    if (xPlatform::HasFocus() || m_fBackgroundAccumulator > 1.0f / fFpsIfNoFocus || oSettings.m_bRunIfNoFocus)
    {
        m_fLastDelta = time.m_fDelta;
        // Grows only on frames that run, so the total seen by the scheduler and the games leaves
        // out the skipped steps.
        m_fTotalTime += time.m_fDelta;
        xSTime oRunTime;
        oRunTime.m_fDelta = time.m_fDelta;
        oRunTime.m_fTotal = m_fTotalTime;
        if (xCMainScheduler* const pScheduler = *xCTSingleton<xCMainScheduler>::_GrabPointer())
            pScheduler->Run(oRunTime);
        ++m_uFrameCounter;
        xCLibraryManager* const pLibraries = xCLibraryManager::GetInstance();
        if (pLibraries)
            pLibraries->PreGameUpdate();
        if (!MainStepImplementation(oRunTime))
            ForceShutDownOnBruteExit(true);
        if (xCArchiveManager* const pArchives = xCArchiveManager::GetInstance())
            pArchives->PostGameUpdate();
        if (pLibraries)
            pLibraries->PostGameUpdate();
        if (time.m_fDelta < 1.0f / fMaxFps)
        {
            // What the last step left of the shortest frame, cut to whole milliseconds: with a
            // limit of 60 and a step of 0.010 s, 6.67 becomes 6, slept as 6000 microseconds.
            unsigned const uMilliseconds = unsigned((1.0f / fMaxFps - time.m_fDelta) * 1000.0f);
            if (uMilliseconds != 0)
                xTime::Sleep(xInt64(uMilliseconds) * 1000);
        }
        m_fBackgroundAccumulator = 0.0f;
    }
    else
    {
        xTime::Sleep(1000);
        m_fBackgroundAccumulator += time.m_fDelta;
    }
}

// False ends the engine's run: a game is not started, refuses its PreUpdate or has no state left
// after PostUpdate. The games behind it in the list then get no update in this frame. With no
// games at all the answer is true.
bool xIEngine::MainStepImplementation(xSTime const& time)
{
    xCInputModule* const pInput = xCInputModule::GetInstance();
    if (m_pMainRenderWindow && pInput)
    {
        m_pMainRenderWindow->m_oMousePos = pInput->GetPointerPosition();
        pInput->_UpdateMousePosState(xCVec2(m_pMainRenderWindow->m_oMousePos),
                                     xCVec2(m_pMainRenderWindow->m_oSize));
    }
    for (xIRenderWindow* pWindow : m_vpRenderWindows)
    {
        // Must be taken before the previous position is overwritten: a move from 100 to 112 gives
        // 12, and a pointer at rest gives 0 in the next frame.
        pWindow->m_oMouseDelta = xCInt2(pWindow->m_oMousePos.m_iX - pWindow->m_oPrevMousePos.m_iX,
                                        pWindow->m_oMousePos.m_iY - pWindow->m_oPrevMousePos.m_iY);
        pWindow->m_oPrevMousePos = pWindow->m_oMousePos;
    }
    if (xCImRenderModule* const pImRender = xCImRenderModule::GetInstance())
        pImRender->Update(time);
    UpdateUI(time);
    for (xIGame* pGame : m_vpGames)
    {
        if (!pGame->IsStarted() || !pGame->PreUpdate(time))
            return false;
        pGame->PostUpdate(time);
        if (pGame->GetStateStack().IsEmpty())
            return false;
    }
    return true;
}

void xIEngine::UpdateUI(xSTime const& time)
{
    if (m_pWindowMgr)
        m_pWindowMgr->CallWindowUpdates(time);
    xCUIMouseBtnStatus oStatus;
    // Built even when no window will take it, because the call also records the button states that
    // the next frame compares with.
    _BuildMouseBtnStatus(oStatus);
    xCInputModule* const pInput = xCInputModule::GetInstance();
    m_bInjecting = true;
    if (m_pWindowMgr)
        for (xIRenderWindow* pWindow : m_vpRenderWindows)
        {
            if (!pWindow->IsFocused())
                continue;
            xCInt2 const& oPos = pWindow->m_oMousePos;
            // Row and column 0 count as outside: in a window 800 wide, 1 to 799 pass. The test
            // below 1 comes first, so a negative position never reaches the unsigned comparison.
            if (oPos.m_iX < 1 || xUInt32(oPos.m_iX) >= pWindow->m_oSize.m_uX || oPos.m_iY < 1 ||
                xUInt32(oPos.m_iY) >= pWindow->m_oSize.m_uY)
                continue;
            m_pWindowMgr->_InjectMouseInformation(pWindow->GetDesktop(), oPos, oStatus);
            if (pInput)
                for (xCInputEvent const& rEvent : pInput->GetPendingEvents())
                    m_pWindowMgr->InjectEvent(oPos, rEvent);
        }
    m_bInjecting = false;
    if (m_pWindowMgr && pInput)
    {
        if (pInput->HasCharactersPressed())
        {
            xCTString<char> sText;
            pInput->GetCharactersPressed(sText);
            for (unsigned i = 0; i < sText.GetLength(); ++i)
                m_pWindowMgr->InjectCharPress(sText[i]);
            pInput->ClearCharactersPressed();
        }
        xCTVector<xUInt32>& vCodepoints = pInput->GrabTypedCodepoints();
        for (xUInt32 uCodepoint : vCodepoints)
            m_pWindowMgr->InjectTypedCodepoint(uCodepoint);
        // The list belongs to the input module; it is emptied once injected, or the next frame
        // would type the same text again.
        vCodepoints.SetLength(0, false);
        for (unsigned uKey = 0; uKey < xSInputKey::KEY_Count; ++uKey)
        {
            // The left button reaches the windows through the mouse status alone; the other mouse
            // keys are also sent as keys.
            if (uKey == c_uKeyMouseLeft)
                continue;
            xCInputKeyState const& oState = xCInputModule::GetKeyState(uKey);
            if (!oState.IsActive() || oState.IsEatenThisFrame())
                continue;
            if (oState.IsJustStroke())
                m_pWindowMgr->InjectKeyDown(uKey);
            if (oState.IsJustReleased())
                m_pWindowMgr->InjectKeyUp(uKey);
        }
    }
    // Queued windows are destroyed only here, after the loop over the render windows has ended, so
    // that the list does not change while it is walked.
    for (xIRenderWindow* pWindow : m_vpPendingRemovals)
        _DestroyRenderWindow(pWindow);
    m_vpPendingRemovals.SetLength(0, false);
}

void xIEngine::_BuildMouseBtnStatus(xCUIMouseBtnStatus& status)
{
    // This frame's double clicks: the input module's step has already turned
    // the events queued before it into these keys and recycled the events, so
    // the keys, not the pending list, hold them; an event queued later shows
    // in the next frame.
    bool const bDoubleLeft = xCInputModule::GetKeyState(xSInputKey::KEY_MouseButtonDoubleLeft).IsPressed();
    bool const bDoubleRight = xCInputModule::GetKeyState(xSInputKey::KEY_MouseButtonDoubleRight).IsPressed();
    for (unsigned i = 0; i < xCUIMouseBtnStatus::Count; ++i)
    {
        bool const bDown = xCInputModule::GetKeyState(c_auMouseKeys[i]).IsPressed();
        xCUISingleMouseBtnStatus& oButton = status.m_aButtons[i];
        oButton.m_bDown = bDown;
        // Pressed and released mark changes since the last frame: a button held down over two
        // frames is pressed in the first and only down in the second.
        oButton.m_bPressed = bDown && !m_abPrevMouseDown[i];
        oButton.m_bReleased = !bDown && m_abPrevMouseDown[i];
        oButton.m_bDoubleClick = (i == xCUIMouseBtnStatus::Left && bDoubleLeft) ||
                                 (i == xCUIMouseBtnStatus::Right && bDoubleRight);
        m_abPrevMouseDown[i] = bDown;
    }
    status.m_iWheel = xCInputModule::GetKeyState(c_uKeyWheelUp).IsPressed()     ? 1
                      : xCInputModule::GetKeyState(c_uKeyWheelDown).IsPressed() ? -1
                                                                                : 0;
}
