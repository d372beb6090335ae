// The slide's phases by its time: hidden until its delay, appearing over
// its fade time, staying, hiding over its fade time, then finished.
#include "Game/Scene/xKmUiInfoSlide.h"

#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Input/xInputKeyAction.h"
#include "Common/Kernel/Time/xTime.h"
#include "Common/Kernel/Values/xColor.h"
#include "Common/Math/Values/xGfxAlign.h"
#include "Common/Render/Module/x2dRenderModule.h"
#include "Common/Render/Resources/xTexture.h"
#include "Common/Render/Text/xFont.h"
#include "Common/UI/Layouts/x2dWindowDescWindow.h"
#include "Common/UI/xUIPicture.h"
#include "Common/UI/xUIWindowMgr.h"
#include "Common/UI/xUiDrawer.h"
#include "Game/App/xKmInputs.h"
#include "Game/Scene/xKmGameScene.h"
#include "Game/Settings/xKmSku.h"

#include <algorithm>
#include <cmath>

// Runs a window through its phases from one clock, m_fTime, which the alpha, the position and
// GetCurrentState are all worked out from. Init resets the clock and joins the owner's list,
// UpdateWnd advances it and may cut the stay short, and RecomputeWindowValues turns it into what
// is seen. Delay, title, icon and layout stream have to be set before Init, which already uses
// them. UpdateWnd deletes nothing: it returns false at the end, and DetachAndDelete is the step
// that takes the slide out and disposes of it.
xREGISTER_CLASS(xCKmUiInfoSlide);

void xCKmUiInfoSlide::StaticConstructor(xCMetaClass& meta) { (void)meta; }

xCKmUiInfoSlide::xCKmUiInfoSlide() : m_oBackgroundColor(1.0f, 1.0f, 1.0f, 1.0f)
{
    SetFlags(eFlagClipChildren, false);
    SetFlags(eFlagHittable, false);
}

xCKmUiInfoSlide::~xCKmUiInfoSlide()
{
    // A slide that never went through Init has no owner list, and DetachAndDelete clears the
    // pointer, so neither is removed here.
    if (m_pOwnerList && xCTNodeListNode<xCKmUiInfoSlide, 0u>::IsInList())
        m_pOwnerList->Remove(*this);
    // A level call's list of its live slides loses one deleted with its desktop.
    if (_xCNodeListBase* const pCallList = xCTNodeListNode<xCKmUiInfoSlide, 1u>::GetList())
        pCallList->_Remove(static_cast<xCTNodeListNode<xCKmUiInfoSlide, 1u>&>(*this));
}

xIMetaClass* xCKmUiInfoSlide::GetMetaClass() const { return xCTRegisterClass<xCKmUiInfoSlide>::ms_pMetaClass; }

xUInt32 xCKmUiInfoSlide::GetClassId() const { return c_u32MetaClassId; }

void xCKmUiInfoSlide::Init(xCKmGameScene& scene, xTList& list, float xStart, float xMiddle, float xEnd, float yStart,
                           float yMiddle, float yEnd, float fadeTime, float stayTime, bool skippable)
{
    m_afX[0] = xStart;
    m_afX[1] = xMiddle;
    m_afX[2] = xEnd;
    m_afY[0] = yStart;
    m_afY[1] = yMiddle;
    m_afY[2] = yEnd;
    m_fFadeTime = fadeTime;
    m_fStayTime = stayTime;
    m_bSkippable = skippable;
    m_bHiding = false;
    m_fTime = 0.0f;
    // Needs the times and placements set above. At time 0 a slide with a delay or a fade gets
    // alpha 0; with neither it is opaque at once.
    RecomputeWindowValues();
    list.AddFirst(*this);
    m_pOwnerList = &list;
    m_pScene = &scene;
    // Comes after m_pScene is set, because the icon's mouse call is bound to the scene.
    if (m_hLayoutStream)
        _BuildLayout();
}

