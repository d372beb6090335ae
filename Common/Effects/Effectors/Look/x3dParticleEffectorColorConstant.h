// The effector that gives every particle one colour, which game code may replace on a running effect.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Effects/Effectors/x3dParticleEffector.h"
#include "Common/Effects/Effectors/x3dParticleEffectorSetting.h"
#include "Common/Game/Framework/xRsRuntimePool.h"
#include "Common/Kernel/Values/xColor.h"

class xC3dParticleEffectorColorConstantSettings : public xI3dParticleEffectorSetting
{
    xMETA_CLASS(xC3dParticleEffectorColorConstantSettings, xI3dParticleEffectorSetting, 0x081D6784);

public:
    static void StaticConstructor(xCMetaClass& meta);

    bool Serialize(xISerializer& serializer) override;
    xIMetaClass* GetRuntimeClass() const override;

    xCColor m_oColor{1.0f, 0.0f, 0.0f, 1.0f};
};

class xC3dParticleEffectorColorConstant : public xI3dParticleEffector
{
    xMETA_CLASS(xC3dParticleEffectorColorConstant, xI3dParticleEffector, 0x081D6783);

public:
    void UpdateTank(xCParticleTank& tank, xIPartEffectorCtx const& context) override;
    // The active flag and the setting's colour.
    void OnSettingsChanged() override;

    xCColor m_cColorInUse{1.0f, 1.0f, 1.0f, 1.0f};
};

// Recolours the colour-constant runtimes of a running effect; the next
// synchronisation of their pool gives back the setting's colour.
class xC3dParticleEffectorConstantColorTraverser : public xIRsRuntimeTraverser
{
public:
    explicit xC3dParticleEffectorConstantColorTraverser(xCColor const& color) : m_cColor(color) {}
    // Always true, so that every runtime is reached.
    bool Traverse(xIRsRuntime& runtime) override;

    xCColor m_cColor;
};
