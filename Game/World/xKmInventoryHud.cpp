// The inventory's heads-up display: the item icons along the top left with
// their change animations, and the action, back and 3-D pictograms that
// other objects put up and only they take down.
#include "Common/Engine/xGame.h"
#include "Common/Input/xInputModule.h"
#include "Common/Kernel/Time/xTime.h"
#include "Common/Math/Values/xMatrix4.h"
#include "Common/Math/Values/xVec2.h"
#include "Common/Render/Cameras/xCamera.h"
#include "Common/Render/Resources/xTexture.h"
#include "Common/Render/Text/xFont.h"
#include "Common/UI/xUIWindow.h"
#include "Game/App/xKmAppGlobals.h"
#include "Game/Hero/xKmHeroGo.h"
#include "Game/Scene/xKmGameScene.h"
#include "Game/Settings/xKmSku.h"
#include "Game/World/xKmHudInventoryWnd.h"
#include "Game/World/xKmInventoryGo.h"

#include <cmath>

namespace
{
// Builds the inventory's windows and drives them at every scheduled step. _UpdateDisplay compares
// each item's count with the one its icon last showed, starts the matching animation and lays the
// visible icons out from left to right. Other objects put pictograms up through the picture
// setters, which record texture and owner even without a window; a call without texture takes a
// picture down only for the recorded owner. Without a desktop the windows are null, so code that
// uses one tests it first.
constexpr float c_fSmallMaximum = 10.0f;
constexpr float c_fSmallIconScale = 0.65f;
xCColor const c_cSmallIconColor(0.75f, 0.75f, 0.75f, 1.0f);

xCUIWindow* _xDesktopOf(xCGameScene const* scene)
{
    xIGame* const pGame = scene ? scene->GetGame() : nullptr;
    return pGame ? pGame->GetDesktop() : nullptr;
}

void _xFade(xCKmHudInventoryWnd* window, bool visible)
{
    if (window)
        window->_SetVisible(visible, false);
}

bool _xIsShownUnderPointer(xCKmHudInventoryWnd const* window)
{
    return window && window->IsVisible() && window->HasFlags(xCUIWindow::eFlagMouseInside);
}
} // namespace

// Returns null without a desktop, and callers store that null. Otherwise the window becomes a
// child of the desktop, while the inventory keeps the pointer and ends the window through
// _DestroyWnd.
xCKmHudInventoryWnd* xCKmInventoryGo::_CreateWnd(xCTResourcePtr<xCTexture> const& texture, bool knowsScene)
{
    xCUIWindow* const pDesktop = _xDesktopOf(GetScene());
    if (!pDesktop)
        return nullptr;
    xCKmHudInventoryWnd* const pWnd = new xCKmHudInventoryWnd;
    pWnd->SetPicture(texture);
    pDesktop->AddChild(*pWnd);
    xCTResourcePtr<xCFont> hFont = m_hFont;
    if (hFont.IsNull())
        hFont = xCTResourcePtr<xCFont>(g_oKmTextSettingsDefaultFont.Get());
    pWnd->SetFont(hFont, m_fCountTextHeightRatio);
    pWnd->SetBlackBackground(m_bUseBlackBgUnderFont);
    pWnd->SetScene(knowsScene ? dynamic_cast<xCKmGameScene*>(GetScene()) : nullptr);
    pWnd->_SetVisible(false, true);
    return pWnd;
}

// Takes the pointer by reference and nulls it, so the destructor may run over windows that
// OnGameUnregister has already destroyed.
void xCKmInventoryGo::_DestroyWnd(xCKmHudInventoryWnd*& window)
{
    if (!window)
        return;
    window->DestroyAndDelete();
    window = nullptr;
}

xCKmHudInventoryWnd* xCKmInventoryGo::GetItemIconWnd(xCKmInventoryItemGo const& item) const
{
    int const i = _FindItem(item);
    return i >= 0 ? m_vpIconWnds[unsigned(i)] : nullptr;
}

