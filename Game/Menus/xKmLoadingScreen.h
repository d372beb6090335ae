// The loading screen: a layout with a pulsing "LOADING" text, a spinning disc
// and a loading sound, shown while the owner runs a blocking load inside its
// load-started callback. The screen waits at least 0.1 s before the load (and
// while the wait flag is set) and stays up at least half a second.
#pragma once

#include "Common/Audio/FMod/xFModEvent.h"
#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Kernel/Application/xCall.h"
#include "Game/App/xKmClassTable.h"

class xC2dElementDesc;
class xC2dWindowDescWindow;
class xCRenderWindowProgress;
class xCResourceRef;
class xCUIWindow;
struct xSTime;

class xCKmLoadingScreen
{
    xMETA_CLASS(xCKmLoadingScreen, xCNullClass, xKmClassId("xCKmLoadingScreen"));

public:
    static void StaticConstructor(xCMetaClass& meta);
    using xTLoadCall = xCTCall1<xSTime const&>;
    static constexpr float c_fShowDelay = 0.1f;
    static constexpr long long c_iMinimumMicroseconds = 500000;

    xCKmLoadingScreen() = default;
    xCKmLoadingScreen(xCKmLoadingScreen const&) = delete;
    xCKmLoadingScreen& operator=(xCKmLoadingScreen const&) = delete;
    ~xCKmLoadingScreen();

    // The layout built hidden under parent from the level's first layout, its
    // "LOADING" window and "LOADING_DISC" element found, the sound loaded.
    void Init(xCUIWindow& parent, xCResourceRef const& level, xCResourceRef const& soundProject,
              xCTStr<char> const& eventName);
    void Destroy();
    // Shown in front with its sound; the load runs in a later UpdateLoadProgress.
    void StartLoading(float unused);
    // True only in the frame the load ran.
    bool UpdateLoadProgress(xSTime const& time);
    // Hidden, the sound stopped, finished.
    void _LoadingEnded();
    // One frame drawn while a blocking load reports progress. The render
    // windows' progress display draws nothing, and no hook hands its frames
    // here: the screen shows what it drew before the load until the load ends.
    void OnDisplayProgress(xCRenderWindowProgress& progress);

    bool IsLoading() const { return m_bLoading; }
    bool IsFinished() const { return m_bFinished; }
    float GetElapsed() const { return m_fElapsed; }
    xUInt32 GetFrameCount() const { return m_uFrameCount; }
    float GetDiscAngle() const { return m_fDiscAngle; }
    xC2dWindowDescWindow* GetWindow() const { return m_pWindow; }
    xCUIWindow* GetLoadingText() const { return m_pLoadingText; }
    xCFModSimpleEvent& GrabSound() { return m_oSound; }

    xTLoadCall m_oLoadStarted;
    xTLoadCall m_oLoadFinished;
    bool m_bWait = false;

private:
    xCFModSimpleEvent m_oSound;
    xC2dWindowDescWindow* m_pWindow = nullptr;
    xCUIWindow* m_pLoadingText = nullptr;
    xC2dElementDesc* m_pDisc = nullptr;
    xUInt32 m_uFrameCount = 0;
    bool m_bLoading = false;
    bool m_bFinished = false;
    float m_fElapsed = 0.0f;
    float m_fShowDelay = c_fShowDelay;
    float m_fDiscAngle = 0.0f;
};
