// The game state that shows a description window.
#include "Common/UI/Layouts/xWindowDescGs.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Resources/xResourceRef.h"
#include "Common/UI/Layouts/x2dWindowDescWindow.h"

xREGISTER_CLASS(xIWindowDescGs);

void xIWindowDescGs::StaticConstructor(xCMetaClass&) {}

xIWindowDescGs::xIWindowDescGs()
{
    SetCursorMode(xCTriBool(true));
}

xIMetaClass* xIWindowDescGs::GetMetaClass() const
{
    return xIGameState::GetMetaClass();
}

xUInt32 xIWindowDescGs::GetClassId() const
{
    return xIGameState::GetClassId();
}

void xIWindowDescGs::OnExit(xSTime const& time)
{
    DestroyWindowDesc();
    xIGameState::OnExit(time);
}

xC2dWindowDescWindow* xIWindowDescGs::CreateWindowDesc(xCResourceRef const& level, xCUIWindow* parent)
{
    xCUIWindow* const pParent = parent ? parent : GetDesktop();
    if (!pParent)
        return nullptr;
    // The state keeps one window: an earlier one would stay on screen with
    // nothing left to destroy it.
    DestroyWindowDesc();
    auto* const pWindow = new xC2dWindowDescWindow();
    pParent->AddChild(*pWindow);
    // Over the whole parent, so the layout's fractions are of the screen it shows on.
    pWindow->SetSize(pParent->GetSize(), true);
    pWindow->LoadAndBuildFromLevel(level, xCTStr<char>());
    m_pWindow = pWindow;
    return pWindow;
}

void xIWindowDescGs::DestroyWindowDesc()
{
    if (!m_pWindow)
        return;
    xC2dWindowDescWindow* const pWindow = m_pWindow;
    m_pWindow = nullptr;
    pWindow->DestroyAndDelete();
}
