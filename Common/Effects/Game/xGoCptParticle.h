// The particle component: the editable emitter of older levels. Its values
// (rate, life, size, speed, spreads, colour and size ramps, texture) drive a
// legacy emitter object with one emit point and its legacy modifiers, which
// also runs the modern effect setting the component holds. It emits
// continuously ("Emits on start") or, once played, for a set duration.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Basis/Resources/xResourceHandle.h"
#include "Common/Basis/Resources/xResourceRef.h"
#include "Common/Effects/Effect/x3dParticleEffectSetting.h"
#include "Common/Effects/Effectors/xParticleColorAlphaMode.h"
#include "Common/Game/Objects/xGoComponent.h"
#include "Common/Kernel/Values/xColor.h"
#include "Common/Math/Curves/xRamp.h"
#include "Common/Math/Values/xQuaternion.h"
#include "Common/Math/Values/xVec3.h"
#include "Common/Render/Shading/xMaterial.h"

class xC3dParticleEffectorColorRampOld;
class xC3dParticleEffectorFadeWithLife;
class xC3dParticleEffectorForceField;
class xC3dParticleEffectorSizeRampOld;
class xC3dParticleModSizeWithLifeOld;
class xCBasic3dGraphNode;
class xCBox3;
class xCParticlesEmitterLegacy3dObject;
class xCTexture;
class xI3dGraphNode;
struct xSParticlesEmitterEmitPoint;
struct xSTime;

class xCGoCptParticle : public xCGoComponent
{
    xMETA_CLASS(xCGoCptParticle, xCGoComponent, 0x003DFBF0);

public:
    static constexpr xUInt32 c_uCurrentMinor = 12;

    static void StaticConstructor(xCMetaClass& meta);

    xCGoCptParticle();
    // Every value, both ramps, the texture (shared) and the particle setting;
    // the copy is not registered.
    xCGoCptParticle(xCGoCptParticle const& other);
    xCGoCptParticle& operator=(xCGoCptParticle const&) = delete;
    ~xCGoCptParticle() override;

    bool Serialize(xISerializer& serializer) override;

    void OnGameRegister() override;
    void OnGameUnregister() override;
    void GameStart() override;
    void GameStop() override;

    bool GetEmitsOnStart() const { return m_bEmitsOnStart; }
    void SetEmitsOnStart(bool emits);
    xCResourceRef const& UIGetTextureRef() const { return m_rrTexture; }
    void UISetTextureRef(xCResourceRef const& reference);
    float GetParticlePerSecond() const { return m_fParticlePerSecond; }
    void SetParticlePerSecond(float rate);
    unsigned GetParticleBatch() const { return m_uParticleBatch; }
    void SetParticleBatch(unsigned batch);
    float GetLifeMean() const { return m_fLifeMean; }
    void SetLifeMean(float mean);
    float GetLifeBias() const { return m_fLifeBias; }
    void SetLifeBias(float bias);
    float GetSizeMean() const { return m_fSizeMean; }
    void SetSizeMean(float mean);
    float GetSizeBias() const { return m_fSizeBias; }
    void SetSizeBias(float bias);
    bool GetSmallerWithLife() const { return m_bSmallerWithLife; }
    void SetSmallerWithLife(bool smaller);
    bool GetOrientWithSpeed() const { return m_bOrientWithSpeed; }
    void SetOrientWithSpeed(bool orient);
    float GetAspectRatio() const { return m_fAspectRatio; }
    // Applies every time.
    void SetAspectRatio(float ratio);
    float GetRotSpeedMean() const { return m_fRotSpeedMean; }
    void SetRotSpeedMean(float mean);
    float GetRotSpeedBias() const { return m_fRotSpeedBias; }
    void SetRotSpeedBias(float bias);
    xCVec3 const& GetPosMean() const { return m_v3PosMean; }
    void SetPosMean(xCVec3 const& mean);
    xCVec3 const& GetPosBias() const { return m_v3PosBias; }
    void SetPosBias(xCVec3 const& bias);
    xCVec3 const& GetSpeedMean() const { return m_v3SpeedMean; }
    void SetSpeedMean(xCVec3 const& mean);
    xCVec3 const& GetSpeedBias() const { return m_v3SpeedBias; }
    void SetSpeedBias(xCVec3 const& bias);
    xCVec3 const& GetAccelMean() const { return m_v3AccelMean; }
    void SetAccelMean(xCVec3 const& mean);
    xCVec3 const& GetAccelBias() const { return m_v3AccelBias; }
    void SetAccelBias(xCVec3 const& bias);
    float GetTotalDuration() const { return m_fTotalDuration; }
    void SetTotalDuration(float duration);
    xCColor const& GetColor() const { return m_cColor; }
    void SetColor(xCColor const& color);
    xCMaterial::AlphaMode::Type GetMaterialAlphaMode() const { return m_eMaterialAlphaMode; }
    void SetMaterialAlphaMode(xCMaterial::AlphaMode::Type mode);
    xSParticleColorAlphaMode::EType GetColorAlphaMode() const { return m_eColorAlphaMode; }
    void SetColorAlphaMode(xSParticleColorAlphaMode::EType mode);