xCKmHudInventoryWnd* xCKmInventoryGo::GetItemChangeWnd(xCKmInventoryItemGo const& item) const
{
    int const i = _FindItem(item);
    return i >= 0 ? m_vpChangeWnds[unsigned(i)] : nullptr;
}

void xCKmInventoryGo::_UpdateDisplay(xSTime const& time)
{
    xCKmGameScene const* const pScene = dynamic_cast<xCKmGameScene const*>(GetScene());
    xIKmSceneHero const* const pHero = pScene ? pScene->GetHero() : nullptr;
    // 1. Hidden for the first second and while the hero is dead.
    m_fShowTimer += time.m_fDelta;
    // This path makes no _Update call, so a count that changes meanwhile is compared with the
    // shown one only after the display returns. The back pictogram is not touched and may stay up
    // while the hero is dead.
    if (m_fShowTimer < c_fShowDelay || (pHero && pHero->IsDead()))
    {
        for (unsigned i = 0; i < m_vpItems.GetCount(); ++i)
        {
            _xFade(m_vpIconWnds[i], false);
            _xFade(m_vpChangeWnds[i], false);
        }
        _xFade(m_oAction.m_pWnd, false);
        _xFade(m_oAction3d.m_pWnd, false);
        return;
    }
    // 2. An action pictogram put up while hidden comes back; a missing hero accepts input.
    if (m_bFirstShow)
    {
        m_bFirstShow = false;
        xCKmHeroGo const* const pKmHero = dynamic_cast<xCKmHeroGo const*>(pHero);
        if (m_oAction.m_bShown && !(pKmHero && pKmHero->HasInputsDisabled()))
            _xFade(m_oAction.m_pWnd, true);
    }
    // 3.
    float x = m_fIconMarginX;
    // With the default margin the row starts at 0.05; on iOS it starts at 0.10, or at 0.15 when
    // the first registered item holds at most 10.
    if (xKmSku::IsIos())
    {
        x += 0.03f;
        x += 0.02f;
        if (m_vpItems.GetCount() != 0 && float(m_vpItems[0]->GetMaxCount()) <= c_fSmallMaximum)
            x += 0.05f;
    }
    // 4. The items in registration order; hidden icons leave no gap.
    bool const bTablet = xKmSku::IsTablet();
    for (unsigned i = 0; i < m_vpItems.GetCount(); ++i)
    {
        xCKmInventoryItemGo const& rItem = *m_vpItems[i];
        xCKmHudInventoryWnd* const pIcon = m_vpIconWnds[i];
        xCKmHudInventoryWnd* const pChange = m_vpChangeWnds[i];
        if (!pIcon || !pChange)
            continue;
        float fSize = m_fIconSizeX;
        float y = m_fIconMarginX;
        xCColor oColor = xColors::White;
        unsigned const uCount = rItem.GetCurrentCount();
        unsigned const uMax = rItem.GetMaxCount();
        // Items with a small maximum are drawn reduced on tablets: with the defaults the size is
        // 0.1 * 0.65 = 0.065 and the top margin 0.025. The test uses the maximum, not the current
        // count, so an icon does not change size as the item is used up.
        if (bTablet && float(uMax) <= c_fSmallMaximum)
        {
            fSize *= c_fSmallIconScale;
            y = m_fIconMarginX * 0.5f;
            oColor = c_cSmallIconColor;
        }
        // This comparison has to come before pIcon->_Update, which is handed the new count;
        // afterwards the change would no longer be seen. Going from 2 to 5 starts one slide, not
        // three.
        if (uCount > pIcon->GetDisplayedCount())
        {
            // A gained unit rises into place from one icon size below.
            pChange->StartSlide(0.0f, 1.0f);
            // Hiding at once first lets the fade-in begin from nothing, even if an earlier slide
            // is still showing.
            pChange->_SetVisible(false, true);
            pChange->_SetVisible(true, false);
        }
        else if (uCount < pIcon->GetDisplayedCount())
        {
            // A lost unit rises one icon size away.
            pChange->StartSlide(-1.0f, 0.0f);
            pChange->_SetVisible(true, true);
            if (rItem.GetHideWhenEmpty())
                pChange->_SetVisible(false, false);
        }
        bool const bVisible = !rItem.IsHidden() && !(rItem.GetHideWhenEmpty() && uCount == 0);
        pIcon->SetColor(oColor);
        pIcon->_SetVisible(bVisible, false);
        pIcon->_Update(rItem.m_bShowCount, rItem.m_bShowMaxCount, uCount, uMax, time, *this, x, y, fSize);
        pChange->_Update(false, false, 0, 0, time, *this, x, y, fSize);
        // Once the slide has run out the change picture is hidden at once, leaving just the icon.
        if (pChange->GetSlideTimer() <= 0.0f)
            pChange->_SetVisible(false, true);
        // With the default sizes three shown icons stand at 0.05, 0.2 and 0.35; if the second is
        // hidden, the third moves to 0.2.
        if (pIcon->IsVisible())
            x += fSize + m_fIconMarginX;
    }
    // 5. The pictograms at the top right.
    float const fRight = 1.0f - m_fIconMarginX - m_fIconSizeX;
    // Action and back share one place, at 1 - 0.05 - 0.1 = 0.85 with the defaults; the one its
    // setter brought to the front last covers the other. An action number of 0 means that no count
    // is shown.
    if (m_oAction.m_pWnd)
        m_oAction.m_pWnd->_Update(m_oAction.m_uNumber != 0, false, m_oAction.m_uNumber, 0, time, *this, fRight,
                                  m_fIconMarginX, m_fIconSizeX);
    if (m_oBack.m_pWnd)
        m_oBack.m_pWnd->_Update(false, false, 0, 0, time, *this, fRight, m_fIconMarginX, m_fIconSizeX);
    if (m_oAction3d.m_pWnd)
        m_oAction3d.m_pWnd->_Update(false, false, m_oAction.m_uNumber, 0, time, *this, -1.0f, m_fIconMarginX,
                                    m_fIconSizeX);
}

