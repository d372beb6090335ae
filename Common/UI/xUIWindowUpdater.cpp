// The window updaters.
#include "Common/UI/xUIWindowUpdater.h"

#include "Common/Kernel/Time/xTime.h"
#include "Common/UI/xUIDesktop.h"
#include "Common/UI/xUIWindow.h"

#include <cmath>

namespace
{
using xCUpdaterCall = xCTCall1<xSTime const&, void>;

// The elapsed fraction; a duration of 0 or less is already over.
float Elapsed(float t, float start, float duration)
{
    // Not clamped; the updaters test for the end time before they call it. Start 1, duration 2 and
    // t 1.5 give 0.25.
    return duration > 0.0f ? (t - start) / duration : 1.0f;
}

xCVec2 Ease(xCVec2 const& from, xCVec2 const& to, float k)
{
    return xCVec2(from.m_fX + k * (to.m_fX - from.m_fX), from.m_fY + k * (to.m_fY - from.m_fY));
}

xCVec2 SizeOf(xCUIWindow const& window)
{
    return xCVec2(float(window.GetWidth()), float(window.GetHeight()));
}

xCVec2 PositionOf(xCUIWindow const& window)
{
    return xCVec2(float(window.GetPosition().m_iX), float(window.GetPosition().m_iY));
}

// MaxFloat in both components marks a value nobody set; in one component alone it counts as set.
bool IsUnset(xCVec2 const& v)
{
    return v.m_fX == xCVec2::MaxFloat.m_fX && v.m_fY == xCVec2::MaxFloat.m_fY;
}

// Truncated toward zero, held inside the integer range.
xInt32 ToPixels(float value)
{
    // The negated test also catches NaN, which becomes 0. Both bounds are needed because
    // converting a float outside the integer range is undefined; 2147483520 is the largest float
    // below 2 to the power of 31.
    if (!(value > -2147483520.0f))
        return value != value ? 0 : xInt32(-2147483647 - 1);
    return value < 2147483520.0f ? xInt32(value) : xInt32(2147483647);
}
// At the end of a size change the window sizes itself again.
void GiveBackAutoSize(xCUIWindow* pWindow)
{
    if (!pWindow)
        return;
    pWindow->SetAutoWidth(true);
    pWindow->SetAutoHeight(true);
}
} // namespace

// Maps 0 to 0 and 1 to 1 for each curve, up to rounding. Curve 1 starts slowly, 2 ends slowly, 3
// does both, and other values are linear. At e = 0.25 curve 3 gives about 0.146.
float xUIEaseFraction(unsigned curve, float e)
{
    constexpr float c_fPi = 3.14159265358979f;
    switch (curve)
    {
    case 1:
        return 1.0f - std::cos(e * c_fPi / 2.0f);
    case 2:
        return std::sin(e * c_fPi / 2.0f);
    case 3:
        return (1.0f - std::cos(e * c_fPi)) / 2.0f;
    default:
        return e;
    }
}

xIUIWindowUpdater::~xIUIWindowUpdater()
{
    // Must be set before unregistering: _Unregister would otherwise delete an object already being
    // destroyed.
    m_bInDestructor = true;
    UnregisterFromWindow();
}

// Start is put off to the first _Update, which has the time. A window without a desktop gets its
// updater listed, but no update call is added for it.
void xIUIWindowUpdater::_Register(xCUIWindow& window)
{
    m_bStarted = false;
    m_pWindow = &window;
    window._GrabUpdaters().AddFirst(_ToNode(*this));
    // Kept so that _Unregister removes the call from the desktop it was added to.
    m_pDesktop = window.GetDesktop();
    if (m_pDesktop)
        m_pDesktop->GrabUpdateCalls().Add(xCUpdaterCall(this, &xIUIWindowUpdater::_Update));
    Register();
}

void xIUIWindowUpdater::_Update(xSTime const& time)
{
    if (!m_bStarted)
    {
        Start(time);
        m_bStarted = true;
    }
    if (!Update(time))
        return;
    // Reset before the last two calls because _Unregister may delete this object; nothing may
    // touch a member after it.
    m_bStarted = false;
    Stop(time);
    _Unregister();
}

void xIUIWindowUpdater::_Unregister()
{
    // The hook runs while the window and desktop pointers are still set.
    Unregister();
    if (m_pDesktop)
        m_pDesktop->GrabUpdateCalls().Remove(xCUpdaterCall(this, &xIUIWindowUpdater::_Update));
    m_pDesktop = nullptr;
    if (m_pWindow)
        m_pWindow->_GrabUpdaters().TryRemove(_ToNode(*this));
    m_pWindow = nullptr;
    // Has to stay the last statement, as the object is gone after it.
    if (m_bDeleteWhenDone && !m_bInDestructor)
        delete this;
}

