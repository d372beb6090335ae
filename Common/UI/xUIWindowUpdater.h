// Per-frame animators attached to one window: each starts on the first frame
// after it is registered, changes the window every frame and leaves when its
// Update reports it finished. The size and position-and-size updaters ease
// from an initial to a target value over a duration along a curve.
#pragma once

#include "Common/Kernel/Containers/xTinyNode.h"
#include "Common/Math/Values/xVec2.h"

class xCUIDesktop;
class xCUIWindow;
struct xSTime;

class xIUIWindowUpdater : public xCTTinyNode<xIUIWindowUpdater>
{
public:
    explicit xIUIWindowUpdater(bool deleteWhenDone) : m_bDeleteWhenDone(deleteWhenDone) {}
    // Still attached: leaves its window without freeing itself again.
    virtual ~xIUIWindowUpdater();
    xIUIWindowUpdater(xIUIWindowUpdater const&) = delete;
    xIUIWindowUpdater& operator=(xIUIWindowUpdater const&) = delete;

    virtual void Register() {}
    virtual void Unregister() {}
    virtual void Start(xSTime const&) {}
    virtual void Stop(xSTime const&) {}
    // True when finished.
    virtual bool Update(xSTime const& time) = 0;

    void _Register(xCUIWindow& window);
    // Called by the desktop every frame.
    void _Update(xSTime const& time);
    // Frees the updater when it deletes itself when done.
    void _Unregister();
    void UnregisterFromWindow();
    xCUIWindow* GetWindow() const { return m_pWindow; }
    bool IsStarted() const { return m_bStarted; }

protected:
    xCUIWindow* m_pWindow = nullptr;
    // The desktop whose update list holds the call, kept so the call leaves
    // the right list even when the window moved since.
    xCUIDesktop* m_pDesktop = nullptr;
    bool m_bDeleteWhenDone;
    bool m_bStarted = false;
    bool m_bInDestructor = false;
};

// The eased fraction of the elapsed fraction e: 0 linear, 1 ease in, 2 ease
// out, 3 ease in and out (sine curves); any other curve is linear.
float xUIEaseFraction(unsigned curve, float e);

class xCSizeWindowUpdater : public xIUIWindowUpdater
{
public:
    explicit xCSizeWindowUpdater(bool deleteWhenDone) : xIUIWindowUpdater(deleteWhenDone) {}

    void Start(xSTime const& time) override;
    bool Update(xSTime const& time) override;
    void SetInitSize(xCUIWindow const& window);
    void SetTargetSize(xCUIWindow const& window);

    unsigned m_uCurve = 0;
    float m_fDuration = 1.0f;
    float m_fStartTime = 0.0f;
    float m_fEndTime = 0.0f;
    // MaxFloat: read from the window at Start.
    xCVec2 m_v2InitSize = xCVec2::MaxFloat;
    xCVec2 m_v2CurrentSize;
    xCVec2 m_v2TargetSize;

private:
    xCVec2 m_v2StartSize;
};

class xCPositionSizeWindowUpdater : public xIUIWindowUpdater
{
public:
    explicit xCPositionSizeWindowUpdater(bool deleteWhenDone) : xIUIWindowUpdater(deleteWhenDone) {}

    void Start(xSTime const& time) override;
    bool Update(xSTime const& time) override;
    void SetInitPosAndSize(xCUIWindow const& window);
    void SetTargetPosAndSize(xCUIWindow const& window);

    unsigned m_uCurve = 0;
    float m_fDuration = 1.0f;
    float m_fStartTime = 0.0f;
    float m_fEndTime = 0.0f;
    xCVec2 m_v2InitPosition = xCVec2::MaxFloat;
    xCVec2 m_v2InitSize = xCVec2::MaxFloat;
    xCVec2 m_v2CurrentPosition;
    xCVec2 m_v2CurrentSize;
    xCVec2 m_v2TargetPosition;
    xCVec2 m_v2TargetSize;

private:
    xCVec2 m_v2StartPosition;
    xCVec2 m_v2StartSize;
};
