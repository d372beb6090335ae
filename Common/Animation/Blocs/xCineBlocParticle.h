// The particle bloc: a particle emitter of the bloc's effect setting under
// the scene graph's root for the span of the bloc.
#pragma once

#include "Common/Animation/Cinematics/xCineBloc.h"
#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Effects/Effect/x3dParticleEffectSetting.h"

class xCParticlesEmitter3dObject;
class xI3dGraphNode;

class xCCineBlocParticle : public xICineBloc
{
    xMETA_CLASS(xCCineBlocParticle, xICineBloc, 0x04658941u);

public:
    static void StaticConstructor(xCMetaClass& meta);

    xCCineBlocParticle() = default;
    // The setting, and no emitter: the copy makes its own when entered.
    xCCineBlocParticle(xCCineBlocParticle const& other);
    xCCineBlocParticle& operator=(xCCineBlocParticle const&) = delete;
    // An emitter still alive leaves its node with the bloc.
    ~xCCineBlocParticle() override;

    // The setting as an embedded object, then the duration.
    bool Serialize(xISerializer& serializer) override;
    float GetDuration() const override { return m_fDuration; }
    // A new emitter under the scene graph's root, its effect built from the setting.
    void Entering(xSTime const& time) override;
    // The emitter leaves the root node and is destroyed.
    void Exiting(xSTime const& time) override;

    xCParticlesEmitter3dObject* GetEmitter() const { return m_pEmitter; }

    xC3dParticleEffectSetting m_oParticleSetting;
    float m_fDuration = 5.0f;

private:
    void _DestroyEmitter();

    xCParticlesEmitter3dObject* m_pEmitter = nullptr;
    xI3dGraphNode* m_pNode = nullptr;
};
