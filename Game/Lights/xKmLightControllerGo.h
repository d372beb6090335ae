// The blinking light controller: the lights that name it flicker with noise
// in visibility, intensity, radius or angle and flare position, ease in when
// switched on and out when switched off, and play sounds and an effect that
// follow their state.
#pragma once

#include "Common/Audio/FMod/xFModEvent.h"
#include "Common/Audio/FMod/xFModEventInstance.h"
#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Effects/Vfx/xVisualEffect.h"
#include "Common/Game/Lights/xBaseLightGo.h"
#include "Common/Kernel/Containers/xMap.h"
#include "Game/App/xKmClassTable.h"

class xCKmLightControllerGo : public xCLightControllerGo
{
    xMETA_CLASS(xCKmLightControllerGo, xCLightControllerGo, xKmClassId("xCKmLightControllerGo"));

public:
    static void StaticConstructor(xCMetaClass& meta);
    static constexpr int c_iStepPriority = 70;
    static constexpr unsigned c_uStepId = 142082121u;
    static constexpr xUInt32 c_u32OmniClassId = 27108298u;
    static constexpr xUInt32 c_u32SpotClassId = 27108416u;

    // What the controller keeps of one attached light; everything zero, the
    // sounds idle and the effect pool empty until Attach takes the light's values.
    struct xCLightData
    {
        float m_fTime = 0.0f;
        float m_fInitialAngle = 0.0f;
        float m_fInitialRadius = 0.0f;
        float m_fTimeSinceChange = 0.0f;
        float m_fInitialIntensity = 0.0f;
        bool m_bLastVisible = false;
        xCFModEvent3dInstance m_oLoop;
        xCFModEvent3dInstance m_oOn;
        xCFModEvent3dInstance m_oOff;
        xCVisualEffectRtPool m_oFx;
        // Taken at attachment: which of the radius or the angle flickers.
        xUInt32 m_u32Omni = 0;
        xUInt32 m_u32Spot = 0;
    };
    using xTLightMap = xCTMap<xCBaseLightGo*, xCLightData>;

    xCKmLightControllerGo() = default;
    ~xCKmLightControllerGo() override;
    xCKmLightControllerGo(xCKmLightControllerGo const&) = delete;
    xCKmLightControllerGo& operator=(xCKmLightControllerGo const&) = delete;

    // The object, the ten floats, the three events; from minor 1 the effect
    // and its minimum intensity.
    bool Serialize(xISerializer& serializer) override;
    void OnGameRegister() override;
    void OnGameUnregister() override;

    void LightVisibilityChanged(xCBaseLightGo& light) override;
    // Restored as it was saved, without a switch animation.
    void LightLoaded(xCBaseLightGo& light) override;
    void Attach(xCBaseLightGo& light) override;
    void Detach(xCBaseLightGo& light) override;

    void _GameUpdate(xSTime const& time);
    void _UpdateLight(xCBaseLightGo& light, xCLightData& data, xSTime const& time);

    xCLightData* FindLightData(xCBaseLightGo const& light);
    unsigned GetLightCount() const { return m_oLights.GetCount(); }
    // In ascending light address.
    xTLightMap const& GetLights() const { return m_oLights; }
    bool IsInStep() const { return m_bInStep; }

    float m_fBlinkSpeed = 10.0f;
    float m_fBlinkBias = 0.0f;
    float m_fRadiusSpeed = 15.0f;
    float m_fRadiusRatio = 0.03f;
    float m_fIntensitySpeed = 15.0f;
    float m_fIntensityRatio = 0.1f;
    float m_fFlareMoveSpeed = 15.0f;
    float m_fFlareMoveDistance = 0.0f;
    float m_fSwitchOnRadiusAnimTime = 0.15f;
    float m_fSwitchOffRadiusAnimTime = 0.05f;
    float m_fFxEmitMinIntensity = 0.5f;
    xCFModDataDrivenEvent m_oLightSoundLoop;
    xCFModDataDrivenEvent m_oLightSoundOn;
    xCFModDataDrivenEvent m_oLightSoundOff;
    xCVisualEffectSettings m_oLightFx;

    // The switch-on ease at the fraction e of its time, and the switch-off
    // one at the fraction d; both in [0, 1].
    static float SwitchOnEase(float e);
    static float SwitchOffEase(float d);

private:
    void _LeaveStep();
    static void _StopAll(xCLightData& data);

    xTLightMap m_oLights;
    bool m_bInStep = false;
};
