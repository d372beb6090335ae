// Light components: a game-object component owning one light of the scene
// graph. It keeps the light's settings while the light does not exist,
// creates the light on its first showing, forwards every change to it, and
// keeps a stack of shadow overrides pushed by other objects. Kinds: spot,
// omni and directional.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Game/Objects/xGoComponent.h"
#include "Common/Kernel/Containers/xNodeList.h"
#include "Common/Kernel/Containers/xVector.h"
#include "Common/Kernel/Strings/xString.h"
#include "Common/Kernel/Values/xColor.h"
#include "Common/Math/Values/xQuaternion.h"
#include "Common/Math/Values/xTriBool.h"
#include "Common/Math/Values/xVec3.h"
#include "Common/Render/Scene/x3dDirectionalLight.h"
#include "Common/Render/Scene/x3dOmniLight.h"
#include "Common/Render/Scene/x3dSpotLight.h"

class xC3dLightBase;
class xISerializable;

// A shadow restriction: the cone from the light's position through a masked region.
struct xC3dLightBaseShadow
{
    xUInt8 m_u8Active = 0;
    xCVec3 m_vDirection;
    xCVec3 m_vOrigin;
    float m_fHalfAngle = 0.0f;
};

class xCGoCptLightBase : public xCGoComponent, public xCTNodeListNode<xCGoCptLightBase, 0u>
{
    xMETA_ABSTRACT_CLASS(xCGoCptLightBase, xCGoComponent, 0x0150D5F2u);

public:
    static void StaticConstructor(xCMetaClass& meta);

    struct xSShadowOvr
    {
        xC3dLightBaseShadow m_oShadow;
        xISerializable* m_pOwner = nullptr;
    };

    xCGoCptLightBase();
    // Every setting and the override stack; no light is created.
    xCGoCptLightBase(xCGoCptLightBase const& other);
    ~xCGoCptLightBase() override;

    bool Serialize(xISerializer& serializer) override;
    void OnGameRegister() override;
    void OnGameUnregister() override;
    // Highlighted or selected: the forced layer's name above the owner.
    void DebugDraw(xCImRenderer const& renderer, xCDebugDrawInfo const& info) const override;

    virtual bool GetShadowCastAvailable() const { return true; }
    // The embedded light, filled with the kind's own values.
    virtual xC3dLightBase& OnCreateLight() = 0;
    virtual void OnDestroyLight(xC3dLightBase& light) = 0;

    void SetColor(xCColor const& color);
    void SetAmbientIntensity(float intensity);
    void SetDiffuseIntensity(float intensity);
    void SetSpecExponent(float exponent);
    void SetSpecIntensity(float intensity);
    void SetShadowBiasBase(float bias);
    void SetShadowBiasBoostRatio(float ratio);
    void SetShadowMapFactor(unsigned factor);
    void SetIsDeferred(bool deferred);
    void SetShadowFaceCull(xCTriBool cull);
    void SetLightOutOfShadow(bool outOfShadow);
    void SetCastsShadow(bool casts);
    void SetQualityLevelToEnableshadow(unsigned level);
    // The render settings' quality level reaches the stored level.
    bool GetShadowEnabledByQualityLevel() const;
    void SetForceRenderLayerName(xCTStr<char> const& name);
    xCTString<char> const& GetForceRenderLayerName() const { return m_sForceRenderLayerName; }
    void SetVisibleOnStart(bool visible);
    bool IsVisibleOnStart() const { return m_bVisibleOnStart; }

    void Show();
    void Hide();
    void SetVisible(bool visible);
    bool GetVisible() const;
    void CreateInSceneGraph(bool visible);
    void DestroyInSceneGraph();

    void SetShadowOverride(xC3dLightBaseShadow const& shadow, xISerializable* owner);
    // Removes the owner's lowest entry.
    void ClearShadowOverride(xISerializable* owner);
    bool GetTopShadowOverride(xC3dLightBaseShadow& out) const;
    void _ApplyOverrideToLight();
    // The shadow-casting rule on the light, as the settings are now.
    void RefreshShadowCasting();
    // Every component evaluates its shadow-casting rule again (the render
    // settings' quality level changed).
    static void RenderSettingsChanged();