void xIUIWindowUpdater::UnregisterFromWindow()
{
    if (m_pWindow)
        m_pWindow->UnregisterUpdater(*this);
}

// A snapshot of the size now; later changes to that window are not followed.
void xCSizeWindowUpdater::SetInitSize(xCUIWindow const& window)
{
    m_v2InitSize = SizeOf(window);
}

void xCSizeWindowUpdater::SetTargetSize(xCUIWindow const& window)
{
    m_v2TargetSize = SizeOf(window);
}

void xCSizeWindowUpdater::Start(xSTime const& time)
{
    // Without an initial size the change starts from whatever size the window has on the first
    // update.
    m_v2StartSize = IsUnset(m_v2InitSize) && m_pWindow ? SizeOf(*m_pWindow) : m_v2InitSize;
    m_v2CurrentSize = m_v2StartSize;
    m_fStartTime = time.m_fTotal;
    m_fEndTime = m_fStartTime + m_fDuration;
}

bool xCSizeWindowUpdater::Update(xSTime const& time)
{
    float const t = time.m_fTotal;
    // A duration of 0 ends on the first update. The target is only recorded here and not set on
    // the window, whose automatic sizing takes over.
    if (t >= m_fEndTime || !(m_fDuration > 0.0f))
    {
        m_v2CurrentSize = m_v2TargetSize;
        GiveBackAutoSize(m_pWindow);
        return true;
    }
    float const k = xUIEaseFraction(m_uCurve, Elapsed(t, m_fStartTime, m_fDuration));
    // From width 100 to 200 over 2 seconds on the linear curve, half a second in gives k = 0.25
    // and width 125.
    m_v2CurrentSize = Ease(m_v2StartSize, m_v2TargetSize, k);
    if (m_pWindow)
        m_pWindow->SetSize(ToPixels(m_v2CurrentSize.m_fX), ToPixels(m_v2CurrentSize.m_fY), true);
    return false;
}

void xCPositionSizeWindowUpdater::SetInitPosAndSize(xCUIWindow const& window)
{
    m_v2InitPosition = PositionOf(window);
    m_v2InitSize = SizeOf(window);
}

void xCPositionSizeWindowUpdater::SetTargetPosAndSize(xCUIWindow const& window)
{
    m_v2TargetPosition = PositionOf(window);
    m_v2TargetSize = SizeOf(window);
}

void xCPositionSizeWindowUpdater::Start(xSTime const& time)
{
    // Position and size fall back to the window's own values independently, so either may be set
    // alone.
    m_v2StartPosition = IsUnset(m_v2InitPosition) && m_pWindow ? PositionOf(*m_pWindow) : m_v2InitPosition;
    m_v2StartSize = IsUnset(m_v2InitSize) && m_pWindow ? SizeOf(*m_pWindow) : m_v2InitSize;
    m_v2CurrentPosition = m_v2StartPosition;
    m_v2CurrentSize = m_v2StartSize;
    m_fStartTime = time.m_fTotal;
    m_fEndTime = m_fStartTime + m_fDuration;
}

bool xCPositionSizeWindowUpdater::Update(xSTime const& time)
{
    float const t = time.m_fTotal;
    if (t >= m_fEndTime || !(m_fDuration > 0.0f))
    {
        m_v2CurrentPosition = m_v2TargetPosition;
        m_v2CurrentSize = m_v2TargetSize;
        GiveBackAutoSize(m_pWindow);
        return true;
    }
    float const k = xUIEaseFraction(m_uCurve, Elapsed(t, m_fStartTime, m_fDuration));
    m_v2CurrentPosition = Ease(m_v2StartPosition, m_v2TargetPosition, k);
    m_v2CurrentSize = Ease(m_v2StartSize, m_v2TargetSize, k);
    // Without a window the updater still runs on until its end time.
    if (!m_pWindow)
        return false;
    m_pWindow->SetPosition(xCInt2(ToPixels(m_v2CurrentPosition.m_fX), ToPixels(m_v2CurrentPosition.m_fY)));
    // The eased width is applied as the minimum client width, and the minimum height stays as it
    // is. OnMinSizeChanged follows once the new minimum is in place.
    m_pWindow->SetMinClientSize(xCInt2(ToPixels(m_v2CurrentSize.m_fX), m_pWindow->GetMinClientSize().m_iY));
    m_pWindow->OnMinSizeChanged();
    return false;
}