void xCKmUiInfoSlide::_BuildLayout()
{
    // A second Init keeps the child already built, with the title and icon it was given then.
    if (m_pLayoutWindow)
        return;
    m_pLayoutWindow = new xC2dWindowDescWindow();
    AddChild(*m_pLayoutWindow);
    m_pLayoutWindow->SetFlags(eFlagHittable, false);
    m_pLayoutWindow->FitToParent(true, 0);
    // A layout that does not build shows nothing of its own; the slide still runs its time.
    m_pLayoutWindow->LoadAndBuildFromLevel(*m_hLayoutStream, ""_xs);
    if (xCUIWindow* const pText = m_pLayoutWindow->FindChildByIdentifierRec("TEXT"_xs))
        pText->SetTitle(GetTitle());
    if (!m_hIcon)
        return;
    auto* const pIcon = dynamic_cast<xCUIPicture*>(m_pLayoutWindow->FindChildByIdentifierRec("ICON"_xs));
    if (!pIcon)
        return;
    pIcon->SetFlags(eFlagHittable, true);
    pIcon->SetTexture(m_hIcon);
    // The slide itself is not hittable, so the icon is what receives the pointer; its events reach
    // the scene's journal handler on tablets alone.
    if (m_pScene && xKmSku::IsTablet())
        pIcon->m_oOnMouse = xCTCall1<xCUIEvent&>(m_pScene, &xCKmGameScene::_JournalNotifMouseEvent);
}

// Jumps the clock to the start of the fade-out from whatever phase the slide is in. With delay 1,
// fade 0.5 and stay 3 the time becomes 4.5, where alpha is still 1, and the fade-out lasts until
// 5.
void xCKmUiInfoSlide::_StartHiding()
{
    m_bHiding = true;
    // A stay without end (the largest float) ends now: past it the fade-out's
    // time could never be counted.
    float const fStayEnd = m_fDelay + m_fFadeTime + m_fStayTime;
    if (m_fFadeTime > 0.0f && fStayEnd + m_fFadeTime == fStayEnd)
    {
        // The stay is cut to what has been shown of it: at time 11.5 with delay 1 and fade 0.5 it
        // becomes 10, so the clock stays at 11.5. Before the stay began the difference is negative
        // and the stay becomes 0.
        float const fShown = m_fTime - m_fDelay - m_fFadeTime;
        m_fStayTime = fShown > 0.0f ? fShown : 0.0f;
    }
    m_fTime = m_fDelay + m_fFadeTime + m_fStayTime;
}

bool xCKmUiInfoSlide::UpdateWnd(xSTime const& step)
{
    m_fTime += step.m_fDelta;
    if (!m_bHiding)
    {
        bool bHide = m_bSkippable && xKmGetKeyAction(xSKmKeyActions::eAction).GetJustStroke();
        // Squared lengths are compared, which spares a root: for radius 5 the limit is 25, and a
        // hero exactly 5 away counts as outside. Without a hero the sphere is not tested.
        if (!bHide && m_fStaySquaredRadius > 0.0f && m_pScene && m_pScene->GetHero())
            bHide = (m_pScene->GetHero()->GetScenePosition() - m_vStayCentre).GetSquareNorm() >= m_fStaySquaredRadius;
        if (!bHide && !m_oInterruptTest.IsEmpty())
            bHide = m_oInterruptTest(*this);
        if (bHide)
            _StartHiding();
    }
    // After the tests, so a hide started in this step already shows its new time.
    RecomputeWindowValues();
    // Exactly at the total the slide still lives: with delay 1, fade 0.5 and stay 3 the first step
    // past 5 returns false.
    return m_fTime <= m_fDelay + m_fFadeTime + m_fStayTime + m_fFadeTime;
}

void xCKmUiInfoSlide::Interrupt()
{
    // Without this test a repeated call would set the clock back to the start of the fade-out each
    // time, and the slide would not finish.
    if (!m_bHiding)
        _StartHiding();
}

void xCKmUiInfoSlide::DetachAndDelete()
{
    if (m_pOwnerList && xCTNodeListNode<xCKmUiInfoSlide, 0u>::IsInList())
        m_pOwnerList->Remove(*this);
    // Cleared before the finished call, which therefore sees a slide that is in no owner list but
    // still alive. After the deletion below the caller must not touch the slide, since without a
    // manager it is gone on return.
    m_pOwnerList = nullptr;
    if (!m_oFinishedCall.IsEmpty())
        m_oFinishedCall(*this);
    if (xCUIWindowMgr* const pMgr = GetMgr())
        pMgr->DelayDeleteWindow(*this);
    else
        // Outside any manager nothing else deletes it.
        DestroyAndDelete();
}

