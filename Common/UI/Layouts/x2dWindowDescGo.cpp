// The layout object of a level.
#include "Common/UI/Layouts/x2dWindowDescGo.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Game/Levels/xGameLevel.h"
#include "Common/Game/Scene/xGameScene.h"
#include "Common/UI/xUIDesktop.h"
#include "Common/UI/xUIWindow.h"
#include "Common/UI/xUIWindowMgr.h"

// Ties a layout tree to the life of a game object. When the scene starts, a visible object with
// auto build makes its windows on desktop 0 through _Build; stopping, unregistering and
// destruction drop them through _Kill. The window held by the root element is the one sign of
// being built, and the methods here test it instead of a flag of their own. Scripts show, hide and
// retitle by element name. Other code can skip the desktop and build the tree under a window of
// its choice with BuildWindow.
xREGISTER_CLASS(xC2dWindowDescGo);

namespace
{
constexpr xUInt32 c_uCurrentMinor = 5;
} // namespace

void xC2dWindowDescGo::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("Window desc"_xs).Version(1, c_uCurrentMinor).Icon("Editor/Icon/2dDesc.png"_xs);
    xMETA_ATTRIBUTE(oClass, 126439965u, m_bAutoBuild);
    xMETA_ATTRIBUTE(oClass, 126439964u, m_oRootElement);
    xMETA_ATTRIBUTE(oClass, 126453847u, m_fShowHideTime);
    xMETA_METHOD(oClass, 15157830u, Sc_Show);
    xMETA_METHOD(oClass, 15157831u, Sc_HideRightNow);
    xMETA_METHOD(oClass, 15157832u, Sc_ShowElement, "ElementName"_xs);
    xMETA_METHOD(oClass, 15157833u, Sc_HideElement, "ElementName"_xs);
    xMETA_METHOD(oClass, 15157834u, Sc_SetElementText, "ElementName"_xs, "Title"_xs);
    xMETA_METHOD(oClass, 206831028u, Sc_Hide);
}

xC2dWindowDescGo::xC2dWindowDescGo() = default;

xC2dWindowDescGo::~xC2dWindowDescGo()
{
    // The root element is a member and is destroyed after this body, so its windows go first and
    // without delay.
    _Kill(false);
}

bool xC2dWindowDescGo::Serialize(xISerializer& serializer)
{
    if (!xIImmaterialGo::Serialize(serializer))
        return false;
    bool const bSaving = serializer.IsSaving();
    xIMetaClass const* const pMeta = xCTRegisterClass<xC2dWindowDescGo>::ms_pMetaClass;
    xUInt32 const uMinor = bSaving ? (pMeta ? pMeta->GetVersion().GetMinor() : c_uCurrentMinor)
                                   : serializer.GetLoadedClassInfo(c_u32MetaClassId).GetMinorVersion();
    // The newest field stands first in the stream, so the order is not that of the minors: minor 5
    // holds the flag, the edition parameters, the root element and the time, while minor 1 holds
    // just the root element.
    if (uMinor >= 5 && !serializer.Serialize(m_bAutoBuild, ""))
        return false;
    if (uMinor >= 3 && !serializer.Serialize(static_cast<xISerializable&>(m_oEditionParam), ""))
        return false;
    if (!serializer.Serialize(static_cast<xISerializable&>(m_oRootElement), ""))
        return false;
    // Files below minor 2 end here with success, and the time keeps its present value.
    return uMinor < 2 || serializer.Serialize(m_fShowHideTime, "");
}

void xC2dWindowDescGo::OnGameRegister()
{
    xIImmaterialGo::OnGameRegister();
    m_oRootElement.OnGameRegister();
}

void xC2dWindowDescGo::OnGameUnregister()
{
    m_oRootElement.OnGameUnregister();
    xIImmaterialGo::OnGameUnregister();
    _Kill(false);
}

void xC2dWindowDescGo::GameStart()
{
    xIImmaterialGo::GameStart();
    if (IsVisible() && m_bAutoBuild)
        _Build();
}

void xC2dWindowDescGo::GameStop()
{
    _Kill(false);
    xIImmaterialGo::GameStop();
}

void xC2dWindowDescGo::SetVisible(bool visible)
{
    xIImmaterialGo::SetVisible(visible);
    // Copied before the scene test, so the edition parameters agree with the object even while
    // nothing runs.
    m_oEditionParam.m_bRuntimeVisible = visible;
    xCGameScene const* const pScene = GetScene();
    // Before the start no windows are wanted yet; GameStart checks the visibility itself.
    if (!pScene || !pScene->IsStarted())
        return;
    if (visible && m_bAutoBuild)
        _Build();
    else
        _Kill(false);
}

