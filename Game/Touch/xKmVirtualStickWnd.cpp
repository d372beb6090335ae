// The on-screen stick: its layout from the desktop and the screen density,
// the finger's deflection into the move-stick state, the release and the
// idle fade of the circle.
#include "Game/Touch/xKmVirtualStickWnd.h"

#include "Common/Input/xInputVirtualStick.h"
#include "Common/Kernel/Diagnostics/xLog.h"
#include "Common/Kernel/Time/xTime.h"
#include "Common/Kernel/Values/xColor.h"
#include "Common/Render/Resources/xTexture.h"
#include "Common/UI/xUiDrawer.h"
#include "Game/App/xKmGlobals.h"
#include "Game/App/xKmInputs.h"
#include "Game/Hero/xKmHeroGo.h"
#include "Platform/Android/xAndroidJava.h"

#include <algorithm>
#include <cmath>

namespace
{
char const* const c_szTag = "xKmVirtualStickWnd";
constexpr float c_fDeadRatio = 0.2f;
constexpr float c_fFadeStart = 5.0f;
constexpr float c_fFadeEnd = 8.0f;
constexpr float c_fFadedAlpha = 0.2f;
constexpr float c_fCircleAlpha = 0.3f;
} // namespace

// Joins the desktop before Replace runs, because the layout reads the parent's height. From then
// on touches arrive through OnMouseOver or TryCentreOnTouch, CheckTouch turns them into the
// move-stick state, and _Released withdraws it.
xCKmVirtualStickWnd::xCKmVirtualStickWnd(xCKmHeroGo& hero, xCUIWindow* desktop) : m_pHero(&hero)
{
    if (desktop)
        desktop->AddChild(*this);
    _SetAlpha(1.0f);
    SetAlphaWhenVisible(1.0f);
    _SetVisible(true, true);
    m_bDragging = false;
    Replace();
    m_pCircleTexture = xCTexture::Request(g_oKmVirtualStickCircle.GetReference(), xCRscRequest::Default);
}

xCKmVirtualStickWnd::~xCKmVirtualStickWnd()
{
    // Clears the hero's pointer only if it still names this stick, so a stick he has meanwhile
    // exchanged for another does not wipe out the newer one.
    if (m_pHero && m_pHero->m_pStickWnd == this)
        m_pHero->m_pStickWnd = nullptr;
    m_pCircleTexture = xCTResourcePtr<xCTexture>();
}

void xCKmVirtualStickWnd::Replace()
{
    xCUIWindow const* const pParent = GetParent();
    float const fHeight = pParent ? float(pParent->GetSize().m_iY) : 0.0f;
    float const fDpi = float(xAndroid::GetDisplayMetricsYDpi());
    // H × (2.5 / (H / D)) × 0.33 is 0.825 D; a height or density of 0 would
    // make it NaN, so those take the size at 160 dpi.
    float fSize = fHeight > 0.0f && fDpi > 0.0f ? fHeight * (2.5f / (fHeight / fDpi)) * 0.33f : c_fFallbackSize;
    // Converting a NaN, infinite or negative float to unsigned is undefined, so such sizes are
    // replaced before the cast below.
    if (!std::isfinite(fSize) || fSize < 0.0f)
    {
        xLog(xSLogLevel::Warn, c_szTag, "stick size %g refused, the fallback size is used", double(fSize));
        fSize = c_fFallbackSize;
    }
    m_uStickSize = unsigned(fSize);
    m_uKnobSize = m_uStickSize / 3u;
    SetSize(int(m_uStickSize), int(m_uStickSize), true);
    int const iHalf = int(m_uStickSize / 2u);
    // Leaves a margin of half a stick to the left and below. At 320 dpi the stick is about 264
    // pixels wide, so on a desktop 1080 high it rests near (132, 684).
    SetPosition(xCInt2(iHalf, int(fHeight) - GetSize().m_iY - iHalf));
    m_i2KnobPos = xCInt2(iHalf, iHalf);
}

bool xCKmVirtualStickWnd::TryCentreOnTouch(xCVec2 const& position)
{
    xCUIWindow const* const pParent = GetParent();
    // Guards the divisions below against a missing or empty desktop.
    if (!pParent || pParent->GetSize().m_iX <= 0 || pParent->GetSize().m_iY <= 0)
        return false;
    float const fX = position.m_fX / float(pParent->GetSize().m_iX);
    float const fY = position.m_fY / float(pParent->GetSize().m_iY);
    if (fX > 0.5f || fY < 0.3f)
        return false;
    // Moves the window so that its centre lies under the finger; the touch therefore starts with
    // no deflection.
    int const iHalf = int(m_uStickSize / 2u);
    SetPosition(xCInt2(int(position.m_fX) - iHalf, int(position.m_fY) - iHalf));
    FirstClick();
    return true;
}