void xCKmInventoryGo::SetActionPicture(void const* owner, xCResourceRef const* picture, unsigned number, float alpha)
{
    xCTResourcePtr<xCTexture> hTexture;
    // A null or empty reference leaves the handle null, which the other form takes as a request to
    // take the picture down.
    if (picture && !picture->IsEmpty())
        hTexture = xCTexture::Request(*picture, xCTexture::RqUiStretch);
    SetActionPicture(owner, hTexture, number, alpha);
}

void xCKmInventoryGo::SetActionPicture(void const* owner, xCTResourcePtr<xCTexture> const& texture, unsigned number,
                                       float alpha)
{
    // An object may repeat the same call every frame without starting the fade or raising the
    // window again.
    if (texture == m_oAction.m_hTexture && number == m_oAction.m_uNumber)
        return;
    xCKmHudInventoryWnd* const pWnd = m_oAction.m_pWnd;
    if (!texture.IsNull())
    {
        m_oAction.m_hTexture = texture;
        if (pWnd)
        {
            pWnd->SetPicture(texture);
            pWnd->SetAlphaWhenVisible(alpha);
            pWnd->_SetVisible(true, false);
            pWnd->SetCount(number);
            pWnd->BringToFront();
        }
        // The record is kept even without a window; _UpdateDisplay reads m_bShown to bring back a
        // picture put up during the delay.
        m_oAction.m_pOwner = owner;
        m_oAction.m_uNumber = number;
        m_oAction.m_bShown = true;
        return;
    }
    // If one object puts up a picture and a second replaces it, the first one's late takedown ends
    // here and the second's picture stays.
    if (owner != m_oAction.m_pOwner)
        return;
    _xFade(pWnd, false);
    m_oAction.m_hTexture.Release();
    m_oAction.m_uNumber = 0;
    m_oAction.m_bShown = false;
}

