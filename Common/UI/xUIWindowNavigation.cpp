// The window's focus operations, pad navigation by direction and distance,
// and tab order among tabbable windows.
#include "Common/Math/Values/xVec2.h"
#include "Common/UI/xUIPictureButton.h"
#include "Common/UI/xUIWindow.h"
#include "Common/UI/xUIWindowMgr.h"

#include <cfloat>
#include <cmath>

namespace
{
// Candidates further than about 45.57 degrees from the direction never win.
constexpr float c_fNavigationMinCos = 0.7f;

// The distance from origin to centre when the centre lies within the cone around dir, FLT_MAX when
// it lies outside; lower is better. With an offset of (30, 40) the distance is 50: dir (0, 1)
// gives a cosine of 0.8 and a score of 50, dir (1, 0) gives 0.6 and FLT_MAX.
float NavigationScore(xCInt2 const& centre, xCInt2 const& origin, xCVec2 const& dir)
{
    float const fX = float(centre.m_iX) - float(origin.m_iX);
    float const fY = float(centre.m_iY) - float(origin.m_iY);
    float const fDist = std::sqrt(fX * fX + fY * fY);
    // A centre on the origin has no direction and wins.
    if (fDist == 0.0f)
        return 0.0f;
    // Only the offset's length is divided out, so dir has to be a unit vector: at length 0.5 the
    // result never reaches 0.7 and no candidate away from the origin passes.
    float const fCos = (fX * dir.m_fX + fY * dir.m_fY) / fDist;
    return fCos >= c_fNavigationMinCos ? fDist : FLT_MAX;
}
} // namespace

void xCUIWindow::SetFocus()
{
    if (xCUIWindowMgr* const pMgr = GetMgr())
        pMgr->SetFocus(this);
}

// Passes null whichever window holds the focus; this window need not be the one.
void xCUIWindow::ForceLostFocus()
{
    if (xCUIWindowMgr* const pMgr = GetMgr())
        pMgr->SetFocus(nullptr);
}

bool xCUIWindow::GetHasFocus() const
{
    xCUIWindowMgr const* const pMgr = GetMgr();
    return pMgr && pMgr->GetFocus() == this;
}

bool xCUIWindow::GetChildHasFocus() const
{
    xCUIWindowMgr const* const pMgr = GetMgr();
    return pMgr && pMgr->GetFocus() && IsAncestorOf(*pMgr->GetFocus());
}

// In the parent's coordinates, like the position itself. The halves are integer divisions: x 10
// and width 25 give 22.
xCInt2 xCUIWindow::GetCenter() const
{
    return xCInt2(GetPosition().m_iX + GetWidth() / 2, GetPosition().m_iY + GetHeight() / 2);
}

// Two passes, so a navigable direct child wins over a deeper one even when the deeper one sits
// under an earlier sibling.
xCUIWindow* xCUIWindow::FindFirstNavigableChild() const
{
    for (xCUIWindow const* pChild = m_oChildren.GetFirst(); pChild; pChild = pChild->GetNext())
        if (pChild->IsVisible() && pChild->HasFlags(eFlagPadNavigable))
            return const_cast<xCUIWindow*>(pChild);
    for (xCUIWindow const* pChild = m_oChildren.GetFirst(); pChild; pChild = pChild->GetNext())
        if (pChild->IsVisible())
            if (xCUIWindow* const pFound = pChild->FindFirstNavigableChild())
                return pFound;
    return nullptr;
}

// The origin is in this window's own space, the one its children's positions use. A navigable
// child competes with its own descendants on equal terms. Ties keep the earlier candidate, and a
// score of FLT_MAX can't win because the comparison is strict and starts there.
xCUIWindow* xCUIWindow::FindBestNavigableChild(xCInt2 const& origin, xCVec2 const& dir, xCUIWindow* exclude,
                                               xCUIWindow* scope, float f, bool recurse)
{
    float fBest = FLT_MAX;
    xCUIWindow* pResult = nullptr;
    for (xCUIWindow* pChild = m_oChildren.GetFirst(); pChild; pChild = pChild->GetNext())
    {
        // Skipping a child skips its whole subtree. The exclusion covers direct children only, as
        // the recursion passes null for it.
        if (!pChild->IsVisible() || !pChild->IsEnabled() || pChild == exclude || pChild->IsModalBlocked())
            continue;
        if (pChild->HasFlags(eFlagPadNavigable))
        {
            float const fScore = NavigationScore(pChild->GetCenter(), origin, dir);
            if (fScore < fBest)
            {
                fBest = fScore;
                pResult = pChild;
            }
        }
        if (!recurse || pChild->m_oChildren.IsEmpty())
            continue;
        // Into the child's space: origin (120, 60) with the child at (100, 50) becomes (20, 10).
        xCInt2 const oInner(origin.m_iX - pChild->GetPosition().m_iX, origin.m_iY - pChild->GetPosition().m_iY);
        xCUIWindow* const pSub = pChild->FindBestNavigableChild(oInner, dir, nullptr, scope, f, true);
        if (!pSub)
            continue;
        // The centre found is relative to the parent of pSub, so the positions of the levels
        // between it and this window are added back. Without that its score could not be compared
        // with those of the direct children.
        xCInt2 oCentre = pSub->GetCenter();
        for (xCUIWindow const* p = pSub->m_pParent; p && p != this; p = p->m_pParent)
            oCentre = xCInt2(oCentre.m_iX + p->GetPosition().m_iX, oCentre.m_iY + p->GetPosition().m_iY);
        float const fScore = NavigationScore(oCentre, origin, dir);
        if (fScore < fBest)
        {
            fBest = fScore;
            pResult = pSub;
        }
    }
    return pResult;
}

