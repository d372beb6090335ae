// Streams a level into a running scene and builds its layout under a given
// window; tearing the interface down removes the level from the scene
// again. Game classes override the three hooks.
#pragma once

#include "Common/Kernel/Strings/xString.h"
#include "Common/Math/Values/xIntRect.h"

class xC2dWindowDescGo;
class xCGameScene;
class xCResourceRef;
class xCStreamedGameLevel;
class xCUIWindow;

class xC2dWindowDescHolder
{
public:
    xC2dWindowDescHolder() = default;
    virtual ~xC2dWindowDescHolder() = default;
    xC2dWindowDescHolder(xC2dWindowDescHolder const&) = delete;
    xC2dWindowDescHolder& operator=(xC2dWindowDescHolder const&) = delete;

    virtual void GameUiCreated(xCUIWindow&) {}
    virtual void GameUiDestroying() {}
    virtual void OnVisibilityChanged() {}

    // The level added to the scene as a manual level when it is not there;
    // an instance of its layout object built under parent into rect. Without
    // such an object nothing is built.
    void CreateGameUiFromLevel(xCGameScene& scene, xCResourceRef const& level, xCUIWindow& parent,
                               xCIntRect const& rect);
    void DestroyGameUi();
    void InitFromExistingGameUi(xCGameScene* scene, xCUIWindow& window);
    void ReleaseFromExistingGameUi();
    void _GameUiDestroying() { GameUiDestroying(); }

    void SetVisible(bool visible);
    void SetVisibleRightNow(bool visible);
    bool IsVisible() const;
    // Last and so topmost among its siblings.
    void MoveToTop();

    // "archive/path" (back-slashes read as slashes) into out; a text
    // without a separator leaves out empty.
    void GetResourceRef(xCTStr<char> const& path, xCResourceRef& out) const;

    xCUIWindow* GetRootWindow() const { return m_pRootWindow; }
    xC2dWindowDescGo* GetObject() const { return m_pObject; }

protected:
    xCGameScene* m_pScene = nullptr;
    xCStreamedGameLevel* m_pLevel = nullptr;
    xC2dWindowDescGo* m_pObject = nullptr;
    xCUIWindow* m_pRootWindow = nullptr;
};
