// The game's running scene: the engine's game scene with the physics and
// camera contexts, the level preloaded in the background and the current
// progress save, which it reads from files and applies to its levels.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Game/xKmClassTable.h"
#include "Common/Basis/Resources/xResourceRef.h"
#include "Common/Game/Scene/xGameScene.h"
#include "Common/Kernel/Strings/xStr.h"
#include "Game/xKmGameSave.h"

class xCCameraSceneContext;
class xCMetaClass;
class xIPhysicSceneContext;

class xCKmGameScene : public xCGameScene
{
    xMETA_CLASS(xCKmGameScene, xCGameScene, xKmClassId("xCKmGameScene"));

public:
    static void StaticConstructor(xCMetaClass& meta);

    // The physics module's context, then a camera context, join the scene.
    xCKmGameScene();
    xIMetaClass* GetMetaClass() const override;
    xUInt32 GetClassId() const override;
    ~xCKmGameScene() override;

    // The current save, refreshed, written in the binary format.
    bool SaveCurrentState(xCTStr<char> const& path) override;

    // A reference no master level equals joins the masters (while loading);
    // an empty one takes the preloaded level out. Either is kept.
    void SetPreloadDesc(xCResourceRef const& reference);
    xCResourceRef const& GetPreloadDesc() const { return m_oPreloadDesc; }

    // Reads the named file into the current save (binary for ".xb", any
    // case) and applies it with its play time; a file that cannot be read
    // leaves the scene as it was. The flags are not used.
    void LoadFileSave(xCTStr<char> const& name, bool applyNow, bool debugSave);
    void ClearCurrentSave() { m_oCurrentSave.Clear(); }
    xCKmGameSave& GrabCurrentSave() { return m_oCurrentSave; }
    xCKmGameSave const& GetCurrentSave() const { return m_oCurrentSave; }

    float GetPlayTime() const { return m_fPlayTime; }
    void SetPlayTime(float seconds) { m_fPlayTime = seconds; }
    void SetIsCurrentlyLoading(bool loading) { m_bCurrentlyLoading = loading; }
    bool GetIsCurrentlyLoading() const { return m_bCurrentlyLoading; }

    xIPhysicSceneContext* GetPhysicContext() const { return m_pPhysicContext; }
    xCCameraSceneContext* GetCameraContext() const { return m_pCameraContext; }

private:
    xCKmGameSave m_oCurrentSave;
    float m_fPlayTime = 0.0f;
    xIPhysicSceneContext* m_pPhysicContext = nullptr;
    xCCameraSceneContext* m_pCameraContext = nullptr;
    xCResourceRef m_oPreloadDesc;
    bool m_bCurrentlyLoading = false;
};
