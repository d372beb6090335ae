// A small layout tree with every stored field set away from its default,
// shared by the layout tests, their fuzz seeds and benchmarks.
#pragma once

#include "Common/UI/Layouts/x2dElementDesc.h"

// root "menu" (absolute flags, pivot, fade), children "title", "panel" (with
// "ok" below it, rotated and clipped) and an unnamed one with a class id.
inline xC2dElementDesc* xBuildTestLayout()
{
    xC2dElementDesc* const pRoot = new xC2dElementDesc();
    pRoot->m_sIdentifier = "menu"_xs;
    pRoot->m_bAbsPos = true;
    pRoot->m_bAbsSize = true;
    pRoot->m_bPosReserved = true;
    pRoot->m_fPivotX = 0.5f;
    pRoot->m_fPivotY = 0.25f;
    pRoot->m_fFadeDuration = 0.5f;
    xC2dElementDesc* const pTitle = new xC2dElementDesc();
    pTitle->m_sIdentifier = "title"_xs;
    pTitle->m_fSizeX = 0.0f;
    pTitle->m_fSizeY = 0.1f;
    pTitle->m_bWidthFromHeight = true;
    pRoot->AddChild(*pTitle);
    xC2dElementDesc* const pPanel = new xC2dElementDesc();
    pPanel->m_sIdentifier = "panel"_xs;
    pPanel->m_fRotation = 1.5f;
    pPanel->m_bClipChildren = true;
    pPanel->m_bAbsPivot = true;
    pPanel->m_bPivotReserved = true;
    pPanel->m_bSizeReserved = true;
    pRoot->AddChild(*pPanel);
    xC2dElementDesc* const pOk = new xC2dElementDesc();
    pOk->m_sIdentifier = "ok"_xs;
    pOk->m_bVisible = false;
    pOk->m_fPosX = -0.25f;
    pOk->m_fPosY = 1.75f;
    pPanel->AddChild(*pOk);
    xC2dElementDesc* const pClassed = new xC2dElementDesc();
    pClassed->m_u32ElementClassId = 127903782u;
    pClassed->m_fSizeX = 0.3f;
    pRoot->AddChild(*pClassed);
    return pRoot;
}