    float GetDiffuseIntensity() const { return m_fDiffuseIntensity; }
    float GetAmbientIntensity() const { return m_fAmbientIntensity; }
    float GetSpecExponent() const { return m_fSpecExponent; }
    float GetSpecIntensity() const { return m_fSpecIntensity; }
    bool GetCastsShadow() const { return m_bCastsShadow; }
    unsigned GetQualityLevelToEnableShadow() const { return m_uQualityLevelToEnableShadow; }
    xCColor const& GetColor() const { return m_cColor; }
    xC3dLightBase* GetLight() const { return m_pLight; }
    xCTVector<xSShadowOvr> const& GetShadowOverrides() const { return m_voShadowOverrides; }

protected:
    // Details are drawn for a highlighted or selected light, or while the scene runs.
    bool _DrawsDetails(xCDebugDrawInfo const& info) const;
    // The owner's initial position, the origin without one.
    xCVec3 _GetOwnerInitialPos() const;
    // Writes the node's position and orientation (marked changed only when they differ).
    static void _WriteNode(xC3dLightBase& light, xCVec3 const* position, xCQuaternion const* orientation);

    float m_fSpecExponent = 1.0f;
    float m_fSpecIntensity = 1.0f;
    float m_fAmbientIntensity = 0.0f;
    float m_fDiffuseIntensity = 1.0f;
    bool m_bVisibleOnStart = true;
    bool m_bDeferred = false;
    bool m_bCastsShadow = false;
    unsigned m_uQualityLevelToEnableShadow = 100;
    float m_fShadowBiasBase = 0.00001f;
    float m_fShadowBiasBoostRatio = 0.0f;
    xCTriBool m_oShadowFaceCull;
    bool m_bLightOutOfShadow = true;
    unsigned m_uShadowMapFactor = 1;
    xCColor m_cColor = xColors::White;
    xCTString<char> m_sForceRenderLayerName;
    xC3dLightBase* m_pLight = nullptr;
    xCTVector<xSShadowOvr> m_voShadowOverrides;

private:
    bool _ComputeCastsShadow() const { return m_bCastsShadow && GetShadowEnabledByQualityLevel(); }
};

class xCGoCptSpotLight : public xCGoCptLightBase
{
    xMETA_CLASS(xCGoCptSpotLight, xCGoCptLightBase, 0x0150F826u);

public:
    static void StaticConstructor(xCMetaClass& meta);

    xCGoCptSpotLight();
    xCGoCptSpotLight(xCGoCptSpotLight const& other);
    ~xCGoCptSpotLight() override;

    bool Serialize(xISerializer& serializer) override;
    // The class icon; in detail the cone out to distance + falloff, its axis
    // to distance - falloff, and a light star.
    void DebugDraw(xCImRenderer const& renderer, xCDebugDrawInfo const& info) const override;
    xC3dLightBase& OnCreateLight() override;
    void OnDestroyLight(xC3dLightBase& light) override;

    xCVec3 GetTranslation() const { return m_vTranslation; }
    void SetTranslation(xCVec3 const& translation);
    xCQuaternion GetOrientation() const { return m_qOrientation; }
    void SetOrientation(xCQuaternion const& orientation);
    // At least the falloff.
    float GetDistance() const { return m_fDistance; }
    void SetDistance(float distance);
    // Between 0 and the distance.
    float GetDistanceFalloff() const { return m_fDistanceFalloff; }
    void SetDistanceFalloff(float falloff);
    float GetAngleMax() const { return m_fAngleMax; }
    void SetAngleMax(float radians);
    float GetAngleMin() const { return m_fAngleMin; }
    void SetAngleMin(float) {}
    bool GetShadowOnly() const { return m_bShadowOnly; }
    void SetShadowOnly(bool shadowOnly);
    bool GetShadowAfterAllLights() const { return m_bShadowAfterAllLights; }
    void SetShadowAfterAllLights(bool after);
    void _UpdateShadowMode();
    xC3dSpotLight const& GetSpotLight() const { return m_oLight; }

private:
    void _UpdateDistances();

