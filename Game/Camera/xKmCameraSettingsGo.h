// The shared tunables of the sanity-driven camera noise: how far and how fast
// the eye and the view direction shake, and how the field of view changes,
// each as a function of the sanity ratio. Every user (the game camera, a
// camera-noise bloc, a details camera) owns its own noise phases.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Game/Objects/xImmaterialGo.h"
#include "Common/Math/Curves/xRamp.h"
#include "Game/App/xKmClassTable.h"
#include "Game/World/xKmSanityVec3.h"

class xCCamera;

class xCKmCameraSettingsGo : public xIImmaterialGo
{
    xMETA_CLASS(xCKmCameraSettingsGo, xIImmaterialGo, xKmClassId("xCKmCameraSettingsGo"));

public:
    static void StaticConstructor(xCMetaClass& meta);
    static constexpr xUInt16 c_uCurrentMinor = 1;

    // The noise phases of one user: move (right, up, back), then roll (three angles).
    struct xRuntimeData
    {
        void Init();
        float m_afMovePhases[3] = {0.0f, 0.0f, 0.0f};
        float m_afRollPhases[3] = {0.0f, 0.0f, 0.0f};
    };

    xCKmCameraSettingsGo();
    ~xCKmCameraSettingsGo() override;

    bool Serialize(xISerializer& serializer) override;

    // One frame of noise: the phases advance by dt, then the eye, the look-at
    // point, the up vector and the field of view of the camera change, each
    // amplitude scaled by intensity. A ratio of 1 is full sanity.
    void ApplyToCamera(xRuntimeData& data, xCCamera& camera, float sanityRatio, float dt, float intensity) const;

    xCKmSanityVec3 m_oMoveIntensity{xCVec3(0.0185f, 0.0115f, 0.0055f), 1.0f};
    xCKmSanityVec3 m_oMoveFrequency{xCVec3(0.55f, 0.2f, 1.0f), 1.0f};
    xCKmSanityVec3 m_oRollIntensity{xCVec3(0.0034906585f, 0.0034906585f, 0.0034906585f), 1.0f};
    xCKmSanityVec3 m_oRollFrequency{xCVec3(1.9f, 1.7f, 2.65f), 1.0f};
    xCFloatRamp m_oFocalModifierRamp;
    float m_fFocalSanityModifier = 0.0f;
};