void xCKmInventoryGo::SetBackPicture(void const* owner, xCTResourcePtr<xCTexture> const& texture)
{
    if (texture == m_oBack.m_hTexture)
        return;
    xCKmHudInventoryWnd* const pWnd = m_oBack.m_pWnd;
    if (!texture.IsNull())
    {
        m_oBack.m_hTexture = texture;
        if (pWnd)
        {
            pWnd->SetPicture(texture);
            pWnd->SetAlphaWhenVisible(1.0f);
            pWnd->_SetVisible(true, false);
            pWnd->BringToFront();
        }
        m_oBack.m_pOwner = owner;
        return;
    }
    if (owner != m_oBack.m_pOwner)
        return;
    _xFade(pWnd, false);
    m_oBack.m_hTexture.Release();
}

void xCKmInventoryGo::SetActionPicture3d(void const* owner, xCTResourcePtr<xCTexture> const& texture,
                                         xCVec3 const& worldPos, xCVec2 const& anchor)
{
    // Unlike the other two setters this one has no early exit for an unchanged texture, since the
    // world position may differ from call to call and the window must follow it.
    xCKmHudInventoryWnd* const pWnd = m_oAction3d.m_pWnd;
    if (!texture.IsNull())
    {
        m_oAction3d.m_hTexture = texture;
        m_oAction3d.m_uNumber = 0;
        m_oAction3d.m_pOwner = owner;
        m_oAction3d.m_v3WorldPos = worldPos;
        if (!pWnd)
            return;
        pWnd->SetPicture(texture);
        pWnd->_SetVisible(true, false);
        // The null vector keeps the pictogram where it last was.
        if (!(worldPos == xCVec3::Null))
            _PlaceAction3d(anchor);
        pWnd->BringToFront();
        // The back pictogram is raised last so that the 3-D one does not cover it.
        if (m_oBack.m_pWnd)
            m_oBack.m_pWnd->BringToFront();
        return;
    }
    if (owner != m_oAction3d.m_pOwner)
        return;
    _xFade(pWnd, false);
    m_oAction3d.m_hTexture.Release();
    m_oAction3d.m_v3WorldPos = xCVec3::Null;
}

void xCKmInventoryGo::_PlaceAction3d(xCVec2 const& anchor)
{
    xCKmHudInventoryWnd* const pWnd = m_oAction3d.m_pWnd;
    xIGame* const pGame = GetScene() ? GetScene()->GetGame() : nullptr;
    xCUIWindow* const pDesktop = _xDesktopOf(GetScene());
    if (!pWnd || !pGame || !pDesktop)
        return;
    float const W = float(pDesktop->GetWidth());
    float const H = float(pDesktop->GetHeight());
    xCMatrix4 m4ViewProj;
    pGame->GrabCamera().ComputeViewProjectionMatrix(xCUInt2(unsigned(W), unsigned(H)), m4ViewProj);
    xCVec3 const v3Projected = m4ViewProj.TransformPointH(m_oAction3d.m_v3WorldPos);
    // A point in the camera's own plane, for instance, has no finite projection; the window then
    // stays where it was.
    if (!std::isfinite(v3Projected.m_fX) || !std::isfinite(v3Projected.m_fY))
        return;
    float const w = float(pWnd->GetWidth());
    float const h = float(pWnd->GetHeight());
    // Maps the projected range -1 to 1 onto the desktop: at W = 1920 an x of 0 gives 960, and an
    // anchor of 1 on a window 100 wide adds 50. Y is flipped, because projected y grows upwards
    // and window y downwards: at H = 1080 a y of 0.5 gives 1080 - 810 = 270. An anchor of 0.5
    // shifts nothing.
    xInt32 const iX = xInt32(w * (anchor.m_fX - 0.5f)) + xInt32(W * (v3Projected.m_fX * 0.5f + 0.5f));
    xInt32 const iY = xInt32(H) - xInt32(H * (v3Projected.m_fY * 0.5f + 0.5f)) + xInt32(h * (anchor.m_fY - 0.5f));
    pWnd->SetPosition(xCInt2(iX, iY));
}

