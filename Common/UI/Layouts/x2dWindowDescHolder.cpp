// The holder of a layout streamed into a scene.
#include "Common/UI/Layouts/x2dWindowDescHolder.h"

#include "Common/Basis/Resources/xResourceRef.h"
#include "Common/Game/Levels/xGameStreamer.h"
#include "Common/Game/Scene/xGameScene.h"
#include "Common/UI/Layouts/x2dWindowDescGo.h"
#include "Common/UI/xUIWindow.h"

#include <string>

// Gives a screen its windows, either by streaming in a level and building an instance of its
// layout, or by adopting a window that already exists. The pointers to scene, level, object and
// root window are the shared state. A UI made here ends with DestroyGameUi, and an adopted one
// with ReleaseFromExistingGameUi, which leaves the window alive. GameUiCreated and
// GameUiDestroying are called while the root window exists.
void xC2dWindowDescHolder::CreateGameUiFromLevel(xCGameScene& scene, xCResourceRef const& level, xCUIWindow& parent,
                                                 xCIntRect const& rect)
{
    xCStreamedGameLevel* pLevel = nullptr;
    if (!scene.GrabStreamer().AddManualLevelIfNotExist(level, pLevel, true) || !pLevel)
        return;
    m_pLevel = pLevel;
    m_pObject = xC2dWindowDescGo::FindGoFromLevel(pLevel->m_oLevel, xCTStr<char>());
    if (!m_pObject)
        return;
    m_pRootWindow = m_pObject->m_oRootElement.BuildInstance(parent, rect);
    m_pScene = &scene;
    if (m_pRootWindow)
        GameUiCreated(*m_pRootWindow);
}

void xC2dWindowDescHolder::DestroyGameUi()
{
    if (m_pRootWindow)
    {
        GameUiDestroying();
        xCUIWindow* const pWindow = m_pRootWindow;
        // Cleared before the deletion, so code that asks the holder meanwhile finds no window.
        m_pRootWindow = nullptr;
        pWindow->DestroyAndDelete();
    }
    m_pObject = nullptr;
    // The level goes last, after the window built from its layout. An adopted window has no level,
    // and then this is skipped.
    if (m_pScene && m_pLevel)
        m_pScene->GrabStreamer().RemoveManualLevel(*m_pLevel, false);
    m_pScene = nullptr;
    m_pLevel = nullptr;
}

void xC2dWindowDescHolder::InitFromExistingGameUi(xCGameScene* scene, xCUIWindow& window)
{
    m_pScene = scene;
    m_pRootWindow = &window;
    GameUiCreated(window);
}

void xC2dWindowDescHolder::ReleaseFromExistingGameUi()
{
    if (m_pRootWindow)
        GameUiDestroying();
    m_pRootWindow = nullptr;
    m_pScene = nullptr;
}

void xC2dWindowDescHolder::SetVisible(bool visible)
{
    if (m_pRootWindow)
        m_pRootWindow->_SetVisible(visible, false);
    // Called even without a window, so an override must not count on one.
    OnVisibilityChanged();
}

void xC2dWindowDescHolder::SetVisibleRightNow(bool visible)
{
    if (m_pRootWindow)
        m_pRootWindow->_SetVisible(visible, true);
    OnVisibilityChanged();
}

bool xC2dWindowDescHolder::IsVisible() const
{
    return m_pRootWindow && m_pRootWindow->IsVisible();
}

void xC2dWindowDescHolder::MoveToTop()
{
    xCUIWindow* const pParent = m_pRootWindow ? m_pRootWindow->GetParent() : nullptr;
    if (!pParent)
        return;
    // Removing and adding again makes the window the newest child of its parent.
    pParent->RemoveChild(*m_pRootWindow);
    pParent->AddChild(*m_pRootWindow);
}

void xC2dWindowDescHolder::GetResourceRef(xCTStr<char> const& path, xCResourceRef& out) const
{
    // Keeps the resource class and drops the old path, so a path that cannot be split leaves an
    // empty reference.
    out = xCResourceRef(out.GetResourceClass());
    if (path.IsEmpty())
        return;
    std::string sPath(path.Sz());
    for (char& c : sPath)
        if (c == '\\')
            c = '/';
    // The first slash divides the path: "Ui\Menu\a.png" becomes "Ui" and "Menu/a.png".
    std::string::size_type const uSlash = sPath.find('/');
    if (uSlash == std::string::npos)
        return;
    out.Set(xCTStr<char>(sPath.substr(0, uSlash).c_str()), xCTStr<char>(sPath.substr(uSlash + 1).c_str()));
}