// Climbs from the parent and returns the first level's best match, so a candidate in a nearer
// branch wins over a closer one found further up. The origin must be in the parent's space. Scope
// is the last level searched; a null scope lets the climb reach the root.
xCUIWindow* xCUIWindow::_FindBestNavigable(xCVec2 const& dir, xCInt2 const& origin, xCUIWindow*, xCUIWindow* scope,
                                           float f)
{
    if (this == scope)
        return nullptr;
    xCInt2 oOrigin = origin;
    xCUIWindow* pExclude = this;
    for (xCUIWindow* pLevel = m_pParent; pLevel; pLevel = pLevel->m_pParent)
    {
        if (xCUIWindow* const pFound = pLevel->FindBestNavigableChild(oOrigin, dir, pExclude, scope, f, true))
            return pFound;
        if (pLevel == scope)
            break;
        // The order matters: the origin moves into the next level's space, and the branch just
        // searched becomes the excluded one.
        oOrigin = xCInt2(oOrigin.m_iX + pLevel->GetPosition().m_iX, oOrigin.m_iY + pLevel->GetPosition().m_iY);
        pExclude = pLevel;
    }
    return nullptr;
}

xCUIWindow* xCUIWindow::FindBestNavigable(xCVec2 const& dir, xCUIWindow* scope, float f)
{
    return _FindBestNavigable(dir, GetCenter(), nullptr, scope, f);
}

// Null means the focus is not below this window. Otherwise the result is the window focused
// afterwards, which is the old one when dir is zero or nothing lies that way. Passing this window
// as scope keeps the focus from leaving it.
xCUIWindow* xCUIWindow::HandleChildrenKeyboardNavigation(xCVec2 const& dir)
{
    xCUIWindowMgr* const pMgr = GetMgr();
    xCUIWindow* const pFocus = pMgr ? pMgr->GetFocus() : nullptr;
    if (!pFocus || !IsAncestorOf(*pFocus))
        return nullptr;
    if (dir.m_fX == 0.0f && dir.m_fY == 0.0f)
        return pFocus;
    if (xCUIWindow* const pFound = pFocus->_FindBestNavigable(dir, pFocus->GetCenter(), nullptr, this, 0.0f))
    {
        pMgr->SetFocus(pFound);
        return pFound;
    }
    return pFocus;
}

bool xCUIWindow::HandleChildrenKeyboardNavigationAndAction(xCVec2 const& dir, bool action)
{
    if (dir.m_fX == 0.0f && dir.m_fY == 0.0f && !action)
        return false;
    // Navigation comes first, so a direction and an action in one call press the button moved to,
    // not the one left.
    xCUIWindow* const pFocus = HandleChildrenKeyboardNavigation(dir);
    if (!pFocus || !action)
        return false;
    xCUIPictureButton* const pButton = dynamic_cast<xCUIPictureButton*>(pFocus);
    if (!pButton)
        return false;
    pButton->ForcePress();
    return true;
}

// Depth first: a tabbable window comes before its own descendants in both directions, as backwards
// reverses only the order of siblings. A hidden window hides its subtree from the search.
xCUIWindow* xCUIWindow::FindFirstTabbableWindow(bool backwards) const
{
    for (xCUIWindow const* pChild = backwards ? m_oChildren.GetLast() : m_oChildren.GetFirst(); pChild;
         pChild = backwards ? pChild->GetPrev() : pChild->GetNext())
    {
        if (!pChild->IsVisible())
            continue;
        if (pChild->HasFlags(eFlagTabbable))
            return const_cast<xCUIWindow*>(pChild);
        if (xCUIWindow* const pFound = pChild->FindFirstTabbableWindow(backwards))
            return pFound;
    }
    return nullptr;
}

// Looks inside the siblings after from, or before it when going backwards, then repeats one level
// up with the level just finished as the starting point. There is no wrap-around: past the root
// the focus stays where it was.
void xCUIWindow::HandleTabRequest(xCUIWindow const& from, bool backwards)
{
    xCUIWindow const* pFrom = &from;
    for (xCUIWindow* pLevel = this; pLevel; pFrom = pLevel, pLevel = pLevel->m_pParent)
    {
        bool bStarted = false;
        for (xCUIWindow* pChild = backwards ? pLevel->m_oChildren.GetLast() : pLevel->m_oChildren.GetFirst(); pChild;
             pChild = backwards ? pChild->GetPrev() : pChild->GetNext())
        {
            if (!bStarted)
            {
                // Siblings count only once the starting window has been passed. If it is hidden or
                // is no child of this level, the level yields nothing and the climb goes on.
                bStarted = pChild == pFrom && pFrom->IsVisible();
                continue;
            }
            if (xCUIWindow* const pFound = pChild->FindFirstTabbableWindow(backwards))
            {
                if (xCUIWindowMgr* const pMgr = GetMgr())
                    pMgr->SetFocus(pFound);
                return;
            }
        }
    }
}