xCUIWindow* xC2dWindowDescGo::_Build()
{
    // A second call returns the existing window, so GameStart, SetVisible and Sc_Show can each
    // call this without building twice.
    if (xCUIWindow* const pBuilt = m_oRootElement.GetWindow())
        return pBuilt;
    xCUIWindowMgr* const pMgr = xCUIWindowMgr::GetInstance();
    xCUIDesktop* const pDesktop = pMgr ? pMgr->GetDesktop(0) : nullptr;
    if (!pDesktop)
        return nullptr;
    m_oRootElement.Build(*pDesktop);
    // The rectangles are set on existing windows, so this has to follow the build.
    m_oRootElement.UpdateWindowsRectRec(pDesktop->GetRect());
    xCUIWindow* const pRoot = m_oRootElement.GetWindow();
    if (!pRoot)
        return nullptr;
    pRoot->SetFadeDuration(m_fShowHideTime);
    // The root is hidden at once and then shown with a fade, so it appears gradually over
    // m_fShowHideTime. With a time of 0 it stays as the build left it.
    if (m_fShowHideTime != 0.0f)
    {
        pRoot->HideRightNow();
        pRoot->_SetVisible(true, false);
    }
    return pRoot;
}

void xC2dWindowDescGo::_Kill(bool delayed)
{
    if (IsBuilt())
        m_oRootElement.Destroy(delayed);
}

void xC2dWindowDescGo::Sc_Show()
{
    // Shows a hidden window again, or builds one if there is none; auto build is not asked, so
    // this also serves objects that do not build themselves.
    if (xCUIWindow* const pRoot = m_oRootElement.GetWindow())
        pRoot->_SetVisible(true, false);
    else
        _Build();
}

void xC2dWindowDescGo::Sc_HideRightNow()
{
    // Destroys the windows instead of hiding them. The next Sc_Show builds them from the
    // description, so titles set by script are lost.
    _Kill(false);
}

void xC2dWindowDescGo::Sc_Hide()
{
    // The windows stay built, and Sc_Show brings back the same ones with the titles they had.
    if (xCUIWindow* const pRoot = m_oRootElement.GetWindow())
        pRoot->_SetVisible(false, false);
}

xCUIWindow* xC2dWindowDescGo::_FindElementWindow(char const* elementName) const
{
    // A null name is looked up as an empty one. The result is null both for an unknown element and
    // for one whose window is not built, so callers must test it.
    xC2dElementDesc const* const pElement = m_oRootElement.FindChildRec(xCTStr<char>(elementName ? elementName : ""));
    return pElement ? pElement->GetWindow() : nullptr;
}

void xC2dWindowDescGo::Sc_ShowElement(char const* elementName)
{
    if (xCUIWindow* const pWindow = _FindElementWindow(elementName))
        pWindow->_SetVisible(true, false);
}

void xC2dWindowDescGo::Sc_HideElement(char const* elementName)
{
    if (xCUIWindow* const pWindow = _FindElementWindow(elementName))
        pWindow->_SetVisible(false, false);
}

void xC2dWindowDescGo::Sc_SetElementText(char const* elementName, char const* title)
{
    // A null title sets an empty text.
    if (xCUIWindow* const pWindow = _FindElementWindow(elementName))
        pWindow->SetTitle(xCTStr<char>(title ? title : ""));
}

xC2dWindowDescGo* xC2dWindowDescGo::FindGoFromLevel(xCGameLevel const& level, xCTStr<char> const& name)
{
    for (xCGameObject* pObject : level.GetGameObjects())
    {
        if (!pObject)
            continue;
        if (!name.IsEmpty())
        {
            // The search ends at the first object of that name, even if it is of another class;
            // the cast then gives null.
            if (pObject->GetGoName() == name)
                return dynamic_cast<xC2dWindowDescGo*>(pObject);
        }
        else if (pObject->GetClassId() == c_u32MetaClassId)
            return static_cast<xC2dWindowDescGo*>(pObject);
    }
    return nullptr;
}

xC2dWindowDescGo* xC2dWindowDescGo::BuildWindowFromLevel(xCGameLevel const& level, xCUIWindow& parent,
                                                         xCTStr<char> const& name)
{
    xC2dWindowDescGo* const pObject = FindGoFromLevel(level, name);
    if (!pObject)
        return nullptr;
    // Registering comes before building because creating a window can rely on resources already
    // requested, as the scroll bar does when it copies its handles.
    pObject->m_oRootElement.OnGameRegister();
    pObject->BuildWindow(parent);
    return pObject;
}

xCUIWindow* xC2dWindowDescGo::BuildWindow(xCUIWindow& parent)
{
    m_oRootElement.Build(parent);
    // Laid out against the general root rectangle, where _Build takes that of the desktop; the
    // fade time is not applied here.
    m_oRootElement.UpdateWindowsRectRec(xC2dElementDesc::GetRootRect());
    return m_oRootElement.GetWindow();
}

void xC2dWindowDescGo::SetCall(xC2dElementDesc::xCElementCall const& call, xCTStr<char> const& id, bool recursive)
{
    m_oRootElement.SetCall(call, id, recursive);
}

void xC2dWindowDescGo::ReplaceWindows()
{
    if (IsBuilt())
        m_oRootElement.UpdateWindowsRectRec(xC2dElementDesc::GetRootRect());
}