void xCKmVirtualStickWnd::Update(xSTime const& time) { m_fIdleTime += time.m_fDelta; }

void xCKmVirtualStickWnd::FirstClick()
{
    m_bDragging = true;
    // Capturing the pointer keeps the drag with the stick; _Released gives it back.
    StealMouse();
}

bool xCKmVirtualStickWnd::CheckTouch(xCInt2 const& position, xCUIMouseBtnStatus const& buttons)
{
    xCUISingleMouseBtnStatus const& rLeft = buttons.m_aButtons[xCUIMouseBtnStatus::Left];
    if (rLeft.m_bPressed)
        FirstClick();
    // Below a size of 2 the half size c would be 0 and the divisions would fail.
    if (rLeft.m_bDown && m_bDragging && m_uStickSize >= 2u)
    {
        float const c = float(m_uStickSize / 2u);
        // Offset from the centre in units of the radius. With size 264, c is 132, and a touch at
        // (231, 132) gives (0.75, 0).
        xCVec2 d((float(position.m_iX) - c) / c, (float(position.m_iY) - c) / c);
        float fLength = std::sqrt(d.m_fX * d.m_fX + d.m_fY * d.m_fY);
        if (fLength > 1.0f)
        {
            // Beyond the rim only the direction counts: a touch at x = 330 gives 1.5, cut to 1,
            // and the knob stops at 264.
            d = xCVec2(d.m_fX / fLength, d.m_fY / fLength);
            fLength = 1.0f;
        }
        m_fStickRatio = fLength;
        m_i2KnobPos = xCInt2(int(c + c * d.m_fX), int(c + c * d.m_fY));
        // The dead zone comes after the knob and ratio are set, so the knob follows small
        // movements while the game reads zero. The position still counts as set, which tells a
        // finger resting in the middle from a released stick.
        if (fLength < c_fDeadRatio)
            d = xCVec2(0.0f, 0.0f);
        m_bHeld = true;
        xCInputVirtualStickState& rState = xKmGrabMoveStickState();
        rState.m_bPositionSet = true;
        rState.m_vPosition = d;
    }
    else if (rLeft.m_bReleased)
        _Released();
    return true;
}

void xCKmVirtualStickWnd::_Released()
{
    m_fStickRatio = 0.0f;
    m_bHeld = false;
    int const iHalf = int(m_uStickSize / 2u);
    m_i2KnobPos = xCInt2(iHalf, iHalf);
    // The last m_vPosition stays in the state; this flag alone marks it as no longer valid.
    xKmGrabMoveStickState().m_bPositionSet = false;
    UnStealMouse();
}

void xCKmVirtualStickWnd::OnMouseOver(xCInt2 const& position, xCUIMouseBtnStatus const& buttons)
{
    xCUILayoutWindow::OnMouseOver(position, buttons);
    // Any pointer over the stick, pressed or not, restarts the fade.
    m_fIdleTime = 0.0f;
    CheckTouch(position, buttons);
}

void xCKmVirtualStickWnd::OnMouseQuit()
{
    xCUILayoutWindow::OnMouseQuit();
    // A pointer that leaves counts as a release; otherwise the move-stick state would keep its
    // last deflection.
    _Released();
}

float xCKmVirtualStickWnd::ComputeIdleAlpha(float idleTime)
{
    float fFactor = 1.0f;
    if (idleTime > c_fFadeStart)
    {
        // Falls from 1 at 5 seconds to 0 at 8. At 6.5 seconds f is 0.5, the factor 0.6 and the
        // result 0.18; the ends are 0.3 and 0.06.
        float const f = (c_fFadeEnd - idleTime) / (c_fFadeEnd - c_fFadeStart);
        if (f <= 0.0f)
            fFactor = c_fFadedAlpha;
        else if (f < 1.0f)
            fFactor = (1.0f - c_fFadedAlpha) * f + c_fFadedAlpha;
    }
    return fFactor * c_fCircleAlpha;
}

void xCKmVirtualStickWnd::Draw(xCUiDrawer& drawer)
{
    if (m_pCircleTexture.IsNull())
        return;
    float const fAlpha = GetAlphaRecursive() * ComputeIdleAlpha(m_fIdleTime);
    xCVec2 const v2Origin = drawer.GetTranslation();
    int const iHalf = int(m_uKnobSize / 2u);
    // m_i2KnobPos is the knob's centre relative to the window, so the drawer's translation is
    // added and half the knob size taken off to get the corner.
    xCInt2 const a(int(v2Origin.m_fX) + m_i2KnobPos.m_iX - iHalf, int(v2Origin.m_fY) + m_i2KnobPos.m_iY - iHalf);
    xCInt2 const b(a.m_iX + int(m_uKnobSize), a.m_iY + int(m_uKnobSize));
    drawer.Draw2DTexure(m_pCircleTexture, a, b, xCColor(1.0f, 1.0f, 1.0f, fAlpha), true);
}
