// The spot-light shadow mask: a placed box that restricts its light's shadow
// to the cone from the light that just encloses the box. It applies itself
// when activated (by script, a cinematic bloc, at start) or when its camera
// becomes the active camera, and removes its override when deactivated or
// when another camera becomes active.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Game/Objects/xGoPtr.h"
#include "Common/Game/Objects/xMatrixGo.h"
#include "Common/Math/Values/xVec3.h"

class xCBaseLightGo;
class xCCameraGameObject;
class xCCameraSceneContext;

class xCSpotLightShadowMaskGo : public xCMatrixGo
{
    xMETA_CLASS(xCSpotLightShadowMaskGo, xCMatrixGo, 0x019DA503u);

public:
    static void StaticConstructor(xCMetaClass& meta);

    // The widest half angle, just below a right angle.
    static constexpr float c_fMaxHalfAngle = 1.5607964f;
    static constexpr float c_fNoLightHalfAngle = 0.7853982f;

    xCSpotLightShadowMaskGo();
    ~xCSpotLightShadowMaskGo() override;

    // After the matrix part: the light, active on start, the camera, the half extent.
    bool Serialize(xISerializer& serializer) override;
    void OnGameRegister() override;
    void OnPostGameRegister() override;
    void OnGameUnregister() override;
    void GameStart() override;
    void GameStop() override;
    void DebugDraw(xCImRenderer const& renderer, xCDebugDrawInfo const& info) const override;
    // The box from minus to plus the half extent under the matrix.
    void GetWorldOBox(xCOBox3& box) const override;
    // Moves the box; an applied mask applies again.
    void SetInitialPos(xCVec3 const& pos) override;

    void Activate();
    void Deactivate();
    // As Activate and Deactivate, but nothing when the flag has the value already.
    void Sc_Activate();
    void Sc_Deactivate();
    void _UnApplySettingsToLight();
    void Ui_SetHalfExtent(xCVec3 const& halfExtent);
    void Ui_SetLightPtr(xCTGoPtr<xCBaseLightGo> const& light);
    void Ui_SetCamPtr(xCTGoPtr<xCCameraGameObject> const& camera);

    xCBaseLightGo* GetTargetLight() const;
    xCCameraGameObject* GetCamera() const;
    // The cone's half angle from the light through the box; pi/4 without a light.
    float ComputeHalfAngle() const;
    float ComputeHalfSize() const;
    // The camera context's listener.
    void OnCameraChange(xCCameraGameObject* camera);

    bool IsActive() const { return m_bActive; }
    bool IsApplied() const { return m_bApplied; }
    xCVec3 const& GetHalfExtent() const { return m_vHalfExtent; }

    xCVec3 m_vHalfExtent = xCVec3(1.0f, 1.0f, 1.0f);
    xCTGoPtrImpl<xCBaseLightGo> m_oTargetLight;
    xCTGoPtrImpl<xCCameraGameObject> m_oCamera;
    bool m_bActiveOnStart = false;

private:
    // Pushes this mask's override (once) on the resolved light.
    void _ApplySettingsToLight();
    // Removes and pushes again when applied.
    void _ReapplyIfApplied();
    void _RemoveCameraListener();

    bool m_bActive = false;
    bool m_bApplied = false;
    xCCameraSceneContext* m_pCameraContext = nullptr;
};
