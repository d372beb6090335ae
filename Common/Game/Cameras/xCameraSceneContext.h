// The camera scene context: the per-scene service that picks the camera
// object of the best active staging volume, blends towards it and writes it
// into the game camera every frame, then runs the root camera modifier on
// the game camera. Camera objects and stagings find it by its exact class.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Basis/Serialization/xSerializable.h"
#include "Common/Game/Cameras/xCameraModifier.h"
#include "Common/Game/Scene/xGameSceneContext.h"
#include "Common/Kernel/Application/xCall.h"
#include "Common/Kernel/Containers/xNodeList.h"
#include "Common/Kernel/Containers/xVector.h"
#include "Common/Kernel/Strings/xString.h"
#include "Common/Render/Cameras/xCamera.h"

class xCCameraGameObject;
class xCCameraSceneContext;
class xCCameraStagingGO;
class xCGameScene;
class xCMetaClass;

// What the editor shows of a context: the camera and the staging in use.
class xCCameraSceneContextDebugObject : public xISerializable
{
    xMETA_CLASS(xCCameraSceneContextDebugObject, xISerializable, 0x08095825u);

public:
    static void StaticConstructor(xCMetaClass& meta);

    explicit xCCameraSceneContextDebugObject(xCCameraSceneContext* context = nullptr) : m_pContext(context) {}

    // The requested camera's name, or "<no camera>".
    xCTString<char> Ui_GetCamera() const;
    // The best staging's name, or "<no staging>".
    xCTString<char> Ui_GetStaging() const;

private:
    xCCameraSceneContext* m_pContext;
};

class xCCameraSceneContext : public xIGameSceneContext
{
    xMETA_CLASS(xCCameraSceneContext, xIGameSceneContext, 0x03641BB3u);

public:
    static void StaticConstructor(xCMetaClass& meta);

    static constexpr int c_iStepPriority = 0;
    static constexpr xUInt32 c_u32StepId = 56892339u;
    // How far parent chains are followed.
    static constexpr unsigned c_uMaxParentLinks = 21;

    using xTCameraChangeListener = xCTCall1<xCCameraGameObject*>;

    xCCameraSceneContext() = default;
    xIMetaClass* GetMetaClass() const override;
    xUInt32 GetClassId() const override;
    ~xCCameraSceneContext() override;

    void AddToScene(xIGameScene& scene) override;
    void RemoveFromScene(xIGameScene& scene) override;
    void PreGameStart() override;
    void PreGameUpdate(xSTime const& time) override;
    void PostGameStop() override;
    void DebugDraw(xCImRenderer const& renderer, xCDebugDrawInfo const& info) const override;

    // Takes effect only between PreGameUpdate and the context's step of one
    // frame, and a staging that offers a camera overrides it.
    void SetActiveCamera(xCCameraGameObject* camera) { m_pRequestedCamera = camera; }
    // The staging joins the active list, first, and may become the best.
    void SetStagingActive(xCCameraStagingGO& staging);
    // The staging leaves the active list; the best is chosen again when it was the best.
    void NofyStagingRemoved(xCCameraStagingGO& staging);
    // Forgets the object wherever it is the current, source or requested camera.
    void NofyCameraRemoved(xCCameraGameObject& camera);

    // The frame's work: staging choice, switch, blend or apply, root modifier.
    void _Update(xSTime const& time);

    // The game camera of the scene's game; null without one.
    xCCamera* GrabGameCamera() const;
    xCCameraModifier& GrabRootModifier() { return m_oRootModifier; }
    xCCameraGameObject* GetCurrentCamera() const { return m_pCurrentCamera; }
    xCCameraGameObject* GetRequestedCamera() const { return m_pRequestedCamera; }
    xCCameraGameObject* GetBlendSource() const { return m_pBlendSource; }
    xCCameraStagingGO* GetBestStaging() const { return m_pBestStaging; }
    xCTNodeList<xCCameraStagingGO, 0u> const& GetActiveStagings() const { return m_oActiveStagings; }
    xCCamera const& GetLastView() const { return m_oLastView; }
    xCCameraSceneContextDebugObject* GetDebugObject() const { return m_pDebugObject; }
    // Seconds since the active camera last changed: 0 on the frame of a switch.
    float GetTimeSinceCameraChange() const { return m_fTimeSinceCameraChange; }

    // The scene's context of exactly this class; null when it has none.
    static xCCameraSceneContext* Find(xCGameScene const* scene);

    // Public: the game's settings set the delay, listeners add and remove themselves.
    float m_fSwitchDelay = 0.0f;
    float m_fSwitchTimer = 0.0f;
    xCTVector<xTCameraChangeListener> m_voCameraChangeListeners;
    float m_fBlendElapsed = 0.0f;
    float m_fBlendDuration = 0.0f;
    bool m_bFirstSwitch = true;
    float m_fTimeSinceCameraChange = 0.0f;

private:
    void _Switch();
    void _Show(xSTime const& time, xCCamera& camera);

    xCCamera m_oLastView;
    xCCameraGameObject* m_pCurrentCamera = nullptr;
    xCCameraGameObject* m_pBlendSource = nullptr;
    xCCameraGameObject* m_pRequestedCamera = nullptr;
    xCCameraStagingGO* m_pBestStaging = nullptr;
    xCCameraModifier m_oRootModifier;
    xCTNodeList<xCCameraStagingGO, 0u> m_oActiveStagings;
    xCCameraSceneContextDebugObject* m_pDebugObject = nullptr;
};