    float m_fDistance = 10.0f;
    float m_fDistanceFalloff = 0.0f;
    float m_fAngleMin = 0.19634954f;
    float m_fAngleMax = 0.39269908f;
    bool m_bShadowOnly = false;
    bool m_bShadowAfterAllLights = false;
    xC3dSpotLight m_oLight;
    xCQuaternion m_qOrientation = xCQuaternion::Identity;
    xCVec3 m_vTranslation;
};

class xCGoCptOmniLight : public xCGoCptLightBase
{
    xMETA_CLASS(xCGoCptOmniLight, xCGoCptLightBase, 0x004143C9u);

public:
    static void StaticConstructor(xCMetaClass& meta);

    xCGoCptOmniLight();
    xCGoCptOmniLight(xCGoCptOmniLight const& other);
    ~xCGoCptOmniLight() override;

    bool Serialize(xISerializer& serializer) override;
    // Reads "xCGoCptLight" as this class.
    bool OnLoadingChangedClassHierarchy(xCSerializationChangeInfo& info) override;
    // The layer name and the class icon; in detail a light star and the
    // sphere circles of radius + falloff and radius - falloff.
    void DebugDraw(xCImRenderer const& renderer, xCDebugDrawInfo const& info) const override;
    xC3dLightBase& OnCreateLight() override;
    void OnDestroyLight(xC3dLightBase&) override {}

    xCVec3 GetTranslation() const { return m_vTranslation; }
    // The node sits at the translation plus the position offset.
    void SetTranslation(xCVec3 const& translation);
    float GetRadius() const { return m_fRadius; }
    void SetRadius(float radius);
    float GetFalloff() const { return m_fFalloff; }
    void SetFalloff(float falloff);
    xCVec3 GetPosOffset() const { return m_vPosOffset; }
    // The translation becomes the owner's initial position.
    void SetPosOffset(xCVec3 const& offset);
    xC3dOmniLight const& GetOmniLight() const { return m_oLight; }

private:
    void _UpdateDistances();

    xC3dOmniLight m_oLight;
    xCVec3 m_vTranslation;
    xCVec3 m_vPosOffset;
    float m_fRadius = 5.0f;
    float m_fFalloff = 0.0f;
};

class xCGoCptDirectionnalLight : public xCGoCptLightBase
{
    xMETA_CLASS(xCGoCptDirectionnalLight, xCGoCptLightBase, 0x016CC89Eu);

public:
    static void StaticConstructor(xCMetaClass& meta);

    xCGoCptDirectionnalLight();
    xCGoCptDirectionnalLight(xCGoCptDirectionnalLight const& other);
    ~xCGoCptDirectionnalLight() override;

    bool Serialize(xISerializer& serializer) override;
    // The class icon; in detail the direction, a light star and, while it
    // casts shadows, the shadow's near square and box.
    void DebugDraw(xCImRenderer const& renderer, xCDebugDrawInfo const& info) const override;
    xC3dLightBase& OnCreateLight() override;
    void OnDestroyLight(xC3dLightBase&) override {}

    xCVec3 GetTranslation() const { return m_vTranslation; }
    void SetTranslation(xCVec3 const& translation);
    xCQuaternion GetOrientation() const { return m_qOrientation; }
    void SetOrientation(xCQuaternion const& orientation);
    void SetShadowExtent(float extent);
    void SetShadowNear(float distance);
    void SetShadowFar(float distance);
    float GetShadowExtent() const { return m_fShadowExtent; }
    float GetShadowNear() const { return m_fShadowNear; }
    float GetShadowFar() const { return m_fShadowFar; }
    xC3dDirectionalLight const& GetDirectionalLight() const { return m_oLight; }

private:
    void _CopyShadowValues();

    xC3dDirectionalLight m_oLight;
    xCVec3 m_vTranslation;
    xCQuaternion m_qOrientation = xCQuaternion::Identity;
    float m_fShadowExtent = 100.0f;
    float m_fShadowNear = 1.0f;
    float m_fShadowFar = 250.0f;
};
