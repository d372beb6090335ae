// The on-screen stick of the touch editions: a square window in the lower
// left of the game's desktop that follows the finger, draws a translucent
// circle under it and writes the stick position into the game's move-stick
// state, which the hero's frame reads. The hero owns it.
#pragma once

#include "Common/Basis/Resources/xResourceHandle.h"
#include "Common/Math/Values/xInt2.h"
#include "Common/Math/Values/xVec2.h"
#include "Common/UI/xUILayoutWindow.h"

class xCKmHeroGo;
class xCTexture;
struct xSTime;

class xCKmVirtualStickWnd : public xCUILayoutWindow
{
public:
    // The fallback size when the desktop or the density gives none (0.825 inch at 160 dpi).
    static constexpr float c_fFallbackSize = 0.825f * 160.0f;

    // Joins the desktop (a stick without desktop stays alone), visible, laid out.
    xCKmVirtualStickWnd(xCKmHeroGo& hero, xCUIWindow* desktop);
    // A stick deleted with its desktop before the hero lets go of it leaves
    // the hero without a stick rather than with a dangling one.
    ~xCKmVirtualStickWnd() override;

    // Size and rest place for the desktop's usable height and the screen's density.
    void Replace();
    // Centres the stick on a touch in the left half, below the top 30 %, of
    // the desktop, and takes the pointer; false elsewhere.
    bool TryCentreOnTouch(xCVec2 const& position);
    void Update(xSTime const& time);
    void FirstClick();
    // Always true: the stick takes every touch over it.
    bool CheckTouch(xCInt2 const& position, xCUIMouseBtnStatus const& buttons);
    void _Released();
    void ShowRightNow() { _SetVisible(true, true); }
    // The idle time restarts while a finger holds the stick, so the circle fades only untouched.
    bool CanResetIdleTime() const { return m_bHeld; }
    void ResetIdleTime() { m_fIdleTime = 0.0f; }

    void OnMouseOver(xCInt2 const& position, xCUIMouseBtnStatus const& buttons) override;
    void OnMouseQuit() override;
    void Draw(xCUiDrawer& drawer) override;
    // The circle's alpha factor of the window's alpha for the idle time.
    static float ComputeIdleAlpha(float idleTime);

    // The owning hero; null once he has let go of the stick (it may be deleted after him).
    xCKmHeroGo* m_pHero = nullptr;
    void ForgetHero() { m_pHero = nullptr; }
    unsigned m_uStickSize = 0;
    unsigned m_uKnobSize = 0;
    bool m_bDragging = false;
    bool m_bHeld = false;
    xCInt2 m_i2KnobPos{0, 0};
    xCTResourcePtr<xCTexture> m_pCircleTexture;
    float m_fIdleTime = 0.0f;
    float m_fStickRatio = 0.0f;
};
