// The placed light: the abstract base of the directional, spot and omni
// light objects, each embedding one light component. It adds the scripted
// visibility and intensities, the active camera's switch, the saved state,
// an optional controller that takes over the light's visibility, and the
// lens flare that sits on the light. Also the controllers' base.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Game/Framework/xGoState.h"
#include "Common/Game/Lights/xGoCptLensFlareRuntime.h"
#include "Common/Game/Objects/xGameObject.h"
#include "Common/Game/Objects/xImmaterialGo.h"
#include "Common/Math/Values/xQuaternion.h"
#include "Common/Math/Values/xVec3.h"

class xCBaseLightGo;
class xCGoCptLightBase;
struct xC3dLightBaseShadow;

// Takes over the visibility of the lights that name it.
class xCLightControllerGo : public xIImmaterialGo
{
    xMETA_ABSTRACT_CLASS(xCLightControllerGo, xIImmaterialGo, 0x0877FE18u);

public:
    static void StaticConstructor(xCMetaClass& meta);

    // The light would change its visibility: the controller shows, hides or dims it.
    virtual void LightVisibilityChanged(xCBaseLightGo& light) = 0;
    // The light's saved state was loaded.
    virtual void LightLoaded(xCBaseLightGo& light) = 0;
    virtual void Attach(xCBaseLightGo& light) = 0;
    virtual void Detach(xCBaseLightGo& light) = 0;
};

// The saved state of a placed light.
class xCGoStateBaseLight : public xIGoState
{
    xMETA_CLASS(xCGoStateBaseLight, xIGoState, 0x06AD825Au);

public:
    static void StaticConstructor(xCMetaClass& meta);

    bool Serialize(xISerializer& serializer) override;

    bool m_bVisible = false;
    bool m_bCameraEnabled = true;
};

class xCBaseLightGo : public xCGameObject
{
    xMETA_ABSTRACT_CLASS(xCBaseLightGo, xCGameObject, 0x019DA502u);

public:
    static void StaticConstructor(xCMetaClass& meta);

    ~xCBaseLightGo() override;

    bool Serialize(xISerializer& serializer) override;
    void OnGameRegister() override;
    void OnPostGameRegister() override;
    void OnGameUnregister() override;
    void GameCheck(xSGameCheck::EType kind, xCGameReport& report) const override;
    void GameStart() override;
    void GameStop() override;
    void SetVisible(bool visible) override;
    bool IsImRVisibleWhenHidden() const override { return true; }
    void DebugDraw(xCImRenderer const& renderer, xCDebugDrawInfo const& info) const override;
    // A cube on the initial position, larger the farther the camera is.
    void GetWorldOBox(xCOBox3& box) const override;
    void SetVisibleOnStart(bool visible) override;
    xIMetaType const* GetGoStateType() const override;
    void SaveGoState(xIGoState& state) const override;
    void LoadGoState(xIGoState const& state) override;
    xCVec3 GetInitialPos() const override { return m_vInitialPos; }
    xCQuaternion GetInitialRot() const override { return m_qInitialRot; }

    // Ignored while camera independent is set.
    void SetCameraEnabled(bool enabled);
    bool IsCameraEnabled() const { return m_bCameraEnabled; }
    // Lit: visible and camera enabled, unless a controller decides.
    void UpdateLightVisibility();
    // Whether the light is lit as the object would show it itself.
    bool IsLit() const { return IsVisible() && m_bCameraEnabled; }
    void SetShadowOverride(xC3dLightBaseShadow const& shadow, xISerializable* owner);
    void ClearShadowOverride(xISerializable* owner);
    // The flare sits there from now on.
    void ForceLensFlareWorldPosition(xCVec3 const& position);
    xCVec3 ComputeLensFlarePosition() const;
    void _ComputeLensFlareEmissionParam(xSLensFlareEmissionParam& param);

    xCGoCptLightBase& GrabLightCpt() { return *m_pLightCpt; }
    xCGoCptLightBase const& GetLightCpt() const { return *m_pLightCpt; }
    xCGoCptLensFlareRuntime& GrabLensFlare() { return m_oLensFlare; }
    xCLightControllerGo* GetController() const { return m_oController.GetResolved(); }

    // Script methods.
    bool Sc_IsLightVisible() const { return Sc_IsVisible(); }
    void Sc_SetLightVisible(bool visible) { Sc_SetVisible(visible); }
    void Sc_ToggleLightVisibility() { Sc_ToggleVisibility(); }
    void Sc_HideLight() { Sc_Hide(); }
    void Sc_ShowLight() { Sc_Show(); }
    void Sc_SetDiffuseIntensity(float intensity);
    void Sc_SetAmbientIntensity(float intensity);
    void Sc_SetSpecularIntensity(float intensity);
    void Sc_SetSpecularPower(float power);

    xCVec3 m_vFlareOffset;
    xCTGoPtrImpl<xCGameObject> m_oFlarePositionGo;
    bool m_bUseFlareOffset = false;
    xCTGoPtrImpl<xCLightControllerGo> m_oController;
    bool m_bCameraIndependent = false;
    // Written by controllers, added last to the flare position.
    xCVec3 m_vFlareJitter;

protected:
    // The kind gives its embedded component.
    explicit xCBaseLightGo(xCGoCptLightBase& component);

    xCVec3 m_vInitialPos;
    xCQuaternion m_qInitialRot = xCQuaternion::Identity;

private:
    xCGoCptLensFlareRuntime m_oLensFlare;
    bool m_bCameraEnabled = true;
    bool m_bFlarePositionForced = false;
    xCVec3 m_vForcedFlarePosition;
    xCGoCptLightBase* m_pLightCpt;
};
