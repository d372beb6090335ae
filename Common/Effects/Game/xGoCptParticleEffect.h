// The particle-effect component: a modern particle effect setting played
// through an emitter object on a node of its own while it is registered.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Effects/Effect/x3dParticleEffectSetting.h"
#include "Common/Game/Objects/xGoComponent.h"
#include "Common/Math/Values/xMatrix4.h"

class xCBasic3dGraphNode;
class xCBox3;
class xCParticlesEmitter3dObject;
class xCQuaternion;
class xCVec3;
class xIRsSettingsGroup;
struct xSTime;

class xCGoCptParticleEffect : public xCGoComponent
{
    xMETA_CLASS(xCGoCptParticleEffect, xCGoComponent, 0x05D13E0E);

public:
    static void StaticConstructor(xCMetaClass& meta);

    xCGoCptParticleEffect() = default;
    // The setting and the transform; the copy is not registered.
    xCGoCptParticleEffect(xCGoCptParticleEffect const& other);
    xCGoCptParticleEffect& operator=(xCGoCptParticleEffect const&) = delete;
    ~xCGoCptParticleEffect() override;

    bool Serialize(xISerializer& serializer) override;
    void OnGameRegister() override;
    void OnGameUnregister() override;
    void DebugDraw(xCImRenderer const& renderer, xCDebugDrawInfo const& info) const override;

    void SetTransform(xCMatrix4 const& transform);
    xCMatrix4 const& GetTransform() const { return m_m4Transform; }
    void Play(xSTime const& time);
    void Stop();
    void StopImmediate();
    void EmitInstantAt(xCVec3 const& pos, xCQuaternion const& rot, xSTime const& time) const;
    void EmitInstantAt(xCVec3 const& pos, xSTime const& time) const;
    void SetVisible(bool visible);
    // The active emitters' boxes; empty without an emitter object.
    void GetWorldBox(xCBox3& box) const;
    void UiTestEmitOneFrame();
    void UiOnParticleSettingsChanged(xIRsSettingsGroup& group);
    void ForceGameUpdate(xSTime const&) {}
    void ApplyToEmitter() {}

    xCParticlesEmitter3dObject* GetEmitter() const { return m_pEmitter; }
    xCBasic3dGraphNode* GetNode() const { return m_pNode; }

    xC3dParticleEffectSetting m_oParticleSetting;

private:
    xCMatrix4 m_m4Transform;
    xCBasic3dGraphNode* m_pNode = nullptr;
    xCParticlesEmitter3dObject* m_pEmitter = nullptr;

    void _Destroy();
};