    // The component's values on its legacy object; nothing while it has none.
    void ApplyToEmitter();
    // Emits for the duration (0: until Stop).
    void Play();
    void Stop();
    // Stops and clears the living particles.
    void StopImmediate();
    // One emission at once from the given place, the point's activity kept.
    void EmitInstantAt(xCVec3 const& pos, xCQuaternion const& rot, xSTime const& time) const;
    void EmitInstantAt(xCVec3 const& pos, xSTime const& time) const;
    void SetTranslation(xCVec3 const& translation);
    void SetRotation(xCQuaternion const& rotation);
    // The reference node leaves its parent and joins the given one.
    void Reparent(xI3dGraphNode* parent);
    void SetVisible(bool visible);
    // The box of the position spread and twice the turned size, placed by
    // the stored rotation and translation.
    void GetWorldBox(xCBox3& box) const;
    // The step's call: counts a punctual emission down.
    void ForceGameUpdate(xSTime const& time);

    float GetRemainingEmitTime() const { return m_fRemainingEmitTime; }
    void _SetRemainingEmitTime(float time) { m_fRemainingEmitTime = time; }
    xCVec3 const& GetTranslation() const { return m_v3Translation; }
    xCQuaternion const& GetRotation() const { return m_qRotation; }
    xCParticlesEmitterLegacy3dObject* GetEmitter() const { return m_pEmitter; }
    xSParticlesEmitterEmitPoint* GetEmitPoint() const { return m_pEmitPoint; }
    xCBasic3dGraphNode* GetEmitterNode() const { return m_pEmitterNode; }
    xCBasic3dGraphNode* GetReferenceNode() const { return m_pReferenceNode; }
    bool IsInUpdateStep() const { return m_bInStep; }

    xC3dParticleEffectSetting m_oParticleSetting;
    xCColorRamp m_oColorRamp;
    xCFloatRamp m_oSizeRamp;

private:
    void _PlaceReferenceNode();
    // Stored values that are not numbers or break the setters' bounds.
    void _SanitizeLoaded();
    void _DestroyEmitter();
    void _LeaveStep();

    bool m_bEmitsOnStart = false;
    xCTResourceRef<xCTexture> m_rrTexture;
    float m_fParticlePerSecond = 10.0f;
    unsigned m_uParticleBatch = 0;
    float m_fLifeMean = 1.0f;
    float m_fLifeBias = 0.0f;
    float m_fSizeMean = 0.2f;
    float m_fSizeBias = 0.0f;
    bool m_bSmallerWithLife = false;
    bool m_bOrientWithSpeed = false;
    float m_fAspectRatio = 1.0f;
    float m_fRotSpeedMean = 0.0f;
    float m_fRotSpeedBias = 0.0f;
    xCVec3 m_v3PosMean{0.0f, 0.0f, 0.0f};
    xCVec3 m_v3PosBias{1.0f, 1.0f, 1.0f};
    xCVec3 m_v3SpeedMean{0.0f, 5.0f, 0.0f};
    xCVec3 m_v3SpeedBias{0.0f, 0.0f, 0.0f};
    xCVec3 m_v3AccelMean{0.0f, 0.0f, 0.0f};
    xCVec3 m_v3AccelBias{0.0f, 0.0f, 0.0f};
    float m_fTotalDuration = 1.0f;

    xCColor m_cColor{1.0f, 1.0f, 1.0f, 1.0f};
    xCMaterial::AlphaMode::Type m_eMaterialAlphaMode = xCMaterial::AlphaMode::Additive;
    xSParticleColorAlphaMode::EType m_eColorAlphaMode = xSParticleColorAlphaMode::eFadeWithLife;
    xCTResourcePtr<xCTexture> m_pTexture;
    xCVec3 m_v3Translation{0.0f, 0.0f, 0.0f};
    xCQuaternion m_qRotation = xCQuaternion::Identity;
    float m_fRemainingEmitTime = 0.0f;

    xCBasic3dGraphNode* m_pEmitterNode = nullptr;
    xCBasic3dGraphNode* m_pReferenceNode = nullptr;
    xCParticlesEmitterLegacy3dObject* m_pEmitter = nullptr;
    xSParticlesEmitterEmitPoint* m_pEmitPoint = nullptr;
    xC3dParticleModSizeWithLifeOld* m_pSizeWithLife = nullptr;
    xC3dParticleEffectorFadeWithLife* m_pFadeWithLife = nullptr;
    xC3dParticleEffectorColorRampOld* m_pColorRampModifier = nullptr;
    xC3dParticleEffectorSizeRampOld* m_pSizeRampModifier = nullptr;
    // A constant acceleration from the acceleration mean.
    xC3dParticleEffectorForceField* m_pAccelModifier = nullptr;
    bool m_bInStep = false;
};