void xCKmUiInfoSlide::NotifyLevelUnloading(xCGameLevel const& level)
{
    if (m_pWatchedLevel != &level)
        return;
    // Emptied calls are skipped by UpdateWnd and DetachAndDelete. The slide itself stays listed
    // and runs out its time.
    m_oInterruptTest = xTInterruptTest();
    m_oFinishedCall = xTFinishedCall();
}

xCKmUiInfoSlide::EState xCKmUiInfoSlide::GetCurrentState() const
{
    // Each phase includes its start and excludes its end, so a zero fade time leaves no appearing
    // phase. A slide past its whole time still reports eHiding.
    if (m_fTime < m_fDelay)
        return eHidden;
    if (m_fTime < m_fDelay + m_fFadeTime)
        return eAppearing;
    if (m_fTime < m_fDelay + m_fFadeTime + m_fStayTime)
        return eStaying;
    return eHiding;
}

void xCKmUiInfoSlide::SetStaySphere(xCVec3 const& centre, float radius)
{
    m_vStayCentre = centre;
    // Radius 0 gives 0, which UpdateWnd takes as no sphere.
    m_fStaySquaredRadius = radius * radius;
}

void xCKmUiInfoSlide::SetWindowValues(float alpha, float horizontal, float vertical)
{
    SetAlphaWhenVisible(alpha);
    _SetAlpha(alpha);
    xCUIWindow const* const pParent = GetParent();
    float const fWidth = pParent ? float(pParent->GetWidth()) : 0.0f;
    float const fHeight = pParent ? float(pParent->GetHeight()) : 0.0f;
    // The fractions place the centre, the window wants its top-left corner: 0.5 of a 1280 wide
    // parent with a 200 wide slide gives 640 - 100 = 540. Without a parent the centre falls on 0.
    SetPosition(xCInt2(xInt32(horizontal * fWidth - float(GetWidth()) / 2.0f),
                       xInt32(vertical * fHeight - float(GetHeight()) / 2.0f)));
}

void xCKmUiInfoSlide::RecomputeWindowValues()
{
    constexpr float c_fPi = 3.14159265358979f;
    float const fShown = m_fTime - m_fDelay;
    float fAlpha = 0.0f;
    float fX = m_afX[1];
    float fY = m_afY[1];
    // A weight outside [0, 1] keeps the phase's start or end value.
    auto const Ease = [](float from, float to, float weight) {
        return from + (to - from) * std::clamp(weight, 0.0f, 1.0f);
    };
    if (fShown < 0.0f)
        fAlpha = 0.0f;
    else if (fShown < m_fFadeTime)
    {
        // The fade time is above 0 here, as fShown is at least 0 and below it.
        float const fE = fShown / m_fFadeTime;
        fAlpha = fE;
        if (m_afX[0] != m_afX[1])
        {
            // A quarter cosine that starts fast and settles: weight 0 at fE 0, about 0.71 at 0.5,
            // and 1 at 1.
            float const fWeight = std::cos((1.0f - fE) * (-c_fPi / 2.0f));
            fX = Ease(m_afX[0], m_afX[1], fWeight);
            fY = Ease(m_afY[0], m_afY[1], fWeight);
        }
    }
    else if (fShown <= m_fFadeTime + m_fStayTime)
        fAlpha = 1.0f;
    else
    {
        // Without a fade time the hide is complete at once, and the division by 0 is avoided.
        float const fH = m_fFadeTime > 0.0f ? (fShown - m_fFadeTime - m_fStayTime) / m_fFadeTime : 1.0f;
        fAlpha = std::clamp(1.0f - fH, 0.0f, 1.0f);
        if (m_afX[1] != m_afX[2])
        {
            // The reverse curve, leaving slowly and speeding up: 0 at fH 0, about 0.29 at 0.5, 1
            // at 1. Past fH 1 it goes on above 1, which Ease cuts off.
            float const fWeight = std::cos((1.0f - fH) * (-c_fPi) + fH * (-c_fPi / 2.0f)) + 1.0f;
            fX = Ease(m_afX[1], m_afX[2], fWeight);
            fY = Ease(m_afY[1], m_afY[2], fWeight);
        }
    }
    SetWindowValues(fAlpha, fX, fY);
}