void xCKmInventoryGo::ActionPictureBounce()
{
    if (m_oAction.m_pWnd)
        m_oAction.m_pWnd->Bounce();
}

void xCKmInventoryGo::BackPictureBounce()
{
    if (m_oBack.m_pWnd)
        m_oBack.m_pWnd->Bounce();
}

void xCKmInventoryGo::ActionPicture3dBounce()
{
    if (m_oAction3d.m_pWnd)
        m_oAction3d.m_pWnd->Bounce();
}

void xCKmInventoryGo::HudItemBounce(xCKmInventoryItemGo const& item)
{
    if (xCKmHudInventoryWnd* const pWnd = GetItemIconWnd(item))
        pWnd->Bounce();
}

void xCKmInventoryGo::HideActionPicture3dNow()
{
    // Texture and owner stay recorded, and the next SetActionPicture3d call with a texture shows
    // the window again.
    if (m_oAction3d.m_pWnd)
        m_oAction3d.m_pWnd->_SetVisible(false, true);
}

bool xCKmInventoryGo::IsMouseOverActionHud() const
{
    xCKmHudInventoryWnd const* const pWnd = m_oAction.m_pWnd;
    if (!_xIsShownUnderPointer(pWnd))
        return false;
    // Besides the window's own flag, the pointer must lie strictly inside the rectangle: with a
    // corner at 100 and a width of 50, both 100 and 150 miss.
    xCVec2 const& v2Pointer = xCInputModule::GetMousePosState().m_vPosition;
    xCInt2 const i2Corner = pWnd->ComputeScreenPosition();
    return v2Pointer.m_fX > float(i2Corner.m_iX) && v2Pointer.m_fY > float(i2Corner.m_iY) &&
           v2Pointer.m_fX < float(i2Corner.m_iX + pWnd->GetWidth()) &&
           v2Pointer.m_fY < float(i2Corner.m_iY + pWnd->GetHeight());
}

bool xCKmInventoryGo::IsMouseOverBackHud() const { return _xIsShownUnderPointer(m_oBack.m_pWnd); }

bool xCKmInventoryGo::IsMouseOver3dActionHud() const { return _xIsShownUnderPointer(m_oAction3d.m_pWnd); }

namespace
{
xCKmInventoryItemGo const* _xKmHeroMatchesItem(xCGameObject const& inventory)
{
    xCKmGameScene const* const pScene = dynamic_cast<xCKmGameScene const*>(inventory.GetScene());
    // A missing scene, hero or matches item ends in null; the callers then report no hit or bounce
    // nothing.
    xCKmHeroGo const* const pHero = pScene ? dynamic_cast<xCKmHeroGo const*>(pScene->GetHero()) : nullptr;
    return pHero ? dynamic_cast<xCKmInventoryItemGo const*>(pHero->GetMatchesItem()) : nullptr;
}
} // namespace

bool xCKmInventoryGo::IsMouseOverMatchesHud() const
{
    xCKmInventoryItemGo const* const pItem = _xKmHeroMatchesItem(*this);
    return pItem && IsMouseOverHudItem(*pItem);
}

void xCKmInventoryGo::MatchesHudBounce()
{
    if (xCKmInventoryItemGo const* const pItem = _xKmHeroMatchesItem(*this))
        HudItemBounce(*pItem);
}

bool xCKmInventoryGo::IsMouseOverHudItem(xCKmInventoryItemGo const& item) const
{
    // An item that is not registered has no icon window and so counts as not under the pointer.
    xCKmHudInventoryWnd const* const pWnd = GetItemIconWnd(item);
    return pWnd && pWnd->HasFlags(xCUIWindow::eFlagMouseInside);
}
