// A small layout tree with every stored field set away from its default,
// and a layout object of every working kind, shared by the layout tests,
// their fuzz seeds, the UI test game and benchmarks.
#pragma once

#include "Common/UI/Layouts/x2dButtonDesc.h"
#include "Common/UI/Layouts/x2dElementClasses.h"
#include "Common/UI/Layouts/x2dElementDesc.h"
#include "Common/UI/Layouts/x2dLabelDesc.h"
#include "Common/UI/Layouts/x2dWindowDescGo.h"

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

// A part of the given kind at (x, y, width, height) as fractions of its parent.
inline xC2dElementDesc* xAddTestLayoutPart(xC2dElementDesc& parent, xC2dElementDesc* part, char const* id, float x,
                                           float y, float width, float height)
{
    part->m_sIdentifier = xCTStr<char>(id);
    part->m_fPosX = x;
    part->m_fPosY = y;
    part->m_fSizeX = width;
    part->m_fSizeY = height;
    parent.AddChild(*part);
    return part;
}

// A layout object over its whole parent, one quarter each: the scrollable
// "area" top left (its "CONTENT" three times its height, "UP" and "DOWN"
// on its right edge), the button "ok" top right, the check box "box"
// bottom left (showing "CHECKBOX_ON") and the label "title" bottom right.
inline xC2dWindowDescGo* xNewTestLayoutObject(char const* name)
{
    auto* const pObject = new xC2dWindowDescGo();
    pObject->SetGoName(xCTStr<char>(name));
    xC2dElementDesc& rRoot = pObject->m_oRootElement;
    rRoot.m_fPosX = rRoot.m_fPosY = 0.0f;
    rRoot.m_fSizeX = rRoot.m_fSizeY = 1.0f;
    auto* const pOk = new xC2dButtonDesc();
    pOk->m_sTempText = "OK"_xs;
    xAddTestLayoutPart(rRoot, pOk, "ok", 0.5f, 0.0f, 0.5f, 0.5f);
    xC2dElementDesc* const pArea = xAddTestLayoutPart(rRoot, new xC2dElementDesc(), "area", 0.0f, 0.0f, 0.5f, 0.5f);
    pArea->m_u32ElementClassId = xC2dScrollableClass::c_u32MetaClassId;
    xAddTestLayoutPart(*pArea, new xC2dElementDesc(), "CONTENT", 0.0f, 0.0f, 1.0f, 3.0f);
    xAddTestLayoutPart(*pArea, new xC2dButtonDesc(), "UP", 0.9f, 0.0f, 0.1f, 0.2f);
    xAddTestLayoutPart(*pArea, new xC2dButtonDesc(), "DOWN", 0.9f, 0.8f, 0.1f, 0.2f);
    xC2dElementDesc* const pBox = xAddTestLayoutPart(rRoot, new xC2dElementDesc(), "box", 0.0f, 0.5f, 0.5f, 0.5f);
    pBox->m_u32ElementClassId = xC2dCheckboxClass::c_u32MetaClassId;
    xAddTestLayoutPart(*pBox, new xC2dButtonDesc(), "CHECKBOX_ON", 0.0f, 0.0f, 1.0f, 1.0f);
    xAddTestLayoutPart(*pBox, new xC2dButtonDesc(), "CHECKBOX_OFF", 0.0f, 0.0f, 1.0f, 1.0f)->m_bVisible = false;
    auto* const pTitle = new xC2dLabelDesc();
    pTitle->m_sTempText = "Menu"_xs;
    xAddTestLayoutPart(rRoot, pTitle, "title", 0.5f, 0.5f, 0.5f, 0.5f);
    return pObject;
}