void xCKmUiInfoSlide::Draw(xCUiDrawer& drawer)
{
    if (m_hLayoutStream)
        return;
    xCColor const oTextColour = GetTextColor();
    float const fAlpha = GetAlphaRecursive() * oTextColour.m_fA;
    xCInt2 const& o = drawer.m_i2ClientOrigin;
    xCInt2 const oSize = GetClientSize();
    xCTResourcePtr<xCFont> const hFont = GetFont();
    // The background hugs the text: its measured size at the slide's scale.
    float fTextWidth = 0.0f, fTextHeight = 0.0f;
    if (hFont && !GetTitle().IsEmpty())
    {
        fTextWidth = hFont->GetStringWidthF(GetTitle().Sz(), m_fFontScale);
        fTextHeight = m_fFontScale * hFont->GetTextHeightF(GetTitle().Sz());
    }
    xCUIWindow const* const pParent = GetParent();
    // In whole pixels, cut down: 0.01 of a 1280 wide parent gives 12.
    xInt32 const iPad = xInt32(m_fBackgroundMargin * float(pParent ? pParent->GetWidth() : GetWidth()));
    // Centred on the client area, using half the text's height. Text of 200 by 40 with padding 10
    // in a 400 by 100 client at the origin starts at (90, 30) and measures 220 by 40.
    xCVec2 const vBgMin(float(o.m_iX) + float(oSize.m_iX / 2) - float(iPad) - fTextWidth / 2.0f,
                        float(o.m_iY) + float(oSize.m_iY / 2) - float(iPad) - fTextHeight / 4.0f);
    xCVec2 const vBgSize(fTextWidth + 2.0f * float(iPad), fTextHeight / 2.0f + 2.0f * float(iPad));
    if (xUIIsTextureReady(m_hBackground))
    {
        xCColor oWhite = xColors::White;
        oWhite.m_fA = fAlpha;
        xCInt2 const i2Min(xInt32(vBgMin.m_fX), xInt32(vBgMin.m_fY));
        xCInt2 const i2Max(xInt32(vBgMin.m_fX + vBgSize.m_fX), xInt32(vBgMin.m_fY + vBgSize.m_fY));
        // The inner corners as offsets from the top-left: a border of the padding's size.
        drawer.Draw2DSplitStretchBitmap(m_hBackground, xCInt2(0, 0), xCInt2(32, 32), xCInt2(64, 64), xCInt2(96, 96),
                                        xCInt2(iPad, iPad),
                                        xCInt2(i2Max.m_iX - i2Min.m_iX - iPad, i2Max.m_iY - i2Min.m_iY - iPad), i2Min,
                                        i2Max, oWhite);
    }
    else if (m_fBackgroundMargin != 0.0f)
    {
        xCColor oColour = m_oBackgroundColor;
        // Replaces the background colour's own alpha, so the box fades together with the text.
        oColour.m_fA = fAlpha;
        drawer.Draw2DRect(vBgMin, vBgSize, oColour);
    }
    if (!GetTitle().IsEmpty())
    {
        xCColor oText = oTextColour;
        oText.m_fA = fAlpha;
        drawer.Draw2DTextInRect(GetTitle(), xCVec2(o), xCVec2(oSize), xEGfxAlign::Center, xEGfxAlign::Center, oText,
                                hFont, m_fFontScale, false);
    }
    if (xUIIsTextureReady(m_hPicture))
    {
        xC2dUvRect oRect;
        oRect.SetUvCell(0.0f, 0.0f, 1.0f, 1.0f);
        oRect.m_v2Min = xCVec2(o);
        oRect.m_v2Max = xCVec2(xCInt2(o.m_iX + oSize.m_iX, o.m_iY + oSize.m_iY));
        oRect.m_oColor = xColors::White;
        oRect.m_oColor.m_fA = fAlpha;
        drawer.Draw2DTexures(m_hPicture, &oRect, 1, true);
    }
}
