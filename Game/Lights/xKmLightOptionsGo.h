// Options placed next to a light that tell the outline pass how the light
// reveals outlines: on or off, moved, as a sphere of a given radius, and
// only while a given camera is the active one.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Game/Objects/xGoPtr.h"
#include "Common/Game/Objects/xImmaterialGo.h"
#include "Common/Math/Values/xVec3.h"
#include "Game/App/xKmClassTable.h"

class xCBaseLightGo;
class xCCameraGameObject;
class xCCameraSceneContext;

class xCKmLightOptionsGo : public xIImmaterialGo
{
    xMETA_CLASS(xCKmLightOptionsGo, xIImmaterialGo, xKmClassId("xCKmLightOptionsGo"));

public:
    static void StaticConstructor(xCMetaClass& meta);

    xCKmLightOptionsGo();
    ~xCKmLightOptionsGo() override;
    xCKmLightOptionsGo(xCKmLightOptionsGo const&) = delete;
    xCKmLightOptionsGo& operator=(xCKmLightOptionsGo const&) = delete;

    // The object, the light, active on start, the camera, the offset,
    // enabled, the size ratio; from minor 1 use radius and the radius; from
    // minor 2 the position object.
    bool Serialize(xISerializer& serializer) override;
    void OnGameRegister() override;
    void OnPostGameRegister() override;
    void OnGameUnregister() override;
    void GameStart() override;
    void GameStop() override;
    // Selected or highlighted: the volume the options give the light, at its
    // place plus the offset (a sphere of the radius, or the light's own
    // volume scaled by the size ratio).
    void DebugDraw(xCImRenderer const& renderer, xCDebugDrawInfo const& info) const override;

    void Activate();
    void Deactivate();
    // The same, only on a change.
    void Sc_Activate();
    void Sc_Deactivate();

    void Ui_SetLightPtr(xCTGoPtr<xCBaseLightGo> const& light);
    void Ui_SetCamPtr(xCTGoPtr<xCCameraGameObject> const& camera);
    xCBaseLightGo* GetLight() const { return m_pLight.GetResolved(); }
    xCCameraGameObject* GetCamera() const { return m_pCamera.GetResolved(); }

    // The camera context's listener: applied while the options' camera is
    // the active one, unapplied otherwise, whatever the active flag.
    void _OnCameraChange(xCCameraGameObject* camera);
    void _ApplySettingsToLight();
    void _UnApplySettingsToLight();

    bool IsActive() const { return m_bActive; }
    bool IsApplied() const { return m_bApplied; }

    xCTGoPtrImpl<xCBaseLightGo> m_pLight;
    bool m_bActiveOnStart = true;
    bool m_bEnabled = true;
    xCTGoPtrImpl<xCCameraGameObject> m_pCamera;
    xCVec3 m_vOffset;
    float m_fSizeRatio = 1.0f;
    bool m_bUseRadius = false;
    float m_fRadius = 3.0f;
    xCTGoPtrImpl<xCGameObject> m_pPositionGo;

private:
    void _RemoveCameraListener();

    bool m_bActive = false;
    bool m_bApplied = false;
    xCCameraSceneContext* m_pCameraContext = nullptr;
};
